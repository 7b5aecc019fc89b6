// Pause, the sound switches and the run controller's one-shot sounds, the end of a run (slow motion,
// the overlay, the screens closing, the coin counter draining) and the start of the next run.
#include <algorithm>
#include <string>

#include "core/catalogue/utilities.h"
#include "core/game/game.h"
#include "core/game/tint.h"
#include "core/gestures/gestures.h"
#include "core/loading/no_game.h"
#include "core/profile/user_data.h"
#include "core/run/gl.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace qv {

namespace {

constexpr const char* kSoundFolder = "Sounds/";
/// What the game-over overlay on the "GL" object offers by name.
constexpr const char* kResetGameOverMethod = "ResetGameOver";
constexpr const char* kCoinAmountMethod = "CoinAmount";

/// The display's big score stands higher than the game-over panel's top edge, which would cut it in
/// half; the panel tells the run's score itself, so the display's goes while the overlay shows.
void ShowBigScore(const Ref<Text>& text, const Ref<Text>& fill, bool shown) {
  for (const Ref<Text>* t : {&text, &fill})
    if (Text* label = t->Get()) label->gameObject().SetActive(shown);
}

}  // namespace

void GL::PauseGame() {
  if (Gestures* g = touch.Get()) g->ClearGestures();
  isPaused = !isPaused;
  AudioSource* music = bgMusic.Get();
  if (!isPaused) {
    Time::timeScale = pauseStoredTimeScale;
    if (GameObject* p = pauseScreenObj.Get()) p->SetActive(false);
    if (music && bgMusicBool && !music->isPlaying()) music->Play();
    PlaySound("pause");
    return;
  }
  pauseStoredTimeScale = Time::timeScale;
  Time::timeScale = 0.f;
  GameObject* pause = pauseScreenObj.Get();
  if (pause) pause->SetActive(true);
  if (!initialisePauseObjs && pause) {
    if (Transform* t = pause->transform().Find("Holder/BGMusic")) bgMusicToggle = t->gameObject().GetComponentInChildren<Toggle>(true);
    if (Transform* t = pause->transform().Find("Holder/Effects")) effectsToggle = t->gameObject().GetComponentInChildren<Toggle>(true);
    initialisePauseObjs = true;
  }
  // Showing the stored switches is not a change of them: nothing is saved.
  if (Toggle* t = bgMusicToggle.Get()) t->SetIsOnWithoutNotify(bgMusicBool);
  if (Toggle* t = effectsToggle.Get()) t->SetIsOnWithoutNotify(bgEffectBool);
  if (music) music->Pause();
  PlaySound("unpause");
}

void GL::SetBGMusicBool(bool setBool) {
  bgMusicBool = setBool;
  UserData* profile = userData.Get();
  if (!profile) return;
  profile->SetBGMusicEnabled(setBool);
  if (AudioSource* music = bgMusic.Get()) {
    if (setBool) {
      if (!music->isPlaying()) music->Play();
    } else {
      music->Pause();
    }
  }
}

void GL::SetEffectMusicBool(bool setBool) {
  bgEffectBool = setBool;
  if (UserData* profile = userData.Get()) profile->SetEffectsEnabled(setBool);
}

void GL::PlaySound(std::string_view audioStr) {
  if (!bgEffectBool) return;
  const std::string path = kSoundFolder + std::string(audioStr);
  PlayOnNewSource(gameObject(), Resources::Has<AudioClip>(path) ? Resources::Load<AudioClip>(path) : nullptr,
                  Utilities::volFloat);
}

void GL::GameOver() {
  // One game over per run: a game that loses its last life while the screens close changes nothing.
  if (runEnded) return;
  runEnded = true;
  // Points still being added belong to the run that earned them: all of them, now.
  score += owedScore;
  owedScore = 0;
  ++scoreRun;
  UpdateScore();
  Debug::Log(Str("Game over with a score of ", score));
  gameoverCR = StartRoutine(GameOverCR());
}

void GL::StopRunRoutines(bool includingSwaps) {
  for (RoutineHandle* h : {&staggerCR, &replaceGameCR, &spawningCoinsCR, &spawningPowerupsCR, &firstGameSpawnedCR,
                           &levelUpCR}) {
    StopRoutine(*h);
    *h = {};
  }
  for (RoutineHandle h : runRoutines) StopRoutine(h);
  for (RoutineHandle h : levelUpRoutines) StopRoutine(h);
  runRoutines.clear();
  levelUpRoutines.clear();
  if (includingSwaps) {
    for (RoutineHandle h : swapRoutines) StopRoutine(h);
    swapRoutines.clear();
  }
  firstGameSpawned = false;

  // What the stopped effects and level-ups held is put back.
  EndPowerupDisplays();
  ResetPowerScale();
  powerupActive = false;
  scoreMult = 1;
  if (GameObject* sq = timeLeftSquare.Get()) {
    SetTint(sq, Color::clear());
    sq->transform().localScale.y = timeLeftInitScaleY;
  }
  for (const Ref<GameObject>* o : {&levelUpObj, &speedUpObj, &multiplierObj})
    if (GameObject* g = o->Get()) g->SetActive(false);
  SetPitch(1.f);
  Time::timeScale = 1.f;
}

