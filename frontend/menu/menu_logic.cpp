#include "frontend/menu/menu_logic.h"

#include <algorithm>

#include "core/overlay/energy_bg.h"
#include "core/profile/user_data.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace qv {

namespace {

constexpr const char* kMain = "Main";
constexpr const char* kShop = "Shop";
constexpr const char* kCollection = "Collection";
constexpr const char* kPlay = "Play";
constexpr const char* kUnlockedPrefix = "Games unlocked: ";
constexpr const char* kSpeedPrefix = "Start speed:  ";
constexpr int kMinLevel = -1;
constexpr int kMaxLevel = 5;
constexpr int kDefaultLevel = 1;

GameObject* ChildOf(GameObject* parent, std::string_view path) {
  return parent ? parent->transform().FindChild(path) : nullptr;
}

Text* TextAt(GameObject* parent, std::string_view path) {
  return parent ? parent->transform().FindComponent<Text>(path) : nullptr;
}

void SetPair(const Ref<Text>& text, const Ref<Text>& fill, const std::string& value) {
  if (Text* t = text.Get()) t->text = value;
  if (Text* t = fill.Get()) t->text = value;
}

AudioSource* MusicSource() {
  Camera* cam = Camera::main();
  return cam ? cam->GetComponent<AudioSource>() : nullptr;
}

}  // namespace

MenuLogic::MenuLogic() : levelStrs{"Very Slow", "Slow", "Medium", "Fast", "Very Fast"} {}

std::string MenuLogic::SpeedLabel(int level) {
  static const char* const kLabels[] = {"Very Slow", "Slow", "Medium", "Fast", "Very Fast"};
  // The key-value file is outside input: a level beyond the range reads as its nearest end.
  level = std::clamp(level, kMinLevel, kMaxLevel);
  const int index = level >= 4 ? 4 : level == 3 ? 3 : level + 1;
  return std::string(kSpeedPrefix) + kLabels[index];
}

void MenuLogic::ExposeOperations() {
  // The button component sits below the front end and calls these by name.
  ExposeMethod("SwitchPage", [this](const EventArgs& a) { SwitchPage(a.stringParameter); });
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
  };
  for (const auto& [opName, op] : plain) ExposeMethod(opName, [this, op = op] { (this->*op)(); });
  ExposeMethod("SwitchBGMusicBool", [this](const EventArgs& a) { SwitchBGMusicBool(a.intParameter != 0); });
  ExposeMethod("SwitchEffectsBool", [this](const EventArgs& a) { SwitchEffectsBool(a.intParameter != 0); });
  ExposeMethod("ReloadUserData", [this] { StartRoutine(ReloadUserData()); });
}

// ---- Creation.

void MenuLogic::Awake() {
  ExposeOperations();
  Time::timeScale = 1.f;
  userData = gameObject().GetComponent<UserData>();
  StartRoutine(LoadUserData());
  FindLayout();
  for (const Ref<GameObject>* popup : {&submitCheckMenu, &reviewMenu, &signInWarningMenu, &clearDataCheckMenu,
                                       &quitGameMenu, &tutorialOptionMenu, &energyMenu, &tutorialMenu, &settingsMenu,
                                       &energyWarningMenu, &newCartMenu})
    Show(*popup, false);
  // The speed pop-up is built hidden as well, so nothing of it shows over the first page.
  Show(speedMenu, false);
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
  SetPair(speedText, speedTextFill, SpeedLabel(PlayerPrefs::GetInt(kLevelKey, kDefaultLevel)));
  for (PageParts* parts : {&mainPage, &shopPage, &collectionPage}) CollectPage(*parts);
  CloseMenus();
  created = true;
}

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
  if (GameObject* sq = energyBar.Get()) initEnergyBarScaleX = sq->transform().localScale.x;
  mainCoinText = TextAt(coinBarObj.Get(), "MainText");
  mainCoinTextFill = TextAt(coinBarObj.Get(), "MainTextFill");
}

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
  co_await WaitForEnergy();
  CopyProfile(true);
  UpdateEnergyBar();
  UpdateCoins();
  // The silent sign-in and the review prompt's visit count come with the services' pop-ups.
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

Routine MenuLogic::WaitForEnergy() {
  UserData* profile = userData.Get();
  if (!profile) co_return;
  profile->CalculatingEnergy();
  profile->UpdateEnergy();
  while (userData && userData->IsCalculatingEnergy()) co_await NextFrame();
}

void MenuLogic::CopyProfile(bool all) {
  UserData* profile = userData.Get();
  if (!profile) return;
  userEnergy = std::clamp(profile->GetEnergy(), 0, kMaxEnergy);
  userCoins = profile->GetCoins();
  energyTimer = profile->GetTimer();
  seenTutorialBool = profile->HasSeenTutorial();
  if (all) {
    notificationIdentifier = profile->NotificationId();
    bgMusicBool = profile->IsBGMusicEnabled();
  }
}

