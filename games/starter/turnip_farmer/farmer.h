// The farmhand of Turnip Farmer: on its own it plants empty tiles, carries dead turnips to their
// spots and grown ones to the truck, choosing the nearest such tile; taps on thirsty tiles queue
// waterings that it does first, in tap order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vector.h"

namespace qv {

class Animator;
class Farming;
class SoilTile;
struct Prefab;

class Farmer final : public Component {
 public:
  static constexpr float kFarmerSpeed = 1.5f;
  static constexpr float kArrived = 0.1f;
  static constexpr float kJobWait = 0.5f;
  static constexpr float kPickupWait = 0.05f;
  static constexpr int kCarriedOrder = 6;
  static constexpr int kLoadedOrder = 10;

  void Awake() override;
  void Update() override;

  void GameStarted() { gameStarted = true; }
  void GetTaskToPerform();
  GameObject* GetNearestTile() const;

  Routine GoToCentre();
  Routine GoToTile(Ref<GameObject> targetTile, std::string taskStr);
  Routine PlantSeed(Ref<GameObject> soilTile);
  Routine PickupPlant(Ref<GameObject> targetTile, std::string taskStr);
  Routine WaterPlant(Ref<GameObject> targetTile);
  Routine PerformUserTasks();
  /// Runs on the game's root: a tap on a thirsty tile takes over from the automatic work.
  Routine WaterTile(Ref<GameObject> targetTile);

  bool Busy() const { return aiTask; }
  bool UserTasking() const { return userTask; }
  const std::vector<Ref<GameObject>>& Queue() const { return userTaskTiles; }
  /// Read by tests: the farmhand is carrying a turnip to the truck.
  bool Carrying() const { return static_cast<bool>(collectTaskCR); }

 private:

  Farming* Game() const;
  /// x in the game's units of a world point.
  float GameX(const GameObject& o) const;
  float MyX() const { return transform().localPosition.x; }
  void Face(float direction);
  void SetWalking(bool walking);
  /// One frame of a sideways walk toward game x `goal`; false once within reach.
  bool StepToward(float goal, float direction);

  std::vector<Ref<GameObject>> soilTiles;
  std::vector<Ref<GameObject>> userTaskTiles;
  const Prefab* turnipPref = nullptr;
  float farmerSpeed = kFarmerSpeed;
  Ref<GameObject> truckTarget;
  Ref<GameObject> holdPos;
  Ref<Animator> anim;
  bool aiTask = false;
  RoutineHandle aiTaskCR;
  RoutineHandle collectTaskCR;
  bool userTask = false;
  RoutineHandle userTaskCR;
  bool isUserTasking = false;
  bool gameStarted = false;
};

}  // namespace qv