Routine GL::GameOverCR() {
  StopRunRoutines(true);
  if (Gestures* g = touch.Get()) g->ClearGestures();
  PlaySound("gameover");
  Time::timeScale = kGameOverSpeed;
  co_await Wait(kGameOverWait);
  Time::timeScale = 1.f;
  if (GameObject* o = gameOverObj.Get()) o->SetActive(true);
  ShowBigScore(scoreText, scoreFill, false);
  for (const auto& c : gameObject().components()) c->CallMethod(kResetGameOverMethod);
  UpdateCoinText();
  EventArgs coins;
  coins.intParameter = coinAmount;
  for (const auto& c : gameObject().components()) c->CallMethod(kCoinAmountMethod, coins);
  Track(StartRoutine(PassingCollectedCoins()));
  for (const Ref<GameObject>& screen : TVList) Track(StartRoutine(TVGameOver(screen.Get())));
  isGameOver = true;
  gameoverCR = {};
}

Routine GL::TVGameOver(GameObject* tvObj) {
  Ref<GameObject> screenRef = tvObj;
  co_await PlayDoor(screenRef.Get(), "CloseTV");
  if (Game* g = ScreenGame(screenRef.Get())) {
    const std::string title = g->gameObject().name;
    Ref<Game> gameRef = g;
    g->DestroyGame();
    while (gameRef.Get() && !gameRef.Get()->GameDestroyed()) co_await NextFrame();
    if (Game* still = gameRef.Get()) Destroy(&still->gameObject());
    RemoveRemovedTitle(title);
  }
  if (GameObject* screen = screenRef.Get())
    if (NoGame* loading = PlaceNoGame(*screen)) loading->ClearScreen();
}

Routine GL::PassingCollectedCoins() {
  const int step = std::max(1, coinAmount / 10);
  const int rest = coinAmount % step;
  int toPass = coinAmount - rest;
  while (toPass > 0) {
    coinAmount -= step;
    UpdateCoinText();
    co_await Wait(kAddScoreStepWait);
    toPass -= step;
  }
  coinAmount -= rest;
  UpdateCoinText();
}

void GL::ResetGame() {
  // A new run inherits nothing of the last one: its routines end here and its screens all hold
  // loading screens, even if the last run's screens had not finished closing.
  StopRunRoutines(true);
  StopRoutine(gameoverCR);
  gameoverCR = {};
  coinAmount = 0;
  UpdateCoinText();
  for (const Ref<GameObject>& ref : TVList) {
    GameObject* screen = ref.Get();
    if (!screen) continue;
    Game* g = ScreenGame(screen);
    if (g && dynamic_cast<NoGame*>(g)) continue;
    if (g) {
      g->DestroyGame();
      Destroy(&g->gameObject());
    }
    if (NoGame* loading = PlaceNoGame(*screen)) loading->ClearScreen();
  }
  UnhighlightGameBorders();
  levellingUpOn = switchingOutOn = false;
  LevellingUpTV = nullptr;
  SwitchingOutTV = nullptr;

  powerupSpawning = coinSpawning = firstGameSpawned = switchingGame = isGameOver = isPaused = false;
  runEnded = false;
  powerupTime = kPowerupTime;
  powerupActive = false;
  ResetRunValues();
  UpdateSwitchPower();
  UpdateLevelXP();
  UpdateScore();
  ShowBigScore(scoreText, scoreFill, true);
  CalculateLevelValues();
  SetMultiplierTexts();
  if (GameObject* h = switchHighlight.Get()) h->SetActive(false);
  if (Image* arrow = switchArrow.Get()) arrow->color = fadeArrowCol;
  currentBGColors.clear();
  gamesLoaded.clear();
  if (GameObject* p = pauseScreenObj.Get()) p->SetActive(false);
  for (const Ref<GameObject>& screen : TVList) OpenDoorsNow(screen.Get());
  firstGameSpawnedCR = StartRoutine(FirstGameSpawned());
  staggerCR = StartRoutine(StaggerGameStarts(settings_.debugGame));
}

}  // namespace qv
