/*
 * Drives one vehicle straight across the road in the physics step and reports to the Crossing on
 * its parent object. SetDir has to come first: it fixes the direction, end point, speed and
 * scoring distance. FixedUpdate then moves the vehicle and tests whether it has passed its scoring
 * line, while touches arrive through the trigger.
 */
#include "games/starter/crossing/vehicle.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider2d.h"
#include "games/starter/crossing/crossing.h"

namespace qv {

namespace {

// Compared with a squared distance, so it stands for 1e-5 units.
constexpr float kSamePointSqr = 1e-10f;

bool IsDir(float dir, float value) { return std::fabs(dir - value) <= Mathf::Epsilon; }

}  // namespace

Crossing* Vehicle::Owner() const {
  Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<Crossing>() : nullptr;
}

void Vehicle::SetDir(int dir, const std::string& type, int lane) {
  mainDir = static_cast<float>(dir);
  currLane = lane;
  // Drawn facing +x: one driving toward -x is mirrored.
  transform().localScale = {-mainDir, 1.f, 1.f};
  // The end point mirrors the current x, so the vehicle must already stand at its entry edge: from
  // x = 6 it drives to x = -6 at the same height.
  driveTarget = transform().localPosition;
  driveTarget.x = -driveTarget.x;
  for (const VehicleKind& kind : {kBikeKind, kLorryKind, kCarKind}) {
    if (type == kind.name) {
      speed = kind.speed;
      scoreX = kind.scoreX;
    }
  }
  isMoving = true;
}

void Vehicle::FixedUpdate() {
  if (isMoving) DriveVehicle();
  // DriveVehicle may just have taken the vehicle off the road; a removed one must not score.
  if (IsDestroyed() || gameObject().IsDestroyed()) return;
  if (!scorePoints) CheckScore();
}

void Vehicle::DriveVehicle() {
  Transform& t = transform();
  t.localPosition = Vector3::MoveTowards(t.localPosition, driveTarget, speed * Time::deltaTime);
  if ((t.localPosition - driveTarget).sqrMagnitude() < kSamePointSqr) {
    isMoving = false;
    if (Crossing* game = Owner()) {
      game->RemoveVehicle(&gameObject());
    } else {
      Destroy(&gameObject());
    }
  }
}

void Vehicle::CheckScore() {
  const float x = transform().localPosition.x;
  if ((IsDir(mainDir, 1.f) && x < -scoreX) || (IsDir(mainDir, -1.f) && x > scoreX)) {
    // Set before the call, so a vehicle scores at most once.
    scorePoints = true;
    if (Crossing* game = Owner()) game->ScoreVehicle(*this);
  }
}

void Vehicle::OnTriggerEnter2D(Collider2D& other) {
  Crossing* game = Owner();
  if (!game) return;
  GameObject& o = other.gameObject();
  if (o.CompareTag("Player")) {
    // Only the touch that costs the life takes the vehicle off the road; a second vehicle touching
    // in the same step drives on.
    if (!game->CanBeHit()) return;
    game->PlayerHit();
    game->RemoveVehicle(&gameObject());
  } else if (o.CompareTag("Powerup")) {
    game->MissedPowerup(o.name, &o);
  }
}

}  // namespace qv
