// The base of every mini-game (and of the loading screen): the tutorial overlay and its countdown,
// the main text and hurry warning, point pop-ups, life warnings, sounds, prize slots, the screen's
// drawing layer, and its removal from the run. A game supplies the six operations below.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/game/point.h"
#include "core/game/run_controller.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace qv {

class Text;
class SpriteRenderer;
class AudioSource;
struct Prefab;

class Game : public Component {
 public:
  Game();
  ~Game() override;

  // ---- The six operations every game supplies, in slot order.
  /// A tap went down on this game's screen at world point `pos`.
  virtual void Click(Vector2 pos) = 0;
  /// Starts play, once, when the tutorial overlay has faded out.
  virtual void StartLevel() = 0;
  /// Place the power-up "Life", "Slow", "Points" or "CoinBag".
  virtual void SpawnPowerup(const std::string& powerupName) = 0;
  /// Place a coin: "fake" for a bonus coin, "" for a real one.
  virtual void SpawnCoin(const std::string& fake) = 0;
  virtual void ExtraLife() = 0;
  virtual void LostLife() = 0;

  // ---- Life cycle.
  void InitText();
  void InitTutorial();
  const std::string& GameState() const { return gameState; }
  /// "Tutorial" starts the overlay, "Start" ends it; anything else is only stored.
  void SetGameState(const std::string& value);
  void StartTutorial();
  Routine TutorialFlash();
  Routine TutorialPlaying();
  Routine EndTutorial();
  void ChangeText(const std::string& newStr);
  void SetMainTextVisible(bool visBool);
  void SetIconVisible(bool setBool);
  /// The screen's layer "TV1".."TV4" for the game's sprite mask; the template's parts on the
  /// default layer and the base's overlay move onto it.
  void SetMaskLayerStr(int index);
  void DestroyGame();
  bool GameDestroyed() const { return gameDestroyed; }
  int GetLives() const { return Lives; }
  /// For the shared frame routines that count lives on a game's behalf.
  void SetLives(int lives) { Lives = lives; }
  /// The catalogue title an object name stands for: the name less a 7-character copy suffix
  /// such as "(Clone)" when it ends in ")".
  static std::string TitleFromName(std::string_view objectName);

  // ---- Services during play.
  Routine ShowPointText(int textInt, Vector2 position, std::optional<Color> fillColour, float showTime);
  Routine TimerWarning(bool iconVisible, bool playSound);
  void StopTimerWarning();
  Routine FlashLifeWarning();
  Routine FlashLifeSingle();
  void StopFlashing();
  void ClearWarningFlash();
  void PlaySound(std::string_view audioStr);
  void PlayLoop(std::string_view audioStr);
  bool IsLooping() const;
  void StopLoop();
  const Prefab* GetPowerupPref(std::string_view powerupName) const;

  // ---- The prize slots' request rules, shared by every game's SpawnCoin and SpawnPowerup.
  /// Whether a coin request may start this game's coin placing routine: true (and coinFake set)
  /// when the coin slot is free. A real coin request dropped because a bonus coin holds the slot
  /// is reported back as missed, so the run's coin timer keeps going.
  bool AcceptCoinRequest(const std::string& fake);
  /// Whether a power-up request may start the placing routine: the power-up slot is free.
  bool AcceptPowerupRequest() const;
  /// The object exists and is not being destroyed this frame.
  static bool Alive(const Ref<GameObject>& object);

  /// Sorting orders the base's own overlay takes on the screen's layer: above a game's sprites
  /// (keep them below 500), below the screen's warning flash (800), prize overlay and doors.
  static constexpr int kTutorialOrder = 500;
  static constexpr int kCanvasOrder = 600;

  // ---- Public fields games read and write.
  Color textCol;
  Color textFadeCol;
  Color whiteFadeCol;
  RunControllerRef GL;
  RoutineHandle flashLifeWarningCR;
  RoutineHandle timerWarningCR;
  std::string maskLayerStr;
  bool hasSetMaskLayerStr = false;
  Ref<GameObject> spawnedPower;
  Ref<GameObject> spawnedCoin;
  RoutineHandle spawnPowerCR;
  RoutineHandle spawnCoinCR;
  std::string coinFake;

 protected:
  int Lives = 3;

 private:
  void PutOverlayOnLayer();

  Ref<Text> mainText;
  Ref<Text> mainTextFill;
  Ref<Text> tutorialFlash;
  Ref<Text> tutorialFlashFill;
  Ref<Text> tutorialCount;
  Ref<Text> tutorialCountFill;
  Ref<GameObject> tutorialObj;
  Ref<GameObject> tutorialTextObj;
  Ref<GameObject> tutorialBG;
  const Prefab* pointTextPref = nullptr;
  std::string gameState;
  Ref<GameObject> lifeWarning;
  std::string warningRedStr = "#FF000033";
  Color warningRed;
  Color tutorialBGCol = Color::clear();
  Ref<SpriteRenderer> tutCartridge;
  Ref<GameObject> hurryIcon;
  Ref<AudioSource> loopingSource;
  bool gameDestroyed = false;
};

}  // namespace qv
