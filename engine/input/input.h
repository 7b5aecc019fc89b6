// The frame's touches and mouse, read the way game code on the platform reads them: static calls
// that answer for the current frame of the current world. Positions are pixels from the bottom-left
// of the screen, y up.
//
// Mouse events drive the mouse state. Like the platform on a touch screen, the first finger (the
// one that went down while no other finger was down) also drives the mouse state when
// simulateMouseWithTouches is on, so code that reads only the mouse works with a finger; code
// that reads both sees the first finger twice, as the platform shows it.
#pragma once

#include "engine/input/touch.h"
#include "engine/math/vector.h"

namespace qv {

class Input {
 public:
  /// Fingers on the screen this frame (including those that ended this frame).
  static int touchCount();
  /// The touch at `index` in the order the fingers went down; a default Touch when out of range.
  static Touch GetTouch(int index);

  /// Only button 0 (the left button, or the first finger) exists; other buttons read as up.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  /// Where the mouse (or the first finger) was last seen; z is 0.
  static Vector3 mousePosition();
  /// The mouse wheel's notches this frame: y positive away from the user, x to the right.
  static Vector2 mouseScrollDelta();

  static inline bool simulateMouseWithTouches = true;
};

}  // namespace qv
