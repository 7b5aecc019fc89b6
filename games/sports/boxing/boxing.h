// Boxing: the player's boxer stands in front and an opponent walks into the middle of the ring,
// where it guards, drops its guard, and now and then winds up one announced punch. A tap on the left
// or right of the screen punches with that hand, a tap in the middle raises the guard for four
// seconds. Ten landed punches knock the opponent out; a punch met by the guard scores; one that gets
// through costs a life; each opponent has its own clock, and its prizes ride on it.
#pragma once

#include <array>
#include <string>

#include "core/game/game.h"
#include "engine/math/vector.h"
#include "games/frame/game_clock.h"
#include "games/frame/prize_slots.h"

namespace qv {

class Animator;
class SpriteRenderer;

/// Registers the template "Prefabs/Games/Boxing", its animations, art and sounds. Idempotent.
void RegisterBoxingGame();

class Boxing final : public Game {
 public:
  static constexpr float kEnemyEntryX = 5.15f;  // the opponent comes in from either side
  static constexpr float kWalkSpeed = 3.f;
  static constexpr float kSideTap = 1.525f;     // |local x| at or beyond this punches
  static constexpr float kTapSlack = 1e-4f;     // a tap on the line, through the world and back
  static constexpr float kPunchDamage = 0.101f;
  static constexpr float kHitDamage = 0.34f;    // off the player's bar per punch that gets through
  static constexpr float kPunchTime = 0.5f;
  static constexpr float kGuardTime = 4.f;
  static constexpr float kBlockTime = 1.5f;
  static constexpr float kFadeTime = 1.f;
  static constexpr float kBlockWaitMin = 1.f, kBlockWaitMax = 2.5f;
  static constexpr float kPunchWaitMin = 2.f, kPunchWaitMax = 3.f;
  static constexpr float kWindUpMin = 3.f, kWindUpMax = 5.f;
  static constexpr float kClockMaximum = 45.f;
  static constexpr int kHurryAt = 15;
  static constexpr int kKnockoutPoints = 700;
  static constexpr int kBlockPoints = 200;
  static constexpr float kKnockoutTextRise = 1.5f;  // world units above the opponent
  static constexpr int kPrizeOrder = 5;
  static constexpr Vector2 kPrizePairOffset{0.f, 0.3f};

  Boxing();

  void Awake() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  // ---- Read by tests.
  bool gameStartedNow() const { return gameStarted; }
  bool canClickNow() const { return canClick; }
  bool isBlockingNow() const { return isBlocking; }
  bool isPunchingNow() const { return isPunching; }
  bool enemyBlockingNow() const { return enemyBlocking; }
  bool enemyIsPunchingNow() const { return enemyIsPunching; }
  float enemyHealthNow() const { return enemyHealthFloat; }
  float playerHealthNow() const { return playerHealthFloat; }
  int blocksDrawn() const { return randomBlockNo; }
  int blocksMade() const { return randomBlockInd; }
  bool canSpawnPowerupNow() const { return canSpawnPowerup; }
  RoutineHandle guardRoutine() const { return blockingCR; }
  RoutineHandle clockRoutine() const { return countdownCR; }
  RoutineHandle enemyPunchRoutine() const { return enemyPunchCR; }
  RoutineHandle enemyBlockRoutine() const { return enemyBlockCR; }
  const frame::GameClock& clock() const { return countdown; }

 private:
  Routine WaitForLayers();
  Routine MoveEnemy();
  void EnemyRandom();
  Routine WaitForBlock();
  Routine WaitForPunch();
  Routine PlayerBlock();
  Routine PunchLeft();
  Routine PunchRight();
  Routine Punch(const char* state);
  void CheckHit();
  void CheckPlayerHit();
  Routine KnockoutEnemy();
  Routine Countdown();
  void CollectPowerups();
  void MissedPowerups();
  void PlayPlayer(const char* state);
  void PlayEnemy(const char* state);
  void ShowHealth(Ref<GameObject>& fill, float health);
  void SetEnemyColour(Color c);

  Ref<GameObject> playerObj;
  Ref<GameObject> enemyObj;
  Ref<GameObject> playerHealth;
  Ref<GameObject> enemyHealth;
  Ref<GameObject> enemyHealthBar;  // "EnemyHealth", shown while an opponent stands in the middle
  Ref<Animator> playerAnim;
  Ref<Animator> enemyAnim;
  Ref<SpriteRenderer> enemySprite;
  bool isBlocking = false;
  bool isPunching = false;
  bool enemyBlocking = false;
  bool enemyIsPunching = false;
  RoutineHandle blockingCR;
  RoutineHandle punchingCR;
  bool gameStarted = false;
  int randomBlockNo = 0;
  int randomBlockInd = 0;
  float enemyHealthFloat = 1.f;
  float playerHealthFloat = 1.f;
  std::array<const char*, 2> ouchSounds{"ouchone", "ouchtwo"};
  bool canSpawnPowerup = false;
  bool canClick = false;
  RoutineHandle enemyPunchCR;
  RoutineHandle enemyBlockCR;
  Ref<GameObject> countDown;  // "Canvas/CountDown"
  RoutineHandle countdownCR;
  frame::GameClock countdown;
  frame::PrizeRules coinRules;
  frame::PrizeRules powerRules;
};

}  // namespace qv
