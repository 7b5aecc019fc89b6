/*
 * Publishes the two door events by name for animation clips and plays "Idle" on the same object's
 * Animator.
 */
#include "core/run/open_tv.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"

namespace qv {

OpenTV::OpenTV() {
  ExposeMethod("SetIsNotOpening", [this] { SetIsNotOpening(); });
  ExposeMethod("SetIdle", [this] { SetIdle(); });
}

void OpenTV::SetIdle() {
  if (Animator* animator = GetComponent<Animator>()) animator->Play("Idle");
}

}  // namespace qv
