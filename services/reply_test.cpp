/*
 * Drives replies through a test world whose frames are stepped by hand: the tests send an answer,
 * step the world and compare what arrived with what was due. Replies owned by a component are
 * checked against that component being destroyed before delivery, while unowned ones write
 * straight into locals of the test body. What has to be looked at after a destruction is held
 * through a shared pointer copied beforehand, since the component itself can no longer be read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "services/reply.h"
#include "testing/test_world.h"

namespace qv {
namespace {

// A caller component that counts the answers it gets into a counter the test keeps.
struct Caller : Component {
  // Shared, so that a test holding a copy of the pointer can still read the list once the
  // component is gone.
  std::shared_ptr<std::vector<int>> heard = std::make_shared<std::vector<int>>();
  void OnAnswer(int value) { heard->push_back(value); }
  void OnNamed(const std::string& text) { heard->push_back(static_cast<int>(text.size())); }
};

struct ReplyTest : ::testing::Test {
  TestWorld tw;
  Caller* MakeCaller() { return GameObject::Create("Caller")->AddComponent<Caller>(); }
};

TEST_F(ReplyTest, AnswersArriveOnTheFrameAskedForAndNotBefore) {
  Caller* caller = MakeCaller();
  auto heard = caller->heard;
  for (int frames : {1, 2, 5}) {
    heard->clear();
    const uint64_t asked = tw.world().frame();
    Reply<int>(caller, &Caller::OnAnswer).SendAfter(frames, frames);
    // Steps one frame fewer than asked for and expects silence after each. With 5 that is four
    // silent frames, then the single step below must deliver the value 5.
    for (int step = 1; step < frames; ++step) {
      tw.StepFrames(1);
      EXPECT_TRUE(heard->empty()) << "after " << step << " of " << frames << " frames";
    }
    tw.StepFrames(1);
    EXPECT_EQ(tw.world().frame(), asked + static_cast<uint64_t>(frames));
    EXPECT_EQ(*heard, std::vector<int>{frames});
  }
  // Zero or fewer frames still means a later frame, never inside the asking call.
  heard->clear();
  Reply<int>(caller, &Caller::OnAnswer).SendAfter(0, 7);
  EXPECT_TRUE(heard->empty());
  tw.StepFrames(1);
  EXPECT_EQ(*heard, std::vector<int>{7});
}

TEST_F(ReplyTest, NoAnswerReachesACallerDestroyedBeforeItArrives) {
  // Destroyed in the asking frame, and destroyed in a frame between asking and answering; both the
  // member form and the lambda form that uses `this`.
  for (int destroyAfter : {0, 1}) {
    Caller* byMethod = MakeCaller();
    Caller* byLambda = MakeCaller();
    auto heardMethod = byMethod->heard;
    auto heardLambda = byLambda->heard;
    Reply<int>(byMethod, &Caller::OnAnswer).SendAfter(3, 1);
    // The lambda holds a bare pointer to the component, so running it after the destruction would
    // touch freed memory. The owner passed as the first argument is what lets the reply be
    // dropped.
    Reply<int>(byLambda, [byLambda](int v) { byLambda->OnAnswer(v); }).SendAfter(3, 1);
    tw.StepFrames(destroyAfter);
    Destroy(&byMethod->gameObject());
    Destroy(&byLambda->gameObject());
    // Goes past the delivery frame in both rounds: 0 + 4 or 1 + 4 frames have passed, and the
    // answers were due after 3.
    tw.StepFrames(4);
    EXPECT_TRUE(heardMethod->empty()) << destroyAfter;
    EXPECT_TRUE(heardLambda->empty()) << destroyAfter;
  }
}

TEST_F(ReplyTest, ADestroyedComponentHearsNothingWhileTheOthersStillHear) {
  Caller* stays = MakeCaller();
  Caller* goes = MakeCaller();
  auto goesHeard = goes->heard;
  Reply<int>(stays, &Caller::OnAnswer).Send(1);
  Reply<int>(goes, &Caller::OnAnswer).Send(2);
  Destroy(goes);  // the component alone; its object stays
  tw.StepFrames(1);
  EXPECT_EQ(*stays->heard, std::vector<int>{1});
  EXPECT_TRUE(goesHeard->empty());
}

TEST_F(ReplyTest, UnownedAndNullOwnedAnswers) {
  int unowned = 0, nullOwned = 0;
  Reply<int>::Unowned([&](int v) { unowned += v; }).Send(3);
  Reply<int>(static_cast<const Object*>(nullptr), [&](int v) { nullOwned += v; }).Send(3);
  Reply<int>().Send(3);  // empty: nothing to run
  tw.StepFrames(1);
  EXPECT_EQ(unowned, 3);
  EXPECT_EQ(nullOwned, 0) << "an answer whose owner was never there has nobody to go to";
}

TEST_F(ReplyTest, AnswersRunInTheOrderSentAndOnesSentByAnAnswerWaitForALaterFrame) {
  std::vector<int> order;
  Reply<int>::Unowned([&](int v) {
    // Value 1 is recorded first and then sends 11 from inside the delivery. The first step must
    // therefore show 1, 2 and the second step adds 11.
    order.push_back(v);
    Reply<int>::Unowned([&](int w) { order.push_back(w); }).Send(10 + v);
  }).Send(1);
  Reply<int>::Unowned([&](int v) { order.push_back(v); }).Send(2);
  tw.StepFrames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  tw.StepFrames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 11}));
}

TEST_F(ReplyTest, ArgumentsAreCopiedWhenSent) {
  Caller* caller = MakeCaller();
  std::string text = "four";
  // The argument type is a reference, yet the text changes before delivery. Hearing 4, the length
  // of "four", and not 13 proves that the reply kept its own copy.
  Reply<const std::string&>(caller, &Caller::OnNamed).Send(text);
  text = "a longer text";
  tw.StepFrames(1);
  EXPECT_EQ(*caller->heard, std::vector<int>{4});
}

TEST_F(ReplyTest, AFailingAnswerIsLoggedAndTheOthersStillRun) {
  LogCapture log;
  int ran = 0;
  // Sent ahead of the counting answer, so the exception is thrown while another answer is still
  // waiting.
  Reply<int>::Unowned([](int) { throw std::runtime_error("boom"); }).Send(0);
  Reply<int>::Unowned([&](int) { ++ran; }).Send(0);
  tw.StepFrames(1);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(ReplyTest, TimedAnswersCountUnscaledSeconds) {
  int got = 0;
  Time::timeScale = 0.f;  // a paused game still hears its services
  Reply<int>::Unowned([&](int v) { got = v; }).SendAfterSeconds(0.5, 9);
  // 0.45 s is short of the 0.5 s asked for; the next 0.1 s brings the total to 0.55 s and past it.
  tw.AdvanceSeconds(0.45f);
  EXPECT_EQ(got, 0);
  tw.AdvanceSeconds(0.1f);
  EXPECT_EQ(got, 9);
}

}  // namespace
}  // namespace qv
