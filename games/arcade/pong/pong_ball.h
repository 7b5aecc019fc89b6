// Pong's ball: flies along its direction, bounces off the walls, leaves a paddle the steeper the
// farther from its centre it met it, warns once per approach when it heads for the player's goal
// with no paddle in the way, and takes prizes after a return by the player.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vector.h"

namespace qv {

class Pong;
class Collider2D;

class PongBall final : public Component {
 public:
  static constexpr float kSpeed = 0.75f;
  static constexpr float kWarningRay = 2.f;
  static constexpr float kPaddleLockout = 1.f;

  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  void SetInitDir(Vector2 initDir);
  /// What a contact with `other` does (the contact handler).
  void Contact(GameObject& other);

  Vector2 moveDir;
  bool isMoving = false;
  bool playerHit = false;
  bool ballWarning = false;
  bool paddleLocked() const { return paddleCollide; }

 private:
  Pong* game() const;
  void CheckNearScore();
  Routine PaddleCollideTimeout();

  bool paddleCollide = false;
};

}  // namespace qv
