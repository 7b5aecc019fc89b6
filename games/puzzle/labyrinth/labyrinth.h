// Labyrinth: a ball in the corner of a 9 by 9 board with three square wall rings around the finish
// in the middle, each ring with two random openings and one hole. An arrow tap pushes the ball that
// way and tilts the picture of the board toward it; the board eases back to flat. The finish scores
// and brings a new board; a hole or the end of a try's clock costs a life and starts the ball again.
#pragma once

#include <array>
#include <string>

#include "core/game/game.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "games/frame/game_clock.h"
#include "games/frame/prize_slots.h"
#include "games/puzzle/labyrinth/labyrinth_maze.h"

namespace qv {

class Image;
class Rigidbody2D;
class Text;
struct Prefab;

/// Registers the template "Prefabs/Games/Labyrinth", the board parts' templates and the art.
/// Idempotent.
void RegisterLabyrinthGame();

class Labyrinth final : public Game {
 public:
  static constexpr float kMaxTilt = 30.f;
  static constexpr float kPush = 50.f;
  static constexpr float kTryTime = 50.f;  // countDownFloat
  static constexpr int kHurryAt = 18;
  static constexpr int kPoints = 1000;
  static constexpr float kResetTime = 1.f;
  static constexpr float kPrizeScale = 0.75f;
  /// Where every try starts: the top-left cell, in the board's units.
  static constexpr Vector2 kStart{-1.878f, 1.878f};

  /// The centre of cell [i, j] in the board's units.
  static Vector2 CellPosition(int i, int j);

  void Awake() override;
  void Update() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  // ---- Called by the ball.
  /// Whether the ball's contacts count: not while a reset runs (the ball waits where it stopped).
  bool BallInPlay() const { return ballInPlay; }
  void Fall();
  void LevelComplete();
  /// The ball touched a prize: it is won if it is one of the game's placed prizes.
  void CollectPowerup(const GameObject& touched);
  void MissedPowerups();

  /// "Right", "Left", "Down" or "Up": tilts the board 30 degrees that way (within 30 degrees each
  /// side) and pushes the ball; any other name does nothing.
  void TiltBoard(const std::string& dir);
  /// The arrow under a world point: the last hit tagged "Arrow" of a point query.
  GameObject* GetTouchedArrow(Vector2 pos) const;

 private:
  friend class LabyrinthProbe;  // the tests' window on the private state

  void SetupGrid();
  void DestroyGrid();
  Routine Countdown();
  Routine ResetLevel();
  Routine ResetNewLevel();
  void ToStart();
  void UpdateBallRot();
  void UpdateTilt();
  void UpdateHearts();
  frame::PrizeRules Rules();
  GameObject* PrizeCell(bool isCoin);
  GameObject* Cell(int i, int j) const;
  Rigidbody2D* BallBody() const;

  bool gameStarted = false;
  bool canSpawnPowerup = false;
  bool canClick = false;
  bool ballInPlay = true;
  const Prefab* sqPref = nullptr;
  const Prefab* wallPref = nullptr;
  const Prefab* holePref = nullptr;
  const Prefab* finishPref = nullptr;
  Ref<GameObject> gridHolder;
  Ref<GameObject> ballObj;
  Ref<GameObject> countDownObj;
  std::array<std::array<Ref<GameObject>, labyrinth::kCells>, labyrinth::kCells> gridObjs;  // [i][j]
  labyrinth::Board board;
  std::array<Ref<GameObject>, 3> heartObjs;
  Color heartCol;
  Color heartGoneCol;
  RoutineHandle countdownCR;
  frame::GameClock clock{{.maximum = kTryTime, .warningAt = kHurryAt, .warningText = std::nullopt,
                          .expiry = frame::GameClock::Expiry::AtZero}};
};

}  // namespace qv
