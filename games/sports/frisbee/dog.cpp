/*
 * Passes the animation clip events of the dog and the thrower on to the Frisbee game above them,
 * and answers their idle events on their own Animator.
 */
#include "games/sports/frisbee/dog.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "games/sports/frisbee/frisbee.h"

namespace qv {

namespace {

Frisbee* GameAbove(const Component& part) {
  // The climb starts at the part's own object, so the game may sit at any height above; without
  // one the callers do nothing.
  for (Transform* t = &part.transform(); t; t = t->parent())
    if (Frisbee* f = t->gameObject().GetComponent<Frisbee>()) return f;
  return nullptr;
}

}  // namespace

void Dog::Awake() {
  ExposeMethod("DogCatch", [this] { DogCatch(); });
  ExposeMethod("DogIdle", [this] { DogIdle(); });
}

void Dog::DogCatch() {
  if (Frisbee* f = GameAbove(*this)) f->DogCatch();
}

void Dog::DogIdle() {
  if (Animator* a = GetComponent<Animator>()) a->Play("IdleFrisbee");
}

void DogPlayer::Awake() {
  anim = GetComponent<Animator>();
  ExposeMethod("ThrowFrisbee", [this] { ThrowFrisbee(); });
  ExposeMethod("PlayerIdle", [this] { PlayerIdle(); });
}

void DogPlayer::ThrowFrisbee() {
  GameObject* spawn = transform().FindChild("FrisbeeSpawnPos");
  // Without the marker the frisbee starts from the thrower's own position.
  if (Frisbee* f = GameAbove(*this)) f->ThrowFrisbee(spawn ? spawn->transform().position2D() : transform().position2D());
}

void DogPlayer::PlayerIdle() {
  if (Animator* a = anim.Get()) a->Play("PlayerIdleNoFrisbee");
}

}  // namespace qv
