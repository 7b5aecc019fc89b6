/*
 * Runs the main menu's start-up, its copy of the player's profile and the fades between its pages.
 * Awake exposes the operations, finds the layout and collects each page's elements, while
 * LoadUserData waits in the background and copies the profile once both sides are ready. Button
 * presses arrive by name, and a page switch goes from SwitchPage through SwitchPageCR and a timed
 * fade to OpenPage, where "Play" starts a run instead of showing a page. The working copies of
 * energy and coins are shared by these steps and go back to the profile when the application
 * pauses; starting a run saves the energy at once.
 */
#include "frontend/menu/menu_logic.h"

#include <algorithm>

#include "core/overlay/energy_bg.h"
#include "core/profile/user_data.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/menu/collection_page.h"
#include "frontend/menu/speed_menu_scr.h"
#include "services/services.h"

namespace qv {

namespace {

constexpr const char* kMain = MenuLogic::kMainPage;
constexpr const char* kShop = MenuLogic::kShopPage;
constexpr const char* kCollection = MenuLogic::kCollectionPage;
constexpr const char* kPlay = MenuLogic::kPlayPage;
constexpr const char* kSpeedPrefix = "Start speed:  ";
constexpr int kMinLevel = SpeedMenuScr::kMinLevel;
constexpr int kMaxLevel = SpeedMenuScr::kMaxLevel;
constexpr int kDefaultLevel = SpeedMenuScr::kDefaultLevel;

// Passes a null parent on as a null result, so FindLayout can chain lookups such as toolbar, then
// energy bar, without checking each step.
GameObject* ChildOf(GameObject* parent, std::string_view path) {
  return parent ? parent->transform().FindChild(path) : nullptr;
}

// The music plays from the audio source on the main camera; callers must handle null when the
// camera or the source is absent.
AudioSource* MusicSource() {
  Camera* cam = Camera::main();
  return cam ? cam->GetComponent<AudioSource>() : nullptr;
}

}  // namespace

MenuLogic::MenuLogic()
    : levelStrs{"Very Slow", "Slow", "Medium", "Fast", "Very Fast"}, energyTimeOverall(UserData::kEnergyTimeOverall) {}

std::string MenuLogic::SpeedLabel(int level) {
  static const char* const kLabels[] = {"Very Slow", "Slow", "Medium", "Fast", "Very Fast"};
  // Only the levels of the choice have a label; anything else reads as the default, as the stored
  // level does (SpeedMenuScr::StoredLevel).
  if (level < kMinLevel || level > kMaxLevel) level = kDefaultLevel;
  // Maps a level to its place in kLabels: 0 gives 1 ("Slow"), 1 gives 2 ("Medium"), 3 gives 3
  // ("Fast") and 4 gives 4 ("Very Fast"). Level 2 would share index 3 with level 3. A lowest level
  // under -1 would make the index negative, so kMinLevel must not go below that.
  const int index = level >= 4 ? 4 : level == 3 ? 3 : level + 1;
  return std::string(kSpeedPrefix) + kLabels[index];
}

void MenuLogic::ExposeOperations() {
  // The button component sits below the front end and calls these by name.
  ExposeMethod("SwitchPage", [this](const EventArgs& a) { SwitchPage(a.stringParameter); });
  // Operations without a parameter share one table of names and member pointers. The names are the
  // contract with the buttons: renaming a method is harmless, but changing its string breaks the
  // buttons that call it.
  const std::pair<const char*, void (MenuLogic::*)()> plain[] = {
      {"SkipTutorial", &MenuLogic::SkipTutorial},
      {"ViewTutorial", &MenuLogic::ViewTutorial},
      {"CloseTutorialOption", &MenuLogic::CloseTutorialOption},
      {"CloseTutorial", &MenuLogic::CloseTutorial},
      {"CloseTutorialAndPlay", &MenuLogic::CloseTutorialAndPlay},
      {"OpenSettings", &MenuLogic::OpenSettings},
      {"CloseSettings", &MenuLogic::CloseSettings},
      {"QuitGame", &MenuLogic::QuitGame},
      {"CancelQuit", &MenuLogic::CancelQuit},
      {"ConfirmQuit", &MenuLogic::ConfirmQuit},
      {"EnergyMenu", &MenuLogic::EnergyMenu},
      {"CancelEnergyMenu", &MenuLogic::CancelEnergyMenu},
      {"CloseEnergyShop", &MenuLogic::CloseEnergyShop},
      {"CancelNewCartMenu", &MenuLogic::CancelNewCartMenu},
      {"CloseEnergyWarning", &MenuLogic::CloseEnergyWarning},
      {"OpenChangeSpeed", &MenuLogic::OpenChangeSpeed},
      {"CloseChangeSpeed", &MenuLogic::CloseChangeSpeed},
      {"ClearDataCheck", &MenuLogic::ClearDataCheck},
      {"CloseClearDataCheck", &MenuLogic::CloseClearDataCheck},
      {"ShowSignInWarning", &MenuLogic::ShowSignInWarning},
      {"CloseSignInWarning", &MenuLogic::CloseSignInWarning},
      {"CantSignIn", &MenuLogic::CantSignIn},
      {"CloseSubmitCheck", &MenuLogic::CloseSubmitCheck},
      {"UserSignedIn", &MenuLogic::UserSignedIn},
      {"UserSignedOut", &MenuLogic::UserSignedOut},
      {"SetSpeedChanged", &MenuLogic::SetSpeedChanged},
      {"SubmitHighscore", &MenuLogic::SubmitHighscore},
      {"CloseReview", &MenuLogic::CloseReview},
      {"DisableFacebookBonus", &MenuLogic::DisableFacebookBonus},
      {"DisableTwitterBonus", &MenuLogic::DisableTwitterBonus},
  };
  // The init-capture gives each handler its own copy of the member pointer, so it outlives this
  // local table; before C++20 a structured binding cannot be captured by its plain name.
  for (const auto& [opName, op] : plain) ExposeMethod(opName, [this, op = op] { (this->*op)(); });
  // Events carry no boolean, so the switches send an integer: 0 means off and any other value on.
  ExposeMethod("SwitchBGMusicBool", [this](const EventArgs& a) { SwitchBGMusicBool(a.intParameter != 0); });
  ExposeMethod("SwitchEffectsBool", [this](const EventArgs& a) { SwitchEffectsBool(a.intParameter != 0); });
  ExposeMethod("SetSpeedSlider", [this](const EventArgs& a) { SetSpeedSlider(a.stringParameter); });
  ExposeMethod("PlaySound", [this](const EventArgs& a) { PlaySound(a.stringParameter); });
  // ReloadUserData is a routine, so the handler has to start it rather than just call it.
  ExposeMethod("ReloadUserData", [this] { StartRoutine(ReloadUserData()); });
  ExposeMethod("WatchAd", [this] { WatchAd(); });
  ExposeMethod("ShowRewardVideo", [this](const EventArgs& a) { ShowRewardVideo(a.stringParameter); });
  ExposeMethod("SwitchNotificationsBool", [this](const EventArgs& a) { SwitchNotificationsBool(a.intParameter != 0); });
}

// ---- Creation.

void MenuLogic::Awake() {
  ExposeOperations();
  Time::timeScale = 1.f;
  userData = gameObject().GetComponent<UserData>();
  StartRoutine(LoadUserData());
  const ServiceConfig& config = Services::Config();
  myPlacementId = config.rewardedPlacementId;
  // Registers before Initialize, so that an answer arriving during initialization already has its
  // listener. The flag set next tells OnDestroy that there is something to remove.
  Services::Video().AddListener(this);
  videoListening = true;
  Services::Video().Initialize(config.adGameId, false);
  CreateChannel();
  FindLayout();
  for (const Ref<GameObject>* popup : {&submitCheckMenu, &reviewMenu, &signInWarningMenu, &clearDataCheckMenu,
                                       &quitGameMenu, &tutorialOptionMenu, &energyMenu, &tutorialMenu, &settingsMenu,
                                       &energyWarningMenu, &newCartMenu})
    Show(*popup, false);
  // The speed pop-up is built hidden as well, so nothing of it shows over the first page.
  Show(speedMenu, false);
  // All three pages are switched on while their buttons and coloured elements are collected, since
  // these lookups do not pass the flag that SetButtonsUnder passes. CloseMenus below hides the
  // shop and the collection again.
  for (PageParts* parts : {&mainPage, &shopPage, &collectionPage}) Show(parts->page, true);
  for (PageParts* parts : {&mainPage, &shopPage, &collectionPage}) {
    if (GameObject* page = parts->page.Get())
      for (Button* b : page->GetComponentsInChildren<Button>()) parts->buttons.emplace_back(b);
  }
  if (GameObject* bar = toolbar.Get())
    for (Button* b : bar->GetComponentsInChildren<Button>()) toolbarButtons.emplace_back(b);
  unlockedGamesText = TextAt(mainPage.page.Get(), "CollectButton/UnlockedText");
  unlockedGamesTextFill = TextAt(mainPage.page.Get(), "CollectButton/UnlockedText/Fill");
  speedText = TextAt(mainPage.page.Get(), "PlayButt/SpeedButt/SpeedText");
  speedTextFill = TextAt(mainPage.page.Get(), "PlayButt/SpeedButt/SpeedText/Fill");
  // The start level comes from SpeedMenuScr's stored value, not from the profile copy, so the
  // label can be set before the profile has loaded.
  SetPair(speedText, speedTextFill, SpeedLabel(SpeedMenuScr::StoredLevel()));
  // Has to run before the first fade: the colours read here are the ones every later fade-in
  // returns to.
  for (PageParts* parts : {&mainPage, &shopPage, &collectionPage}) CollectPage(*parts);
  CloseMenus();
  // Releases LoadUserData and RefreshUserData, which wait for this flag before they touch the
  // bars, so it belongs after all the lookups.
  created = true;
}

void MenuLogic::OnDestroy() {
  // No answer of the video service may reach a menu that is gone.
  if (videoListening && World::current) Services::Video().RemoveListener(this);
  videoListening = false;
}

// Fills the references by object path. An object that is not found leaves its reference empty, and
// Show and SetPair then skip it. Parents come before children: the toolbar must be found before
// its bars, and the energy bar before its texts.
void MenuLogic::FindLayout() {
  GameObject* canvas = GameObject::Find("Canvas");
  mainPage.page = ChildOf(canvas, "MainPage");
  shopPage.page = ChildOf(canvas, "ShopPage");
  collectionPage.page = ChildOf(canvas, "CollectionPage");
  toolbar = ChildOf(canvas, "ToolbarButtons");
  energyBarObj = ChildOf(toolbar.Get(), "BarButtons/EnergyBar");
  coinBarObj = ChildOf(toolbar.Get(), "BarButtons/CoinBar");
  GameObject* popups = GameObject::Find("PopupCanvas");
  quitGameMenu = ChildOf(popups, "QuitGame");
  tutorialOptionMenu = ChildOf(popups, "TutorialOption");
  energyMenu = ChildOf(popups, "EnergyShop");
  tutorialMenu = ChildOf(popups, "TutorialMenu");
  settingsMenu = ChildOf(popups, "SettingsMenu");
  energyWarningMenu = ChildOf(popups, "EnergyWarning");
  newCartMenu = ChildOf(popups, "NewCartMenu");
  speedMenu = ChildOf(popups, "SpeedMenu");
  GameObject* extra = GameObject::Find("ExtraCanvas");
  clearDataCheckMenu = ChildOf(extra, "ClearDataCheck");
  reviewMenu = ChildOf(extra, "ReviewMenu");
  submitCheckMenu = ChildOf(extra, "SubmittedMenu");
  signInWarningMenu = ChildOf(extra, "SignInWarningMenu");
  GameObject* bar = energyBarObj.Get();
  energyDropDown = ChildOf(bar, "DropDown");
  energyBar = ChildOf(bar, "EnergySq");
  energyText = TextAt(bar, "EnergyText");
  energyTextFill = TextAt(bar, "EnergyText/EnergyTextFill");
  timeText = TextAt(bar, "DropDown/TimeText");
  timeTextFill = TextAt(bar, "DropDown/TimeText/TimeTextFill");
  // Keeps the horizontal scale the energy square has in the layout; it stays 0 when the square is
  // not found.
  if (GameObject* sq = energyBar.Get()) initEnergyBarScaleX = sq->transform().localScale.x;
  mainCoinText = TextAt(coinBarObj.Get(), "MainText");
  mainCoinTextFill = TextAt(coinBarObj.Get(), "MainTextFill");
}

// Fills parallel lists: the colour at index i belongs to the element at index i, and FadePage
// relies on that. The lists are appended to and not cleared, so a second call for the same page
// would enter each element twice.
void MenuLogic::CollectPage(PageParts& parts) {
  GameObject* page = parts.page.Get();
  if (!page) return;
  for (Text* t : page->GetComponentsInChildren<Text>()) {
    parts.texts.emplace_back(t);
    parts.textCols.push_back(t->color);
  }
  for (SpriteRenderer* s : page->GetComponentsInChildren<SpriteRenderer>()) {
    parts.sprites.emplace_back(s);
    parts.spriteCols.push_back(s->color);
  }
  for (Image* i : page->GetComponentsInChildren<Image>()) {
    parts.images.emplace_back(i);
    parts.imageCols.push_back(i->color);
  }
}

// Sets the starting state without a fade: the main page stays on, and currPage must agree with it
// because the first switch fades out the page named there.
void MenuLogic::CloseMenus() {
  Show(quitGameMenu, false);
  Show(shopPage.page, false);
  Show(collectionPage.page, false);
  currPage = kMain;
}

// ---- The profile.

Routine MenuLogic::LoadUserData() {
  // The copy fills the bars the creation step finds, so it never runs before that step is over.
  while (!created || !userData || !userData->IsLoaded()) co_await NextFrame();
  // The energy has to be worked out before CopyProfile reads it, or the menu would start from the
  // old amount.
  co_await WaitForEnergy();
  CopyProfile(true);
  UpdateEnergyBar();
  UpdateCoins();
  // Time away and a run's countdown in scaled time have moved energy on: the notification follows.
  EnergyChanged();
  SilentSignIn();
  CountVisit();
  if (AudioSource* music = MusicSource()) {
    if (bgMusicBool) {
      if (!music->isPlaying()) music->Play();
    } else {
      music->Pause();
    }
  }
  SetUnlockedLabel();
  Debug::Log(Str("Main menu: energy ", userEnergy, "/", kMaxEnergy, ", coins ", userCoins));
}

// Starts the profile's energy calculation and waits a frame at a time until it is done. The
// reference is tested again on each pass, so the wait also ends if the profile is destroyed
// meanwhile.
Routine MenuLogic::WaitForEnergy() {
  UserData* profile = userData.Get();
  if (!profile) co_return;
  profile->CalculatingEnergy();
  profile->UpdateEnergy();
  while (userData && userData->IsCalculatingEnergy()) co_await NextFrame();
}

// Replaces the working copies with the profile's values. With `all` false, the notification id and
// the music setting are left as the menu has them.
void MenuLogic::CopyProfile(bool all) {
  UserData* profile = userData.Get();
  if (!profile) return;
  // A count-down still running would show, and a later one write, a balance from before the reload.
  StopCoinRoutines();
  // After this the energy lies between 0 and kMaxEnergy, so the starting value -1 can stand for
  // "not copied yet"; OnApplicationPause tests for it.
  userEnergy = std::clamp(profile->GetEnergy(), 0, kMaxEnergy);
  userCoins = profile->GetCoins();
  energyTimer = profile->GetTimer();
  seenTutorialBool = profile->HasSeenTutorial();
  if (all) {
    // After a reset or a cloud load the menu keeps the id it scheduled: that one is still pending.
    notificationIdentifier = profile->NotificationId();
    bgMusicBool = profile->IsBGMusicEnabled();
  }
}

// Runs when the application resumes. It has the profile read its data again, then repeats the
// loading steps that depend on elapsed time, without counting another visit or signing in again.
Routine MenuLogic::RefreshUserData() {
  if (UserData* profile = userData.Get()) profile->ReloadData();
  while (!created || !userData || !userData->IsLoaded()) co_await NextFrame();
  co_await WaitForEnergy();
  CopyProfile(true);
  UpdateEnergyBar();
  UpdateCoins();
  EnergyChanged();
  PauseMusicIfOff();
}

Routine MenuLogic::ReloadUserData() {
  co_await WaitForEnergy();
  CopyProfile(false);
  UpdateEnergyBar();
  UpdateCoins();
  EnergyChanged();
  SetUnlockedLabel();
  SilentSignIn();
}

// Works in one direction: with the music enabled it leaves the source as it is and does not start
// it.
void MenuLogic::PauseMusicIfOff() {
  if (bgMusicBool) return;
  if (AudioSource* music = MusicSource()) music->Pause();
}

void MenuLogic::SetUnlockedLabel() {
  const UserData* profile = userData.Get();
  // A missing profile or list counts as 0. With 7 games the label reads "Games unlocked: 7/30".
  const int unlocked = profile && profile->GetUnlockedGames() ? profile->GetUnlockedGames()->Count() : 0;
  SetPair(unlockedGamesText, unlockedGamesTextFill, Str(kUnlockedPrefix, unlocked, "/", kTotalGames));
}

UserData* MenuLogic::GetUserData() const { return userData.Get(); }

void MenuLogic::OnApplicationPause(bool paused) {
  if (!paused) {
    StartRoutine(RefreshUserData());
    return;
  }
  // Before the first copy the menu holds energy -1 and 0 coins; saving those would overwrite the
  // real balance.
  if (userEnergy == -1) return;
  if (UserData* profile = userData.Get()) {
    profile->SaveEnergy(userEnergy, energyTimer);
    profile->SaveCoins(userCoins);
    profile->ReviewCanIncrease();
  }
}

void MenuLogic::SwitchBGMusicBool(bool newBool) {
  UserData* profile = userData.Get();
  if (!profile) return;
  profile->SetBGMusicEnabled(newBool);
  if (AudioSource* music = MusicSource()) {
    if (newBool) {
      music->Play();
    } else {
      music->Pause();
    }
  }
}

void MenuLogic::SwitchEffectsBool(bool newBool) {
  if (UserData* profile = userData.Get()) profile->SetEffectsEnabled(newBool);
}

// ---- Pages.

void MenuLogic::SwitchPage(const std::string& newPageStr) {
  // Tested before the energy, so a player who has not seen the tutorial gets the offer even with
  // no energy left.
  if (newPageStr == kPlay && !seenTutorialBool) {
    TutorialOption();
    return;
  }
  if (newPageStr != kPlay || userEnergy != 0) {
    StartRoutine(SwitchPageCR(newPageStr));
    return;
  }
  // Reached just for "Play" with energy at 0. The page does not change, so the warning lies over
  // the current one.
  ClosePopups();
  Show(energyWarningMenu, true);
  DisableMenuButtons();
}

// Takes the name by value because the routine lives on after the caller's string may be gone. A
// request made during a running switch is dropped, not queued.
Routine MenuLogic::SwitchPageCR(std::string newPageStr) {
  if (switchingPage) co_return;
  switchingPage = true;
  if (PageParts* parts = PageNamed(currPage)) FadePage(*parts, false);
  // This routine does the timing and clears switchingPage; the loop below waits for that before
  // the next page opens.
  StartRoutine(SwitchingPageTime(currPage));
  while (switchingPage) co_await NextFrame();
  OpenPage(newPageStr);
  currPage = newPageStr;
  Debug::Log(Str("Main menu: page ", currPage));
}

// Waits as long as a fade takes. With fadeMult at 3, a frame of 1/60 second adds 0.05, so t passes
// 1 after about a third of a second.
Routine MenuLogic::SwitchingPageTime(std::string pageToSwitch) {
  float t = 0.f;
  while (t <= 1.f) {
    co_await NextFrame();
    t += fadeMult * Time::deltaTime;
  }
  // The old page is hidden before the switch goes on, so a switch to the page already open still
  // ends with it shown.
  if (PageParts* parts = PageNamed(pageToSwitch)) Show(parts->page, false);
  switchingPage = false;
}

// Gives null for "Play" and for unknown names, so callers must test the result.
MenuLogic::PageParts* MenuLogic::PageNamed(const std::string& pageStr) {
  if (pageStr == kMain) return &mainPage;
  if (pageStr == kShop) return &shopPage;
  if (pageStr == kCollection) return &collectionPage;
  return nullptr;
}

void MenuLogic::OpenPage(const std::string& pageStr) {
  if (pageStr == kPlay) {
    PlayGame();
    return;
  }
  PageParts* parts = PageNamed(pageStr);
  if (!parts) return;
  Show(parts->page, true);
  // The collection is brought up to date before its fade-in starts, so old contents do not fade
  // into view.
  if (parts == &collectionPage)
    if (auto* collection = parts->page->GetComponent<CollectionPageScr>()) collection->RefreshCollection();
  FadePage(*parts, true);
  // A spin on the shop page can change the number of unlocked games, so the label is set again on
  // return.
  if (parts == &mainPage) SetUnlockedLabel();
}

// Starts one routine for each element. The visible end is the stored colour, not the current one,
// which is clear after a fade-out: an element laid out at half opacity comes back at half opacity.
void MenuLogic::FadePage(PageParts& parts, bool fadeIn) {
  const Color none = Color::clear();
  for (size_t i = 0; i < parts.sprites.size(); ++i)
    StartRoutine(FadeSprite(parts.sprites[i], fadeIn ? none : parts.spriteCols[i], fadeIn ? parts.spriteCols[i] : none));
  for (size_t i = 0; i < parts.texts.size(); ++i)
    StartRoutine(FadeText(parts.texts[i], fadeIn ? none : parts.textCols[i], fadeIn ? parts.textCols[i] : none));
  for (size_t i = 0; i < parts.images.size(); ++i)
    StartRoutine(FadeImage(parts.images[i], fadeIn ? none : parts.imageCols[i], fadeIn ? parts.imageCols[i] : none));
}

namespace {
/// One fade of any element with a colour: the first step at once, the end colour exactly.
template <class T>
Routine FadeColour(Ref<T> element, Color from, Color to, float rate) {
  float t = 0.f;
  // The last blend usually falls short of the end: steps of 0.4 draw t at 0, 0.4 and 0.8, then 1.2
  // leaves the loop and the line after it sets the end colour. The element is looked up each time,
  // so one destroyed during the fade is skipped.
  while (t <= 1.f) {
    if (T* e = element.Get()) e->color = Color::Lerp(from, to, t);
    t += rate * Time::deltaTime;
    co_await NextFrame();
  }
  if (T* e = element.Get()) e->color = to;
}
}  // namespace

// Hands on FadeColour's routine without being a coroutine itself. The rate is the one
// SwitchingPageTime uses; if they differed, a page could be hidden in mid-fade or linger after it.
Routine MenuLogic::FadeSprite(Ref<SpriteRenderer> sprite, Color from, Color to) {
  return FadeColour(sprite, from, to, fadeMult);
}
Routine MenuLogic::FadeText(Ref<Text> text, Color from, Color to) { return FadeColour(text, from, to, fadeMult); }
Routine MenuLogic::FadeImage(Ref<Image> image, Color from, Color to) { return FadeColour(image, from, to, fadeMult); }

void MenuLogic::PlayGame() {
  // Spent before the save below, so the profile stores the energy and countdown as they stand
  // after this run's unit is taken.
  LoseEnergy();
  if (UserData* profile = userData.Get()) profile->SaveEnergy(userEnergy, energyTimer);
  if (!SceneManager::HasScene(kPlayScene)) {
    Debug::LogWarning("The play scene is not in this build");
    return;
  }
  SceneManager::LoadSceneAsync(kPlayScene);
}

// ---- Small helpers.

Text* MenuLogic::TextAt(GameObject* parent, std::string_view path) {
  return parent ? parent->transform().FindComponent<Text>(path) : nullptr;
}

// A label consists of two text objects, the text and its fill, which must hold the same string.
// Either may be missing without stopping the other.
void MenuLogic::SetPair(const Ref<Text>& text, const Ref<Text>& fill, const std::string& value) {
  if (Text* t = text.Get()) t->text = value;
  if (Text* t = fill.Get()) t->text = value;
}

// Expects the pop-up to have "MessageText" with a "Fill" child; a null pop-up or a missing text
// changes nothing.
void MenuLogic::SetMessage(GameObject* popup, const std::string& message) {
  SetPair(TextAt(popup, "MessageText"), TextAt(popup, "MessageText/Fill"), message);
}

// Reads the object's own active flag; a pop-up that was not found counts as not shown.
bool MenuLogic::Shown(const Ref<GameObject>& popup) const {
  const GameObject* go = popup.Get();
  return go && go->activeSelf();
}

void MenuLogic::Show(const Ref<GameObject>& obj, bool shown) {
  if (GameObject* go = obj.Get()) go->SetActive(shown);
}

}  // namespace qv
