// The main menu's energy: the countdown and units coming back, runs and videos, refills, the energy
// shop's buttons and purchases, and the notification for full energy.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/overlay/energy_notice.h"
#include "core/overlay/energy_shop_menu.h"
#include "engine/platform/application.h"
#include "frontend/scenes/menu_test_support.h"
#include "services/local_notifications.h"
#include "services/services.h"

namespace qv {
namespace {

constexpr const char* kDropDown = "Canvas/ToolbarButtons/BarButtons/EnergyBar/DropDown";
constexpr const char* kEnergyText = "Canvas/ToolbarButtons/BarButtons/EnergyBar/EnergyText";
constexpr const char* kCoinText = "Canvas/ToolbarButtons/BarButtons/CoinBar/MainTextFill";
constexpr const char* kShop = "PopupCanvas/EnergyShop";
constexpr const char* kRefillCount = "PopupCanvas/EnergyShop/CoinHorizontal/RefillAmount/RefillAmountFill";
constexpr const char* kUseButton = "PopupCanvas/EnergyShop/CoinHorizontal/CoinButton/UseButton";
constexpr const char* kBuyButton = "PopupCanvas/EnergyShop/BuyOneRefill/Offer/BuyButton";
constexpr const char* kVideoButton = "PopupCanvas/EnergyShop/WatchOneRefill/Offer/WatchButton";
constexpr const char* kWarning = "PopupCanvas/EnergyWarning";
constexpr const char* kWarningVideo = "PopupCanvas/EnergyWarning/WatchAdButton";

// A fixed local clock, so a notification's fire time reads as seconds from now.
constexpr int64_t kNowMicros = 1'767'225'600'000'000;

// Fixture with a hand-moved wall clock. Stepping frames runs the menu's countdown but leaves
// nowMicros alone, so fire times are measured from a still moment unless a test changes it.
struct EnergyMenu : MenuFixture {
  void SetUp() override {
    MenuFixture::SetUp();
    // The lambda reads the member through this at each call, so a test moves the clock just by
    // assigning nowMicros.
    LocalClock::SetOverride([this] { return ClockReading{nowMicros, 0}; });
  }
  void TearDown() override {
    MenuFixture::TearDown();
    // The override holds a pointer to this fixture and has to go before the fixture does.
    LocalClock::SetOverride({});
  }
  int64_t nowMicros = kNowMicros;

