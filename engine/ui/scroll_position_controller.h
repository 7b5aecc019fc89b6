// The position of a recycling scroll view, in items: 0 shows the first item at the selection point,
// 1 the second. It scrolls to an item over a time (easing out), follows a pointer drag with inertia
// and snaps to the nearest item, and reports every change of position and the item that comes to
// rest. Runs on unscaled time, so menus scroll while the game is paused.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_event.h"

namespace qv {

enum class ScrollAxis { Horizontal, Vertical };

class ScrollPositionController final : public Component {
 public:
  ScrollAxis axis = ScrollAxis::Vertical;
  /// Positions wrap round the items instead of stopping at the ends.
  bool loop = false;
  bool draggable = true;
  /// Items a drag across the whole viewport moves; the scroll view sets it from its cell
  /// spacing, so the items follow the finger.
  float itemsPerViewport = 1.f;
  /// A multiplier on drags.
  float scrollSensitivity = 1.f;
  bool inertia = true;
  /// The share of the speed left after a second of coasting.
  float decelerationRate = 0.03f;
  bool snap = true;
  float snapDuration = 0.3f;
  /// Coasting slower than this (items per second) snaps to the nearest item.
  float snapVelocityThreshold = 0.5f;

  /// Items one notch of the mouse wheel moves, and how long (unscaled seconds) that move eases.
  float wheelStep = 1.f;
  float wheelDuration = 0.25f;

  UiEvent<float> onPositionChanged;
  /// The item (wrapped into range when looping) at the selection point when movement stops.
  UiEvent<int> onCameToRest;

  int totalCount() const { return totalCount_; }
  /// Keeps the position within the new range.
  void SetTotalCount(int count);
  float position() const { return position_; }
  /// Moves at once, raising the position event (not the rest event).
  void SetPosition(float position);
  /// Moves at once to an item and comes to rest there.
  void JumpTo(int index);
  /// Eases to an item over `duration` unscaled seconds (at once when not above 0).
  void ScrollTo(int index, float duration);
  void ScrollToPosition(float position, float duration);
  bool isMoving() const { return scrolling_ || dragging_ || velocity_ != 0.f; }
  bool dragging() const { return dragging_; }
  /// The item at the selection point now (wrapped when looping).
  int currentIndex() const;

  // ---- Called by the UI input system.
  void BeginDrag();
  /// A pointer moved by `delta` pixels (y up).
  void Drag(Vector2 delta);
  void EndDrag();
  /// The mouse wheel turned over the view: eases on from where a running move is headed, so quick
  /// notches add up. Turning toward the user (or to the right) brings later items, as a drag does.
  void Wheel(Vector2 notches);

  void Update() override;

 private:
  float Constrain(float p) const;
  void MoveTo(float p);
  void CameToRest();
  float ViewportPixels() const;

  int totalCount_ = 0;
  float position_ = 0.f;
  float lastReported_ = 0.f;
  // Easing scroll
  bool scrolling_ = false;
  float scrollFrom_ = 0.f, scrollTo_ = 0.f, scrollTime_ = 0.f, scrollDuration_ = 0.f;
  // Drag and coasting
  bool dragging_ = false;
  float dragMoved_ = 0.f;  // position change since the last update, while dragging
  float velocity_ = 0.f;
};

}  // namespace qv
