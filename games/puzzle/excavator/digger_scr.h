// Excavator's machine: hands the clip events of its dig animations and its contact with an enemy
// machine on to the game.
#pragma once

#include "engine/core/component.h"

namespace qv {

class Animator;
class Digger;

class DiggerScr final : public Component {
 public:
  void Awake() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  // Clip events of "DigDown" and "DigSide".
  void StartDiggingTile();
  void FinishedDig();
  void FinishedSideDig();

  Animator* anim() const { return anim_.Get(); }

 private:
  Digger* game() const;

  Ref<Animator> anim_;
  Ref<Digger> game_;
};

}  // namespace qv
