// A turnip of Turnip Farmer: its growth and thirst, driven by its clips.
#pragma once

#include <string>

#include "games/starter/turnip_farmer/field.h"

namespace qv {

class Animator;
struct AnimationClip;
class Plant;
class SpriteRenderer;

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
  /// Read by tests: the guard against a second move on within one state is set.
  bool NextStateGuarded() const { return nextStateTimeout; }
  void SetState(int state);
  Animator* anim() const;

 private:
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
