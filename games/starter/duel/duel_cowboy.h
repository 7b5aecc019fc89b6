// One of Duel's two cowboys: pacing, drawing, shooting and being hit.
#pragma once

#include "games/starter/duel/duel.h"

namespace qv {

class Animator;
struct Prefab;
class DuelCowboy;

/// One cowboy, "Player" or "Enemy" by its object's name: paces, turns on "Draw", fires, takes hits.
class DuelCowboy final : public Component {
 public:
  static constexpr int kPaces = 5;
  static constexpr float kEnemyDamage = 1.f;
  static constexpr float kPlayerDamage = 0.34f;
  static constexpr float kReloadTime = 0.1f;
  static constexpr float kEnemyFireWait = 1.75f;
  static constexpr float kEnemyAimAhead = 5.f;    // world units to the enemy's left
  static constexpr float kEnemyAimSpread = 0.6f;  // world units up or down
  static constexpr float kSettleWait = 0.5f;      // after the last pace
  static constexpr float kIdleWait = 0.8f;        // standing before "Draw"
  static constexpr float kDrawWait = 1.f;         // from "Draw" to the turn
  static constexpr float kTextClearStep = 0.1f;   // twice, from the turn to the cleared text
  /// Within this of full, health counts as full (0.66 + 0.34 is not exactly 1 in floats).
  static constexpr float kFullSlack = 1e-4f;

  void Awake() override;
  void Update() override;

  /// Starts pacing.
  void Step();
  /// The player's shot at a world point, once per reload.
  void Click(Vector2 clickPos);
  /// A "Life" power-up: 0.34 back, never above full.
  void ExtraHealth();
  /// A bullet entered this cowboy.
  void RemoveHealth();
  /// Stops this cowboy's routines and removes its bullets.
  void ClearBullets();
  /// Back to the place, facing and bar of the bout's start.
  void Reset();
  /// The pace clip's event, once per pace.
  void StepFinished();

  bool IsPlayer() const;
  bool IsEnemy() const;
  float healthNow() const { return health; }
  bool canShootNow() const { return canShoot; }
  GameObject* bulletSpawnObj() const { return bulletSpawn.Get(); }
  GameObject* healthObject() const { return healthObj.Get(); }
  GameObject* healthBarObject() const { return healthBar.Get(); }

  int stepNumber = 0;

 private:
  Duel* duel() const;
  Routine WaitForIdle();
  Routine WaitToReload();
  Routine EnemyShoot();
  void Fire(Vector2 target);
  void ShowHealth();
  void SetState(int state);

  const Prefab* bulletPref = nullptr;
  Ref<GameObject> bulletSpawn;
  Ref<GameObject> healthBar;
  Ref<GameObject> healthObj;
  Ref<Animator> anim;
  bool canShoot = false;
  float health = 1.f;
  Vector3 initialPos;
  Vector3 initialScale{1.f, 1.f, 1.f};
  float initialHealthScaleX = 1.f;
};

}  // namespace qv
