// The headless world tests run in: a fresh scene, a seeded random source, routine errors rethrown,
// and helpers to step frames, advance time and inject taps and app events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/world.h"

namespace qv {

class TestWorld {
 public:
  explicit TestWorld(uint32_t seed = 1, float frameStep = World::kFrameStep);
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  World& world() { return *world_; }
  float frameStep() const { return frameStep_; }

  void StepFrames(int frames = 1);
  /// Steps whole frames until at least `seconds` of unscaled time have passed.
  void AdvanceSeconds(float seconds);
  /// Steps frames until `done` holds or `maxFrames` pass; returns whether it held.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 6000);
  /// The frames that take at least `seconds`, with one to spare for a step that lands on the edge.
  int Frames(float seconds) const { return static_cast<int>(seconds / frameStep_) + 1; }
  /// StepUntil within `seconds` of frames.
  bool StepUntilWithin(const std::function<bool()>& done, float seconds) { return StepUntil(done, Frames(seconds)); }
  bool LoadScene(std::string_view name) { return world_->LoadSceneNow(name); }

  // ---- Injected input, in pixels from the bottom-left.
  void PointerDown(Vector2 pixel, int finger = 0);
  void PointerMove(Vector2 pixel, int finger = 0);
  void PointerUp(Vector2 pixel, int finger = 0);
  /// Down in one frame, up in the next.
  void Tap(Vector2 pixel, int finger = 0);
  /// Down at `from` and a frame; moved straight to `to` (where that is elsewhere) and held for
  /// `heldFrames` frames; then up at `to` and a frame.
  void Press(Vector2 from, Vector2 to, int heldFrames = 1, int finger = 0);
  /// The mouse wheel turned by `notches` (y positive away from the user) with the pointer at `pixel`.
  void Wheel(Vector2 pixel, Vector2 notches) { world_->PushWheelEvent({pixel, notches}); }
  void Focus(bool hasFocus) { world_->SendApplicationFocus(hasFocus); }
  void Pause(bool paused) { world_->SendApplicationPause(paused); }

 private:
  std::unique_ptr<World> world_;
  float frameStep_;
};

}  // namespace qv
