/*
 * Keeps one Touch per pointer and moves it through its phases as events arrive. BeginFrame must
 * run once a frame before any Apply, since it removes finished touches and notes the positions
 * that deltas are measured from. When Apply returns false it has changed nothing, and the caller
 * must offer the event again after the next BeginFrame.
 */
#include "engine/input/pointer_tracks.h"

#include <algorithm>

namespace qv {

const char* ToString(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

void PointerTracks::BeginFrame() {
  // Finished touches go here and not when they end, so they stay readable for the rest of their
  // last frame. Erasing keeps the others in order.
  std::erase_if(touches_, [](const Touch& t) { return IsFinished(t.phase); });
  frameStart_.clear();
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2::zero();
    frameStart_.push_back({t.fingerId, t.position});
  }
}

// The result points into touches_, so adding or erasing a touch can invalidate it.
Touch* PointerTracks::FindMutable(int id) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
  return it == touches_.end() ? nullptr : &*it;
}

const Touch* PointerTracks::Find(int id) const {
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
  return it == touches_.end() ? nullptr : &*it;
}

Vector2 PointerTracks::FramePosition(int id) const {
  for (const Start& s : frameStart_)
    if (s.id == id) return s.position;
  // Apply does not get here: it asks only about touches that are past Began, and BeginFrame
  // recorded a start for those.
  return Vector2::zero();
}

int PointerTracks::HeldCount() const {
  return static_cast<int>(
      std::count_if(touches_.begin(), touches_.end(), [](const Touch& t) { return !IsFinished(t.phase); }));
}

bool PointerTracks::Apply(PointerEvent::Type type, int id, Vector2 pixel) {
  Touch* t = FindMutable(id);
  switch (type) {
    case PointerEvent::Type::Down:
      if (t && IsFinished(t->phase)) return false;  // a new press of a pointer that lifted this frame
      if (t) {
        // A second down without an up (a lost up event): the pointer is still down, it just moved.
        return Apply(PointerEvent::Type::Move, id, pixel);
      }
      touches_.push_back({id, pixel, Vector2::zero(), TouchPhase::Began});
      return true;
    case PointerEvent::Type::Move:
      if (!t || IsFinished(t->phase)) return true;
      t->position = pixel;
      // A touch that began this frame follows the position but keeps Began and a zero delta, so
      // the press is not hidden by a move.
      if (t->phase != TouchPhase::Began) {
        // Measured from the frame's start and not the previous event, so several moves in a frame
        // give their net distance.
        t->deltaPosition = pixel - FramePosition(id);
        t->phase = t->deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
      }
      return true;
    case PointerEvent::Type::Up:
    case PointerEvent::Type::Cancel:
      if (!t || IsFinished(t->phase)) return true;
      if (t->phase == TouchPhase::Began) return false;  // let the press be seen for a frame first
      if (type == PointerEvent::Type::Up) {
        t->position = pixel;
        // A lift can carry movement too: from 110 at the frame's start to an up at 130 gives 20.
        t->deltaPosition = pixel - FramePosition(id);
        t->phase = TouchPhase::Ended;
      } else {
        t->phase = TouchPhase::Canceled;  // a cancel carries no position of its own
      }
      return true;
  }
  return true;
}

}  // namespace qv
