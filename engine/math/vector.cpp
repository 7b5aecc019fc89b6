/*
 * Holds the vector operations that need clamping, a length check or trigonometry. The 2D and 3D
 * versions follow the same rules, so a change to one usually belongs in the other.
 */
#include "engine/math/vector.h"

#include "engine/math/mathf.h"

namespace qv {

Vector2 Vector2::normalized() const {
  const float m = magnitude();
  // Lengths up to 1e-5 count as zero, since dividing by them would magnify noise.
  return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = Mathf::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
  const Vector2 d = target - current;
  const float dist = d.magnitude();
  // The zero test matters when maxDelta is negative: the first test then fails, and the division
  // below would be 0 / 0.
  if (dist <= maxDelta || dist == 0.f) return target;
  return current + d / dist * maxDelta;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  // The cross term gives the sign: from right to up is atan2(1, 0), or +90.
  return std::atan2(from.x * to.y - from.y * to.x, Dot(from, to)) * Mathf::Rad2Deg;
}

Vector3 Vector3::normalized() const {
  const float m = magnitude();
  return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  t = Mathf::Clamp01(t);
  return a + (b - a) * t;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  const Vector3 d = target - current;
  const float dist = d.magnitude();
  if (dist <= maxDelta || dist == 0.f) return target;
  return current + d / dist * maxDelta;
}

}  // namespace qv
