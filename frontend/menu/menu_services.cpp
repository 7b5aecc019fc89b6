// The main menu's use of the outside services and its small answers: the start speed, the review
// prompt at the third visit, the leaderboard report and its result, the sign-in (silent at load, and
// the state changes from settings), and the one-shot sounds.
#include "core/profile/user_data.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "frontend/menu/menu_logic.h"
#include "frontend/menu/speed_menu_scr.h"
#include "services/services.h"

namespace qv {

// ---- The start speed.

void MenuLogic::SetSpeedSlider(const std::string& buttonName) {
  GameObject* menu = speedMenu.Get();
  SpeedMenuScr* scr = menu ? menu->GetComponent<SpeedMenuScr>() : nullptr;
  if (!scr) return;
  scr->SetSpeedSlider(menu->transform().FindChild(Str("SpeedButtons/", buttonName)));
}

void MenuLogic::SetSpeedChanged() {
  GameObject* menu = speedMenu.Get();
  SpeedMenuScr* scr = menu ? menu->GetComponent<SpeedMenuScr>() : nullptr;
  if (!scr) return;
  const int level = scr->GetSelectedLevel();
  PlayerPrefs::SetInt(kLevelKey, level);
  SetPair(speedText, speedTextFill, SpeedLabel(level));
  Debug::Log(Str("Main menu: runs start at speed ", level));
  ClosePopups();
  EnableMenuButtons();
}

// ---- The review prompt.

void MenuLogic::CountVisit() {
  UserData* profile = userData.Get();
  if (!profile) return;
  if (!profile->HasIncreasedReviewCount()) {
    reviewCount = profile->GetReviewCount() + 1;
    profile->IncreaseReviewCount();
  }
  if (reviewCount == kReviewVisit) OpenReviewMenu();
}

void MenuLogic::OpenReviewMenu() { Show(reviewMenu, true); }

void MenuLogic::CloseReview() {
  Show(reviewMenu, false);
  // Past the visit that shows it: the count only grows, so the prompt never comes again.
  if (UserData* profile = userData.Get()) profile->IncreaseReviewCount();
}

// ---- The leaderboard.

void MenuLogic::SubmitHighscore() {
  const UserData* profile = userData.Get();
  if (!profile) return;
  Services::Games().ReportScore(profile->GetHighScore(), Services::Config().highScoreLeaderboardId,
                                Reply<bool>(this, [this](bool ok) { OpenSubmitCheck(ok); }));
}

void MenuLogic::OpenSubmitCheck(bool submittedBool) {
  SetToolbarButtons(false);
  SetButtonsUnder(quitGameMenu.Get(), false);
  Show(submitCheckMenu, true);
  GameObject* result = submitCheckMenu.Get();
  if (!result) return;
  // The first button leads on to the leaderboard, so only a report that went through makes it usable;
  // every later one (the close button among them) stays usable, or the pop-up could not be left.
  const std::vector<Button*> buttons = result->GetComponentsInChildren<Button>(true);
  for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->SetInteractable(i != 0 || submittedBool);
  SetMessage(result, submittedBool ? kSubmitted : kCantSubmit);
  Debug::Log(Str("Main menu: ", submittedBool ? kSubmitted : kCantSubmit));
}

// ---- Sign-in.

void MenuLogic::SilentSignIn() {
  const UserData* profile = userData.Get();
  if (!profile || !profile->HasSignedIn()) return;
  GameServices& games = Services::Games();
  games.InitializeInstance(GameServicesConfig::Builder().EnableSavedGames().Build());
  games.SetDebugLogEnabled(true);
  games.Activate();
  games.Authenticate(true, Reply<bool>(this, [this](bool ok) { SettingsSignInCallback(ok); }));
}

void MenuLogic::SettingsSignInCallback(bool success) {
  if (success) UserSignedIn();
}

void MenuLogic::RefreshSettings() {
  // The settings pop-up's own component sets its service buttons and switches.
  if (GameObject* settings = settingsMenu.Get())
    for (const auto& c : settings->components())
      if (c->CallMethod("UpdateSettingsButtons")) break;
}

void MenuLogic::UserSignedIn() {
  if (UserData* profile = userData.Get()) profile->UserSignedIn();
  if (Shown(settingsMenu)) RefreshSettings();
}

void MenuLogic::UserSignedOut() {
  if (UserData* profile = userData.Get()) profile->UserSignedOut();
  RefreshSettings();
}

// ---- Sounds.

void MenuLogic::PlaySound(const std::string& audioStr) {
  const UserData* profile = userData.Get();
  if (!profile || !profile->IsEffectsEnabled()) return;
  const std::string path = Str("Sounds/", audioStr);
  if (!Resources::Has<AudioClip>(path)) {
    Debug::LogWarning(Str("Main menu: no sound \"", path, "\""));
    return;
  }
  PlayOnNewSource(gameObject(), Resources::Load<AudioClip>(path), kSoundVolume);
}

}  // namespace qv
