/*
 * Clip events reach these components by the names exposed in Awake: a pirate's handlers pass them
 * to the Pirate found among its parents, or drop them if there is none, while the bleed effect
 * destroys its own object.
 */
#include "games/arcade/swordfight/pirate_obj.h"

#include "engine/core/game_object.h"
#include "games/arcade/swordfight/bleed_script.h"
#include "games/arcade/swordfight/swordfight.h"

namespace qv {

void PirateObj::Awake() {
  ExposeMethod("SwordCheck", [this] { SwordCheck(); });
  ExposeMethod("BleedCheck", [this] { BleedCheck(); });
}

void PirateObj::SwordCheck() {
  if (Pirate* game = gameObject().GetComponentInParent<Pirate>()) game->SwordSound();
}

void PirateObj::BleedCheck() {
  if (Pirate* game = gameObject().GetComponentInParent<Pirate>()) game->BleedCheck();
}

void BleedScript::Awake() { ExposeMethod("BleedFinish", [this] { BleedFinish(); }); }

void BleedScript::BleedFinish() { Destroy(&gameObject()); }

}  // namespace qv
