// A shell of either side: it flies straight on, goes at a sandbag, a wall or a shell of the other
// side, hits a tank of the other side, and (an enemy's) warns when the player's tank is in its way.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/routine/routine.h"

namespace qv {

class Tanks;

class ShellScr final : public Component {
 public:
  static constexpr float kPlayerSpeed = 0.7f;
  static constexpr float kEnemySpeed = 0.3f;
  static constexpr float kCheckEvery = 0.1f;
  static constexpr float kRayStart = 0.2f;
  static constexpr float kRayLength = 1.5f;

  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void SetDir(Vector2 newDir, GameObject* tankObj, const std::string& tankTypeStr);
  const std::string& TankType() const { return tankType; }

  Vector2 direction() const { return moveDir; }
  float speed() const { return shotSpeed; }
  bool flying() const { return isMoving; }

 private:
  Tanks* game() const;
  Routine CheckNearPlayer();

  Vector2 moveDir;
  bool isMoving = false;
  Ref<GameObject> shotObj;
  float shotSpeed = kPlayerSpeed;
  std::string tankType = "Player";
  bool collided = false;
};

}  // namespace qv
