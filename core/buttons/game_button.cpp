/*
 * Turns presses on buttons and toggles into calls on whatever controls the current scene. The bind
 * functions at the end put one GameButton on the pressed object and add a listener that runs one
 * of its actions. Each action then looks its target up by object name or by walking up the
 * parents, at the moment of the press, so no pointer to a controller is kept between presses. Menu
 * operations travel as method names with an EventArgs, while the run controller and the overlay
 * are called directly through their types. A target that cannot be found ends in a logged warning,
 * and longer work such as holds, page opening and sharing runs as routines on the button.
 */
#include "core/buttons/game_button.h"

#include "core/overlay/energy_bg.h"
#include "core/profile/user_data.h"
#include "core/run/gl.h"
#include "core/start/check_logic.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/png.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "services/services.h"
#include "services/share_sheet.h"

namespace qv {

namespace {

constexpr const char* kMenuScene = "MainMenu";

// A missing target is only a warning: this returns normally, so each caller decides whether its
// remaining steps still run.
void Missing(std::string_view action, std::string_view what) {
  Debug::LogWarning(Str("Button action ", action, ": no ", what, " in this scene"));
}

/// Calls the first component of `go` that offers `method`; false when none does.
bool CallOn(GameObject& go, std::string_view method, const EventArgs& args) {
  // Components are asked in their stored order and the search stops at the first that accepts. If
  // two components on one object offer the same name, only the earlier one is called.
  for (const auto& c : go.components())
    if (c->CallMethod(method, args)) return true;
  return false;
}

/// The menu's controller on "ML", reached by the name of its operation.
void OnMenu(std::string_view method, const EventArgs& args = {}) {
  // One warning covers both failures: no "ML" object, or an "ML" whose components all decline the
  // method.
  GameObject* ml = GameObject::Find(GameButton::kMenuObject);
  if (!ml || !CallOn(*ml, method, args)) Missing(method, "\"ML\" offering it");
}

EventArgs Words(std::string value) {
  EventArgs a;
  a.stringParameter = std::move(value);
  return a;
}

// The switch travels in the integer field, true as 1 and false as 0, so the receiving method has
// to read intParameter.
EventArgs Flag(bool value) {
  EventArgs a;
  a.intParameter = value ? 1 : 0;
  return a;
}

// Has already warned when it returns null, so callers only test the pointer and add no message of
// their own.
GL* FindRunController(std::string_view action) {
  GameObject* go = GameObject::Find(GameButton::kPlayObject);
  GL* gl = go ? go->GetComponent<GL>() : nullptr;
  if (!gl) Missing(action, "run controller on \"GL\"");
  return gl;
}

// Looks on the same "GL" object as FindRunController but for another component, so either can be
// missing while the other is found.
EnergyBG* Overlay(std::string_view action) {
  GameObject* go = GameObject::Find(GameButton::kPlayObject);
  EnergyBG* overlay = go ? go->GetComponent<EnergyBG>() : nullptr;
  if (!overlay) Missing(action, "overlay on \"GL\"");
  return overlay;
}

/// The nearest component on `from` or one of its ancestors that offers `method`.
void OnNearestUp(GameObject* from, std::string_view action, std::string_view method) {
  // The walk includes `from` itself and the nearest match wins. A null `from`, as Up gives for a
  // short chain, skips the loop and goes straight to the warning.
  for (GameObject* go = from; go; go = go->parent())
    if (CallOn(*go, method, {})) return;
  Missing(action, method);
}

/// Up `levels` parents from `go`; null when the chain is shorter.
GameObject* Up(GameObject* go, int levels) {
  // With levels = 2 this gives the grandparent; with 0 it gives `go` itself. The null test in the
  // condition keeps a short chain from being followed past its root.
  for (int i = 0; i < levels && go; ++i) go = go->parent();
  return go;
}

/// The shared energy shop's target: the menu where there is one, else the overlay.
bool MenuPresent() { return GameObject::Find(GameButton::kMenuObject) != nullptr; }

}  // namespace

void GameButton::OnEnable() {
  // The hold's routine ends when the overlay hides this button before it runs out; showing the
  // button again is the moment the hold must be gone.
  playGameAgain = false;
}

// ---- Forwarded to the menu.
void GameButton::SwitchPage(const std::string& newPage) { OnMenu("SwitchPage", Words(newPage)); }
// These names are matched at run time, not by the compiler: renaming the operation on the menu
// without changing the string here still builds, and shows only as a warning when the button is
// pressed.
void GameButton::ViewTutorial() { OnMenu("ViewTutorial"); }
void GameButton::SkipTutorial() { OnMenu("SkipTutorial"); }
void GameButton::CloseTutorialOption() { OnMenu("CloseTutorialOption"); }
void GameButton::CloseTutorial() { OnMenu("CloseTutorial"); }
void GameButton::CloseTutorialAndPlay() { OnMenu("CloseTutorialAndPlay"); }
void GameButton::OpenSettings() { OnMenu("OpenSettings"); }
void GameButton::CloseSettings() { OnMenu("CloseSettings"); }
void GameButton::CloseClearDataCheck() { OnMenu("CloseClearDataCheck"); }
void GameButton::EnergyMenu() { OnMenu("EnergyMenu"); }
void GameButton::CancelQuit() { OnMenu("CancelQuit"); }
void GameButton::ConfirmQuit() { OnMenu("ConfirmQuit"); }
void GameButton::CloseEnergyWarning() { OnMenu("CloseEnergyWarning"); }
void GameButton::WatchAd() { OnMenu("WatchAd"); }
void GameButton::OpenChangeSpeed() { OnMenu("OpenChangeSpeed"); }
void GameButton::CloseChangeSpeed() { OnMenu("CloseChangeSpeed"); }
void GameButton::SetSpeedChanged() { OnMenu("SetSpeedChanged"); }
void GameButton::CloseSignInWarning() { OnMenu("CloseSignInWarning"); }
void GameButton::CloseSubmitCheck() { OnMenu("CloseSubmitCheck"); }

// ---- Other menu actions.
void GameButton::ViewAchievements() { OnMenu("QuitGame"); }
void GameButton::SettingsCheckClearData() { OnMenu("ClearDataCheck"); }

// Without a profile this returns early, so CloseClearDataCheck is not called either.
void GameButton::ClearUserData() {
  GameObject* ml = GameObject::Find(kMenuObject);
  UserData* profile = ml ? ml->GetComponent<UserData>() : nullptr;
  if (!profile) {
    Missing("ClearUserData", "profile on \"ML\"");
    return;
  }
  // Hosted here: the reset reads the fresh file back at once, so it ends within the press.
  StartRoutine(profile->ClearUserData());
  OnMenu("CloseClearDataCheck");
}

void GameButton::CancelReview() { OnMenu("CloseReview"); }

// The result of opening the link is not looked at: the menu is told to close the review either
// way.
void GameButton::OpenReviewPage() {
  Services::Links().OpenURL(Services::Config().storePageLink);
  OnMenu("CloseReview");
}

void GameButton::CancelNewCart() { OnMenu("CancelNewCartMenu"); }
void GameButton::CancelEnergy() { OnMenu("CancelEnergyMenu"); }

// The object's name is the argument the menu receives, so renaming a speed button changes what is
// asked for. `butt` can be null because BindPress looks its stored reference up at each press.
void GameButton::ChangeSpeed(GameObject* butt) {
  if (!butt) {
    Missing("ChangeSpeed", "speed button");
    return;
  }
  OnMenu("SetSpeedSlider", Words(butt->name));
}

void GameButton::MenuBGMusicBool(bool newBool) { OnMenu("SwitchBGMusicBool", Flag(newBool)); }
void GameButton::MenuEffectsBool(bool newBool) { OnMenu("SwitchEffectsBool", Flag(newBool)); }
void GameButton::MenuNotificationsBool(bool newBool) { OnMenu("SwitchNotificationsBool", Flag(newBool)); }

void GameButton::SubmitScore() {
  if (Services::Games().IsAuthenticated()) {
    OnMenu("SubmitHighscore");
  } else {
    OnMenu("ShowSignInWarning");
  }
}

// The early return matters: a player who is not signed in gets the warning, and CloseSubmitCheck
// is left uncalled.
void GameButton::ViewLeaderboard() {
  if (!Services::Games().IsAuthenticated()) {
    OnMenu("ShowSignInWarning");
    return;
  }
  Services::Games().ShowLeaderboardUI();
  OnMenu("CloseSubmitCheck");
}

namespace {
/// The interactive sign-in's shared steps: saved games on, the debug log, the platform activated,
/// then the question.
void AskToSignIn(Reply<bool> answer) {
  // The configuration is handed over before the platform is activated, and the question comes
  // last. The outcome arrives through `answer`, which is the only thing that differs between the
  // menu's sign-in and the start scene's.
  GameServices& games = Services::Games();
  games.InitializeInstance(GameServicesConfig::Builder().EnableSavedGames().Build());
  games.SetDebugLogEnabled(true);
  games.Activate();
  games.Authenticate(false, std::move(answer));
}
}  // namespace

// The callback captures nothing and finds the menu again when the answer comes, which may be well
// after the press. On failure CloseSignInWarning is not called.
void StartMenuSignIn(const Component& owner) {
  AskToSignIn(Reply<bool>(&owner, [](bool success) {
    if (success) {
      OnMenu("UserSignedIn");
      OnMenu("CloseSignInWarning");
    } else {
      OnMenu("CantSignIn");
    }
  }));
}

// The menu is told after the sign-out call, so anything it does in response runs with that request
// already made.
void MenuSignOut() {
  Services::Games().SignOut();
  OnMenu("UserSignedOut");
}

void GameButton::SettingsSignIn() { StartMenuSignIn(*this); }
void GameButton::SettingsSignOut() { MenuSignOut(); }

// Goes to the object at the settings path instead of through OnMenu, which only asks the
// components on "ML".
void GameButton::ShowSaveUI() {
  GameObject* settings = GameObject::Find(kSettingsPath);
  if (!settings || !CallOn(*settings, "LoadFromCloud", {})) Missing("ShowSaveUI", kSettingsPath);
}

void GameButton::SaveGameToCloud() {
  GameObject* settings = GameObject::Find(kSettingsPath);
  if (!settings || !CallOn(*settings, "SaveGameToCloud", {})) Missing("SaveGameToCloud", kSettingsPath);
}

// Starts at the parent, so the button's own components are never asked. When several ancestors
// offer ChooseNewGame, the closest one enclosing this button gets the call.
void GameButton::BuyNewGame() { OnNearestUp(gameObject().parent(), "BuyNewGame", "ChooseNewGame"); }

// The depth is fixed: button, parent, holder. Nothing above or below that level is tried, so
// adding or removing a layer in the hierarchy breaks the page buttons; BackTutPage relies on the
// same depth.
void GameButton::NextTutPage() {
  GameObject* holder = Up(&gameObject(), 2);
  if (!holder || !CallOn(*holder, "NextPage", {})) Missing("NextTutPage", "tutorial pages two levels up");
}

void GameButton::BackTutPage() {
  GameObject* holder = Up(&gameObject(), 2);
  if (!holder || !CallOn(*holder, "BackPage", {})) Missing("BackTutPage", "tutorial pages two levels up");
}

// ---- The play scene.
void GameButton::PauseGame() {
  if (GL* gl = FindRunController("PauseGame")) gl->PauseGame();
}

// Makes the same call as PauseGame, so the direction is left to the run controller and not decided
// here.
void GameButton::UnPauseGame() {
  if (GL* gl = FindRunController("UnPauseGame")) gl->PauseGame();
}

void GameButton::SwitchGame() {
  if (GL* gl = FindRunController("SwitchGame")) gl->SwitchGame();
}

void GameButton::BGMusicBool(bool setBool) {
  if (GL* gl = FindRunController("BGMusicBool")) gl->SetBGMusicBool(setBool);
}

void GameButton::BGEffectBool(bool setBool) {
  if (GL* gl = FindRunController("BGEffectBool")) gl->SetEffectMusicBool(setBool);
}

// The flag is raised before the overlay is called, so a second press, even one arriving during
// that call, returns at once. It drops again after kPlayAgainHold, or in OnEnable if the routine
// was cut short. The hold also starts when no overlay was found.
void GameButton::PlayAgain() {
  if (playGameAgain) return;
  playGameAgain = true;
  if (EnergyBG* overlay = Overlay("PlayAgain")) overlay->PlayAgain();
  StartRoutine(PlayAgainBoolOver());
}

Routine GameButton::PlayAgainBoolOver() {
  co_await Wait(kPlayAgainHold);
  playGameAgain = false;
}

// `action` only labels the warnings, so the log tells which of the two buttons was pressed. A
// missing overlay warns once for each lookup and does not stop the scene change.
void GameButton::ReturnToMenu(const char* action) {
  // Each step looks the overlay up afresh.
  if (EnergyBG* overlay = Overlay(action)) overlay->SaveEnergy();
  if (EnergyBG* overlay = Overlay(action)) overlay->ReturningToMenu();
  // Tested only after the overlay's steps, so the energy is saved even in a build where the player
  // then has to stay in this scene.
  if (!SceneManager::HasScene(kMenuScene)) {
    Missing(action, "main menu in this build");
    return;
  }
  SceneManager::LoadSceneAsync(kMenuScene);
}

void GameButton::GameReturnToMenu() { ReturnToMenu("GameReturnToMenu"); }
void GameButton::PauseReturnToMenu() { ReturnToMenu("PauseReturnToMenu"); }

void GameButton::CollectGameCoins() {
  if (EnergyBG* overlay = Overlay("CollectGameCoins")) overlay->CollectCoins();
}

void GameButton::WatchAdDoubleCoins() {
  if (EnergyBG* overlay = Overlay("WatchAdDoubleCoins")) overlay->WatchAdToDoubleCoins();
}

void GameButton::SignInAndSubmit() {
  if (EnergyBG* overlay = Overlay("SignInAndSubmit")) overlay->SignInAndSubmit();
}

void GameButton::CancelSignInScorePrompt() {
  if (EnergyBG* overlay = Overlay("CancelSignInScorePrompt")) overlay->CloseSignInAndSubmit();
}

void GameButton::ShareToFacebook() {
  if (EnergyBG* overlay = Overlay("ShareToFacebook")) overlay->ShareToFacebook();
}

// ---- The energy shop of either scene.
void GameButton::CloseEnergyShop() {
  // The presence of "ML" alone makes the choice. A menu that does not offer the operation gives a
  // warning; the overlay is not tried as a second chance.
  if (MenuPresent()) {
    OnMenu("CloseEnergyShop");
  } else if (EnergyBG* overlay = Overlay("CloseEnergyShop")) {
    overlay->CloseEnergyShop();
  }
}

// Both scenes get the same reward name, as a text argument for the menu and as a direct parameter
// for the overlay.
void GameButton::WatchAdForEnergy() {
  if (MenuPresent()) {
    OnMenu("ShowRewardVideo", Words(EnergyBG::kRewardEnergy));
  } else if (EnergyBG* overlay = Overlay("WatchAdForEnergy")) {
    overlay->ShowRewardVideo(EnergyBG::kRewardEnergy);
  }
}

// Skips the button and its first two parents, then keeps climbing from the third, unlike the
// tutorial buttons, which stop at one level.
void GameButton::RefillEnergy() { OnNearestUp(Up(&gameObject(), 3), "RefillEnergy", "UseRefill"); }
void GameButton::BuyOneRefill() { OnNearestUp(Up(&gameObject(), 3), "BuyOneRefill", "BuyOneRefill"); }

// ---- The start scene.
void GameButton::SignInGooglePlay() { AskToSignIn(Reply<bool>(this, &GameButton::SignInCallback)); }

// CheckLogic is looked up when the answer arrives and not at the press, since the scene may have
// changed while the player was being asked.
void GameButton::SignInCallback(bool success) {
  GameObject* go = GameObject::Find(CheckLogic::kObjectName);
  CheckLogic* check = go ? go->GetComponent<CheckLogic>() : nullptr;
  if (!check) {
    Missing("SignInGooglePlay", "\"CheckLogic\"");
    return;
  }
  if (success) {
    check->SignedIn();
  } else {
    check->NotSignedIn();
  }
}

void GameButton::SkipToMainMenu() { SceneManager::LoadSceneAsync(CheckLogic::kMainMenuScene); }

// ---- Social pages and sharing.

void GameButton::OnApplicationPause(bool) { leftApp = true; }

void GameButton::OpenFacebookPage() {
  const ServiceConfig& config = Services::Config();
  StartRoutine(OpenPageCR(config.facebookAppLink, config.facebookWebLink, "DisableFacebookBonus"));
}

void GameButton::OpenTwitterPage() {
  const ServiceConfig& config = Services::Config();
  StartRoutine(OpenPageCR(config.twitterAppLink, config.twitterWebLink, "DisableTwitterBonus"));
}

// The links are taken by value so that the routine owns them across its waits. `bonus` stays a
// bare pointer, so callers must pass text that outlives the routine, as the string literals here
// do.
Routine GameButton::OpenPageCR(std::string appLink, std::string webLink, const char* bonus) {
  // Only a pause from here on says the app link took over: one from before the press must not
  // stand in for it and keep the web page from opening.
  leftApp = false;
  Debug::Log(Str("Social page: asked for \"", appLink, "\""));
  Services::Links().OpenURL(appLink);
  // Gives the pause message time to arrive: leftApp can only change while this routine is
  // suspended.
  co_await Wait(kAppLinkWait);
  // OnApplicationPause ignores its argument, so leaving and coming back both count as the app link
  // having worked. If neither happened within the wait, the web page is opened instead.
  if (!leftApp) {
    Debug::Log(Str("Social page: no app took over; asked for \"", webLink, "\""));
    Services::Links().OpenURL(webLink);
    co_await Wait(kWebLinkWait);
  } else {
    leftApp = false;
  }
  // Reached on both paths, whichever link was used. The name is a menu operation, so without "ML"
  // in the scene it ends as a warning.
  OnMenu(bonus);
}

void GameButton::GameFacebookShare() { StartRoutine(ShareCR(Services::Config().facebookSharePackage)); }
void GameButton::GameTwitterShare() { StartRoutine(ShareCR(Services::Config().twitterSharePackage)); }

// The package is a copy held by the routine, because the work goes on after the press has
// returned.
Routine GameButton::ShareCR(std::string targetPackage) {
  // Waits until the frame is finished, so the picture is not read while the frame is still being
  // made.
  co_await EndOfFrame();
  RenderSystem& render = RenderSystem::Get();
  // A run without a display draws only when asked: the picture is of this frame either way.
  if (!render.frameDrawn() && World::current) render.DrawNow(*World::current);
  RgbImage frame = render.ReadFrame();
  // From here on each failure leaves before Send, so a share request is only made for a picture
  // that was encoded and written.
  if (frame.empty()) {
    Debug::LogWarning("Share: no drawn frame to take a picture of");
    co_return;
  }
  const Result<std::vector<uint8_t>> png = EncodePng(frame.pixels, frame.width, frame.height);
  if (!png) {
    Debug::LogError(Str("Share: the picture could not be encoded: ", png.Message()));
    co_return;
  }
  // Written whole into the owner-only cache folder, replacing the last picture at once.
  const std::optional<std::string> path = WriteSharedFile(Services::Config().sharedImageFileName, *png);
  if (!path) co_return;
  ShareRequest request;
  request.filePath = *path;
  request.targetPackage = std::move(targetPackage);
  Services::Share().Send(request);
}

// ---- Binding.
namespace {
template <class Listener>
GameButton* Attach(Button& button, Listener listener) {
  // An existing GameButton is reused, so several bindings on one button share its state, such as
  // the play-again hold. The listeners add up, though: binding the same action twice runs it twice
  // for each press.
  GameButton* gb = button.GetComponent<GameButton>();
  if (!gb) gb = button.gameObject().AddComponent<GameButton>();
  // The listener keeps a Ref and checks it at each press, so a press after the component is gone
  // does nothing.
  button.onClick.AddListener([ref = Ref<GameButton>(gb), listener = std::move(listener)] {
    if (GameButton* b = ref.Get()) {
      // One line a press: what a player pressed is the first thing to know when a walk goes wrong.
      Debug::Log(Str("Pressed \"", b->gameObject().name, "\""));
      // Runs after the log line, so the press is on record even if the action fails.
      listener(*b);
    }
  });
  return gb;
}
}  // namespace

// The action is a member pointer, so a wrong name or signature fails to compile, unlike the text
// names sent to the menu.
GameButton* BindPress(Button& button, void (GameButton::*action)()) {
  return Attach(button, [action](GameButton& b) { (b.*action)(); });
}

// The text is moved into the listener and passed unchanged at every press, which lets several
// buttons share one action such as SwitchPage with different pages.
GameButton* BindPress(Button& button, void (GameButton::*action)(const std::string&), std::string argument) {
  return Attach(button, [action, argument = std::move(argument)](GameButton& b) { (b.*action)(argument); });
}

// The object is held as a Ref because it may go away between binding and press; the action must
// then cope with null, as ChangeSpeed does.
GameButton* BindPress(Button& button, void (GameButton::*action)(GameObject*), GameObject* argument) {
  return Attach(button, [action, arg = Ref<GameObject>(argument)](GameButton& b) { (b.*action)(arg.Get()); });
}

// Follows the same reuse and reference rules as Attach, but passes on the toggle's new value and
// writes no log line.
GameButton* BindToggle(Toggle& toggle, void (GameButton::*action)(bool)) {
  GameButton* gb = toggle.GetComponent<GameButton>();
  if (!gb) gb = toggle.gameObject().AddComponent<GameButton>();
  toggle.onValueChanged.AddListener([ref = Ref<GameButton>(gb), action](bool on) {
    if (GameButton* b = ref.Get()) (b->*action)(on);
  });
  return gb;
}

}  // namespace qv
