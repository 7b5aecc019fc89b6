// The clock game code reads, as the platform exposes it: static values the frame loop sets.
#pragma once

namespace qv {

struct Time {
  /// The game speed; 0 pauses scaled time (and what waits on it).
  static inline float timeScale = 1.f;
  /// This frame's step times the time scale (the fixed step inside FixedUpdate).
  static inline float deltaTime = 0.f;
  static inline float unscaledDeltaTime = 0.f;
  /// Scaled seconds since the scene started.
  static inline float time = 0.f;
  static inline float unscaledTime = 0.f;
  static inline float fixedDeltaTime = 0.02f;
  static inline float fixedTime = 0.f;
  static inline float realtimeSinceStartup = 0.f;
  static inline int frameCount = 0;
};

}  // namespace qv
