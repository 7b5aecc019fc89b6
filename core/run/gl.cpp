// The run controller's set-up, its frame (taps and the start of the prize timers), the screen under a
// touch, the door animations and the small helpers the other parts share.
#include "core/run/gl.h"

#include <algorithm>
#include <utility>

#include "core/catalogue/test_utilities.h"
#include "core/catalogue/utilities.h"
#include "core/game/game.h"
#include "core/game/tint.h"
#include "core/gestures/gestures.h"
#include "core/loading/no_game.h"
#include "core/profile/user_data.h"
#include "core/run/open_tv.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/routine/running_host.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qv {

namespace {

constexpr const char* kScreenNames[4] = {"TV1", "TV2", "TV3", "TV4"};
constexpr const char* kScreenTag = "TV";

/// A root object of the scene by name (a game's own "Canvas" deeper down does not count).
GameObject* FindRoot(std::string_view name) {
  for (const auto& root : SceneManager::GetActiveScene().roots())
    if (root && root->name == name) return root.get();
  return nullptr;
}

/// A scene path "Root/child/..." whose parts may be inactive; null if any part is missing.
GameObject* FindPath(std::string_view path) {
  const size_t slash = path.find('/');
  GameObject* root = FindRoot(path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  Transform* t = root->transform().Find(path.substr(slash + 1));
  return t ? &t->gameObject() : nullptr;
}

Ref<Text> FindTextAt(std::string_view path) {
  GameObject* o = FindPath(path);
  return o ? Ref<Text>(o->GetComponentInChildren<Text>(true)) : Ref<Text>();
}

GameObject* ChildNamed(GameObject* parent, std::string_view name) {
  if (!parent) return nullptr;
  for (const auto& c : parent->children())
    if (c->name == name) return c.get();
  return nullptr;
}

void SetActive(const Ref<GameObject>& o, bool value) {
  if (GameObject* g = o.Get()) g->SetActive(value);
}

}  // namespace

GL::GL(GLSettings settings) : settings_(std::move(settings)) {}

GL::~GL() = default;

void GL::Awake() {
  // 1. The power-up frame and the two overlays start hidden.
  mainPowerOverlay = FindRoot("PowerSides");
  SetActive(mainPowerOverlay, false);
  GameObject* overCanvas = FindRoot("OverCanvas");
  pauseScreenObj = ChildNamed(overCanvas, "Pause");
  gameOverObj = ChildNamed(overCanvas, "GameOver");
  SetActive(pauseScreenObj, false);
  SetActive(gameOverObj, false);

  // 2. The heads-up display and the music.
  FindHud();
  UpdateCoinText();
  if (Camera* cam = Camera::main()) bgMusic = cam->GetComponent<AudioSource>();
  if (AudioSource* music = bgMusic.Get()) music->volume = Utilities::volFloat;
  lightBlueCol = ParseHtmlColor(Utilities::lightBlue).value_or(Color::white());
  if (GameObject* bar = levelBar.Get()) bar->transform().localScale = {0.f, kLevelBarStartHeightScale, 1.f};
  if (GameObject* fill = switchFill.Get()) fill->transform().localScale = {1.f, 0.f, 1.f};
  SetActive(switchHighlight, false);

  // 3. A fresh run at speed 1.
  ResetRunValues();

  // 4. The start level, held to the levels the start-speed choice offers.
  const int stored = PlayerPrefs::GetInt(kLevelKey, kDefaultStartLevel);
  // A value from outside the offered levels reads as the default, as the menu's label reads it.
  const bool offered = stored >= kStartLevelMin && stored <= kStartLevelMax;
  levelInt = offered ? stored : kDefaultStartLevel;
  if (!offered) Debug::LogWarning(Str("The stored start level ", stored, " is not offered; level ", levelInt, " is used"));
  CalculateLevelValues();

  // 5. Screens, input and templates.
  borderObjs.clear();
  fadeArrowCol = ParseHtmlColor(kFadeArrowColour).value_or(Color::white());
  if (Image* arrow = switchArrow.Get()) arrow->color = fadeArrowCol;
  touch = GetComponent<Gestures>();
  for (int i = 0; i < 4; ++i) TVList[i] = GameObject::Find(kScreenNames[i]);
  currentBGColors.clear();
  highlightPref = Resources::Has<Prefab>(kHighlightPath) ? Resources::Load<Prefab>(kHighlightPath) : nullptr;

  // 6-7.
  ClearScreens();
  SetMultiplierTexts();

  // 8. Every game template, and no title on screen yet.
  GameList.clear();
  for (const Prefab* p : Resources::LoadAll<Prefab>(kGamesFolder)) GameList.push_back(p);
  gamesLoaded.clear();

  // 9-10.
  PlaceLoadingScreens(true);
  StartRoutine(GetUserData());
}

void GL::FindHud() {
  coinText = FindTextAt("Canvas/CoinDisplay/CoinText");
  coinTextFill = FindTextAt("Canvas/CoinDisplay/CoinTextFill");
  coinHighlight = FindPath("Canvas/CoinDisplay/CoinHighlight");
  coinOverlay = FindPath("Canvas/CoinDisplay/CoinOverlay");
  scoreText = FindTextAt("Canvas/CentreScreen/MainScore");
  scoreFill = FindTextAt("Canvas/CentreScreen/MainFill");
  multText = FindTextAt("Canvas/CentreScreen/Text");
  multTextFill = FindTextAt("Canvas/CentreScreen/TextFill");
  centreScreenObj = FindPath("Canvas/CentreScreen");
  timeLeftSquare = FindPath("Canvas/CentreScreen/TimeLeftSquare");
  doubleText = FindPath("Canvas/CentreScreen/ScorePower");
  slowmoIcon = FindPath("Canvas/CentreScreen/SlowPower");
  levelBar = FindPath("Canvas/CentreScreen/LevelBar");
  speedUpObj = FindPath("Canvas/CentreScreen/SpeedUp");
  levelUpObj = FindPath("Canvas/CentreScreen/LevelUp");
  multiplierObj = FindPath("Canvas/CentreScreen/MultiplierUp");
  switchFill = FindPath("Canvas/CentreScreen/SwitchButton/FillSquare");
  switchHighlight = FindPath("Canvas/CentreScreen/SwitchButton/Highlight");
  GameObject* arrow = FindPath("Canvas/CentreScreen/SwitchButton/Arrow");
  switchArrow = arrow ? arrow->GetComponent<Image>() : nullptr;
}

void GL::ClearScreens() {
  for (const Ref<GameObject>& ref : TVList) {
    GameObject* screen = ref.Get();
    if (!screen) continue;
    if (Game* g = screen->GetComponentInChildren<Game>(true)) Destroy(&g->gameObject());
    if (!screen->children().empty()) {
      GameObject* first = screen->children().front().get();
      if (first->name != "PowerupOverlay" && first->name != "Gradient") Destroy(first);
    }
  }
}

void GL::PlaceLoadingScreens(bool startFirstGameSpawned) {
  if (GameObject* tv1 = TVList[0].Get()) PlaceNoGame(*tv1);
  if (startFirstGameSpawned) firstGameSpawnedCR = StartRoutine(FirstGameSpawned());
  for (int i = 1; i < 4; ++i)
    if (GameObject* tv = TVList[i].Get()) PlaceNoGame(*tv);
  staggerCR = StartRoutine(StaggerGameStarts(settings_.debugGame));
}

void GL::Start() { UpdateScore(); }

Routine GL::GetUserData() {
  userData = GetComponent<UserData>();
  while (true) {
    UserData* profile = userData.Get();
    if (!profile) co_return;  // a scene without a profile keeps the start switches
    if (profile->IsLoaded()) break;
    co_await NextFrame();
  }
  UserData* profile = userData.Get();
  unlockedGames = profile->GetUnlockedGames();
  bgMusicBool = profile->IsBGMusicEnabled();
  bgEffectBool = profile->IsEffectsEnabled();
  if (AudioSource* music = bgMusic.Get()) {
    if (bgMusicBool) {
      if (!music->isPlaying()) music->Play();
    } else {
      music->Pause();
    }
  }
}

void GL::Update() {
  Gestures* g = touch.Get();
  if (g) {
    const Gesture gesture = g->GetGesture();
    if (gesture == Gesture::SingleSwipe) {
      g->ClearGestures();
    } else if (gesture == Gesture::SingleTap) {
      // Taps on the pause menu or the game-over overlay must not act in the game underneath.
      if (!isPaused && !runEnded) {
        if (GameObject* screen = GetTouchingTV(g->TouchStart())) {
          if (!switchingGame) {
            if (Game* game = ScreenGame(screen)) {
              Vector3 world{g->TouchStart().x, g->TouchStart().y, 0.f};
              if (Camera* cam = Camera::main()) world = cam->ScreenToWorldPoint(world);
              const RunningHost::Scope onItsBehalf(game->id().Key());  // its queries keep to its screen
              game->Click({world.x, world.y});
            }
          } else if (screen != LevellingUpTV.Get()) {
            switchingGame = false;
            switchingOutOn = true;
            SwitchingOutTV = screen;
            UnhighlightGameBorders();
            Keep(swapRoutines, StartRoutine(SwitchOutGame(screen, true)));
          }
        }
      }
      if (Gestures* still = touch.Get()) still->ClearGestures();
    }
  }
  if (!powerupSpawning && firstGameSpawned && !IsRunning(spawningPowerupsCR))
    spawningPowerupsCR = StartRoutine(StartSpawningPowerups());
  if (!coinSpawning && firstGameSpawned && !IsRunning(spawningCoinsCR))
    spawningCoinsCR = StartRoutine(StartSpawningCoins());
}

GameObject* GL::GetTouchingTV(Vector2 clickPos) const {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  const Vector3 w = cam->ScreenToWorldPoint({clickPos.x, clickPos.y, 0.f});
  GameObject* found = nullptr;
  for (Collider2D* c : Physics2D::OverlapPointAll({w.x, w.y}))
    if (c && c->gameObject().CompareTag(kScreenTag)) found = &c->gameObject();
  return found;
}

void GL::IsTouchingPauseButton() {
  if (Gestures* g = touch.Get()) g->ClearGestures();
}

void GL::IsTouchingSwitchButton() {
  if (Gestures* g = touch.Get()) g->ClearGestures();
}

// ---- Helpers.

int GL::TutorialTime() const { return settings_.debugBool ? TestUtilities::tutTime : Utilities::tutTime; }

std::vector<std::string> GL::UnlockedTitles() const {
  return unlockedGames ? std::vector<std::string>(unlockedGames->begin(), unlockedGames->end())
                       : std::vector<std::string>{};
}

float GL::StaggerGameTime() const {
  return static_cast<float>(settings_.debugBool ? TestUtilities::staggerGameTime : Utilities::staggerGameTime);
}

float GL::LoadingTime() const {
  return static_cast<float>(settings_.debugBool ? TestUtilities::loadingTime : Utilities::loadingTime);
}

float GL::FirstPrizeWait() const {
  return settings_.debugBool ? static_cast<float>(TestUtilities::tutTime + TestUtilities::noGameTime + 1)
                             : static_cast<float>(Utilities::tutTime + Utilities::noGameTime + 1);
}

GameObject* GL::Screen(int index) const { return index >= 0 && index < 4 ? TVList[index].Get() : nullptr; }

Game* GL::ScreenGame(const GameObject* screen) {
  if (!screen) return nullptr;
  // A game removed this frame stays in the tree until the frame ends; its successor is the game.
  for (Game* g : screen->GetComponentsInChildren<Game>(true)) {
    bool leaving = g->IsDestroyed();
    for (const GameObject* o = &g->gameObject(); o && o != screen && !leaving; o = o->parent())
      leaving = o->IsDestroyed();
    if (!leaving) return g;
  }
  return nullptr;
}

NoGame* GL::LoadingScreenOn(const GameObject* screen) const { return dynamic_cast<NoGame*>(ScreenGame(screen)); }

NoGame* GL::PlaceNoGame(GameObject& screen) {
  GameObject* copy = Instantiate(kNoGamePath, &screen.transform());
  NoGame* loading = copy ? copy->GetComponentInChildren<NoGame>(true) : nullptr;
  // The loading screen draws on its screen's layer, inside the screen, like a game.
  const int index = ScreenIndex(&screen);
  if (loading && index >= 0) loading->SetMaskLayerStr(index);
  return loading;
}

int GL::ScreenIndex(const GameObject* screen) const {
  for (int i = 0; i < 4; ++i)
    if (screen && TVList[i].Get() == screen) return i;
  return -1;
}

void GL::SetText(const Ref<Text>& text, const std::string& value) const {
  if (Text* t = text.Get()) t->text = value;
}

void GL::SetPitch(float pitch) {
  musicPitch = pitch;
  if (AudioSource* music = bgMusic.Get()) music->pitch = pitch;
}

void GL::AddPitch(float delta) { SetPitch(musicPitch + delta); }

void GL::Keep(std::vector<RoutineHandle>& list, RoutineHandle handle) {
  // Finished routines are dropped as new ones come, so a long run keeps a short list.
  std::erase_if(list, [this](RoutineHandle h) { return !IsRunning(h); });
  if (handle) list.push_back(handle);
}

void GL::Track(RoutineHandle handle) { Keep(runRoutines, handle); }

Routine GL::PlayDoor(GameObject* screen, std::string stateName) {
  if (!screen) co_return;
  Transform* doorT = screen->transform().Find("OpenTV");
  if (!doorT) co_return;
  Ref<OpenTV> door = doorT->gameObject().GetComponent<OpenTV>();
  Ref<Animator> animator = doorT->gameObject().GetComponent<Animator>();
  if (!door.Get() || !animator.Get()) co_return;
  door.Get()->SetIsOpening();
  // From the clip's start, even if that state is still playing from the last swap.
  animator.Get()->Play(stateName, 0, 0.f);
  while (door.Get() && door.Get()->IsOpening()) co_await NextFrame();
}

void GL::OpenDoorsNow(GameObject* screen) {
  // A screen closed by a swap or by the end of a run opens onto its loading screen, so the roulette
  // can be seen; nothing waits for it.
  if (!screen) return;
  if (Transform* doorT = screen->transform().Find("OpenTV"))
    if (Animator* animator = doorT->gameObject().GetComponent<Animator>()) animator->Play("OpenTV", 0, 0.f);
}

// Speed, pitch, score, multipliers and requirements as a run starts them.
void GL::ResetRunValues() {
  SetPitch(1.f);
  Time::timeScale = 1.f;
  levelScore = score = switchScore = 0;
  owedScore = 0;
  ++scoreRun;  // routines of an earlier run add nothing to this one
  levelUpMult = 1.f;
  scoreMult = 1;
  switchReqInt = Utilities::switchGameReqInt;
  switchReqFl = Utilities::switchGameReqFl;
  levelUpReqInt = Utilities::levelUpReqInt;
  levelUpReqFl = Utilities::levelUpReqFl;
}

}  // namespace qv
