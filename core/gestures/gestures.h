// The play scene's gesture reader: every frame it reduces the first finger (or the mouse) to one
// current gesture and keeps where the touch went down. The run controller takes a tap and clears it;
// a swipe is only cleared.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace qv {

enum class Gesture { None = 0, SingleTap = 1, SingleSwipe = 2, DoubleTap = 3, DoubleSwipe = 4, Dragging = 5,
                     TouchDown = 6, Init = 7, DoubleInit = 8 };

class Gestures final : public Component {
 public:
  /// A touch moving further than this from where it went down is a drag.
  static constexpr float kDragPixels = 20.f;
  /// A touch held this many real seconds is a drag (scaled by the game speed on the scaled clock).
  static constexpr float kHoldSeconds = 0.4f;

  void Update() override;

  Gesture GetGesture() const { return currentGesture; }
  Vector2 TouchStart() const { return touchStart[0]; }
  Vector2 TouchEnd() const { return touchEnd[0]; }
  Vector2 DragPosition() const { return dragPositions[0]; }
  float TouchStartTime() const { return touchStartTimes[0]; }
  float TouchEndTime() const { return touchEndTimes[0]; }
  /// Forgets the current gesture and any press in progress: its release reports nothing.
  void ClearGestures();
  void SetPhase();
  /// "Up", "Down", "Left", "Right" for the last drag, or "" between those bands.
  std::string GetSwipeDir() const;

 private:
  enum class Phase { None = 0, Init = 1, Tap = 2, Swipe = 3, SwipeEnd = 4, TouchDown = 5 };
  void ReadTouches();
  void ReadMouse();
  void Reduce();
  bool HeldLongEnough(float startTime) const;

  std::array<Vector2, 2> touchStart{};
  std::array<Vector2, 2> touchEnd{};
  std::array<float, 2> touchStartTimes{};
  std::array<float, 2> touchEndTimes{};
  std::array<Phase, 2> phases{Phase::None, Phase::None};
  std::array<Vector2, 2> dragPositions{};
  Gesture currentGesture = Gesture::None;
  bool mouseInitiallyDown = false;
  bool mouseDragging = false;
};

}  // namespace qv
