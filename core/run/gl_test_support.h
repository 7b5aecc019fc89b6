// The play scene in a test world, with small test games under some catalogue titles: each takes
// its prizes the moment it is asked and counts the taps it is given.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game/game.h"
#include "core/game/game_template.h"
#include "core/loading/game_base_content.h"
#include "core/loading/no_game.h"
#include "core/run/gl.h"
#include "core/scenes/play_scene.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/resources/prefab.h"
#include "testing/test_world.h"

namespace qv {

class TestGame final : public Game {
 public:
  std::vector<Vector2> clicks;
  std::vector<std::string> requests;
  int starts = 0;
  /// Takes a requested coin or power-up at once, as a player who always catches it.
  bool takePrizes = true;

  void Awake() override {
    InitText();
    InitTutorial();
    SetGameState("Tutorial");
  }
  void Click(Vector2 pos) override { clicks.push_back(pos); }
  void StartLevel() override { ++starts; }
  void SpawnPowerup(const std::string& powerupName) override {
    requests.push_back("power:" + powerupName);
    if (takePrizes && GL) GL->StartPowerup(powerupName, *this);
  }
  void SpawnCoin(const std::string& fake) override {
    requests.push_back("coin:" + fake);
    if (!takePrizes || !GL) return;
    if (fake == "fake") {
      GL->FakeCollect();
    } else {
      GL->CollectCoin();
    }
  }
  void ExtraLife() override { ++Lives; }
  void LostLife() override {
    if (--Lives <= 0 && GL) GL->GameOver();
  }
};

/// The titles that have a test template; the other starter titles have none.
inline const std::vector<std::string>& TestTitles() {
  static const std::vector<std::string> titles = {"Platformer", "Archery", "PaperBoy", "Fishing", "Duel"};
  return titles;
}

inline void RegisterTestGames() {
  for (const std::string& title : TestTitles())
    RegisterPrefab("Prefabs/Games/" + title, [](GameObject& root) {
      BuildGameSkeleton(root);
      root.AddComponent<TestGame>();
    });
}

/// A data folder of its own (profile and key-value store), the play scene built with chosen
/// switches, and the game speed put back afterwards.
struct PlayFixture : ::testing::Test {
  static inline GLSettings nextSettings;
  std::string dir;
  std::unique_ptr<TestWorld> tw;

  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = (std::filesystem::temp_directory_path() / ("qv-run-" + std::to_string(::getpid()) + "-" + name)).string();
    std::filesystem::remove_all(dir);
    Application::SetDataDir(dir);
    PlayerPrefs::Reload();
    RegisterGameBaseContent();
    RegisterTestGames();
    SceneManager::RegisterScene("PlayTest", [] { BuildPlayScene(nextSettings); });
    Time::timeScale = 1.f;
  }
  void TearDown() override {
    tw.reset();
    Time::timeScale = 1.f;
    Application::ResetPaths();
    PlayerPrefs::Reload();
    std::filesystem::remove_all(dir);
  }

  void Begin(GLSettings settings = {}, uint32_t seed = 1) {
    nextSettings = std::move(settings);
    tw = std::make_unique<TestWorld>(seed);
    ASSERT_TRUE(tw->LoadScene("PlayTest"));
  }
  static GLSettings Debug(std::string powerup = "") {
    GLSettings s;
    s.debugBool = true;
    s.debugPowerup = std::move(powerup);
    return s;
  }
  GL& gl() const { return *GameObject::Find("GL")->GetComponent<GL>(); }
  GameObject* Screen(int i) const { return gl().Screen(i); }
  Game* GameOn(int i) const { return GL::ScreenGame(Screen(i)); }
  TestGame* TestGameOn(int i) const { return dynamic_cast<TestGame*>(GameOn(i)); }
  NoGame* LoadingOn(int i) const { return dynamic_cast<NoGame*>(GameOn(i)); }
  /// The pixel the play camera shows a world point at.
  static Vector2 PixelOf(Vector2 world) {
    const Vector3 p = Camera::main()->WorldToScreenPoint({world.x, world.y, 0.f});
    return {p.x, p.y};
  }
  /// The pixel of a point of the heads-up display (canvas units from the centre, 1334 x 750).
  static Vector2 HudPixel(Vector2 canvas) { return {667.f + canvas.x, 375.f + canvas.y}; }
  bool StepUntil(const std::function<bool()>& done, float maxSeconds) {
    return tw->StepUntil(done, static_cast<int>(maxSeconds * 60.f));
  }
  /// Runs an AddScore to its end, hosted on the run controller.
  void Score(int points) {
    GL& g = gl();
    RoutineHandle h = g.StartRoutine(g.AddScore(points));
    StepUntil([&] { return !g.IsRunning(h); }, 30.f);
  }
};

}  // namespace qv
