// Where a laid-out UI object lies on the screen, for tests that check what a pop-up or panel covers
// and what it leaves in view.
#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"

namespace qv {

/// The object's rectangle in world units, its canvas laid out first; empty for a non-UI object.
inline Rect LaidOutRect(GameObject& go) {
  GameObject* root = &go;
  while (root->parent()) root = root->parent();
  if (Canvas* canvas = root->GetComponent<Canvas>()) canvas->LayoutTree();
  const RectTransform* rect = go.GetComponent<RectTransform>();
  if (!rect) return {};
  const auto corners = rect->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

/// Whether the two share more than an edge.
inline bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

/// Whether `inner` lies wholly within `outer`.
inline bool Encloses(const Rect& outer, const Rect& inner) {
  return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() && inner.yMin() >= outer.yMin() &&
         inner.yMax() <= outer.yMax();
}

}  // namespace qv
