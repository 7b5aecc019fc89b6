// Soak-run input for headless mode (--taps random): every few frames a finger goes down at a
// random point of the screen and lifts a frame later. Points come from the world's seeded random
// source, so a run with the same seed taps the same places.
#pragma once

#include "engine/core/world.h"
#include "engine/math/vector.h"

namespace qv {

struct RandomTapperDef {
  /// Frames from one tap's press to the next.
  int intervalFrames = 30;
  /// Frames the finger stays down (at least 1, so the press is seen).
  int holdFrames = 1;
  /// The finger id the taps use.
  int finger = 0;
};

class RandomTapper final : public EngineSystem {
 public:
  /// Starts tapping inside a screen of `screenSize` pixels; a second call changes the settings.
  void Enable(Vector2 screenSize, const RandomTapperDef& def = {});
  void Disable();
  bool enabled() const { return enabled_; }
  /// Follows a window that changed size.
  void SetScreenSize(Vector2 screenSize) { screenSize_ = screenSize; }
  int tapsStarted() const { return tapsStarted_; }

  void Input(World& world) override;

 private:
  RandomTapperDef def_;
  Vector2 screenSize_;
  Vector2 downAt_;
  int framesToNextTap_ = 0;
  int framesToLift_ = 0;
  int tapsStarted_ = 0;
  bool enabled_ = false;
  bool down_ = false;
};

}  // namespace qv
