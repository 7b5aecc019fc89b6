// Breakout's ball: moves along its direction, rebounds off walls and blocks by where it touched
// them, is sent up by the paddle at an angle that grows with the distance from the paddle's centre,
// and warns once when it heads for the bottom with no paddle in the way.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vector.h"

namespace qv {

class Breakout;
class Collider2D;

class BreakoutBall final : public Component {
 public:
  static constexpr float kWarningRay = 2.f;      // world units
  static constexpr float kPaddleLockout = 1.f;
  static constexpr float kGateTime = 0.0005f;
  static constexpr float kSameColliderTime = 0.099f;
  static constexpr float kCornerFrom = 35.f;     // degrees from the x axis
  static constexpr float kCornerTo = 65.f;

  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  void SetInitDir(Vector2 initDir);
  void StopMoving() { isMoving = false; }
  /// What a contact with `other` at the world point `contactPoint` does (the contact handler).
  void Contact(Collider2D& other, Vector2 contactPoint);
  /// The direction after a wall or block rebound at the world point `contactPoint`.
  Vector2 GetCollisionRebound(Vector2 contactPoint) const;

  Vector2 moveDir;
  bool isMoving = false;
  float ballSpeed = 0.35f;
  bool ballWarning = false;

  bool paddleLocked() const { return paddleCollide; }
  bool gateOpen() const { return canCollide; }

 private:
  Breakout* game() const;
  void MoveBall();
  void CheckNearBottom();
  Routine PaddleCollideTimeout();
  Routine BlockCollideTimeout(Ref<Collider2D> collider);

  bool paddleCollide = false;
  Ref<Collider2D> prevColl;
  bool canCollide = true;
};

}  // namespace qv
