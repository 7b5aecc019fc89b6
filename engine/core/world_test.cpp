/*
 * Steps a test world frame by frame and checks what game code can observe: the order of callbacks
 * within a frame, the clocks and fixed steps under a time scale, focus and pause events, scene
 * swaps, delayed destruction and random numbers. The ordering and event tests share one technique:
 * components, routines and an engine system append words to a vector owned by the test, and the
 * finished vector is compared with the expected list, which checks order and count together. The
 * vector's address has to be handed over before the world is stepped or signalled.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "testing/test_world.h"

namespace qv {
namespace {

// The overrides use log without a null check, so it must be set before the first step or
// application event.
struct Recorder : Component {
  std::vector<std::string>* log = nullptr;
  void FixedUpdate() override { log->push_back("fixed"); }
  void Update() override { log->push_back("update"); }
  void LateUpdate() override { log->push_back("late"); }
  void OnApplicationFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
  void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
};

// The wait comes before the push, so a word marks a resumption and not the start of the routine.
// The other two routines have the same shape.
Routine FrameRoutine(std::vector<std::string>* log) {
  for (;;) {
    co_await NextFrame();
    log->push_back("routine");
  }
}
Routine FixedRoutine(std::vector<std::string>* log) {
  for (;;) {
    co_await FixedStep();
    log->push_back("after-fixed");
  }
}
Routine EndRoutine(std::vector<std::string>* log) {
  for (;;) {
    co_await EndOfFrame();
    log->push_back("end-of-frame");
  }
}

struct Probe : EngineSystem {
  std::vector<std::string>* log = nullptr;
  void Input(World&) override { log->push_back("input"); }
  void FixedStep(World&, float) override { log->push_back("physics"); }
  void Animate(World&) override { log->push_back("animate"); }
  void Draw(World&) override { log->push_back("draw"); }
};

TEST(World, FrameOrder) {
  TestWorld tw;
  std::vector<std::string> log;
  tw.world().GetSystem<Probe>().log = &log;
  auto* r = GameObject::Create("r")->AddComponent<Recorder>();
  r->log = &log;
  r->StartRoutine(FrameRoutine(&log));
  r->StartRoutine(FixedRoutine(&log));
  r->StartRoutine(EndRoutine(&log));
  // Whatever was logged while setting up is dropped, so the list below covers just the two stepped
  // frames.
  log.clear();
  tw.StepFrames(1);  // 1/60 s: no fixed step due yet (0.02 s)
  // Two frames make 2/60 = 0.033 s, past one fixed step (0.02 s) but short of a second (0.04 s),
  // so the fixed group appears once, between input and update.
  tw.StepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "input", "update", "routine", "animate", "late", "draw", "end-of-frame",              //
                     "input", "fixed", "physics", "after-fixed", "update", "routine", "animate", "late",  //
                     "draw", "end-of-frame"}));
}

TEST(World, FixedStepsFollowScaledTime) {
  // Sixty frames are one real second. At scale 2 that is 2 s of game time, and 2 / 0.02 = 100
  // steps; at scale 0 game time stands still and no step falls due.
  const struct {
    float scale;
    int frames;
    int expectedSteps;
  } cases[] = {{1.f, 60, 50}, {2.f, 60, 100}, {0.5f, 60, 25}, {0.f, 60, 0}};
  for (auto c : cases) {
    TestWorld tw;
    std::vector<std::string> log;
    GameObject::Create("r")->AddComponent<Recorder>()->log = &log;
    Time::timeScale = c.scale;
    tw.StepFrames(c.frames);
    EXPECT_EQ(std::count(log.begin(), log.end(), "fixed"), c.expectedSteps) << c.scale;
  }
}

TEST(World, TimeValues) {
  TestWorld tw;
  Time::timeScale = 0.5f;
  tw.StepFrames(60);
  // One real second at half scale gives 0.5 s of scaled time. The tolerances leave room for float
  // rounding, while the frame count must be exact.
  EXPECT_NEAR(Time::time, 0.5f, 1e-4);
  EXPECT_NEAR(Time::unscaledTime, 1.f, 1e-4);
  EXPECT_NEAR(Time::deltaTime, 0.5f / 60.f, 1e-6);
  EXPECT_NEAR(Time::unscaledDeltaTime, 1.f / 60.f, 1e-6);
  EXPECT_EQ(Time::frameCount, 60);
}

TEST(World, AppEventsReachActiveComponents) {
  TestWorld tw;
  std::vector<std::string> log, hiddenLog;
  GameObject::Create("a")->AddComponent<Recorder>()->log = &log;
  GameObject* hidden = GameObject::Create("b");
  hidden->AddComponent<Recorder>()->log = &hiddenLog;
  // The log is set before hiding, so an event that did arrive would show up in hiddenLog.
  hidden->SetActive(false);
  tw.Focus(false);
  tw.Pause(true);
  tw.Pause(false);
  tw.Focus(true);
  EXPECT_EQ(log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_TRUE(hiddenLog.empty());
}

TEST(World, AResumeAnswersAPauseAndIsDroppedWithoutOne) {
  TestWorld tw;
  std::vector<std::string> log;
  GameObject::Create("a")->AddComponent<Recorder>()->log = &log;
  tw.Pause(false);  // a window restored from maximised: it never went to the background
  EXPECT_TRUE(log.empty());
  tw.Pause(true);
  // Repeated calls in the same state add nothing: two pauses and two resumes log one word each.
  tw.Pause(true);
  tw.Pause(false);
  tw.Pause(false);
  EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume"}));
  EXPECT_FALSE(tw.world().applicationPaused());
}

TEST(World, SceneSwapHappensAtTheEndOfTheFrame) {
  static int built = 0;
  SceneManager::RegisterScene("TestA", [] { GameObject::Create("inA"); });
  SceneManager::RegisterScene("TestB", [] {
    ++built;
    GameObject::Create("inB");
  });
  TestWorld tw;
  ASSERT_TRUE(tw.LoadScene("TestA"));
  Time::timeScale = 0.25f;
  auto op = SceneManager::LoadSceneAsync("TestB");
  EXPECT_FALSE(op.isDone());
  // The load is only requested so far; the old scene stays in place until the frame has been
  // stepped.
  EXPECT_NE(GameObject::Find("inA"), nullptr);
  tw.StepFrames(1);
  EXPECT_TRUE(op.isDone());
  EXPECT_EQ(GameObject::Find("inA"), nullptr);
  EXPECT_NE(GameObject::Find("inB"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "TestB");
  EXPECT_EQ(Time::timeScale, 0.25f);  // the scenes set it themselves
  LogCapture capture;
  SceneManager::LoadScene("Missing");
  EXPECT_TRUE(capture.Contains("\"Missing\" is not registered"));
  // One more frame gives a wrongly queued swap the chance to happen before the active scene is
  // checked again.
  tw.StepFrames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "TestB");
}

TEST(World, DelayedDestroyUsesScaledTime) {
  TestWorld tw;
  GameObject* g = GameObject::Create("g");
  Ref<GameObject> ref(g);
  Destroy(g, 0.5f);
  // At 1/60 s a frame, 29 frames are 0.483 s and the 30th reaches the 0.5 s delay. The test asks
  // ref, because the raw pointer cannot tell whether the object is gone.
  tw.StepFrames(29);
  EXPECT_TRUE(ref);
  tw.StepFrames(1);
  EXPECT_FALSE(ref);
}

TEST(Random, RangesAndSeeding) {
  TestWorld tw(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 3));
  // Seeding again with the world's own seed must replay the same 20 draws.
  Random::InitState(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 3), first[static_cast<size_t>(i)]);
  // The bounds alone would also pass if 2 never came up, so the largest allowed integer has to be
  // seen at least once.
  bool sawTwo = false;
  for (int i = 0; i < 1000; ++i) {
    const int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawTwo |= v == 2;
    const float f = Random::Range(-1.f, 1.f);
    ASSERT_GE(f, -1.f);
    ASSERT_LE(f, 1.f);
  }
  EXPECT_TRUE(sawTwo);
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
}

}  // namespace
}  // namespace qv
