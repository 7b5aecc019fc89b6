// Rotations as unit quaternions. 2D code mostly reads and writes the z angle (degrees, anticlockwise);
// a few games tilt about x and y, which the renderer draws foreshortened.
#pragma once

#include "engine/math/vector.h"

namespace qv {

struct Quaternion {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;
  float w = 1.f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {}; }
  /// Rotation by z, then x, then y degrees (the platform's Euler order).
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
  static Quaternion AngleAxis(float deg, Vector3 axis);
  /// Normalised linear blend, t held within [0, 1]; takes the short way.
  static Quaternion Nlerp(Quaternion a, Quaternion b, float t);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static float Angle(Quaternion a, Quaternion b);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDeg);

  /// Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion normalized() const;

  Quaternion operator*(Quaternion o) const;
  Vector3 operator*(Vector3 v) const;
  bool operator==(const Quaternion&) const = default;
};

}  // namespace qv
