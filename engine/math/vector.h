// Plain 2D and 3D vectors of floats, with the arithmetic game code writes every frame.
// z only orders drawing in this engine, so most code lives in Vector2 and converts freely.
#pragma once

#include <cmath>

namespace qv {

// Declared early because a Vector2 constructor takes a Vector3 before that type is defined.
struct Vector3;

struct Vector2 {
  float x = 0.f;
  float y = 0.f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // Explicit because it drops z, so the loss has to be written out at the call. The body sits at
  // the end of the header, where Vector3 is complete.
  constexpr explicit Vector2(const Vector3& v);

  static constexpr Vector2 zero() { return {0.f, 0.f}; }
  static constexpr Vector2 one() { return {1.f, 1.f}; }
  static constexpr Vector2 up() { return {0.f, 1.f}; }
  static constexpr Vector2 down() { return {0.f, -1.f}; }
  static constexpr Vector2 left() { return {-1.f, 0.f}; }
  static constexpr Vector2 right() { return {1.f, 0.f}; }

  // Not constexpr because of std::sqrt, which also makes the functions built on it run-time only.
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root, which is enough for comparing lengths if the limit is squared too: (3,
  // 4) gives 25, to be compared with 5 * 5.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  /// A zero vector normalises to zero, never to NaN.
  Vector2 normalized() const;

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Does not check s; callers rule out zero first, as normalized and MoveTowards do.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares components exactly, with no tolerance, so computed positions that differ by rounding
  // are unequal.
  constexpr bool operator==(const Vector2&) const = default;

  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  // Positive when the vectors point less than 90 degrees apart, zero when perpendicular and
  // negative beyond that.
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  /// Linear blend with t held within [0, 1].
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  // Returns the target exactly once it is within maxDelta, so callers can test for arrival with
  // ==.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
  /// Signed angle in degrees from `from` to `to`, anticlockwise positive.
  static float SignedAngle(Vector2 from, Vector2 to);
  // Multiplies component by component, for scales that differ between x and y.
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};

// Lets the factor stand on the left as well, with the same result.
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;

  constexpr Vector3() = default;
  // Leaving z out puts the point at depth 0.
  constexpr Vector3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
  // Assigning a Vector2 to an existing Vector3 therefore resets its z to 0; code that must keep
  // its drawing order has to carry z over itself.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.f) {}  // NOLINT: implicit like 2D code expects

  static constexpr Vector3 zero() { return {0.f, 0.f, 0.f}; }
  static constexpr Vector3 one() { return {1.f, 1.f, 1.f}; }
  static constexpr Vector3 up() { return {0.f, 1.f, 0.f}; }
  static constexpr Vector3 right() { return {1.f, 0.f, 0.f}; }
  static constexpr Vector3 forward() { return {0.f, 0.f, 1.f}; }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const;

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;

  // Counts z too, so two points at the same x and y but different depths are not at distance 0.
  // Convert to Vector2 first for a distance on the screen plane.
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order matters, as swapping a and b flips the sign. Right crossed with up gives forward:
  // (1, 0, 0) and (0, 1, 0) make (0, 0, 1).
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  // The step is measured in all three dimensions, so a difference in z uses up part of maxDelta.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

}  // namespace qv
