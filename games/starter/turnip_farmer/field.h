// The field of Turnip Farmer: a soil tile (its blue flash, its water clock and the prize floating
// over it) and the turnip growing on it (its life as the animator's integer "State").
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"

namespace qv {

class Animator;
struct AnimationClip;
class Farming;
class Image;
class Plant;
class SpriteRenderer;
struct Prefab;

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
  Farming* GetFarming() const;

 private:
  friend class TurnipFarmerProbe;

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

class Plant final : public Component {
 public:
  // The values of the animator's "State".
  static constexpr int kSeed = 0, kThirst1 = 1, kGrowing1 = 2, kThirst2 = 3, kGrowing2 = 4, kGrown = 5;
  static constexpr int kDead1 = 6, kDead2 = 7, kInTruck = 8, kCarried = 9;
  static constexpr float kTurnipTime = 12.f;
  static constexpr float kTimeout = 0.5f;

  void Awake() override;

  /// The clip event at the end of the seed and growth clips, and watering's step: guarded against
  /// a repeat within half a second.
  void NextState();
  void NeedsWatering(bool needsWateringBool);
  /// Watering: the turnip stops being thirsty and always moves on, whatever the guard holds.
  void Watered();
  void KillPlant();
  bool IsGrown() const { return isGrown; }
  bool IsDead() const { return isDead; }
  bool NeedsWater() const { return needsWatering; }
  void SetAnimTimes(const std::string& plantName);
  Routine NextStateTimeout();
  Routine WaterFlash();

  int State() const;
  void SetState(int state);
  Animator* anim() const;

 private:
  friend class TurnipFarmerProbe;
  /// The step itself: thirst after the seed and first growth, grown after the second.
  void Advance();
  SoilTile* Tile() const;

  std::string blueStr = "#0084FF99";
  Color blueFlash;
  Color flashColour;
  Ref<Animator> anim_;
  bool needsWatering = false;
  Ref<SpriteRenderer> flashObjRend;
  float turnipTime = kTurnipTime;
  const AnimationClip* growingClip = nullptr;
  bool nextStateTimeout = false;
  bool isDead = false;
  bool isGrown = false;
  RoutineHandle timeoutCR;
};

}  // namespace qv
