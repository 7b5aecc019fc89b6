#include "app/runner.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/content.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"

namespace qv {

namespace {
constexpr double kDefaultHeadlessSeconds = 5.0;

std::string KnownScenes() {
  std::string out;
  for (const auto& n : SceneManager::SceneNames()) out += (out.empty() ? "" : ", ") + n;
  return out;
}

int RunHeadless(World& world, const Options& o) {
  const long frames = o.frames >= 0 ? o.frames
                                    : static_cast<long>(std::ceil((o.seconds >= 0 ? o.seconds : kDefaultHeadlessSeconds) /
                                                                      World::kFrameStep -
                                                                  1e-6));
  for (long f = 0; f < frames && !world.quitRequested(); ++f) world.StepFrame(World::kFrameStep);
  return 0;
}
}  // namespace

int RunGame(const Options& o) {
  Application::SetHeadless(o.headless);
  if (!o.dataDir.empty()) Application::SetDataDir(o.dataDir);
  RegisterGameContent();
  const std::string scene = o.scene.empty() ? kFirstScene : o.scene;
  if (!SceneManager::HasScene(scene)) {
    std::fprintf(stderr, "quadvision: unknown scene \"%s\" (scenes: %s)\n", scene.c_str(), KnownScenes().c_str());
    return 2;
  }
  World world;
  Random::InitState(o.seedGiven ? o.seed
                                : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  if (!world.LoadSceneNow(scene)) return 1;
  if (o.headless) return RunHeadless(world, o);
  std::fprintf(stderr, "quadvision: the window mode is not available in this build; use --headless\n");
  return 1;
}

}  // namespace qv
