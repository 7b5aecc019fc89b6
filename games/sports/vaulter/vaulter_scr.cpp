/*
 * Passes the swing clip's end up to the game.
 */
#include "games/sports/vaulter/vaulter_scr.h"

#include "engine/core/game_object.h"
#include "games/sports/vaulter/vaulter.h"

namespace qv {

// The name must match the clip's event.
void VaulterScr::Awake() { ExposeMethod("FinishedVault", [this] { FinishedVault(); }); }

void VaulterScr::FinishedVault() {
  // With no Vaulter above, nothing happens.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (Vaulter* v = t->gameObject().GetComponent<Vaulter>()) {
      v->SetVaulting(false);
      return;
    }
}

}  // namespace qv
