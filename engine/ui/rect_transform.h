// The rectangle of a UI object, beside its Transform: anchors in the parent's rectangle, a pivot,
// an offset from the anchors and a size beyond them. Layout writes the Transform's local x and y
// from these; a Transform moved by code (e.g. to a world point) is read back into the anchored
// position at the next layout, so both ways of placing an object work. At the first layout a zero
// anchored position is likewise taken from a local position that was set.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/ui/rect.h"

namespace qv {

class RectTransform final : public Component {
 public:
  /// Normalised points of the parent's rectangle the corners hang from; equal for a fixed size.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  /// The point of this rectangle that sits at the anchored position, normalised (0, 0) bottom-left.
  Vector2 pivot{0.5f, 0.5f};
  /// The pivot's offset from the anchor point (the pivot-weighted point between the anchors).
  Vector2 anchoredPosition;
  /// The size beyond the anchors' span; the whole size when the anchors meet.
  Vector2 sizeDelta{100.f, 100.f};

  /// The rectangle in this object's local space, around the pivot (as of the last layout).
  Rect rect() const { return rect_; }
  /// Sets sizeDelta so that the size is `size` in the current parent rectangle.
  void SetSizeWithCurrentAnchors(Vector2 size);
  /// Anchors and pivot together, e.g. (0, 0)-(1, 1) to fill the parent.
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }
  /// The rectangle's corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;

  /// Lays this object out in `parentRect` (the parent's rectangle in the parent's local space).
  void Layout(const Rect& parentRect);
  /// Takes the rectangle as given (canvases that set their own size), leaving the position alone.
  void SetRectDirect(const Rect& localRect);
  /// The parent's rectangle: the nearest RectTransform above, or a zero rectangle.
  Rect ParentRect() const;
  bool laidOut() const { return laidOut_; }

  void Awake() override;

 private:
  Rect rect_{-50.f, -50.f, 100.f, 100.f};
  Vector2 lastAnchored_;
  Vector2 lastWritten_;
  Rect lastParent_;
  bool laidOut_ = false;
};

/// Lays out every RectTransform in the subtree of `root`, parents before children. The root's own
/// rectangle is taken as it is (the caller has set it).
void LayoutRectTree(GameObject& root);

}  // namespace qv
