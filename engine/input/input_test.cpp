/*
 * Feeds scripted pointer and wheel events to a test world and checks what the static Input calls
 * report after each frame. A table of scripts covers the phases of a single finger; the separate
 * tests cover touch order, screen coordinates, the real mouse, the wheel, the mouse driven by a
 * finger, and reads made early in the frame. Events are pushed first, a step then consumes them,
 * and the state stays readable until the next step.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/screen_point.h"
#include "testing/test_world.h"

namespace qv {
namespace {

using Type = PointerEvent::Type;

// The third field tells a finger from the mouse. The mouse helper's id of 0 has no effect, since
// the input system tracks the mouse under kMousePointerId.
PointerEvent Finger(Type type, Vector2 pixel, int finger = 0) { return {type, finger, false, pixel}; }
PointerEvent Mouse(Type type, Vector2 pixel) { return {type, 0, true, pixel}; }

// One frame of a script: the events pushed before it, and what finger 0 looks like in it (none:
// no touch at all).
struct Frame {
  std::vector<PointerEvent> events;
  std::optional<TouchPhase> phase;
  Vector2 position;
  Vector2 delta;
};

// The name becomes part of the generated test's name, so it must be unique and made of characters
// GoogleTest accepts there.
struct PhaseCase {
  std::string name;
  std::vector<Frame> frames;
};

class TouchPhaseTable : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(TouchPhaseTable, FingerZeroGoesThroughThePhases) {
  TestWorld tw;
  int frameNo = 0;
  for (const Frame& f : GetParam().frames) {
    for (const PointerEvent& e : f.events) tw.world().PushPointerEvent(e);
    tw.StepFrames(1);
    // Puts the frame's index into failure messages, since the checks below are shared by all the
    // frames of a script.
    SCOPED_TRACE("frame " + std::to_string(frameNo++));
    if (!f.phase) {
      EXPECT_EQ(Input::touchCount(), 0);
      continue;
    }
    // This must stop the test on failure: a default touch also has finger id 0, so a missing touch
    // could slip past the id check below.
    ASSERT_EQ(Input::touchCount(), 1);
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    // Comparing names makes a failure print a readable phase.
    EXPECT_STREQ(ToString(t.phase), ToString(*f.phase));
    EXPECT_EQ(t.position, f.position);
    EXPECT_EQ(t.deltaPosition, f.delta);
  }
}

constexpr Vector2 kA{100.f, 50.f};
constexpr Vector2 kB{130.f, 50.f};     // 30 px right of kA
constexpr Vector2 kNear{110.f, 50.f};  // 10 px right of kA

// Deltas are measured from where the finger was when the frame began. Moving from 100 to 130 and
// back to 100 within a frame therefore gives zero and Stationary, and an up at 130 after a frame
// that ended at 110 gives Ended with a delta of 20. Where two transitions fall in one frame, the
// second shows a frame later: in LiftAndPressAgainInOneFrame the up gives Ended at kA, the down
// waits, and the next frame shows Began at kB.
INSTANTIATE_TEST_SUITE_P(
    Input, TouchPhaseTable,
    ::testing::Values(
        PhaseCase{"DownHoldMoveLift",
                  {{{Finger(Type::Down, kA)}, TouchPhase::Began, kA, {}},
                   {{}, TouchPhase::Stationary, kA, {}},
                   {{Finger(Type::Move, kB)}, TouchPhase::Moved, kB, {30.f, 0.f}},
                   {{}, TouchPhase::Stationary, kB, {}},
                   {{Finger(Type::Up, kB)}, TouchPhase::Ended, kB, {}},
                   {{}, std::nullopt, {}, {}}}},
        PhaseCase{"SmallMoveIsStillMoved",  // the 20 px tap limit belongs to the gesture reader
                  {{{Finger(Type::Down, kA)}, TouchPhase::Began, kA, {}},
                   {{Finger(Type::Move, kNear)}, TouchPhase::Moved, kNear, {10.f, 0.f}},
                   {{Finger(Type::Up, kB)}, TouchPhase::Ended, kB, {20.f, 0.f}}}},
        PhaseCase{"MoveAndBackInOneFrameIsStationary",
                  {{{Finger(Type::Down, kA)}, TouchPhase::Began, kA, {}},
                   {{Finger(Type::Move, kB), Finger(Type::Move, kA)}, TouchPhase::Stationary, kA, {}}}},
        PhaseCase{"MovesInTheFrameItBeganStayBegan",
                  {{{Finger(Type::Down, kA), Finger(Type::Move, kB)}, TouchPhase::Began, kB, {}},
                   {{}, TouchPhase::Stationary, kB, {}}}},
        PhaseCase{"Canceled",
                  {{{Finger(Type::Down, kA)}, TouchPhase::Began, kA, {}},
                   {{Finger(Type::Cancel, {})}, TouchPhase::Canceled, kA, {}},
                   {{}, std::nullopt, {}, {}}}},
        PhaseCase{"DownAndUpInOneFrameShowBoth",
                  {{{Finger(Type::Down, kA), Finger(Type::Up, kA)}, TouchPhase::Began, kA, {}},
                   {{}, TouchPhase::Ended, kA, {}},
                   {{}, std::nullopt, {}, {}}}},
        PhaseCase{"LiftAndPressAgainInOneFrame",
                  {{{Finger(Type::Down, kA)}, TouchPhase::Began, kA, {}},
                   {{Finger(Type::Up, kA), Finger(Type::Down, kB)}, TouchPhase::Ended, kA, {}},
                   {{}, TouchPhase::Began, kB, {}}}},
        PhaseCase{"StrayMoveAndUpAreDropped",
                  {{{Finger(Type::Move, kA), Finger(Type::Up, kA)}, std::nullopt, {}, {}},
                   {{Finger(Type::Down, kB)}, TouchPhase::Began, kB, {}}}},
        PhaseCase{"RepeatedDownIsAMove",
                  {{{Finger(Type::Down, kA)}, TouchPhase::Began, kA, {}},
                   {{Finger(Type::Down, kB)}, TouchPhase::Moved, kB, {30.f, 0.f}}}}),
    [](const auto& param) { return param.param.name; });

TEST(Input, TouchesKeepTheOrderTheyWentDown) {
  TestWorld tw;
  // The larger id goes down first, so a list sorted by id would fail here.
  tw.PointerDown(kA, 3);
  tw.PointerDown(kB, 1);
  tw.StepFrames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  tw.PointerUp(kA, 3);
  // The first frame still lists finger 3 as Ended; the second removes it.
  tw.StepFrames(2);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range reads as a default touch
}

TEST(Input, PositionsAreYUpFromTheBottomLeft) {
  // A window 667 x 375 points drawn at 1334 x 750 pixels (a high-density display).
  const Vector2 window{667.f, 375.f}, drawable{1334.f, 750.f};
  // Both axes scale by 2 (1334 / 667 and 750 / 375) and y is flipped: the point (100, 25) becomes
  // x = 200 and y = 750 - 50 = 700.
  EXPECT_EQ(ScreenPointFromWindow({0.f, 0.f}, window, drawable), Vector2(0.f, 750.f));
  EXPECT_EQ(ScreenPointFromWindow({667.f, 375.f}, window, drawable), Vector2(1334.f, 0.f));
  EXPECT_EQ(ScreenPointFromWindow({100.f, 25.f}, window, drawable), Vector2(200.f, 700.f));
  // With empty sizes the scale acts as 1 and only the flip remains: y = 0 - 4 = -4.
  EXPECT_EQ(ScreenPointFromWindow({3.f, 4.f}, {0.f, 0.f}, {0.f, 0.f}), Vector2(3.f, -4.f));
  // Normalized input is scaled by the drawable size: x = 0.25 * 1334 = 333.5 and y = 750 - 75 =
  // 675.
  EXPECT_EQ(ScreenPointFromNormalized({0.25f, 0.1f}, drawable), Vector2(333.5f, 675.f));

  TestWorld tw;
  // These land at y = 750 - 10 = 740 and y = 750 - 80 = 670.
  tw.PointerDown(ScreenPointFromWindow({10.f, 5.f}, window, drawable));
  tw.PointerDown(ScreenPointFromWindow({10.f, 40.f}, window, drawable), 1);
  tw.StepFrames(1);
  // The finger nearer the top of the window has the larger y.
  EXPECT_GT(Input::GetTouch(0).position.y, Input::GetTouch(1).position.y);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(20.f, 740.f));
}

struct MouseState {
  bool down, held, up;
};
// Checks the three answers for button 0 together, so a state that is right in one but wrong in
// another is caught.
void ExpectMouse(MouseState want) {
  EXPECT_EQ(Input::GetMouseButtonDown(0), want.down);
  EXPECT_EQ(Input::GetMouseButton(0), want.held);
  EXPECT_EQ(Input::GetMouseButtonUp(0), want.up);
}

TEST(Input, MouseEventsDriveTheMouseOnly) {
  TestWorld tw;
  // No button is down, so the mouse track drops this move, yet the hover position must still be
  // recorded.
  tw.world().PushPointerEvent(Mouse(Type::Move, kNear));
  tw.StepFrames(1);
  ExpectMouse({false, false, false});
  EXPECT_EQ(Input::mousePosition(), Vector3(kNear));

  tw.world().PushPointerEvent(Mouse(Type::Down, kA));
  tw.StepFrames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  ExpectMouse({true, true, false});
  EXPECT_FALSE(Input::GetMouseButton(1));
  tw.world().PushPointerEvent(Mouse(Type::Move, kB));
  tw.StepFrames(1);
  ExpectMouse({false, true, false});
  EXPECT_EQ(Input::mousePosition(), Vector3(kB));
  tw.world().PushPointerEvent(Mouse(Type::Up, kB));
  tw.StepFrames(1);
  ExpectMouse({false, false, true});
  tw.StepFrames(1);
  ExpectMouse({false, false, false});
  // The position outlives the release, because deriving the state with no button leaves it alone.
  EXPECT_EQ(Input::mousePosition(), Vector3(kB));
}

TEST(Input, TheWheelsNotchesAddUpWithinAFrameAndLastOnlyThatFrame) {
  TestWorld tw;
  EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{}));
  tw.Wheel(kA, {0.f, -1.f});
  tw.Wheel(kB, {0.5f, -2.f});
  tw.StepFrames(1);
  // The notches add up (0 + 0.5 and -1 - 2), while the position is that of the last wheel event.
  EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0.5f, -3.f}));
  EXPECT_EQ(tw.world().GetSystem<InputSystem>().wheelPosition(), kB);
  ExpectMouse({false, false, false});
  tw.StepFrames(1);
  EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{}));
}

TEST(Input, AClickWithinOneFrameIsSeenAsDownThenUp) {
  TestWorld tw;
  tw.world().PushPointerEvent(Mouse(Type::Down, kA));
  // The track refuses an up in the frame its press began, so this event waits and is applied in
  // the second frame.
  tw.world().PushPointerEvent(Mouse(Type::Up, kA));
  tw.StepFrames(1);
  ExpectMouse({true, true, false});
  tw.StepFrames(1);
  ExpectMouse({false, false, true});
}

TEST(Input, TheFirstFingerAlsoDrivesTheMouse) {
  TestWorld tw;
  // An id other than 0 shows that the mouse follows whichever finger landed first, not a fixed id.
  tw.PointerDown(kA, 4);
  tw.StepFrames(1);
  ExpectMouse({true, true, false});
  EXPECT_EQ(Input::mousePosition(), Vector3(kA));

  // A second finger neither moves the mouse nor presses it again.
  tw.PointerDown(kB, 5);
  tw.StepFrames(1);
  ExpectMouse({false, true, false});
  EXPECT_EQ(Input::mousePosition(), Vector3(kA));

  // Once the first finger lifts, the mouse is up even while the second stays down.
  tw.PointerUp(kNear, 4);
  tw.StepFrames(1);
  ExpectMouse({false, false, true});
  EXPECT_EQ(Input::mousePosition(), Vector3(kNear));
  // Finger 5 is still down but does not inherit the mouse: it landed while finger 4 was held, and
  // a finger can only become primary at its own press.
  tw.StepFrames(1);
  ExpectMouse({false, false, false});

  tw.PointerUp(kB, 5);
  // One frame shows the lift and the next removes the touch, so the following press finds no
  // finger on the screen and becomes primary.
  tw.StepFrames(2);
  tw.PointerDown(kB, 5);
  tw.StepFrames(1);
  ExpectMouse({true, true, false});
}

TEST(Input, MouseSimulationCanBeTurnedOff) {
  TestWorld tw;
  Input::simulateMouseWithTouches = false;
  tw.PointerDown(kA);
  tw.StepFrames(1);
  EXPECT_EQ(Input::touchCount(), 1);
  ExpectMouse({false, false, false});
  // The flag is static and would otherwise stay off for later tests in the same process. The
  // checks above are EXPECTs, so a failing one still reaches this line.
  Input::simulateMouseWithTouches = true;
}

TEST(Input, PointersListEachFingerAndTheRealMouseOnce) {
  TestWorld tw;
  tw.PointerDown(kA, 0);
  tw.world().PushPointerEvent(Mouse(Type::Down, kB));
  tw.StepFrames(1);
  InputSystem& input = tw.world().GetSystem<InputSystem>();
  // Unlike the static calls, pointers() does not poll by itself. If the frame's state is already
  // built, this returns at once.
  input.Poll(tw.world());
  const std::vector<Touch> pointers = input.pointers();
  // Finger 0 drives the simulated mouse as well, but the list is made from the tracks, so it adds
  // no third entry. A wrong size stops the test before the indexing below.
  ASSERT_EQ(pointers.size(), 2u);
  EXPECT_EQ(pointers[0].fingerId, 0);
  EXPECT_EQ(pointers[1].fingerId, InputSystem::kMousePointerId);
  EXPECT_EQ(pointers[1].position, kB);
}

TEST(Input, StateReadBeforeTheInputPhaseIsThisFramesState) {
  // A system created after the input system would run its input phase first; reading through
  // Input must still give the state of the frame being stepped.
  struct Reader final : EngineSystem {
    // Starting at -1 tells an input phase that never ran from one that saw no touches.
    int seen = -1;
    // Inside this struct the plain name Input means the method, so the class needs its namespace.
    void Input(World&) override { seen = qv::Input::touchCount(); }
  };
  TestWorld tw;
  Reader& reader = tw.world().GetSystem<Reader>();
  tw.PointerDown(kA);
  tw.StepFrames(1);
  EXPECT_EQ(reader.seen, 1);
}

}  // namespace
}  // namespace qv
