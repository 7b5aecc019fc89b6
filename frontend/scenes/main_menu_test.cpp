/*
 * Runs the main menu scene in a test world and checks what it shows, which buttons respond and
 * what reaches the profile on disk. Most tests hand a profile to Start, press buttons by their
 * object path, advance the world, and then read labels and visibility from the scene or the saved
 * values through OnDisk. The controller works on copies of the profile, so a test that steps no
 * frame sees the state before the copy. Page switches take time to fade, so tests advance by set
 * times to look inside a fade or wait for a condition to see its end. The layout tests compare
 * laid-out rectangles instead, and the speed label is checked with no scene at all.
 */
#include <gtest/gtest.h>

#include "core/buttons/game_button.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "frontend/scenes/menu_test_support.h"
#include "testing/laid_out_rect.h"

namespace qv {
namespace {

// Object paths as canvas, then pop-up name. They have to match the names given when
// BuildMenuPopups fills its two canvases: a pop-up added there is covered by the tests that loop
// over this list only once its path is here too.
constexpr const char* kPopups[] = {"PopupCanvas/QuitGame",        "PopupCanvas/TutorialOption", "PopupCanvas/EnergyShop",
                                   "PopupCanvas/TutorialMenu",    "PopupCanvas/SettingsMenu",   "PopupCanvas/EnergyWarning",
                                   "PopupCanvas/NewCartMenu",     "PopupCanvas/SpeedMenu",      "ExtraCanvas/ClearDataCheck",
                                   "ExtraCanvas/ReviewMenu",      "ExtraCanvas/SubmittedMenu",  "ExtraCanvas/SignInWarningMenu"};

// The scene is built with "0/30" in the games label, so reading "8/30" shows that the profile was
// copied into it. Labels with an outline are two text objects, the outer one and its fill, and
// both are read because a change to only one of them would leave the old text showing.
TEST_F(MenuFixture, ANewProfileShowsTheMainPageWithFullEnergyAndEightGames) {
  Start();
  EXPECT_EQ(menu().CurrPage(), "Main");
  EXPECT_TRUE(Shown("Canvas/MainPage"));
  EXPECT_FALSE(Shown("Canvas/ShopPage"));
  EXPECT_FALSE(Shown("Canvas/CollectionPage"));
  for (const char* popup : kPopups) EXPECT_FALSE(Shown(popup)) << popup;
  EXPECT_EQ(TextAt("Canvas/MainPage/CollectButton/UnlockedText"), "Games unlocked: 8/30");
  EXPECT_EQ(TextAt("Canvas/MainPage/CollectButton/UnlockedText/Fill"), "Games unlocked: 8/30");
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/EnergyBar/EnergyText"), "5/5");
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/EnergyBar/EnergyText/EnergyTextFill"), "5/5");
  EXPECT_FALSE(Shown("Canvas/ToolbarButtons/BarButtons/EnergyBar/DropDown"));
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/CoinBar/MainText"), "0");
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/CoinBar/MainTextFill"), "0");
  EXPECT_EQ(TextAt("Canvas/MainPage/PlayButt/SpeedButt/SpeedText/Fill"), "Start speed:  Medium");
  EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
  Shot("menu-main");
}

// The values differ from a new profile's, so none of them can come from the defaults: 605 seconds
// read as 10:05, and two units out of five scale the bar to 2 / 5 = 0.4.
TEST_F(MenuFixture, ThePartsShowTheProfilesEnergyCoinsAndTimeLeft) {
  Save s = SeenProfile(2);
  s.coins = 345;
  s.energyTimer = 605.f;
  Start(s);
  EXPECT_EQ(menu().UserEnergy(), 2);
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/EnergyBar/EnergyText"), "2/5");
  EXPECT_FLOAT_EQ(At("Canvas/ToolbarButtons/BarButtons/EnergyBar/EnergySq")->transform().localScale.x, 0.4f);
  EXPECT_TRUE(Shown("Canvas/ToolbarButtons/BarButtons/EnergyBar/DropDown"));
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/EnergyBar/DropDown/TimeText/TimeTextFill"), "10:05");
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/CoinBar/MainTextFill"), "345");
}

// One press of Play and its outcome. With a popup set, the test expects no run and compares the
// energy with the starting value; energyAfter is compared only when popup is null and the run
// loads.
struct PlayCase {
  const char* name;
  int energy;
  bool seen;
  const char* popup;  // shown at once instead of a run, or null
  int energyAfter;
};

class PlayPress : public MenuFixture, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayPress, OffersTheTutorialRefusesWithoutEnergyOrSpendsOneUnit) {
  const PlayCase& c = GetParam();
  Save s = SeenProfile(c.energy);
  s.seenTutorial = c.seen;
  Start(s);
  Press(kPlayButt);
  if (c.popup) {
    // At once, with no fade, and the page's buttons ignore presses until it closes.
    EXPECT_TRUE(Shown(c.popup));
    // A pop-up over the page blocks the page's own buttons but leaves the toolbar's usable, which
    // is why the settings button is expected to stay interactable here.
    EXPECT_FALSE(menu().IsSwitchingPage());
    EXPECT_FALSE(ButtonAt(kShopButton)->interactable());
    EXPECT_TRUE(ButtonAt(kSettingsButton)->interactable());
    Press(kShopButton);
    // Half a second is longer than the fade of a third of a second, so a page switch wrongly
    // started by the blocked button would be over and show in CurrPage.
    tw->AdvanceSeconds(0.5f);
    EXPECT_EQ(menu().CurrPage(), "Main");
    EXPECT_EQ(menu().UserEnergy(), c.energy);
    EXPECT_FALSE(InPlay());
    return;
  }
  // The page fades out over a third of a second, then goes; then the run loads with one unit spent.
  EXPECT_TRUE(menu().IsSwitchingPage());
  // Still inside the fade, so the page must be visible and the run not yet loaded.
  tw->AdvanceSeconds(0.2f);
  EXPECT_TRUE(Shown("Canvas/MainPage"));
  EXPECT_FALSE(InPlay());
  ASSERT_TRUE(tw->StepUntil([&] { return InPlay(); }, 60));
  // Read from disk because the menu is gone once the run has loaded: the spent unit has to be
  // written before the scene changes.
  EXPECT_EQ(OnDisk().energy, c.energyAfter);
}

// The two energy cases mark the limit: one unit is enough and leaves 0, none is refused.
// TutorialUnseenNoEnergy fixes the order of the checks, since the tutorial offer comes up before
// the lack of energy is reported.
INSTANTIATE_TEST_SUITE_P(
    Energies, PlayPress,
    ::testing::Values(PlayCase{"NoEnergy", 0, true, "PopupCanvas/EnergyWarning", 0},
                      PlayCase{"OneUnit", 1, true, nullptr, 0}, PlayCase{"Full", 5, true, nullptr, 4},
                      PlayCase{"TutorialUnseen", 5, false, "PopupCanvas/TutorialOption", 5},
                      PlayCase{"TutorialUnseenNoEnergy", 0, false, "PopupCanvas/TutorialOption", 0}),
    [](const ::testing::TestParamInfo<PlayCase>& p) { return std::string(p.param.name); });

TEST_F(MenuFixture, ClosingTheEnergyWarningMakesThePageButtonsWorkAgain) {
  Start(SeenProfile(0));
  Press(kPlayButt);
  Shot("menu-energy-warning");
  Press("PopupCanvas/EnergyWarning/CloseButton");
  EXPECT_FALSE(Shown("PopupCanvas/EnergyWarning"));
  EXPECT_TRUE(ButtonAt(kShopButton)->interactable());
  Press(kShopButton);
  ASSERT_TRUE(tw->StepUntil([&] { return Shown("Canvas/ShopPage"); }, 60));
}

// Closing the offer with "Not now" starts no run, yet the flag must already be on disk. The second
// press then goes straight to the run and takes the energy from 5 to 4.
TEST_F(MenuFixture, TheTutorialOfferMarksTheTutorialSeenSoTheNextPlayRunsAtOnce) {
  Start();
  EXPECT_FALSE(menu().SeenTutorial());
  Press(kPlayButt);
  ASSERT_TRUE(Shown("PopupCanvas/TutorialOption"));
  Shot("menu-tutorial-option");
  Press("PopupCanvas/TutorialOption/CloseButton");
  EXPECT_FALSE(Shown("PopupCanvas/TutorialOption"));
  EXPECT_TRUE(OnDisk().seenTutorial);
  Press(kPlayButt);
  EXPECT_FALSE(Shown("PopupCanvas/TutorialOption"));
  ASSERT_TRUE(tw->StepUntil([&] { return InPlay(); }, 60));
  EXPECT_EQ(OnDisk().energy, 4);
}

// Unlike closing the offer, skipping goes on to the run with no second press. Spending a unit from
// full energy also starts the countdown at its whole length.
TEST_F(MenuFixture, SkippingTheTutorialStartsTheRun) {
  Start();
  Press(kPlayButt);
  Press("PopupCanvas/TutorialOption/SkipButton");
  EXPECT_FALSE(Shown("PopupCanvas/TutorialOption"));
  ASSERT_TRUE(tw->StepUntil([&] { return InPlay(); }, 60));
  EXPECT_TRUE(OnDisk().seenTutorial);
  EXPECT_EQ(OnDisk().energy, 4);
  // The countdown's first step takes its frame at once.
  EXPECT_NEAR(OnDisk().energyTimer, UserData::kEnergyTimeOverall, 0.05f);
}

// The second call comes 0.1 seconds into the fade. It must be dropped and not queued: after
// another full second, long enough for a queued switch to run, the shop is still the page shown.
TEST_F(MenuFixture, ASecondPageSwitchWhileOneFadesIsDropped) {
  Start(SeenProfile(5));
  menu().SwitchPage("Shop");
  tw->AdvanceSeconds(0.1f);
  menu().SwitchPage("Collection");
  tw->AdvanceSeconds(1.f);
  EXPECT_EQ(menu().CurrPage(), "Shop");
  EXPECT_TRUE(Shown("Canvas/ShopPage"));
  EXPECT_FALSE(Shown("Canvas/CollectionPage"));
  EXPECT_FALSE(Shown("Canvas/MainPage"));
  Shot("menu-shop");
  Press("Canvas/ShopPage/BackButton");
  tw->AdvanceSeconds(1.f);
  EXPECT_EQ(menu().CurrPage(), "Main");
  EXPECT_TRUE(Shown("Canvas/MainPage"));
}

// Fading changes the alpha of the page's graphics, so the colours are kept beforehand and must
// come back exactly. At 0.25 of about 0.33 seconds an even fade has roughly a quarter of the alpha
// left, hence the limit of 0.5.
TEST_F(MenuFixture, SwitchingToTheShownPageFadesItOutAndBackToItsColours) {
  Start(SeenProfile(5));
  Text* title = At("Canvas/MainPage/Title/Fill")->GetComponent<Text>();
  Image* play = At(kPlayButt)->GetComponent<Image>();
  const Color titleCol = title->color;
  const Color playCol = play->color;
  menu().SwitchPage("Main");
  tw->AdvanceSeconds(0.25f);
  EXPECT_LT(title->color.a, 0.5f);
  // IsSwitchingPage turns false at the end of the fade-out, while the fade-in is still to come.
  // That is why the title is still nearly transparent just after this wait.
  ASSERT_TRUE(tw->StepUntil([&] { return !menu().IsSwitchingPage(); }, 60));
  tw->StepFrames(1);
  // Hidden at the end of the fade-out, then shown again and faded in from transparent.
  EXPECT_TRUE(Shown("Canvas/MainPage"));
  EXPECT_LT(title->color.a, 0.2f);
  tw->AdvanceSeconds(0.5f);
  EXPECT_EQ(title->color, titleCol);
  EXPECT_EQ(play->color, playCol);
  EXPECT_EQ(menu().CurrPage(), "Main");
}

// The world is set up by hand instead of through Start so that the test can stop right after the
// scene loads, before a frame has run. The profile has to be on disk before that load.
TEST_F(MenuFixture, TheBackgroundBeforeTheCopyWritesNothingAndTheReturnCopiesTheFile) {
  WriteProfile(SeenProfile(3));
  tw = std::make_unique<TestWorld>(1);
  fakes = std::make_unique<FakeServices>();
  ASSERT_TRUE(tw->LoadScene(kMainMenuSceneName));
  const auto before = ReadBytes(UserData::SavePath());
  // An energy of -1 means the profile has not been copied yet. Going to the background normally
  // writes the working copies, so writing now would replace the stored 3 with that marker.
  ASSERT_EQ(menu().UserEnergy(), -1);
  tw->Pause(true);
  EXPECT_EQ(ReadBytes(UserData::SavePath()), before);
  tw->Pause(false);
  tw->StepFrames(2);
  EXPECT_EQ(menu().UserEnergy(), 3);
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/EnergyBar/EnergyText"), "3/5");
}

// LoseEnergy changes the controller's working copy from 5 to 4, and the pause is what this test
// relies on to bring it to disk.
TEST_F(MenuFixture, TheBackgroundWritesTheWorkingCopies) {
  Start(SeenProfile(5));
  menu().LoseEnergy();
  tw->Pause(true);
  EXPECT_EQ(OnDisk().energy, 4);
}

TEST_F(MenuFixture, ADataResetShowsANewProfilesValuesAndKeepsTheTutorialFlag) {
  Save s = SeenProfile(2);
  s.coins = 500;
  for (const char* t : {"Boxing", "Snake"}) s.unlockedGames.Add(t);
  Start(s);
  ASSERT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/CoinBar/MainText"), "500");
  Press(kSettingsButton);
  Press("PopupCanvas/SettingsMenu/ClearDataButton");
  ASSERT_TRUE(Shown("ExtraCanvas/ClearDataCheck"));
  // A pop-up on the extra canvas blocks more than one over the page does: the settings pop-up
  // beneath it and the toolbar stop responding as well, until it closes.
  EXPECT_FALSE(ButtonAt("PopupCanvas/SettingsMenu/CloseButton")->interactable());
  EXPECT_FALSE(ButtonAt(kSettingsButton)->interactable());
  Shot("menu-clear-data");
  Press("ExtraCanvas/ClearDataCheck/YesButton");
  tw->StepFrames(2);
  EXPECT_FALSE(Shown("ExtraCanvas/ClearDataCheck"));
  EXPECT_TRUE(ButtonAt("PopupCanvas/SettingsMenu/CloseButton")->interactable());
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/EnergyBar/EnergyText"), "5/5");
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/CoinBar/MainTextFill"), "0");
  EXPECT_EQ(TextAt("Canvas/MainPage/CollectButton/UnlockedText/Fill"), "Games unlocked: 8/30");
  EXPECT_TRUE(menu().SeenTutorial());
}

// Settings is open, so the page's buttons are off. Closing a warning that is not shown must do
// nothing; if it switched buttons back on regardless, the page under the settings would accept
// presses.
TEST_F(MenuFixture, ClosingTheSignInWarningWhenItIsNotShownLeavesEveryButtonAsItWas) {
  Start(SeenProfile(5));
  Press(kSettingsButton);
  ASSERT_FALSE(ButtonAt(kShopButton)->interactable());
  menu().CloseSignInWarning();
  EXPECT_FALSE(ButtonAt(kShopButton)->interactable());
  EXPECT_TRUE(Shown("PopupCanvas/SettingsMenu"));
  // Shown, it closes and the page works again.
  Press("PopupCanvas/SettingsMenu/CloseButton");
  Press("Canvas/MainPage/StatsButton");
  menu().ShowSignInWarning();
  // Compared with the controller's constant because showing the warning sets its message, whatever
  // text the scene was built with.
  EXPECT_EQ(TextAt("ExtraCanvas/SignInWarningMenu/MessageText/Fill"), MenuLogic::kSignInToSubmit);
  EXPECT_FALSE(ButtonAt("PopupCanvas/QuitGame/CloseButton")->interactable());
  Press("ExtraCanvas/SignInWarningMenu/CloseButton");
  EXPECT_FALSE(Shown("ExtraCanvas/SignInWarningMenu"));
  EXPECT_TRUE(ButtonAt("PopupCanvas/QuitGame/CloseButton")->interactable());
}

// Switching the object off in mid-fade stops the fade before it can finish and clear its own mark.
// The mark must therefore be gone when the object is active again, or each later switch would be
// dropped as a second one.
TEST_F(MenuFixture, HidingTheControllerMidFadeDoesNotLeavePageSwitchesDropped) {
  Start(SeenProfile(5));
  menu().SwitchPage("Shop");
  tw->StepFrames(3);
  GameObject* ml = At("ML");
  ml->SetActive(false);
  tw->StepFrames(1);
  ml->SetActive(true);
  EXPECT_FALSE(menu().IsSwitchingPage());
  menu().SwitchPage("Collection");
  ASSERT_TRUE(tw->StepUntil([&] { return Shown("Canvas/CollectionPage"); }, 60));
  EXPECT_EQ(menu().CurrPage(), "Collection");
}

// The profile may be found loaded before the controller's creation is over: the copy still waits
// for the bars it fills.
TEST_F(MenuFixture, AProfileLoadedBeforeTheControllerStillFillsTheBars) {
  Save s = SeenProfile(3);
  s.coins = 42;
  Start(s);
  // Renamed and switched off as well as destroyed, so that a lookup of "ML" finds the object
  // created below even if the old one has not gone yet.
  GameObject* old = At("ML");
  old->name = "OldML";
  old->SetActive(false);
  Destroy(old);
  // What the first controller wrote goes, so only the second one's copy can fill the bars.
  for (const char* path : {"Canvas/ToolbarButtons/BarButtons/CoinBar/MainText", "Canvas/MainPage/CollectButton/UnlockedText"})
    At(path)->GetComponent<Text>()->text = "";
  // Written afresh so that the new profile component loads these values, whatever the first
  // controller left in the file.
  WriteProfile(s);
  // The components are added in the reverse of the order BuildMainMenuScene uses, which puts the
  // controller first.
  GameObject* ml = GameObject::Create(MenuLogic::kObjectName);
  ml->AddComponent<UserData>();  // loads at once
  ml->AddComponent<MenuLogic>();
  tw->StepFrames(2);
  EXPECT_EQ(menu().UserEnergy(), 3);
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/CoinBar/MainText"), "42");
  EXPECT_EQ(TextAt("Canvas/MainPage/CollectButton/UnlockedText"), "Games unlocked: 8/30");
}

// The scene builds the source with playOnAwake off, so playback here comes from the controller
// after it has read the switch. Each round drops its world and services, and the next Start works
// on a fresh scene.
TEST_F(MenuFixture, MusicPlaysOnTheMainCameraUnlessSwitchedOff) {
  for (bool on : {true, false}) {
    Save s = SeenProfile(5);
    s.bgMusicBool = on;
    Start(s);
    AudioSource* music = At("Main Camera")->GetComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_NE(music->clip, nullptr);
    EXPECT_EQ(music->isPlaying(), on) << on;
    fakes.reset();
    tw.reset();
  }
}

// The pop-ups are switched on directly, one at a time, without the controller, so this checks only
// that each is built with a panel, a title and at least one button. The picture takes the part of
// the path after the slash, as in "menu-QuitGame".
TEST_F(MenuFixture, EveryPopupForALook) {
  Start(SeenProfile(5));
  for (const char* popup : kPopups) {
    GameObject* p = At(popup);
    ASSERT_NE(p, nullptr) << popup;
    p->SetActive(true);
    EXPECT_NE(p->transform().Find("Panel"), nullptr) << popup;
    EXPECT_NE(p->transform().Find("Title"), nullptr) << popup;
    EXPECT_FALSE(p->GetComponentsInChildren<Button>().empty()) << popup;
    std::string name(popup);
    Shot("menu-" + name.substr(name.find('/') + 1));
    p->SetActive(false);
  }
}

TEST_F(MenuFixture, ThePopupsOfTheToolbarLeaveEveryPartOfItInView) {
  // Below full energy the countdown hangs under the energy bar, the lowest part of the toolbar.
  Start(SeenProfile(2));
  ASSERT_TRUE(Shown("Canvas/ToolbarButtons/BarButtons/EnergyBar/DropDown"));
  const auto parts = At("Canvas/ToolbarButtons")->GetComponentsInChildren<Graphic>();
  ASSERT_FALSE(parts.empty());
  for (const auto& [button, popup] : {std::pair{kSettingsButton, "PopupCanvas/SettingsMenu"},
                                      std::pair{kEnergyButton, "PopupCanvas/EnergyShop"}}) {
    Press(button);
    ASSERT_TRUE(Shown(popup)) << popup;
    const Rect panel = LaidOutRect(*At(std::string(popup) + "/Panel"));
    for (Graphic* part : parts)
      EXPECT_FALSE(Overlap(panel, LaidOutRect(part->gameObject()))) << popup << " covers " << part->gameObject().name;
    // Closed before the next round so that the two pop-ups are never open together.
    menu().ClosePopups();
  }
}

// A text may lie wholly outside the panel or be wholly hidden by it, but not be cut. The small
// panel is 252 high around y = -46, so it spans -172 to 80: the tagline's box starts at 84, the
// row of page buttons ends at -175, and the play button, from -55 to 75, is covered whole.
TEST_F(MenuFixture, NoPopupOverAnotherRunsAnEdgeThroughATextOfTheMainPage) {
  // Each of them also opens over the main page alone (the review prompt, the sign-in warning).
  Start(SeenProfile(5));
  const auto texts = At("Canvas/MainPage")->GetComponentsInChildren<Text>();
  for (const char* popup : {"ExtraCanvas/ClearDataCheck", "ExtraCanvas/ReviewMenu", "ExtraCanvas/SubmittedMenu",
                            "ExtraCanvas/SignInWarningMenu"}) {
    At(popup)->SetActive(true);
    const Rect panel = LaidOutRect(*At(std::string(popup) + "/Panel"));
    for (Text* text : texts) {
      const Rect r = LaidOutRect(text->gameObject());
      EXPECT_TRUE(!Overlap(panel, r) || Encloses(panel, r)) << popup << " cuts across \"" << text->text << "\"";
    }
    At(popup)->SetActive(false);
  }
}

// The choice runs from -1 to 5, and neighbouring levels share a label: 2 and 3 are both "Fast", 4
// and 5 both "Very Fast". A stored level outside that range falls back to "Medium" and does not
// take the nearest end's label.
TEST(SpeedLabel, EachLevelOfTheChoiceAndLevelsBeyondItReadAsTheDefault) {
  const std::pair<int, const char*> cases[] = {{-1, "Very Slow"}, {0, "Slow"},      {1, "Medium"},
                                               {2, "Fast"},       {3, "Fast"},      {4, "Very Fast"},
                                               {5, "Very Fast"},  {-9, "Medium"},   {1000, "Medium"}};
  for (const auto& [level, label] : cases) EXPECT_EQ(MenuLogic::SpeedLabel(level), std::string("Start speed:  ") + label);
}

// The level is stored before Start because the label is filled as the menu starts, and 4 gives a
// text other than the "Medium" the scene is built with. The key is removed at the end so that the
// level does not carry over into another test.
TEST_F(MenuFixture, TheStoredStartSpeedLabelsThePlayButton) {
  PlayerPrefs::SetInt(MenuLogic::kLevelKey, 4);
  Start(SeenProfile(5));
  EXPECT_EQ(TextAt("Canvas/MainPage/PlayButt/SpeedButt/SpeedText"), "Start speed:  Very Fast");
  PlayerPrefs::DeleteKey(MenuLogic::kLevelKey);
}

}  // namespace
}  // namespace qv
