// The collection page's frame while its carousel moves: the main menu on the collection page with
// its draw list built every frame, the carousel going from one end of its list to the other and
// back at ten cells a second. The list's length is the argument: the cells are recycled, so the
// frame costs the same for the eight games of a new profile, the thirty of the catalogue and lists
// far longer than any profile holds. Counters: the cells made, and the slowest frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "core/catalogue/utilities.h"
#include "engine/core/game_object.h"
#include "engine/platform/application.h"
#include "engine/render/backends.h"
#include "engine/render/render_system.h"
#include "engine/ui/recycling_scroll_view.h"
#include "engine/ui/scroll_position_controller.h"
#include "frontend/menu/collection_page.h"
#include "frontend/menu/menu_logic.h"
#include "frontend/scenes/main_menu_scene.h"
#include "testing/temp_dir.h"
#include "testing/test_world.h"

namespace qv {
namespace {

constexpr float kCellsPerSecond = 10.f;

std::shared_ptr<std::vector<CollectionCellData>> Records(int count) {
  auto out = std::make_shared<std::vector<CollectionCellData>>();
  const auto games = Utilities::overallGameInfo();
  for (int i = 0; i < count; ++i) {
    const auto& g = games[static_cast<size_t>(i) % games.size()];
    const bool locked = i >= 8;
    out->push_back({g.GetTitle(), locked ? CollectionPageScr::kLockedBody : g.GetTutorial(), locked, i + 1});
  }
  return out;
}

/// The main menu on a new profile, shown on the collection page, drawing every frame.
struct CollectionScene {
  TempDir dir{"qv-collection-bench"};
  std::unique_ptr<TestWorld> tw;
  CollectionScrollView* carousel = nullptr;

  CollectionScene() {
    Application::SetDataDir(dir.path().string());
    RegisterMainMenuScene();
    tw = std::make_unique<TestWorld>(1);
    RenderSystem::Get().SetBackend(MakeNullBackend(1334, 750));
    tw->world().drawingWanted = true;
    tw->LoadScene(kMainMenuSceneName);
    tw->StepFrames(2);
    GameObject::Find(MenuLogic::kObjectName)->GetComponent<MenuLogic>()->SwitchPage(MenuLogic::kCollectionPage);
    tw->AdvanceSeconds(1.f);
    carousel = GameObject::Find("Canvas")->transform().FindComponent<CollectionScrollView>("CollectionPage/ScrollView");
  }
  ~CollectionScene() {
    tw.reset();
    Application::ResetPaths();
  }
};

void BM_CollectionFrame(benchmark::State& state) {
  CollectionScene scene;
  TestWorld& tw = *scene.tw;
  CollectionScrollView* carousel = scene.carousel;
  const int count = static_cast<int>(state.range(0));
  carousel->UpdateData(Records(count));
  tw.AdvanceSeconds(0.5f);
  ScrollPositionController& controller = *carousel->Controller();
  // Back and forth as a finger would hold it: the position moves every frame and never comes to
  // rest (a rest redraws every cell once; that is the press's cost, not the moving frame's).
  const float last = static_cast<float>(count - 1);
  float at = 0.f, step = kCellsPerSecond * World::kFrameStep;
  const auto move = [&] {
    if (at + step > last || at + step < 0.f) step = -step;
    at += step;
    controller.SetPosition(at);
  };
  // Two seconds first, so that the texts' glyphs are made before the clock runs.
  for (int f = 0; f < 120; ++f) {
    move();
    tw.world().StepFrame();
  }
  double slowest = 0.0;
  for (auto _ : state) {
    move();
    const auto t0 = std::chrono::steady_clock::now();
    tw.world().StepFrame();
    slowest = std::max(slowest, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["cells_made"] = static_cast<double>(carousel->View()->cells().size());
  state.counters["slowest_us"] = slowest;
}
// A cell coming to rest redraws every visible cell with its record again, in that frame.
void BM_CollectionRestFrame(benchmark::State& state) {
  CollectionScene scene;
  TestWorld& tw = *scene.tw;
  CollectionScrollView* carousel = scene.carousel;
  carousel->Controller()->JumpTo(3);
  tw.StepFrames(2);
  for (auto _ : state) {
    carousel->View()->Refresh();
    tw.world().StepFrame();
  }
}
BENCHMARK(BM_CollectionRestFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_CollectionFrame)->Arg(8)->Arg(30)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
