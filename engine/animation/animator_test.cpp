// The animator as game code relies on it: when clip events fire, how parameters drive transitions,
// how speeds and time modes move a state, and that handlers may tear things down mid-delivery.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/core/animatable.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "testing/test_world.h"

namespace qv {
namespace {

// Frame steps that are exact in binary, so that event times can sit on frame boundaries.
constexpr float kQuarter = 0.25f;

// Records each clip event that reaches it as "<method>:<int argument>@<frame>" and lets a test act
// inside the handler.
class EventLog : public Component {
 public:
  // Exposes one handler per name. The name is captured by value because the loop variable is gone
  // when an event arrives. The line is recorded before onCall runs, since onCall may destroy this
  // very component; nothing of the log is touched afterwards.
  explicit EventLog(std::vector<std::string> methods = {"Hit"}) {
    for (const auto& m : methods) {
      ExposeMethod(m, [this, m](const EventArgs& a) {
        calls.push_back(Str(m, ':', a.intParameter, '@', Time::frameCount));
        if (onCall) onCall(m, a);
      });
    }
  }
  std::vector<std::string> calls;
  std::function<void(const std::string&, const EventArgs&)> onCall;
};

// A stand-in for a sprite renderer or image: takes sprites, colours and named floats.
class FakeRenderer : public Component, public Animatable {
 public:
  bool SetAnimatedSprite(const Sprite* s) override {
    sprite = s;
    return true;
  }
  bool SetAnimatedColor(Color c) override {
    color = c;
    return true;
  }
  // Refusing unknown names matters: a false answer tells the animator to go on to the object's
  // next component.
  bool SetAnimatedFloat(std::string_view property, float value) override {
    if (property != "fillAmount") return false;
    fill = value;
    return true;
  }
  const Sprite* sprite = nullptr;
  Color color = Color::white();
  // Starts outside the 0 to 1 range that the test's track writes, so a value that never arrived
  // shows up.
  float fill = -1.f;
};

// Gives distinct addresses to compare, with no sprite behind them, so the result must not be
// dereferenced. The index must stay within 0 to 3.
const Sprite* FakeSprite(int i) {
  static char storage[4];
  return reinterpret_cast<const Sprite*>(&storage[i]);
}

// Plain pointers that own nothing. They dangle once a test destroys the object, so a test that
// does so must not read log or anim afterwards.
struct Actor {
  GameObject* go = nullptr;
  EventLog* log = nullptr;
  Animator* anim = nullptr;
};

// Needs a TestWorld to exist already. The controller is handed over by address, which is why the
// tests declare it before the world: it is then destroyed after the world and its actors.
Actor MakeActor(const AnimatorController& controller, std::vector<std::string> methods = {"Hit"}) {
  Actor a;
  a.go = GameObject::Create("Actor");
  a.log = a.go->AddComponent<EventLog>(std::move(methods));
  a.anim = a.go->AddComponent<Animator>();
  a.anim->SetController(&controller);
  return a;
}

// A clip whose events carry their index as the int argument, so a log line names the event.
AnimationClip ClipWithEvents(float length, bool loop, const std::vector<float>& times, std::string method = "Hit") {
  ClipBuilder b("Clip", length);
  b.Loop(loop);
  for (size_t i = 0; i < times.size(); ++i) b.Event(times[i], method, static_cast<int>(i));
  return b.Build();
}

// Drops the method name, so "Hit:2@3" becomes "2@3" and can be compared with the short form used
// in the expected lists.
std::vector<std::string> Hits(const std::vector<std::string>& calls) {
  std::vector<std::string> out;
  for (const auto& c : calls) out.push_back(c.substr(c.find(':') + 1));  // "<index>@<frame>"
  return out;
}

// ---------------------------------------------------------------- event windows

struct WindowCase {
  const char* what;
  float length;
  bool loop;
  std::vector<float> eventTimes;
  float stateSpeed;
  float frameStep;
  float timeScale;
  int frames;
  std::vector<std::string> expected;  // "<event index>@<frame>"
};

class EventWindows : public ::testing::TestWithParam<WindowCase> {};

// Plays a single state for a number of frames and compares the whole ordered list, so a missing,
// doubled, late or misordered event fails the case.
TEST_P(EventWindows, FireOncePerPassAtTheRightFrame) {
  const WindowCase& c = GetParam();
  auto controller = ControllerBuilder("Windows")
                        .State("S", ClipWithEvents(c.length, c.loop, c.eventTimes))
                        .Speed(c.stateSpeed)
                        .Build();
  TestWorld tw(1, c.frameStep);
  Time::timeScale = c.timeScale;
  Actor a = MakeActor(*controller);
  tw.StepFrames(c.frames);
  EXPECT_EQ(Hits(a.log->calls), c.expected) << c.what;
}

// A step covers the times after its start up to and including its end, and the first step also
// includes its start. In the first case frame 1 covers 0 to 0.25 and fires events 0 and 1. With
// steps of 0.75 the time stands at 0.75, 1.5, 2.25 and 3, so 0.5 is passed in frames 1, 2 and 4.
// One step of 2.5 passes 0.5, 1.5 and 2.5, hence three hits. When a forward loop wraps, the event
// at the length comes before the one at 0; backwards it is the other way round.
INSTANTIATE_TEST_SUITE_P(
    Animator, EventWindows,
    ::testing::Values(
        WindowCase{"exact times: the end of a step is inside, the start point on entry", 1.f, false,
                   {0.f, 0.25f, 0.5f, 1.f}, 1.f, kQuarter, 1.f, 6, {"0@1", "1@1", "2@2", "3@4"}},
        WindowCase{"a loop: 0 opens each pass, the length closes it", 1.f, true, {0.f, 0.5f, 1.f}, 1.f, kQuarter,
                   1.f, 9, {"0@1", "1@2", "2@4", "0@4", "1@6", "2@8", "0@8"}},
        WindowCase{"a long step across the wrap", 1.f, true, {0.5f}, 1.f, 0.75f, 1.f, 4, {"0@1", "0@2", "0@4"}},
        WindowCase{"several passes in one step fire once each", 1.f, true, {0.5f}, 1.f, 2.5f, 1.f, 1,
                   {"0@1", "0@1", "0@1"}},
        WindowCase{"speed 0: nothing, not even the start point", 1.f, true, {0.f, 0.5f}, 0.f, kQuarter, 1.f, 8, {}},
        WindowCase{"time scale 0: nothing", 1.f, true, {0.f, 0.5f}, 1.f, kQuarter, 0.f, 8, {}},
        WindowCase{"backwards: entered at the end, mirrored window", 1.f, false, {0.f, 0.5f, 1.f}, -1.f, kQuarter,
                   1.f, 6, {"2@1", "1@2", "0@4"}},
        WindowCase{"backwards loop: the mirror of the forward one", 1.f, true, {0.f, 0.5f, 1.f}, -1.f, kQuarter,
                   1.f, 8, {"2@1", "1@2", "0@4", "2@4", "1@6", "0@8", "2@8"}},
        WindowCase{"a clip that does not loop ends once", 1.f, false, {1.f}, 1.f, 0.3f, 1.f, 8, {"0@4"}},
        WindowCase{"an empty clip fires its start once", 0.f, false, {0.f}, 1.f, kQuarter, 1.f, 3, {"0@1"}},
        WindowCase{"half time scale", 1.f, false, {0.25f}, 1.f, kQuarter, 0.5f, 4, {"0@2"}}));

// Two components offer the same method, and both must be called. The event at 0.25 falls in frame
// 1; the second frame shows that it is not delivered again.
TEST(AnimatorEvents, ReachEveryComponentThatOffersTheMethodWithItsArgument) {
  auto controller = ControllerBuilder("Args")
                        .State("S", ClipBuilder("Clip", 1.f).Event(0.25f, "Hit", std::string("left")).Build())
                        .Build();
  TestWorld tw(1, kQuarter);
  Actor a = MakeActor(*controller);
  auto* second = a.go->AddComponent<EventLog>(std::vector<std::string>{"Hit"});
  std::string received;
  // The string is copied out inside the handler, so the check does not depend on the arguments
  // outliving the call.
  second->onCall = [&](const std::string&, const EventArgs& args) { received = args.stringParameter; };
  tw.StepFrames(2);
  EXPECT_EQ(a.log->calls.size(), 1u);
  EXPECT_EQ(second->calls.size(), 1u);
  EXPECT_EQ(received, "left");
}

// Eight steps of 0.25 s are four passes of the 0.5 s loop, so the event comes due four times while
// the log may gain one line. Counting just the lines that name the method keeps unrelated messages
// from mattering.
TEST(AnimatorEvents, AMethodNobodyOffersIsLoggedOnce) {
  auto controller = ControllerBuilder("Nobody").State("S", ClipWithEvents(0.5f, true, {0.25f}, "Missing")).Build();
  TestWorld tw(1, kQuarter);
  LogCapture log;
  MakeActor(*controller);
  tw.StepFrames(8);
  int lines = 0;
  for (const auto& l : log.lines()) lines += l.find("Missing") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
}

// ---------------------------------------------------------------- disabled and inactive

enum class Pause { DisableAnimator, DeactivateObject, DeactivateParent };

class PausedAnimator : public ::testing::TestWithParam<Pause> {};

// After two frames the clip stands at 0.5 s of 2 s: x is 5 and the normalised time 0.25. Four
// frames of running on would reach 1.5 s and pass the event at 0.75 s, so a pause that leaks time
// would show in each check. The first frame after the pause reaches 0.75 s, giving x 7.5 and the
// event in frame 2 + 4 + 1 = 7.
TEST_P(PausedAnimator, KeepsItsPoseAndTimeAndFiresNothing) {
  auto controller = ControllerBuilder("Paused")
                        .State("S", ClipBuilder("Clip", 2.f)
                                        .PositionX("", {{0.f, 0.f}, {2.f, 20.f}})
                                        .Event(0.75f, "Hit", 1)
                                        .Build())
                        .Build();
  TestWorld tw(1, kQuarter);
  GameObject* parent = GameObject::Create("Parent");
  Actor a = MakeActor(*controller);
  a.go->transform().SetParent(&parent->transform(), false);
  tw.StepFrames(2);  // 0.5 s in
  // The same call pauses and resumes, so the three ways of stopping share one test body.
  auto pause = [&](bool paused) {
    switch (GetParam()) {
      case Pause::DisableAnimator: a.anim->SetEnabled(!paused); break;
      case Pause::DeactivateObject: a.go->SetActive(!paused); break;
      case Pause::DeactivateParent: parent->SetActive(!paused); break;
    }
  };
  pause(true);
  tw.StepFrames(4);
  EXPECT_FLOAT_EQ(a.go->transform().localPosition.x, 5.f);
  EXPECT_FLOAT_EQ(a.anim->GetCurrentStateInfo(0).normalizedTime, 0.25f);
  EXPECT_TRUE(a.log->calls.empty());
  pause(false);
  tw.StepFrames(1);
  EXPECT_FLOAT_EQ(a.go->transform().localPosition.x, 7.5f);
  EXPECT_EQ(a.log->calls, std::vector<std::string>{"Hit:1@7"});
}

INSTANTIATE_TEST_SUITE_P(Animator, PausedAnimator,
                         ::testing::Values(Pause::DisableAnimator, Pause::DeactivateObject, Pause::DeactivateParent));

// ---------------------------------------------------------------- transitions

TEST(AnimatorTransitions, AnIntParameterDrivesTheStates) {
  // Uses each integer comparison once. S1 and S2 are entered from any state, while S0 and S3 can
  // be reached just from the state named in their transition, which is why the order of the steps
  // below matters.
  auto controller = ControllerBuilder("Life")
                        .Int("State")
                        .State("S0", ClipBuilder("C0", 1.f).Loop().Build())
                        .State("S1", ClipBuilder("C1", 1.f).Loop().Build())
                        .State("S2", ClipBuilder("C2", 1.f).Loop().Build())
                        .State("S3", ClipBuilder("C3", 1.f).Loop().Build())
                        .AnyStateTransition("S1").WhenEquals("State", 1)
                        .AnyStateTransition("S2").WhenEquals("State", 2)
                        .Transition("S2", "S0").WhenLess("State", 1)
                        .Transition("S0", "S3").WhenGreater("State", 4)
                        .Transition("S3", "S0").WhenNotEqual("State", 7)
                        .Build();
  struct Step {
    int value;
    const char* state;
    float normalizedTime;  // a state entered this frame stands at 0
  };
  // The rows run one after another on the same animator, so each one starts from the state the row
  // before left behind; inserting or moving a row changes what follows. A row that stays in its
  // state adds 0.25, one frame of a 1 s clip.
  const Step steps[] = {
      {0, "S0", 0.25f},  // the default state plays
      {1, "S1", 0.f},    //
      {1, "S1", 0.25f},  // no restart while the condition keeps holding
      {0, "S1", 0.5f},   // S1 has no way back
      {2, "S2", 0.f},    //
      {0, "S0", 0.f},    // less than 1
      {5, "S3", 0.f},    // greater than 4
      {7, "S3", 0.25f},  // held by "not equal 7"
      {6, "S0", 0.f},    //
  };
  TestWorld tw(1, kQuarter);
  Actor a = MakeActor(*controller);
  for (size_t i = 0; i < std::size(steps); ++i) {
    // Set before the step, so the transition is decided within that same frame.
    a.anim->SetInteger("State", steps[i].value);
    tw.StepFrames(1);
    const AnimatorStateInfo info = a.anim->GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName(steps[i].state)) << "step " << i << ": in " << info.name;
    EXPECT_FLOAT_EQ(info.normalizedTime, steps[i].normalizedTime) << "step " << i;
  }
  // Unlike a trigger, an integer is not used up by the transitions it drives.
  EXPECT_EQ(a.anim->GetInteger("State"), 6);
}

class TriggerTest : public ::testing::Test {
 protected:
  // The actor is created here rather than in a member initialiser, when both the controller and
  // the world are complete.
  void SetUp() override {
    a = MakeActor(*controller);
  }
  bool In(const char* state) { return a.anim->GetCurrentStateInfo(0).IsName(state); }

