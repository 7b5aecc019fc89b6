#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace qv {

namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

void RectTransform::Awake() {
  // Laid out at once, so code that reads the transform right after creating the object sees its
  // place; the canvases keep it up to date every frame.
  if (auto* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->DrivesOwnRect()) {
    canvas->UpdateRootRect();
    return;
  }
  // A rectangle with no rectangle above it (a canvas-to-be, or a loose object) keeps its place.
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (p->gameObject().GetComponent<RectTransform>()) {
      Layout(ParentRect());
      return;
    }
}

Rect RectTransform::ParentRect() const {
  for (Transform* p = transform().parent(); p; p = p->parent()) {
    if (auto* rt = p->gameObject().GetComponent<RectTransform>()) return rt->rect();
    // A plain Transform between two rectangles passes its parent's rectangle through.
  }
  return {};
}

void RectTransform::Layout(const Rect& parentRect) {
  const Vector2 aMin = parentRect.PointAt(anchorMin);
  const Vector2 aMax = parentRect.PointAt(anchorMax);
  const Vector2 size = (aMax - aMin) + sizeDelta;
  const Vector2 anchorPoint = Lerp2(aMin, aMax, pivot);

  Vector3& local = transform().localPosition;
  const bool movedByCode = laidOut_ ? anchoredPosition == lastAnchored_ && Vector2(local) != lastWritten_
                                    : anchoredPosition == Vector2::zero() && Vector2(local) != Vector2::zero();
  if (movedByCode) {
    // Code placed the transform itself: that is the new anchored position.
    anchoredPosition = Vector2(local) - anchorPoint;
  }
  local.x = anchorPoint.x + anchoredPosition.x;
  local.y = anchorPoint.y + anchoredPosition.y;
  lastWritten_ = Vector2(local);
  lastAnchored_ = anchoredPosition;
  lastParent_ = parentRect;
  rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  laidOut_ = true;
}

void RectTransform::SetRectDirect(const Rect& localRect) {
  rect_ = localRect;
  laidOut_ = true;
  lastAnchored_ = anchoredPosition;
  lastWritten_ = Vector2(transform().localPosition);
}

void RectTransform::SetSizeWithCurrentAnchors(Vector2 size) {
  const Rect parent = laidOut_ ? lastParent_ : ParentRect();
  const Vector2 span = parent.PointAt(anchorMax) - parent.PointAt(anchorMin);
  sizeDelta = size - span;
  rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Transform& t = transform();
  return {t.TransformPoint({rect_.xMin(), rect_.yMin(), 0.f}), t.TransformPoint({rect_.xMin(), rect_.yMax(), 0.f}),
          t.TransformPoint({rect_.xMax(), rect_.yMax(), 0.f}), t.TransformPoint({rect_.xMax(), rect_.yMin(), 0.f})};
}

namespace {
void LayoutChildren(GameObject& go, const Rect& rect) {
  for (const auto& child : go.children()) {
    Rect childRect = rect;
    if (auto* rt = child->GetComponent<RectTransform>()) {
      rt->Layout(rect);
      childRect = rt->rect();
    }
    LayoutChildren(*child, childRect);
  }
}
}  // namespace

void LayoutRectTree(GameObject& root) {
  const auto* rt = root.GetComponent<RectTransform>();
  LayoutChildren(root, rt ? rt->rect() : Rect{});
}

}  // namespace qv
