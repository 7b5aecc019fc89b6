// A bike, car or lorry of Crossing driving along its lane.
#pragma once

#include <string>

#include "games/starter/crossing/crossing.h"

namespace qv {

class Vehicle;

/// One bike, car or lorry driving across the road in the physics step.
class Vehicle final : public Component {
 public:
  /// Starts it driving: `dir` +1 enters at the right edge and drives toward -x, -1 the reverse.
  void SetDir(int dir, const std::string& type, int lane);
  int GetLane() const { return currLane; }
  float GetDir() const { return mainDir; }
  float GetSpeed() const { return speed; }
  float scoreDistance() const { return scoreX; }
  bool scored() const { return scorePoints; }

  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void DriveVehicle();
  void CheckScore();
  Crossing* Owner() const;

  float mainDir = 0.f;
  int currLane = 0;
  Vector3 driveTarget;
  float speed = 0.f;
  float scoreX = 0.f;
  bool isMoving = false;
  bool scorePoints = false;
};

}  // namespace qv