Routine MenuLogic::RefreshUserData() {
  if (UserData* profile = userData.Get()) profile->ReloadData();
  while (!created || !userData || !userData->IsLoaded()) co_await NextFrame();
  co_await WaitForEnergy();
  CopyProfile(true);
  UpdateEnergyBar();
  UpdateCoins();
  PauseMusicIfOff();
}

Routine MenuLogic::ReloadUserData() {
  co_await WaitForEnergy();
  CopyProfile(false);
  UpdateEnergyBar();
  UpdateCoins();
  SetUnlockedLabel();
}

void MenuLogic::PauseMusicIfOff() {
  if (bgMusicBool) return;
  if (AudioSource* music = MusicSource()) music->Pause();
}

void MenuLogic::SetUnlockedLabel() {
  const UserData* profile = userData.Get();
  const int unlocked = profile && profile->GetUnlockedGames() ? profile->GetUnlockedGames()->Count() : 0;
  SetPair(unlockedGamesText, unlockedGamesTextFill, Str(kUnlockedPrefix, unlocked, "/", kTotalGames));
}

UserData* MenuLogic::GetUserData() const { return userData.Get(); }

void MenuLogic::OnApplicationPause(bool paused) {
  if (!paused) {
    StartRoutine(RefreshUserData());
    return;
  }
  if (userEnergy == -1) return;
  if (UserData* profile = userData.Get()) {
    profile->SaveEnergy(userEnergy, energyTimer);
    profile->SaveCoins(userCoins);
    profile->ReviewCanIncrease();
  }
}

void MenuLogic::UpdateEnergyBar() {
  if (GameObject* sq = energyBar.Get()) {
    Vector3 scale = sq->transform().localScale;
    scale.x = initEnergyBarScaleX * static_cast<float>(std::max(userEnergy, 0)) / static_cast<float>(kMaxEnergy);
    sq->transform().localScale = scale;
  }
  SetPair(energyText, energyTextFill, Str(std::max(userEnergy, 0), "/", kMaxEnergy));
  // The countdown itself joins with the energy timer; until then the drop-down shows the time left.
  Show(energyDropDown, userEnergy < kMaxEnergy);
  if (userEnergy < kMaxEnergy) SetPair(timeText, timeTextFill, EnergyBG::TimerText(energyTimer));
}

void MenuLogic::LoseEnergy() {
  if (userEnergy == kMaxEnergy) {
    energyTimer = UserData::kEnergyTimeOverall;
    userEnergy = kMaxEnergy - 1;
  } else {
    userEnergy = std::max(0, userEnergy - 1);
  }
  UpdateEnergyBar();
}

void MenuLogic::UpdateCoins() { SetPair(mainCoinText, mainCoinTextFill, Str(userCoins)); }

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
  if (newPageStr == kPlay && !seenTutorialBool) {
    TutorialOption();
    return;
  }
  if (newPageStr != kPlay || userEnergy != 0) {
    StartRoutine(SwitchPageCR(newPageStr));
    return;
  }
  ClosePopups();
  Show(energyWarningMenu, true);
  DisableMenuButtons();
}

Routine MenuLogic::SwitchPageCR(std::string newPageStr) {
  if (switchingPage) co_return;
  switchingPage = true;
  if (PageParts* parts = PageNamed(currPage)) FadePage(*parts, false);
  StartRoutine(SwitchingPageTime(currPage));
  while (switchingPage) co_await NextFrame();
  OpenPage(newPageStr);
  currPage = newPageStr;
}

Routine MenuLogic::SwitchingPageTime(std::string pageToSwitch) {
  float t = 0.f;
  while (t <= 1.f) {
    co_await NextFrame();
    t += fadeMult * Time::deltaTime;
  }
  if (PageParts* parts = PageNamed(pageToSwitch)) Show(parts->page, false);
  switchingPage = false;
}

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
  // The collection's own refresh joins with the collection page.
  FadePage(*parts, true);
  if (parts == &mainPage) SetUnlockedLabel();
}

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
  while (t <= 1.f) {
    if (T* e = element.Get()) e->color = Color::Lerp(from, to, t);
    t += rate * Time::deltaTime;
    co_await NextFrame();
  }
  if (T* e = element.Get()) e->color = to;
}
}  // namespace

Routine MenuLogic::FadeSprite(Ref<SpriteRenderer> sprite, Color from, Color to) {
  return FadeColour(sprite, from, to, fadeMult);
}
Routine MenuLogic::FadeText(Ref<Text> text, Color from, Color to) { return FadeColour(text, from, to, fadeMult); }
Routine MenuLogic::FadeImage(Ref<Image> image, Color from, Color to) { return FadeColour(image, from, to, fadeMult); }

