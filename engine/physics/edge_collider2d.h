// An open path of line segments (local points) that collides on both sides. It has no inside, so
// point queries never find it.
#pragma once

#include <vector>

#include "engine/physics/collider2d.h"

namespace qv {

class EdgeCollider2D final : public Collider2D {
 public:
  EdgeCollider2D();
  std::vector<Vector2> points;

 protected:
  void BuildShapes(const Affine2& toFrame, FrameShapes& out) const override;
  bool ShapeSettingsChanged() const override { return points != builtPoints_; }
  void RememberShapeSettings() override { builtPoints_ = points; }

 private:
  std::vector<Vector2> builtPoints_;
};

}  // namespace qv
