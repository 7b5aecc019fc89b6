/*
 * Checks the local rewarded-video service through the events a registered listener records. The
 * fixture registers one listener before anything is initialised; a test then initialises, shows a
 * placement and advances the world's time, with the scripted overlay deciding whether the video is
 * skipped or finishes. Events come in later frames, so a step or a time advance has to stand
 * between a call and the check of what it caused. Tests interested in one part of the sequence
 * clear the event list first.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "services/local_rewarded_video.h"
#include "services/services_test_fixture.h"

namespace qv {
namespace {

// A listener as the menu and the game-over overlay are; the events go into a log the test keeps, so
// that a destroyed listener would show up as a late entry (and as a fault under the sanitizers).
struct VideoListener : Component, RewardedVideoListener {
  std::shared_ptr<std::vector<std::string>> events = std::make_shared<std::vector<std::string>>();
  void OnVideoReady(const std::string& p) override { events->push_back("ready " + p); }
  void OnVideoError(const std::string&) override { events->push_back("error"); }
  void OnVideoStart(const std::string& p) override { events->push_back("start " + p); }
  void OnVideoFinish(const std::string& p, ShowResult r) override {
    events->push_back("finish " + p + " " + std::string(ShowResultName(r)));
  }
};

struct RewardedVideoTest : ServicesTest {
  VideoListener* listener = nullptr;
  std::string placement;
  // The listener is registered before any test initialises the service, so the ready event cannot
  // be missed.
  void SetUp() override {
    ServicesTest::SetUp();
    listener = GameObject::Create("ML")->AddComponent<VideoListener>();
    Services::Video().AddListener(listener);
    placement = Services::Config().rewardedPlacementId;
  }
  // Goes through the listener component, so it may be used only while that component lives. The
  // destruction test copies the shared pointer instead.
  std::vector<std::string>& Events() { return *listener->events; }
  // Runs half a second beyond the video's length, which leaves time for the finish and the ready
  // event after it.
  void PlayOut() { tw->AdvanceSeconds(LocalRewardedVideo::kVideoSeconds + 0.5f); }
};

TEST_F(RewardedVideoTest, InitialisingMakesTheConfiguredPlacementReady) {
  EXPECT_FALSE(Services::Video().IsReady(placement));
  Services::Video().Initialize(Services::Config().adGameId, false);
  // Nothing may be heard inside the initialising call; the ready event comes with the next frame.
  EXPECT_TRUE(Events().empty());
  tw->StepFrames(1);
  EXPECT_EQ(Events(), std::vector<std::string>{"ready " + placement});
  EXPECT_TRUE(Services::Video().IsReady(placement));
  EXPECT_FALSE(Services::Video().IsReady("otherPlacement"));
}

TEST_F(RewardedVideoTest, ASkippedThenAFinishedVideoReportEachOnce) {
  Services::Video().Initialize(Services::Config().adGameId, false);
  tw->StepFrames(1);
  // Drops the ready event of the initialisation, so the expected list below starts with the first
  // show.
  Events().clear();
  overlay->script.video = VideoOutcome::Skipped;
  overlay->script.skipAfterSeconds = 1.f;
  Services::Video().Show(placement);
  EXPECT_FALSE(Services::Video().IsReady(placement)) << "one video at a time";
  PlayOut();
  overlay->script.video = VideoOutcome::Finished;
  Services::Video().Show(placement);
  PlayOut();
  PlayOut();  // nothing more comes
  // A ready event follows each finish, whether skipped or played to the end, because the placement
  // can be shown again from then on.
  const std::vector<std::string> expected = {"start " + placement, "finish " + placement + " Skipped",
                                             "ready " + placement, "start " + placement,
                                             "finish " + placement + " Finished", "ready " + placement};
  EXPECT_EQ(Events(), expected);
  ASSERT_EQ(overlay->videosPlayed.size(), 2u);
  EXPECT_EQ(overlay->videosPlayed[0].seconds, LocalRewardedVideo::kVideoSeconds);
}

TEST_F(RewardedVideoTest, AFinishedVideoEndsAfterItsLengthInRealSeconds) {
  Services::Video().Initialize(Services::Config().adGameId, false);
  Time::timeScale = 0.f;  // the game may be paused under the video
  Services::Video().Show(placement);
  // Stops 0.1 s before the end, then 0.2 s more lands 0.1 s after it. The finish is counted by its
  // text because ready and start events are in the list too.
  tw->AdvanceSeconds(LocalRewardedVideo::kVideoSeconds - 0.1f);
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "finish " + placement + " Finished"), 0);
  tw->AdvanceSeconds(0.2f);
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "finish " + placement + " Finished"), 1);
}

TEST_F(RewardedVideoTest, AShowThatCannotPlayErrorsAndFails) {
  const struct {
    const char* what;
    bool initialise;
    bool alreadyShowing;
    std::string shown;
  } cases[] = {{"not initialised", false, false, placement},
               {"unknown placement", true, false, "bannerVideo"},
               {"already showing", true, true, placement}};
  for (const auto& c : cases) {
    // The services start afresh for each case, so a new listener is made and registered, and the
    // member is pointed at it for Events() to read.
    Restart();
    listener = GameObject::Create("ML")->AddComponent<VideoListener>();
    Services::Video().AddListener(listener);
    if (c.initialise) Services::Video().Initialize(Services::Config().adGameId, false);
    // In the "already showing" case this show plays and the one below is refused. That is why one
    // played video is expected there and none in the other cases.
    if (c.alreadyShowing) Services::Video().Show(c.shown);
    tw->StepFrames(1);
    // Removes what the setup caused, such as ready and start, leaving only the refused show's
    // error and finish to compare.
    Events().clear();
    LogCapture log;
    Services::Video().Show(c.shown);
    tw->StepFrames(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"error", "finish " + c.shown + " Failed"})) << c.what;
    EXPECT_EQ(overlay->videosPlayed.size(), c.alreadyShowing ? 1u : 0u) << c.what;
  }
}

TEST_F(RewardedVideoTest, ADestroyedListenerHearsNothingAndLeavesTheList) {
  Services::Video().Initialize(Services::Config().adGameId, false);
  auto* other = GameObject::Create("GL")->AddComponent<VideoListener>();
  Services::Video().AddListener(other);
  // The second registration must not add an entry: the finish is later counted once, and one
  // removal empties the list.
  Services::Video().AddListener(other);
  Services::Video().Show(placement);
  tw->StepFrames(2);
  // Keeps the event list alive beyond the component, which is about to be destroyed.
  auto events = listener->events;
  Destroy(&listener->gameObject());
  tw->StepFrames(1);
  // Measured one frame after the destruction while the video is still running, so a finish sent to
  // the dead listener would raise the count.
  const size_t heardBefore = events->size();
  PlayOut();
  EXPECT_EQ(events->size(), heardBefore) << "nothing after the listener went";
  EXPECT_EQ(std::count(other->events->begin(), other->events->end(), "finish " + placement + " Finished"), 1);
  auto& video = static_cast<LocalRewardedVideo&>(Services::Video());
  // The one left is `other`: the destroyed listener has dropped off without being removed by hand.
  EXPECT_EQ(video.listenerCount(), 1u);
  Services::Video().RemoveListener(other);
  EXPECT_EQ(video.listenerCount(), 0u);
}

TEST_F(RewardedVideoTest, AComponentThatIsNotAListenerIsNotAdded) {
  struct Plain : Component {};
  LogCapture log;
  Services::Video().AddListener(GameObject::Create("x")->AddComponent<Plain>());
  EXPECT_TRUE(log.Contains("not a video listener"));
  // Still the fixture's own listener alone; the plain component was turned away with a log line.
  EXPECT_EQ(static_cast<LocalRewardedVideo&>(Services::Video()).listenerCount(), 1u);
}

}  // namespace
}  // namespace qv
