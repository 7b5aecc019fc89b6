/*
 * Implements the scalar helpers that need more than one expression. The angle functions build on
 * Repeat through DeltaAngle, so a change to how Repeat wraps reaches them and PingPong too.
 */
#include "engine/math/mathf.h"

#include <algorithm>

namespace qv::Mathf {

float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.f;
  return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
  if (length <= 0.f) return 0.f;
  // Floor makes negative input wrap upward: Repeat(-90, 360) is 270. The clamp catches rounding
  // that would land just outside the range.
  return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.f);
  if (d > 180.f) d -= 360.f;
  return d;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // The result is not wrapped: going from 350 toward 10 by 15 gives 365.
  return MoveTowards(current, current + delta, maxDelta);
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float PingPong(float t, float length) {
  if (length <= 0.f) return 0.f;
  t = Repeat(t, length * 2.f);
  return length - std::fabs(t - length);
}

float Round(float v) { return std::nearbyint(v); }  // default rounding mode is to nearest, ties to even

int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

bool Approximately(float a, float b) {
  // The Epsilon term keeps the tolerance above zero when both values are zero, as the comparison
  // is strict.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.f * t * t * t + 3.f * t * t;
  return to * t + from * (1.f - t);
}

}  // namespace qv::Mathf
