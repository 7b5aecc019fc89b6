/*
 * Relays events from the machine's object to the Digger above it in the hierarchy, keeping no dig
 * state itself. A downward dig reports twice, at the start for the tile's animation and at the end
 * for the drop; a sideways dig reports its end.
 */
#include "games/puzzle/excavator/digger_scr.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider2d.h"
#include "games/puzzle/excavator/excavator.h"

namespace qv {

void DiggerScr::Awake() {
  anim_ = GetComponent<Animator>();
  game_ = gameObject().GetComponentInParent<Digger>();
  ExposeMethod("StartDiggingTile", [this] { StartDiggingTile(); });
  ExposeMethod("FinishedDig", [this] { FinishedDig(); });
  ExposeMethod("FinishedSideDig", [this] { FinishedSideDig(); });
}

Digger* DiggerScr::game() const { return game_.Get(); }

void DiggerScr::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().CompareTag("Enemy")) {
    if (Digger* g = game()) g->EnemyHit();
  }
}

void DiggerScr::StartDiggingTile() {
  if (Digger* g = game()) g->DigTileBelow();
}

// The drive clip is requested first, then the game opens the tile and starts the drop.
void DiggerScr::FinishedDig() {
  if (Animator* a = anim()) a->Play("IdleDrive");
  if (Digger* g = game()) g->DropDown();
}

void DiggerScr::FinishedSideDig() {
  if (Animator* a = anim()) a->Play("IdleDrive");
  if (Digger* g = game()) g->KeepDriving();
}

}  // namespace qv
