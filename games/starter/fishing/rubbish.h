// A piece of rubbish of Fishing: drifting across, caught by mistake and pulled in.
#pragma once

#include "games/starter/fishing/fishing.h"

namespace qv {

class Collider2D;

/// A boot, can or bottle drifting across the water; on the hook it costs a life and flies to a
/// slot of the lives display.
class Rubbish final : public Component {
 public:
  void Awake() override;
  void Update() override;
  /// The clock ran out: the piece is hooked at once, near the surface.
  void QuickCatch();

  bool hit() const { return rubbishHit; }
  bool flying() const { return moving && rubbishHit; }
  bool parked() const { return rubbishHit && !moving; }
  float flightSpeed() const { return rubbishSpeed; }
  GameObject* target() const { return rubbishTarget.Get(); }

 private:
  Fishing* Owner() const;
  void RubbishHit();
  void Fly();
  Routine Bobbing();

  Ref<GameObject> hook;
  Ref<Collider2D> coll;
  Vector2 moveDir;
  Ref<GameObject> edgeTarget;
  Ref<GameObject> rubbishTarget;
  bool moving = true;
  bool rubbishHit = false;
  bool bobbing = false;
  float bobSpeed = 0.2f;
  float rubbishSpeed = 10.f;
  RoutineHandle bobRoutine;
};

}  // namespace qv
