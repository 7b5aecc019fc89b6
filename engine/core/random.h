// The one seedable random source of a world, so that a test or a --seed run is repeatable.
#pragma once

#include <cstdint>
#include <random>

namespace qv {

class Random {
 public:
  /// An integer in [a, b); a when b <= a.
  static int Range(int a, int b);
  /// A float in [a, b]; either end may come out.
  static float Range(float a, float b);
  /// A float in [0, 1].
  static float value();
  static void InitState(uint32_t seed);

  /// The source itself, for code that needs a standard engine.
  static std::mt19937& Engine();
};

}  // namespace qv
