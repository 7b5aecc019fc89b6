// Colour Match: a board of 7 x 5 coloured squares. A tap takes the tapped square's group (same
// colour, joined through shared sides); three or more clear for points and are refilled, against a
// 15-second move clock. A board with no group of three is reshuffled. Prizes sit on squares.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/game/game.h"
#include "core/game/point.h"
#include "games/frame/clock_dial.h"
#include "games/frame/game_clock.h"
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace qv {

class Image;
struct Prefab;
class PuzzleSquare;
class Text;

/// Registers "Prefabs/Games/Colour Match", "Prefabs/Puzzle/Square", the game's sprites and sounds
/// (and the shared game content they sit on). Idempotent.
void RegisterColourMatchGame();

inline constexpr int kPuzzleCols = 7;
inline constexpr int kPuzzleRows = 5;
/// Per-cell values, indexed [x][y]: x 0 (left) to 6, y 0 (bottom) to 4.
template <class T>
using PuzzleBoard = std::array<std::array<T, kPuzzleRows>, kPuzzleCols>;

/// One group fill: from a seed, a queue of cells still to look at and the found list (in the order
/// found, each cell once). Each Step takes one cell from the queue and its whole run along the row,
/// reading the letters as they stand then.
class GroupFill {
 public:
  GroupFill(Point seed, std::string target);
  /// Asked before each further cell of a row walk is appended; false ends the step there.
  using WalkGuard = std::function<bool()>;
  /// One step over `letters`; false when the guard cut it short.
  bool Step(const PuzzleBoard<std::string>& letters, const WalkGuard& beforeWalkCell = {});
  bool Done() const { return queue_.empty(); }
  const std::vector<Point>& found() const { return found_; }
  std::vector<Point>& found() { return found_; }
  bool Holds(Point p) const;

 private:
  std::string target_;
  std::deque<Point> queue_;
  std::vector<Point> found_;
};

class Puzzle final : public Game {
 public:
  static constexpr float kGridVal = 0.7814f;
  static constexpr int kMinGroup = 3;
  static constexpr int kPointsPerSquare = 6;
  /// The shown number of the move clock at which the hurry warning comes.
  static constexpr int kHurryAt = 5;

  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- The six operations of a game.
  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  /// The square under a world point: the last hit tagged "PuzzleSquare" of a point query; null if none.
  GameObject* GetTouchedSquare(Vector2 clickPos) const;
  /// Fresh placing routines, without the slot tests of SpawnCoin and SpawnPowerup.
  void SpawnCoinLoop();
  void SpawnPowerupLoop(const std::string& powerupName);

  /// "R" red, "G" green, "Y" yellow, anything else blue.
  Color StrToColour(const std::string& colStr) const;
  std::string RandomColStr() const;

  // ---- Read by tests and tools.
  const PuzzleBoard<std::string>& GridCols() const { return gridCols; }
  GameObject* SquareAt(Point cell) const;
  /// Sets every letter (and re-tints the squares), as a reshuffle does.
  void SetGridCols(const PuzzleBoard<std::string>& letters);
  bool CanClick() const { return canClick; }
  bool IsResetting() const { return isResetting; }
  bool GameStarted() const { return gameStarted; }
  bool MoveRunning() const { return static_cast<bool>(floodFillCR); }
  bool ClockRunning() const { return static_cast<bool>(startTimer); }

 private:
  void InitCols();
  void RandomiseGridCols();
  void SetupGrid();
  void UpdateGridCols();
  GameObject* MakeSquare(Point cell);
  void UpdateLivesText();
  void RestartClock();
  void ResetGame();
  /// A placed prize is missed: its square forgets it, the run hears of it, it goes.
  void MissPlacedCoin();
  void MissPlacedPowerup();
  static PuzzleSquare* CarrierOf(const Ref<GameObject>& prize);

  void PutSpritesOnLayer();
  Routine ClickGridSquare(Ref<GameObject> square);
  Routine FloodFill(Point gridPos);
  Routine FloodFillCheck();
  Routine ResetNoMoves();
  Routine StartTimer();
  /// SpawnCoinCR (isCoin) and SpawnPowerupRandom, one routine in two forms.
  Routine SpawnPrize(bool isCoin, std::string powerupName);
  Routine FloodFillTestSpawn(Point gridPos, std::string power, int round);

  PuzzleBoard<std::string> gridCols;
  PuzzleBoard<Ref<GameObject>> gridObjs;
  const Prefab* squarePref = nullptr;
  float gridVal = kGridVal;
  Ref<GameObject> gridParent;
  bool canClick = true;
  frame::PuzzleTimerParts timerParts;  // the clock's disc, count and lives pair
  float timerMaxFloat = 15.f;
  /// The move clock's count (from 15), fill and hurry warning, run by StartTimer.
  frame::GameClock moveClock{
      {.maximum = timerMaxFloat, .warningAt = kHurryAt, .expiry = frame::GameClock::Expiry::BelowZero}};
  std::array<std::string, 4> cols{"B", "R", "Y", "G"};
  std::string blueColstr = "#5665FF";
  std::string redColStr = "#FF4237";
  std::string yellowColStr = "#FFFE67";
  std::string greenColStr = "#78FF77";
  Color blueCol;
  Color redCol;
  Color yellowCol;
  Color greenCol;
  bool floodFillCheck = true;
  RoutineHandle floodFillCheckCR;
  RoutineHandle floodFillCR;
  RoutineHandle startTimer;
  bool isResetting = false;
  bool canFloodCheck = true;
  bool floodCheckComplete = false;
  RoutineHandle resettingCR;
  std::vector<Point> finalStack;
  bool spawnCoinTest = false;
  bool coinSpawnable = false;
  bool spawnPowerTest = false;
  bool powerSpawnable = false;
  std::string spawningPowerName;
  int coinTestRound = 0;
  int powerTestRound = 0;
  bool gameStarted = false;
};

}  // namespace qv
