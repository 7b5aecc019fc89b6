// An axis-aligned box in world space, as collider bounds report it. Colliders are flat, so the box has
// no depth: Contains and Intersects look at x and y only, whatever z the points carry.
#pragma once

#include <algorithm>

#include "engine/math/vector.h"

namespace qv {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  static Bounds FromMinMax(Vector2 min, Vector2 max, float z = 0.f) {
    return {Vector3((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, z),
            Vector3((max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f, 0.f)};
  }

  Vector3 size() const { return extents * 2.f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }

  /// Points on the edge count as inside.
  bool Contains(Vector2 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y;
  }
  bool Contains(Vector3 p) const { return Contains(Vector2(p)); }
  /// Boxes that only touch count as overlapping.
  bool Intersects(const Bounds& o) const {
    return std::abs(center.x - o.center.x) <= extents.x + o.extents.x &&
           std::abs(center.y - o.center.y) <= extents.y + o.extents.y;
  }
};

}  // namespace qv
