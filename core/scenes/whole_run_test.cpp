// One whole run of the play scene with test games, played through its buttons and taps: the
// staggered starts, score to a level-up, a player's swap, a coin and a power-up, pause, game over,
// the overlay's count-up and Collect, and play again.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/game/screen_geometry.h"
#include "core/overlay/energy_bg.h"
#include "core/overlay/overlay_layout.h"
#include "core/run/gl_test_support.h"

#include "engine/render/backends.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/ui/text.h"
#include "testing/services/fake_services.h"

namespace qv {
namespace {

/// With QV_SHOT_DIR set, the run's moments are drawn there as pictures to look at.
struct Shots {
  std::string dir;
  Shots() {
    if (const char* d = std::getenv("QV_SHOT_DIR")) {
      dir = d;
      RenderSystem::Get().SetBackend(MakeSoftwareBackend());
    }
  }
  void Take(TestWorld& tw, const std::string& name) const {
    if (dir.empty()) return;
    bool written = false;
    RenderSystem::Get().RequestScreenshot(dir + "/" + name + ".png",
                                          [&](const std::string&, const std::string& error) { written = error.empty(); });
    tw.StepFrames(1);
    EXPECT_TRUE(written) << name;
  }
};

GameObject* Over(std::string_view path) {
  Transform* t = GameObject::Find("OverCanvas")->transform().Find(std::string("GameOver/") + std::string(path));
  return t ? &t->gameObject() : nullptr;
}

std::string OverlayText(std::string_view path) {
  GameObject* over = GameObject::Find("OverCanvas");
  Transform* t = over ? over->transform().Find(path) : nullptr;
  Text* text = t ? t->gameObject().GetComponent<Text>() : nullptr;
  return text ? text->text : "<missing>";
}

TEST_F(PlayFixture, AWholeRun) {
  Begin(Debug("Points"), 7);
  FakeServices fakes;
  GL& g = gl();
  const Shots shots;

  // Staggered starts: TV1 at once, TV2 after its loading bar, TV3 still loading then.
  ASSERT_TRUE(StepUntil([&] { return TestGameOn(0) != nullptr; }, 2.f));
  ASSERT_TRUE(StepUntil([&] { return TestGameOn(1) != nullptr; }, 40.f));
  EXPECT_NE(LoadingOn(2), nullptr);
  EXPECT_NE(LoadingOn(3), nullptr);
  EXPECT_EQ(g.GamesLoaded().size(), 2u);
  shots.Take(*tw, "1-two-games");

  // Score to a level-up: the game scores on its own object; one of the two games is swapped.
  TestGame* scorer = TestGameOn(0);
  RoutineHandle h = scorer->StartRoutine(g.AddScore(4000));
  StepUntil([&] { return !scorer->IsRunning(h); }, 5.f);
  EXPECT_FLOAT_EQ(g.LevelUpMult(), 2.f);
  ASSERT_TRUE(g.LevellingUpOn());
  const int swapped = g.LevellingUpScreen() == Screen(0) ? 0 : 1;
  ASSERT_TRUE(StepUntil([&] { return !g.LevellingUpOn(); }, 15.f));
  EXPECT_NE(TestGameOn(swapped), nullptr);
  tw->AdvanceSeconds(3.f);
  EXPECT_NEAR(Time::timeScale, 1.12f, 1e-4f);

  // A full switch bar; the switch button, then a tap on the screen to swap.
  TestGame* keeper = TestGameOn(1 - swapped);
  h = keeper->StartRoutine(g.AddScore(500));  // 1000 at x2 (more under Points): the bar is full
  StepUntil([&] { return !keeper->IsRunning(h); }, 5.f);
  ASSERT_GE(g.SwitchScore(), g.SwitchReqInt());
  tw->Tap(HudPixel({0.f, 30.f - 200.f}));
  tw->StepFrames(2);
  ASSERT_TRUE(g.IsSwitchingGame());
  shots.Take(*tw, "2-switch-choice");
  Ref<TestGame> outgoing = TestGameOn(1 - swapped);
  tw->Tap(PixelOf(kScreenCentres[1 - swapped]));
  tw->StepFrames(2);
  EXPECT_FALSE(g.IsSwitchingGame());
  ASSERT_TRUE(StepUntil([&] { return !outgoing.Get() && TestGameOn(1 - swapped) != nullptr; }, 15.f));
  EXPECT_TRUE(outgoing.Get() == nullptr);
  EXPECT_EQ(g.SwitchReqInt(), 9000);
  EXPECT_TRUE(g.GamesLoaded().size() >= 2u);

  // A coin and a power-up come to the games and are taken.
  ASSERT_TRUE(StepUntil([&] { return g.GetCoinsCollected() >= 1; }, 40.f));
  ASSERT_TRUE(StepUntil([&] { return g.ScoreMult() == 2; }, 40.f));
  EXPECT_TRUE(g.PowerupActive());
  shots.Take(*tw, "3-points");

  // Pause from its button: taps on a screen are held back; resume from the pause screen.
  const float speed = Time::timeScale;
  tw->Tap(HudPixel({0.f, -322.f}));
  tw->StepFrames(1);
  ASSERT_TRUE(g.IsPaused());
  shots.Take(*tw, "4-paused");
  TestGame* first = TestGameOn(0);
  ASSERT_NE(first, nullptr);
  const size_t clicks = first->clicks.size();
  tw->Tap(PixelOf(kScreenCentres[0]));
  tw->StepFrames(2);
  EXPECT_EQ(first->clicks.size(), clicks);
  tw->Tap(HudPixel({0.f, -160.f}));
  tw->StepFrames(1);
  EXPECT_FALSE(g.IsPaused());
  EXPECT_EQ(Time::timeScale, speed);
  tw->Tap(PixelOf(kScreenCentres[0]));
  tw->StepFrames(2);
  EXPECT_EQ(first->clicks.size(), clicks + 1);

  // The first screen's game loses its three lives: game over. The overlay counts the run's coins up,
  // reports the new high score (the player is signed in) and waits for Collect.
  fakes.games.authenticated = true;
  EnergyBG& overlay = *GameObject::Find("GL")->GetComponent<EnergyBG>();
  const int energy = overlay.UserEnergy();
  for (int i = 0; i < 30; ++i) g.FakeCollect();  // a coin bag's worth more, to count up
  const int coins = g.GetCoinsCollected();
  for (int i = 0; i < 3; ++i) first->LostLife();
  ASSERT_TRUE(StepUntil([&] { return g.IsGameOver(); }, 3.f));
  tw->StepFrames(8);
  EXPECT_EQ(OverlayText("GameOver/MainPage/Page1/ScoreText"), "Score: " + std::to_string(g.GetScore()));
  EXPECT_TRUE(overlay.CountingUp() || coins == 0);
  shots.Take(*tw, "5-game-over-counting");
  ASSERT_TRUE(StepUntil([&] { return !overlay.CountingUp(); }, 3.f));
  EXPECT_EQ(OverlayText("GameOver/MainPage/Page1/CoinHolder/CoinAmount"), std::to_string(coins));
  EXPECT_EQ(OverlayText("GameOver/MainPage/Page1/ScoreHolder/SubmittingScores"), EnergyBG::kSubmitted);
  ASSERT_EQ(fakes.games.reportedScores.size(), 1u);
  EXPECT_EQ(fakes.games.reportedScores[0].score, g.GetScore());
  ASSERT_TRUE(StepUntil([&] {
    for (int i = 0; i < 4; ++i)
      if (!LoadingOn(i)) return false;
    return true;
  }, 3.f));
  EXPECT_TRUE(g.GamesLoaded().empty());
  EXPECT_EQ(g.ScoreMult(), 1);
  tw->AdvanceSeconds(1.f);
  EXPECT_EQ(g.GetCoinsCollected(), 0);

  // Collect: the coins go to the player and the overlay turns to its second page.
  tw->Tap(HudPixel(overlay_layout::kCollectButton));
  ASSERT_TRUE(StepUntil([&] { return Over("MainPage/Page2")->activeInHierarchy(); }, 3.f));
  tw->AdvanceSeconds(0.6f);
  EXPECT_EQ(overlay.UserCoins(), coins);
  EXPECT_EQ(OverlayText("GameOver/BarButtons/CoinBar/MainText"), std::to_string(coins));
  shots.Take(*tw, "6-page-two");

  // Play again from the overlay: one unit of energy less, and a fresh run fills the screens again.
  tw->Tap(HudPixel(overlay_layout::kPlayAgainButton));
  tw->StepFrames(1);
  EXPECT_EQ(overlay.UserEnergy(), energy - 1);
  shots.Take(*tw, "7-play-again");
  ASSERT_TRUE(StepUntil([&] { return !g.IsGameOver(); }, 2.f));
  EXPECT_EQ(g.GetScore(), 0);
  EXPECT_FLOAT_EQ(g.LevelUpMult(), 1.f);
  EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
  EXPECT_FALSE(Over("")->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return TestGameOn(0) != nullptr; }, 2.f));
  ASSERT_TRUE(StepUntil([&] { return TestGameOn(1) != nullptr; }, 40.f));
  EXPECT_EQ(overlay.UserEnergy(), energy - 1);
}

}  // namespace
}  // namespace qv
