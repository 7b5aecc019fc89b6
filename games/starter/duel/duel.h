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
  DuelCowboy* playerCowboy() const;
  DuelCowboy* enemyCowboy() const;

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

}  // namespace qv