void MenuLogic::PlayGame() {
  LoseEnergy();
  if (UserData* profile = userData.Get()) profile->SaveEnergy(userEnergy, energyTimer);
  if (!SceneManager::HasScene(kPlayScene)) {
    Debug::LogWarning("The play scene is not in this build");
    return;
  }
  SceneManager::LoadSceneAsync(kPlayScene);
}

// ---- The tutorial offer.

void MenuLogic::MarkTutorialSeen() {
  seenTutorialBool = true;
  if (UserData* profile = userData.Get()) profile->SaveSeenTutorial(true);
}

void MenuLogic::TutorialOption() {
  ClosePopups();
  Show(tutorialOptionMenu, true);
  DisableMenuButtons();
}

void MenuLogic::SkipTutorial() {
  Show(tutorialOptionMenu, false);
  MarkTutorialSeen();
  SwitchPage(kPlay);
}

void MenuLogic::ViewTutorial() {
  if (Shown(tutorialMenu)) return;
  ClosePopups();
  MarkTutorialSeen();
  Show(tutorialMenu, true);
  // The tutorial pages turn back to their first page when they have a component of their own.
  if (GameObject* menu = tutorialMenu.Get())
    for (const auto& c : menu->components())
      if (c->CallMethod("ResetTutorial")) break;
  Show(tutorialOptionMenu, false);
  DisableMenuButtons();
}

void MenuLogic::CloseTutorialOption() {
  Show(tutorialOptionMenu, false);
  MarkTutorialSeen();
  EnableMenuButtons();
}

void MenuLogic::CloseTutorial() {
  Show(tutorialMenu, false);
  MarkTutorialSeen();
  EnableMenuButtons();
}

void MenuLogic::CloseTutorialAndPlay() {
  Show(tutorialMenu, false);
  EnableMenuButtons();
  PlayerPrefs::SetInt(kPlayedBeforeKey, 1);
  SwitchPage(kPlay);
}

// ---- Buttons behind pop-ups.

void MenuLogic::DisableMenuButtons() {
  PageParts* parts = PageNamed(currPage);
  if (!parts) return;
  for (const Ref<Button>& b : parts->buttons)
    if (Button* button = b.Get()) button->SetInteractable(false);
}

void MenuLogic::EnableMenuButtons() {
  for (PageParts* parts : {&mainPage, &shopPage, &collectionPage})
    for (const Ref<Button>& b : parts->buttons)
      if (Button* button = b.Get()) button->SetInteractable(true);
}

void MenuLogic::ClosePopups() {
  // The stats and speed pop-ups' own components are switched off with them once they exist.
  Show(quitGameMenu, false);
  Show(energyMenu, false);
  Show(settingsMenu, false);
  Show(tutorialMenu, false);
  Show(tutorialOptionMenu, false);
  Show(energyWarningMenu, false);
  Show(newCartMenu, false);
  Show(signInWarningMenu, false);
  Show(speedMenu, false);
}

void MenuLogic::SetButtonsUnder(GameObject* root, bool interactable) {
  if (!root) return;
  for (Button* b : root->GetComponentsInChildren<Button>(true)) b->SetInteractable(interactable);
}

void MenuLogic::SetToolbarButtons(bool interactable) {
  for (const Ref<Button>& b : toolbarButtons)
    if (Button* button = b.Get()) button->SetInteractable(interactable);
}

// ---- The pop-up actions.

void MenuLogic::OpenSettings() {
  ClosePopups();
  DisableMenuButtons();
  Show(settingsMenu, true);
  // Until the settings pop-up has its own component, its switches are set here to what the profile
  // holds, so that a press turns a switch the way it shows.
  const UserData* profile = userData.Get();
  GameObject* settings = settingsMenu.Get();
  if (!profile || !settings) return;
  const std::pair<const char*, bool> switches[] = {{"Switches/BGMusic/Toggle", profile->IsBGMusicEnabled()},
                                                   {"Switches/Effects/Toggle", profile->IsEffectsEnabled()},
                                                   {"Switches/Notifications/Toggle", profile->IsNotificationsEnabled()}};
  for (const auto& [path, on] : switches)
    if (Toggle* t = settings->transform().FindComponent<Toggle>(path)) t->SetIsOnWithoutNotify(on);
}

void MenuLogic::CloseSettings() {
  Show(settingsMenu, false);
  EnableMenuButtons();
}

