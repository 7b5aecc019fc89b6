// The play scene with four real starter games and a player tapping the screens: the logic of one
// frame alone, and the logic with offscreen drawing at 1334 x 750. Medians over a few thousand frames,
// reported as counters (milliseconds). Only the frames a player plays count: four games on the
// screens and the run going on; a run that ends is started again as the player does it, by "No
// thanks" on the sign-in question and "Play again" on the overlay.
// Then each game alone on the first screen, its logic and its drawing timed apart and the pixels it
// covers counted (which games cost the most), and the four that cost the most together.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/catalogue/utilities.h"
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
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/ui/button.h"
#include "bench/play_frame.h"
#include "games/games.h"
#include "testing/test_world.h"

namespace qv {
namespace {

constexpr int kFrames = 3000;

// A tap on a random point of one of the first `screens` every 20 frames, as a busy player would.
void TapAScreen(TestWorld& tw, int frame, int screens = 4) {
  if (frame % 20 != 0) return;
  const Vector2 c = kScreenCentres[Random::Range(0, screens)];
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

// ---------------------------------------------------------------- chosen games

/// The four games whose frames cost the most as BM_GameAlone finds them: those whose pictures cover
/// the most pixels, the software rasteriser's work, which is nearly all of a frame's cost (the
/// logic of any one game is under a hundredth of it). Labyrinth also draws the most quads.
constexpr const char* kHeaviestFour[] = {"Labyrinth", "Ice Cream Van", "Vaulter", "Colour Match"};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}
double P95(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() * 95 / 100];
}

// The pixels a frame's quads cover on screen, inside their clips, in millions: the work of a
// software rasteriser that a busy machine cannot stretch. (A turned quad counts its share of the
// clipped bounding box.)
double MegaPixels(const DrawList& list) {
  const ScreenRect screen{0.f, 0.f, static_cast<float>(list.screenWidth), static_cast<float>(list.screenHeight)};
  double total = 0.0;
  for (const DrawQuad& q : list.quads) {
    ScreenRect box{q.corners[0].x, q.corners[0].y, q.corners[0].x, q.corners[0].y};
    double twiceArea = 0.0;
    for (size_t i = 0; i < 4; ++i) {
      const Vector2 a = q.corners[i], b = q.corners[(i + 1) % 4];
      box = {std::min(box.xMin, a.x), std::min(box.yMin, a.y), std::max(box.xMax, a.x), std::max(box.yMax, a.y)};
      twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    const double boxArea = static_cast<double>(box.width()) * box.height();
    if (boxArea <= 0.0) continue;
    ScreenRect seen = ScreenRect::Intersect(box, screen);
    if (q.clip) seen = ScreenRect::Intersect(seen, *q.clip);
    if (seen.empty()) continue;
    total += static_cast<double>(seen.width()) * seen.height() * std::min(1.0, std::fabs(twiceArea) * 0.5 / boxArea);
  }
  return total * 1e-6;
}

// The processor time this thread has used, in milliseconds: a shared, busy machine stretches the
// wall clock of a frame far more than the work the frame does.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Plays `titles` on the first screens with taps on those screens over `frames` frames that hold the
// titles past their tutorials in a run going on. Each frame's logic and its drawing at 1334 x 750 by
// the software backend on this one thread are timed apart, in processor time; the quads of its draw
// list and the pixels they cover are counted.
void PlayChosen(benchmark::State& state, std::vector<std::string> titles, int frames) {
  const int screens = static_cast<int>(titles.size());
  std::unique_ptr<SoftwareBackend> backend = MakeSoftwareBackend(1334, 750);
  backend->SetThreadCount(1);
  PlayFrame play(std::move(backend), false, std::move(titles));
  TestWorld& tw = play.tw();
  int runs = 1;
  std::vector<double> logic, draw, whole, quads, pixels;
  for (auto _ : state) {
    for (int f = 0; logic.size() < static_cast<size_t>(frames) && f < 20 * frames; ++f) {
      GL* gl = GameObject::Find("GL")->GetComponent<GL>();
      if (gl->IsGameOver()) runs += PlayAgain();
      play.KeepTitlesPlaced();
      const bool counted = play.TitlesPlaying() && !gl->RunEnded();
      TapAScreen(tw, f, screens);
      const double t0 = ThreadMs();
      tw.world().StepFrame();
      const double t1 = ThreadMs();
      RenderSystem::Get().DrawNow(tw.world());
      const double t2 = ThreadMs();
      if (!counted) continue;
      logic.push_back(t1 - t0);
      draw.push_back(t2 - t1);
      whole.push_back(t2 - t0);
      quads.push_back(static_cast<double>(RenderSystem::Get().lastDrawList().quads.size()));
      pixels.push_back(MegaPixels(RenderSystem::Get().lastDrawList()));
    }
  }
  if (logic.empty()) {
    state.SkipWithError("the chosen games never stood on their screens");
    return;
  }
  state.counters["frames"] = static_cast<double>(logic.size());
  state.counters["runs"] = runs;
  state.counters["logic_ms"] = Median(logic);
  state.counters["logic_p95_ms"] = P95(logic);
  state.counters["draw_ms"] = Median(draw);
  state.counters["draw_p95_ms"] = P95(draw);
  state.counters["frame_ms"] = Median(whole);
  state.counters["frame_p95_ms"] = P95(whole);
  state.counters["quads"] = Median(quads);
  state.counters["mpixels"] = Median(pixels);
}

void BM_HeaviestFour(benchmark::State& state) {
  PlayChosen(state, std::vector<std::string>(std::begin(kHeaviestFour), std::end(kHeaviestFour)), kFrames);
}
BENCHMARK(BM_HeaviestFour)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same measure of the first four starter games, to set the heaviest four against.
void BM_StarterFour(benchmark::State& state) {
  PlayChosen(state, std::vector<std::string>(Utilities::starterGames.begin(), Utilities::starterGames.begin() + 4), kFrames);
}
BENCHMARK(BM_StarterFour)->Iterations(1)->Unit(benchmark::kMillisecond);

// One benchmark per game of the build: the game alone on the first screen, the others loading.
[[maybe_unused]] const bool kGamesAlone = [] {
  for (const GameTable table : GameGroups())
    for (const GameEntry& game : table)
      benchmark::RegisterBenchmark((std::string("BM_GameAlone/") + game.title).c_str(),
                                   [title = std::string(game.title)](benchmark::State& state) {
                                     PlayChosen(state, {title}, kFrames / 5);
                                   })
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace qv
