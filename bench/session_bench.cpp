// The frames a player waits on: the game as it starts (the start scene for a few seconds at 60
// frames a second, as a player reads its question), the first entry into "Play", and then ten
// minutes of seeded play with random taps on the whole screen (runs end, play again is pressed,
// games are placed and replaced). Every
// frame builds its draw list, as a window's would. Reported as counters in milliseconds: the entry
// frame, the slowest frame of the session, its 99th percentile and median, and the wall time of the
// whole session against the game time it covered (with its draw lists).
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/asset_warmer.h"
#include "app/content.h"
#include "core/scenes/play_scene.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/random_tapper.h"
#include "engine/platform/application.h"
#include "engine/resources/made_ahead.h"
#include "engine/render/backends.h"
#include "engine/render/render_system.h"
#include "engine/resources/asset_cache.h"
#include "frontend/scenes/start_scene.h"
#include "testing/test_world.h"

namespace qv {
namespace {

constexpr double kSessionSeconds = 600.0;
constexpr double kStartSceneSeconds = 3.0;
constexpr int kWidth = 1334;
constexpr int kHeight = 750;
constexpr uint64_t kBuild = 1;

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_PlaySession(benchmark::State& state) {
  // The profile is saved as the player plays; on a disk those writes wait for the disk (tens of
  // milliseconds at worst), so the folder goes in memory where the machine has one.
  const std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  const std::string dir = (base / "qv-session-bench").string();
  std::filesystem::remove_all(dir);
  Application::SetDataDir(dir);
  const std::string cacheDir = Application::temporaryCachePath() + "/assets";
  if (state.range(1) == 2) {
    // An earlier start of this build filled the cache: a child process makes every asset once.
    const pid_t child = ::fork();
    if (child == 0) {
      AssetCache::Enable(cacheDir, kBuild);
      RegisterGameContent();
      AssetWarmer warmer;
      while (!warmer.Warm(1000.0)) {
      }
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
  }
  if (state.range(1) >= 1) AssetCache::Enable(cacheDir, kBuild);
  RegisterGameContent();
  std::vector<double> ms;
  double entry = 0, firstFrame = 0, wall = 0, startMax = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    TestWorld tw(static_cast<uint32_t>(state.range(0)));
    tw.world().SetRethrowRoutineErrors(false);
    tw.world().GetSystem<InputSystem>();
    RenderSystem::Get().SetBackend(MakeNullBackend(kWidth, kHeight));
    tw.world().drawingWanted = true;
    if (state.range(1)) tw.world().GetSystem<AssetWarmer>();
    tw.LoadScene(kStartSceneName);
    firstFrame = Ms(std::chrono::steady_clock::now() - t0);
    startMax = 0;
    // At the display's pace, as a window shows it: the painter threads work in real time beside it.
    for (int f = 0; f < static_cast<int>(kStartSceneSeconds / World::kFrameStep); ++f) {
      const auto f0 = std::chrono::steady_clock::now();
      tw.world().StepFrame();
      startMax = std::max(startMax, Ms(std::chrono::steady_clock::now() - f0));
      std::this_thread::sleep_until(f0 + std::chrono::microseconds(16'667));
    }
    // The scene swap happens at the end of the frame that asks for it, as the menu's button does.
    tw.world().RequestScene(kPlaySceneName, nullptr);
    const auto e0 = std::chrono::steady_clock::now();
    tw.StepFrames(1);
    tw.StepFrames(1);  // the new scene's first frame: its Starts and first Updates
    entry = Ms(std::chrono::steady_clock::now() - e0);
    tw.world().GetSystem<RandomTapper>().Enable(Vector2(static_cast<float>(kWidth), static_cast<float>(kHeight)));
    const long frames = static_cast<long>(kSessionSeconds / World::kFrameStep);
    ms.clear();
    ms.reserve(static_cast<size_t>(frames));
    const auto s0 = std::chrono::steady_clock::now();
    for (long f = 0; f < frames; ++f) {
      const auto f0 = std::chrono::steady_clock::now();
      tw.world().StepFrame();
      ms.push_back(Ms(std::chrono::steady_clock::now() - f0));
    }
    wall = Ms(std::chrono::steady_clock::now() - s0);
  }
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  state.counters["start_scene_ms"] = firstFrame;
  state.counters["start_max_ms"] = startMax;
  state.counters["entry_2frames_ms"] = entry;
  state.counters["max_ms"] = sorted.back();
  state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
  state.counters["median_ms"] = sorted[sorted.size() / 2];
  state.counters["over_8ms"] = static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double v) { return v > 8.0; }));
  state.counters["x_realtime"] = kSessionSeconds * 1000.0 / wall;
  MadeAhead::Stop();
  AssetCache::Disable();
  Application::ResetPaths();
}
// Arguments: the seed; how assets are made: 0 when first loaded (no preparing, no cache), 1 by the
// start scene as the window's first start does (empty cache), 2 from the cache a first start left.
// Assets are made once per process, so run one case per process (--benchmark_filter).
BENCHMARK(BM_PlaySession)->ArgsProduct({{3, 4}, {0, 1, 2}})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
