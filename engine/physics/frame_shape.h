// Collider geometry expressed in the frame of the Box2D body that will hold it, checked so that Box2D
// never sees a shape it would assert on (too few distinct corners, no area, a zero-length edge, a
// value that is not finite). A shape that fails the check is left out: the collider then has no part
// of that piece in contacts or queries until its size makes sense again.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/math/vector.h"

class b2Shape;

namespace qv {

struct FrameShape {
  enum class Kind : unsigned char { Polygon, Circle, Edge };
  /// Box2D's polygon corner limit.
  static constexpr int kMaxCorners = 8;

  Kind kind = Kind::Polygon;
  int count = 0;                           // polygon corners (anticlockwise, convex) or 2 for an edge
  std::array<Vector2, kMaxCorners> points{};  // polygon corners, edge ends, or the circle centre first
  float radius = 0.f;
};

using FrameShapes = std::vector<FrameShape>;

/// Adds the convex hull of up to kMaxCorners points; false (nothing added) when it is degenerate.
bool AddPolygon(FrameShapes& out, std::span<const Vector2> points);
bool AddCircle(FrameShapes& out, Vector2 center, float radius);
/// Adds one two-sided edge per segment of the path, dropping segments shorter than Box2D allows.
void AddEdgePath(FrameShapes& out, std::span<const Vector2> points);

/// Whether a point in the frame lies inside (edges included; edges themselves hold no points).
bool ShapeContains(const FrameShape& shape, Vector2 framePoint);

/// The Box2D shape of one piece, held in storage that outlives the call that uses it.
class Box2DShape {
 public:
  explicit Box2DShape(const FrameShape& shape);
  ~Box2DShape();
  Box2DShape(const Box2DShape&) = delete;
  Box2DShape& operator=(const Box2DShape&) = delete;
  const b2Shape& shape() const;

 private:
  alignas(16) unsigned char storage_[256];
  b2Shape* shape_ = nullptr;
};

}  // namespace qv
