#include "app/runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include <sys/stat.h>

#include "app/content.h"
#include "app/window_loop.h"
#include "core/scenes/play_scene.h"
#include "engine/input/input_system.h"
#include "engine/input/random_tapper.h"
#include "engine/render/backends.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/text/fonts.h"
#include "services/services.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/background_writer.h"
#include "engine/resources/made_ahead.h"
#include "engine/resources/asset_cache.h"

namespace qv {

namespace {
constexpr double kDefaultHeadlessSeconds = 5.0;
// The one thing the player is told on screen when nothing can be kept; the log says why.
constexpr const char* kUnsavedNotice = "Progress is not being saved: the data folder cannot be written";

std::string KnownScenes() {
  std::string out;
  for (const auto& n : SceneManager::SceneNames()) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// Tells one build of the game from another, so that cached art is never taken for a later build's.
uint64_t BuildKey() {
  struct stat st {};
  if (::stat("/proc/self/exe", &st) != 0) return 0;
  uint64_t key = 1469598103934665603ull;
  for (uint64_t v : {static_cast<uint64_t>(st.st_size), static_cast<uint64_t>(st.st_mtim.tv_sec),
                     static_cast<uint64_t>(st.st_mtim.tv_nsec), static_cast<uint64_t>(st.st_ino)})
    key = (key ^ v) * 1099511628211ull;
  return key;
}

int HeadlessWorkers() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 7);
}

int RunHeadless(World& world, const Options& o) {
  const long frames = o.frames >= 0 ? o.frames
                                    : static_cast<long>(std::ceil((o.seconds >= 0 ? o.seconds : kDefaultHeadlessSeconds) /
                                                                      World::kFrameStep -
                                                                  1e-6));
  RenderSystem& render = RenderSystem::Get();
  // Frames are drawn only when a picture is asked for; otherwise the draw step is skipped.
  if (!o.screenshot.empty()) {
    render.SetBackend(MakeSoftwareBackend(o.width, o.height));
  } else {
    render.SetBackend(MakeNullBackend(o.width, o.height));
  }
  if (o.randomTaps) world.GetSystem<RandomTapper>().Enable(Vector2(static_cast<float>(o.width), static_cast<float>(o.height)));
  bool shotFailed = false;
  for (long f = 0; f < frames && !world.quitRequested(); ++f) {
    if (f == frames - 1 && !o.screenshot.empty()) {
      render.RequestScreenshot(o.screenshot, [&](const std::string&, const std::string& error) {
        if (!error.empty()) shotFailed = true;
      });
    }
    world.StepFrame(World::kFrameStep);
  }
  if (frames == 0 && !o.screenshot.empty()) {
    render.RequestScreenshot(o.screenshot, [&](const std::string&, const std::string& error) {
      if (!error.empty()) shotFailed = true;
    });
    world.StepFrame(World::kFrameStep);
  }
  if (shotFailed) {
    std::fprintf(stderr, "quadvision: the screenshot \"%s\" could not be written\n", o.screenshot.c_str());
    return 1;
  }
  return 0;
}
}  // namespace

int RunGame(const Options& o) {
  BeginStartupClock();
  Application::SetHeadless(o.headless);
  if (!o.dataDir.empty()) Application::SetDataDir(o.dataDir);
  // A window keeps the art it made for the next start of the same build; headless runs (tests,
  // pictures) always make it afresh.
  if (const uint64_t build = o.headless ? 0 : BuildKey())
    AssetCache::Enable(Application::temporaryCachePath() + "/assets", build);
  RegisterGameContent();
  if (!o.debugGame.empty()) {
    GLSettings debug;
    debug.debugBool = true;
    debug.debugGame = o.debugGame;
    debug.debugPowerup = o.debugPowerup;
    SetPlaySceneSettings(debug);
  }
  const std::string scene = o.scene.empty() ? kFirstScene : o.scene;
  if (!SceneManager::HasScene(scene)) {
    std::fprintf(stderr, "quadvision: unknown scene \"%s\" (scenes: %s)\n", scene.c_str(), KnownScenes().c_str());
    return 2;
  }
  if (const std::string missing = Fonts::Check(); !missing.empty()) {
    std::fprintf(stderr, "quadvision: %s\n", missing.c_str());
    return 1;
  }
  // A headless run makes all its art and sounds afresh: workers make them beside the frames, which then only
  // take them (a window starts its workers once the start scene is shown). They stop when the run
  // ends, before the program's statics, which recipes may read, go.
  struct StopWorkers {
    ~StopWorkers() { MadeAhead::Stop(); }
  } stopWorkers;
  if (o.headless) MadeAhead::StartWorkers(HeadlessWorkers());
  World world;
  world.GetSystem<InputSystem>();  // input is read from the first frame on
  Services::Start();
  Random::InitState(o.seedGiven ? o.seed
                                : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  if (!world.LoadSceneNow(scene)) return 1;
  // After the first scene is built, so the notice stands in a scene that is there.
  Application::OnSavingProblem([](const std::string&) { Services::Overlay().ShowToast(kUnsavedNotice); });
  // A window's frames never wait for the disk: the profile's saves go to a writer thread, which is
  // drained before the game quits. Headless runs write at once, as the tests read the files.
  if (!o.headless) BackgroundWriter::SetEnabled(true);
  const int status = o.headless ? RunHeadless(world, o) : RunWindow(world, o);
  BackgroundWriter::SetEnabled(false);
  Application::OnSavingProblem({});  // the overlay goes with the world
  return status;
}

}  // namespace qv