  // Starts from SeenProfile and sets what these tests vary. The timer is the number of seconds
  // left for the unit under way, not for full energy.
  static Save Profile(int energy, float timer, int coins = 0, int refills = 0) {
    Save s = SeenProfile(energy);
    s.energyTimer = timer;
    s.coins = coins;
    s.fullRefills = refills;
    return s;
  }
  FakeNotificationCenter& notes() { return fakes->notifications; }
  /// Seconds from now to the last notification sent.
  double LastFireIn() {
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the next line returns -1 instead of calling back() on an empty list.
    EXPECT_FALSE(notes().sent.empty());
    if (notes().sent.empty()) return -1.0;
    return static_cast<double>(notes().sent.back().notification.fireTime.utcMicros - nowMicros) / 1e6;
  }
  /// The ids the fake still holds as scheduled.
  std::vector<int> Scheduled() {
    std::vector<int> out;
    for (const auto& [id, status] : notes().statuses)
      if (status == NotificationStatus::Scheduled) out.push_back(id);
    return out;
  }
  // The ASSERT inside leaves only this helper, not the calling test. The extra frame lets the shop
  // run once before its buttons are looked at.
  void OpenShop() {
    Press(kEnergyButton);
    ASSERT_TRUE(Shown(kShop));
    tw->StepFrames(1);
  }
  bool Usable(const char* path) { return ButtonAt(path)->interactable(); }
};

// ---- The notification.

TEST_F(EnergyMenu, TheChannelIsRegisteredAndAReceivedNotificationLeavesTheTray) {
  Start(Profile(5, 0.f));
  // Must hold before the first channel is indexed below, hence ASSERT and not EXPECT.
  ASSERT_EQ(notes().channels.size(), 1u);
  const NotificationChannel& c = notes().channels[0];
  EXPECT_EQ(c.id, "channel_id");
  EXPECT_EQ(c.name, "Default Channel");
  EXPECT_EQ(c.description, "Generic notifications");
  EXPECT_EQ(c.importance, 4);
  EXPECT_FALSE(c.canBypassDnd || c.canShowBadge || c.enableLights || c.enableVibration);
  EXPECT_TRUE(notes().sent.empty()) << "full energy: nothing to tell";
  // No notification with id 7 was sent here, so the menu has to clear the id it is handed rather
  // than one it remembers.
  notes().Receive(7);
  tw->StepFrames(2);
  EXPECT_EQ(notes().cancelledDisplayed, std::vector<int>{7});
}

// One run start. The timer and fireIn are in seconds, and fireIn is the wait expected if no time
// passed between loading and the run.
struct FireCase {
  const char* name;
  int energy;
  float timer;
  int energyAfter;
  double fireIn;
};

struct RunStart : EnergyMenu, ::testing::WithParamInterface<FireCase> {};

// The wait is the time left for the unit under way plus 1200.5 seconds for each further missing
// unit: 1200 on the countdown and half a second after zero. From 3 with 300 left, the run leaves
// 2, so three are missing: 300 + 2 x 1200.5 = 2701. From 0 nothing can be taken, so that case
// expects the same 4902 as a start from 1.
TEST_P(RunStart, SchedulesTheNotificationForTheMomentEnergyIsFull) {
  const FireCase& c = GetParam();
  Start(Profile(c.energy, c.timer));
  // The countdown has taken its frames since the copy; the fire time counts from what is left.
  const float left = menu().EnergyTimer();
  menu().LoseEnergy();
  EXPECT_EQ(menu().UserEnergy(), c.energyAfter);
  const Notification& n = notes().sent.back().notification;
  EXPECT_EQ(n.title, "Your energy has been refilled");
  EXPECT_EQ(n.text, "Come play some more Quadvision!");
  EXPECT_TRUE(n.shouldAutoCancel);
  EXPECT_EQ(n.smallIcon, "icon_1");
  EXPECT_EQ(n.largeIcon, "icon_0");
  EXPECT_EQ(notes().sent.back().channelId, "channel_id");
  // Seconds the countdown lost in the frames since loading. If 299.9 of 300 are left, the expected
  // wait shrinks by 0.1. At full energy no countdown ran, so the new one starts whole.
  const double carried = c.energy == 5 ? 0.0 : static_cast<double>(c.timer - left);
  EXPECT_NEAR(LastFireIn(), c.fireIn - carried, 0.01);
  EXPECT_EQ(Scheduled(), std::vector<int>{notes().sent.back().id}) << "one notification at a time";
  EXPECT_EQ(menu().GetUserData()->NotificationId(), notes().sent.back().id);
  // Only a run from full energy starts a new countdown, so only there does the text show the full
  // twenty minutes.
  if (c.energy == 5) {
    EXPECT_TRUE(Shown(kDropDown));
    EXPECT_EQ(TextAt(std::string(kDropDown) + "/TimeText/TimeTextFill"), "20:00");
  }
}

INSTANTIATE_TEST_SUITE_P(Energies, RunStart,
                         ::testing::Values(FireCase{"Full", 5, 0.f, 4, 1200.5}, FireCase{"Three", 3, 300.f, 2, 2701.0},
                                           FireCase{"One", 1, 100.f, 0, 4902.0}, FireCase{"None", 0, 100.f, 0, 4902.0}),
                         [](const auto& p) { return std::string(p.param.name); });

// The id is held in three places that must agree after a replacement: the notification service,
// the profile on disk and the menu. The old id must also be among the cancelled ones, or two
// notifications would arrive.
TEST_F(EnergyMenu, ASecondRunStartReplacesTheScheduledNotification) {
  Start(Profile(5, 0.f));
  menu().LoseEnergy();
  const int first = notes().sent.back().id;
  menu().LoseEnergy();
  const int second = notes().sent.back().id;
  EXPECT_NE(first, second);
  EXPECT_NE(std::find(notes().cancelledScheduled.begin(), notes().cancelledScheduled.end(), first),
            notes().cancelledScheduled.end());
  EXPECT_EQ(Scheduled(), std::vector<int>{second});
  EXPECT_EQ(OnDisk().notificationSentId, second);
  EXPECT_EQ(menu().NotificationIdentifier(), second);
}

TEST_F(EnergyMenu, EveryChangeOfEnergyKeepsTheNotificationTrue) {
  Start(Profile(2, 600.f, 0, 1));
  // The copy at load already schedules for full: 600 + 2 x 1200.5 from now.
  ASSERT_EQ(Scheduled().size(), 1u);
  // Energy 2 lacks three units: the first after 600 seconds, the other two after 1200.5 each, 3001
  // in all. The tolerance of 0.1 covers the frames spent loading.
  EXPECT_NEAR(LastFireIn(), 600.0 + 2 * 1200.5, 0.1);
  // A finished video: energy 4, full when the unit under way comes back.
  menu().ShowRewardVideo(MenuLogic::kRewardEnergy);
  tw->StepFrames(2);
  ASSERT_EQ(menu().UserEnergy(), 4);
  ASSERT_EQ(Scheduled().size(), 1u);
  // One unit is missing now, so the wait is just what the countdown shows.
  EXPECT_NEAR(LastFireIn(), menu().EnergyTimer(), 0.1);
  // A refill fills the store: nothing is left to tell.
  menu().RefillEnergy();
  EXPECT_TRUE(Scheduled().empty());
  // The profile stores -1 when no notification is scheduled.
  EXPECT_EQ(OnDisk().notificationSentId, -1);
}

TEST_F(EnergyMenu, ADataResetTakesAwayTheNotificationTheMenuScheduled) {
  Start(Profile(2, 600.f));
  ASSERT_EQ(Scheduled().size(), 1u);
  // Noted before the reset, because afterwards the profile no longer tells which id was scheduled.
  const int old = notes().sent.back().id;
  Press(kSettingsButton);
  Press("PopupCanvas/SettingsMenu/ClearDataButton");
  Press("ExtraCanvas/ClearDataCheck/YesButton");
  tw->StepFrames(2);
  ASSERT_EQ(menu().UserEnergy(), 5);
  // The new profile names no notification, but the one scheduled for the old energy is still there.
  EXPECT_EQ(notes().CheckScheduledNotificationStatus(old), NotificationStatus::Unknown);
  EXPECT_TRUE(Scheduled().empty());
}

// The unit returns after 0.3 + 0.5 = 0.8 seconds, inside the second that is advanced. The wall
// clock stands still, so it is the menu that withdraws the notification, not its fire time
// passing.
TEST_F(EnergyMenu, TheCountdownsLastUnitTakesTheNotificationAway) {
  Start(Profile(4, 0.3f));
  ASSERT_EQ(Scheduled().size(), 1u);
  tw->AdvanceSeconds(1.f);
  EXPECT_EQ(menu().UserEnergy(), 5);
  EXPECT_TRUE(Scheduled().empty());
}

TEST_F(EnergyMenu, TheNotificationsSwitchIsObeyed) {
  Start(Profile(3, 300.f));
  ASSERT_EQ(Scheduled().size(), 1u);
  menu().SwitchNotificationsBool(false);
  EXPECT_TRUE(Scheduled().empty());
  EXPECT_FALSE(OnDisk().notificationsBool);
  // Comparing the number sent, besides the scheduled list, also catches a notification that was
  // sent and cancelled again at once.
  const size_t sends = notes().sent.size();
  menu().LoseEnergy();
  EXPECT_EQ(notes().sent.size(), sends) << "off: a run schedules nothing";
  EXPECT_TRUE(Scheduled().empty());
  menu().SwitchNotificationsBool(true);
  ASSERT_EQ(Scheduled().size(), 1u);
  // Switching on schedules without waiting for a run. The run above still took a unit, so energy
  // is 2 and three units are missing: the timer plus two whole ones.
  EXPECT_NEAR(LastFireIn(), static_cast<double>(menu().EnergyTimer()) + 2 * 1200.5, 0.01);
}

// The stand-in of the notification service with its own clock: the notification the run start
// scheduled comes on time while the game runs, and once at the next start when it fell due while the
// game was closed.
TEST_F(EnergyMenu, TheNotificationArrivesOnTimeWhetherTheGameRunsOrNot) {
  Application::SetHeadless(true);
  // The first pass keeps the game running until the fire time; the second quits after scheduling
  // and comes back later.
  for (bool quitFirst : {false, true}) {
    WriteProfile(Profile(5, 0.f));
    tw = std::make_unique<TestWorld>(1);
    fakes = std::make_unique<FakeServices>();
    // Installed after the fakes, to take the place of the notification fake, and before the scene
    // loads, so the menu schedules with it. The other fakes stay, and the overlay among them
    // records the toasts.
    Services::Install(std::make_unique<LocalNotificationCenter>(Application::persistentDataPath()));
    ASSERT_TRUE(tw->LoadScene(kMainMenuSceneName));
    tw->StepFrames(2);
    menu().LoseEnergy();
    AutoAnswerOverlay* toasts = &fakes->overlay;
    if (quitFirst) {
      // Destroying the fakes and the world stands for quitting. What the next start knows about
      // the notification has to come from the persistent data path.
      fakes.reset();
      tw.reset();
      nowMicros += static_cast<int64_t>(3600e6);  // an hour away
      tw = std::make_unique<TestWorld>(1);
      fakes = std::make_unique<FakeServices>();
      Services::Install(std::make_unique<LocalNotificationCenter>(Application::persistentDataPath()));
      // The old pointer died with the first set of fakes, so it has to point at the new overlay
      // before it is read.
      toasts = &fakes->overlay;
      // No scene is loaded in this second session, so the overdue notification has to arrive
      // without the menu.
      tw->StepFrames(2);
      EXPECT_EQ(toasts->toasts.size(), 1u);
    } else {
      // The notification is due at 1200.5 seconds. At 1200.4 it must still be silent, and the 0.2
      // added below brings the clock to 1200.6, just past it.
      nowMicros += static_cast<int64_t>(1200.4e6);
      tw->StepFrames(2);
      EXPECT_TRUE(toasts->toasts.empty());
      nowMicros += static_cast<int64_t>(0.2e6);
      tw->StepFrames(2);
      ASSERT_EQ(toasts->toasts.size(), 1u);
    }
    // The check after a quit is an EXPECT and lets the test go on, so the first toast is read only
    // if there is one.
    if (!toasts->toasts.empty()) {
      EXPECT_EQ(toasts->toasts[0], "Your energy has been refilled\nCome play some more Quadvision!") << quitFirst;
    }
    tw->StepFrames(3);
    EXPECT_EQ(toasts->toasts.size(), 1u) << "never twice";
    fakes.reset();
    tw.reset();
    // The next pass needs the same starting time and no stored file, or it would find the
    // notification of this one.
    nowMicros = kNowMicros;
    std::filesystem::remove(std::filesystem::path(Application::persistentDataPath()) / LocalNotificationCenter::kFile);
  }
  Application::SetHeadless(false);
}

// ---- The countdown.

TEST_F(EnergyMenu, AUnitComesBackHalfASecondAfterTheTimeRunsOutAndOneCountdownGoesOn) {
  // The unit is due at 0.5 + 0.5 = 1.0 seconds. The checks fall on either side of that, at 0.6 and
  // 1.1.
  Start(Profile(3, 0.5f));
  EXPECT_TRUE(menu().TimerRunning());
  tw->AdvanceSeconds(0.6f);
  EXPECT_EQ(menu().UserEnergy(), 3) << "the half second after zero";
  tw->AdvanceSeconds(0.5f);
  EXPECT_EQ(menu().UserEnergy(), 4);
  EXPECT_EQ(TextAt(kEnergyText), "4/5");
  const float started = menu().EnergyTimer();
  EXPECT_NEAR(started, 1200.5f, 0.5f);
  // Two countdowns running side by side would take 4 seconds from the timer here instead of 2.
  tw->AdvanceSeconds(2.f);
  EXPECT_NEAR(menu().EnergyTimer(), started - 2.f, 0.05f) << "one second per second: one countdown";
  EXPECT_TRUE(Shown(kDropDown));
}

TEST_F(EnergyMenu, TheLastUnitHidesTheDropDownAndStopsTheCountdown) {
  Start(Profile(4, 0.2f));
  tw->AdvanceSeconds(1.f);
  EXPECT_EQ(menu().UserEnergy(), 5);
  EXPECT_FALSE(Shown(kDropDown));
  EXPECT_FALSE(menu().TimerRunning());
  EXPECT_EQ(TextAt(kEnergyText), "5/5");
}

// The profile holds no stored refills and energy still fills, so RefillEnergy does not depend on
// the count. Taking a refill from the store is tested through the shop's use button.
TEST_F(EnergyMenu, ARefillFillsTheStoreAndWritesIt) {
  Start(Profile(1, 400.f));
  menu().RefillEnergy();
  EXPECT_EQ(menu().UserEnergy(), 5);
  EXPECT_EQ(menu().EnergyTimer(), 0.f);
  EXPECT_EQ(OnDisk().energy, 5);
  EXPECT_EQ(OnDisk().energyTimer, 0.f);
  EXPECT_FALSE(Shown(kDropDown));
  EXPECT_FALSE(menu().TimerRunning());
}

// ---- Videos.

struct VideoCase {
  const char* name;
  // Energy before and after the video. timerZero marks the case where the timer must read 0
  // afterwards; in the others it keeps its value.
  int energy;
  int after;
  bool timerZero;
};

struct EnergyVideo : EnergyMenu, ::testing::WithParamInterface<VideoCase> {};

TEST_P(EnergyVideo, AFinishedVideoGivesTwoUnitsUpToFull) {
  const VideoCase& c = GetParam();
  Start(Profile(c.energy, 600.f));
  // With no energy the play button brings up the warning, which has its own video button. The
  // other cases go through the shop.
  if (c.energy == 0) {
    Press(kPlayButt);
    ASSERT_TRUE(Shown(kWarning));
    Press(kWarningVideo);
  } else {
    OpenShop();
    Press(kVideoButton);
  }
  // Read after the press but before the video ends, so it is the time that the reward must leave
  // alone.
  const float before = menu().EnergyTimer();
  tw->StepFrames(2);
  EXPECT_EQ(fakes->video.shows, std::vector<std::string>{"rewardedVideo"});
  EXPECT_EQ(menu().UserEnergy(), c.after);
  EXPECT_EQ(TextAt(kEnergyText), std::to_string(c.after) + "/5");
  // Going from 3 to 5 clears the timer. Going from 4 to 5 uses one of the two units and leaves the
  // timer's value standing, although the countdown has stopped all the same.
  if (c.timerZero) {
    EXPECT_EQ(menu().EnergyTimer(), 0.f);
  } else {
    EXPECT_NEAR(menu().EnergyTimer(), before, 0.1f) << "the unit under way goes on";
  }
  EXPECT_EQ(menu().TimerRunning(), c.after < 5);
  // The pending reward must be cleared once given, so that it cannot be taken for the reward of a
  // later video.
  EXPECT_EQ(menu().RewardType(), "");
  if (c.energy == 0) {
    EXPECT_FALSE(Shown(kWarning));
    EXPECT_TRUE(ButtonAt(kShopButton)->interactable());
  }
}

INSTANTIATE_TEST_SUITE_P(Energies, EnergyVideo,
                         ::testing::Values(VideoCase{"FromNoneOnTheWarning", 0, 2, false},
                                           VideoCase{"FromTwo", 2, 4, false}, VideoCase{"FromThree", 3, 5, true},
                                           VideoCase{"FromFour", 4, 5, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EnergyMenu, TheWarningsVideoGivesNothingUntilOneIsWatchedToTheEnd) {
  Start(Profile(0, 600.f));
  Press(kPlayButt);
  for (Scripted outcome : {Scripted::Cancel, Scripted::Failure}) {
    // The outcome has to be set before the press that shows the video.
    fakes->video.show = {outcome, 1};
    Press(kWarningVideo);
    tw->StepFrames(2);
    EXPECT_EQ(menu().UserEnergy(), 0);
    EXPECT_TRUE(Shown(kWarning)) << "the warning stays for another try";
  }
  fakes->video.show = {Scripted::Success, 1};
  Press(kWarningVideo);
  tw->StepFrames(2);
  EXPECT_EQ(menu().UserEnergy(), 2);
  // All three presses reached the video service, so the first two gave nothing because of their
  // outcome and not because the button was dead.
  EXPECT_EQ(fakes->video.shows.size(), 3u);
  EXPECT_FALSE(Shown(kWarning));
}

// ---- The energy shop.

TEST_F(EnergyMenu, ANewProfileOpensTheShopWithNoRefillsAndTheUseButtonOff) {
  Start(Profile(3, 600.f));
  OpenShop();
  EXPECT_EQ(TextAt(kRefillCount), "0");
  EXPECT_FALSE(Usable(kUseButton));
  EXPECT_FALSE(Usable(kBuyButton));
  EXPECT_TRUE(Usable(kVideoButton));
  EXPECT_FALSE(ButtonAt(kShopButton)->interactable()) << "the page under it ignores presses";
  Shot("menu-energy-shop");
  Press("PopupCanvas/EnergyShop/CloseButton");
  EXPECT_FALSE(Shown(kShop));
  EXPECT_TRUE(ButtonAt(kShopButton)->interactable());
}

// The shop's state and which of its three buttons should accept a press.
struct ButtonCase {
  const char* name;
  int energy;
  int coins;
  int refills;
  bool use, buy, video;
};

struct ShopButtons : EnergyMenu, ::testing::WithParamInterface<ButtonCase> {};

// Use needs a stored refill and energy below full, and the video needs energy below full. Buy
// looks at the coins alone: 79 are too few, 80 are enough, and at full energy it still works.
TEST_P(ShopButtons, FollowTheEnergyTheCoinsAndTheStoredRefills) {
  const ButtonCase& c = GetParam();
  Start(Profile(c.energy, 600.f, c.coins, c.refills));
  OpenShop();
  EXPECT_EQ(TextAt(kRefillCount), std::to_string(c.refills));
  EXPECT_EQ(Usable(kUseButton), c.use);
  EXPECT_EQ(Usable(kBuyButton), c.buy);
  EXPECT_EQ(Usable(kVideoButton), c.video);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopButtons,
                         ::testing::Values(ButtonCase{"SeventyNineCoins", 3, 79, 0, false, false, true},
                                           ButtonCase{"EightyCoins", 3, 80, 0, false, true, true},
                                           ButtonCase{"FullWithRefills", 5, 500, 3, false, true, false},
                                           ButtonCase{"ShortWithRefills", 2, 0, 1, true, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EnergyMenu, TwoQuickBuysWithAHundredCoinsBuyOneRefill) {
  Start(Profile(3, 600.f, 100));
  OpenShop();
  // The button is pressed directly, twice with no frame between, so the second press meets
  // whatever the first changed at once. 100 - 80 leaves 20, which cannot pay for another refill.
  Button* buy = ButtonAt(kBuyButton);
  buy->Press();
  buy->Press();
  EXPECT_EQ(menu().UserCoins(), 20) << "taken at once";
  EXPECT_EQ(TextAt(kRefillCount), "1");
  EXPECT_EQ(OnDisk().coins, 20);
  EXPECT_EQ(OnDisk().fullRefills, 1);
  // The bar counts down for the eye, ten steps of 8, and never below the balance.
  std::vector<std::string> shown{TextAt(kCoinText)};
  // Sixty frames are ample for the count-down; only changes of the text are kept.
  for (int i = 0; i < 60; ++i) {
    tw->StepFrames(1);
    if (TextAt(kCoinText) != shown.back()) shown.push_back(TextAt(kCoinText));
  }
  EXPECT_EQ(shown.back(), "20");
  for (const std::string& s : shown) EXPECT_GE(std::stoi(s), 20) << s;
  // From 100 down to 20 in steps of 8 there are 11 values. Nine are enough, which allows for a
  // step that is over before the text is first read or that shares a frame with another.
  EXPECT_GE(shown.size(), 9u);
  EXPECT_FALSE(Usable(kBuyButton));
}

TEST_F(EnergyMenu, UsingTheLastRefillFillsEnergyAndTurnsTheUseButtonOff) {
  Start(Profile(1, 600.f, 0, 1));
  OpenShop();
  ASSERT_TRUE(Usable(kUseButton));
  Button* use = ButtonAt(kUseButton);
  use->Press();
  use->Press();  // a second press in the same frame takes nothing more
  EXPECT_EQ(menu().UserEnergy(), 5);
  EXPECT_EQ(OnDisk().energy, 5);
  EXPECT_EQ(OnDisk().fullRefills, 0);
  EXPECT_EQ(TextAt(kRefillCount), "0");
  // The use button follows the refill count on the next frame, so until then only the count itself
  // stops another press.
  tw->StepFrames(1);
  EXPECT_FALSE(Usable(kUseButton));
  EXPECT_FALSE(Shown(kDropDown));
}

TEST_F(EnergyMenu, AfterADataResetTheShopShowsTheResetCount) {
  Start(Profile(2, 600.f, 0, 2));
  OpenShop();
  EXPECT_EQ(TextAt(kRefillCount), "2");
  Press("PopupCanvas/EnergyShop/CloseButton");
  Press(kSettingsButton);
  Press("PopupCanvas/SettingsMenu/ClearDataButton");
  Press("ExtraCanvas/ClearDataCheck/YesButton");
  tw->StepFrames(2);
  // The settings are still open after the reset and have to be closed before the energy button is
  // used.
  Press("PopupCanvas/SettingsMenu/CloseButton");
  OpenShop();
  EXPECT_EQ(TextAt(kRefillCount), "0");
  // The shop component keeps a count of its own, which must follow the reset as well as the text
  // does.
  EXPECT_EQ(GameObject::Find("EnergyShop")->GetComponent<EnergyShopMenu>()->RefillNo(), 0);
}

TEST_F(EnergyMenu, APurchaseCountingDownWritesNothingOverADataReset) {
  Start(Profile(3, 600.f, 500));
  OpenShop();
  Press(kBuyButton);
  // The price of 80 is on disk before the bar has finished moving.
  ASSERT_EQ(OnDisk().coins, 420);
  // The reset comes while the bar still counts down.
  Press(kSettingsButton);
  Press("PopupCanvas/SettingsMenu/ClearDataButton");
  // Makes sure the reset really falls within the count-down; without that the rest would prove
  // nothing.
  ASSERT_NE(TextAt(kCoinText), "420") << "still counting down";
  Press("ExtraCanvas/ClearDataCheck/YesButton");
  // Long enough for the count-down to have ended. If it wrote its balance at the end, 420 coins
  // would come back over the reset profile.
  tw->AdvanceSeconds(1.f);
  EXPECT_EQ(OnDisk().coins, 0);
  EXPECT_EQ(menu().UserCoins(), 0);
  EXPECT_EQ(TextAt(kCoinText), "0");
  EXPECT_EQ(OnDisk().fullRefills, 0);
}

}  // namespace
}  // namespace qv