  // Members are built in the order they are declared and destroyed in reverse, so the controller
  // has to stay above the world. Jump lasts 0.5 s, two frames, and leaves by exit time alone, so a
  // trigger set during the jump finds no transition to take it.
  std::unique_ptr<AnimatorController> controller = ControllerBuilder("Jumper")
                                                       .Trigger("Jump")
                                                       .State("Idle", ClipBuilder("Idle", 1.f).Loop().Build())
                                                       .State("Jump", ClipBuilder("Jump", 0.5f).Build())
                                                       .Transition("Idle", "Jump").WhenTrigger("Jump")
                                                       .Transition("Jump", "Idle").ExitTime(1.f)
                                                       .Build();
  TestWorld tw{1, kQuarter};
  Actor a;
};

TEST_F(TriggerTest, IsConsumedByTheTransitionThatTakesIt) {
  a.anim->SetTrigger("Jump");
  tw.StepFrames(1);
  EXPECT_TRUE(In("Jump"));
  // For a trigger, GetBool tells whether it is still pending.
  EXPECT_FALSE(a.anim->GetBool("Jump"));
  tw.StepFrames(2);  // the jump's 0.5 s
  EXPECT_TRUE(In("Idle"));
  // Six more frames are 1.5 s, longer than a pass of Idle. A trigger that had survived would start
  // a second jump in this time.
  tw.StepFrames(6);
  EXPECT_TRUE(In("Idle"));
}

// The second trigger is set while Jump plays. Frame 3 ends the jump and enters Idle with the
// trigger still pending; it is taken in frame 4 and not in the same frame as the return.
TEST_F(TriggerTest, WaitsUntilATransitionCanTakeIt) {
  a.anim->SetTrigger("Jump");
  tw.StepFrames(1);
  a.anim->SetTrigger("Jump");  // mid-jump: nothing takes it yet
  tw.StepFrames(2);
  EXPECT_TRUE(In("Idle"));
  EXPECT_TRUE(a.anim->GetBool("Jump"));
  tw.StepFrames(1);
  EXPECT_TRUE(In("Jump"));
  EXPECT_FALSE(a.anim->GetBool("Jump"));
}

// The trigger is withdrawn before a frame has had the chance to evaluate it.
TEST_F(TriggerTest, ResetTriggerWithdrawsIt) {
  a.anim->SetTrigger("Jump");
  a.anim->ResetTrigger("Jump");
  tw.StepFrames(3);
  EXPECT_TRUE(In("Idle"));
}

struct ExitCase {
  const char* what;
  bool loop;
  float exitTime;
  float stateSpeed;
  float frameStep;
  int conditionFromFrame;  // 0: no condition
  // Counted from 1: the frame whose step first leaves the animator in B.
  int expectedFrame;
};

class ExitTimes : public ::testing::TestWithParam<ExitCase> {};

// Steps one frame at a time and notes the first one that ends in B. If B is not reached within 12
// frames, left stays 0, which matches none of the cases.
TEST_P(ExitTimes, LeaveTheStateAtTheRightFrame) {
  const ExitCase& c = GetParam();
  ControllerBuilder b("Exit");
  b.Bool("Go").State("A", ClipBuilder("A", 1.f).Loop(c.loop).Build()).Speed(c.stateSpeed);
  b.State("B", ClipBuilder("B", 1.f).Loop().Build());
  b.Transition("A", "B").ExitTime(c.exitTime);
  // The condition is added to the transition made just before, so it has to follow that call
  // directly.
  if (c.conditionFromFrame > 0) b.WhenTrue("Go");
  auto controller = b.Build();
  TestWorld tw(1, c.frameStep);
  Actor a = MakeActor(*controller);
  int left = 0;
  for (int frame = 1; frame <= 12 && left == 0; ++frame) {
    // Frames count from 1, so a conditionFromFrame of 0 is never met and the parameter is left
    // alone.
    if (frame == c.conditionFromFrame) a.anim->SetBool("Go", true);
    tw.StepFrames(1);
    if (a.anim->GetCurrentStateInfo(0).IsName("B")) left = frame;
  }
  EXPECT_EQ(left, c.expectedFrame) << c.what;
}

// Without a loop it is enough to be past the exit time: with the condition true from frame 6, the
// state leaves in frame 6. A loop has to cross the point while the condition holds. For exit time
// 0.5 the crossing in frame 2 comes too early for a condition set in frame 3, so the state leaves
// at 1.5, in frame 6. With steps of 0.5 the second one runs from 0.5 to 1 and crosses 0.75.
// Backwards, the run from 1 down to 0 counts as progress from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Animator, ExitTimes,
    ::testing::Values(ExitCase{"at the end", false, 1.f, 1.f, kQuarter, 0, 4},
                      ExitCase{"halfway", false, 0.5f, 1.f, kQuarter, 0, 2},
                      ExitCase{"past the exit time once the condition holds", false, 0.5f, 1.f, kQuarter, 6, 6},
                      ExitCase{"a loop waits for the next pass", true, 0.5f, 1.f, kQuarter, 3, 6},
                      ExitCase{"a loop: exit time beyond one pass", true, 1.5f, 1.f, kQuarter, 0, 6},
                      ExitCase{"a loop: crossed inside a step", true, 0.75f, 1.f, 0.5f, 0, 2},
                      ExitCase{"a loop: exit time 0 is its start", true, 0.f, 1.f, kQuarter, 0, 1},
                      ExitCase{"backwards: progress counts from the end", false, 1.f, -1.f, kQuarter, 0, 4}));

