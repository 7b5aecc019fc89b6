#include "app/content.h"

#include "core/loading/game_base_content.h"
#include "core/scenes/play_scene.h"
#include "engine/core/run_once.h"
#include "frontend/scenes/main_menu_scene.h"
#include "frontend/scenes/start_scene.h"
#include "games/arcade/arcade_games.h"
#include "games/starter/starter_games.h"

namespace qv {

void RegisterGameContent() {
  RunOnce([] {
    RegisterGameBaseContent();
    RegisterStarterGames();
    RegisterArcadeGames();
    RegisterStartScene();
    RegisterMainMenuScene();
    RegisterPlayScene();
  });
}

}  // namespace qv
