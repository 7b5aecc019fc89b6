// The run controller of the play scene, on the object "GL": the four screens and the games on them,
// taps, score, levels and game speed, the switch bar, coins and power-ups, pause and the sound
// switches, the end of a run and the start of the next one.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/run_controller.h"
#include "core/profile/save.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/routine/routine.h"

namespace qv {

class AudioSource;
class Gestures;
class Image;
class NoGame;
class SpriteRenderer;
class Text;
class Toggle;
class UserData;
struct Prefab;

/// The switches a run controller is made with; they never change afterwards.
struct GLSettings {
  /// The short test timings, `debugGame` on the first screen at once, `debugPowerup` forced.
  bool debugBool = false;
  /// Placed on "TV1" while debugging; empty means "Platformer".
  std::string debugGame;
  /// When false only the first screen ever gets a game.
  bool debugStagger = true;
  /// While debugging and not empty, every power-up drawn is this one.
  std::string debugPowerup;
};

class GL final : public Component, public RunController {
 public:
  // ---- Layout numbers the heads-up display is built for.
  static constexpr float kLevelBarFullWidth = 158.2f;
  static constexpr float kLevelBarHeightScale = 4.f;
  static constexpr float kLevelBarStartHeightScale = 2.5f;
  static constexpr float kTimeLeftInitScaleY = 90.7f;
  static constexpr float kPowerupTime = 20.f;
  // ---- Run rules.
  static constexpr float kSpeedStep = 0.12f;
  static constexpr float kPitchStep = 0.01f;
  static constexpr int kStartLevelMin = -1;
  static constexpr int kStartLevelMax = 5;
  static constexpr int kDefaultStartLevel = 1;
  static constexpr int kSmallSwitchStep = 2000;
  static constexpr float kAddScoreStepWait = 0.02f;
  static constexpr float kFirstStaggerWait = 0.4f;
  static constexpr float kGameOverSpeed = 0.01f;
  static constexpr float kGameOverWait = 0.007f;
  static constexpr float kLevelUpBlinkStep = 0.2f;
  static constexpr float kSlowMusicDelay = 0.5f;
  static constexpr float kSlowMusicPitchDrop = 0.07f;
  static constexpr float kPulseRate = 0.1f;
  static constexpr float kPulseTop = 1.1f;
  static constexpr float kPulseTolerance = 0.01f;
  static constexpr int kCoinWaitMin = 20, kCoinWaitMax = 25;
  static constexpr int kPowerupWaitMin = 15, kPowerupWaitMax = 25;
  static constexpr const char* kLevelKey = "LevelNo";
  static constexpr const char* kFadeArrowColour = "#FFFFFF80";
  static constexpr const char* kDefaultGame = "Platformer";
  static constexpr const char* kGamesFolder = "Prefabs/Games";
  static constexpr const char* kNoGamePath = "Prefabs/Games/NoGame";
  static constexpr const char* kHighlightPath = "Prefabs/Highlight";
  /// The yellow of the Points power-up.
  static constexpr Color kPointsYellow{1.f, 0.9215686f, 0.0156863f, 1.f};

  explicit GL(GLSettings settings = {});
  ~GL() override;

  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- Accessors.
  int GetScore() const { return score; }
  bool IsGameOver() const override { return isGameOver; }
  bool GetEffectsBool() const override { return bgEffectBool; }
  float GetScoreMult() const override { return levelUpMult * static_cast<float>(scoreMult); }
  bool GetDebugBool() const override { return settings_.debugBool; }
  /// The profile's own list (null until the profile is taken).
  std::shared_ptr<StringList> GetUnlockedGames() const { return unlockedGames; }
  int GetCoinsCollected() const { return coinAmount; }

  // ---- What the mini-game base and the loading screen ask of the run.
  int TutorialTime() const override;
  std::vector<std::string> UnlockedTitles() const override;
  std::vector<std::string> TitlesOnScreens() const override { return gamesLoaded; }
  void PlaceChosenGame(GameObject& screen, const std::string& title) override { ReplaceGame(screen, title); }

  // ---- Screens and taps.
  /// The screen under a screen point in pixels (bottom-left, y up), or null.
  GameObject* GetTouchingTV(Vector2 clickPos) const;
  void IsTouchingPauseButton();
  void IsTouchingSwitchButton();

  // ---- Score, levels and speed.
  Routine AddScore(int addScore) override;
  void UpdateScore();
  void UpdateSwitchPower();
  void UpdateLevelXP();
  Routine LevelUp();
  void CalculateLevelValues();
  void ResetRunValues();

