// Snake: a snake crawls over a grid field one cell per step; every tap turns it 90 degrees
// anticlockwise, at most once a step. One fruit lies on the field and scores when crawled over;
// the body has one section per life left; leaving the field costs a life and rebuilds the snake at
// the centre. Prizes lie on free cells and are taken by crawling over them; a lost life misses them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/game/game.h"
#include "core/game/point.h"
#include "engine/math/vector.h"
#include "games/frame/prize_slots.h"

namespace qv {

class Collider2D;
struct Prefab;

/// Registers the template "Prefabs/Games/Snake", the body and fruit templates, the art and the
/// sounds. Idempotent.
void RegisterSnakeGame();

class Snake final : public Game {
 public:
  static constexpr float kBodyDist = 0.625f;
  static constexpr float kMoveTime = 1.65f;
  static constexpr float kFieldHalfWidth = 4.f;
  static constexpr float kFieldHalfHeight = 2.f;
  /// The field's cells: columns -6..6, rows -3..3.
  static constexpr int kColumnsFrom = -6, kColumnsTo = 7;
  static constexpr int kRowsFrom = -3, kRowsTo = 4;
  static constexpr float kApart = 2.f;
  static constexpr int kFruitPoints = 150;
  static constexpr int kMaxSections = 3;
  static constexpr Vector2 kPrizeScale{0.6f, 0.6f};

  void Awake() override;
  void Update() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  // ---- Called by the head.
  void FruitCollect(Vector2 fruitPos);
  void CollectCoin();
  void CollectPowerup();
  void MissedPowerups();

  /// The cell's local position.
  static Vector2 CellAt(Point cell) { return {kBodyDist * static_cast<float>(cell.X), kBodyDist * static_cast<float>(cell.Y)}; }
  static bool InField(Vector2 p) {
    return p.x >= -kFieldHalfWidth && p.x <= kFieldHalfWidth && p.y >= -kFieldHalfHeight && p.y <= kFieldHalfHeight;
  }

  // ---- Read-only views for the game's checks.
  bool gameStartedNow() const { return gameStarted; }
  bool canClickNow() const { return canClick; }
  Vector2 heading() const { return moveDir; }
  GameObject* head() const { return snake.Get(); }
  const std::vector<Ref<GameObject>>& sections() const { return bodySections; }
  GameObject* fruit() const { return spawnedFruit.Get(); }
  int lastFruit() const { return prevFruit; }
  size_t movesMade() const { return mainMoves.size(); }
  int stepsMade() const { return stepCount; }

 private:
  Routine MoveSnake();
  Routine ResetSnake();
  void SpawnFruit();
  void UpdateHeadRot();
  void MoveBody();
  void CheckWarning();
  void ChangeDir();
  GameObject* MakeSection(Vector2 at);
  /// The cells at least kApart from the head and from each of `others` that lies on the field.
  std::vector<Point> FreeCells(std::initializer_list<const GameObject*> others) const;
  frame::PrizeRules CellRules();

  bool gameStarted = false;
  Vector2 moveDir{-1.f, 0.f};
  const Prefab* bodyPref = nullptr;
  Ref<GameObject> snake;
  std::vector<Ref<GameObject>> bodySections;
  bool snakeMoving = false;
  bool canClick = false;
  std::vector<Vector2> mainMoves;
  std::array<int, kMaxSections> bodyInts{};
  std::array<int, kMaxSections> bodyIndexes{};
  bool spawningFruit = false;
  std::vector<const Prefab*> fruitPrefs;
  int prevFruit = 0;
  bool canSpawnPowerup = false;
  Ref<GameObject> spawnedFruit;
  Point chosenCell;
  int stepCount = 0;  // every step of the game, for its checks
};

/// The head's contact rule: fruit is eaten, a prize collected.
class SnakeScr final : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
  void Contact(GameObject& other);
};

}  // namespace qv
