// The scene "MainMenu" on a chosen profile, with the recording service fakes and a stand-in "Play"
// scene, for tests of the menu's controller and of the button actions in it.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/profile/save.h"
#include "core/profile/save_test_support.h"
#include "core/profile/user_data.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/render/backends.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frontend/menu/menu_logic.h"
#include "frontend/scenes/main_menu_scene.h"
#include "testing/look_shot.h"
#include "testing/services/fake_services.h"
#include "testing/temp_dir.h"
#include "testing/test_world.h"

namespace qv {

inline constexpr const char* kPlayStandIn = "PlayStandIn";

struct MenuFixture : ::testing::Test {
  TempDir dir{"qv-menu"};
  std::unique_ptr<TestWorld> tw;
  std::unique_ptr<FakeServices> fakes;

  void SetUp() override {
    Application::SetDataDir(dir.path().string());
    RegisterMainMenuScene();
    // The run itself is not under test here: a scene with one marker object stands in for it.
    SceneManager::RegisterScene(MenuLogic::kPlayScene, [] { GameObject::Create(kPlayStandIn); });
  }
  void TearDown() override {
    fakes.reset();
    tw.reset();
    Application::ResetPaths();
  }

  /// Writes `save` as the profile on disk, then loads the menu and lets it copy the profile.
  void Start(const Save& save = StarterProfile()) {
    WriteProfile(save);
    tw = std::make_unique<TestWorld>(1);
    fakes = std::make_unique<FakeServices>();
    ASSERT_TRUE(tw->LoadScene(kMainMenuSceneName));
    tw->StepFrames(2);
  }
  static void WriteProfile(const Save& save) {
    const std::vector<uint8_t> bytes = SerializeSave(save);
    ASSERT_TRUE(WriteFileAtomically(UserData::SavePath(),
                                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
  }
  static Save OnDisk() {
    auto bytes = ReadFileBytes(UserData::SavePath());
    if (!bytes) return Save{};
    auto r = DeserializeSave(*bytes);
    return r ? *r : Save{};
  }
  static Save SeenProfile(int energy) {
    Save s = StarterProfile();
    s.energy = energy;
    // Below full a unit is on its way; a few minutes of it are left.
    if (energy < UserData::kMaxEnergy) s.energyTimer = 500.f;
    s.seenTutorial = true;
    return s;
  }

  static MenuLogic& menu() { return *GameObject::Find(MenuLogic::kObjectName)->GetComponent<MenuLogic>(); }
  /// An object by its path from a root, hidden ones included.
  static GameObject* At(std::string_view path) {
    const size_t slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
  }
  static bool Shown(std::string_view path) {
    GameObject* o = At(path);
    return o && o->activeInHierarchy();
  }
  static std::string TextAt(std::string_view path) {
    GameObject* o = At(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "<missing>";
  }
  static Button* ButtonAt(std::string_view path) {
    GameObject* o = At(path);
    return o ? o->GetComponent<Button>() : nullptr;
  }
  /// A press as the pointer gives it: nothing when the button ignores presses.
  void Press(std::string_view path) {
    Button* b = ButtonAt(path);
    ASSERT_NE(b, nullptr) << path;
    b->Press();
    tw->StepFrames(1);
  }
  bool InPlay() const { return GameObject::Find(kPlayStandIn) != nullptr; }

  /// With QV_SHOT_DIR set, draws the scene there as "<name>.png" (one frame passes); otherwise nothing.
  void Shot(const std::string& name) { EXPECT_TRUE(ShotForALook(*tw, name)) << name; }
};

// Where the menu's buttons are.
inline constexpr const char* kPlayButt = "Canvas/MainPage/PlayButt";
inline constexpr const char* kShopButton = "Canvas/MainPage/ShopButton";
inline constexpr const char* kSettingsButton = "Canvas/ToolbarButtons/Top/SettingsButton";
inline constexpr const char* kEnergyButton = "Canvas/ToolbarButtons/Corner/EnergyButton";

}  // namespace qv
