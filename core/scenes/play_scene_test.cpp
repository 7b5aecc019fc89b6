// The play scene as built, with no game template at all (as before the games exist): its objects,
// layers and buttons, and loading screens that keep choosing.
#include "core/scenes/play_scene.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/game/screen_geometry.h"
#include "core/gestures/gestures.h"
#include "core/loading/no_game.h"
#include "core/profile/user_data.h"
#include "core/run/camera_width_scr.h"
#include "core/run/open_tv.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "testing/laid_out_rect.h"
#include "testing/test_world.h"

namespace qv {
namespace {

// Looks among the scene's root objects alone, so a child is not found by its bare name. The first
// match wins, and a missing name gives null.
GameObject* Root(std::string_view name) {
  for (const auto& root : SceneManager::GetActiveScene().roots())
    if (root && root->name == name) return root.get();
  return nullptr;
}

// Splits the path at its first slash: "OverCanvas/Pause/Holder" takes the root "OverCanvas" and
// hands "Pause/Holder" to Transform::Find. Without a slash, substr(0, npos) is the whole path, so
// the root itself is the answer.
GameObject* At(std::string_view path) {
  const size_t slash = path.find('/');
  GameObject* root = Root(path.substr(0, slash));
  // Must come before the substr below: npos + 1 wraps to 0, which would search for the whole path
  // beneath the root.
  if (slash == std::string_view::npos || !root) return root;
  Transform* t = root->transform().Find(path.substr(slash + 1));
  return t ? &t->gameObject() : nullptr;
}

// Gives each test a freshly built play scene and a data directory of its own. The process id and
// the test name in the path keep tests that run side by side from sharing saved preferences.
struct PlaySceneTest : ::testing::Test {
  std::string dir;
  std::unique_ptr<TestWorld> tw;
  void SetUp() override {
    dir = (std::filesystem::temp_directory_path() /
           ("qv-play-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name()))
              .string();
    // Clears what an earlier process with the same id may have left; a path that does not exist is
    // no error here.
    std::filesystem::remove_all(dir);
    Application::SetDataDir(dir);
    // Reloaded after the directory is switched, so that the preferences come from the empty
    // directory and not from the previous one.
    PlayerPrefs::Reload();
    RegisterPlayScene();
    // The time scale is static and outlives a world, and the pause test drives it to 0, so it is
    // set both before and after a test.
    Time::timeScale = 1.f;
    tw = std::make_unique<TestWorld>();
    // A fatal failure here makes gtest skip the test body, which is why the tests use the scene's
    // roots without checking the load again. TearDown still runs.
    ASSERT_TRUE(tw->LoadScene(kPlaySceneName));
  }
  void TearDown() override {
    // The world goes first, while the paths still point at the temporary directory. The
    // preferences are then reloaded from the normal paths before the directory is deleted.
    tw.reset();
    Time::timeScale = 1.f;
    Application::ResetPaths();
    PlayerPrefs::Reload();
    std::filesystem::remove_all(dir);
  }
  GL& gl() const { return *Root("GL")->GetComponent<GL>(); }
};

TEST_F(PlaySceneTest, HasEveryObjectTheRunLooksUp) {
  const char* paths[] = {"GL", "PowerSides", "OverCanvas/Pause", "OverCanvas/Pause/Holder/BGMusic",
                         "OverCanvas/Pause/Holder/Effects", "OverCanvas/GameOver", "Canvas/CoinDisplay/CoinText",
                         "Canvas/CoinDisplay/CoinTextFill", "Canvas/CoinDisplay/CoinHighlight",
                         "Canvas/CoinDisplay/CoinOverlay", "Canvas/CentreScreen/MainScore",
                         "Canvas/CentreScreen/MainFill", "Canvas/CentreScreen/Text", "Canvas/CentreScreen/TextFill",
                         "Canvas/CentreScreen/TimeLeftSquare", "Canvas/CentreScreen/ScorePower",
                         "Canvas/CentreScreen/SlowPower", "Canvas/CentreScreen/LevelBar",
                         "Canvas/CentreScreen/SpeedUp", "Canvas/CentreScreen/LevelUp",
                         "Canvas/CentreScreen/MultiplierUp", "Canvas/CentreScreen/SwitchButton/FillSquare",
                         "Canvas/CentreScreen/SwitchButton/Highlight", "Canvas/CentreScreen/SwitchButton/Arrow"};
  // Expectations and not assertions, so one run names every missing path.
  for (const char* p : paths) EXPECT_NE(At(p), nullptr) << p;
  GameObject* gl = Root("GL");
  EXPECT_NE(gl->GetComponent<GL>(), nullptr);
  EXPECT_NE(gl->GetComponent<Gestures>(), nullptr);
  EXPECT_NE(gl->GetComponent<UserData>(), nullptr);
  // The pause screen is inactive at this point, so the search is told to include inactive
  // children.
  EXPECT_NE(At("OverCanvas/Pause/Holder/BGMusic")->GetComponentInChildren<Toggle>(true), nullptr);
  EXPECT_NE(At("OverCanvas/Pause/Holder/Effects")->GetComponentInChildren<Toggle>(true), nullptr);
  // What the run hides when it wakes.
  EXPECT_FALSE(At("PowerSides")->activeSelf());
  EXPECT_FALSE(At("OverCanvas/Pause")->activeSelf());
  EXPECT_FALSE(At("OverCanvas/GameOver")->activeSelf());
  EXPECT_FALSE(At("Canvas/CentreScreen/SwitchButton/Highlight")->activeSelf());
  EXPECT_EQ(At("Canvas/CentreScreen/MainScore")->GetComponent<Text>()->text, "0");
  // The level bar is the yellow of the bars, as the how-to-play pages call it.
  EXPECT_EQ(At("Canvas/CentreScreen/LevelBar")->GetComponent<Image>()->color, Color::barYellow());
  EXPECT_EQ(At("Canvas/CoinDisplay/CoinText")->GetComponent<Text>()->text, "0");
}

TEST_F(PlaySceneTest, FourScreensInATwoByTwoGridEachWithItsLayerColliderMaskAndDoor) {
  const std::vector<std::string>& layers = SortingLayers::names();
  for (int i = 0; i < 4; ++i) {
    const std::string name = "TV" + std::to_string(i + 1);
    GameObject* tv = Root(name);
    ASSERT_NE(tv, nullptr) << name;
    EXPECT_EQ(tv->tag, "TV");
    // Screen i is named TV(i + 1), so TV1 stands at kScreenCentres[0] and TV4 at
    // kScreenCentres[3].
    EXPECT_EQ(tv->transform().position().x, kScreenCentres[i].x);
    EXPECT_EQ(tv->transform().position().y, kScreenCentres[i].y);
    EXPECT_NE(tv->GetComponent<BoxCollider2D>(), nullptr);
    SpriteMask* mask = tv->GetComponent<SpriteMask>();
    ASSERT_NE(mask, nullptr);
    // The mask is tied to the sorting layer that bears the screen's own name.
    EXPECT_EQ(mask->frontSortingLayerName, name);
    EXPECT_EQ(tv->children().front()->name, "Gradient");
    EXPECT_NE(tv->transform().FindComponent<SpriteRenderer>("LifeWarning"), nullptr);
    EXPECT_NE(tv->transform().Find("PowerupOverlay"), nullptr);
    GameObject* door = tv->transform().FindChild("OpenTV");
    EXPECT_NE(door->GetComponent<OpenTV>(), nullptr);
    Animator* animator = door->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "Idle");
    EXPECT_NE(std::find(layers.begin(), layers.end(), name), layers.end());
    // TV1 to TV4 hold the layer indices 1 to 4, which leaves index 0 to a layer below all the
    // screens.
    EXPECT_EQ(SortingLayers::IndexOf(name), i + 1);
    // Every screen starts with a loading screen.
    EXPECT_NE(GL::ScreenGame(tv), nullptr);
    // The check before shows only that something is on the screen; the cast shows that it is the
    // loading screen.
    EXPECT_NE(dynamic_cast<NoGame*>(GL::ScreenGame(tv)), nullptr);
  }
  // Top row above the bottom row, left column left of the right one.
  EXPECT_LT(Root("TV1")->transform().position().x, Root("TV2")->transform().position().x);
  EXPECT_GT(Root("TV1")->transform().position().y, Root("TV3")->transform().position().y);
  // With TV4 at index 4, the UI layer sorts above all four screens.
  EXPECT_LT(SortingLayers::IndexOf("TV4"), SortingLayers::IndexOf("UI"));
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_NE(cam->GetComponent<AudioSource>(), nullptr);
  EXPECT_NE(cam->GetComponent<CameraWidthScr>(), nullptr);
}

TEST_F(PlaySceneTest, TheDoorClipsEndTheirWaitAndGoBackToIdle) {
  GameObject* door = Root("TV2")->transform().FindChild("OpenTV");
  OpenTV* open = door->GetComponent<OpenTV>();
  Animator* animator = door->GetComponent<Animator>();
  for (const char* state : {"CloseTV", "OpenTV"}) {
    // The flag goes up before the clip plays. Otherwise the wait below would be over at once and
    // say nothing about the clip.
    open->SetIsOpening();
    animator->Play(state, 0, 0.f);
    // Each of the two clips has to lower the flag by itself within 120 frames.
    EXPECT_TRUE(tw->StepUntil([&] { return !open->IsOpening(); }, 120)) << state;
  }
  // The flag may fall before the state changes, so two more frames are allowed for the return to
  // Idle.
  tw->StepFrames(2);
  EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "Idle");
  // A left door scaled to no width is what an open door looks like at rest.
  EXPECT_FLOAT_EQ(door->transform().Find("DoorLeft")->localScale.x, 0.f);
}

TEST_F(PlaySceneTest, WithoutGameTemplatesTheLoadingScreensKeepChoosing) {
  // Starts capturing before time advances, since the message is logged while the loading screens
  // run.
  LogCapture log;
  tw->AdvanceSeconds(12.f);
  EXPECT_TRUE(log.Contains("No game template can be placed"));
  NoGame* first = dynamic_cast<NoGame*>(GL::ScreenGame(Root("TV1")));
  ASSERT_NE(first, nullptr);
  // A loading screen is a ScreenGame but does not count as a loaded game: TV1 holds a NoGame while
  // this list is empty.
  EXPECT_TRUE(gl().GamesLoaded().empty());
  // After 42 seconds in all the screens must still be loading: failing to place a game neither
  // empties a screen nor ends the run.
  tw->AdvanceSeconds(30.f);
  EXPECT_NE(dynamic_cast<NoGame*>(GL::ScreenGame(Root("TV1"))), nullptr);
  EXPECT_NE(dynamic_cast<NoGame*>(GL::ScreenGame(Root("TV2"))), nullptr);
  EXPECT_TRUE(gl().GamesLoaded().empty());
  EXPECT_FALSE(gl().RunEnded());
}

TEST_F(PlaySceneTest, ThePauseButtonPausesAndResumeResumes) {
  tw->StepFrames(2);
  // The pause button sits at the foot of the middle column, the resume button on the pause screen.
  tw->Tap({667.f, 375.f - 322.f});
  tw->StepFrames(1);
  EXPECT_TRUE(gl().IsPaused());
  EXPECT_EQ(Time::timeScale, 0.f);
  EXPECT_TRUE(At("OverCanvas/Pause")->activeSelf());
  // The tap that pressed the button must not also reach the run as a gesture.
  EXPECT_EQ(Root("GL")->GetComponent<Gestures>()->GetGesture(), Gesture::None);
  // Taps y = 215, 160 below the middle. Buttons have to work at a time scale of 0, or a paused run
  // could not be resumed.
  tw->Tap({667.f, 375.f - 160.f});
  tw->StepFrames(1);
  EXPECT_FALSE(gl().IsPaused());
  EXPECT_EQ(Time::timeScale, 1.f);
}

TEST_F(PlaySceneTest, TheBigScoreNeverStandsOutsideTheGameOverPanel) {
  constexpr const char* kBigScore[] = {"Canvas/CentreScreen/MainScore", "Canvas/CentreScreen/MainFill"};
  tw->StepFrames(2);
  gl().GameOver();
  // Game over is not taken to be immediate, so frames are stepped until the run reports it.
  ASSERT_TRUE(tw->StepUntil([&] { return gl().IsGameOver(); }));
  ASSERT_TRUE(At("OverCanvas/GameOver")->activeInHierarchy());
  // Measured after the overlay is known to be active, as the scores are compared with the panel as
  // it is shown.
  const Rect panel = LaidOutRect(*At("OverCanvas/GameOver/MainPage/Panel"));
  for (const char* path : kBigScore) {
    GameObject* score = At(path);
    ASSERT_NE(score, nullptr) << path;
    // Either outcome is accepted: a hidden score passes, and a visible one must lie wholly within
    // the panel.
    if (score->activeInHierarchy()) {
      EXPECT_TRUE(Encloses(panel, LaidOutRect(*score))) << path;
    }
  }
  // The next run has its score back.
  gl().ResetGame();
  tw->StepFrames(1);
  for (const char* path : kBigScore) EXPECT_TRUE(At(path)->activeInHierarchy()) << path;
}

}  // namespace
}  // namespace qv
