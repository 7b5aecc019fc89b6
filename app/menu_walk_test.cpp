// A new player's first visit through the three real scenes, pressed where a finger presses: the start
// scene's question, the main menu, the tutorial offer, a run that ends by itself, the overlay's way
// back, and the menu showing the energy the run spent; then a menu with no energy left; then a player
// who spends the last units on runs and gets energy back by a video and by a refill bought with coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/content.h"
#include "core/catalogue/utilities.h"
#include "core/game/game_table.h"
#include "core/overlay/overlay_layout.h"
#include "core/run/gl.h"
#include "core/scenes/play_scene.h"
#include "engine/core/time.h"
#include "engine/platform/player_prefs.h"
#include "frontend/menu/shop_page.h"
#include "frontend/scenes/menu_test_support.h"
#include "frontend/scenes/start_scene.h"

namespace qv {
namespace {

// Canvas units from the centre of the 1334 x 750 reference, as pixels of a window of that size.
Vector2 Pixel(Vector2 canvas) { return {667.f + canvas.x, 375.f + canvas.y}; }

struct WalkFixture : MenuFixture {
  void SetUp() override {
    MenuFixture::SetUp();
    RegisterGameContent();
    // The fixture's stand-in run gives way to the real one.
    RegisterPlayScene();
  }
  void Tap(Vector2 canvas) {
    tw->Tap(Pixel(canvas));
    tw->StepFrames(1);
  }
  bool InScene(std::string_view name) const { return SceneManager::GetActiveScene().name() == name; }
  /// Nobody plays: the run ends by itself; its coins are collected and the overlay's second page shows.
  void EndRunAndCollect() {
    ASSERT_TRUE(tw->StepUntil([&] { return GameObject::Find("GL")->GetComponent<GL>()->IsGameOver(); }, 60 * 240));
    ASSERT_TRUE(tw->StepUntil([&] { return Shown("OverCanvas/GameOver/MainPage/Page1/CollectButton"); }, 60 * 5));
    tw->AdvanceSeconds(1.f);
    // A new high score offers to sign in first.
    if (Shown("PopupCanvas/SignInPrompt")) Tap(overlay_layout::kNoThanksButton);
    Tap(overlay_layout::kCollectButton);
    ASSERT_TRUE(tw->StepUntil([&] { return Shown("OverCanvas/GameOver/MainPage/Page2"); }, 60 * 5));
    tw->AdvanceSeconds(1.f);
  }
};

TEST_F(WalkFixture, ANewPlayersFirstRunAndTheWayBackToTheMenu) {
  tw = std::make_unique<TestWorld>(3);
  fakes = std::make_unique<FakeServices>();
  ASSERT_TRUE(tw->LoadScene(kStartSceneName));
  tw->StepFrames(2);
  Tap({150.f, -215.f});  // "Not now"
  ASSERT_TRUE(tw->StepUntil([&] { return InScene(kMainMenuSceneName); }, 10));
  tw->StepFrames(2);
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/EnergyBar/EnergyText"), "5/5");
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/CoinBar/MainText"), "0");
  EXPECT_EQ(TextAt("Canvas/MainPage/CollectButton/UnlockedText"), "Games unlocked: 8/30");

  Tap({0.f, 10.f});  // Play
  ASSERT_TRUE(Shown("PopupCanvas/TutorialOption"));
  Tap({0.f, -150.f});  // "Just play"
  ASSERT_TRUE(tw->StepUntil([&] { return InScene(kPlaySceneName); }, 120));
  EXPECT_EQ(OnDisk().energy, 4);

  // Nobody plays: the run ends by itself when a game loses its last life.
  tw->StepFrames(2);
  ASSERT_TRUE(tw->StepUntil([&] { return GameObject::Find("GL")->GetComponent<GL>()->IsGameOver(); }, 60 * 240));
  ASSERT_TRUE(tw->StepUntil([&] { return Shown("OverCanvas/GameOver/MainPage/Page1/CollectButton"); }, 60 * 5));
  tw->AdvanceSeconds(1.f);
  Tap(overlay_layout::kCollectButton);
  ASSERT_TRUE(tw->StepUntil([&] { return Shown("OverCanvas/GameOver/MainPage/Page2"); }, 60 * 5));
  tw->AdvanceSeconds(1.f);
  Tap(overlay_layout::kMenuButton);
  ASSERT_TRUE(tw->StepUntil([&] { return InScene(kMainMenuSceneName); }, 120));
  tw->StepFrames(2);
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/EnergyBar/EnergyText"), "4/5");
  EXPECT_TRUE(Shown("Canvas/ToolbarButtons/BarButtons/EnergyBar/DropDown"));
  EXPECT_EQ(OnDisk().energy, 4);
}

TEST_F(WalkFixture, WithNoEnergyPlayShowsTheWarningAndThePageIgnoresPressesUntilItCloses) {
  Start(SeenProfile(0));
  Tap({0.f, 10.f});  // Play
  ASSERT_TRUE(Shown("PopupCanvas/EnergyWarning"));
  // The shop button lies under the warning's backdrop, and ignores presses besides.
  Tap({-450.f, -230.f});
  tw->AdvanceSeconds(0.5f);
  EXPECT_EQ(menu().CurrPage(), "Main");
  Tap({130.f, -150.f});  // Close
  EXPECT_FALSE(Shown("PopupCanvas/EnergyWarning"));
  Tap({-450.f, -230.f});
  ASSERT_TRUE(tw->StepUntil([&] { return Shown("Canvas/ShopPage"); }, 60));
}

// Runs end by themselves here: nobody plays them.
TEST_F(WalkFixture, EnergySpentOnRunsComesBackByAVideoAndByARefillBoughtWithCoins) {
  Save s = SeenProfile(2);
  s.energyTimer = 900.f;
  s.coins = 100;
  Start(s);
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/EnergyBar/EnergyText"), "2/5");
  Tap({0.f, 10.f});  // Play
  ASSERT_TRUE(tw->StepUntil([&] { return InScene(kPlaySceneName); }, 120));

  EndRunAndCollect();
  Tap(overlay_layout::kPlayAgainButton);  // the last unit
  ASSERT_TRUE(tw->StepUntil([&] { return !GameObject::Find("GL")->GetComponent<GL>()->IsGameOver(); }, 120));
  EndRunAndCollect();
  EXPECT_EQ(TextAt("OverCanvas/GameOver/BarButtons/EnergyBar/EnergyText"), "0/5");
  // Play again with no energy: the energy shop, drawn as in the menu.
  tw->AdvanceSeconds(2.f);
  Tap(overlay_layout::kPlayAgainButton);
  ASSERT_TRUE(Shown("PopupCanvas/EnergyShop"));
  EXPECT_TRUE(Shown("PopupCanvas/EnergyShop/BuyOneRefill/Offer/BuyButton"));
  Tap(overlay_layout::kEnergyShopClose);
  EXPECT_FALSE(Shown("PopupCanvas/EnergyShop"));
  Tap(overlay_layout::kMenuButton);
  ASSERT_TRUE(tw->StepUntil([&] { return InScene(kMainMenuSceneName); }, 120));
  tw->StepFrames(2);
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/EnergyBar/EnergyText"), "0/5");
  ASSERT_TRUE(Shown("Canvas/ToolbarButtons/BarButtons/EnergyBar/DropDown"));
  const std::string time = TextAt("Canvas/ToolbarButtons/BarButtons/EnergyBar/DropDown/TimeText");
  EXPECT_EQ(time.size(), 5u) << time;
  EXPECT_EQ(time[2], ':') << time;
  // The notification names the moment energy is full: the time left and four more units.
  ASSERT_FALSE(fakes->notifications.sent.empty());
  EXPECT_EQ(OnDisk().notificationSentId, fakes->notifications.sent.back().id);

  // Play: the warning; its video skipped gives nothing, watched to the end two units.
  Tap({0.f, 10.f});
  ASSERT_TRUE(Shown("PopupCanvas/EnergyWarning"));
  fakes->video.show = {Scripted::Cancel, 2};
  Tap({-225.f, -150.f});
  tw->StepFrames(3);
  EXPECT_EQ(menu().UserEnergy(), 0);
  fakes->video.show = {Scripted::Success, 2};
  Tap({-225.f, -150.f});
  tw->StepFrames(3);
  EXPECT_EQ(menu().UserEnergy(), 2);
  EXPECT_FALSE(Shown("PopupCanvas/EnergyWarning"));
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/EnergyBar/EnergyText"), "2/5");

  // The energy shop: a refill bought with coins, then used.
  Tap({137.f, 327.f});  // the "+" beside the energy bar
  ASSERT_TRUE(Shown("PopupCanvas/EnergyShop"));
  tw->StepFrames(1);
  Tap(overlay_layout::kEnergyShopBuy);
  EXPECT_EQ(OnDisk().coins, 20);
  EXPECT_EQ(OnDisk().fullRefills, 1);
  Tap(overlay_layout::kEnergyShopUse);
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/EnergyBar/EnergyText"), "5/5");
  EXPECT_FALSE(Shown("Canvas/ToolbarButtons/BarButtons/EnergyBar/DropDown"));
  EXPECT_EQ(OnDisk().energy, 5);
  EXPECT_EQ(OnDisk().fullRefills, 0);
  EXPECT_EQ(OnDisk().notificationSentId, -1) << "full: no notification";
  Tap(overlay_layout::kEnergyShopClose);
  EXPECT_FALSE(Shown("PopupCanvas/EnergyShop"));
  tw->AdvanceSeconds(0.5f);
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/CoinBar/MainText"), "20");
}

// Very Fast picked on the speed pop-up starts the run at level 4; the game over's share button writes
// the picture; back in the menu the stats pop-up's submit warns a signed-out player and its quit ends.
TEST_F(WalkFixture, AVeryFastRunASharedGameOverAndTheStatsPopup) {
  Start(SeenProfile(5));
  Tap({0.f, -90.f});  // the start-speed label under Play
  ASSERT_TRUE(Shown("PopupCanvas/SpeedMenu"));
  Tap({200.f, 10.f});  // "4"
  Tap({-130.f, -150.f});  // "Set"
  EXPECT_FALSE(Shown("PopupCanvas/SpeedMenu"));
  EXPECT_EQ(TextAt("Canvas/MainPage/PlayButt/SpeedButt/SpeedText"), "Start speed:  Very Fast");
  Tap({0.f, 10.f});  // Play
  ASSERT_TRUE(tw->StepUntil([&] { return InScene(kPlaySceneName); }, 120));
  tw->StepFrames(2);
  const GL& gl = *GameObject::Find("GL")->GetComponent<GL>();
  // Level 4: its speed, its multiplier and the requirement of its next level-up.
  EXPECT_EQ(gl.LevelInt(), 4);
  EXPECT_FLOAT_EQ(gl.LevelUpMult(), 4.f);
  EXPECT_EQ(gl.LevelUpReqInt(), 39000);
  EXPECT_NEAR(Time::timeScale, 1.36f, 1e-5f);
  EndRunAndCollect();
  Shot("overlay-share-buttons");
  RenderSystem::Get().SetBackend(MakeSoftwareBackend());
  Tap({-125.f, -235.f});  // "Share: Facebook"
  tw->StepFrames(1);
  ASSERT_EQ(fakes->share.sent.size(), 1u);
  EXPECT_EQ(fakes->share.sent[0].targetPackage, "com.facebook.katana");
  EXPECT_TRUE(ReadFileBytes(fakes->share.sent[0].filePath).Ok());
  Tap(overlay_layout::kMenuButton);
  ASSERT_TRUE(tw->StepUntil([&] { return InScene(kMainMenuSceneName); }, 120));
  tw->StepFrames(2);
  EXPECT_EQ(TextAt("Canvas/MainPage/PlayButt/SpeedButt/SpeedText"), "Start speed:  Very Fast");

  Tap({450.f, -230.f});  // Stats
  ASSERT_TRUE(Shown("PopupCanvas/QuitGame"));
  Tap({-130.f, -40.f});  // Submit score, signed out
  EXPECT_TRUE(Shown("ExtraCanvas/SignInWarningMenu"));
  EXPECT_EQ(TextAt("ExtraCanvas/SignInWarningMenu/MessageText"), MenuLogic::kSignInToSubmit);
  Tap({140.f, -124.f});  // Close
  EXPECT_FALSE(Shown("ExtraCanvas/SignInWarningMenu"));
  Tap({-130.f, -150.f});  // Quit game
  EXPECT_TRUE(tw->world().quitRequested());
  PlayerPrefs::DeleteKey(MenuLogic::kLevelKey);
}

// Two spins of the claw machine for 250 coins, pressed where a finger presses: two new games, 150 and
// then 50 coins, the counter at 10/30, and a third press that does nothing. A menu loaded again in the
// middle of a spin (the app quit and started) finds coins and collection agreeing.
TEST_F(WalkFixture, TwoSpinsOfTheClawMachineAndAQuitDuringAThird) {
  Save s = SeenProfile(5);
  s.coins = 250;
  Start(s);
  Tap({-450.f, -230.f});  // Shop
  ASSERT_TRUE(tw->StepUntil([&] { return Shown("Canvas/ShopPage") && !menu().IsSwitchingPage(); }, 120));
  tw->AdvanceSeconds(0.5f);
  std::vector<std::string> won;
  for (int spin = 0; spin < 2; ++spin) {
    Tap({300.f, -150.f});  // Spin
    ASSERT_TRUE(tw->StepUntil([&] { return Shown("PopupCanvas/NewCartMenu"); }, 600));
    won.push_back(TextAt("PopupCanvas/NewCartMenu/TitleText/Fill"));
    Tap({0.f, -150.f});  // Great
    ASSERT_FALSE(Shown("PopupCanvas/NewCartMenu"));
    tw->AdvanceSeconds(1.f);
  }
  EXPECT_NE(won[0], won[1]);
  EXPECT_EQ(TextAt("Canvas/ShopPage/Unlocked/Fill"), "Games unlocked:\n10/30");
  EXPECT_EQ(TextAt("Canvas/ToolbarButtons/BarButtons/CoinBar/MainText"), "50");
  Tap({300.f, -150.f});
  tw->AdvanceSeconds(2.f);
  EXPECT_FALSE(Shown("PopupCanvas/NewCartMenu")) << "50 coins spin nothing";
  const Save disk = OnDisk();
  EXPECT_EQ(disk.coins, 50);
  ASSERT_EQ(disk.unlockedGames.size(), 10u);
  EXPECT_TRUE(disk.unlockedGames.Contains(won[0]));
  EXPECT_TRUE(disk.unlockedGames.Contains(won[1]));

  // A third spin with coins enough, cut off by loading the menu again: what the file holds agrees.
  Save rich = OnDisk();
  rich.coins = 120;
  tw.reset();
  Start(rich);
  Tap({-450.f, -230.f});
  ASSERT_TRUE(tw->StepUntil([&] { return Shown("Canvas/ShopPage") && !menu().IsSwitchingPage(); }, 120));
  tw->AdvanceSeconds(0.5f);
  Tap({300.f, -150.f});
  tw->StepFrames(10);
  ASSERT_FALSE(Shown("PopupCanvas/NewCartMenu")) << "the claw is still on its way";
  tw.reset();
  Start(OnDisk());
  EXPECT_EQ(menu().UserCoins(), 20);
  EXPECT_EQ(menu().GetUserData()->GetUnlockedGames()->size(), 11u);
  EXPECT_EQ(menu().GetUserData()->GetLockedGames()->size(), 19u);
}

// A new player given coins for every spin spins the claw machine until nothing is locked: each spin
// wins a title not owned before, and the machine then spins no more. The runs that follow, played by
// nobody, place the games won: titles the profile owns that have a template, never another.
TEST_F(WalkFixture, TheClawMachineSpunUntilNothingIsLockedLeadsToRunsThatPlaceTheGamesWon) {
  const size_t lockedAtStart = Utilities::kGameCount - Utilities::starterGames.size();
  Save s = SeenProfile(5);
  s.coins = static_cast<int>(lockedAtStart) * ShopPageScr::kSpinPrice + 30;
  Start(s);
  Tap({-450.f, -230.f});  // Shop
  ASSERT_TRUE(tw->StepUntil([&] { return Shown("Canvas/ShopPage") && !menu().IsSwitchingPage(); }, 120));
  tw->AdvanceSeconds(0.5f);
  std::set<std::string> won;
  for (size_t spin = 0; spin < lockedAtStart; ++spin) {
    Tap({300.f, -150.f});  // Spin
    ASSERT_TRUE(tw->StepUntil([&] { return Shown("PopupCanvas/NewCartMenu"); }, 600)) << "spin " << spin;
    const std::string title = TextAt("PopupCanvas/NewCartMenu/TitleText/Fill");
    EXPECT_TRUE(won.insert(title).second) << title << " was won twice";
    EXPECT_EQ(std::count(Utilities::starterGames.begin(), Utilities::starterGames.end(), title), 0) << title;
    Tap({0.f, -150.f});  // Great
    tw->AdvanceSeconds(1.f);
  }
  EXPECT_EQ(won.size(), lockedAtStart);
  EXPECT_EQ(TextAt("Canvas/ShopPage/Unlocked/Fill"), "Games unlocked:\n30/30");
  EXPECT_TRUE(menu().GetUserData()->GetLockedGames()->empty());
  Tap({300.f, -150.f});
  tw->AdvanceSeconds(2.f);
  EXPECT_FALSE(Shown("PopupCanvas/NewCartMenu")) << "nothing is left to win";
  const Save disk = OnDisk();
  EXPECT_EQ(disk.coins, 30);
  EXPECT_EQ(disk.unlockedGames.size(), Utilities::kGameCount);

  Tap({-420.f, -240.f});  // Back
  ASSERT_TRUE(tw->StepUntil([&] { return Shown("Canvas/MainPage") && !menu().IsSwitchingPage(); }, 120));
  Tap({0.f, 10.f});  // Play
  ASSERT_TRUE(tw->StepUntil([&] { return InScene(kPlaySceneName); }, 120));
  // Every title a screen held, watched frame by frame through up to three runs.
  std::set<std::string> placed;
  auto wonPlaced = [&] {
    return std::count_if(placed.begin(), placed.end(), [&](const std::string& t) { return won.contains(t); });
  };
  auto watchUntilOver = [&] {
    return tw->StepUntil([&] {
      const GL& gl = *GameObject::Find("GL")->GetComponent<GL>();
      placed.insert(gl.GamesLoaded().begin(), gl.GamesLoaded().end());
      return gl.IsGameOver();
    }, 60 * 240);
  };
  for (int run = 0; run < 3 && wonPlaced() < 3; ++run) {
    if (run > 0) {
      Tap(overlay_layout::kPlayAgainButton);
      ASSERT_TRUE(tw->StepUntil([&] { return !GameObject::Find("GL")->GetComponent<GL>()->IsGameOver(); }, 120));
    }
    ASSERT_TRUE(watchUntilOver()) << "run " << run << " never ended";
    EndRunAndCollect();
  }
  EXPECT_GE(wonPlaced(), 3) << "games won in the shop came up in the runs";
  const std::vector<std::string> noTemplate = TitlesWithoutTemplate();
  for (const std::string& title : placed) {
    EXPECT_TRUE(disk.unlockedGames.Contains(title)) << title;
    EXPECT_EQ(std::count(noTemplate.begin(), noTemplate.end(), title), 0) << title << " has no template";
  }
}

}  // namespace
}  // namespace qv
