// Swapper: a 4 x 4 board of gems in four colours. A tap selects a gem, a second tap on one of its
// eight neighbours swaps the two; every line of three or four equal gems clears for points and is
// refilled, and refills that line up clear in turn. A 15-second clock restarts each time the board
// comes to rest; when it runs out a life goes. Prizes ride on gems and are won by clearing them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/game/game.h"
#include "core/game/point.h"
#include "engine/math/vector.h"
#include "games/frame/clock_dial.h"
#include "games/frame/game_clock.h"
#include "games/frame/prize_slots.h"

namespace qv {

class Image;
class Sprite;
class Text;
struct Prefab;

/// Registers "Prefabs/Games/Swapper", the gem template, the art and the sounds. Idempotent.
void RegisterSwapperGame();

class Swapper final : public Game {
 public:
  static constexpr int kSize = 4;
  static constexpr float kGridVal = 1.016f;
  static constexpr int kPointsPerGem = 40;
  static constexpr float kSwapSpeed = 4.f;
  static constexpr float kFadeRate = 8.f;
  static constexpr float kScanWait = 0.25f;
  static constexpr float kRestWait = 0.5f;
  static constexpr float kCascadeWait = 0.1f;
  static constexpr float kReplaceWait = 0.5f;
  static constexpr int kHurryAt = 6;
  template <class T>
  using Board = std::array<std::array<T, kSize>, kSize>;  // [x][y]

  void Awake() override;
  void Start() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  /// The gem under a world point: the last hit tagged "PuzzleSquare" of a point query.
  GameObject* GetTouchedSquare(Vector2 pos) const;
  /// "G" 0, "O" 1, "P" 2, "Y" 3, anything else 0.
  static int StrToSprite(const std::string& colStr);

  // ---- Read by tests and tools.
  const Board<std::string>& GridCols() const { return gridCols; }
  GameObject* GemAt(Point cell) const;
  /// Sets every letter and repaints the gems, the board at rest.
  void SetGridCols(const Board<std::string>& letters);
  bool CanClick() const { return canClick; }
  bool ClockRunning() const { return static_cast<bool>(startTimer); }
  GameObject* Selected() const { return swappingGems[0].Get(); }
  int SettleLoops() const { return settleLoops; }

 private:
  std::string RandomColStr() const;
  void RandomiseGridCols();
  Routine WaitSetupGrid();
  GameObject* MakeGem(Point cell, float alpha);
  void UpdateLivesText();
  void RestartClock();
  void StopClock();
  Routine StartTimer();
  void ClickGridSquare(GameObject& clickedObj);
  Routine PerformSwap();
  Routine CheckAllMatches(bool userBool);
  void RunMatches();
  void ClearMatchList(const std::vector<Ref<GameObject>>& matches);
  Routine FadeAndReplace(Ref<GameObject> gemObj);
  void CheckForPowers(GameObject& gemTile);
  void ForgetCarrier(const Ref<GameObject>& prize);
  frame::PrizeRules Rules();

  Board<std::string> gridCols;
  Board<Ref<GameObject>> gridObjs;
  const Prefab* squarePref = nullptr;
  Ref<GameObject> gridParent;
  bool canClick = false;
  std::array<Ref<GameObject>, 2> swappingGems;
  frame::PuzzleTimerParts timerParts;  // the clock's disc, count and lives pair
  float timerMaxFloat = 15.f;
  frame::GameClock clock{{.maximum = timerMaxFloat,
                          .warningAt = kHurryAt,
                          .warningText = std::string("Hurry Up"),
                          .expiry = frame::GameClock::Expiry::BelowZero}};
  RoutineHandle startTimer;
  std::array<const char*, 4> cols{"Y", "P", "O", "G"};
  bool matchFoundOverall = false;
  std::vector<Ref<GameObject>> matchCheckList;
  std::vector<Sprite*> gemSprites;
  float gridVal = kGridVal;
  bool gameStarted = false;
  int settleLoops = 0;  // settle loops running now; never more than one
};

}  // namespace qv
