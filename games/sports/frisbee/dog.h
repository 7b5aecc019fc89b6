// The two companions of Frisbee: the dog and the thrower. Each offers the clip events its
// animations call and passes them on to the game above it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace qv {

class Animator;

class Dog final : public Component {
 public:
  void Awake() override;
  /// Clip event of "Jump": the dog has the frisbee.
  void DogCatch();
  /// Clip event: the dog stands with the frisbee in its mouth.
  void DogIdle();
};

class DogPlayer final : public Component {
 public:
  void Awake() override;
  /// Clip event of "ThrowFrisbee": the frisbee leaves the hand at "FrisbeeSpawnPos".
  void ThrowFrisbee();
  /// Clip event where the frisbee is gone from the hand.
  void PlayerIdle();

  Ref<Animator> anim;
};

}  // namespace qv
