/*
 * Registers the shared game content, then the loading screen's template, under one RunOnce guard.
 */
#include "core/loading/game_base_content.h"

#include "core/game/game_content.h"
#include "core/loading/no_game.h"
#include "engine/core/run_once.h"

namespace qv {

void RegisterGameBaseContent() {
  RunOnce([] {
    RegisterGameSharedContent();
    RegisterNoGameTemplate();
  });
}

}  // namespace qv
