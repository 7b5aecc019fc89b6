#include "app/content.h"

#include "core/loading/game_base_content.h"
#include "core/scenes/play_scene.h"
#include "frontend/scenes/main_menu_scene.h"
#include "frontend/scenes/start_scene.h"
#include "games/puzzle/puzzle_games.h"
#include "games/starter/starter_games.h"

namespace qv {

void RegisterGameContent() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterGameBaseContent();
  RegisterStarterGames();
  RegisterPuzzleGames();
  RegisterStartScene();
  RegisterMainMenuScene();
  RegisterPlayScene();
}

}  // namespace qv
