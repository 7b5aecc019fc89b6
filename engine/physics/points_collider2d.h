// The base of the colliders whose shape is a list of local points (an open path, an outline): the
// points, and the shape rebuilt once they change.
#pragma once

#include <utility>
#include <vector>

#include "engine/physics/collider2d.h"

namespace qv {

class PointsCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points;

 protected:
  explicit PointsCollider2D(std::vector<Vector2> initial) : points(std::move(initial)) {}
  bool ShapeSettingsChanged() const override { return points != builtPoints_; }
  void RememberShapeSettings() override { builtPoints_ = points; }

 private:
  std::vector<Vector2> builtPoints_;
};

}  // namespace qv
