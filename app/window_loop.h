// The window mode: an SDL window whose drawable area is the screen, the logic on the fixed 1/60 s
// step with bounded catch-up, mouse and touch as pointer events, focus and minimise as app events.
#pragma once

#include "app/options.h"
#include "engine/core/world.h"

namespace qv {

/// Runs until the window closes or the game quits; returns the exit code.
int RunWindow(World& world, const Options& options);

}  // namespace qv
