// The input step of the frame: takes the world's raw pointer events and builds this frame's
// touches and mouse button state, which Input's static calls read. The state is built once per
// frame, on the first of the input phase or the first read, so systems that read it in their own
// input phase see this frame's state whatever order the systems run in.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/pointer_tracks.h"

namespace qv {

class InputSystem final : public EngineSystem {
 public:
  /// The id the real mouse has among pointers().
  static constexpr int kMousePointerId = -1;

  void Input(World& world) override;
  /// Builds this frame's state if it has not been built yet.
  void Poll(World& world);

  const std::vector<Touch>& touches() const { return touches_.touches(); }
  /// Every pointer that is down or has just lifted, each once: the fingers, and the real mouse's
  /// left button (id kMousePointerId). Controls read these, so a finger that also drives the
  /// mouse state is not seen twice.
  std::vector<Touch> pointers() const;

  bool mouseButtonDown() const { return mouseDown_; }
  bool mouseButtonHeld() const { return mouseHeld_; }
  bool mouseButtonUp() const { return mouseUp_; }
  Vector2 mousePosition() const { return mousePosition_; }
  /// The wheel's notches turned this frame (zero when it did not turn), and where the pointer was.
  Vector2 mouseScrollDelta() const { return wheelNotches_; }
  Vector2 wheelPosition() const { return wheelPosition_; }

 private:
  void DeriveMouseState();

  PointerTracks touches_;
  PointerTracks mouse_;  // the real mouse's left button as one pointer
  std::vector<PointerEvent> waiting_;  // events held back for the next frame
  std::optional<int> primaryFinger_;
  Vector2 mousePosition_;
  Vector2 wheelNotches_;
  Vector2 wheelPosition_;
  bool mouseDown_ = false;
  bool mouseHeld_ = false;
  bool mouseUp_ = false;
  uint64_t polledFrame_ = 0;
};

}  // namespace qv
