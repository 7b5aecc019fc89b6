// A fish of Fishing: swimming across, turning to the hook, caught and pulled in.
#pragma once

#include "games/starter/fishing/fishing.h"

namespace qv {

class Collider2D;

/// One fish swimming across the water; it turns to a hook that comes near and bites.
class Fish final : public Component {
 public:
  void Start() override;
  void Update() override;

  bool caught() const { return catchingFish; }
  bool swimming() const { return moving; }
  Vector2 direction() const { return moveDir; }
  Vector2 heading() const { return horDir; }

 private:
  Fishing* Owner() const;
  void HookTests();
  void EdgeTest();
  Routine CatchFish();

  Vector2 moveDir;
  Vector2 horDir;
  float speed = fishing::kFishSpeed;
  Ref<GameObject> hook;
  Ref<GameObject> fishCaught;
  bool moving = true;
  Ref<GameObject> edgeTarget;
  Ref<Collider2D> collider;
  bool catchingFish = false;
};

}  // namespace qv
