// The field of Turnip Farmer: a soil tile (its blue flash, its water clock and the prize floating
// over it) and the turnip growing on it (its life as the animator's integer "State").
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"

namespace qv {

class Animator;
class Farming;
class Image;
class Plant;
struct Prefab;
class SpriteRenderer;

class SoilTile final : public Component {
 public:
  static constexpr float kTotalTime = 40.f;
  static constexpr Vector3 kIndicatorPos{-0.27329f, -0.27329f, 0.f};
  static constexpr int kIndicatorOrder = 5;
  static constexpr int kIndicatorBehindOrder = 4;

  void Awake() override;

  void NeedsWatering(bool needsWateringBool);
  /// The farmhand waters: clock and flash go, the turnip drinks and grows on.
  void WaterTile();
  /// A tap: the clock stops where it stands and will not kill.
  void PauseInd();
  void SeedPlanted() { isEmpty = false; }
  bool IsEmpty() const { return isEmpty; }
  void SetIsEmpty(bool isEmptyBool) { isEmpty = isEmptyBool; }
  bool IsWatered() const { return !needsWatering; }
  bool HasPowerup() const;
  void SetPowerup(GameObject* spawnedPower) { spawnedPowerObj = spawnedPower; }
  void CollectPowerup();
  void CancelPowerup();
  Routine ShowIndicator();
  Routine WaterFlash();

  /// The tile's turnip: the first Plant among its children.
  Plant* GetPlant() const;

  // ---- Read by tests.
  GameObject* waterClock() const { return waterInd.Get(); }
  float clockTime() const { return currTime; }
  bool flashing() const { return static_cast<bool>(flashCR); }
  SpriteRenderer* flashRenderer() const { return flashObjRend.Get(); }
  GameObject* prize() const { return spawnedPowerObj.Get(); }
  Farming* GetFarming() const;

 private:

  bool needsWatering = false;
  Ref<SpriteRenderer> flashObjRend;
  std::string blueStr = "#0084FF4D";
  std::string indBlue = "#0084FF";
  Color blueFlash;
  Color flashColour;
  Color indBlueCol;
  Ref<GameObject> plantIndHolder;
  const Prefab* plantIndPref = nullptr;
  float totalTime = kTotalTime;
  float currTime = 0.f;
  Ref<GameObject> waterInd;
  RoutineHandle flashCR;
  Ref<GameObject> spawnedPowerObj;
  bool indPaused = false;
  bool isEmpty = true;
};

}  // namespace qv
