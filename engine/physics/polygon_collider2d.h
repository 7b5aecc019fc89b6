// A collider with a free outline (local points, either winding). Concave outlines and outlines with
// more corners than Box2D takes are split into convex pieces; they still act as one collider.
#pragma once

#include <vector>

#include "engine/physics/points_collider2d.h"

namespace qv {

class PolygonCollider2D final : public PointsCollider2D {
 public:
  PolygonCollider2D();

 protected:
  void BuildShapes(const Affine2& toFrame, FrameShapes& out) const override;

 private:
  // The convex split of `points`, redone when they change.
  mutable std::vector<Vector2> splitOf_;
  mutable std::vector<std::vector<Vector2>> pieces_;
  mutable bool split_ = false;
};

}  // namespace qv