// The event sits at the very end of A, and exit time 1 is reached in the same frame 2. The
// animator must end in B and still deliver the event of the state it has left.
TEST(AnimatorTransitions, EventsPassedInTheFrameOfATransitionStillFire) {
  auto controller = ControllerBuilder("EndEvent")
                        .State("A", ClipBuilder("A", 0.5f).Event(0.5f, "Hit", 1).Build())
                        .State("B", ClipBuilder("B", 1.f).Loop().Build())
                        .Transition("A", "B").ExitTime(1.f)
                        .Build();
  TestWorld tw(1, kQuarter);
  Actor a = MakeActor(*controller);
  tw.StepFrames(2);
  EXPECT_TRUE(a.anim->GetCurrentStateInfo(0).IsName("B"));
  EXPECT_EQ(a.log->calls, std::vector<std::string>{"Hit:1@2"});
}

// ---------------------------------------------------------------- speed and time

struct SpeedCase {
  float stateSpeed;
  float parameter;
  float animatorSpeed;
  float expectedNormalizedTime;  // after 1 s
  float expectedX;
};

class SpeedParameter : public ::testing::TestWithParam<SpeedCase> {};

// The rate is the product of the state's speed, the parameter and the animator's speed. The state
// info reports the first two separately and unmultiplied, so the checks on speed and
// speedMultiplier compare with the plain inputs.
TEST_P(SpeedParameter, MultipliesTheStateSpeed) {
  const SpeedCase& c = GetParam();
  auto controller = ControllerBuilder("Speed")
                        .Float("Mult", 1.f)
                        .State("S", ClipBuilder("Clip", 2.f).Loop().PositionX("", {{0.f, 0.f}, {2.f, 2.f}}).Build())
                        .Speed(c.stateSpeed)
                        .SpeedParameter("Mult")
                        .Build();
  TestWorld tw(1, kQuarter);
  Actor a = MakeActor(*controller);
  a.anim->SetFloat("Mult", c.parameter);
  a.anim->speed = c.animatorSpeed;
  tw.StepFrames(4);
  const AnimatorStateInfo info = a.anim->GetCurrentStateInfo(0);
  EXPECT_FLOAT_EQ(info.normalizedTime, c.expectedNormalizedTime);
  EXPECT_FLOAT_EQ(info.speed, c.stateSpeed);
  EXPECT_FLOAT_EQ(info.speedMultiplier, c.parameter);
  EXPECT_FLOAT_EQ(a.go->transform().localPosition.x, c.expectedX);
}

