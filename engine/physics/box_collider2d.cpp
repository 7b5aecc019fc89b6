/*
 * Supplies the box outline that Collider2D's bounds and point queries work on.
 */
#include "engine/physics/box_collider2d.h"

#include <cmath>

namespace qv {

void BoxCollider2D::BuildShapes(const Affine2& toFrame, FrameShapes& out) const {
  // abs keeps a negative size from flipping the corner order before toFrame.
  const Vector2 h(std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f);
  const Vector2 corners[4] = {toFrame.Apply(offset + Vector2(-h.x, -h.y)), toFrame.Apply(offset + Vector2(h.x, -h.y)),
                              toFrame.Apply(offset + Vector2(h.x, h.y)), toFrame.Apply(offset + Vector2(-h.x, h.y))};
  AddPolygon(out, corners);
}

}  // namespace qv
