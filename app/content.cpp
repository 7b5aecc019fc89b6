#include "app/content.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace qv {

void RegisterGameContent() {
  static bool done = false;
  if (done) return;
  done = true;
  // Until the start scene and the menus exist, the first scene is an empty stage.
  if (!SceneManager::HasScene(kFirstScene)) SceneManager::RegisterScene(kFirstScene, [] { GameObject::Create("Stage"); });
}

}  // namespace qv
