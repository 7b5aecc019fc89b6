#include "bench/play_frame.h"

#include <filesystem>
#include <string>

#include "core/game/game.h"
#include "core/loading/game_base_content.h"
#include "core/loading/no_game.h"
#include "core/scenes/play_scene.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/render/render_system.h"
#include "games/games.h"

namespace qv {

int RealGames() {
  int n = 0;
  for (int i = 1; i <= 4; ++i)
    if (GameObject* tv = GameObject::Find("TV" + std::to_string(i)))
      for (const auto& child : tv->children())
        if (Game* g = child->GetComponent<Game>(); g && !dynamic_cast<NoGame*>(g)) ++n;
  return n;
}

PlayFrame::PlayFrame(std::unique_ptr<RenderBackend> backend, bool draw) : tw_(5) {
  const std::string dir = (std::filesystem::temp_directory_path() / "qv-play-bench").string();
  std::filesystem::remove_all(dir);
  Application::SetDataDir(dir);
  RegisterGameBaseContent();
  RegisterAllGames();
  RegisterPlayScene();
  SceneManager::RegisterScene("PlayBench", [] {
    GLSettings settings;
    settings.debugBool = true;  // short timings: four games on the screens within seconds
    settings.debugGame = "Archery";
    BuildPlayScene(settings);
  });
  tw_.world().SetRethrowRoutineErrors(false);
  tw_.world().GetSystem<InputSystem>();
  RenderSystem::Get().SetBackend(std::move(backend));
  tw_.world().drawingWanted = draw;
  tw_.LoadScene("PlayBench");
  for (int i = 0; i < 60 * 60 && RealGames() < 4; ++i) tw_.StepFrames(1);
}

PlayFrame::~PlayFrame() { Application::ResetPaths(); }

}  // namespace qv
