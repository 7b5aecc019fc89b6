// Turnip Farmer: a farmhand plants turnips in a row of soil tiles, carries the dead ones to three
// spots beside the field and the grown ones to a truck. Each turnip gets thirsty twice; the
// player's one action is a tap on a thirsty tile, which stops its water clock and sends the
// farmhand to water it. Dead turnips on their spots are the lives display; every third grown
// turnip fills the truck, which drives off for 900 points.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/game/game.h"
#include "engine/math/vector.h"
#include "games/frame/prize_slots.h"

namespace qv {

class SoilTile;
class Farmer;

/// Registers the template "Prefabs/Games/Turnip Farmer", the turnip and water clock templates,
/// the animations, the art and the sounds. Idempotent.
void RegisterTurnipFarmerGame();

class Farming final : public Game {
 public:
  static constexpr int kDeadSpots = 3;
  static constexpr int kTruckLoad = 3;
  static constexpr int kTruckPoints = 900;
  static constexpr float kTruckSpeed = 2.f;
  static constexpr float kLoadStep = 0.2f;      // how far apart the turnips lie in the truck
  static constexpr float kPrizeRaise = 0.6f;    // a prize floats this far above its tile
  static constexpr float kBobDepth = 0.1f;
  static constexpr float kBobSpeed = 0.05f;
  static constexpr float kBobClose = 0.01f;
  static constexpr float kWaterWarningGap = 5.f;

  void Awake() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  // ---- For the tiles, turnips and the farmhand.
  void GrownPlant();
  bool TruckFull() const { return truckFull; }
  /// The spot for the next dead turnip: the entry at Lives - 1, held within the three spots.
  GameObject* DeadTarget() const;
  void CollectPowerup(const std::string& powerStr);
  void CancelPowerup(const std::string& powerStr);
  SoilTile* GetTouchedTile(Vector2 clickPos) const;
  Routine ShowTimerWarning();
  bool GameStarted() const { return gameStarted; }
  const std::vector<Ref<SoilTile>>& Tiles() const { return soilTiles; }

  // ---- Read by tests.
  GameObject* farmerObject() const { return farmerObj.Get(); }
  GameObject* truck() const { return truckObj.Get(); }
  bool waterWarning() const { return waterWarningShowing; }
  bool floating(bool coin) const { return static_cast<bool>(coin ? coinFloat : powerupFloat); }
  void SetTruckFull(bool full) { truckFull = full; }

 private:

  Routine SetLayers();
  bool CheckTouchValid(const SoilTile* tile) const;
  void SortGrownPlants();
  Routine DriveTruck();
  /// The prize's tile: drawn at random again while the drawn one already holds a prize.
  SoilTile* PickPrizeTile() const;
  void PlacePrize(GameObject& prize, bool isCoin);
  Routine PrizeFloat(Ref<GameObject> prize, bool isCoin);
  frame::PrizeRules Rules(bool isCoin);
  /// The spot at `index`, or null outside the three.
  GameObject* DeadSpot(int index) const;

  Ref<GameObject> farmerObj;
  std::array<Ref<GameObject>, kDeadSpots> deadTargets;
  Ref<GameObject> truckObj;
  Ref<GameObject> truckTarget;
  Vector2 initialTruckPos;
  std::vector<Ref<SoilTile>> soilTiles;
  bool truckFull = false;
  RoutineHandle powerupFloat;
  RoutineHandle coinFloat;
  bool waterWarningShowing = false;
  bool gameStarted = false;
};

}  // namespace qv
