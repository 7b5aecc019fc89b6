// The main menu's coins, social bonuses, review prompt, leaderboard report, sign-in, sounds, start
// speed and stats pop-up, and the buttons' social pages and screenshot sharing.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/buttons/game_button.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "frontend/menu/speed_menu_scr.h"
#include "frontend/scenes/menu_test_support.h"
#include "services/service_config.h"
#include "services/services.h"

namespace qv {
namespace {

constexpr const char* kCoinText = "Canvas/ToolbarButtons/BarButtons/CoinBar/MainText";
constexpr const char* kSpeedText = "Canvas/MainPage/PlayButt/SpeedButt/SpeedText";
constexpr const char* kSpeedButt = "Canvas/MainPage/PlayButt/SpeedButt";
constexpr const char* kSlider = "PopupCanvas/SpeedMenu/Slider";
constexpr const char* kStatsButton = "Canvas/MainPage/StatsButton";
constexpr const char* kSubmit = "PopupCanvas/QuitGame/SubmitScore/SubmitButton";
constexpr const char* kLeaderboard = "PopupCanvas/QuitGame/LeaderboardButton";
constexpr const char* kResult = "ExtraCanvas/SubmittedMenu";
constexpr const char* kWarning = "ExtraCanvas/SignInWarningMenu";
constexpr const char* kReview = "ExtraCanvas/ReviewMenu";
constexpr const char* kFacebook = "Canvas/MainPage/Social/FacebookButton";
constexpr const char* kTwitter = "Canvas/MainPage/Social/TwitterButton";

// Fixture for tests that begin with a given number of coins or with a plain profile that has seen
// the menu.
struct RewardsMenu : MenuFixture {
  void TearDown() override {
    // The start speed is kept in PlayerPrefs, not in the profile, so a level stored by one test
    // would otherwise be found by the next.
    PlayerPrefs::DeleteKey(MenuLogic::kLevelKey);
    MenuFixture::TearDown();
  }
  static Save Coins(int coins) {
    Save s = SeenProfile(5);
    s.coins = coins;
    return s;
  }
  /// The coin bar's value on each frame until it has stood still for a while.
  std::vector<int> BarUntilStill() {
    std::vector<int> seen;
    int still = 0;
    while (still < 10) {
      tw->StepFrames(1);
      const int v = std::stoi(TextAt(kCoinText));
      if (seen.empty() || seen.back() != v) {
        seen.push_back(v);
        still = 0;
      } else {
        ++still;
      }
    }
    return seen;
  }
};

// ---- Coins.

TEST(CoinSteps, ATenthAtATimeTheRestLastAndExactlyTheAmount) {
  const struct {
    int amount;
    int steps;
    int step;
    int rest;
  } cases[] = {{100, 10, 10, 0}, {80, 10, 8, 0}, {50, 10, 5, 0}, {57, 11, 5, 2}, {7, 7, 1, 0}, {1, 1, 1, 0}};
  for (const auto& c : cases) {
    const std::vector<int> steps = MenuLogic::CoinSteps(c.amount);
    // One entry more than the steps, since the rest is always last, even when it is 0.
    ASSERT_EQ(steps.size(), static_cast<size_t>(c.steps) + 1) << c.amount;
    for (int i = 0; i < c.steps; ++i) EXPECT_EQ(steps[i], c.step) << c.amount;
    EXPECT_EQ(steps.back(), c.rest) << c.amount;
    int sum = 0;
    for (int s : steps) sum += s;
    EXPECT_EQ(sum, c.amount);
  }
  EXPECT_EQ(MenuLogic::CoinSteps(0), std::vector<int>{0}) << "nothing changes; only the balance is shown";
}

TEST_F(RewardsMenu, AClawSpinCountsTheBarDownByTensAndTheProfileHoldsTheNewBalanceAtOnce) {
  Start(Coins(250));
  ASSERT_TRUE(menu().MakePurchase(100));
  EXPECT_EQ(OnDisk().coins, 150);
  std::vector<int> expected;
  // A purchase of 100 goes in ten steps of 10. The first step is taken by the first frame read, so
  // 250 itself is not in the list.
  for (int v = 240; v >= 150; v -= 10) expected.push_back(v);
  EXPECT_EQ(BarUntilStill(), expected);
}

// ---- The social bonuses.

TEST_F(RewardsMenu, ASocialBonusReachesTheProfileWithItsFlagInOneWriteThenCountsUpOnTheBar) {
  Start(Coins(100));
  menu().DisableFacebookBonus();
  // Quitting now keeps both: the flag and the coins were written together.
  const Save now = OnDisk();
  EXPECT_TRUE(now.hasFacebookBonus);
  EXPECT_FALSE(now.hasTwitterBonus);
  EXPECT_EQ(now.coins, 150);
  EXPECT_EQ(TextAt(kCoinText), "100");
  tw->AdvanceSeconds(0.4f);
  EXPECT_EQ(TextAt(kCoinText), "100") << "the count-up waits half a second";
  // The bar is read with about a tenth of a second of the wait left, so 100 is seen once more.
  // Then come ten steps of 5, a tenth of the bonus of 50.
  std::vector<int> expected{100};
  for (int v = 105; v <= 150; v += 5) expected.push_back(v);
  EXPECT_EQ(BarUntilStill(), expected);

  menu().DisableFacebookBonus();
  tw->AdvanceSeconds(1.f);
  EXPECT_EQ(OnDisk().coins, 150) << "a second visit gives nothing";
  // Each network has its own flag, so the used Facebook bonus does not stand in the way of this
  // one.
  menu().DisableTwitterBonus();
  tw->AdvanceSeconds(1.f);
  EXPECT_EQ(OnDisk().coins, 200);
  EXPECT_EQ(TextAt(kCoinText), "200");
  EXPECT_TRUE(OnDisk().hasTwitterBonus);
}

TEST_F(RewardsMenu, TheBonusFlagsOutliveADataReset) {
  Start(Coins(100));
  menu().DisableFacebookBonus();
  tw->AdvanceSeconds(1.f);
  Press("Canvas/ToolbarButtons/Top/SettingsButton");
  Press("PopupCanvas/SettingsMenu/ClearDataButton");
  Press("ExtraCanvas/ClearDataCheck/YesButton");
  tw->StepFrames(3);
  // Taken as found after the reset, because what matters is only that a further visit adds nothing
  // to it.
  const int afterReset = OnDisk().coins;
  EXPECT_TRUE(OnDisk().hasFacebookBonus);
  menu().DisableFacebookBonus();
  tw->AdvanceSeconds(1.f);
  EXPECT_EQ(OnDisk().coins, afterReset);
}

// ---- The social pages.

TEST_F(RewardsMenu, WithNoAppTakingOverTheWebPageOpensAfterASecondAndTheBonusFollowsOnce) {
  Start(Coins(0));
  const ServiceConfig& config = Services::Config();
  Press(kFacebook);
  EXPECT_EQ(fakes->links.urls, std::vector<std::string>{config.facebookAppLink});
  // Past the one second that the app link is given to take over.
  tw->AdvanceSeconds(1.3f);
  EXPECT_EQ(fakes->links.urls, (std::vector<std::string>{config.facebookAppLink, config.facebookWebLink}));
  // Covers the half second before the count-up and the count-up itself, so the bar can be compared
  // as well as the profile.
  tw->AdvanceSeconds(1.f);
  EXPECT_EQ(OnDisk().coins, 50);
  EXPECT_EQ(TextAt(kCoinText), "50");
  Press(kFacebook);
  tw->AdvanceSeconds(2.f);
  EXPECT_EQ(OnDisk().coins, 50);
}

TEST_F(RewardsMenu, AnAppThatTookOverKeepsTheWebPageShutButAPauseBeforeThePressDoesNot) {
  Start(Coins(0));
  const ServiceConfig& config = Services::Config();
  GameButton* twitter = At(kTwitter)->GetComponent<GameButton>();
  // A trip to the background long before the press must not count as the app link's.
  twitter->OnApplicationPause(true);
  twitter->OnApplicationPause(false);
  Press(kTwitter);
  tw->AdvanceSeconds(1.3f);
  EXPECT_EQ(fakes->links.urls, (std::vector<std::string>{config.twitterAppLink, config.twitterWebLink}));

  fakes->links.urls.clear();
  Press(kTwitter);
  // The same pair after the press means that the app link worked, so the web page must stay shut.
  twitter->OnApplicationPause(true);
  twitter->OnApplicationPause(false);
  // Well past the second after which the web page would have opened.
  tw->AdvanceSeconds(1.5f);
  EXPECT_EQ(fakes->links.urls, std::vector<std::string>{config.twitterAppLink});
  // The mark has to be cleared again, or the next press would wrongly take the app as opened.
  EXPECT_FALSE(twitter->LeftApp());
  EXPECT_EQ(OnDisk().coins, 50) << "the bonus came once, on the first visit";
}

TEST_F(RewardsMenu, AShareWritesTheDrawnScreenAsAPngInTheCacheAndOffersItToThatNetworkOnly) {
  Start(Coins(0));
  // The shared picture is taken from the drawn screen, so a backend that really draws pixels is
  // needed.
  RenderSystem::Get().SetBackend(MakeSoftwareBackend());
  const ServiceConfig& config = Services::Config();
  for (const std::string& package : {config.facebookSharePackage, config.twitterSharePackage}) {
    // Both share methods are called on the same button, so the target depends on the method and
    // not on which button it is.
    GameButton* b = At(kFacebook)->GetComponent<GameButton>();
    if (package == config.facebookSharePackage) {
      b->GameFacebookShare();
    } else {
      b->GameTwitterShare();
    }
    // The picture is captured and handed on over the following frames, not within the call.
    tw->StepFrames(2);
    ASSERT_FALSE(fakes->share.sent.empty());
    const ShareRequest& r = fakes->share.sent.back();
    EXPECT_EQ(r.targetPackage, package);
    EXPECT_EQ(r.contentType, "");
    EXPECT_EQ(std::filesystem::path(r.filePath).filename(), "shared img.png");
    EXPECT_EQ(std::filesystem::path(r.filePath).parent_path(), Application::temporaryCachePath());
    const auto bytes = ReadFileBytes(r.filePath);
    // The last byte read below is number 23: 8 of signature, 8 for the chunk's length and type,
    // then 4 each for width and height. Anything shorter could not be checked.
    ASSERT_TRUE(bytes && bytes->size() > 24);
    // The PNG header, and the width and height of the screen in its first chunk.
    EXPECT_EQ((*bytes)[1], 'P');
    // PNG stores its numbers with the highest byte first, whatever the machine's own order.
    const auto be32 = [&](size_t at) {
      return ((*bytes)[at] << 24) | ((*bytes)[at + 1] << 16) | ((*bytes)[at + 2] << 8) | (*bytes)[at + 3];
    };
    EXPECT_EQ(be32(16), RenderSystem::Get().screenWidth());
    EXPECT_EQ(be32(20), RenderSystem::Get().screenHeight());
    // A screenshot may show personal things, so the folder that holds it must give the user's
    // group no access.
    const auto perms = std::filesystem::status(Application::temporaryCachePath()).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::group_all, std::filesystem::perms::none);
  }
  EXPECT_EQ(fakes->share.sent.size(), 2u);
}

// ---- The review prompt.

TEST_F(RewardsMenu, TheReviewPromptComesAtTheThirdCountedVisitAndNeverAgain) {
  // The flag tells whether the visit was counted already. Only a count that rises to 3 on this
  // visit shows the prompt: 2 becomes 3 and shows it, 2 with the flag set stays 2 and does not,
  // and 3 becomes 4 without it.
  const struct {
    int count;
    bool increased;
    bool shown;
    int after;
  } cases[] = {{0, false, false, 1}, {1, false, false, 2}, {2, false, true, 3}, {2, true, false, 2},
               {3, false, false, 4}, {4, false, false, 5}};
  for (const auto& c : cases) {
    Save s = SeenProfile(5);
    s.reviewCount = c.count;
    s.reviewIncreased = c.increased;
    Start(s);
    EXPECT_EQ(Shown(kReview), c.shown) << c.count;
    EXPECT_EQ(OnDisk().reviewCount, c.after) << c.count;
    EXPECT_TRUE(OnDisk().reviewIncreased);
    EXPECT_TRUE(ButtonAt(kShopButton)->interactable()) << "the page behind stays usable";
    // Each case loads the menu anew, because the count is raised at load. The old world and fakes
    // have to go first.
    fakes.reset();
    tw.reset();
  }
}

TEST_F(RewardsMenu, AnsweringTheReviewPromptEitherWayPutsTheCountPastIt) {
  for (const char* answer : {"ExtraCanvas/ReviewMenu/LaterButton", "ExtraCanvas/ReviewMenu/RateButton"}) {
    Save s = SeenProfile(5);
    s.reviewCount = 2;
    Start(s);
    ASSERT_TRUE(Shown(kReview));
    Press(answer);
    EXPECT_FALSE(Shown(kReview));
    // Loading raised the count from 2 to 3 and the answer raises it to 4. Later visits go on from
    // there and cannot reach 3 again.
    EXPECT_EQ(OnDisk().reviewCount, 4);
    fakes.reset();
    tw.reset();
  }
}

// ---- The leaderboard.

TEST_F(RewardsMenu, SubmittingWhileSignedInShowsTheResultAndOnlyASuccessOpensTheWayToTheLeaderboard) {
  for (Scripted outcome : {Scripted::Success, Scripted::Failure}) {
    Save s = SeenProfile(5);
    s.highScore = 4321;
    Start(s);
    // Set after loading, so the player counts as signed in without the menu's own sign-in at load
    // taking part.
    fakes->games.authenticated = true;
    fakes->games.reportScore = {outcome, 1};
    Press(kStatsButton);
    Press(kSubmit);
    tw->StepFrames(2);
    ASSERT_EQ(fakes->games.reportedScores.size(), 1u);
    // The score reported is the stored high score; no run was played here.
    EXPECT_EQ(fakes->games.reportedScores[0].score, 4321);
    EXPECT_EQ(fakes->games.reportedScores[0].leaderboardId, Services::Config().highScoreLeaderboardId);
    ASSERT_TRUE(Shown(kResult));
    const bool ok = outcome == Scripted::Success;
    EXPECT_EQ(TextAt("ExtraCanvas/SubmittedMenu/MessageText/Fill"), ok ? MenuLogic::kSubmitted : MenuLogic::kCantSubmit);
    EXPECT_EQ(ButtonAt("ExtraCanvas/SubmittedMenu/LeaderboardButton")->interactable(), ok);
    // The stats pop-up and the page under the result are blocked while it is open, and both are
    // given back below whichever way it is closed.
    EXPECT_FALSE(ButtonAt("PopupCanvas/QuitGame/CloseButton")->interactable());
    EXPECT_FALSE(ButtonAt(kSettingsButton)->interactable());
    // The pop-up can be left after a failure too.
    ASSERT_TRUE(ButtonAt("ExtraCanvas/SubmittedMenu/CloseButton")->interactable());
    if (ok) {
      Press("ExtraCanvas/SubmittedMenu/LeaderboardButton");
      EXPECT_EQ(fakes->games.leaderboardScreens, 1);
    } else {
      Press("ExtraCanvas/SubmittedMenu/CloseButton");
    }
    EXPECT_FALSE(Shown(kResult));
    EXPECT_TRUE(ButtonAt("PopupCanvas/QuitGame/CloseButton")->interactable());
    EXPECT_TRUE(ButtonAt(kSettingsButton)->interactable());
    fakes.reset();
    tw.reset();
  }
}

// A refused report leads to the warning, and signing in there closes it and stores the sign-in.
// The score is not sent by itself afterwards; the submit button just becomes usable again.
TEST_F(RewardsMenu, SubmittingSignedOutWarnsReportsNothingAndASignInFromTheWarningClosesIt) {
  Start(SeenProfile(5));
  Press(kStatsButton);
  Press(kSubmit);
  EXPECT_TRUE(Shown(kWarning));
  EXPECT_EQ(TextAt("ExtraCanvas/SignInWarningMenu/MessageText"), MenuLogic::kSignInToSubmit);
  EXPECT_TRUE(fakes->games.reportedScores.empty());
  EXPECT_FALSE(ButtonAt(kSubmit)->interactable()) << "the stats pop-up ignores presses under the warning";
  Press("ExtraCanvas/SignInWarningMenu/SignInButton");
  // The sign-in answers through a callback some frames later, not within the press.
  tw->StepFrames(2);
  EXPECT_FALSE(Shown(kWarning));
  EXPECT_TRUE(OnDisk().hasSignedIn);
  EXPECT_TRUE(ButtonAt(kSubmit)->interactable());
}

TEST_F(RewardsMenu, ViewingTheLeaderboardSignedOutGivesTheViewMessageOrWithTheStatsOpenTheSubmitOne) {
  Start(SeenProfile(5));
  // Called directly with the stats closed, which selects the message about viewing. The same
  // warning raised from the open stats pop-up has the message about submitting.
  menu().ShowSignInWarning();
  EXPECT_EQ(TextAt("ExtraCanvas/SignInWarningMenu/MessageText/Fill"), MenuLogic::kSignInToView);
  EXPECT_FALSE(ButtonAt(kShopButton)->interactable());
  Press("ExtraCanvas/SignInWarningMenu/CloseButton");
  EXPECT_TRUE(ButtonAt(kShopButton)->interactable());

  Press(kStatsButton);
  Press(kLeaderboard);
  EXPECT_EQ(TextAt("ExtraCanvas/SignInWarningMenu/MessageText/Fill"), MenuLogic::kSignInToSubmit);
  EXPECT_EQ(fakes->games.leaderboardScreens, 0);
  // Pressed again while the warning is up: the warning must stay as it is.
  Press(kLeaderboard);
  EXPECT_TRUE(Shown(kWarning)) << "the stats pop-up's buttons ignore presses under the warning";
  Press("ExtraCanvas/SignInWarningMenu/CloseButton");
  EXPECT_TRUE(ButtonAt(kLeaderboard)->interactable());
  // Being signed in now lets the same button through to the leaderboard, the first and only time
  // it is opened here.
  fakes->games.authenticated = true;
  Press(kLeaderboard);
  EXPECT_EQ(fakes->games.leaderboardScreens, 1);
}

// ---- Sign-in at load.

TEST_F(RewardsMenu, TheMenuSignsInSilentlyOnlyForAProfileThatSignedInBefore) {
  for (bool before : {false, true}) {
    Save s = SeenProfile(5);
    s.hasSignedIn = before;
    Start(s);
    tw->StepFrames(2);
    // A profile with an earlier sign-in makes exactly one call, with its flag true for silent. One
    // without makes no call, so a new player is not met by a sign-in at load.
    EXPECT_EQ(fakes->games.authenticateCalls, before ? std::vector<bool>{true} : std::vector<bool>{});
    if (before) {
      EXPECT_TRUE(fakes->games.initializedWith && fakes->games.initializedWith->savedGamesEnabled);
      EXPECT_TRUE(fakes->games.activated);
    }
    fakes.reset();
    tw.reset();
  }
}

// ---- Sounds and switches.

TEST_F(RewardsMenu, EffectsOffPlaysNothingAndMusicOffPausesAtOnce) {
  Save s = SeenProfile(5);
  s.bgEffectsBool = true;
  s.bgMusicBool = true;
  Start(s);
  GameObject* ml = GameObject::Find(MenuLogic::kObjectName);
  menu().PlaySound("menuClick");
  // A sound is played by an audio source added to the menu's own object, so the number of sources
  // tells how many sounds were started.
  ASSERT_EQ(ml->GetComponents<AudioSource>().size(), 1u);
  EXPECT_EQ(ml->GetComponents<AudioSource>()[0]->volume, MenuLogic::kSoundVolume);
  menu().SwitchEffectsBool(false);
  // Gives the first click time to end, so that anything still playing afterwards would have to
  // come from the second.
  tw->AdvanceSeconds(1.f);
  menu().PlaySound("menuClick");
  tw->StepFrames(1);
  // The source of the first click may or may not have been removed by now. Either is accepted, as
  // long as no second one was added and none plays.
  EXPECT_TRUE(ml->GetComponents<AudioSource>().size() <= 1u);
  for (AudioSource* a : ml->GetComponents<AudioSource>()) EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(OnDisk().bgEffectsBool);

  // The music has its source on the main camera, apart from the effects on the menu object.
  AudioSource* music = Camera::main()->GetComponent<AudioSource>();
  ASSERT_TRUE(music->isPlaying());
  menu().SwitchBGMusicBool(false);
  // Checked with no frame in between, so the switch has to act on the source itself.
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(OnDisk().bgMusicBool);
}

// ---- The start speed.

TEST_F(RewardsMenu, PickingASpeedAndConfirmingStoresItAndRelabelsThePlayButton) {
  // Seven levels share five labels: 2 and 3 both read as fast, 4 and 5 both as very fast. The
  // stored number still tells them apart.
  const struct {
    const char* button;
    int level;
    const char* label;
  } cases[] = {{"-1", -1, "Very Slow"}, {"0", 0, "Slow"}, {"1", 1, "Medium"}, {"2", 2, "Fast"},
               {"3", 3, "Fast"},        {"4", 4, "Very Fast"}, {"5", 5, "Very Fast"}};
  Start(SeenProfile(5));
  EXPECT_EQ(TextAt(kSpeedText), "Start speed:  Medium");
  for (const auto& c : cases) {
    Press(kSpeedButt);
    Press(std::string("PopupCanvas/SpeedMenu/SpeedButtons/") + c.button);
    // The marker moves as soon as a level is picked, before it is confirmed.
    EXPECT_FLOAT_EQ(At(kSlider)->transform().position().x,
                    At(std::string("PopupCanvas/SpeedMenu/SpeedButtons/") + c.button)->transform().position().x);
    Press("PopupCanvas/SpeedMenu/ConfirmButton");
    EXPECT_FALSE(Shown("PopupCanvas/SpeedMenu"));
    // The default of 99 is not a level, so a key that was not written cannot pass for a stored
    // one. -1 would not do, since it is a level.
    EXPECT_EQ(PlayerPrefs::GetInt(MenuLogic::kLevelKey, 99), c.level);
    EXPECT_EQ(TextAt(kSpeedText), std::string("Start speed:  ") + c.label);
    EXPECT_EQ(TextAt(std::string(kSpeedText) + "/Fill"), std::string("Start speed:  ") + c.label);
    EXPECT_TRUE(ButtonAt(kShopButton)->interactable());
  }
}

TEST_F(RewardsMenu, ClosingWithoutConfirmingStoresNothingAndReopeningShowsTheStoredLevel) {
  Start(SeenProfile(5));
  Press(kSpeedButt);
  const float one = At("PopupCanvas/SpeedMenu/SpeedButtons/1")->transform().position().x;
  EXPECT_FLOAT_EQ(At(kSlider)->transform().position().x, one) << "no stored level: the marker on level 1";
  Press("PopupCanvas/SpeedMenu/SpeedButtons/4");
  Press("PopupCanvas/SpeedMenu/CloseButton");
  // Checks that the key is absent rather than its value, since reading a missing level gives 1 as
  // well.
  EXPECT_FALSE(PlayerPrefs::HasKey(MenuLogic::kLevelKey));
  EXPECT_EQ(TextAt(kSpeedText), "Start speed:  Medium");
  Press(kSpeedButt);
  // The pick of level 4 was dropped on closing, so the marker is set from the stored level again
  // at each opening.
  EXPECT_FLOAT_EQ(At(kSlider)->transform().position().x, one);
}

TEST_F(RewardsMenu, AStoredLevelOutsideTheChoiceReadsAsLevelOneForTheLabelAndTheMarker) {
  // The nearest values on either side of the range from -1 to 5, and one far outside it.
  for (int stored : {-2, 6, 1000000}) {
    // Written before the menu starts, because the label is made from the stored level at load.
    PlayerPrefs::SetInt(MenuLogic::kLevelKey, stored);
    EXPECT_EQ(SpeedMenuScr::StoredLevel(), 1);
    Start(SeenProfile(5));
    EXPECT_EQ(TextAt(kSpeedText), "Start speed:  Medium") << stored;
    Press(kSpeedButt);
    EXPECT_FLOAT_EQ(At(kSlider)->transform().position().x,
                    At("PopupCanvas/SpeedMenu/SpeedButtons/1")->transform().position().x);
    Press("PopupCanvas/SpeedMenu/ConfirmButton");
    // Confirming without a pick stores the level shown by the marker, which replaces the unusable
    // value.
    EXPECT_EQ(PlayerPrefs::GetInt(MenuLogic::kLevelKey, 99), 1);
    fakes.reset();
    tw.reset();
  }
}

TEST(SpeedButtonNames, OnlyTheLevelsOfTheChoiceAreSpeedButtons) {
  EXPECT_EQ(SpeedMenuScr::LevelOfName("-1"), -1);
  EXPECT_EQ(SpeedMenuScr::LevelOfName("5"), 5);
  // The whole name must be a number in the range: a space, a trailing letter or a number too large
  // for an int is refused. The result is an empty optional and not a number, because -1 is a
  // level.
  for (const char* name : {"", "-2", "6", "1x", " 1", "99999999999"}) EXPECT_FALSE(SpeedMenuScr::LevelOfName(name)) << name;
}

// ---- The stats pop-up.

TEST_F(RewardsMenu, TheStatsOfANewProfileAndOfOneWithAWonGameReadAfreshEachOpening) {
  Start(SeenProfile(5));
  Press(kStatsButton);
  EXPECT_EQ(TextAt("PopupCanvas/QuitGame/HighScoreText"), "0");
  EXPECT_EQ(TextAt("PopupCanvas/QuitGame/GamesUnlockedText/Fill"), "8/30");
  Press("PopupCanvas/QuitGame/CloseButton");
  UserData* profile = menu().GetUserData();
  // Copies are changed and handed over together, so the profile's own lists stay as they were
  // until SaveCollection.
  auto unlocked = std::make_shared<StringList>(*profile->GetUnlockedGames());
  auto locked = std::make_shared<StringList>(*profile->GetLockedGames());
  // Added before it is removed, because afterwards index 0 names another game. One game moves
  // across, so 8 becomes 9 and the total stays 30.
  unlocked->Add((*locked)[0]);
  locked->RemoveAt(0);
  profile->SaveCollection(unlocked, locked);
  // The pop-up is opened a second time in the same session, so the new count shows that it reads
  // the profile at each opening.
  Press(kStatsButton);
  EXPECT_EQ(TextAt("PopupCanvas/QuitGame/GamesUnlockedText"), "9/30");
}

}  // namespace
}  // namespace qv
