/*
 * Plays simulated presses into a Gestures component and checks what it reports. The fixture
 * creates the component in a test world and steps one frame; its Press helper plays a whole press
 * and returns the gesture left after the release. Loops clear before each press because a gesture
 * outlives the press that made it, and an old result could pass for a new one.
 */
#include <gtest/gtest.h>

#include "core/gestures/gestures.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "testing/test_world.h"

namespace qv {
namespace {

struct GestureFixture : ::testing::Test {
  TestWorld tw;
  Gestures* g = nullptr;
  void SetUp() override {
    tw.world().GetSystem<InputSystem>();
    g = GameObject::Create("GL")->AddComponent<Gestures>();
    tw.StepFrames(1);
  }
  // Down at `from`, `frames` frames held (moving straight to `to` on the first), then up.
  Gesture Press(Vector2 from, Vector2 to, int frames) {
    tw.Press(from, to, frames);
    return g->GetGesture();
  }
};

TEST_F(GestureFixture, TapOrSwipeByDistance) {
  // The drag test is a strict greater-than, so 20 px is still a tap and 20.01 px a swipe. The
  // negative move shows that distance counts, not sign.
  const struct {
    float dx;
    Gesture expected;
  } cases[] = {{0.f, Gesture::SingleTap}, {20.f, Gesture::SingleTap}, {20.01f, Gesture::SingleSwipe},
               {-40.f, Gesture::SingleSwipe}};
  for (auto c : cases) {
    g->ClearGestures();
    EXPECT_EQ(Press({100, 100}, {100 + c.dx, 100}, 2), c.expected) << c.dx;
    EXPECT_EQ(g->TouchStart(), Vector2(100, 100));
  }
}

TEST_F(GestureFixture, HoldLimitIsFourTenthsOfARealSecondAtAnySpeed) {
  // 22 and 25 held frames lie on either side of the limit. Speed 2 must give the same results,
  // because the clock and the limit grow together.
  const struct {
    float speed;
    int heldFrames;
    Gesture expected;
  } cases[] = {{1.f, 22, Gesture::SingleTap}, {1.f, 25, Gesture::SingleSwipe},
               {2.f, 22, Gesture::SingleTap}, {2.f, 25, Gesture::SingleSwipe},
               {0.f, 1, Gesture::SingleSwipe}};  // paused: the scaled clock stands still
  for (auto c : cases) {
    g->ClearGestures();
    Time::timeScale = c.speed;
    EXPECT_EQ(Press({50, 50}, {50, 50}, c.heldFrames), c.expected) << c.speed << " " << c.heldFrames;
  }
}

TEST_F(GestureFixture, AnUnclearedTapIsReportedAgainAndClearingForgetsIt) {
  EXPECT_EQ(Press({10, 10}, {10, 10}, 1), Gesture::SingleTap);
  tw.StepFrames(3);
  EXPECT_EQ(g->GetGesture(), Gesture::SingleTap);
  g->ClearGestures();
  tw.StepFrames(1);
  EXPECT_EQ(g->GetGesture(), Gesture::None);
  EXPECT_EQ(g->TouchStart(), Vector2(0, 0));
}

TEST_F(GestureFixture, AReleaseAfterClearingReportsNoTap) {
  tw.PointerDown({300, 200});
  tw.StepFrames(2);
  EXPECT_EQ(g->GetGesture(), Gesture::Init);
  g->ClearGestures();  // as the pause button does under the finger
  tw.PointerUp({300, 200});
  tw.StepFrames(2);
  EXPECT_EQ(g->GetGesture(), Gesture::None);
}

TEST_F(GestureFixture, ThreeFingersAreIgnoredByTheTouchStep) {
  // The mouse step still runs; with the first finger not standing in for the mouse only the touch
  // step is left to see the fingers.
  Input::simulateMouseWithTouches = false;
  tw.PointerDown({10, 10}, 0);
  tw.PointerDown({200, 10}, 1);
  tw.PointerDown({400, 10}, 2);
  tw.StepFrames(1);
  tw.PointerMove({10, 200}, 0);
  tw.StepFrames(1);
  // The first finger moved 190 px, which would read as Dragging if the touch step took three
  // fingers.
  EXPECT_EQ(g->GetGesture(), Gesture::None);
  // The setting is static and outlives this test. A failed EXPECT_EQ does not end the test, so
  // this line is still reached.
  Input::simulateMouseWithTouches = true;
}

TEST_F(GestureFixture, SwipeDirections) {
  const struct {
    Vector2 to;
    const char* dir;
  } cases[] = {{{100, 200}, "Up"}, {{100, 0}, "Down"}, {{0, 100}, "Left"}, {{200, 100}, "Right"},
               {{170.71f, 170.71f}, ""}};
  for (auto c : cases) {
    g->ClearGestures();
    tw.world().GetSystem<InputSystem>();
    Press({100, 100}, c.to, 2);
    EXPECT_EQ(g->GetSwipeDir(), c.dir) << c.to.x << "," << c.to.y;
  }
}

}  // namespace
}  // namespace qv
