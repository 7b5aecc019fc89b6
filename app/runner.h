// Runs the game from parsed options: headless on a fixed step, or in a window.
#pragma once

#include "app/options.h"

namespace qv {

/// Returns the process exit code: 0 on a normal end, 2 for bad options or scenes, 1 on failure.
int RunGame(const Options& options);

}  // namespace qv
