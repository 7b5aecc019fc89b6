// The play scene with four real starter games and a player tapping the screens: the logic of one
// frame alone, and the logic with offscreen drawing at 1334 x 750. Medians over a few thousand frames,
// reported as counters (milliseconds). Only the frames a player plays count: four games on the
// screens and the run going on; a run that ends is started again as the player does it, by "No
// thanks" on the sign-in question and "Play again" on the overlay.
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
#include "core/overlay/energy_bg.h"
#include "core/scenes/play_scene.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/ui/button.h"
#include "bench/play_frame.h"
#include "games/games.h"
#include "testing/test_world.h"

namespace qv {
namespace {

constexpr int kFrames = 3000;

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

// Presses the shown, interactable button of that name, as a tap on it does.
bool PressShown(const char* name) {
  GameObject* go = GameObject::Find(name);
  Button* b = go ? go->GetComponent<Button>() : nullptr;
  if (!b || !b->isActiveAndEnabled() || !b->IsInteractable()) return false;
  b->Press();
  return true;
}

// After a run ends: the overlay's buttons, pressed once they are shown ("Collect" turns to the page
// with "Play again"). An empty energy bar is
// filled first, as the energy shop would (the benchmark plays more runs than one bar holds).
int PlayAgain() {
  if (PressShown("NoThanksButton") || PressShown("CollectButton")) return 0;
  EnergyBG* overlay = nullptr;
  if (GameObject* gl = GameObject::Find("GL")) overlay = gl->GetComponent<EnergyBG>();
  if (!overlay || overlay->PlayAgainRunning()) return 0;
  if (overlay->UserEnergy() <= 0) overlay->RefillEnergy();
  return PressShown("PlayAgainButton") ? 1 : 0;
}

void PlayScene(benchmark::State& state, bool draw) {
  PlayFrame play(draw ? std::unique_ptr<RenderBackend>(MakeSoftwareBackend(1334, 750)) : MakeNullBackend(1334, 750), draw);
  TestWorld& tw = play.tw();
  int runs = 1;
  // Only frames with four real games count; a run that ends is started again, as "Play again" does.
  std::vector<double> ms;
  ms.reserve(kFrames);
  for (auto _ : state) {
    for (int f = 0; ms.size() < static_cast<size_t>(kFrames) && f < 20 * kFrames; ++f) {
      GL* gl = GameObject::Find("GL")->GetComponent<GL>();
      if (gl->IsGameOver()) runs += PlayAgain();
      const bool counted = RealGames() == 4 && !gl->RunEnded();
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
  state.counters["runs"] = runs;
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
}

void BM_PlayLogic(benchmark::State& state) { PlayScene(state, false); }
void BM_PlayLogicAndDrawing(benchmark::State& state) { PlayScene(state, true); }
BENCHMARK(BM_PlayLogic)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayLogicAndDrawing)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
