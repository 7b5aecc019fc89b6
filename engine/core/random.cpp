#include "engine/core/random.h"

namespace qv {

namespace {
std::mt19937& Source() {
  static std::mt19937 rng(12345u);
  return rng;
}
}  // namespace

std::mt19937& Random::Engine() { return Source(); }

void Random::InitState(uint32_t seed) { Source().seed(seed); }

int Random::Range(int a, int b) {
  if (b <= a) return a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  const uint64_t draw = (uint64_t{Source()()} << 32) | Source()();
  return static_cast<int>(a + static_cast<int64_t>(draw % span));
}

float Random::value() {
  // Dividing by the largest draw makes both 0 and 1 reachable, as game code expects of [0, 1].
  return static_cast<float>(static_cast<double>(Source()()) / static_cast<double>(std::mt19937::max()));
}

float Random::Range(float a, float b) {
  const float t = value();
  const float v = a + (b - a) * t;
  // Rounding can step outside the ends; hold it inside.
  const float lo = a < b ? a : b;
  const float hi = a < b ? b : a;
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace qv
