/*
 * Starts the Idle clip and sets isIdle, the flag that Football waits on after a save.
 */
#include "games/sports/penalties/goalie.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"

namespace qv {

void Goalie::Awake() { ExposeMethod("FinishedSave", [this] { FinishedSave(); }); }

void Goalie::FinishedSave() {
  isIdle = true;
  if (Animator* a = GetComponent<Animator>()) a->Play("Idle");
}

}  // namespace qv
