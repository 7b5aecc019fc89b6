// PaperBoy: a row of houses scrolls right to left past a paper boy; a customer waves at the door of
// the newest house, and a tap throws a newspaper at the tapped point. A paper that lands inside the
// waiting customer's house delivers; a customer who scrolls off unserved costs a life.
#pragma once

#include <cstdint>
#include <vector>

#include "core/game/game.h"
#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "games/frame/prize_slots.h"

namespace qv {

class Animator;
class Collider2D;
class PaperBoyScr;
struct Prefab;

/// Registers the template "Prefabs/Games/PaperBoy", the house, customer and newspaper templates,
/// the paper boy's animations, the art and the sounds. Idempotent.
void RegisterPaperBoyGame();

class PaperBoy final : public Game {
 public:
  // ---- Tuning, in the game's own units and scaled seconds.
  static constexpr float kRowY = -0.705f;         // where houses stand
  static constexpr float kFirstHouseX = -4.25f;   // the first house of the first row
  static constexpr float kHouseStopX = -10.f;     // houses move toward here
  static constexpr float kDepthStep = 0.1f;       // each house sits this much nearer than its left neighbour
  static constexpr float kDepthWrap = 7.f;
  static constexpr int kHouseKinds = 7;           // templates per shuffle bag
  static constexpr float kWarnX = 0.f;            // a waiting customer past here raises the warning
  static constexpr float kLostX = -4.7f;          // and past here is lost
  static constexpr float kWarnPause = 6.5f;
  static constexpr float kPersonWaitMin = 1.f;
  static constexpr float kPersonWaitMax = 1.3f;
  static constexpr float kJoinSlack = 0.1f;       // a house this close to "SpawnPt" has just joined
  static constexpr float kDoorOffset = 0.3f;      // the customer stands this far (world x) right of the door
  static constexpr float kWhistleDelay = 0.5f;
  static constexpr float kPaperSpeed = 5.f;
  static constexpr float kNear = 0.1f;            // the window in which a paper has reached a target
  static constexpr float kBounceHeight = 0.3f;
  static constexpr float kBounceSpeed = 1.5f;
  static constexpr float kDropY = -0.8f;
  static constexpr float kDropSpeed = 3.f;
  static constexpr float kFadeRate = 2.f;
  static constexpr int kDeliveryPoints = 150;
  static constexpr float kPointTextRise = 0.8f;
  static constexpr Vector2 kPrizeApart{0.3f, 0.f};
  static constexpr int kPrizeOrder = 1;

  PaperBoy();

  void Awake() override;
  void Update() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  /// The throw clip's release: the paper leaves the paper boy's hand for the aim point.
  void FinishThrow();
  /// The waiting customer's prizes, won with a delivery or missed with the customer's loss.
  void CollectPowerups();
  void MissedPowerups();

  // ---- Read-only views of the game's state, for the game's checks.
  bool gameStartedNow() const { return gameStarted; }
  bool levelMovingNow() const { return levelMoving; }
  bool isThrowingNow() const { return isThrowing; }
  bool paperThrownNow() const { return paperThrown; }
  bool canClickNow() const { return canClick; }
  bool hasScoredNow() const { return hasScored; }
  bool canSpawnPowerupNow() const { return canSpawnPowerup; }
  float levelSpeedNow() const { return levelSpeed; }
  Vector2 paperTargetNow() const { return paperTarget; }
  GameObject* customer() const;
  GameObject* newspaper() const;
  Collider2D* target() const;
  std::vector<GameObject*> houses() const;
  const std::vector<int>& houseBag() const { return housesPicked; }
  bool throwRunning() const { return static_cast<bool>(throwPaperCR); }

 private:
  void PutOnLayer(GameObject& object) const;
  void InitHouses();
  GameObject* DrawHouse();
  void JoinRow(GameObject& house, const GameObject& last);
  void MoveLevel();
  void LoseCustomer();
  void UpdateLives();
  float WorldX(const Ref<GameObject>& object) const;
  float EndX(const GameObject& house) const;
  Routine ResetTimer();
  Routine SpawnPerson();
  Routine ThrowPaperCR();

  bool gameStarted = false;
  bool levelMoving = false;
  bool isThrowing = false;
  bool paperThrown = false;
  bool canClick = false;
  bool timerReset = true;
  bool hasScored = false;
  bool canSpawnPowerup = false;
  float levelSpeed = 1.f;
  std::vector<const Prefab*> housePrefs;
  Ref<GameObject> livesObjs[3];
  std::vector<Ref<GameObject>> houseObjs;
  Ref<GameObject> houseHolder;
  Ref<GameObject> spawnPoint;
  Ref<GameObject> despawnPoint;
  const Prefab* waverPref = nullptr;
  Ref<GameObject> paperBoyObj;
  const Prefab* paperPref = nullptr;
  Ref<GameObject> spawnedPerson;
  Ref<GameObject> newspaperObj;
  std::vector<int> housesPicked;
  Vector2 paperTarget;
  Ref<Collider2D> targetCollider;
  RoutineHandle throwPaperCR;
  Ref<GameObject> lastJoined;  // the newest house of the scrolling row, and the frame it joined in
  int lastJoinFrame = -1;
  frame::PrizeRules prizeRules;
};

}  // namespace qv
