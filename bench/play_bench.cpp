// The play scene with four real starter games and a player tapping the screens: the logic of one
// frame alone, and the logic with offscreen drawing at 1334 x 750. Medians over a few thousand frames,
// reported as counters (milliseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "core/game/game.h"
#include "core/game/screen_geometry.h"
#include "core/loading/game_base_content.h"
#include "core/loading/no_game.h"
#include "core/run/gl.h"
#include "core/scenes/play_scene.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "games/games.h"
#include "testing/test_world.h"

namespace qv {
namespace {

constexpr int kFrames = 3000;

int RealGames() {
  int n = 0;
  for (int i = 1; i <= 4; ++i)
    if (GameObject* tv = GameObject::Find("TV" + std::to_string(i)))
      for (const auto& child : tv->children())
        if (Game* g = child->GetComponent<Game>(); g && !dynamic_cast<NoGame*>(g)) ++n;
  return n;
}

// A tap on a random point of a random screen every 20 frames, as a busy player would.
void TapAScreen(TestWorld& tw, int frame) {
  if (frame % 20 != 0) return;
  const Vector2 c = kScreenCentres[Random::Range(0, 4)];
  const Vector2 world{c.x + Random::Range(-2.f, 2.f), c.y + Random::Range(-1.5f, 1.5f)};
  const Vector3 px = Camera::main()->WorldToScreenPoint({world.x, world.y, 0.f});
  tw.PointerDown({px.x, px.y});
  tw.StepFrames(1);
  tw.PointerUp({px.x, px.y});
}

void PlayScene(benchmark::State& state, bool draw) {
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
  TestWorld tw(5);
  tw.world().SetRethrowRoutineErrors(false);
  tw.world().GetSystem<InputSystem>();
  if (draw) {
    RenderSystem::Get().SetBackend(MakeSoftwareBackend(1334, 750));
  } else {
    RenderSystem::Get().SetBackend(MakeNullBackend(1334, 750));
  }
  tw.world().drawingWanted = draw;
  tw.LoadScene("PlayBench");
  for (int i = 0; i < 60 * 60 && RealGames() < 4; ++i) tw.StepFrames(1);
  // Only frames with four real games count; a run that ends is started again, as "Play again" does.
  std::vector<double> ms;
  ms.reserve(kFrames);
  for (auto _ : state) {
    for (int f = 0; ms.size() < static_cast<size_t>(kFrames) && f < 100 * kFrames; ++f) {
      GL* gl = GameObject::Find("GL")->GetComponent<GL>();
      if (gl->IsGameOver()) {
        tw.AdvanceSeconds(3.f);
        gl->ResetGame();
      }
      const bool counted = RealGames() == 4;
      TapAScreen(tw, f);
      const auto t0 = std::chrono::steady_clock::now();
      tw.world().StepFrame();
      if (counted) ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  if (ms.empty()) {
    state.SkipWithError("four games never stood on the screens together");
    return;
  }
  std::sort(ms.begin(), ms.end());
  state.counters["frames"] = static_cast<double>(ms.size());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
  Application::ResetPaths();
}

void BM_PlayLogic(benchmark::State& state) { PlayScene(state, false); }
void BM_PlayLogicAndDrawing(benchmark::State& state) { PlayScene(state, true); }
BENCHMARK(BM_PlayLogic)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayLogicAndDrawing)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
