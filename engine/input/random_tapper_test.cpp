/*
 * Drives RandomTapper through a TestWorld and checks what game code would see through Input.
 * RecordTaps steps a seeded world one frame at a time, since a touch's phase describes a single
 * frame, and gathers where each touch began. The tests compare those recordings between seeds,
 * then check that Disable releases a finger still held.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/input/random_tapper.h"
#include "testing/test_world.h"

namespace qv {
namespace {

constexpr Vector2 kScreen{1334.f, 750.f};

std::vector<Vector2> RecordTaps(uint32_t seed, int frames) {
  TestWorld tw(seed);
  tw.world().GetSystem<RandomTapper>().Enable(kScreen, {.intervalFrames = 10, .holdFrames = 2});
  std::vector<Vector2> began;
  int held = 0, lifted = 0;
  for (int i = 0; i < frames; ++i) {
    tw.StepFrames(1);
    for (int t = 0; t < Input::touchCount(); ++t) {
      const Touch touch = Input::GetTouch(t);
      if (touch.phase == TouchPhase::Began) began.push_back(touch.position);
      if (touch.phase == TouchPhase::Stationary) ++held;
      if (touch.phase == TouchPhase::Ended) ++lifted;
    }
  }
  // At most one tap may still be down when the recording stops, hence the one extra allowed.
  EXPECT_GE(lifted + 1, static_cast<int>(began.size()));
  // With holdFrames at 2, a finger should be seen resting before it lifts.
  EXPECT_GE(held, lifted);
  return began;
}

TEST(RandomTapper, TapsInsideTheScreenRepeatablyForASeed) {
  const std::vector<Vector2> first = RecordTaps(7, 100);
  // One press every 10 frames over 100 frames makes 10.
  ASSERT_EQ(first.size(), 10u);
  for (Vector2 p : first) {
    EXPECT_GE(p.x, 0.f);
    EXPECT_LE(p.x, kScreen.x);
    EXPECT_GE(p.y, 0.f);
    EXPECT_LE(p.y, kScreen.y);
  }
  EXPECT_EQ(RecordTaps(7, 100), first);
  EXPECT_NE(RecordTaps(8, 100), first);
}

TEST(RandomTapper, DisablingLiftsTheFingerItHolds) {
  TestWorld tw;
  RandomTapper& tapper = tw.world().GetSystem<RandomTapper>();
  tapper.Enable(kScreen, {.intervalFrames = 50, .holdFrames = 20});
  tw.StepFrames(3);
  ASSERT_EQ(Input::touchCount(), 1);
  tapper.Disable();
  tw.StepFrames(3);
  EXPECT_EQ(Input::touchCount(), 0);
  // Disable leaves the count of started taps as it was.
  EXPECT_EQ(tapper.tapsStarted(), 1);
}

}  // namespace
}  // namespace qv
