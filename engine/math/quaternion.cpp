/*
 * Builds, combines and blends rotations, and converts them to and from Euler angles. Euler and
 * eulerAngles must agree on the order y * x * z, so changing one means changing the other. The
 * blends treat q and -q as the same rotation and normalise their result. RotateTowards measures
 * the gap with Angle and hands Slerp the fraction to cover.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace qv {

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  const Vector3 n = axis.normalized();
  // A quaternion holds half the angle, because rotating a vector applies it twice.
  const float h = deg * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // z first, then x, then y: q = qy * qx * qz.
  const Quaternion qx = AngleAxis(xDeg, {1.f, 0.f, 0.f});
  const Quaternion qy = AngleAxis(yDeg, {0.f, 1.f, 0.f});
  const Quaternion qz = AngleAxis(zDeg, {0.f, 0.f, 1.f});
  return qy * qx * qz;
}

Quaternion Quaternion::operator*(Quaternion o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into two cross products. It holds for unit quaternions only; another
// length would distort the vector.
Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w(q x v) + 2q x (q x v)
  const Vector3 q{x, y, z};
  const Vector3 t = Vector3::Cross(q, v) * 2.f;
  return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  // Too short to give a direction, so dividing would blow up; no rotation is returned instead.
  if (m < 1e-9f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Nlerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // Negating b keeps its rotation but puts it on the same side as a, so the blend does not go the
  // long way round.
  const float s = dot < 0.f ? -1.f : 1.f;
  return Quaternion{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                    a.w + (s * b.w - a.w) * t}
      .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (dot < 0.f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  // For nearly equal rotations sin(theta) approaches zero and the divisions below lose precision,
  // so the linear blend takes over.
  if (dot > 0.9995f) return Nlerp(a, b, t);
  const float theta = std::acos(dot);
  const float sa = std::sin((1.f - t) * theta) / std::sin(theta);
  const float sb = std::sin(t * theta) / std::sin(theta);
  return Quaternion{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}
      .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value makes q and -q measure as 0 degrees apart.
  const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return dot > 0.999999f ? 0.f : 2.f * std::acos(std::min(dot, 1.f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDeg) {
  const float angle = Angle(from, to);
  if (angle == 0.f) return to;
  // With 90 degrees to go and maxDeg at 30, t is one third; the cap prevents overshoot.
  return Slerp(from, to, std::min(1.f, maxDeg / angle));
}

namespace {
float Wrap360(float deg) {
  float d = std::fmod(deg, 360.f);
  if (d < 0.f) d += 360.f;
  // Snaps tiny negative noise, which would otherwise read as almost 360, back to 0.
  if (d >= 360.f - 1e-4f) d = 0.f;
  return d;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
  // Inverse of q = qy * qx * qz.
  const float sinX = 2.f * (w * x - y * z);
  float ex, ey, ez;
  // At x = 90 or -90, y and z turn about the same axis and only their combination is known. It all
  // goes to y, and z is reported as 0. This also keeps asin's argument within range.
  if (std::fabs(sinX) >= 0.99999f) {
    ex = std::copysign(90.f, sinX);
    ey = std::atan2(2.f * (w * y - x * z), 1.f - 2.f * (y * y + z * z)) * Mathf::Rad2Deg;
    ez = 0.f;
  } else {
    ex = std::asin(sinX) * Mathf::Rad2Deg;
    ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y)) * Mathf::Rad2Deg;
    ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z)) * Mathf::Rad2Deg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

}  // namespace qv
