/*
 * Splits the local outline into convex pieces, keeps that split until the points change, and on
 * each build adds the pieces to the output in the frame's space.
 */
#include "engine/physics/polygon_collider2d.h"

#include "engine/physics/polygon_decomposition.h"

namespace qv {

namespace {
constexpr float kDefaultHalfSide = 0.5f;
}  // namespace

PolygonCollider2D::PolygonCollider2D()
    : PointsCollider2D({{-kDefaultHalfSide, -kDefaultHalfSide},
                        {kDefaultHalfSide, -kDefaultHalfSide},
                        {kDefaultHalfSide, kDefaultHalfSide},
                        {-kDefaultHalfSide, kDefaultHalfSide}}) {}

void PolygonCollider2D::BuildShapes(const Affine2& toFrame, FrameShapes& out) const {
  // The offset and the transform are applied after the split, so a collider that only moves reuses
  // its pieces.
  if (!split_ || splitOf_ != points) {
    pieces_ = DecomposePolygon(points, FrameShape::kMaxCorners);
    splitOf_ = points;
    split_ = true;
  }
  std::vector<Vector2> moved;
  for (const std::vector<Vector2>& piece : pieces_) {
    moved.clear();
    for (const Vector2& p : piece) moved.push_back(toFrame.Apply(p + offset));
    AddPolygon(out, moved);
  }
}

}  // namespace qv
