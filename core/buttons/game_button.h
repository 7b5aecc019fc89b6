// The one button component of every scene: each button and toggle carries one, and its press (a
// toggle's change) runs one public action, which finds the component doing the work at that moment,
// by a scene object's name or up the button's parent chain; nothing is looked up in advance.
// The main menu's controller and pages belong to the front end, above this layer, so they are
// reached by the names of their operations; the run controller, the overlay, the start scene and
// the profile are called directly. An action whose target is not in the scene does nothing and
// says so in one log line.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/routine/routine.h"

namespace qv {

class Button;
class EnergyBG;
class GL;
class Toggle;

class GameButton final : public Component {
 public:
  static constexpr float kPlayAgainHold = 2.f;
  static constexpr const char* kMenuObject = "ML";
  static constexpr const char* kPlayObject = "GL";
  static constexpr const char* kSettingsPath = "PopupCanvas/SettingsMenu";

  /// A hidden play-again button keeps no hold: the next game over's press works.
  void OnEnable() override;

  // ---- Forwarded to the main menu's controller on "ML", under the same names.
  void SwitchPage(const std::string& newPage);
  void ViewTutorial();
  void SkipTutorial();
  void CloseTutorialOption();
  void CloseTutorial();
  void CloseTutorialAndPlay();
  void OpenSettings();
  void CloseSettings();
  void CloseClearDataCheck();
  void EnergyMenu();
  void CancelQuit();
  void ConfirmQuit();
  void CloseEnergyWarning();
  /// The energy warning's video for energy.
  void WatchAd();
  void OpenChangeSpeed();
  void CloseChangeSpeed();
  void SetSpeedChanged();
  void CloseSignInWarning();
  void CloseSubmitCheck();

  // ---- Other actions of the main menu.
  void ViewAchievements();
  void SettingsCheckClearData();
  void ClearUserData();
  void CancelReview();
  void OpenReviewPage();
  void CancelNewCart();
  void CancelEnergy();
  /// `butt` is the speed button pressed; the controller takes its level from its name.
  void ChangeSpeed(GameObject* butt);
  void MenuBGMusicBool(bool newBool);
  void MenuEffectsBool(bool newBool);
  void MenuNotificationsBool(bool newBool);
  void SubmitScore();
  void ViewLeaderboard();
  void SettingsSignIn();
  void SettingsSignOut();
  void ShowSaveUI();
  void SaveGameToCloud();
  void BuyNewGame();
  void NextTutPage();
  void BackTutPage();

  // ---- The play scene.
  void PauseGame();
  /// The same toggle as PauseGame, so pause and resume may sit on different buttons.
  void UnPauseGame();
  void SwitchGame();
  void BGMusicBool(bool setBool);
  void BGEffectBool(bool setBool);
  /// Held off for 2 scaled seconds after a press, per button.
  void PlayAgain();
  void GameReturnToMenu();
  void PauseReturnToMenu();
  void CollectGameCoins();
  void WatchAdDoubleCoins();
  void SignInAndSubmit();
  void CancelSignInScorePrompt();
  void ShareToFacebook();

  // ---- The energy shop of either scene: the menu's controller where "ML" is, else the overlay.
  void CloseEnergyShop();
  void WatchAdForEnergy();
  void RefillEnergy();
  void BuyOneRefill();

  // ---- The start scene.
  /// The "yes" to the sign-in question: an interactive sign-in whose answer reaches the controller.
  void SignInGooglePlay();
  /// Loads the main menu without recording an answer, so the question comes again next start.
  void SkipToMainMenu();

  // ---- Social pages and sharing.
  /// Opens the game's page in the network's app, or on its web site when no app took over within a
  /// second; the first visit to each network's page gives the menu's bonus.
  void OpenFacebookPage();
  void OpenTwitterPage();
  /// Shares a picture of the drawn screen with the network's app.
  void GameFacebookShare();
  void GameTwitterShare();
  /// Every pause and resume counts: the app link took the player to another app.
  void OnApplicationPause(bool paused) override;

  bool PlayAgainHeld() const { return playGameAgain; }
  bool LeftApp() const { return leftApp; }
  static constexpr float kAppLinkWait = 1.f;
  static constexpr float kWebLinkWait = 0.2f;

 private:
  void ReturnToMenu(const char* action);
  void SignInCallback(bool success);
  Routine PlayAgainBoolOver();
  Routine OpenPageCR(std::string appLink, std::string webLink, const char* bonus);
  Routine ShareCR(std::string targetPackage);

  bool playGameAgain = false;
  bool leftApp = false;
};

// ---- The main menu's sign-in and sign-out, shared by its sign-in buttons and GPSScript.
/// Sets the services up with saved games and asks the player to sign in (not silently). The answer,
/// delivered while `owner` exists, goes to the menu's controller on "ML": signed in, UserSignedIn
/// (the profile remembers it) and CloseSignInWarning; not, CantSignIn.
void StartMenuSignIn(const Component& owner);
/// Signs out of the services, then the menu's UserSignedOut (the profile forgets the sign-in).
void MenuSignOut();

// ---- Binding a scene's controls, as a scene file binds a press to a method.
/// Gives `button` a GameButton whose press runs `action`.
GameButton* BindPress(Button& button, void (GameButton::*action)());
/// The same, with the action's text argument.
GameButton* BindPress(Button& button, void (GameButton::*action)(const std::string&), std::string argument);
/// The same, with a scene object as the argument (kept by handle; none once it is gone).
GameButton* BindPress(Button& button, void (GameButton::*action)(GameObject*), GameObject* argument);
/// Gives `toggle` a GameButton whose action receives each new state.
GameButton* BindToggle(Toggle& toggle, void (GameButton::*action)(bool));

}  // namespace qv
