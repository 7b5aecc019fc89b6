// The window mode: an SDL window whose drawable area is the screen, the logic on the fixed 1/60 s
// step with bounded catch-up, mouse and touch as pointer events, focus and minimise as app events.
#pragma once

#include "app/options.h"
#include "engine/core/world.h"

namespace qv {

/// Milliseconds from the start of RunGame to each step of a window's start-up: SDL asked for the
/// window, the window and its renderer made, the first frame presented. The start-up benchmark
/// reads them; what lies outside the SDL step is the game's own part.
struct StartupTimes {
  double windowOpening = 0.0;
  double windowOpened = 0.0;
  double firstFrameShown = 0.0;
};
/// Restarts the start-up clock (RunGame calls it first).
void BeginStartupClock();
const StartupTimes& LastStartupTimes();

/// Runs until the window closes or the game quits; returns the exit code.
int RunWindow(World& world, const Options& options);

}  // namespace qv
