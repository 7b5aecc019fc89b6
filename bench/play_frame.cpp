#include "bench/play_frame.h"

#include <algorithm>
#include <string>

#include "core/game/game.h"
#include "core/loading/game_base_content.h"
#include "core/loading/no_game.h"
#include "core/run/gl.h"
#include "core/scenes/play_scene.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/render/render_system.h"
#include "games/games.h"

namespace qv {

namespace {

GL* FindGL() {
  GameObject* go = GameObject::Find("GL");
  return go ? go->GetComponent<GL>() : nullptr;
}

// The one game object a screen holds under its title, or null.
const Game* RealGameOn(const GameObject* screen) {
  if (!screen) return nullptr;
  for (const auto& child : screen->children())
    if (const Game* g = child->GetComponent<Game>(); g && !dynamic_cast<const NoGame*>(g)) return g;
  return nullptr;
}

}  // namespace

int RealGames() {
  int n = 0;
  for (int i = 1; i <= 4; ++i)
    if (GameObject* tv = GameObject::Find("TV" + std::to_string(i)))
      for (const auto& child : tv->children())
        if (Game* g = child->GetComponent<Game>(); g && !dynamic_cast<NoGame*>(g)) ++n;
  return n;
}

PlayFrame::PlayFrame(std::unique_ptr<RenderBackend> backend, bool draw, std::vector<std::string> titles)
    : tw_(5), titles_(std::move(titles)) {
  Application::SetDataDir(dir_.path().string());
  RegisterGameBaseContent();
  RegisterAllGames();
  RegisterPlayScene();
  GLSettings settings;
  settings.debugBool = true;  // short timings: the games on the screens within seconds
  settings.debugGame = titles_.empty() ? "Archery" : titles_.front();
  // With chosen titles the run places only the first; the others are asked for by KeepTitlesPlaced.
  settings.debugStagger = titles_.empty();
  SceneManager::RegisterScene("PlayBench", [settings] { BuildPlayScene(settings); });
  tw_.world().SetRethrowRoutineErrors(false);
  tw_.world().GetSystem<InputSystem>();
  RenderSystem::Get().SetBackend(std::move(backend));
  tw_.world().drawingWanted = draw;
  tw_.LoadScene("PlayBench");
  for (int i = 0; i < 60 * 60 && !ready(); ++i) {
    KeepTitlesPlaced();
    tw_.StepFrames(1);
  }
}

PlayFrame::~PlayFrame() { Application::ResetPaths(); }

bool PlayFrame::TitlesPlaced() const {
  const GL* gl = FindGL();
  if (!gl) return false;
  for (size_t i = 0; i < 4; ++i) {
    const Game* g = RealGameOn(gl->Screen(static_cast<int>(i)));
    if (i < titles_.size() ? !g || g->gameObject().name != titles_[i] : g != nullptr) return false;
  }
  return true;
}

bool PlayFrame::TitlesPlaying() const {
  if (!TitlesPlaced()) return false;
  const GL* gl = FindGL();
  for (size_t i = 0; i < titles_.size() && i < 4; ++i)
    if (RealGameOn(gl->Screen(static_cast<int>(i)))->GameState() != "Start") return false;
  return true;
}

void PlayFrame::KeepTitlesPlaced() {
  ++frame_;
  GL* gl = FindGL();
  if (!gl || gl->RunEnded() || gl->IsGameOver()) return;
  const std::vector<std::string>& onScreens = gl->GamesLoaded();
  for (size_t i = 1; i < titles_.size() && i < 4; ++i) {
    GameObject* screen = gl->Screen(static_cast<int>(i));
    const NoGame* loading = screen ? dynamic_cast<const NoGame*>(GL::ScreenGame(screen)) : nullptr;
    if (!loading || loading->IsChoosing() || RealGameOn(screen)) continue;
    if (std::find(onScreens.begin(), onScreens.end(), titles_[i]) != onScreens.end()) continue;
    // The doors take a moment to open before the title counts as placed: ask once, then again only
    // if a few seconds pass without it.
    if (frame_ - askedAt_[i] < 300) continue;
    askedAt_[i] = frame_;
    gl->PlaceChosenGame(*screen, titles_[i]);
  }
}

}  // namespace qv
