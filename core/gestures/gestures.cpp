/*
 * Turns raw touch and mouse input into one current gesture. Update runs the touch step, the mouse
 * step and then Reduce, and the order matters: the mouse step writes currentGesture itself, and
 * Reduce overwrites it when the first finger has a phase to report. A gesture stays until another
 * replaces it or ClearGestures drops it, so a reader has to clear what it has handled.
 */
#include "core/gestures/gestures.h"

#include "engine/core/time.h"
#include "engine/input/input.h"

namespace qv {

namespace {
constexpr int kMaxFingers = 2;
}  // namespace

void Gestures::Update() {
  ReadTouches();
  ReadMouse();
  Reduce();
}

bool Gestures::HeldLongEnough(float startTime) const {
  // Time::time runs with the game speed, so the limit is scaled too: at speed 2, 0.4 real seconds
  // are 0.8 on that clock. At speed 0 the test becomes 0 >= 0, and a held press counts as long at
  // once.
  return Time::time - startTime >= kHoldSeconds * Time::timeScale;
}

void Gestures::ReadTouches() {
  const int count = Input::touchCount();
  // With three or more touches none is read, and the phases stay as they were.
  if (count > kMaxFingers) return;
  for (int i = 0; i < count; ++i) {
    const Touch t = Input::GetTouch(i);
    const auto f = static_cast<size_t>(i);
    switch (t.phase) {
      case TouchPhase::Began:
        touchStart[f] = t.position;
        touchStartTimes[f] = Time::time;
        phases[f] = Phase::Init;
        break;
      case TouchPhase::Moved:
        if (Vector2::Distance(touchStart[f], t.position) > kDragPixels) {
          phases[f] = Phase::Swipe;
          dragPositions[f] = t.position;
        }
        break;
      case TouchPhase::Stationary:
        if (HeldLongEnough(touchStartTimes[f])) {
          phases[f] = Phase::Swipe;
          dragPositions[f] = t.position;
        }
        break;
      case TouchPhase::Ended:
        if (phases[f] == Phase::Swipe) {
          phases[f] = Phase::SwipeEnd;
          touchEnd[f] = t.position;
        } else if (phases[f] != Phase::None) {
          // A finger whose press was cleared (by a button under it) lifts without a tap.
          phases[f] = Phase::Tap;
        }
        break;
      case TouchPhase::Canceled:
        phases[f] = Phase::None;
        break;
    }
  }
}

void Gestures::ReadMouse() {
  const Vector2 mouse(Input::mousePosition());
  if (Input::GetMouseButtonDown(0) && !mouseInitiallyDown && !mouseDragging) {
    touchStart[0] = mouse;
    touchStartTimes[0] = Time::time;
    mouseInitiallyDown = true;
    currentGesture = Gesture::Init;
    return;
  }
  // mouseInitiallyDown stays true through a drag, so mouseDragging is tested first; the other way
  // round, a drag would end as a tap.
  if (Input::GetMouseButtonUp(0)) {
    // A release whose press was cleared (or never seen) reports nothing: it must not tap whatever
    // lies under a stale touch-down point.
    if (mouseDragging) {
      currentGesture = Gesture::SingleSwipe;
    } else if (mouseInitiallyDown) {
      currentGesture = Gesture::SingleTap;
    }
    touchEnd[0] = mouse;
    touchEndTimes[0] = Time::time;
    mouseInitiallyDown = false;
    mouseDragging = false;
    return;
  }
  if (mouseInitiallyDown && !mouseDragging) {
    if (HeldLongEnough(touchStartTimes[0]) || Vector2::Distance(mouse, touchStart[0]) > kDragPixels) {
      mouseDragging = true;
      currentGesture = Gesture::Dragging;
      dragPositions[0] = mouse;
    }
  } else if (mouseDragging) {
    touchEndTimes[0] = Time::time;
    dragPositions[0] = mouse;
  }
}

void Gestures::Reduce() {
  switch (phases[0]) {
    case Phase::Init:
      currentGesture = Gesture::Init;
      break;
    case Phase::Tap:
      currentGesture = Gesture::SingleTap;
      touchEndTimes[0] = Time::time;
      break;
    case Phase::Swipe:
      currentGesture = Gesture::Dragging;
      touchEndTimes[0] = Time::time;
      break;
    case Phase::SwipeEnd:
      currentGesture = Gesture::SingleSwipe;
      touchEndTimes[0] = Time::time;
      break;
    case Phase::None:
    case Phase::TouchDown:
      break;
  }
}

void Gestures::ClearGestures() {
  currentGesture = Gesture::None;
  // The phases go too, or Reduce would bring the same gesture back on the next Update.
  phases = {Phase::None, Phase::None};
  touchStart = {};
  touchEnd = {};
  mouseInitiallyDown = false;
  mouseDragging = false;
}

void Gestures::SetPhase() {
  phases[0] = Phase::Init;
  currentGesture = Gesture::None;
}

std::string Gestures::GetSwipeDir() const {
  const Vector2 d = (touchEnd[0] - touchStart[0]).normalized();
  // A component under 0.5 in size means a direction within 30 degrees of the other axis. A drag of
  // (10, 30) normalises to about (0.32, 0.95) and gives "Up".
  const bool narrowX = -0.5f < d.x && d.x < 0.5f;
  const bool narrowY = -0.5f < d.y && d.y < 0.5f;
  if (d.y > 0.f && narrowX) return "Up";
  if (d.y < 0.f && narrowX) return "Down";
  if (narrowY && d.x < 0.f) return "Left";
  if (narrowY && d.x > 0.f) return "Right";
  return "";
}

}  // namespace qv
