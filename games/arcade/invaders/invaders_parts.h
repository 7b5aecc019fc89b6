// The companions of Invaders: an enemy ship tells the game when it touches a side wall, and a
// bullet of either side flies straight on and hits what its side may hit.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace qv {

class Invaders;

class EnemyShip final : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
};

class ShipBullet final : public Component {
 public:
  static constexpr float kSpeed = 1.5f;

  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void SetDir(Vector2 newDir, const std::string& shooterStr);

  Vector2 direction() const { return bulletDir; }
  const std::string& shooterSide() const { return shooter; }

 private:
  bool dirSet = false;
  Vector2 bulletDir;
  std::string shooter;
};

}  // namespace qv
