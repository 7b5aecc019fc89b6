/*
 * Holds a scroll position measured in items and moves it by drag, wheel, timed scroll or inertia.
 * Position changes go through MoveTo, which limits them to the list unless it loops and tells the
 * listeners. Update advances one kind of motion per frame: a drag comes first, then a timed
 * scroll, then the speed left over from a drag. Motion that ends by itself finishes in CameToRest,
 * which reports the selected index.
 */
#include "engine/ui/scroll_position_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace qv {

namespace {
// Ease-out cubic: quick at first, settling gently.
float EaseOut(float t) {
  const float u = 1.f - t;
  // Halfway through the time, 1 - 0.125 = 0.875 of the way is done.
  return 1.f - u * u * u;
}
// How quickly the drag speed estimate follows the pointer (per second).
constexpr float kVelocitySmoothing = 10.f;
// Decay by a factor only creeps towards zero, so without snap this limit ends the coasting.
constexpr float kRestSpeed = 1e-3f;
}  // namespace

float ScrollPositionController::Constrain(float p) const {
  if (loop || totalCount_ <= 0) return p;
  return std::clamp(p, 0.f, static_cast<float>(totalCount_ - 1));
}

int ScrollPositionController::currentIndex() const {
  if (totalCount_ <= 0) return 0;
  const int i = static_cast<int>(std::lround(position_));
  if (!loop) return std::clamp(i, 0, totalCount_ - 1);
  // Looping positions are not wrapped themselves: with 5 items, -1 selects item 4 and 5 selects
  // item 0.
  return ((i % totalCount_) + totalCount_) % totalCount_;
}

void ScrollPositionController::MoveTo(float p) {
  position_ = Constrain(p);
  if (position_ != lastReported_) {
    // Stored before the call, so a listener that sets the same position again does not set off
    // another round.
    lastReported_ = position_;
    onPositionChanged.Invoke(position_);
  }
}

void ScrollPositionController::CameToRest() {
  // Cleared before the listeners run, so a scroll started by one of them is kept.
  velocity_ = 0.f;
  scrolling_ = false;
  onCameToRest.Invoke(currentIndex());
}

void ScrollPositionController::SetTotalCount(int count) {
  totalCount_ = std::max(count, 0);
  // Pulls the position into the new range: 9 becomes 3 when 4 items remain and the list does not
  // loop.
  MoveTo(position_);
}

void ScrollPositionController::SetPosition(float p) {
  scrolling_ = false;
  velocity_ = 0.f;
  MoveTo(p);
}

void ScrollPositionController::JumpTo(int index) {
  SetPosition(static_cast<float>(index));
  CameToRest();
}

void ScrollPositionController::ScrollTo(int index, float duration) {
  ScrollToPosition(static_cast<float>(index), duration);
}

void ScrollPositionController::ScrollToPosition(float p, float duration) {
  velocity_ = 0.f;
  dragging_ = false;
  // Written this way round to catch NaN too; past this point the duration is above 0, as the
  // division in Update needs.
  if (!(duration > 0.f)) {
    MoveTo(p);
    CameToRest();
    return;
  }
  scrolling_ = true;
  scrollFrom_ = position_;
  // When looping, the target's number sets the way: from 4 of 5 items, 5 is one step on to item 0,
  // while 0 runs back over four.
  scrollTo_ = Constrain(p);
  scrollTime_ = 0.f;
  scrollDuration_ = duration;
}

float ScrollPositionController::ViewportPixels() const {
  const auto* rt = gameObject().GetComponent<RectTransform>();
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  if (!rt || !canvas) return 0.f;
  const CanvasSpace space = canvas->CurrentSpace();
  const auto w = rt->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  const Vector2 bl = space.ToDraw(w[0]);
  const Vector2 far = axis == ScrollAxis::Horizontal ? space.ToDraw(w[3]) : space.ToDraw(w[1]);
  // Taken between two corners, so a rotated view gives its own length and not that of its bounds.
  return Vector2::Distance(bl, far);
}

void ScrollPositionController::BeginDrag() {
  if (!draggable || totalCount_ <= 0) return;
  dragging_ = true;
  scrolling_ = false;
  velocity_ = 0.f;
  dragMoved_ = 0.f;
}

void ScrollPositionController::Drag(Vector2 delta) {
  if (!dragging_) return;
  const float length = ViewportPixels();
  if (!(length > 0.f)) return;
  // Content follows the finger: dragging left or up brings later items to the selection point.
  const float along = axis == ScrollAxis::Horizontal ? -delta.x : delta.y;
  // 100 pixels along a 500 pixel viewport holding 5 items is 1 item at sensitivity 1.
  const float moved = along / length * itemsPerViewport * scrollSensitivity;
  dragMoved_ += moved;
  MoveTo(position_ + moved);
}

void ScrollPositionController::EndDrag() {
  if (!dragging_) return;
  dragging_ = false;
  // A faster release keeps velocity_, and Update coasts on from there.
  if (!inertia || std::fabs(velocity_) < snapVelocityThreshold) {
    velocity_ = 0.f;
    if (snap) {
      ScrollToPosition(std::round(position_), snapDuration);
    } else {
      CameToRest();
    }
  }
}

void ScrollPositionController::Wheel(Vector2 notches) {
  if (!draggable || dragging_ || totalCount_ <= 0) return;
  const float along = notches.x - notches.y;
  if (along == 0.f || !std::isfinite(along)) return;
  // Counts from the target of a running scroll, so quick notches add up instead of restarting from
  // the place reached so far.
  float target = (scrolling_ ? scrollTo_ : position_) + along * wheelStep;
  if (snap) target = std::round(target);
  target = Constrain(target);
  // Held at an end: nothing moves, so nothing comes to rest again.
  if (!scrolling_ && target == position_) return;
  ScrollToPosition(target, wheelDuration);
}

void ScrollPositionController::Update() {
  const float dt = Time::unscaledDeltaTime;
  if (dragging_) {
    // At dt 0.02 the estimate closes a fifth of the gap to the current speed. Frames without
    // movement pull it towards 0, so holding still before release loses the fling.
    if (dt > 0.f) velocity_ += (dragMoved_ / dt - velocity_) * std::min(1.f, dt * kVelocitySmoothing);
    dragMoved_ = 0.f;
    return;
  }
  if (scrolling_) {
    scrollTime_ += dt;
    const float t = std::min(1.f, scrollTime_ / scrollDuration_);
    MoveTo(scrollFrom_ + (scrollTo_ - scrollFrom_) * EaseOut(t));
    if (t >= 1.f) CameToRest();
    return;
  }
  if (velocity_ != 0.f) {
    // The power of dt makes the slowdown independent of frame rate: a rate of 0.1 leaves a tenth
    // of the speed after one second.
    velocity_ *= std::pow(decelerationRate, dt);
    const float before = position_;
    MoveTo(position_ + velocity_ * dt);
    const bool stopped = position_ == before && !loop;  // held at an end
    if (snap && (std::fabs(velocity_) < snapVelocityThreshold || stopped)) {
      velocity_ = 0.f;
      ScrollToPosition(std::round(position_), snapDuration);
    } else if (!snap && (std::fabs(velocity_) < kRestSpeed || stopped)) {
      CameToRest();
    }
  }
}

}  // namespace qv
