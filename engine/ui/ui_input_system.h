// Pointers to controls: in the input step, after the frame's touches and mouse are built, each
// pointer that goes down is matched with the topmost raycast-target graphic under it (the last
// drawn: canvases in drawing order, graphics in hierarchy order) and the control above that
// graphic; a pointer that comes up on the same interactable control presses it. A pointer that
// drags far enough over a scroll view scrolls it instead, and then presses nothing; the mouse wheel
// scrolls the scroll view under the pointer. Controls only
// read the pointers: the touch and mouse state stays whole for game code.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/math/vector.h"

namespace qv {

class Graphic;
class Selectable;
class ScrollPositionController;

class UiInputSystem final : public EngineSystem {
 public:
  /// A pointer that moves this far (pixels) from where it went down over a scroll view drags it.
  static constexpr float kDragThreshold = 10.f;

  void Input(World& world) override;

  /// The topmost raycast-target graphic under a pointer position (pixels from the bottom-left,
  /// y up), or null.
  Graphic* Raycast(World& world, Vector2 pointer);

 private:
  struct Press {
    int pointerId;
    Vector2 downAt;
    Ref<Selectable> control;
    Ref<ScrollPositionController> scroller;
    bool dragging = false;
  };
  Press* FindPress(int pointerId);
  void Release(Press& press, Selectable* under);

  std::vector<Press> presses_;
};

}  // namespace qv