  // ---- Placing and switching games.
  Routine StaggerGameStarts(std::string initGame);
  Routine FirstGameSpawned();
  void ReplaceGame(GameObject& tvObj, const std::string& initGame);
  Routine ReplaceGame(int tvIndex, std::string initGame);
  std::string PickGame(const std::string& specificGame);
  const Prefab* GamePrefab(std::string_view strName) const;
  void SwitchGame();
  void WaitForSwitchGame();
  void HighlightGameBorders();
  void UnhighlightGameBorders();
  Routine SwitchOutGame(GameObject* tvSwitchObj, bool incr);
  Color GetNewBGColor() override;
  void RemoveCol(Color colToRemove) override;

  // ---- Coins and power-ups.
  void CollectCoin() override;
  void FakeCollect() override;
  void MissedCoin() override;
  void MissedPowerup() override;
  void StartPowerup(std::string_view powerupName, Game& gamePassed) override;
  Routine StartSpawningCoins();
  Routine StartSpawningPowerups();
  void SpawnAllCoins();
  Routine PowerupActiveEffects(Color powerupCol, std::string powerupStr);
  Routine PowerupSquare(Color powerupCol);
  Routine SlowMusic();
  void ResetPowerScale();
  void UpdateCoinText();
  /// The power-up the timer gives a game with `lives` lives for a draw r in [0, 1]; `pairPick` (0 or
  /// 1) chooses between "Slow" and "Points" where "Life" would be wasted.
  static std::string DrawPowerupName(float r, int lives, int pairPick);

  // ---- Pause, sound switches and the end of a run.
  void PauseGame();
  void SetBGMusicBool(bool setBool);
  void SetEffectMusicBool(bool setBool);
  void PlaySound(std::string_view audioStr);
  void GameOver() override;
  Routine GameOverCR();
  Routine TVGameOver(GameObject* tvObj);
  Routine PassingCollectedCoins();
  void ResetGame();

  // ---- Read by tests and the heads-up display.
  const GLSettings& settings() const { return settings_; }
  int LevelScore() const { return levelScore; }
  int SwitchScore() const { return switchScore; }
  int64_t LevelUpReqInt() const { return levelUpReqInt; }
  float LevelUpReqFl() const { return levelUpReqFl; }
  float LevelUpMult() const { return levelUpMult; }
  int ScoreMult() const { return scoreMult; }
  int SwitchReqInt() const { return switchReqInt; }
  float SwitchReqFl() const { return switchReqFl; }
  int LevelInt() const { return levelInt; }
  bool IsPaused() const { return isPaused; }
  bool IsSwitchingGame() const { return switchingGame; }
  bool LevellingUpOn() const { return levellingUpOn; }
  bool SwitchingOutOn() const { return switchingOutOn; }
  GameObject* LevellingUpScreen() const { return LevellingUpTV.Get(); }
  GameObject* SwitchingOutScreen() const { return SwitchingOutTV.Get(); }
  bool FirstGameSpawnedFlag() const { return firstGameSpawned; }
  bool CoinSpawning() const { return coinSpawning; }
  bool PowerupSpawning() const { return powerupSpawning; }
  bool PowerupActive() const { return powerupActive; }
  bool RunEnded() const { return runEnded; }
  const std::vector<std::string>& GamesLoaded() const { return gamesLoaded; }
  const std::vector<std::string>& CurrentBGColors() const { return currentBGColors; }
  GameObject* Screen(int index) const;
  /// The first game on a screen (the loading screen counts), or null.
  static Game* ScreenGame(const GameObject* screen);
  /// The seconds of the staggered starts and the first prize wait, per the debug switch.
  float StaggerGameTime() const;
  float LoadingTime() const;
  float FirstPrizeWait() const;
  /// A music pitch the run keeps beside the music source, so pitch changes hold without one.
  float MusicPitch() const { return musicPitch; }

 private:
  // Creation.
  void FindHud();
  void ClearScreens();
  void PlaceLoadingScreens(bool startFirstGameSpawned);
  Routine GetUserData();
  // Helpers.
  void SetMultiplierTexts();
  void SetPitch(float pitch);
  void AddPitch(float delta);
  void SetText(const Ref<Text>& text, const std::string& value) const;
  NoGame* LoadingScreenOn(const GameObject* screen) const;
  NoGame* PlaceNoGame(GameObject& screen);
  int ScreenIndex(const GameObject* screen) const;
  Routine PlayDoor(GameObject* screen, std::string stateName);
  void OpenDoorsNow(GameObject* screen);
  bool HasPlaceableTitle(const std::string& specificGame) const;
  bool MaySwapOnLevelUp(int index) const;
  void Track(RoutineHandle handle);
  void Keep(std::vector<RoutineHandle>& list, RoutineHandle handle);
  /// Ends what a finished run left running (the mended end of a run), and puts its displays back.
  void StopRunRoutines(bool includingSwaps);
  void EndPowerupDisplays();
  void RemoveRemovedTitle(const std::string& title);

