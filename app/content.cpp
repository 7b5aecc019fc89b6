/*
 * Registers base content, games and the three scenes inside one RunOnce block, so repeated calls
 * are harmless; titles lacking a template are logged last, after the games.
 */
#include "app/content.h"

#include "core/loading/game_base_content.h"
#include "core/scenes/play_scene.h"
#include "engine/core/run_once.h"
#include "frontend/scenes/main_menu_scene.h"
#include "frontend/scenes/start_scene.h"
#include "games/games.h"

namespace qv {

void RegisterGameContent() {
  RunOnce([] {
    RegisterGameBaseContent();
    RegisterAllGames();
    RegisterStartScene();
    RegisterMainMenuScene();
    RegisterPlayScene();
    LogTitlesWithoutTemplate();
  });
}

}  // namespace qv