INSTANTIATE_TEST_SUITE_P(Animator, SpeedParameter,
                         ::testing::Values(SpeedCase{1.f, 1.f, 1.f, 0.5f, 1.f},      //
                                           SpeedCase{2.f, 0.5f, 1.f, 0.5f, 1.f},     //
                                           SpeedCase{1.f, 2.f, 1.f, 1.f, 0.f},       // a whole pass: back at 0
                                           SpeedCase{1.f, 0.f, 1.f, 0.f, 0.f},       // held
                                           SpeedCase{1.f, 1.5f, 0.5f, 0.375f, 0.75f},  //
                                           SpeedCase{1.f, -1.f, 1.f, -0.5f, 1.f}));  // backwards through 0

struct ModeCase {
  AnimatorUpdateMode mode;
  float timeScale;
  float expectedNormalizedTime;  // after four frames of 0.25 s
  size_t expectedEvents;
};

class UpdateModes : public ::testing::TestWithParam<ModeCase> {};

// The time scale changes scaled time alone; the real step stays 0.25 s. Both the clock and the
// events must follow the mode chosen.
TEST_P(UpdateModes, ChooseScaledOrRealTime) {
  const ModeCase& c = GetParam();
  auto controller = ControllerBuilder("Modes").State("S", ClipWithEvents(2.f, true, {0.5f})).Build();
  TestWorld tw(1, kQuarter);
  Time::timeScale = c.timeScale;
  Actor a = MakeActor(*controller);
  a.anim->updateMode = c.mode;
  tw.StepFrames(4);
  EXPECT_FLOAT_EQ(a.anim->GetCurrentStateInfo(0).normalizedTime, c.expectedNormalizedTime);
  EXPECT_EQ(a.log->calls.size(), c.expectedEvents);
}

