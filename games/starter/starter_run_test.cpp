// A run of a new profile with the starter games: the play scene fills all four screens with real
// games, each title once, and the run goes on without faults while the player taps about.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/game/game.h"
#include "core/loading/game_base_content.h"
#include "core/loading/no_game.h"
#include "core/run/gl.h"
#include "core/scenes/play_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/input/random_tapper.h"
#include "engine/platform/application.h"
#include "engine/render/backends.h"
#include "engine/render/render_system.h"
#include "games/starter/starter_games.h"
#include "testing/services/fake_services.h"
#include "testing/test_world.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The real games on the screens now, by screen.
std::vector<std::string> RealGames() {
  std::vector<std::string> titles;
  for (int i = 1; i <= 4; ++i) {
    GameObject* tv = GameObject::Find("TV" + std::to_string(i));
    if (!tv) continue;
    for (const auto& child : tv->children()) {
      Game* g = child->GetComponent<Game>();
      if (g && !dynamic_cast<NoGame*>(g) && !child->IsDestroyed()) titles.push_back(child->name);
    }
  }
  return titles;
}

TEST(StarterRun, ANewProfilesRunPlaysRealGamesOnAllFourScreens) {
  const std::string dir = (fs::temp_directory_path() / ("qv-starter-run-" + std::to_string(::getpid()))).string();
  fs::remove_all(dir);
  Application::SetDataDir(dir);
  RegisterGameBaseContent();
  RegisterGames(StarterGames());
  RegisterPlayScene();
  SceneManager::RegisterScene("StarterRunTest", [] {
    GLSettings settings;
    settings.debugBool = true;  // the short timings: four screens within seconds
    settings.debugGame = "Archery";
    BuildPlayScene(settings);
  });

  TestWorld tw(11);
  FakeServices fakes;
  tw.world().GetSystem<InputSystem>();
  RenderSystem::Get().SetBackend(MakeNullBackend());
  ASSERT_TRUE(tw.LoadScene("StarterRunTest"));

  size_t most = 0;
  std::set<std::string> seen;
  for (int frame = 0; frame < 60 * 90 && most < 4; ++frame) {
    tw.StepFrames(1);
    const auto titles = RealGames();
    most = std::max(most, titles.size());
    seen.insert(titles.begin(), titles.end());
    const std::set<std::string> distinct(titles.begin(), titles.end());
    ASSERT_EQ(distinct.size(), titles.size()) << "a title placed twice";
  }
  EXPECT_EQ(most, 4u) << "seen: " << seen.size();

  // The player taps about for a while; nothing faults (routine errors are rethrown here).
  tw.world().GetSystem<RandomTapper>().Enable({1334.f, 750.f});
  tw.AdvanceSeconds(60.f);
  tw.world().GetSystem<RandomTapper>().Disable();
  Application::ResetPaths();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qv
