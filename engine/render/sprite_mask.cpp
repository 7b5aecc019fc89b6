/*
 * Tells which sorting layers a mask affects and projects its sprite's corners to the screen for
 * the clip rectangle.
 */
#include "engine/render/sprite_mask.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/draw_context.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"

namespace qv {

// The two names may come in either order: places 3 and 1 hold layers 1 to 3.
bool SpriteMask::HoldsLayer(int layerIndex) const {
  const int back = SortingLayers::SortIndexOf(backSortingLayerName);
  const int front = SortingLayers::SortIndexOf(frontSortingLayerName);
  return layerIndex >= std::min(back, front) && layerIndex <= std::max(back, front);
}

ScreenRect SpriteMask::ScreenBounds(const ViewTransform& view) const {
  if (!sprite) return {};
  const Affine3 m = transform().localToWorldMatrix();
  const Vector2 lo = sprite->boundsMin(), hi = sprite->boundsMax();
  const Vector3 local[4] = {{lo.x, lo.y, 0.f}, {hi.x, lo.y, 0.f}, {hi.x, hi.y, 0.f}, {lo.x, hi.y, 0.f}};
  // Starts inside out, so the first corner sets every side. A rotated object can have its extremes
  // at any corner, hence the loop over four.
  ScreenRect r{1e30f, 1e30f, -1e30f, -1e30f};
  for (const Vector3& p : local) {
    const Vector2 s = view.WorldToDraw(m.Apply(p));
    r.xMin = std::min(r.xMin, s.x);
    r.yMin = std::min(r.yMin, s.y);
    r.xMax = std::max(r.xMax, s.x);
    r.yMax = std::max(r.yMax, s.y);
  }
  return r.empty() ? ScreenRect{} : r;
}

}  // namespace qv
