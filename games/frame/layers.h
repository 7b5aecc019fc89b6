// The layer routine of the games that have one: wait frame by frame until the run has told the
// game its screen's layer, then put the listed sprites on it.
#pragma once

#include <functional>

#include "core/game/game.h"

namespace qv::frame {

/// Hosted on the game: waits for hasSetMaskLayerStr, then calls `apply` (which typically calls
/// PutOnScreenLayer on the game's parts and builds what needs the layer).
Routine WaitForLayer(Game& game, std::function<void()> apply);

}  // namespace qv::frame
