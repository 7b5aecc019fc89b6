// The main menu's pop-ups: the ones over the pages on "PopupCanvas", and those over another pop-up
// (the clear-data question, the review prompt, the leaderboard result, the sign-in warning) on
// "ExtraCanvas". Each has its panel, title, one line saying what it is for, and clear buttons.
#include "core/buttons/game_button.h"
#include "core/buttons/gps_script.h"
#include "core/overlay/overlay_art.h"
#include "core/overlay/overlay_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "frontend/menu/settings_menu_scr.h"
#include "frontend/menu/speed_menu_scr.h"
#include "frontend/menu/stats_menu_scr.h"
#include "frontend/scenes/main_menu_scene.h"
#include "frontend/scenes/shop_layout.h"
#include "frontend/tutorial/tutorial_layout.h"
#include "core/overlay/overlay_widgets.h"

namespace qv {

namespace {

using namespace widgets;
using namespace overlay_art;

const Vector2 kPopupPanel{720.f, 460.f};
const Vector2 kPopupButton{240.f, 84.f};
constexpr float kButtonRowY = -150.f;
// The pop-ups over another stand between the main page's tagline and its row of page buttons, so
// that no edge of theirs runs through a text: the title, the tagline and the buttons' labels stay
// whole around them when one opens over the page alone, and over the stats pop-up its high score
// stays in view above.
const Vector2 kSmallPanel{640.f, 252.f};
const Vector2 kSmallCentre{0.f, -46.f};
const Vector2 kSmallButton{240.f, 72.f};
constexpr float kSmallMessageY = 0.f;
constexpr float kSmallRowY = -78.f;
// Settings is the tallest of the pop-ups: it stands clear of the toolbar, whose bars, buttons and
// energy countdown stay whole (dimmed) above it, and it covers the main page's title and social
// buttons whole.
const Vector2 kSettingsPanel{820.f, 570.f};
const Vector2 kSettingsCentre{0.f, -80.f};

/// One of the small pop-ups over another, with its title and message; the caller adds its two buttons.
GameObject* SmallPopup(GameObject* canvas, const std::string& name, const std::string& title,
                       const std::string& message, int messageSize) {
  GameObject* p = Popup(canvas, name, kSmallPanel, title, kSmallCentre);
  Message(p, kSmallCentre + Vector2{0.f, kSmallMessageY}, {580.f, 70.f}, message, messageSize);
  return p;
}
/// Where the left (-1) or right (+1) button of a small pop-up sits.
Vector2 SmallButton(float side) { return kSmallCentre + Vector2{140.f * side, kSmallRowY}; }

void BuildStats(GameObject* canvas) {
  GameObject* p = Popup(canvas, "QuitGame", kPopupPanel, "STATS");
  Label("HighScoreCaption", p, UiRect::Centered({-150.f, 100.f}, {300.f, 50.f}), "High score", 32, Color::white());
  Pair(p, "HighScoreText", "Fill", UiRect::Centered({150.f, 100.f}, {300.f, 50.f}), "0", 36, Color::white());
  Label("GamesUnlockedCaption", p, UiRect::Centered({-150.f, 50.f}, {300.f, 44.f}), "Games unlocked", 28, kLightBlue);
  Pair(p, "GamesUnlockedText", "Fill", UiRect::Centered({150.f, 50.f}, {300.f, 44.f}), "0/30", 30, kLightBlue);
  GameObject* submit = CreateUiObject("SubmitScore", p, UiRect::Centered({-130.f, -40.f}, {240.f, 84.f}));
  FaceButton(submit, "SubmitButton", {}, kPopupButton, kGreen, "Submit score", 28, &GameButton::SubmitScore);
  FaceButton(p, "LeaderboardButton", {130.f, -40.f}, kPopupButton, kBlue, "Leaderboard", 28,
             &GameButton::ViewLeaderboard);
  FaceButton(p, "QuitButton", {-130.f, kButtonRowY}, kPopupButton, kRed, "Quit game", 30, &GameButton::ConfirmQuit);
  FaceButton(p, "CloseButton", {130.f, kButtonRowY}, kPopupButton, kPlum, "Close", 32, &GameButton::CancelQuit);
  p->AddComponent<StatsMenuScr>();
}

void BuildTutorialOption(GameObject* canvas) {
  GameObject* p = Popup(canvas, "TutorialOption", kPopupPanel, "FIRST RUN?");
  Message(p, {0.f, 45.f}, {640.f, 130.f}, "Four games play at once and a tap acts in the game under it. Have a quick look at how to play?");
  FaceButton(p, "ViewButton", {-240.f, kButtonRowY}, {210.f, 84.f}, kGreen, "Show me", 32, &GameButton::ViewTutorial);
  FaceButton(p, "SkipButton", {0.f, kButtonRowY}, {210.f, 84.f}, kBlue, "Just play", 32, &GameButton::SkipTutorial);
  FaceButton(p, "CloseButton", {240.f, kButtonRowY}, {210.f, 84.f}, kPlum, "Not now", 32,
             &GameButton::CloseTutorialOption);
}

void BuildTutorialMenu(GameObject* canvas) { BuildTutorialPopup(canvas); }

void BuildSettings(GameObject* canvas) {
  GameObject* p = Popup(canvas, "SettingsMenu", kSettingsPanel, "SETTINGS", kSettingsCentre);
  GameObject* switches = CreateUiObject("Switches", p, UiRect::Centered({0.f, 18.f}, {420.f, 188.f}));
  SwitchRow(switches, "BGMusic", "Music", 62.f, &GameButton::MenuBGMusicBool);
  SwitchRow(switches, "Effects", "Sound effects", 0.f, &GameButton::MenuEffectsBool);
  SwitchRow(switches, "Notifications", "Notifications", -62.f, &GameButton::MenuNotificationsBool);
  // The game services: signing in opens the cloud save, both ways.
  const Vector2 serviceButton{250.f, 76.f};
  const UiRect services = UiRect::Centered({0.f, -167.f}, {560.f, 168.f});
  GameObject* gp = CreateUiObject("GPHolder", p, services);
  FaceButton(gp, "SignInButton", {-135.f, 42.f}, serviceButton, kBlue, "Sign in", 30, &GameButton::SettingsSignIn);
  FaceButton(gp, "SignOutButton", {135.f, 42.f}, serviceButton, kPlum, "Sign out", 30, &GameButton::SettingsSignOut);
  FaceButton(gp, "LoadSave", {-135.f, -42.f}, serviceButton, kTeal, "Load cloud save", 26, &GameButton::ShowSaveUI);
  FaceButton(gp, "CloudSave", {135.f, -42.f}, serviceButton, kGreen, "Save to cloud", 26,
             &GameButton::SaveGameToCloud);
  // The services' own sign-in switch and leaderboard, for a control bound to them.
  gp->AddComponent<GPSScript>();
  // The other platform's services would sit here; this build has none.
  CreateUiObject("IOSHolder", p, services)->SetActive(false);
  FaceButton(p, "ClearDataButton", {-135.f, -295.f}, serviceButton, kRed, "Clear data", 30,
             &GameButton::SettingsCheckClearData);
  FaceButton(p, "CloseButton", {135.f, -295.f}, serviceButton, kPlum, "Close", 32, &GameButton::CloseSettings);
  p->AddComponent<SettingsMenuScr>();
}

void BuildEnergyWarning(GameObject* canvas) {
  GameObject* p = Popup(canvas, "EnergyWarning", kPopupPanel, "OUT OF ENERGY");
  Picture("Bolt", p, UiRect::Centered({0.f, 95.f}, {72.f, 72.f}), kBolt, Color::white());
  Message(p, {0.f, 10.f}, {640.f, 90.f}, "A run needs one energy. It comes back one unit every 20 minutes.");
  Button* watch = FaceButton(p, "WatchAdButton", {-225.f, kButtonRowY}, {210.f, 84.f}, kBlue, "", 28,
                             &GameButton::WatchAd);
  Picture("Video", &watch->gameObject(), UiRect::Centered({-76.f, 2.f}, {42.f, 42.f}), kVideo, Color::white());
  Label("Label", &watch->gameObject(), UiRect::Centered({26.f, 0.f}, {140.f, 60.f}), "+2 energy", 24, Color::white());
  FaceButton(p, "EnergyShopButton", {0.f, kButtonRowY}, {210.f, 84.f}, kGreen, "Energy shop", 28,
             &GameButton::EnergyMenu);
  FaceButton(p, "CloseButton", {225.f, kButtonRowY}, {210.f, 84.f}, kPlum, "Close", 32, &GameButton::CloseEnergyWarning);
}

void BuildNewCart(GameObject* canvas) {
  GameObject* p = Popup(canvas, "NewCartMenu", kPopupPanel, "NEW GAME!");
  BuildNewCartParts(p);
  Message(p, {90.f, -30.f}, {380.f, 110.f}, "joins your collection and can come up in your next runs.");
  FaceButton(p, "CloseButton", {0.f, kButtonRowY}, kPopupButton, kGreen, "Great", 32, &GameButton::CancelNewCart);
}

void BuildSpeedMenu(GameObject* canvas) {
  GameObject* p = Popup(canvas, "SpeedMenu", {820.f, 460.f}, "START SPEED");
  Message(p, {0.f, 100.f}, {740.f, 50.f}, "Pick how fast your runs begin: 1 is the normal speed.", 26);
  GameObject* row = CreateUiObject("SpeedButtons", p, UiRect::Centered({0.f, 10.f}, {700.f, 90.f}));
  // Named by their level: the marker takes the level from the button it moves to.
  for (int level = -1; level <= 5; ++level) {
    const std::string name = std::to_string(level);
    Button* b = FaceButton(row, name, {100.f * static_cast<float>(level - 2), 0.f}, {84.f, 84.f}, kBlue, name, 32, nullptr);
    BindPress(*b, &GameButton::ChangeSpeed, &b->gameObject());
  }
  Picture("Slider", p, UiRect::Centered({-100.f, -50.f}, {60.f, 14.f}), kPanel, kYellow, true);
  FaceButton(p, "ConfirmButton", {-130.f, kButtonRowY}, kPopupButton, kGreen, "Set", 32, &GameButton::SetSpeedChanged);
  FaceButton(p, "CloseButton", {130.f, kButtonRowY}, kPopupButton, kPlum, "Cancel", 32, &GameButton::CloseChangeSpeed);
  p->AddComponent<SpeedMenuScr>();
}

void BuildClearDataCheck(GameObject* canvas) {
  GameObject* p = SmallPopup(canvas, "ClearDataCheck", "CLEAR DATA?",
                             "Coins, energy, high score and games go back to a new profile's.", 26);
  FaceButton(p, "YesButton", SmallButton(-1.f), kSmallButton, kRed, "Clear", 32, &GameButton::ClearUserData);
  FaceButton(p, "NoButton", SmallButton(1.f), kSmallButton, kPlum, "Keep", 32, &GameButton::CloseClearDataCheck);
}

void BuildReview(GameObject* canvas) {
  GameObject* p = SmallPopup(canvas, "ReviewMenu", "ENJOYING IT?",
                             "A rating in the store helps the game find new players.", 26);
  FaceButton(p, "RateButton", SmallButton(-1.f), kSmallButton, kGreen, "Rate", 32, &GameButton::OpenReviewPage);
  FaceButton(p, "LaterButton", SmallButton(1.f), kSmallButton, kPlum, "No thanks", 30, &GameButton::CancelReview);
}

void BuildSubmitted(GameObject* canvas) {
  GameObject* p = SmallPopup(canvas, "SubmittedMenu", "LEADERBOARD", "Submitted successfully to leaderboard", 28);
  // The first button: usable only after a report that went through.
  FaceButton(p, "LeaderboardButton", SmallButton(-1.f), kSmallButton, kBlue, "View", 32,
             &GameButton::ViewLeaderboard);
  FaceButton(p, "CloseButton", SmallButton(1.f), kSmallButton, kPlum, "Close", 32, &GameButton::CloseSubmitCheck);
}

void BuildSignInWarning(GameObject* canvas) {
  GameObject* p = SmallPopup(canvas, "SignInWarningMenu", "NOT SIGNED IN",
                             "Please sign in to google play services to view leaderboards", 26);
  FaceButton(p, "SignInButton", SmallButton(-1.f), kSmallButton, kGreen, "Sign in", 32, &GameButton::SettingsSignIn);
  FaceButton(p, "CloseButton", SmallButton(1.f), kSmallButton, kPlum, "Close", 32, &GameButton::CloseSignInWarning);
}

}  // namespace

void BuildMenuPopups() {
  GameObject* popups = &CreateOverlayCanvas("PopupCanvas", nullptr, "Default", kMenuPopupOrder)->gameObject();
  BuildStats(popups);
  BuildTutorialOption(popups);
  BuildEnergyShopPopup(popups);
  BuildTutorialMenu(popups);
  BuildSettings(popups);
  BuildEnergyWarning(popups);
  BuildNewCart(popups);
  BuildSpeedMenu(popups);
  GameObject* extra = &CreateOverlayCanvas("ExtraCanvas", nullptr, "Default", kMenuExtraOrder)->gameObject();
  BuildClearDataCheck(extra);
  BuildReview(extra);
  BuildSubmitted(extra);
  BuildSignInWarning(extra);
}

}  // namespace qv
