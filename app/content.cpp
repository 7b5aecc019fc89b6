#include "app/content.h"

#include "frontend/scenes/main_menu_scene.h"
#include "frontend/scenes/start_scene.h"
#include "services/services.h"

namespace qv {

void RegisterGameContent() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterStartScene();
  RegisterMainMenuScene();
}

}  // namespace qv
