// The shop in a real window, with the mouse, on profiles written with savecat: two spins win two
// different games for 150 -> 50 coins, a third press with 50 coins does nothing, and the collection
// shows both won games in their alphabetical place. Then a game killed during a spin comes back with
// the coins and the collection agreeing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/window_walk.h"
#include "core/catalogue/utilities.h"
#include "core/profile/save.h"
#include "core/profile/save_test_support.h"
#include "engine/platform/files.h"
#include "testing/temp_dir.h"
#include "tools/savecat/save_json.h"

namespace qv {
namespace {

// Pixels of the 1334 x 750 window (from the top-left) where the buttons are.
constexpr std::pair<int, int> kShop{217, 605};
constexpr std::pair<int, int> kSpin{967, 525};
constexpr std::pair<int, int> kGreat{667, 525};
constexpr std::pair<int, int> kBack{247, 615};
constexpr std::pair<int, int> kCollection{517, 605};
// The carousel's selection point, and the distance to a neighbouring cartridge.
constexpr int kCarouselX = 667, kCarouselY = 425;
constexpr int kNeighbour = 260;

/// The profile of a fresh data folder, written as a player would repair one: JSON through savecat.
bool WriteWithSavecat(const WindowWalk& walk, int coins) {
  Save save = StarterProfile();
  save.coins = coins;
  save.energy = 5;
  save.seenTutorial = true;
  return walk.WriteProfile(save);
}

/// Every log line that starts with `prefix`, with the prefix taken off.
std::vector<std::string> LinesAfter(const std::string& log, const std::string& prefix) {
  std::vector<std::string> out;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
  return out;
}

/// The titles of "Shop: won <title> for ..." lines.
std::vector<std::string> Won(const std::string& log) {
  std::vector<std::string> out;
  for (const std::string& rest : LinesAfter(log, "Shop: won ")) out.push_back(rest.substr(0, rest.find(" for ")));
  return out;
}

/// The owned titles the last opening of the collection listed, in its order.
std::vector<std::string> Collection(const std::string& log) {
  std::vector<std::string> lines = LinesAfter(log, "Collection: ");
  std::erase_if(lines, [](const std::string& l) { return l.find(" / ") == std::string::npos; });
  if (lines.empty()) return {};
  const std::string& last = lines.back();
  const size_t open = last.find('('), close = last.rfind(')');
  std::vector<std::string> out;
  std::istringstream list(last.substr(open + 1, close - open - 1));
  for (std::string t; std::getline(list, t, ',');) out.push_back(t.substr(t.find_first_not_of(' ')));
  return out;
}

std::vector<std::string> Starters() {
  return {Utilities::starterGames.begin(), Utilities::starterGames.end()};
}

TEST(ShopWalk, TwoSpinsInAWindowWinTwoGamesThatTheCollectionShowsInPlace) {
  if (!WindowWalk::Possible()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  const TempDir tmp("qv-mouse-shop");
  WindowWalk walk{QV_BINARY, QV_SAVECAT, (tmp.path() / "walk").string()};
  ASSERT_TRUE(WriteWithSavecat(walk, 250));
  ASSERT_TRUE(walk.StartGame());
  ASSERT_TRUE(walk.WaitFor("Main menu: energy 5/5, coins 250"));
  WindowWalk::Pause(1);
  ASSERT_TRUE(walk.Press(kShop));
  WindowWalk::Pause(1);
  // Two spins, each closed on its won cartridge; the page takes presses again once the claw is back.
  for (const char* left : {" 150 left", " 50 left"}) {
    ASSERT_TRUE(walk.Press(kSpin));
    const auto won = walk.WaitFor("Shop: won ");
    ASSERT_TRUE(won);
    EXPECT_TRUE(won->ends_with(left)) << *won;
    ASSERT_TRUE(walk.Press(kGreat));
    WindowWalk::Pause(2);
  }
  // 50 coins: the third press does nothing.
  WindowWalk::Click(kSpin);
  WindowWalk::Pause(2);
  ASSERT_TRUE(walk.Press(kBack));
  WindowWalk::Pause(1);
  ASSERT_TRUE(walk.Press(kCollection));
  ASSERT_TRUE(walk.WaitFor("Collection: 10 / 30"));
  ASSERT_TRUE(walk.WaitFor("Collection: Archery at the selection point"));
  // The carousel: two notches of the wheel, a drag two cartridges to the left, a press on the
  // cartridge right of the middle.
  WindowWalk::Wheel({kCarouselX, kCarouselY}, 2);
  WindowWalk::Pause(1.5);
  WindowWalk::Drag({kCarouselX, kCarouselY}, {kCarouselX - 2 * kNeighbour, kCarouselY});
  WindowWalk::Pause(2);
  WindowWalk::Click({kCarouselX + kNeighbour, kCarouselY});
  WindowWalk::Pause(1.5);
  walk.StopGame();
  const std::string log = walk.Log();

  const std::vector<std::string> won = Won(log);
  ASSERT_EQ(won.size(), 2u);
  EXPECT_NE(won[0], won[1]);
  std::vector<std::string> owned = Starters();
  for (const std::string& w : won) {
    EXPECT_EQ(std::count(owned.begin(), owned.end(), w), 0) << w << " was owned already";
    owned.push_back(w);
  }
  std::sort(owned.begin(), owned.end());
  EXPECT_EQ(Collection(log), owned) << "the won games stand in their alphabetical place";
  const std::vector<std::string> rests = LinesAfter(log, "Collection: ");
  auto rested = [&](size_t item) {
    return std::find(rests.begin(), rests.end(), owned[item] + " at the selection point") != rests.end();
  };
  EXPECT_TRUE(rested(2)) << "the wheel";
  EXPECT_TRUE(rested(4)) << "the drag";
  EXPECT_EQ(rests.back(), owned[5] + " at the selection point") << "the press";
  const auto disk = DeserializeSave(*ReadFileBytes(walk.SavePath()));
  ASSERT_TRUE(disk);
  EXPECT_EQ(disk->coins, 50);
  EXPECT_EQ(disk->unlockedGames.size(), 10u);
}

// The game is killed while the claw is on its way: the spin was written as it started, so the next
// start shows the coins spent and the game won, together.
TEST(ShopWalk, AGameKilledDuringASpinComesBackWithCoinsAndCollectionAgreeing) {
  if (!WindowWalk::Possible()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  const TempDir tmp("qv-mouse-shop-kill");
  WindowWalk walk{QV_BINARY, QV_SAVECAT, (tmp.path() / "walk").string()};
  ASSERT_TRUE(WriteWithSavecat(walk, 150));
  ASSERT_TRUE(walk.StartGame());
  ASSERT_TRUE(walk.WaitFor("Main menu: energy 5/5, coins 150"));
  WindowWalk::Pause(1);
  ASSERT_TRUE(walk.Press(kShop));
  WindowWalk::Pause(1);
  ASSERT_TRUE(walk.Press(kSpin));
  ASSERT_TRUE(walk.WaitFor("Shop: won "));
  // Saves go to the disk from a writer thread: the kill comes once the spin's write is there,
  // while the claw is still on its way.
  walk.ProfileHolds("the spin's coins", [](const nlohmann::json& p) { return p["coins"] == 50; }, 10.0);
  walk.KillGame();
  const std::vector<std::string> won = Won(walk.Log());
  ASSERT_EQ(won.size(), 1u);

  ASSERT_TRUE(walk.StartGame());
  ASSERT_TRUE(walk.WaitFor("Main menu: energy 5/5, coins 50"));
  WindowWalk::Pause(1);
  ASSERT_TRUE(walk.Press(kCollection));
  ASSERT_TRUE(walk.WaitFor("Collection: 9 / 30"));
  walk.StopGame();
  std::vector<std::string> owned = Starters();
  owned.push_back(won[0]);
  std::sort(owned.begin(), owned.end());
  EXPECT_EQ(Collection(walk.Log()), owned);
}

}  // namespace
}  // namespace qv
