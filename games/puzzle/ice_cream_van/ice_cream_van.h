// Ice Cream Van: customers come to the van's window one at a time, each showing the ice cream it
// wants in a speech bubble. The player builds it from the bottom up with the counter's buttons;
// each tap is checked against the order at once. A wrong item or a customer kept waiting too long
// costs a life; a finished order scores by its size. Prizes ride with the customer and are won by
// serving it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/game/game.h"
#include "engine/math/vector.h"
#include "games/frame/prize_slots.h"

namespace qv {

class IceCream;
class Sprite;
struct Prefab;

/// Registers the template "Prefabs/Games/Ice Cream Van", the customer and ice cream templates, the
/// art and the sounds. Idempotent.
void RegisterIceCreamVanGame();

class IceCreamServer final : public Game {
 public:
  static constexpr Vector2 kArrive{4.53f, 0.27f};
  static constexpr Vector2 kCounterSpot{-1.81f, 0.27f};
  static constexpr Vector2 kLeave{-3.86f, 0.27f};
  static constexpr float kWalkSpeed = 2.f;
  static constexpr float kOrderScale = 0.8f;
  static constexpr Vector3 kOrderInBubble{0.15f, 0.f, 0.f};
  static constexpr float kDecorationChance = 0.35f;
  static constexpr float kWaitTime = 30.f;
  static constexpr float kFillTime = 25.f;
  static constexpr float kHurryFill = 0.33f;
  static constexpr float kSettleWait = 1.f;
  static constexpr int kPointsPerItem = 150;
  static constexpr float kPairApart = 0.3f;
  static constexpr int kPrizeOrder = 1;

  void Awake() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  void CollectPowerups();
  void MissedPowerups();
  /// The button at a world point: the last hit tagged "Topping" of a point query.
  GameObject* GetTouchedTopping(Vector2 pos) const;

 private:
  friend class IceCreamVanProbe;  // the tests' window on the private state

  Routine SetLayers();
  void UpdateHearts();
  IceCream* PlayerIceCream() const;
  IceCream* Demand() const;
  void PerformComparison();
  /// The order is settled once, by whichever of serve, mistake or timeout comes first.
  bool SettleOrder();
  Routine NewCustomer();
  Routine WalkTo(Vector2 target);
  Routine IncorrectIceCream();
  Routine ScoreIceCream();
  Routine CustomerTimer();
  Routine SatisfiedCustomer();
  void ClearIceCream();
  frame::PrizeRules Rules(bool isCoin);

  bool gameStarted = false;
  bool canSpawnPowerup = false;
  bool canClick = false;
  bool orderOpen = false;
  const Prefab* customerPref = nullptr;
  Ref<GameObject> iceCreamObj;
  const Prefab* iceCreamPref = nullptr;
  Ref<GameObject> iceCreamDemandObj;
  Ref<GameObject> customerObj;
  std::array<Ref<GameObject>, 3> livesObjs;
  bool timerReset = true;
  RoutineHandle customerTimerCR;
  std::array<const char*, 3> skinCols{"#ffefbb", "#98733c", "#61461e"};
  std::array<const char*, 4> hairCols{"#6d4317", "#d5e168", "#ff8648", "#aa903c"};
  std::array<const char*, 5> shirtCols{"#5d66aa", "#5abc5d", "#d578ce", "#7fdae7", "#e78b2d"};
  std::vector<Sprite*> hairSprites;
};

}  // namespace qv