  /// The points an AddScore routine has still to add, counted in `owedScore` while it runs. The
  /// end of a run adds what every routine still owes at once (the run's score is then final); a
  /// routine whose host goes first loses its rest.
  class ScoreOwed {
   public:
    ScoreOwed(GL& gl, int points);
    ~ScoreOwed();
    ScoreOwed(const ScoreOwed&) = delete;
    ScoreOwed& operator=(const ScoreOwed&) = delete;
    /// False once the run the points belong to has ended (and taken them) or a new one began.
    bool OfThisRun() const;
    void Paid(int points);

   private:
    Ref<GL> gl_;
    uint64_t run_;
    int left_;
  };
  friend class ScoreOwed;

  GLSettings settings_;

  // Sound.
  bool bgMusicBool = true;
  bool bgEffectBool = true;
  Ref<AudioSource> bgMusic;
  Ref<UserData> userData;
  bool initialisePauseObjs = false;
  Ref<Toggle> bgMusicToggle;
  Ref<Toggle> effectsToggle;
  float musicPitch = 1.f;

  // Screens, templates and input.
  Ref<Gestures> touch;
  Ref<GameObject> TVList[4];
  std::vector<const Prefab*> GameList;
  const Prefab* highlightPref = nullptr;
  std::vector<Ref<GameObject>> borderObjs;
  std::vector<std::string> gamesLoaded;
  std::shared_ptr<StringList> unlockedGames;
  std::vector<std::string> currentBGColors;

  // Run values.
  int score = 0;
  int levelScore = 0;
  int switchScore = 0;
  int64_t levelUpReqInt = Utilities::levelUpReqInt;
  float levelUpReqFl = Utilities::levelUpReqFl;
  float levelUpMult = 1.f;
  int scoreMult = 1;
  int switchReqInt = Utilities::switchGameReqInt;
  float switchReqFl = Utilities::switchGameReqFl;
  int levelInt = kDefaultStartLevel;
  int owedScore = 0;       // what running AddScore routines of this run have yet to add
  uint64_t scoreRun = 0;   // counts runs ended and begun, so a routine knows when its run is over
  int coinAmount = 0;
  bool isPaused = false;
  float pauseStoredTimeScale = 0.f;
  bool switchingGame = false;
  bool levellingUpOn = false;
  bool switchingOutOn = false;
  Ref<GameObject> LevellingUpTV;
  Ref<GameObject> SwitchingOutTV;
  bool isGameOver = false;
  /// From the first GameOver of a run until ResetGame: later calls are ignored and taps held back.
  bool runEnded = false;
  bool firstGameSpawned = false;
  bool coinSpawning = false;
  bool powerupSpawning = false;
  bool powerupActive = false;
  float powerupTime = kPowerupTime;
  float timeLeftInitScaleY = kTimeLeftInitScaleY;
  Color lightBlueCol;
  Color fadeArrowCol;

  // Routine handles.
  RoutineHandle staggerCR;
  RoutineHandle replaceGameCR;
  RoutineHandle gameoverCR;
  RoutineHandle levelUpCR;
  RoutineHandle spawningCoinsCR;
  RoutineHandle spawningPowerupsCR;
  RoutineHandle firstGameSpawnedCR;
  /// Every run routine that a game over or a new run must end: placements, swaps, level-ups and
  /// power-up effects (the prize timers and staggered starts have their own handles).
  std::vector<RoutineHandle> runRoutines;
  std::vector<RoutineHandle> swapRoutines;
  std::vector<RoutineHandle> levelUpRoutines;

  // Heads-up display.
  Ref<GameObject> mainPowerOverlay;
  Ref<GameObject> pauseScreenObj;
  Ref<GameObject> gameOverObj;
  Ref<Text> coinText;
  Ref<Text> coinTextFill;
  Ref<GameObject> coinHighlight;
  Ref<GameObject> coinOverlay;
  Ref<Text> scoreText;
  Ref<Text> scoreFill;
  Ref<Text> multText;
  Ref<Text> multTextFill;
  Ref<GameObject> centreScreenObj;
  Ref<GameObject> timeLeftSquare;
  Ref<GameObject> doubleText;
  Ref<GameObject> slowmoIcon;
  Ref<GameObject> levelBar;
  Ref<GameObject> speedUpObj;
  Ref<GameObject> levelUpObj;
  Ref<GameObject> multiplierObj;
  Ref<GameObject> switchFill;
  Ref<GameObject> switchHighlight;
  Ref<Image> switchArrow;
};

}  // namespace qv