// In real time four frames are 1 s, half of the 2 s clip, whatever the scale. Scaled by 0.5 they
// are 0.5 s, a quarter of it, and the event at 0.5 s is just reached because the end of a step
// counts. At scale 0 in normal mode nothing moves.
INSTANTIATE_TEST_SUITE_P(Animator, UpdateModes,
                         ::testing::Values(ModeCase{AnimatorUpdateMode::Normal, 0.f, 0.f, 0},
                                           ModeCase{AnimatorUpdateMode::UnscaledTime, 0.f, 0.5f, 1},
                                           ModeCase{AnimatorUpdateMode::Normal, 0.5f, 0.25f, 1},
                                           ModeCase{AnimatorUpdateMode::UnscaledTime, 0.5f, 0.5f, 1}));

// ---------------------------------------------------------------- Play

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override { a = MakeActor(*controller); }
  AnimatorStateInfo Info() { return a.anim->GetCurrentStateInfo(0); }
  float X() { return a.go->transform().localPosition.x; }

  // Idle holds x at -1, while scroll moves it from 0 to 10. X() therefore tells both which state
  // posed the object and how far it has got: 2.5 means scroll at 0.25.
  std::unique_ptr<AnimatorController> controller =
      ControllerBuilder("Scroller")
          .State("Idle", ClipBuilder("Idle", 1.f).Loop().PositionX("", {{0.f, -1.f}, {1.f, -1.f}}).Build())
          .State("scroll", ClipBuilder("scroll", 1.f)
                               .PositionX("", {{0.f, 0.f}, {1.f, 10.f}})
                               .Event(0.f, "Hit", 0)
                               .Event(0.25f, "Hit", 1)
                               .Event(0.75f, "Hit", 2)
                               .Build())
          .Build();
  TestWorld tw{1, kQuarter};
  Actor a;
};

