/*
 * Checks the fakes through the Services calls that components use. Each test scripts an outcome
 * and a delay on a fake, makes the call with the listener as the target, then steps the world
 * until the listener has heard. It compares the frame count, the answer and what the fake
 * recorded. The world, the fakes and the listener are built afresh for each test, but rounds
 * within a test share them, so recorded calls add up over a loop.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/game_object.h"
#include "services/services.h"
#include "testing/services/fake_services.h"
#include "testing/test_world.h"

namespace qv {
namespace {

// A component that calls the services the way the game's components do and keeps what it hears.
struct Listener : Component, RewardedVideoListener {
  // Empty until a reply comes, which lets a test tell no answer from an answer of false.
  std::optional<bool> signedIn;
  std::optional<bool> reported;
  std::optional<SavedGameRequestStatus> opened;
  std::optional<SelectUIStatus> picked;
  std::string pickedName;
  std::vector<std::string> video;
  std::vector<int> received;
  void OnVideoReady(const std::string& p) override { video.push_back("ready " + p); }
  void OnVideoError(const std::string& m) override { video.push_back("error " + m); }
  void OnVideoStart(const std::string& p) override { video.push_back("start " + p); }
  void OnVideoFinish(const std::string& p, ShowResult r) override {
    video.push_back("finish " + p + " " + std::string(ShowResultName(r)));
  }
};

// The order of the members matters: the world must exist before the fakes are installed into it
// and before the listener's object is created. Destruction runs in reverse, so the references in
// fakes are gone before the world.
struct FakesTest : ::testing::Test {
  TestWorld tw;
  FakeServices fakes;
  Listener* listener = GameObject::Create("ML")->AddComponent<Listener>();

  // Steps frame by frame until `heard` holds; returns after how many frames (0 if never within 10).
  template <class F>
  int FramesUntil(F heard) {
    // The condition is tested after each step, never before the first. A reply scripted for 3
    // frames is therefore missed after steps 1 and 2 and found after step 3, which returns 3.
    for (int i = 1; i <= 10; ++i) {
      tw.StepFrames(1);
      if (heard()) return i;
    }
    return 0;
  }
};

struct Case {
  Scripted outcome;
  int afterFrames;
};
// Each outcome has its own delay, so a fake that answered on a fixed frame would fail at least two
// of the rounds.
constexpr Case kCases[] = {{Scripted::Success, 1}, {Scripted::Failure, 3}, {Scripted::Cancel, 2}};

// The fakes are cast to their interfaces so that both sides compare the same base pointer.
TEST_F(FakesTest, TheServicesHandOutTheFakes) {
  EXPECT_EQ(&Services::Games(), static_cast<GameServices*>(&fakes.games));
  EXPECT_EQ(&Services::Video(), static_cast<RewardedVideo*>(&fakes.video));
  EXPECT_EQ(&Services::Notifications(), static_cast<NotificationCenter*>(&fakes.notifications));
  EXPECT_EQ(&Services::Share(), static_cast<ShareSheet*>(&fakes.share));
  EXPECT_EQ(&Services::Links(), static_cast<LinkOpener*>(&fakes.links));
  EXPECT_EQ(&Services::Overlay(), static_cast<ServiceOverlay*>(&fakes.overlay));
}

TEST_F(FakesTest, SignInAndScoreAnswerOnTheChosenFrameWithTheScriptedOutcome) {
  for (const Case& c : kCases) {
    // Answers left from the previous round would satisfy FramesUntil after one frame, whatever the
    // new delay.
    listener->signedIn.reset();
    listener->reported.reset();
    // A successful sign-in leaves this true, and the Failure round that follows expects false.
    fakes.games.authenticated = false;
    fakes.games.interactiveSignIn = {c.outcome, c.afterFrames};
    fakes.games.reportScore = {c.outcome, c.afterFrames};
    Services::Games().Authenticate(false, Reply<bool>(listener, [l = listener](bool ok) { l->signedIn = ok; }));
    Services::Games().ReportScore(120, "board", Reply<bool>(listener, [l = listener](bool ok) { l->reported = ok; }));
    // Waits for both replies, so the count is that of the later one; both are scripted with the
    // same delay.
    EXPECT_EQ(FramesUntil([&] { return listener->signedIn && listener->reported; }), c.afterFrames);
    EXPECT_EQ(*listener->signedIn, c.outcome == Scripted::Success);
    EXPECT_EQ(*listener->reported, c.outcome == Scripted::Success);
    EXPECT_EQ(fakes.games.IsAuthenticated(), c.outcome == Scripted::Success);
  }
  EXPECT_EQ(fakes.games.authenticateCalls, (std::vector<bool>{false, false, false}));
  // Stops the test if the count is wrong, since the next line indexes the list.
  ASSERT_EQ(fakes.games.reportedScores.size(), 3u);
  EXPECT_EQ(fakes.games.reportedScores[0].leaderboardId, "board");
}

TEST_F(FakesTest, SavedGamesAnswerAsScripted) {
  // For opening a saved game, Cancel arrives as a timeout; in the picker table below it means that
  // the player closed the UI.
  const std::pair<Scripted, SavedGameRequestStatus> open[] = {
      {Scripted::Success, SavedGameRequestStatus::Success},
      {Scripted::Failure, SavedGameRequestStatus::InternalError},
      {Scripted::Cancel, SavedGameRequestStatus::TimeoutError}};
  for (const auto& [outcome, status] : open) {
    listener->opened.reset();
    fakes.games.open = {outcome, 2};
    fakes.games.SavedGame().OpenWithAutomaticConflictResolution(
        "slot", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
        Reply<SavedGameRequestStatus, SavedGameMetadata>(
            listener, [l = listener](SavedGameRequestStatus s, SavedGameMetadata) { l->opened = s; }));
    EXPECT_EQ(FramesUntil([&] { return listener->opened.has_value(); }), 2);
    EXPECT_EQ(*listener->opened, status);
  }
  const std::pair<Scripted, SelectUIStatus> pick[] = {{Scripted::Success, SelectUIStatus::SavedGameSelected},
                                                      {Scripted::Failure, SelectUIStatus::InternalError},
                                                      {Scripted::Cancel, SelectUIStatus::UserClosedUI}};
  // The name is handed back only on Success; the other outcomes deliver metadata with an empty
  // filename.
  fakes.games.pickerSelection = "chosen";
  for (const auto& [outcome, status] : pick) {
    listener->picked.reset();
    fakes.games.picker = {outcome, 1};
    fakes.games.SavedGame().ShowSelectSavedGameUI(
        "Select", 4, false, false,
        Reply<SelectUIStatus, SavedGameMetadata>(listener, [l = listener](SelectUIStatus s, SavedGameMetadata m) {
          l->picked = s;
          // Every reply overwrites the name, so it needs no reset between rounds.
          l->pickedName = m.filename;
        }));
    EXPECT_EQ(FramesUntil([&] { return listener->picked.has_value(); }), 1);
    EXPECT_EQ(*listener->picked, status);
    EXPECT_EQ(listener->pickedName, outcome == Scripted::Success ? "chosen" : "");
  }
  ASSERT_EQ(fakes.games.pickers.size(), 3u);
  EXPECT_EQ(fakes.games.pickers[0].title, "Select");
}

TEST_F(FakesTest, VideoShowsEndAsScriptedOnTheChosenFrame) {
  Services::Video().AddListener(listener);
  // The repeated add is deliberate: a listener stored twice would hear four messages per show
  // instead of the two expected below.
  Services::Video().AddListener(listener);
  EXPECT_EQ(fakes.video.listenerCount(), 1u);
  const std::pair<Case, std::vector<std::string>> cases[] = {
      {{Scripted::Success, 2}, {"start placementA", "finish placementA Finished"}},
      {{Scripted::Cancel, 1}, {"start placementA", "finish placementA Skipped"}},
      {{Scripted::Failure, 3}, {"error scripted failure", "finish placementA Failed"}}};
  for (const auto& [c, expected] : cases) {
    listener->video.clear();
    fakes.video.show = {c.outcome, c.afterFrames};
    Services::Video().Show("placementA");
    // Both messages of a show come from one callback, so once the first is there the whole list
    // can be compared.
    EXPECT_EQ(FramesUntil([&] { return !listener->video.empty(); }), c.afterFrames);
    EXPECT_EQ(listener->video, expected);
  }
  EXPECT_EQ(fakes.video.shows.size(), 3u);
}

TEST_F(FakesTest, NotificationsRecordAndRaiseTheReceivedEvent) {
  const int key = Services::Notifications().SubscribeNotificationReceived(
      Reply<int>(listener, [l = listener](int id) { l->received.push_back(id); }));
  Notification n;
  n.title = "Your energy has been refilled";
  const int id = Services::Notifications().SendNotification(n, "channelA");
  EXPECT_EQ(id, 1);
  EXPECT_EQ(Services::Notifications().CheckScheduledNotificationStatus(id), NotificationStatus::Scheduled);
  // The status turns Delivered at once, while the event waits for the third frame.
  fakes.notifications.Receive(id, 3);
  EXPECT_EQ(FramesUntil([&] { return !listener->received.empty(); }), 3);
  EXPECT_EQ(listener->received, std::vector<int>{id});
  EXPECT_EQ(Services::Notifications().CheckScheduledNotificationStatus(id), NotificationStatus::Delivered);
  Services::Notifications().UnsubscribeNotificationReceived(key);
  EXPECT_EQ(fakes.notifications.handlerCount(), 0u);
  // From here sends are refused and return -1 instead of the next id, 2.
  fakes.notifications.send = Scripted::Failure;
  EXPECT_EQ(Services::Notifications().SendNotification(n, "channelA"), -1);
}

TEST_F(FakesTest, AFakeNeverAnswersADestroyedCaller) {
  // The sign-in is due in 2 frames and the show, with its default script, in 1, so both are still
  // pending when the object is destroyed.
  fakes.games.interactiveSignIn = {Scripted::Success, 2};
  Services::Video().AddListener(listener);
  // The counter lives outside the listener, so a reply that came after its destruction could still
  // be counted.
  auto heard = std::make_shared<int>(0);
  Services::Games().Authenticate(false, Reply<bool>(listener, [heard](bool) { ++*heard; }));
  Services::Video().Show("placementA");
  Destroy(&listener->gameObject());
  // Four frames run past both due frames, so a late answer would have shown up.
  tw.StepFrames(4);
  EXPECT_EQ(*heard, 0);
  // Counting also drops references to destroyed components, which is why no RemoveListener is
  // needed.
  EXPECT_EQ(fakes.video.listenerCount(), 0u);
}

TEST_F(FakesTest, ShareAndLinksAreRecorded) {
  Services::Share().Send({"/tmp/x.png", "", "com.example.target", ""});
  EXPECT_TRUE(Services::Links().OpenURL("fb://page/1"));
  // A refused link is still recorded, so both addresses are expected in the list below.
  fakes.links.open = Scripted::Failure;
  EXPECT_FALSE(Services::Links().OpenURL("https://example.org"));
  ASSERT_EQ(fakes.share.sent.size(), 1u);
  EXPECT_EQ(fakes.share.sent[0].targetPackage, "com.example.target");
  EXPECT_EQ(fakes.links.urls, (std::vector<std::string>{"fb://page/1", "https://example.org"}));
}

}  // namespace
}  // namespace qv
