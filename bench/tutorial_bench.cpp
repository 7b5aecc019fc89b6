// Painting the how-to-play pictures: each is made once, when the pop-up first opens (or earlier,
// while the start scene waits for the player), so one picture's time is a pause the player may see.
#include <benchmark/benchmark.h>

#include "engine/render/sprite.h"
#include "frontend/tutorial/tutorial_art.h"

namespace qv {
namespace {

void BM_PaintTutorialPicture(benchmark::State& state) {
  RegisterTutorialArt();
  const int page = static_cast<int>(state.range(0));
  PaintTutorialPicture(page);  // the pieces it is made of are painted on first use
  for (auto _ : state) benchmark::DoNotOptimize(PaintTutorialPicture(page));
}
BENCHMARK(BM_PaintTutorialPicture)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
