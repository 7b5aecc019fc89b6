// The play scene's controls pressed as a player presses them, each reaching the component that does
// its work: the switch and pause buttons, the pause screen's resume, the energy shop's video and the
// game-over page's share buttons. (Play again, the menu buttons, collect, the coin video, the sign-in
// prompt and the shop's buy and use buttons are pressed in the overlay's own tests.)
#include <gtest/gtest.h>

#include "core/buttons/game_button.h"
#include "core/overlay/energy_bg_test_support.h"
#include "engine/core/scene.h"
#include "engine/render/backends.h"
#include "engine/render/render_system.h"
#include "engine/ui/toggle.h"
#include "services/services.h"

namespace qv {
namespace {

using namespace overlay_layout;

struct PlayButtons : OverlayFixture {
  /// An object by its path from a root of the scene (a game's template may hold a "Canvas" too).
  static GameObject* At(std::string_view path) {
    const size_t slash = path.find('/');
    for (const auto& root : SceneManager::GetActiveScene().roots()) {
      if (!root || root->name != path.substr(0, slash)) continue;
      if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
  }
  /// A press as the pointer gives it: nothing when the control ignores presses.
  void PressAt(std::string_view path) {
    GameObject* o = At(path);
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<Button>()->Press();
    tw->StepFrames(1);
  }
};

TEST_F(PlayButtons, TheSwitchButtonUsesAFullBarAndDoesNothingBefore) {
  Start({});
  GL& g = gl();
  Score(2500);
  PressAt("Canvas/CentreScreen/SwitchButton");
  EXPECT_FALSE(g.IsSwitchingGame());
  Score(2500);
  PressAt("Canvas/CentreScreen/SwitchButton");
  EXPECT_TRUE(g.IsSwitchingGame());
}

TEST_F(PlayButtons, PauseAndResumeAreOneToggleWhicheverButtonCarriesIt) {
  Start({});
  GL& g = gl();
  PressAt("Canvas/PauseButton");
  EXPECT_TRUE(g.IsPaused());
  PressAt("OverCanvas/Pause/Resume");
  EXPECT_FALSE(g.IsPaused());
  // The resume action on a running game pauses it: both actions toggle.
  At("OverCanvas/Pause/Resume")->GetComponent<GameButton>()->UnPauseGame();
  EXPECT_TRUE(g.IsPaused());
  // The pause screen's switches reach the run controller, which writes them.
  Toggle* effects = At("OverCanvas/Pause/Holder/Effects/Toggle")->GetComponent<Toggle>();
  const bool shown = effects->isOn();
  EXPECT_EQ(shown, profile().IsEffectsEnabled());
  effects->Press();
  EXPECT_EQ(profile().IsEffectsEnabled(), !shown);
}

TEST_F(PlayButtons, TheEnergyShopsVideoInThePlaySceneGivesTheOverlayEnergy) {
  Start({.energy = 1, .timer = 900.f});
  PlayAgainWithoutEnergy();
  ASSERT_EQ(overlay().UserEnergy(), 0);
  PressAt("PopupCanvas/EnergyShop/WatchOneRefill/Offer/WatchButton");
  tw->StepFrames(2);
  EXPECT_EQ(fakes->video.shows.size(), 1u);
  EXPECT_EQ(overlay().UserEnergy(), 2);
}

TEST_F(PlayButtons, TheGameOverPagesShareButtonsHandThePictureToTheirNetworkOnly) {
  Start({});
  EndRun(0);
  CollectToPageTwo();
  tw->AdvanceSeconds(0.6f);
  RenderSystem::Get().SetBackend(MakeSoftwareBackend());
  const ServiceConfig& config = Services::Config();
  PressAt("OverCanvas/GameOver/MainPage/Page2/FacebookShareButton");
  tw->StepFrames(1);
  PressAt("OverCanvas/GameOver/MainPage/Page2/TwitterShareButton");
  tw->StepFrames(1);
  ASSERT_EQ(fakes->share.sent.size(), 2u);
  EXPECT_EQ(fakes->share.sent[0].targetPackage, config.facebookSharePackage);
  EXPECT_EQ(fakes->share.sent[1].targetPackage, config.twitterSharePackage);
}

}  // namespace
}  // namespace qv
