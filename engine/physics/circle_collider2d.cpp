/*
 * Supplies the circle outline for Collider2D; a negative radius counts as positive.
 */
#include "engine/physics/circle_collider2d.h"

#include <cmath>

namespace qv {

void CircleCollider2D::BuildShapes(const Affine2& toFrame, FrameShapes& out) const {
  AddCircle(out, toFrame.Apply(offset), std::abs(radius) * toFrame.MaxAxisScale());
}

}  // namespace qv
