/*
 * Holds a callback back until the game's layer flag is set, then runs it once.
 */
#include "games/frame/layers.h"

namespace qv::frame {

Routine WaitForLayer(Game& game, std::function<void()> apply) {
  while (!game.hasSetMaskLayerStr) co_await NextFrame();
  if (apply) apply();
}

}  // namespace qv::frame
