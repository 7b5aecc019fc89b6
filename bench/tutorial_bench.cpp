// Painting the how-to-play pictures. Each is made once: by the workers while the start scene waits
// for the player, from the asset cache at later starts, or on the spot when the pop-up opens
// before that. The frame's thread gathers a picture's stamped sprites and rasterised lines (its
// cost in a start-scene frame); the compositing is the workers' (or the on-the-spot pause).
#include <benchmark/benchmark.h>

#include "engine/render/sprite.h"
#include "frontend/tutorial/tutorial_art.h"
#include "frontend/tutorial/tutorial_board.h"

namespace qv {
namespace {

constexpr int kW = static_cast<int>(kTutorialPictureSize.x), kH = static_cast<int>(kTutorialPictureSize.y);

void BM_PaintTutorialPicture(benchmark::State& state) {
  RegisterTutorialArt();
  const int page = static_cast<int>(state.range(0));
  PaintTutorialPicture(page);  // the pieces it is made of are painted on first use
  for (auto _ : state) benchmark::DoNotOptimize(PaintTutorialPicture(page));
}
BENCHMARK(BM_PaintTutorialPicture)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

BoardInputs Gathered(int page) {
  BoardInputs inputs;
  Board board = Board::Gathering(kW, kH, inputs, nullptr);
  DrawTutorialPicture(board, page);
  return inputs;
}

// The frame thread's part, its pieces already made (as the warmer waits for them to be).
void BM_GatherTutorialPicture(benchmark::State& state) {
  RegisterTutorialArt();
  const int page = static_cast<int>(state.range(0));
  Gathered(page);
  for (auto _ : state) benchmark::DoNotOptimize(Gathered(page));
}
BENCHMARK(BM_GatherTutorialPicture)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// The workers' part.
void BM_ComposeTutorialPicture(benchmark::State& state) {
  RegisterTutorialArt();
  const int page = static_cast<int>(state.range(0));
  const BoardInputs inputs = Gathered(page);
  for (auto _ : state) {
    Board board = Board::Composing(kW, kH, inputs);
    DrawTutorialPicture(board, page);
    benchmark::DoNotOptimize(board.ToRgba());
  }
}
BENCHMARK(BM_ComposeTutorialPicture)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
