// Pong: the player's paddle on the left and a computer paddle on the right face each other across
// a court closed by walls above and below. A tap sends the player's paddle to the tapped height.
// Before every rally a serve arrow sweeps, settles, blinks and fades, and the ball leaves along it.
// A return scores 100, a ball past the computer 300, a ball past the player costs a life. The
// computer paddle chases where the ball was 0.9 scaled seconds before. Prizes lie on the court and
// are taken by the ball after a return by the player; a lost point misses them.
#pragma once

#include <deque>
#include <string>
#include <utility>

#include "core/game/game.h"
#include "engine/math/color.h"
#include "games/frame/prize_slots.h"
#include "engine/math/vector.h"

namespace qv {

class PongBall;

/// Registers the template "Prefabs/Games/Pong", the art and the sounds. Idempotent.
void RegisterPongGame();

class Pong final : public Game {
 public:
  static constexpr float kBound = 1.47f;
  static constexpr float kPlayerSpeed = 4.f;
  static constexpr float kRestDistance = 0.15f;
  static constexpr float kEnemyDelay = 0.9f;
  static constexpr float kArrowStart = -60.f;
  static constexpr float kPrizeHalfWidth = 2.67f;
  static constexpr float kPrizeHalfHeight = 1.65f;
  static constexpr float kPrizeApart = 1.f;
  static constexpr float kGoalPause = 1.5f;
  static constexpr float kLostPause = 1.f;  // after the goal pause, before the serve
  static constexpr int kReturnPoints = 100;
  static constexpr int kGoalPoints = 300;
  static constexpr Vector2 kPrizeScale{0.6f, 0.6f};

  void Awake() override;
  void Update() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  // ---- Called by the ball.
  void ReturnedScore();
  void PScored();
  void EScored();
  void MissedPowerups();

  // ---- Read-only views for the game's checks.
  bool gameStartedNow() const { return gameStarted; }
  bool canSpawnPowerupNow() const { return canSpawnPowerup; }
  bool paddlesResetting() const { return paddleReset; }
  int enemyScore() const { return eScore; }
  Vector2 playerTarget() const { return pTarget; }
  GameObject* playerPaddle() const { return player.Get(); }
  GameObject* enemyPaddle() const { return enemy.Get(); }
  GameObject* arrow() const { return pongArrow.Get(); }
  PongBall* ballScript() const;
  bool serving() const { return IsRunning(serveCR); }

  /// The arrow's turn of one frame toward `target` by at most `step` degrees, the short way round
  /// (the arrow's angle may read 300 for -60); returns the new angle and whether it has arrived.
  static std::pair<float, bool> TurnToward(float current, float target, float step);

 private:
  void MovePlayer();
  void MoveEnemy();
  void ResetPaddles();
  void PlayAgain();
  void UpdatePoints();
  void SetArrowColour(Color c);
  Routine MoveArrow();
  Routine PScoredCR();
  Routine EScoredCR();
  /// The prize rules: a spot on the court, at least 1.0 from the other prize.
  frame::PrizeRules CourtRules();

  bool gameStarted = false;
  int eScore = 0;
  bool paddleReset = false;
  bool canSpawnPowerup = false;
  Ref<GameObject> pongArrow;
  Ref<GameObject> player;
  Ref<GameObject> enemy;
  Ref<GameObject> ball;
  Color redCol;
  Vector2 pTarget;
  Ref<GameObject> ePoints[3];
  RoutineHandle serveCR;
  Vector2 chosenSpot;
  /// The ball's heights waiting to be acted on by the computer paddle, oldest first, each with the
  /// scaled time it falls due.
  struct Record {
    float due;
    float y;
  };
  std::deque<Record> delayed;
};

}  // namespace qv
