// What a profile save costs the frame that asks for it, on the disk the data folder is on (not in
// memory): each sample is one SaveCoins call, as a coin pick-up makes it, with the writer thread off
// (the write and its flush on the frame's thread) and on (handed over). Reported in milliseconds
// (min, median, max), and the time the writer then takes to put the last save on disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/profile/user_data.h"
#include "engine/core/game_object.h"
#include "engine/platform/application.h"
#include "engine/platform/background_writer.h"
#include "testing/test_world.h"

namespace qv {
namespace {

constexpr int kSaves = 200;

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_ProfileSaveOnTheFrame(benchmark::State& state) {
  const bool background = state.range(0) != 0;
  // Beside the build, on the machine's disk: a temporary folder may be in memory.
  const std::string dir = (std::filesystem::current_path() / "qv-profile-save-bench").string();
  std::filesystem::remove_all(dir);
  Application::SetDataDir(dir);
  BackgroundWriter::SetEnabled(background);
  std::vector<double> ms;
  double drain = 0;
  for (auto _ : state) {
    TestWorld tw;
    UserData* profile = GameObject::Create("CheckLogic")->AddComponent<UserData>();
    BackgroundWriter::Flush();
    ms.clear();
    for (int i = 1; i <= kSaves; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      profile->SaveCoins(i);
      ms.push_back(Ms(std::chrono::steady_clock::now() - t0));
      tw.StepFrames(1);
    }
    const auto d0 = std::chrono::steady_clock::now();
    BackgroundWriter::Flush();
    drain = Ms(std::chrono::steady_clock::now() - d0);
  }
  BackgroundWriter::SetEnabled(false);
  std::sort(ms.begin(), ms.end());
  state.counters["min_ms"] = ms.front();
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["max_ms"] = ms.back();
  state.counters["drain_ms"] = drain;
  Application::ResetPaths();
  std::filesystem::remove_all(dir);
}
// 0: written on the frame's thread; 1: through the writer thread.
BENCHMARK(BM_ProfileSaveOnTheFrame)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
