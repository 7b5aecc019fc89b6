// An open path of line segments (local points) that collides on both sides. It has no inside, so
// point queries never find it.
#pragma once

#include <vector>

#include "engine/physics/points_collider2d.h"

namespace qv {

class EdgeCollider2D final : public PointsCollider2D {
 public:
  EdgeCollider2D();

 protected:
  void BuildShapes(const Affine2& toFrame, FrameShapes& out) const override;
};

}  // namespace qv
