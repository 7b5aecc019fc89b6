/*
 * Exposes "PlaySplash" by name and passes each call to the FrogHop found through
 * GetComponentInParent, if any.
 */
#include "games/puzzle/hop_to_it/jump_fish.h"

#include "games/puzzle/hop_to_it/hop_to_it.h"

namespace qv {

void JumpFish::Awake() {
  ExposeMethod("PlaySplash", [this] { PlaySplash(); });
}

void JumpFish::PlaySplash() {
  if (auto* game = gameObject().GetComponentInParent<FrogHop>()) game->PlaySplash();
}

}  // namespace qv
