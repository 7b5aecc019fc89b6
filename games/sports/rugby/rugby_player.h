// The component on each of Rugby's runners: whether he holds the ball, whether his sidestep is
// playing, whether a defender has already stopped him; his contacts with the ball and the defenders
// go to the game.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace qv {

class Rugby;

class RugbyPlayer final : public Component {
 public:
  static constexpr float kHitRearm = 1.5f;

  void Awake() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  /// Back in a new play: no ball, no step, his collider on, open to a tackle again a little later.
  void ResetPlayer();
  /// Starts the sidestep clip toward `stepDir` (left is (-1, 0)).
  void PerformStep(Vector2 stepDir);
  /// Clip event at the end of both sidestep clips.
  void SetNotStepping() { isStepping = false; }
  bool IsStepping() const { return isStepping; }
  bool HasBall() const { return hasBall; }
  void SetHasBall(bool setBool) { hasBall = setBool; }

  bool playerHit = false;

 private:
  Routine PlayerHitReset();
  Rugby* Game() const;

  bool hasBall = false;
  bool isStepping = false;
};

}  // namespace qv
