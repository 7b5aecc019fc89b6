// Breakout: a wall of 45 coloured blocks, some needing two hits, stands over the paddle; a tap
// sends the paddle to the tapped x, and the ball bounces off the walls, the blocks and the paddle.
// A broken block scores, the last one clears the level and a new wall comes after a countdown; a
// ball past the paddle costs a life. Prizes ride on blocks and are won when their block breaks.
#pragma once

#include <string>
#include <vector>

#include "core/game/game.h"
#include "engine/math/vector.h"

namespace qv {

class BreakoutBall;
class BreakoutBlock;
class Sprite;
struct Prefab;

/// Registers the template "Prefabs/Games/Breakout", the block template, the art and the sounds.
/// Idempotent.
void RegisterBreakoutGame();

class Breakout final : public Game {
 public:
  static constexpr int kColumns = 9;
  static constexpr int kRows = 5;
  static constexpr float kTwoHitChance = 0.7f;  // a draw above it makes a two-hit block
  static constexpr int kBlockPoints = 100;
  static constexpr int kStrongBlockPoints = 200;
  static constexpr int kClearPoints = 1000;
  static constexpr float kClearTextDrop = 0.6f;  // world units below the game's centre
  static constexpr float kPaddleY = -1.83f;
  static constexpr float kPaddleStartX = 0.3f;
  static constexpr float kPaddleReach = 3.6f;
  static constexpr float kPaddleSpeed = 5.f;
  static constexpr Vector2 kServeFrom{0.f, -0.45f};
  static constexpr float kClearPause = 2.f;
  static constexpr Vector2 kPrizeScale{0.75f, 0.75f};
  static constexpr int kFullLives = 3;

  void Awake() override;
  void Update() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  // ---- Called by the ball and the blocks.
  void HitBottom();
  void ScoreBlock(Vector2 scorePos, Color scoreCol, int score, BreakoutBlock& blockObj);
  void CollectPowerup(BreakoutBlock& blockObj);
  const Sprite* GetBlockSprite() const;

  // ---- Read-only views for the game's checks.
  bool gameStartedNow() const { return gameStarted; }
  bool canClickNow() const { return canClick; }
  bool canSpawnPowerupNow() const { return canSpawnPowerup; }
  const std::vector<Ref<BreakoutBlock>>& blocks() const { return blockObjs; }
  BreakoutBall* ballScript() const;
  GameObject* paddle() const { return player.Get(); }
  Vector2 paddleGoal() const { return paddleTarget; }

 private:
  void InitGrid();
  void ResetGrid();
  void ResetLevel();
  void UpdatePoints();
  void MovePaddle();
  /// Starts a countdown or the level-clear pause in place of the one that may be running: a
  /// ball lost while the last block fades must not be served during the pause that follows.
  void StartLevelText(Routine routine);
  Routine InitLevelText(bool newGrid);
  Routine ClearLevelText();
  Routine SpawnCoinCR();
  Routine SpawnPowerupCR(std::string powerupName);
  /// Waits for a carrier and puts `prize` on it; Algorithms' steps 3 to 5 of the placing.
  Routine PlaceOnBlock(Ref<GameObject> prize, std::string prizeName);
  /// Blocks that may take a prize now: standing, not fading, carrying none.
  std::vector<BreakoutBlock*> FreeCarriers() const;
  GameObject* MakePrize(const std::string& prizeName);

  bool gameStarted = false;
  std::vector<const Sprite*> blockSprites;
  const Prefab* blockPref = nullptr;
  Ref<GameObject> gridHolder;
  Ref<GameObject> ball;
  Ref<GameObject> player;
  std::vector<Color> colorList;
  std::vector<Color> textColorList;
  bool playerMoving = false;
  bool canClick = false;
  Vector2 paddleTarget{kPaddleStartX, kPaddleY};
  Ref<GameObject> ePoints[3];
  Color redCol;
  std::vector<Ref<BreakoutBlock>> blockObjs;
  bool canSpawnPowerup = false;
  float iOffset = -3.1251f;
  float jOffset = 1.56333f;
  float iGrid = 0.7817f;
  float jGrid = 0.31257f;
  RoutineHandle levelTextCR;
};

}  // namespace qv
