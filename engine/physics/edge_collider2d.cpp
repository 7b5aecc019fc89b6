/*
 * Starts a new edge as a level path one unit long, centred on the local origin, and hands its
 * moved points to AddEdgePath.
 */
#include "engine/physics/edge_collider2d.h"

namespace qv {

namespace {
constexpr float kDefaultHalfLength = 0.5f;
}  // namespace

EdgeCollider2D::EdgeCollider2D() : PointsCollider2D({{-kDefaultHalfLength, 0.f}, {kDefaultHalfLength, 0.f}}) {}

void EdgeCollider2D::BuildShapes(const Affine2& toFrame, FrameShapes& out) const {
  std::vector<Vector2> moved;
  moved.reserve(points.size());
  for (const Vector2& p : points) moved.push_back(toFrame.Apply(p + offset));
  AddEdgePath(out, moved);
}

}  // namespace qv
