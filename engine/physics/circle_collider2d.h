// A circle collider. Under a non-uniform scale the radius grows with the larger axis.
#pragma once

#include "engine/physics/collider2d.h"

namespace qv {

class CircleCollider2D final : public Collider2D {
 public:
  static constexpr float kDefaultRadius = 0.5f;
  float radius = kDefaultRadius;

 protected:
  void BuildShapes(const Affine2& toFrame, FrameShapes& out) const override;
  bool ShapeSettingsChanged() const override { return radius != builtRadius_; }
  void RememberShapeSettings() override { builtRadius_ = radius; }

 private:
  float builtRadius_ = 0.f;
};

}  // namespace qv
