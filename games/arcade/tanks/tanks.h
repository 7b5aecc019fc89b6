// Tanks: the player's tank drives up and down the middle column and fires at pairs of enemy
// tanks patrolling the far left and right; sandbags stop every shell and shells of the two sides
// destroy each other. A destroyed enemy scores 250; an enemy shell on the tank costs a life and a
// third of its health bar. Prizes ride on enemy tanks, won with their carrier and lost at a hit.
#pragma once

#include <string>
#include <vector>

#include "core/game/game.h"
#include "engine/math/vector.h"
#include "games/frame/prize_slots.h"

namespace qv {

struct Prefab;

/// Registers the template "Prefabs/Games/Tanks", the enemy and shell templates, the art and the
/// sounds. Idempotent.
void RegisterTanksGame();

/// The shortest turn from `current` to `target` is none: angles that differ by whole turns agree.
bool AngleReached(float current, float target);
/// The turret angle that points along `dir` (a turret at 0 points up).
float TurretAngleFor(Vector2 dir);

class Tanks final : public Game {
 public:
  static constexpr int kEnemyPoints = 250;
  static constexpr float kDriveColumn = 1.f;  // a tap strictly within this of the middle drives
  static constexpr float kEdgeSlack = 1e-4f;
  static constexpr float kDriveSpeed = 1.f;
  static constexpr float kTurnSpeed = 90.f;
  static constexpr float kRecoil = 0.1f;
  static constexpr float kRecoilBack = 1.f;
  static constexpr float kEnemyX = 3.4f;
  static constexpr float kEnemyEnterY = 3.f;
  static constexpr float kFirstPairWait = 0.f;
  static constexpr float kNextPairWait = 3.f;
  static constexpr float kPairDelay = 2.f;
  static constexpr float kHitHealth = 0.34f;
  static constexpr float kWarningPause = 5.f;
  static constexpr Vector2 kPrizeApart{0.2f, 0.f};
  static constexpr float kPrizeScale = 0.7f;

  void Awake() override;
  void Update() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  // ---- Called by the enemy tanks and the shells.
  void HitEnemy(GameObject& enemyHit);
  void PlayerHit();
  void BulletWarning();
  void CollectPowerups(GameObject& tankObj);
  void MissedPowerups();
  void PlayerShoot() {}

  // ---- Read-only views for the game's checks.
  GameObject* playerTank() const { return tank.Get(); }
  GameObject* playerTurret() const { return tankTop.Get(); }
  const std::vector<Ref<GameObject>>& enemies() const { return spawnedEnemies; }
  const std::vector<Ref<GameObject>>& sandbags() const { return sandbagObjs; }
  float health() const { return overallHealth; }
  float fullBarScale() const { return initHealthScale; }
  GameObject* healthBar() const { return barHolder.Get(); }
  GameObject* healthFill() const { return healthBar_.Get(); }
  bool drivingNow() const { return playerMoving; }
  float driveTarget() const { return playerYTarget; }
  bool aimingNow() const { return playerShooting; }
  Vector2 aimTarget() const { return playerShootTarget; }
  bool canSpawnPowerupNow() const { return canSpawnPowerup; }
  bool warningNow() const { return isWarning; }
  bool firingNow() const { return static_cast<bool>(shootAnimCR); }

 private:
  void Drive();
  void Aim();
  void ShowHealth();
  Routine ShootAnim();
  Routine SpawnEnemies(float defaultTime);
  Routine WarningReset();

  bool gameStarted = false;
  Ref<GameObject> tank;
  Ref<GameObject> tankTop;
  const Prefab* shellPref = nullptr;
  const Prefab* enemyPref = nullptr;
  Ref<GameObject> barHolder;
  Ref<GameObject> healthBar_;
  float initHealthScale = 1.f;
  float overallHealth = 1.f;
  std::vector<Ref<GameObject>> sandbagObjs;
  std::vector<Ref<GameObject>> spawnedEnemies;
  int enemiesHit = 0;
  float playerYTarget = 0.f;
  bool playerMoving = false;
  bool playerShooting = false;
  Vector2 playerShootTarget;
  Vector2 viewDir;
  RoutineHandle shootAnimCR;
  bool canSpawnPowerup = false;
  bool isWarning = false;
  frame::PrizeRules coinRules, powerRules;
};

}  // namespace qv
