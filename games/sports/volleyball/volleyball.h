// Volleyball: the court from the side, the net in the middle, the player's figure on the left and a
// computer opponent on the right. The opponent serves; the ball flies in a high arc to a spot that a
// marker shows on the floor. A tap sets where the figure walks; standing there when the ball comes
// down returns it by itself and scores. The opponent walks slowly after a return, or jumps at the
// net to spike it straight back; a ball down on its side out of its reach scores more. A ball down
// on the player's side, or into a wall, costs a life.
#pragma once

#include <array>
#include <string>

#include "core/game/game.h"
#include "engine/math/vector.h"
#include "games/frame/prize_slots.h"

namespace qv {

struct Prefab;

/// Registers the template "Prefabs/Games/Volleyball", the landing marker's and the arrow's
/// templates, the animations, art and sounds. Idempotent.
void RegisterVolleyballGame();

class Volleyball final : public Game {
 public:
  static constexpr Vector3 kEnemyHome{3.f, -1.f, 0.f};
  static constexpr Vector3 kServeSpot{2.765f, -0.765f, 0.f};
  static constexpr float kWalkY = -1.f;
  static constexpr float kWalkMin = -3.97f;
  static constexpr float kWalkMax = -0.39f;
  static constexpr float kWalkSpeed = 1.5f;
  static constexpr float kMarkerY = -1.38f;
  static constexpr float kTossHeight = 0.7f;
  static constexpr float kBallSpeed = 0.5f;
  static constexpr float kServeTime = 2.5f;
  static constexpr float kReturnPose = 1.f;
  static constexpr float kFarTarget = 3.81f;
  static constexpr float kNearTarget = 0.95f;
  static constexpr float kSpikeChance = 0.35f;
  /// The reference logic frame the arc's per-frame step is measured in.
  static constexpr float kArcFrame = 1.f / 60.f;
  static constexpr float kLandWindow = 0.3f;
  static constexpr float kLandBelow = -0.83f;
  static constexpr float kArrowAbove = 2.4f;
  static constexpr float kArrowY = 2.f;
  static constexpr int kReturnPoints = 200;
  static constexpr int kPointPoints = 500;
  static constexpr Vector2 kReturnTextAbove{0.f, 1.2f};
  static constexpr Vector2 kPointTextAbove{0.f, 0.5f};
  static constexpr Vector3 kSpikeSpot{1.18f, -1.f, 0.f};
  static constexpr Vector3 kSpikeTop{1.18f, 0.f, 0.f};
  static constexpr float kSpikeRun = 1.5f;
  static constexpr float kSpikeRise = 1.25f;
  static constexpr float kSpikeHang = 1.5f;
  static constexpr Vector3 kSpikeGoal{-3.63f, -1.f, 0.f};
  static constexpr float kSpikeSpeed = 2.f;
  static constexpr float kSpikeWait = 0.5f;
  static constexpr float kFollowSpeed = 0.5f;
  static constexpr float kFallSpeed = 1.f;
  static constexpr float kResetWait = 1.f;
  static constexpr Vector2 kPrizePairOffset{0.3f, 0.f};

  void Awake() override;
  void Update() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  /// The ball met a wall of the court.
  void BallOutOfBounds();
  void CollectPowerups();
  void MissedPowerups();

  // ---- Read by tests.
  bool gameStartedNow() const { return gameStarted; }
  bool canSpawnPowerupNow() const { return canSpawnPowerup; }
  bool playerCanMoveNow() const { return playerCanMove; }
  bool flying() const { return IsRunning(throwBallCR); }
  bool serving() const { return IsRunning(enemyServeCR); }
  bool spiking() const { return IsRunning(enemySpikeCR); }
  bool spikeFlying() const { return IsRunning(spikeDownCR); }
  bool falling() const { return IsRunning(fallCR); }
  int landingChecks() const { return landings; }
  Vector2 walkTarget() const { return pTarget; }
  /// The x the current flight comes down at (its marker's).
  float landingX() const { return flightTarget; }
  GameObject* ballObject() const { return ball.Get(); }
  GameObject* figure() const { return player.Get(); }
  GameObject* opponent() const { return enemy.Get(); }
  GameObject* landingMarker() const { return ballIndObj.Get(); }
  GameObject* arrow() const { return spawnedArrow.Get(); }
  /// Tests choose how the opponent answers the next return: a spike or a walk.
  void ForceNextAnswer(bool spike) { forcedAnswer = spike ? 1 : 0; }
  /// Tests choose the next flight's landing x.
  void ForceNextTarget(float x) { forcedTarget = x; hasForcedTarget = true; }

 private:
  Routine SetLayers();
  void UpdatePlayerMovement();
  void CheckArrow();
  Routine MoveArrow();
  Routine EnemyServe();
  Routine TossBall();
  Routine ThrowBall(float dir);
  void CheckReturn(float dropTarget);
  Routine PlayerCatchReturn(float dropTarget);
  Routine EnemyFollow(float xTarget);
  Routine EnemySpikeHit();
  Routine CheckForSpike();
  Routine SpikeDown();
  Routine FallToGround(float xTarget);
  Routine ResetBallServe();

  /// Stops the rally's routines that move the ball or the opponent, each when its handle is set.
  void StopRally();
  void RemoveLandingMarker();
  void PlaceLandingMarker(float x);
  Routine MoveTo(Ref<GameObject> object, Vector3 goal, float speed);
  void Play(const Ref<GameObject>& figureObj, std::string_view state);
  Vector3 Local(const Ref<GameObject>& o) const;
  void SetLocal(const Ref<GameObject>& o, Vector3 p);
  void PlaySpikeSound();

  std::array<Ref<GameObject>, 3> livesList;
  Ref<GameObject> enemy;
  Ref<GameObject> player;
  Ref<GameObject> ball;
  const Prefab* ballIndPref = nullptr;
  const Prefab* arrowPref = nullptr;
  Ref<GameObject> ballIndObj;
  bool gameStarted = false;
  bool heightCheck = false;
  Vector2 pTarget{0.f, 0.f};
  bool playerMoving = false;
  bool canSpawnPowerup = true;
  bool throwingBool = false;
  Ref<GameObject> spawnedArrow;
  bool playerCanMove = true;
  RoutineHandle enemyTossCR;
  RoutineHandle throwBallCR;
  RoutineHandle enemyFollowCR;
  RoutineHandle checkSpikeCR;
  RoutineHandle spikeDownCR;
  RoutineHandle enemyServeCR;
  float ballSpeed = kBallSpeed;

  // The point's fall and the opponent's spike keep handles, so that every end of a rally can stop
  // them, and a point is settled once: a wall met during the fall does not take a second life.
  RoutineHandle fallCR;
  RoutineHandle enemySpikeCR;
  bool pointSettled = false;

  frame::PrizeRules coinRules;
  frame::PrizeRules powerRules;
  float flightTarget = 0.f;
  int landings = 0;
  int forcedAnswer = -1;
  float forcedTarget = 0.f;
  bool hasForcedTarget = false;
};

}  // namespace qv
