// Slider: a picture cut into a 3 by 3 grid, eight tiles and one empty cell. Each puzzle is shown
// solved, counted down and shuffled; a tapped tile next to the empty cell slides into it. A solve
// scores and wins the prizes on show and brings another picture; a clock that runs out costs a
// life and starts again on the same board.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/game/game.h"
#include "engine/math/vector.h"
#include "games/frame/game_clock.h"
#include "games/frame/prize_slots.h"

namespace qv {

class Sprite;
class SliderSquare;
struct Prefab;

/// Registers the template "Prefabs/Games/Slider", the tile template, the pictures and the art.
/// Idempotent.
void RegisterSliderGame();

class SliderScr final : public Game {
 public:
  static constexpr float kGridVal = 1.40627f;
  static constexpr int kTimerMax = 140;
  static constexpr int kHurryAt = 30;
  static constexpr float kSlideSpeed = 9.f;
  static constexpr float kPairApart = 0.3f;
  static constexpr int kPoints = 2000;
  using Grid = std::array<std::array<int, 3>, 3>;  // [x][y]

  /// Tile index x + 3y in cell [x, y], the empty cell at [2, 2].
  static Grid SolvedGrid();
  /// Pairs of tiles, read row by row from the top left, out of order: even exactly when solvable.
  static int InversionCount(const Grid& grid);
  /// A picture's pieces, sorted by sprite name.
  static std::vector<const Sprite*> LoadPieces(int picture);

  void Awake() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  /// The tile at a world point: the last hit tagged "PuzzleSquare" of a point query.
  SliderSquare* GetTouchedSquare(Vector2 pos) const;

 private:
  friend class SliderProbe;  // the tests' window on the private state

  void LoadRandomPuzzle();
  Routine WaitSetupGrid();
  Routine WaitAndRandomise();
  Routine RandomiseGrid();
  int getInvCount() const { return InversionCount(currGrid); }
  void ClickGridSquare(SliderSquare& clickedSq);
  Routine SwapSquares(Ref<SliderSquare> currSq, Ref<SliderSquare> swapSq);
  void CheckComplete();
  Routine PuzzleComplete();
  Routine LoadNewPuzz();
  Routine StartTimer();
  void ShowFullClock();
  void UpdateLivesText();
  void CollectPowerups();
  void MissedPowerups();
  frame::PrizeRules Rules(bool isCoin);
  SliderSquare* At(int x, int y) const;
  void SetPiece(SliderSquare& sq, int piece);
  /// The solved layout's piece and hidden number on the object at [x, y]; the empty corner's
  /// object keeps its own look unless `clearCorner`, and then shows nothing.
  void ShowSolvedCell(SliderSquare& sq, int x, int y, bool clearCorner);

  bool gameStarted = false;
  Grid currGrid = SolvedGrid();
  const Grid completeGrid = SolvedGrid();
  std::array<std::array<Ref<SliderSquare>, 3>, 3> gridObjs;
  const Prefab* sliderSqPref = nullptr;
  Ref<GameObject> gridHolder;
  std::vector<const Sprite*> puzzSprites;
  bool canClick = false;
  int currPuzzInt = 1;
  /// Counts the puzzles handed out; a step of one puzzle's flow that finds it changed stops.
  int puzzleSerial = 0;
  RoutineHandle startTimerCR;
  frame::GameClock clock{{.maximum = static_cast<float>(kTimerMax),
                          .warningAt = kHurryAt,
                          .warningText = std::string("Hurry Up"),
                          .expiry = frame::GameClock::Expiry::BelowZero}};
  Ref<Text> livesText, livesTextFill;
  bool canSpawnPowerup = false;
};

}  // namespace qv
