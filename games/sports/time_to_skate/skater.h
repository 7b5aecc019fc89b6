// The skater of Time To Skate: a plain component whose animator carries the ride along the pipe.
// Its clip events tell the game when a pass reaches its lip; the game makes the jumps itself.
#pragma once

#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace qv {

class Animator;

class Skater final : public Component {
 public:
  static constexpr float kGroundY = -0.9f;
  static constexpr float kDropSpeed = 4.f;

  void Awake() override;

  /// The skater is on a pass; called by the game after every landing, and by clips.
  void SetIsSkating();
  bool IsSkating() const { return isSkating; }
  /// Clip event at the lip that ends a pass: the ride stops there.
  void ReachedSide();
  /// Clip event: on into the pass "Skate".
  void GoToSkate();
  /// Clip event: the ride stops and the skater drops to the ground.
  void FallToGround();
  /// Clip event kept for the clips' sake; it does nothing.
  void UpdateSide() {}

  Animator* anim() const;

 private:
  Routine DropToGround();

  Ref<Animator> anim_;
  bool isSkating = false;
};

}  // namespace qv
