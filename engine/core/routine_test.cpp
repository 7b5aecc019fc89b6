/*
 * Checks how coroutines started on a component are stepped, stopped and ended. StartRoutine runs a
 * body up to its first wait, StepFrames resumes what is due, and the bodies record their progress
 * in a log or a list of frame numbers that the test compares. The host decides how long a routine
 * may live: deactivating its object ends the routine at once, destroying it ends the routine with
 * the frame, and disabling the component does not end it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "testing/test_world.h"

namespace qv {
namespace {

struct Host : Component {};

// Members are initialised in the order they are declared, so tw must come first: go and host are
// created in its world.
struct RoutineFixture : ::testing::Test {
  TestWorld tw;
  GameObject* go = GameObject::Create("host");
  Host* host = go->AddComponent<Host>();
  std::vector<std::string> log;
};

// Takes name by value so that the coroutine keeps its own copy; a reference to the caller's
// temporary would dangle after the first wait. With frames = 2 it logs two steps and then the end
// entry on the second resume.
Routine Steps(std::vector<std::string>* log, std::string name, int frames) {
  for (int i = 0; i < frames; ++i) {
    log->push_back(name + std::to_string(i));
    co_await NextFrame();
  }
  log->push_back(name + "end");
}

// The co_return makes this a coroutine although it has no wait, so it is finished before
// StartRoutine returns.
Routine EndsAtOnce(std::vector<std::string>* log) {
  log->push_back("ran");
  co_return;
}

TEST_F(RoutineFixture, FirstStepRunsAtOnceAndAnEmptyHandleMeansFinished) {
  RoutineHandle h = host->StartRoutine(EndsAtOnce(&log));
  EXPECT_FALSE(h);
  EXPECT_EQ(log, std::vector<std::string>{"ran"});
  RoutineHandle g = host->StartRoutine(Steps(&log, "s", 1));
  EXPECT_TRUE(g);
  EXPECT_TRUE(host->IsRunning(g));
  EXPECT_EQ(log.back(), "s0");
  tw.StepFrames(1);
  EXPECT_EQ(log.back(), "send");
  EXPECT_FALSE(host->IsRunning(g));
  host->StopRoutine(g);  // finished: harmless
  host->StopRoutine(RoutineHandle{});
}

TEST_F(RoutineFixture, ResumeOrderIsStartOrderAndNewRoutinesWaitForTheNextPass) {
  struct Starter {
    static Routine Run(Host* h, std::vector<std::string>* log) {
      log->push_back("a0");
      co_await NextFrame();
      h->StartRoutine(Steps(log, "late", 1));  // first step now, not resumed again in this pass
      log->push_back("a1");
      co_await NextFrame();
      log->push_back("a2");
    }
  };
  host->StartRoutine(Starter::Run(host, &log));
  host->StartRoutine(Steps(&log, "b", 2));
  tw.StepFrames(1);
  tw.StepFrames(1);
  // The two starts log a0 and b0. Frame 1 resumes a, which starts late (late0) and logs a1, then
  // b1. Frame 2 resumes all three in start order: a2, bend, lateend.
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "late0", "a1", "b1", "a2", "bend", "lateend"}));
}

// Takes a pointer to the handle because the handle does not exist until StartRoutine returns; it
// is read after the first wait, when the caller has stored it.
Routine StopsItself(Host* h, RoutineHandle* self, std::vector<std::string>* log) {
  log->push_back("before");
  co_await NextFrame();
  h->StopRoutine(*self);
  log->push_back("rest of step");  // the current step finishes
  co_await NextFrame();
  log->push_back("never");
}

TEST_F(RoutineFixture, StopTable) {
  // stops itself mid-step
  RoutineHandle self;
  self = host->StartRoutine(StopsItself(host, &self, &log));
  tw.StepFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"before", "rest of step"}));
  EXPECT_FALSE(host->IsRunning(self));

  // stopped from outside where it waits; a stale handle stays harmless
  log.clear();
  RoutineHandle h = host->StartRoutine(Steps(&log, "x", 5));
  tw.StepFrames(1);
  host->StopRoutine(h);
  host->StopRoutine(h);
  tw.StepFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"x0", "x1"}));

  // StopAllRoutines
  log.clear();
  host->StartRoutine(Steps(&log, "p", 5));
  host->StartRoutine(Steps(&log, "q", 5));
  host->StopAllRoutines();
  tw.StepFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"p0", "q0"}));
}

// Its destructor reports that the coroutine holding it was destroyed and not merely left
// unresumed.
struct Tracked {
  bool* destroyed;
  ~Tracked() { *destroyed = true; }
};

// The loop has no exit, so t is destroyed only when the suspended coroutine itself is.
Routine HoldsLocal(bool* destroyed, std::vector<std::string>* log) {
  Tracked t{destroyed};
  for (;;) {
    log->push_back("tick");
    co_await NextFrame();
  }
}

TEST_F(RoutineFixture, HostDestroyedEndsRoutinesAtTheEndOfTheFrame) {
  bool localGone = false;
  RoutineHandle h = host->StartRoutine(HoldsLocal(&localGone, &log));
  Destroy(go);
  EXPECT_TRUE(host->IsRunning(h));
  tw.StepFrames(1);  // resumed once more in this frame, then gone with its host
  EXPECT_TRUE(localGone);
  EXPECT_EQ(log.size(), 2u);
  // Asks the scheduler, since host was freed with its object and must not be used any more.
  EXPECT_FALSE(tw.world().scheduler().IsRunning(h));
}

TEST_F(RoutineFixture, HostDeactivatedEndsRoutinesAtOnceButDisabledDoesNot) {
  bool localGone = false;
  host->StartRoutine(HoldsLocal(&localGone, &log));
  host->SetEnabled(false);
  tw.StepFrames(1);
  EXPECT_EQ(log.size(), 2u);  // a disabled component's routines go on
  // The routine's locals are destroyed inside this call, with no frame stepped in between;
  // activating the object again must not bring the routine back.
  go->SetActive(false);
  EXPECT_TRUE(localGone);
  go->SetActive(true);
  tw.StepFrames(2);
  EXPECT_EQ(log.size(), 2u);
  // Starting on an inactive object is refused.
  go->SetActive(false);
  LogCapture capture;
  EXPECT_FALSE(host->StartRoutine(Steps(&log, "z", 1)));
  EXPECT_TRUE(capture.Contains("inactive"));
}

Routine WaitsSeconds(std::vector<int>* frames, float s) {
  co_await Wait(s);
  frames->push_back(Time::frameCount);
}
Routine WaitsRealSeconds(std::vector<int>* frames, float s) {
  co_await WaitRealtime(s);
  frames->push_back(Time::frameCount);
}
Routine WaitsNextFrame(std::vector<int>* frames) {
  co_await NextFrame();
  frames->push_back(Time::frameCount);
}

// At 60 frames a second 0.5 s takes 30 frames; at double speed each frame counts for 1/30 s, so 15
// are enough.
TEST(Routine, WaitTableUnderTimeScale) {
  const struct {
    const char* what;
    float timeScale;
    int kind;  // 0 Wait, 1 WaitRealtime, 2 NextFrame
    float seconds;
    int expectedFrame;  // 0: not resumed within 120 frames
  } cases[] = {
      {"Wait(0) resumes next frame", 1.f, 0, 0.f, 1},
      {"Wait(0.5) at 60 fps", 1.f, 0, 0.5f, 30},
      {"Wait(0.5) at double speed", 2.f, 0, 0.5f, 15},
      {"Wait(0.5) frozen at scale 0", 0.f, 0, 0.5f, 0},
      {"WaitRealtime ignores the scale", 0.f, 1, 0.5f, 30},
      {"NextFrame at scale 0", 0.f, 2, 0.f, 1},
  };
  for (const auto& c : cases) {
    // Expected frames are counted from zero, so each row runs in a world of its own. The time
    // scale is static and is set anew for each row.
    TestWorld local;
    GameObject* g = GameObject::Create("h");
    Host* h = g->AddComponent<Host>();
    Time::timeScale = c.timeScale;
    std::vector<int> frames;
    if (c.kind == 0) h->StartRoutine(WaitsSeconds(&frames, c.seconds));
    if (c.kind == 1) h->StartRoutine(WaitsRealSeconds(&frames, c.seconds));
    if (c.kind == 2) h->StartRoutine(WaitsNextFrame(&frames));
    // 120 frames are two seconds, well past the longest wait. No row can resume at frame 0, which
    // leaves 0 free to mean not resumed.
    local.StepFrames(120);
    if (c.expectedFrame == 0) {
      EXPECT_TRUE(frames.empty()) << c.what;
    } else {
      ASSERT_EQ(frames.size(), 1u) << c.what;
      EXPECT_EQ(frames[0], c.expectedFrame) << c.what;
    }
  }
}

Routine Inner(std::vector<std::string>* log) {
  log->push_back("inner0");
  co_await NextFrame();
  log->push_back("inner1");
}
Routine Outer(std::vector<std::string>* log) {
  log->push_back("outer0");
  co_await Inner(log);
  log->push_back("outer1");
  co_await Inner(log);
  log->push_back("outer2");
}

TEST_F(RoutineFixture, NestedRoutinesRunInlineAndResumeTheParentWhenDone) {
  RoutineHandle h = host->StartRoutine(Outer(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"outer0", "inner0"}));
  // One resume finishes the first Inner, continues Outer in the same step and runs the second
  // Inner up to its wait, which adds three entries.
  tw.StepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"outer0", "inner0", "inner1", "outer1", "inner0"}));
  tw.StepFrames(1);
  EXPECT_EQ(log.back(), "outer2");
  EXPECT_FALSE(host->IsRunning(h));
  // Stopping the outer routine ends the nested one too.
  log.clear();
  h = host->StartRoutine(Outer(&log));
  host->StopRoutine(h);
  tw.StepFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"outer0", "inner0"}));
}

Routine Conditions(bool* flag, std::vector<std::string>* log) {
  co_await WaitUntil([flag] { return *flag; });
  log->push_back("until");
  co_await WaitWhile([flag] { return *flag; });
  log->push_back("while");
}

TEST_F(RoutineFixture, ConditionsArePolledOncePerFrame) {
  bool flag = true;
  host->StartRoutine(Conditions(&flag, &log));
  EXPECT_TRUE(log.empty());  // polled from the next frame on, even when already true
  tw.StepFrames(1);
  EXPECT_EQ(log, std::vector<std::string>{"until"});
  // The flag is still true, so WaitWhile holds the routine for all three frames.
  tw.StepFrames(3);
  EXPECT_EQ(log.size(), 1u);
  flag = false;
  tw.StepFrames(1);
  EXPECT_EQ(log.back(), "while");
}

// Waits a frame first so that the exception leaves through StepFrames and not through
// StartRoutine.
Routine Throws() {
  co_await NextFrame();
  throw std::runtime_error("boom");
}

TEST_F(RoutineFixture, ExceptionsAreRethrownInTestsAndLoggedInTheGame) {
  host->StartRoutine(Throws());
  EXPECT_THROW(tw.StepFrames(1), std::runtime_error);
  tw.world().SetRethrowRoutineErrors(false);
  LogCapture capture;
  host->StartRoutine(Throws());
  tw.StepFrames(1);
  EXPECT_TRUE(capture.Contains("Routine on \"host\" failed: boom"));
}

TEST_F(RoutineFixture, RoutineCodeMayBelongToAnotherComponentThanItsHost) {
  GameObject* other = GameObject::Create("other");
  Host* otherHost = other->AddComponent<Host>();
  otherHost->StartRoutine(Steps(&log, "o", 3));
  Destroy(go);  // the routine's code "belongs" here, but its host decides
  // o0 was logged at the start and o1 comes in the first frame, at whose end go is removed; o2 in
  // the second frame shows the routine outlived it.
  tw.StepFrames(2);
  EXPECT_EQ(log.back(), "o2");
}

}  // namespace
}  // namespace qv