// The time and the pose are checked before a frame has run, because Play poses at once. The first
// step then covers 0.5 to 0.75 and fires event 2; the events at 0 and 0.25 lie before the entry
// point and stay silent.
TEST_F(PlayTest, AtANormalisedTimeSkipsTheEventsBefore) {
  a.anim->Play("scroll", 0, 0.5f);
  EXPECT_TRUE(Info().IsName("scroll"));
  EXPECT_FLOAT_EQ(Info().normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(X(), 5.f);  // posed at once
  tw.StepFrames(2);
  EXPECT_EQ(Hits(a.log->calls), std::vector<std::string>{"2@1"});
}

// The second Play names the state already playing and gives no time, so it stays at 0.5. Going
// through Idle makes the last Play a real entry: scroll starts from 0 and its start event fires
// again, in frame 3.
TEST_F(PlayTest, WithoutATimeKeepsTheCurrentStateAndStartsAnotherAfresh) {
  a.anim->Play("scroll");
  tw.StepFrames(2);
  a.anim->Play("scroll");
  EXPECT_FLOAT_EQ(Info().normalizedTime, 0.5f);
  a.anim->Play("Idle");
  EXPECT_FLOAT_EQ(Info().normalizedTime, 0.f);
  EXPECT_FLOAT_EQ(X(), -1.f);
  a.anim->Play("scroll");
  tw.StepFrames(1);
  EXPECT_EQ(Hits(a.log->calls), (std::vector<std::string>{"0@1", "1@1", "0@3", "1@3"}));
}

// An explicit time restarts even the current state. After three frames it stands at 0.75; sent
// back to 0, it fires events 0 and 1 a second time in frame 4.
TEST_F(PlayTest, WithATimeRestartsTheSameState) {
  a.anim->Play("scroll");
  tw.StepFrames(3);
  a.anim->Play("scroll", 0, 0.f);
  tw.StepFrames(1);
  EXPECT_EQ(Hits(a.log->calls), (std::vector<std::string>{"0@1", "1@1", "2@3", "0@4", "1@4"}));
}

// The same mistake twice gives one line, and the default state goes on playing.
TEST_F(PlayTest, AnUnknownStateIsLoggedAndChangesNothing) {
  LogCapture log;
  a.anim->Play("Nowhere");
  a.anim->Play("Nowhere");
  EXPECT_TRUE(Info().IsName("Idle"));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(PlayTest, ByHashFindsTheState) {
  EXPECT_TRUE(a.anim->HasState(0, StringToHash("scroll")));
  a.anim->Play(StringToHash("scroll"), 0, 0.25f);
  EXPECT_TRUE(Info().IsName("scroll"));
  EXPECT_FLOAT_EQ(X(), 2.5f);
}

struct HoldCase {
  float normalizedTime;
  float expectedX;
};

// PlayTest already derives from the test base, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second copy of that base.
class SampleHeld : public PlayTest, public ::testing::WithParamInterface<HoldCase> {};

// With speed 0 no event fires, not even the one at 0 when the state is held exactly there.
TEST_P(SampleHeld, SpeedZeroHoldsThePoseAtTheNormalisedTime) {
  const HoldCase& c = GetParam();
  a.anim->Play("scroll", 0, c.normalizedTime);
  a.anim->speed = 0.f;
  EXPECT_FLOAT_EQ(X(), c.expectedX);
  tw.StepFrames(3);
  EXPECT_FLOAT_EQ(X(), c.expectedX);
  EXPECT_FLOAT_EQ(Info().normalizedTime, c.normalizedTime);
  EXPECT_TRUE(a.log->calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Animator, SampleHeld,
                         ::testing::Values(HoldCase{0.f, 0.f}, HoldCase{0.3f, 3.f}, HoldCase{1.f, 10.f},
                                           HoldCase{1.5f, 10.f}, HoldCase{-0.2f, 0.f}));

// ---------------------------------------------------------------- handlers that change things

enum class Act { DestroyObject, DeactivateObject, DisableAnimator, PlayOther };

class HandlerActs : public ::testing::TestWithParam<Act> {};

// "Act" and the first "Later" share the time 0.5 and come due in frame 2, with "Act" first.
// Whatever its handler does to the animator, the "Later" of the same frame must not arrive.
TEST_P(HandlerActs, TheRestOfTheFramesEventsStaySafe) {
  auto controller = ControllerBuilder("Acts")
                        .State("S", ClipBuilder("S", 1.f)
                                        .Event(0.5f, "Act")
                                        .Event(0.5f, "Later")
                                        .Event(0.75f, "Later")
                                        .Build())
                        .State("Other", ClipBuilder("Other", 1.f).PositionX("", {{0.f, 7.f}}).Build())
                        .Build();
  TestWorld tw(1, kQuarter);
  Actor a = MakeActor(*controller, {"Act", "Later"});
  // a.go cannot tell that its object is gone, whereas this reference turns false.
  const Ref<GameObject> go(a.go);
  a.log->onCall = [&](const std::string& m, const EventArgs&) {
    if (m != "Act") return;
    switch (GetParam()) {
      case Act::DestroyObject: Destroy(a.go); break;
      case Act::DeactivateObject: a.go->SetActive(false); break;
      case Act::DisableAnimator: a.anim->SetEnabled(false); break;
      case Act::PlayOther: a.anim->Play("Other"); break;
    }
  };
  tw.StepFrames(2);
  // The log went with the object, so this case must return before a.log is read. The two extra
  // steps show that the world keeps running without it.
  if (GetParam() == Act::DestroyObject) {
    EXPECT_FALSE(go);
    tw.StepFrames(2);
    return;
  }
  EXPECT_EQ(a.log->calls, std::vector<std::string>{"Act:0@2"});
  tw.StepFrames(2);
  // Two more frames would bring the "Later" at 0.75 if S were still playing. It is not: the
  // animator is inactive, disabled, or in Other, which has no events.
  EXPECT_EQ(a.log->calls.size(), 1u);
  if (GetParam() == Act::PlayOther) {
    EXPECT_TRUE(a.anim->GetCurrentStateInfo(0).IsName("Other"));
    EXPECT_FLOAT_EQ(a.go->transform().localPosition.x, 7.f);
  }
}

INSTANTIATE_TEST_SUITE_P(Animator, HandlerActs,
                         ::testing::Values(Act::DestroyObject, Act::DeactivateObject, Act::DisableAnimator,
                                           Act::PlayOther));

// Both events fall in frame 1, so the destroyed actor must miss the second one. The bystander
// plays the same controller and must still get both, which shows that the stop concerns one
// animator and not the whole frame.
TEST(AnimatorHandlers, DestroyingTheObjectStopsTheRestOfTheFrame) {
  auto controller = ControllerBuilder("Die")
                        .State("S", ClipBuilder("S", 1.f).Event(0.25f, "Act").Event(0.25f, "Later").Build())
                        .Build();
  // Declared above the world as well, since the handler holds a reference to it.
  std::vector<std::string> calls;  // outlives the destroyed object's own log
  TestWorld tw(1, kQuarter);
  Actor a = MakeActor(*controller, {"Act", "Later"});
  Actor bystander = MakeActor(*controller, {"Act", "Later"});
  // The object pointer is copied into the handler, which thus needs nothing from the local Actor
  // when it destroys the object.
  a.log->onCall = [&calls, go = a.go](const std::string& m, const EventArgs&) {
    calls.push_back(m);
    if (m == "Act") Destroy(go);
  };
  tw.StepFrames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"Act"});
  EXPECT_EQ(bystander.log->calls, (std::vector<std::string>{"Act:0@1", "Later:0@1"}));
}

// ---------------------------------------------------------------- posing and the clip list

TEST(AnimatorPose, TracksReachChildrenAndAnimatableComponents) {
  // Paths are relative to the animator's object, and "Arm/Hand" goes two levels down. Sampled at
  // 0.5 s, the tracks give z 45, scale 2, alpha 0.5 and fill 0.5. Tracks with a single key hold
  // its value, so x is 40 throughout. Sprite and Active change exactly at 0.5, and the new key
  // already counts at that time.
  auto controller =
      ControllerBuilder("Pose")
          .State("S", ClipBuilder("S", 1.f)
                          .EulerZ("Arm", {{0.f, 0.f}, {1.f, 90.f}})
                          .EulerX("Arm", {{0.f, 40.f}})
                          .ScaleY("Arm", {{0.f, 1.f}, {1.f, 3.f}})
                          .Sprites("Arm/Hand", {{0.f, FakeSprite(0)}, {0.5f, FakeSprite(1)}})
                          .Colors("Arm/Hand", {{0.f, Color(1.f, 1.f, 1.f, 1.f)}, {1.f, Color(1.f, 1.f, 1.f, 0.f)}})
                          .Float("Arm/Hand", "fillAmount", {{0.f, 0.f}, {1.f, 1.f}})
                          .Active("Badge", {{0.f, 1.f}, {0.5f, 0.f}})
                          .Build())
          .Build();
  TestWorld tw(1, kQuarter);
  GameObject* root = GameObject::Create("Root");
  GameObject* arm = GameObject::Create("Arm", root);
  GameObject* hand = GameObject::Create("Hand", arm);
  GameObject* badge = GameObject::Create("Badge", root);
  auto* renderer = hand->AddComponent<FakeRenderer>();
  // Added after the children, so the first binding finds each path.
  auto* anim = root->AddComponent<Animator>();
  anim->SetController(controller.get());
  tw.StepFrames(2);  // 0.5 s
  // Both axes have tracks on the same object, so they must end up in one rotation. The x of 40
  // also keeps this off the shortcut for turning about z alone.
  const Quaternion expected = Quaternion::Euler(40.f, 0.f, 45.f);
  EXPECT_NEAR(arm->transform().localRotation.z, expected.z, 1e-5f);
  EXPECT_NEAR(arm->transform().localRotation.x, expected.x, 1e-5f);
  EXPECT_NEAR(arm->transform().localRotation.w, expected.w, 1e-5f);
  EXPECT_FLOAT_EQ(arm->transform().localScale.y, 2.f);
  EXPECT_EQ(renderer->sprite, FakeSprite(1));
  EXPECT_FLOAT_EQ(renderer->color.a, 0.5f);
  EXPECT_FLOAT_EQ(renderer->fill, 0.5f);
  EXPECT_FALSE(badge->activeSelf());
}

// Play is called while the tree is still being built, when its track's path leads nowhere. The
// pose must reach the panel once it exists, and the early call must not leave a complaint in the
// log.
TEST(AnimatorPose, APlayInATemplateBuilderWaitsForTheWholeTree) {
  auto controller = ControllerBuilder("Door")
                        .State("Closed", ClipBuilder("Closed", 1.f).Build())
                        .State("Open", ClipBuilder("Open", 1.f).PositionY("Panel", {{0.f, 3.f}}).Build())
                        .Build();
  RegisterPrefab("Prefabs/Test/Door", [&controller](GameObject& root) {
    auto* anim = root.AddComponent<Animator>();
    anim->SetController(controller.get());
    anim->Play("Open");  // "Panel" does not exist yet
    GameObject::Create("Panel", &root);
  });
  TestWorld tw(1, kQuarter);
  LogCapture log;
  GameObject* door = Instantiate("Prefabs/Test/Door");
  // The lines below dereference door, so the test has to stop here on null.
  ASSERT_NE(door, nullptr);
  tw.StepFrames(1);
  EXPECT_FLOAT_EQ(door->transform().Find("Panel")->localPosition.y, 3.f);
  EXPECT_TRUE(log.lines().empty());
}

// At first layer 1 stands in ThrowIdle, which has no tracks, so Walk's x of 1 shows through.
// Throwing then overrides x with 5, while y stays 2 because no later layer animates it. Playing a
// state on layer 1 leaves layer 0 in Walk.
TEST(AnimatorPose, LaterLayersWinOnTheSameProperty) {
  auto controller = ControllerBuilder("Layers")
                        .State("Walk", ClipBuilder("Walk", 1.f).Loop().PositionX("", {{0.f, 1.f}}).PositionY("", {{0.f, 2.f}}).Build())
                        .Layer("Arm")
                        .State("ThrowIdle", ClipBuilder("ThrowIdle", 1.f).Loop().Build())
                        .State("Throwing", ClipBuilder("Throwing", 1.f).PositionX("", {{0.f, 5.f}}).Build())
                        .Build();
  TestWorld tw(1, kQuarter);
  Actor a = MakeActor(*controller);
  tw.StepFrames(1);
  EXPECT_FLOAT_EQ(a.go->transform().localPosition.x, 1.f);
  a.anim->Play("Throwing", 1);
  EXPECT_TRUE(a.anim->GetCurrentStateInfo(0).IsName("Walk"));
  EXPECT_TRUE(a.anim->GetCurrentStateInfo(1).IsName("Throwing"));
  EXPECT_FLOAT_EQ(a.go->transform().localPosition.x, 5.f);
  EXPECT_FLOAT_EQ(a.go->transform().localPosition.y, 2.f);
  EXPECT_EQ(a.anim->GetLayerIndex("Arm"), 1);
}

// Two states share the seed clip by address, and it is listed once. The order is that of first use
// and runs on across layers, so Flash comes third.
TEST(AnimatorController, ListsEachClipOnceWithNameAndLength) {
  const AnimationClip seed = ClipBuilder("Seed", 3.f).Build();
  const AnimationClip grow = ClipBuilder("Watered1", 12.f).Build();
  auto controller = ControllerBuilder("Turnip")
                        .State("Seed", &seed)
                        .State("Grow", &grow)
                        .State("SeedAgain", &seed)
                        .Layer("Flash")
                        .State("Flash", ClipBuilder("Flash", 0.5f).Build())
                        .Build();
  TestWorld tw;
  Actor a = MakeActor(*controller);
  const auto& clips = a.anim->runtimeAnimatorController().animationClips;
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[0]->name, "Seed");
  EXPECT_EQ(clips[1]->name, "Watered1");
  EXPECT_FLOAT_EQ(clips[1]->length, 12.f);
  EXPECT_EQ(clips[2]->name, "Flash");
  // An animator without a controller still returns one that can be read, with an empty clip list.
  auto* bare = a.go->AddComponent<Animator>();
  EXPECT_TRUE(bare->runtimeAnimatorController().animationClips.empty());
}

