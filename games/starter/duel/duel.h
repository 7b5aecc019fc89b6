// Duel: two cowboys stand back to back, take five paces while the screen counts down, turn on
// "Draw" and shoot it out. A tap fires the player's gun at the tapped point; the enemy fires on a
// fixed beat. Felling the enemy wins the bout and the prizes he carries; each hit on the player
// costs a life, and the third ends the run.
#pragma once

#include <string>

#include "core/game/game.h"
#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "games/frame/prize_slots.h"

namespace qv {

class Animator;
class Collider2D;
struct Prefab;

/// Registers the template "Prefabs/Games/Duel", the bullet template, the cowboys' animations, the
/// art and the sounds. Idempotent.
void RegisterDuelGame();

class DuelCowboy;

class Duel final : public Game {
 public:
  static constexpr int kWinPoints = 250;
  static constexpr float kOutcomePause = 2.f;    // from a hit to the cowboys' reset
  static constexpr float kNextBoutPause = 0.5f;  // from the reset to the next pacing
  static constexpr float kPointTextRise = 1.5f;  // world units above the fallen enemy
  static constexpr float kPointTextTime = 1.f;
  static constexpr Vector2 kCoinPaired{0.25f, 0.f};
  static constexpr Vector2 kPowerPaired{-0.25f, 0.f};
  static constexpr Vector3 kHealthRaised{0.f, 1.69f, 0.f};  // the enemy's bar over his prizes
  static constexpr Vector3 kHealthLow{0.f, 1.2f, 0.f};
  static constexpr int kPrizeOrder = 6;
  static constexpr int kFullLives = 3;

  void Awake() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  // ---- Called by the cowboys.
  /// The player took a hit and lives on: prizes missed, a life lost, the next bout after a pause.
  void PlayerHit();
  /// The enemy fell: points, and the next bout after a pause.
  void Win();
  /// The player fell for good: the run ends and no bout follows.
  void PlayerDown();
  void ClearBullets();
  void ClearPowerups();
  void CollectCoin();
  void CollectPowerup(const std::string& powerupName);
  void CanClick(bool value) { canClick = value; }
  void GameOver();
  /// Whether a hit may still decide this bout: only the first one does, so hits landing in the
  /// same step never give both a won bout and a lost life, nor two of either.
  bool BoutOpen() const { return !boutDecided; }

  // ---- Read-only views for the game's checks.
  bool gameStartedNow() const { return gameStarted; }
  bool canClickNow() const { return canClick; }
  DuelCowboy* playerCowboy() const { return player.Get(); }
  DuelCowboy* enemyCowboy() const { return enemy.Get(); }

  /// Prizes may be placed: from the start of the pacing until "Draw".
  bool canSpawnPower = false;
  RunControllerRef gl;

 private:
  /// One bout: prizes open, the countdown shown, both cowboys pace.
  void CowBoySteps();
  Routine PlayerHitCR();
  Routine WinCR();
  void ResetBoth();

  bool gameStarted = false;
  bool canClick = false;
  bool boutDecided = false;
  Ref<DuelCowboy> player;
  Ref<DuelCowboy> enemy;
  frame::PrizeRules prizeRules;
};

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

/// A bullet: flies straight from where it was made toward its target.
class Bullet final : public Component {
 public:
  static constexpr float kSpeed = 3.f;  // world units per second
  /// A target nearer than this (world units) gives no direction.
  static constexpr float kAimSlack = 1e-4f;

  void SetTarget(Vector2 clickPos);
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  Vector2 bulletDir;

 private:
  /// A contact with a cowboy (he is hit) or a wall: the bullet's first such contact ends it.
  void Meet(Collider2D& other);
  bool spent = false;  // it has met its cowboy or wall; anything else it touches is ignored
};

}  // namespace qv
