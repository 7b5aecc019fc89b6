// The companions of Earth Defence: the rock (its fall, spin, contacts and explosion), the rocket
// (its flight and its end) and the rocket's explosion.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/routine/routine.h"

namespace qv {

class Earth;

class Asteroid final : public Component {
 public:
  // In units of the parent's frame per second: a rock 4 units away needs 16 seconds.
  static constexpr float kFallSpeed = 0.25f;
  static constexpr float kSpinPerFrame = 0.5f;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void ExplodeAsteroid();
  void SetOnScreen(bool setBool) { isOnScreen = setBool; }
  bool onScreen() const { return isOnScreen; }
  bool exploding() const { return exploded; }

 private:
  Earth* game() const;
  Vector2 earthPos;
  // While false, rockets have no effect on the rock, but touching the Earth still costs a life.
  bool isOnScreen = false;
  // Set by ExplodeAsteroid and never cleared, so a burst rock cannot be put back into play.
  bool exploded = false;
};

class Missile final : public Component {
 public:
  static constexpr float kStartSpeed = 0.1f;
  static constexpr float kGrowth = 1.05f;
  // Seconds of motion only: when they run out the rocket stops but stays until a wall or a rock
  // ends it.
  static constexpr float kFlightTime = 10.f;
  // Seconds the rocket still exists after touching a wall, with FlyRocket carrying it on
  // meanwhile.
  static constexpr float kLeaveAfter = 0.8f;

  void Awake() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void SetMoveDir(Vector2 newDir);
  void ExplodeMissile();
  void DestroyMissile();
  Vector2 direction() const { return moveDir; }

 private:
  Routine FlyRocket();
  Routine WaitForDestroy();
  Vector2 moveDir;
  float maxMove = 2.f;
  bool leaving = false;
};

class Explosion final : public Component {
 public:
  void Awake() override;
  void FinishExplosion();
};

}  // namespace qv
