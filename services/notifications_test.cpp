/*
 * Drives the notification centre through the Services calls, with a clock the tests advance and
 * frames they step by hand. Results are read from the status of an id, the overlay's toasts, the
 * launcher's recorded notify-send calls and the ids gathered in received. Restart stands for
 * closing and starting the game; a test that sends or listens afterwards calls Prepare again
 * first, since sending needs a registered channel.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "services/local_notifications.h"
#include "services/services_test_fixture.h"

namespace qv {
namespace {

struct NotificationsTest : ServicesTest {
  std::vector<int> received;
  void SetUp() override {
    ServicesTest::SetUp();
    Prepare();
  }
  // What the main menu does at its creation: the channel, then the received handler.
  void Prepare() {
    NotificationChannel channel;
    channel.id = Services::Config().notificationChannelId;
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = 4;
    Services::Notifications().RegisterNotificationChannel(channel);
    // Sent without an owner, so no object's lifetime decides whether received is filled.
    Services::Notifications().SubscribeNotificationReceived(Reply<int>::Unowned([this](int id) { received.push_back(id); }));
  }
  int SendIn(double seconds, const std::string& title = "Your energy has been refilled") {
    Notification n;
    n.title = title;
    n.text = "Come play some more Quadvision!";
    n.fireTime = ClockAfter(LocalClock::Now(), seconds);
    n.shouldAutoCancel = true;
    n.smallIcon = "icon_1";
    n.largeIcon = "icon_0";
    return Services::Notifications().SendNotification(n, Services::Config().notificationChannelId);
  }
  NotificationStatus StatusOf(int id) { return Services::Notifications().CheckScheduledNotificationStatus(id); }
  // Counts launches asked for, not processes started: the launcher records an entry even when
  // headless. Its first element is the program's name, so e[0] exists in each entry.
  size_t NotifySends() const {
    const auto& h = Services::Launcher().history();
    return static_cast<size_t>(std::count_if(h.begin(), h.end(), [](const auto& e) { return e[0] == "notify-send"; }));
  }
};

TEST_F(NotificationsTest, ANotificationDueWhileRunningIsShownAndReceivedOnce) {
  // The half second separates "almost due" from "due": after 1200 seconds 0.5 remain and three
  // frames must show nothing, then another 0.5 reaches the due time exactly and a single frame
  // delivers.
  const int id = SendIn(1200.5);
  EXPECT_GT(id, 0);
  EXPECT_EQ(StatusOf(id), NotificationStatus::Scheduled);
  AdvanceClock(1200);
  tw->StepFrames(3);
  EXPECT_EQ(StatusOf(id), NotificationStatus::Scheduled);
  EXPECT_TRUE(overlay->toasts.empty());
  AdvanceClock(0.5);
  tw->StepFrames(1);
  EXPECT_EQ(StatusOf(id), NotificationStatus::Delivered);
  EXPECT_EQ(overlay->toasts, std::vector<std::string>{"Your energy has been refilled\nCome play some more Quadvision!"});
  EXPECT_TRUE(received.empty()) << "the event comes in a later frame";
  // More frames than the queued event needs, so a second toast or a repeated event would show up
  // in the checks below.
  tw->StepFrames(5);
  EXPECT_EQ(received, std::vector<int>{id});
  EXPECT_EQ(overlay->toasts.size(), 1u);
  ASSERT_EQ(NotifySends(), 1u);
  // Started without a shell: the texts are arguments after "--", never options or commands.
  EXPECT_EQ(Services::Launcher().history().back(),
            (std::vector<std::string>{"notify-send", "--app-name=Quadvision", "--", "Your energy has been refilled",
                                      "Come play some more Quadvision!"}));
}

TEST_F(NotificationsTest, ANotificationDueWhileClosedIsDeliveredOnceAtTheNextStart) {
  const int id = SendIn(600);
  Restart();  // the game is closed...
  AdvanceClock(3600);  // ...for an hour
  Restart();
  // Cleared so that the check below sees only ids heard after this last start.
  received.clear();
  Prepare();
  EXPECT_EQ(StatusOf(id), NotificationStatus::Scheduled) << "not before the first frame";
  tw->StepFrames(3);
  EXPECT_EQ(StatusOf(id), NotificationStatus::Delivered);
  EXPECT_EQ(overlay->toasts.size(), 1u);
  EXPECT_EQ(NotifySends(), 1u);
  EXPECT_TRUE(received.empty()) << "it came while the game was not running";
  // The next start does not show it again.
  Restart();
  // The status must still be Delivered although no toast appears, so the delivered id has to
  // outlive the restart as well as the scheduled ones.
  Prepare();
  tw->StepFrames(3);
  EXPECT_TRUE(overlay->toasts.empty());
  EXPECT_EQ(StatusOf(id), NotificationStatus::Delivered);
}

// After the last restart neither Prepare nor a notification call is made. The notification was due
// at 10 seconds and the clock stands at 20, so Services::Start alone must get it shown in the
// first frame.
TEST_F(NotificationsTest, StartingTheServicesDeliversWithoutAnyCall) {
  SendIn(10);
  Restart();
  AdvanceClock(20);
  Restart();
  Services::Start();
  tw->StepFrames(1);
  EXPECT_EQ(overlay->toasts.size(), 1u);
}

TEST_F(NotificationsTest, CancellingScheduledAndDisplayedNotifications) {
  const int scheduled = SendIn(100);
  const int shown = SendIn(1);
  const int both = SendIn(2);
  // At 5 seconds the notifications due at 1 and 2 are shown and the one due at 100 still waits.
  // Those two are the toasts counted at the end.
  AdvanceClock(5);
  tw->StepFrames(1);
  EXPECT_EQ(StatusOf(shown), NotificationStatus::Delivered);
  Services::Notifications().CancelScheduledNotification(scheduled);
  Services::Notifications().CancelScheduledNotification(shown);  // not scheduled any more: no effect
  EXPECT_EQ(StatusOf(shown), NotificationStatus::Delivered);
  Services::Notifications().CancelDisplayedNotification(shown);
  Services::Notifications().CancelNotification(both);
  for (int id : {scheduled, shown, both}) EXPECT_EQ(StatusOf(id), NotificationStatus::Unknown) << id;
  // The clock now stands at 205 seconds, past the due time of 100, so a cancelled notification
  // that was still queued would be shown in the next frame.
  AdvanceClock(200);
  tw->StepFrames(1);
  EXPECT_EQ(overlay->toasts.size(), 2u) << "the cancelled one never comes";
  EXPECT_EQ(StatusOf(scheduled), NotificationStatus::Unknown);
  // -1 is what SendNotification returns on refusal, so a caller may ask about it without checking
  // first.
  EXPECT_EQ(StatusOf(-1), NotificationStatus::Unknown);
}

// A first id given out again after a restart would make two notifications share one status and one
// cancellation, so the counter has to be kept along with the schedule.
TEST_F(NotificationsTest, IdsKeepGrowingAcrossStartsAndSurviveThem) {
  const int first = SendIn(100);
  Restart();
  Prepare();
  const int second = SendIn(100);
  EXPECT_GT(second, first);
  EXPECT_EQ(StatusOf(first), NotificationStatus::Scheduled);
  EXPECT_EQ(ModeOf(dir + "/" + std::string(LocalNotificationCenter::kFile)), 0600u);
}

TEST_F(NotificationsTest, ANotificationOnAnUnregisteredChannelIsRefused) {
  Notification n;
  n.title = "t";
  // Already due, so a refusal can come only from the channel and not from the time.
  n.fireTime = LocalClock::Now();
  LogCapture log;
  EXPECT_EQ(Services::Notifications().SendNotification(n, "no_such_channel"), -1);
  EXPECT_TRUE(log.Contains("no_such_channel"));
}

TEST_F(NotificationsTest, AHandlerWhoseOwnerIsGoneIsDropped) {
  // Counts into a shared integer, because the component itself is gone when the test reads the
  // result.
  struct Menu : Component {
    std::shared_ptr<int> heard;
    void Received(int) { ++*heard; }
  };
  auto heard = std::make_shared<int>(0);
  auto* menu = GameObject::Create("ML")->AddComponent<Menu>();
  menu->heard = heard;
  Services::Notifications().SubscribeNotificationReceived(Reply<int>(menu, &Menu::Received));
  SendIn(1);
  // The owner goes before the notification falls due; the frame stepped next lets the destruction
  // take effect while the clock still stands short of it.
  Destroy(&menu->gameObject());
  tw->StepFrames(1);
  AdvanceClock(2);
  tw->StepFrames(3);
  EXPECT_EQ(*heard, 0);
  // The fixture's own handler heard the event, which proves that it was sent and that only the
  // ownerless handler was dropped.
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(NotificationsTest, AnUnreadableFileIsKeptAsideAndTheCentreStartsEmpty) {
  const std::string path = dir + "/" + std::string(LocalNotificationCenter::kFile);
  // Left open after the last key: the case that uses it appends the number and the closing brace,
  // so that the offset is the only odd value in the entry.
  const std::string scheduled = R"({"id":1,"channel":"c","title":"t","text":"x","fireUtcMicros":1,)"
                                R"("autoCancel":true,"smallIcon":"s","largeIcon":"l","fireOffsetSeconds":)";
  // Cut to 32 bits, 4294967298 (2^32 + 2) would turn into 2, 1099511627776 (2^40) into 0 and
  // 4294967297 into 1. Each looks valid, so the range has to be checked before the number is
  // narrowed.
  for (const std::string& content : std::vector<std::string>{
           "[]", "{\"format\":1,\"nextId\":0}",
           "{\"format\":1,\"nextId\":3,\"channels\":[],\"scheduled\":[{\"id\":7}],\"delivered\":[]}",
           // Numbers the library would cut to 32 bits.
           R"({"format":1,"nextId":4294967298,"channels":[],"scheduled":[],"delivered":[]})",
           R"({"format":1,"nextId":3,"channels":[],"scheduled":[)" + scheduled + R"(1099511627776}],"delivered":[]})",
           R"({"format":1,"nextId":3,"channels":[],"scheduled":[],"delivered":[4294967297]})"}) {
    // An empty folder for each round, so the count of two files at the end owes nothing to the
    // round before.
    std::filesystem::remove_all(dir);
    WriteText(path, content);
    LogCapture log;
    Restart();
    Prepare();
    EXPECT_TRUE(log.Contains("could not be read")) << content;
    // A send has to work after the bad file, and it needs the channel Prepare registered, as none
    // of these contents supplies one.
    EXPECT_GT(SendIn(5), 0) << content;
    EXPECT_EQ(FilesIn(dir).size(), 2u) << content;  // the kept file and the new one
  }
}

}  // namespace
}  // namespace qv