void MenuLogic::QuitGame() {
  ClosePopups();
  DisableMenuButtons();
  Show(quitGameMenu, true);
  // Until the stats pop-up has its own component, its two lines are written here, from the profile.
  const UserData* profile = userData.Get();
  GameObject* stats = quitGameMenu.Get();
  if (!profile || !stats) return;
  SetPair(TextAt(stats, "HighScoreText"), TextAt(stats, "HighScoreText/Fill"), Str("High score: ", profile->GetHighScore()));
  const int unlocked = profile->GetUnlockedGames() ? profile->GetUnlockedGames()->Count() : 0;
  SetPair(TextAt(stats, "GamesUnlockedText"), TextAt(stats, "GamesUnlockedText/Fill"),
          Str(kUnlockedPrefix, unlocked, "/", kTotalGames));
}

void MenuLogic::CancelQuit() {
  EnableMenuButtons();
  Show(quitGameMenu, false);
}

void MenuLogic::ConfirmQuit() { Application::Quit(); }

void MenuLogic::EnergyMenu() {
  ClosePopups();
  DisableMenuButtons();
  Show(energyMenu, true);
}

void MenuLogic::CancelEnergyMenu() {
  EnableMenuButtons();
  Show(energyMenu, false);
}

void MenuLogic::CloseEnergyShop() {
  ClosePopups();
  // The shop page refreshes its prices here once it is built.
  EnableMenuButtons();
}

void MenuLogic::OpenWonGameMenu(const Utilities::GameInfo& gameInfo) {
  ClosePopups();
  DisableMenuButtons();
  Show(newCartMenu, true);
  // The pop-up's own component shows the cartridge once the shop is built; until then it names it.
  SetMessage(newCartMenu.Get(), Str("\"", gameInfo.GetTitle(), "\" joins your collection and can come up in your next runs."));
}

void MenuLogic::CancelNewCartMenu() {
  EnableMenuButtons();
  Show(newCartMenu, false);
}

void MenuLogic::CloseEnergyWarning() {
  Show(energyWarningMenu, false);
  EnableMenuButtons();
}

void MenuLogic::OpenChangeSpeed() {
  ClosePopups();
  DisableMenuButtons();
  Show(speedMenu, true);
}

void MenuLogic::CloseChangeSpeed() {
  ClosePopups();
  EnableMenuButtons();
}

void MenuLogic::ClearDataCheck() {
  Show(clearDataCheckMenu, true);
  SetToolbarButtons(false);
  SetButtonsUnder(settingsMenu.Get(), false);
}

void MenuLogic::CloseClearDataCheck() {
  SetToolbarButtons(true);
  SetButtonsUnder(settingsMenu.Get(), true);
  // The settings buttons refresh here once the settings pop-up has its component.
  Show(clearDataCheckMenu, false);
}

void MenuLogic::ShowSignInWarning() {
  if (Shown(quitGameMenu)) {
    SetToolbarButtons(false);
    SetButtonsUnder(quitGameMenu.Get(), false);
    Show(signInWarningMenu, true);
    SetMessage(signInWarningMenu.Get(), kSignInToSubmit);
    return;
  }
  ClosePopups();
  Show(signInWarningMenu, true);
  DisableMenuButtons();
  SetMessage(signInWarningMenu.Get(), kSignInToView);
}

void MenuLogic::CloseSignInWarning() {
  // A successful sign-in from settings closes the warning too; with no warning up, the buttons of
  // the pop-up it would have covered must keep ignoring presses.
  if (!Shown(signInWarningMenu)) return;
  if (Shown(quitGameMenu)) {
    SetToolbarButtons(true);
    SetButtonsUnder(quitGameMenu.Get(), true);
    Show(signInWarningMenu, false);
    return;
  }
  Show(signInWarningMenu, false);
  EnableMenuButtons();
}

void MenuLogic::CantSignIn() { SetMessage(signInWarningMenu.Get(), kCantSignIn); }

void MenuLogic::CloseSubmitCheck() {
  if (!Shown(submitCheckMenu)) return;
  SetToolbarButtons(true);
  SetButtonsUnder(quitGameMenu.Get(), true);
  Show(submitCheckMenu, false);
}

void MenuLogic::UserSignedIn() {
  if (UserData* profile = userData.Get()) profile->UserSignedIn();
}

void MenuLogic::UserSignedOut() {
  if (UserData* profile = userData.Get()) profile->UserSignedOut();
}

// ---- Small helpers.

void MenuLogic::SetMessage(GameObject* popup, const std::string& message) {
  SetPair(TextAt(popup, "MessageText"), TextAt(popup, "MessageText/Fill"), message);
}

bool MenuLogic::Shown(const Ref<GameObject>& popup) const {
  const GameObject* go = popup.Get();
  return go && go->activeSelf();
}

void MenuLogic::Show(const Ref<GameObject>& obj, bool shown) {
  if (GameObject* go = obj.Get()) go->SetActive(shown);
}

}  // namespace qv
