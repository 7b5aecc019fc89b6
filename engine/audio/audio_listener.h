// The ear of the scene, reduced to what the game needs of it: one volume over every source.
#pragma once

namespace qv {

struct AudioListener {
  /// Scales the whole mix, 0..1; read by the audio system once per frame.
  static inline float volume = 1.f;
};

}  // namespace qv
