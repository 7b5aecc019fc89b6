// One finger's state in one frame, as game code reads it from Input::GetTouch: where it is (pixels
// from the bottom-left, y up), how far it moved since the last frame, and its phase.
#pragma once

#include "engine/math/vector.h"

namespace qv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  /// The change of position since the previous frame (zero in the frame it began).
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

/// Whether a touch in this phase has left the screen (its last frame).
constexpr bool IsFinished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

const char* ToString(TouchPhase phase);

}  // namespace qv
