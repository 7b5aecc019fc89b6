// Turns a stream of raw down/move/up/cancel events into one Touch per pointer per frame. Each pointer
// shows at most one transition a frame: an up (or cancel) that arrives in the frame its pointer went
// down, or a down that arrives in the frame its pointer went up, waits for the next frame, so that a
// reader always sees Began before Ended, and never misses either.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/input/touch.h"

namespace qv {

class PointerTracks {
 public:
  /// Starts a frame: pointers that ended last frame go, the others become Stationary.
  void BeginFrame();
  /// Applies one event this frame; false when the event has to wait for the next frame.
  /// Moves, ups and cancels of a pointer that is not down are dropped (and return true).
  bool Apply(PointerEvent::Type type, int id, Vector2 pixel);

  /// Pointers in the order they went down.
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* Find(int id) const;
  /// Pointers that are down and have not ended this frame.
  int HeldCount() const;

 private:
  struct Start {
    int id;
    Vector2 position;
  };
  Touch* FindMutable(int id);
  Vector2 FramePosition(int id) const;

  std::vector<Touch> touches_;
  std::vector<Start> frameStart_;  // each pointer's position when the frame began
};

}  // namespace qv
