// An enemy tank: it patrols up and down its column, keeps its turret on the player's tank and
// fires a slow shell whenever the turret points there and its reload is over.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/routine/routine.h"

namespace qv {

struct Prefab;
class Tanks;

class TankScr final : public Component {
 public:
  static constexpr float kPatrolSpeed = 0.45f;
  static constexpr float kPatrolReach = 2.f;
  static constexpr float kTurnSpeed = 50.f;
  static constexpr float kFirstShotDelay = 2.f;
  static constexpr float kReload = 8.f;

  void Awake() override;
  void Update() override;
  void SetType(const std::string& typeStr);

  bool patrolling() const { return isMoving; }
  Vector2 patrolTarget() const { return moveTarget; }
  bool mayShoot() const { return canShoot; }
  bool firing() const { return static_cast<bool>(shootAnimCR); }

 private:
  Tanks* game() const;
  void Patrol();
  void AimAndFire();
  Routine ShootAnim();
  Routine WaitForInitShot();

  bool isMoving = false;
  Vector2 moveTarget;
  bool isRotating = false;
  bool canShoot = false;
  Ref<GameObject> playerTarget;
  Ref<GameObject> tankTop;
  const Prefab* shellPref = nullptr;
  Vector2 viewDir;
  RoutineHandle shootAnimCR;
};

}  // namespace qv