// The capture starts before the builder runs, because the builder itself reports the mistakes.
// Four faulty calls give four lines; a state without a clip is no mistake. Faulty transitions are
// dropped whole rather than kept without their condition, and -1 means that the state has no speed
// parameter.
TEST(AnimatorController, BuilderMistakesAreLoggedAndLeftOut) {
  LogCapture log;
  auto controller = ControllerBuilder("Faulty")
                        .Int("N")
                        .Float("F")
                        .State("A", nullptr)
                        .SpeedParameter("N")              // not a float
                        .Transition("A", "Missing")       // no such state
                        .Transition("A", "A").WhenEquals("F", 1)  // equals on a float
                        .Transition("A", "A").WhenTrue("Nope")    // no such parameter
                        .Build();
  EXPECT_EQ(controller->layers[0].states[0].speedParameter, -1);
  EXPECT_TRUE(controller->layers[0].states[0].transitions.empty());
  EXPECT_EQ(log.lines().size(), 4u);
}

// The two SetFloat calls on an integer share one line and the unknown name gives the other.
// Reading "Missing" adds no third line and returns 0, and "State" keeps its initial 0.
TEST(AnimatorController, ParameterMistakesAreLoggedOnceAndIgnored) {
  auto controller = ControllerBuilder("Params").Int("State").State("A", nullptr).Build();
  TestWorld tw;
  LogCapture log;
  Actor a = MakeActor(*controller);
  a.anim->SetFloat("State", 2.f);
  a.anim->SetFloat("State", 3.f);
  a.anim->SetInteger("Missing", 1);
  EXPECT_EQ(a.anim->GetInteger("State"), 0);
  EXPECT_EQ(a.anim->GetInteger("Missing"), 0);
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(AnimatorController, ComesFromResourcesByPath) {
  Resources::Register<AnimatorController>("Animators/Test/Flag", Resources::Factory<AnimatorController>([] {
                                            return ControllerBuilder("Flag").Float("WaveSpeed", 1.f).State("Wave", nullptr).Build();
                                          }));
  TestWorld tw;
  auto* anim = GameObject::Create("Flag")->AddComponent<Animator>();
  // The controller is ready as soon as this returns: the parameter has its default and the first
  // state is entered, without a frame having run.
  EXPECT_TRUE(anim->SetController("Animators/Test/Flag"));
  EXPECT_FLOAT_EQ(anim->GetFloat("WaveSpeed"), 1.f);
  EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Wave"));
  LogCapture log;
  // A path that nothing was registered under is reported through the return value.
  EXPECT_FALSE(anim->SetController("Animators/Test/None"));
}

}  // namespace
}  // namespace qv
