// Waits meant in real seconds, written the way the run writes them: (x * game speed) scaled seconds,
// the speed read when the wait begins. While the game is paused (speed 0) the wait does not begin,
// so it stands still instead of passing at once.
#pragma once

#include "engine/core/time.h"
#include "engine/routine/routine.h"

namespace qv {

inline Routine WaitRealSeconds(float seconds) {
  while (!(Time::timeScale > 0.f)) co_await NextFrame();
  co_await Wait(seconds * Time::timeScale);
}

}  // namespace qv
