/*
 * Drives the built menu by pressing its buttons and checks what opens, closes, is saved or reaches
 * the fake services. A table of presses covers the plain open and close actions, one test per row;
 * the tests after it follow longer paths such as page switches, settings, sign-in and the review
 * prompt. The last two leave the menu scene: they set up their own world to see where the same
 * button actions go in the play scene, and what they do when their target is absent.
 */
#include <gtest/gtest.h>

#include "core/buttons/game_button.h"
#include "core/overlay/energy_bg.h"
#include "core/run/gl.h"
#include "core/scenes/play_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/ui/toggle.h"
#include "services/services.h"
#include "frontend/scenes/menu_test_support.h"
#include "frontend/scenes/start_scene.h"

namespace qv {
namespace {

// Each button of the menu, pressed in the scene, reaches the controller's operation of its action:
// what opens or closes tells.
struct MenuPressCase {
  // Names the row in failure messages and, stripped to letters and digits, in the test's own name.
  const char* action;
  const char* first;  // a button pressed before, to open what the case's button sits on; or null
  const char* button;
  const char* shown;   // shown afterwards, or null
  const char* hidden;  // hidden afterwards, or null
};

// A closing row names its opener as `first`, since its button lies in a pop-up that must be shown
// before it can be pressed. The signed-out rows expect the sign-in warning in place of the
// leaderboard or the submission.
const MenuPressCase kMenuPresses[] = {
    {"OpenSettings", nullptr, kSettingsButton, "PopupCanvas/SettingsMenu", nullptr},
    {"CloseSettings", kSettingsButton, "PopupCanvas/SettingsMenu/CloseButton", nullptr, "PopupCanvas/SettingsMenu"},
    {"ViewAchievements", nullptr, "Canvas/MainPage/StatsButton", "PopupCanvas/QuitGame", nullptr},
    {"CancelQuit", "Canvas/MainPage/StatsButton", "PopupCanvas/QuitGame/CloseButton", nullptr, "PopupCanvas/QuitGame"},
    {"EnergyMenu", nullptr, kEnergyButton, "PopupCanvas/EnergyShop", nullptr},
    {"CloseEnergyShop", kEnergyButton, "PopupCanvas/EnergyShop/CloseButton", nullptr, "PopupCanvas/EnergyShop"},
    {"ViewTutorial", nullptr, "Canvas/MainPage/TutorialButton", "PopupCanvas/TutorialMenu", nullptr},
    {"CloseTutorial", "Canvas/MainPage/TutorialButton", "PopupCanvas/TutorialMenu/CloseButton", nullptr,
     "PopupCanvas/TutorialMenu"},
    {"OpenChangeSpeed", nullptr, "Canvas/MainPage/PlayButt/SpeedButt", "PopupCanvas/SpeedMenu", nullptr},
    {"CloseChangeSpeed", "Canvas/MainPage/PlayButt/SpeedButt", "PopupCanvas/SpeedMenu/CloseButton", nullptr,
     "PopupCanvas/SpeedMenu"},
    {"SettingsCheckClearData", kSettingsButton, "PopupCanvas/SettingsMenu/ClearDataButton",
     "ExtraCanvas/ClearDataCheck", nullptr},
    {"ViewLeaderboard (signed out)", "Canvas/MainPage/StatsButton", "PopupCanvas/QuitGame/LeaderboardButton",
     "ExtraCanvas/SignInWarningMenu", nullptr},
    {"SubmitScore (signed out)", "Canvas/MainPage/StatsButton", "PopupCanvas/QuitGame/SubmitScore/SubmitButton",
     "ExtraCanvas/SignInWarningMenu", nullptr},
};

class MenuPress : public MenuFixture, public ::testing::WithParamInterface<MenuPressCase> {};

// Each row starts from a fresh scene, so no pop-up left open by one row can satisfy another.
TEST_P(MenuPress, ReachesTheMenusOperation) {
  const MenuPressCase& c = GetParam();
  Start(SeenProfile(5));
  if (c.first) Press(c.first);
  Press(c.button);
  if (c.shown) {
    EXPECT_TRUE(Shown(c.shown)) << c.action;
  }
  if (c.hidden) {
    EXPECT_FALSE(Shown(c.hidden)) << c.action;
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, MenuPress, ::testing::ValuesIn(kMenuPresses),
                         [](const ::testing::TestParamInfo<MenuPressCase>& p) {
                           // GoogleTest takes only letters, digits and underscores in a parameter
                           // name, so "SubmitScore (signed out)" becomes "SubmitScoresignedout".
                           // The names must stay distinct after this stripping.
                           std::string name;
                           for (char ch : std::string(p.param.action))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

// The shop button stands for the page underneath: it must not take presses while the pop-up is
// open, and must take them again once it is closed.
TEST_F(MenuFixture, AWonGameOpensItsPopupOverThePageUntilClosed) {
  Start(SeenProfile(5));
  menu().OpenWonGameMenu(*Utilities::FindGame("Snake"));
  ASSERT_TRUE(Shown("PopupCanvas/NewCartMenu"));
  EXPECT_EQ(TextAt("PopupCanvas/NewCartMenu/TitleText/Fill"), "Snake");
  EXPECT_FALSE(ButtonAt(kShopButton)->interactable());
  Press("PopupCanvas/NewCartMenu/CloseButton");
  EXPECT_FALSE(Shown("PopupCanvas/NewCartMenu"));
  EXPECT_TRUE(ButtonAt(kShopButton)->interactable());
}

TEST_F(MenuFixture, TheStatsPopupShowsTheProfilesHighScoreAndGames) {
  Save s = SeenProfile(5);
  s.highScore = 12345;
  Start(s);
  Press("Canvas/MainPage/StatsButton");
  EXPECT_EQ(TextAt("PopupCanvas/QuitGame/HighScoreText/Fill"), "12345");
  // The profile here owns eight of the thirty games, so the pop-up reads 8 out of 8 + 22.
  EXPECT_EQ(TextAt("PopupCanvas/QuitGame/GamesUnlockedText/Fill"), "8/30");
}

TEST_F(MenuFixture, PageButtonsSwitchPagesAndBackComesHome) {
  Start(SeenProfile(5));
  for (const auto& c : {std::pair{"Canvas/MainPage/ShopButton", "Canvas/ShopPage"},
                        std::pair{"Canvas/MainPage/CollectButton", "Canvas/CollectionPage"}}) {
    const char* page = c.second;
    Press(c.first);
    ASSERT_TRUE(tw->StepUntil([&] { return Shown(page); }, 60)) << page;
    Press((std::string(page) + "/BackButton").c_str());
    // Waiting for the main page to show is not enough: the switch must also have ended before the
    // next round presses another page button.
    ASSERT_TRUE(tw->StepUntil([&] { return Shown("Canvas/MainPage") && !menu().IsSwitchingPage(); }, 60));
    tw->StepFrames(1);
  }
  EXPECT_EQ(menu().CurrPage(), "Main");
}

// One switch starts on and the other off, so the test sees both states shown and a change in each
// direction. Reading the profile back from disk proves that a press is saved at once, and the
// camera's audio source that the music really stops.
TEST_F(MenuFixture, TheSwitchesShowTheProfileAndReachIt) {
  Save s = SeenProfile(5);
  s.bgEffectsBool = false;
  Start(s);
  Press(kSettingsButton);
  Toggle* music = At("PopupCanvas/SettingsMenu/Switches/BGMusic/Toggle")->GetComponent<Toggle>();
  Toggle* effects = At("PopupCanvas/SettingsMenu/Switches/Effects/Toggle")->GetComponent<Toggle>();
  EXPECT_TRUE(music->isOn());
  EXPECT_FALSE(effects->isOn());
  music->Press();
  EXPECT_FALSE(OnDisk().bgMusicBool);
  EXPECT_FALSE(At("Main Camera")->GetComponent<AudioSource>()->isPlaying());
  effects->Press();
  EXPECT_TRUE(OnDisk().bgEffectsBool);
}

// The same button is pressed twice with a different scripted outcome. After the failure the
// warning stays open with its message, which leaves the button there for the second try; after the
// success it closes and the stats pop-up below takes presses again.
TEST_F(MenuFixture, ASignInFromTheWarningClosesItAndAFailureSaysSo) {
  Start(SeenProfile(5));
  Press("Canvas/MainPage/StatsButton");
  Press("PopupCanvas/QuitGame/LeaderboardButton");
  ASSERT_TRUE(Shown("ExtraCanvas/SignInWarningMenu"));
  // The outcome has to be set before the press that asks for it.
  fakes->games.interactiveSignIn.outcome = Scripted::Failure;
  Press("ExtraCanvas/SignInWarningMenu/SignInButton");
  tw->StepFrames(2);
  EXPECT_TRUE(Shown("ExtraCanvas/SignInWarningMenu"));
  EXPECT_EQ(TextAt("ExtraCanvas/SignInWarningMenu/MessageText"), MenuLogic::kCantSignIn);
  fakes->games.interactiveSignIn.outcome = Scripted::Success;
  Press("ExtraCanvas/SignInWarningMenu/SignInButton");
  tw->StepFrames(2);
  EXPECT_FALSE(Shown("ExtraCanvas/SignInWarningMenu"));
  EXPECT_TRUE(OnDisk().hasSignedIn);
  EXPECT_TRUE(ButtonAt("PopupCanvas/QuitGame/CloseButton")->interactable());
}

TEST_F(MenuFixture, TheReviewPromptsRatingOpensTheStorePage) {
  Start(SeenProfile(5));
  // Shown directly, so the test does not depend on the conditions that bring the prompt up.
  At("ExtraCanvas/ReviewMenu")->SetActive(true);
  Press("ExtraCanvas/ReviewMenu/RateButton");
  // An assertion that ends the test, because the next line reads the first entry.
  ASSERT_EQ(fakes->links.urls.size(), 1u);
  EXPECT_EQ(fakes->links.urls[0], Services::Config().storePageLink);
}

// The shared energy shop buttons decide by the menu's presence: in the play scene they reach the
// overlay.
TEST_F(MenuFixture, TheEnergyShopsCloseReachesTheOverlayInThePlayScene) {
  // The fixture's Start is not used here: the profile is written first, then the world and the
  // fake services are made, and only then is the scene loaded, so the scene finds all of them in
  // place.
  WriteProfile(SeenProfile(5));
  RegisterPlayScene();  // its art and content; the scene is built under its own name here
  SceneManager::RegisterScene("PlayReal", [] { BuildPlayScene(); });
  tw = std::make_unique<TestWorld>(1);
  fakes = std::make_unique<FakeServices>();
  ASSERT_TRUE(tw->LoadScene("PlayReal"));
  tw->StepFrames(2);
  GameObject* shop = At("PopupCanvas/EnergyShop");
  ASSERT_NE(shop, nullptr);
  shop->SetActive(true);
  Press("PopupCanvas/EnergyShop/CloseButton");
  EXPECT_FALSE(shop->activeSelf());
  // The play scene's pause button reaches the run controller.
  GL* gl = At("GL")->GetComponent<GL>();
  // The middle of the 1334 x 750 screen is (667, 375); the button sits 322 below it, at y = 53.
  tw->Tap({667.f, 375.f - 322.f});
  tw->StepFrames(1);
  EXPECT_TRUE(gl->IsPaused());
}

// The start scene holds none of the objects these actions look for, and the button sits on a bare
// object of its own. Calling the methods directly needs no press to reach them.
TEST_F(MenuFixture, AnActionWhoseTargetIsMissingDoesNothingAndLogsOneLine) {
  RegisterStartScene();
  WriteProfile(SeenProfile(5));
  tw = std::make_unique<TestWorld>(1);
  fakes = std::make_unique<FakeServices>();
  ASSERT_TRUE(tw->LoadScene(kStartSceneName));
  GameButton* b = GameObject::Create("Stray")->AddComponent<GameButton>();
  for (void (GameButton::*action)() : {&GameButton::OpenSettings, &GameButton::PauseGame, &GameButton::CloseEnergyShop,
                                       &GameButton::NextTutPage, &GameButton::BuyNewGame, &GameButton::RefillEnergy}) {
    // A new capture for every action, so each count starts at zero and one action's line cannot
    // make up for another's silence.
    LogCapture log;
    (b->*action)();
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

}  // namespace
}  // namespace qv
