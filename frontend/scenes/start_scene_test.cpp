/*
 * Drives the start scene with scripted services and checks where it leads and what the save file
 * holds afterwards. The fixture gives each test an empty data folder and registers both scenes. A
 * test that starts twice builds a second TestWorld on the same folder, so what was saved is what
 * carries over. The last test compares the services' own sign-in question with the scene's and
 * draws a frame of both.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/profile/save.h"
#include "core/profile/user_data.h"
#include "core/start/check_logic.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/render/backends.h"
#include "engine/render/software_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "frontend/scenes/main_menu_scene.h"
#include "frontend/scenes/start_scene.h"
#include "services/drawn_overlay.h"
#include "services/local_game_services.h"
#include "testing/services/fake_services.h"
#include "testing/test_world.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Each start is a fresh world on the same data folder, as when the app is started again.
struct StartFixture : ::testing::Test {
  std::string dir;
  void SetUp() override {
    // The process id and the test's name keep parallel runs from sharing a folder.
    dir = (fs::temp_directory_path() / ("qv-start-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name()))
              .string();
    fs::remove_all(dir);
    Application::SetDataDir(dir);
    RegisterStartScene();
    RegisterMainMenuScene();
  }
  void TearDown() override {
    Application::ResetPaths();
    fs::remove_all(dir);
  }
  // Reads the save from the file rather than from the running profile, which proves it was
  // written. Bytes that do not deserialize give a default Save.
  Save OnDisk() {
    auto bytes = ReadFileBytes(UserData::SavePath());
    auto r = DeserializeSave(*bytes);
    return r ? *r : Save{};
  }
};

// The assertion ends only this function: a missing object fails the test, yet the caller's next
// lines still run.
void Press(const char* path) {
  GameObject* go = GameObject::Find(path);
  ASSERT_NE(go, nullptr) << path;
  go->GetComponent<Button>()->Press();
}

TEST_F(StartFixture, FirstStartAsksThenRemembersTheAnswer) {
  {
    // The inner block destroys the first world and its services before the second start begins.
    TestWorld tw;
    FakeServices fakes;
    ASSERT_TRUE(tw.LoadScene(kStartSceneName));
    tw.StepFrames(5);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), kStartSceneName);  // nothing happens until answered
    EXPECT_NE(GameObject::Find("Canvas/GooglePrompt"), nullptr);
    fakes.games.interactiveSignIn.outcome = Scripted::Failure;  // refused: counts as no
    Press("Canvas/GooglePrompt/Panel/SignIn");
    tw.StepFrames(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), kMainMenuSceneName);
    // A refusal still counts as an answer, so the check is marked done while the sign-in is not.
    EXPECT_TRUE(OnDisk().hasPerformedChecks);
    EXPECT_FALSE(OnDisk().hasSignedIn);
  }
  TestWorld tw;
  FakeServices fakes;
  ASSERT_TRUE(tw.LoadScene(kStartSceneName));
  // Looked up before any frame is stepped: the saved answer has already kept the question away
  // during the load.
  EXPECT_EQ(GameObject::Find("Canvas/GooglePrompt"), nullptr);
  tw.StepFrames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), kMainMenuSceneName);
}

TEST_F(StartFixture, SignedInIsRecordedAndSkippingRecordsNothing) {
  {
    TestWorld tw;
    FakeServices fakes;
    ASSERT_TRUE(tw.LoadScene(kStartSceneName));
    tw.StepFrames(2);
    Press("Canvas/GooglePrompt/Panel/NotNow");
    tw.StepFrames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), kMainMenuSceneName);
    // Putting it off is no answer. The flag stays false, so the next start asks again, and the
    // second half needs that to press SignIn.
    EXPECT_FALSE(OnDisk().hasPerformedChecks);
  }
  TestWorld tw;
  FakeServices fakes;
  ASSERT_TRUE(tw.LoadScene(kStartSceneName));
  tw.StepFrames(2);
  fakes.games.interactiveSignIn.outcome = Scripted::Success;
  Press("Canvas/GooglePrompt/Panel/SignIn");
  tw.StepFrames(3);
  // The question's sign-in asks; the menu it leads to then signs in silently, as the profile now says.
  EXPECT_EQ(fakes.games.authenticateCalls, (std::vector<bool>{false, true}));
  EXPECT_TRUE(OnDisk().hasSignedIn);
  EXPECT_TRUE(OnDisk().hasPerformedChecks);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), kMainMenuSceneName);
}

// The services' own question over the start scene's: the same card, ink and keys.
TEST_F(StartFixture, TheServicesSignInQuestionWearsTheLookOfTheStartQuestion) {
  TestWorld tw;
  FakeServices fakes;
  ASSERT_TRUE(tw.LoadScene(kStartSceneName));
  // A software renderer of 1334 by 750 gives the screenshot below a frame to take.
  RenderSystem::Get().SetBackend(MakeSoftwareBackend(1334, 750));
  tw.StepFrames(2);
  DrawnServiceOverlay drawn;
  drawn.AskSignIn(std::string(LocalGameServices::kSignInQuestion), [](bool) {});
  tw.StepFrames(2);
  auto image = [](const char* path) {
    GameObject* go = GameObject::Find(path);
    return go ? go->GetComponent<Image>() : nullptr;
  };
  Image* startCard = image("Canvas/GooglePrompt/Panel");
  Image* card = image("SignInQuestion/Frame");
  ASSERT_NE(startCard, nullptr);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->sprite, startCard->sprite);
  EXPECT_EQ(image("SignInQuestion/Frame/SignIn")->sprite, image("Canvas/GooglePrompt/Panel/SignIn")->sprite);
  EXPECT_EQ(image("SignInQuestion/Frame/SignIn")->color, image("Canvas/GooglePrompt/Panel/SignIn")->color);
  EXPECT_EQ(image("SignInQuestion/Frame/NotNow")->color, image("Canvas/GooglePrompt/Panel/NotNow")->color);
  // The starting text is a failure in itself: the test passes only if the callback runs and hands
  // back an empty error.
  std::string error = "the frame was not drawn";
  RenderSystem::Get().RequestScreenshot(::testing::TempDir() + "start_sign_in.png",
                                        [&](const std::string&, const std::string& e) { error = e; });
  tw.StepFrames(1);
  EXPECT_EQ(error, "");
}

}  // namespace
}  // namespace qv
