/*
 * Drives a World by hand at a fixed frame step. The time helpers all end in StepFrames, and
 * pointer calls only queue events, so a frame must be stepped before the world handles them.
 */
#include "testing/test_world.h"

#include <cmath>

#include "engine/core/random.h"

namespace qv {

TestWorld::TestWorld(uint32_t seed, float frameStep) : world_(std::make_unique<World>()), frameStep_(frameStep) {
  Random::InitState(seed);
  world_->SetRethrowRoutineErrors(true);
}

TestWorld::~TestWorld() = default;

void TestWorld::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) world_->StepFrame(frameStep_);
}

void TestWorld::AdvanceSeconds(float seconds) {
  // With a 0.25 s step, 1.1 s gives 4.4 and so 5 frames. The small tolerance keeps a quotient such
  // as 60.00001 from costing a 61st frame.
  const int frames = static_cast<int>(std::ceil(seconds / frameStep_ - 1e-4f));
  StepFrames(frames);
}

bool TestWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    StepFrames(1);
  }
  // Checked once more so that a condition met by the last frame counts.
  return done();
}

void TestWorld::PointerDown(Vector2 pixel, int finger) {
  world_->PushPointerEvent({PointerEvent::Type::Down, finger, false, pixel});
}
void TestWorld::PointerMove(Vector2 pixel, int finger) {
  world_->PushPointerEvent({PointerEvent::Type::Move, finger, false, pixel});
}
void TestWorld::PointerUp(Vector2 pixel, int finger) {
  world_->PushPointerEvent({PointerEvent::Type::Up, finger, false, pixel});
}

void TestWorld::Tap(Vector2 pixel, int finger) {
  PointerDown(pixel, finger);
  StepFrames(1);
  PointerUp(pixel, finger);
  StepFrames(1);
}

void TestWorld::Press(Vector2 from, Vector2 to, int heldFrames, int finger) {
  PointerDown(from, finger);
  StepFrames(1);
  if (to != from) PointerMove(to, finger);
  StepFrames(heldFrames);
  PointerUp(to, finger);
  StepFrames(1);
}

}  // namespace qv
