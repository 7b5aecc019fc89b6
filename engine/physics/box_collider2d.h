// A rectangle collider: `size` in the object's local units, centred on `offset`.
#pragma once

#include "engine/physics/collider2d.h"

namespace qv {

class BoxCollider2D final : public Collider2D {
 public:
  Vector2 size = Vector2::one();

 protected:
  void BuildShapes(const Affine2& toFrame, FrameShapes& out) const override;
  bool ShapeSettingsChanged() const override { return size != builtSize_; }
  void RememberShapeSettings() override { builtSize_ = size; }

 private:
  Vector2 builtSize_;
};

}  // namespace qv
