#include "core/loading/game_base_content.h"

#include "core/game/game_content.h"
#include "core/loading/no_game.h"

namespace qv {

void RegisterGameBaseContent() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterGameSharedContent();
  RegisterNoGameTemplate();
}

}  // namespace qv
