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

#include "app/mouse_walk.h"
#include "core/catalogue/utilities.h"
#include "core/profile/save.h"
#include "core/profile/save_test_support.h"
#include "engine/platform/files.h"
#include "testing/temp_dir.h"
#include "tools/savecat/save_json.h"

namespace qv {
namespace {

// Pixels of the 1334 x 750 window (from the top-left) where the buttons are.
constexpr int kShopX = 217, kShopY = 605;
constexpr int kSpinX = 967, kSpinY = 525;
constexpr int kGreatX = 667, kGreatY = 525;
constexpr int kBackX = 247, kBackY = 615;
constexpr int kCollectionX = 517, kCollectionY = 605;
// The carousel's selection point, and the distance to a neighbouring cartridge.
constexpr int kCarouselX = 667, kCarouselY = 425;
constexpr int kNeighbour = 260;

/// Writes the profile of a fresh data folder as a player would repair one: JSON through savecat.
bool WriteWithSavecat(const MouseWalk& walk, int coins) {
  Save save = StarterProfile();
  save.coins = coins;
  save.energy = 5;
  save.seenTutorial = true;
  save.hasPerformedChecks = true;
  save.bgMusicBool = false;
  std::filesystem::remove_all(walk.dir);
  std::filesystem::create_directories(walk.dir);
  const std::string json = walk.dir + ".json";
  std::ofstream(json) << SaveToJson(save);
  const std::string cmd = "'" + std::string(QV_SAVECAT) + "' --write '" + json + "' '" + walk.dir + "/gamesave.save'";
  return std::system(cmd.c_str()) == 0;
}

/// Every log line that starts with `prefix`, with the prefix taken off.
std::vector<std::string> LinesAfter(const std::string& log, const std::string& prefix) {
  std::vector<std::string> out;
  std::istringstream in(ReadText(log));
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

/// A drag with the left button along y from x0 to x1 in small steps; it holds still before letting
/// go, so the cards settle where they were let go rather than coasting on.
std::string Drag(int x0, int x1, int y) {
  std::string out = "xdotool mousemove " + std::to_string(x0) + " " + std::to_string(y) + " mousedown 1; sleep 0.1; ";
  constexpr int kSteps = 20;
  for (int i = 1; i <= kSteps; ++i)
    out += "xdotool mousemove " + std::to_string(x0 + (x1 - x0) * i / kSteps) + " " + std::to_string(y) + "; sleep 0.03; ";
  return out + "sleep 0.5; xdotool mouseup 1; ";
}

std::vector<std::string> Starters() {
  return {Utilities::starterGames.begin(), Utilities::starterGames.end()};
}

TEST(ShopWalk, TwoSpinsInAWindowWinTwoGamesThatTheCollectionShowsInPlace) {
  if (!MouseWalk::Possible()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  const TempDir tmp("qv-mouse-shop");
  const MouseWalk walk{(tmp.path() / "walk").string()};
  ASSERT_TRUE(WriteWithSavecat(walk, 250));
  const std::string steps =
      walk.WaitFor("^Main menu: energy 5/5, coins 250") + "sleep 1; " + walk.Press(kShopX, kShopY) + "sleep 1; " +
      // Two spins, each closed on its won cartridge; the page takes presses again once the claw is back.
      walk.Press(kSpinX, kSpinY) + walk.WaitFor("^Shop: won .* 150 left") + walk.Press(kGreatX, kGreatY) + "sleep 2; " +
      walk.Press(kSpinX, kSpinY) + walk.WaitFor("^Shop: won .* 50 left") + walk.Press(kGreatX, kGreatY) + "sleep 2; " +
      // 50 coins: the third press does nothing.
      MouseWalk::Click(kSpinX, kSpinY) + "sleep 2; " +
      walk.Press(kBackX, kBackY) + "sleep 1; " + walk.Press(kCollectionX, kCollectionY) +
      walk.WaitFor("^Collection: 10 / 30") + walk.WaitFor("^Collection: Archery at the selection point") +
      // The carousel: two notches of the wheel, a drag two cartridges to the left, a press on the
      // cartridge right of the middle.
      "xdotool mousemove " + std::to_string(kCarouselX) + " " + std::to_string(kCarouselY) +
      " click --repeat 2 --delay 30 5; sleep 1.5; " + Drag(kCarouselX, kCarouselX - 2 * kNeighbour, kCarouselY) +
      "sleep 2; " + MouseWalk::Click(kCarouselX + kNeighbour, kCarouselY) + "sleep 1.5; ";
  ASSERT_EQ(walk.Run(steps, true), 0) << "the walk did not get through; the game logged:\n" << ReadText(walk.log);

  const std::vector<std::string> won = Won(walk.log);
  ASSERT_EQ(won.size(), 2u) << ReadText(walk.log);
  EXPECT_NE(won[0], won[1]);
  std::vector<std::string> owned = Starters();
  for (const std::string& w : won) {
    EXPECT_EQ(std::count(owned.begin(), owned.end(), w), 0) << w << " was owned already";
    owned.push_back(w);
  }
  std::sort(owned.begin(), owned.end());
  EXPECT_EQ(Collection(walk.log), owned) << "the won games stand in their alphabetical place";
  const std::vector<std::string> rests = LinesAfter(walk.log, "Collection: ");
  auto rested = [&](size_t item) {
    return std::find(rests.begin(), rests.end(), owned[item] + " at the selection point") != rests.end();
  };
  EXPECT_TRUE(rested(2)) << "the wheel";
  EXPECT_TRUE(rested(4)) << "the drag";
  EXPECT_EQ(rests.back(), owned[5] + " at the selection point") << "the press";
  const auto disk = DeserializeSave(*ReadFileBytes(walk.dir + "/gamesave.save"));
  ASSERT_TRUE(disk);
  EXPECT_EQ(disk->coins, 50);
  EXPECT_EQ(disk->unlockedGames.size(), 10u);
}

// The game is killed while the claw is on its way: the spin was written as it started, so the next
// start shows the coins spent and the game won, together.
TEST(ShopWalk, AGameKilledDuringASpinComesBackWithCoinsAndCollectionAgreeing) {
  if (!MouseWalk::Possible()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  const TempDir tmp("qv-mouse-shop-kill");
  const MouseWalk walk{(tmp.path() / "walk").string()};
  ASSERT_TRUE(WriteWithSavecat(walk, 150));
  const std::string spin = walk.WaitFor("^Main menu: energy 5/5, coins 150") + "sleep 1; " +
                           walk.Press(kShopX, kShopY) + "sleep 1; " + walk.Press(kSpinX, kSpinY) +
                           walk.WaitFor("^Shop: won ") +
                           // Saves go to the disk from a writer thread: the kill comes once the spin's
                           // write is there, while the claw is still on its way.
                           "for i in $(seq 200); do '" + std::string(QV_SAVECAT) + "' '" + walk.dir +
                           "/gamesave.save' 2>/dev/null | grep -q '\"coins\": 50,' && break; sleep 0.05; done; "
                           "kill -9 $game; ";
  ASSERT_EQ(walk.Run(spin, true), 0) << "the spin did not start; the game logged:\n" << ReadText(walk.log);
  const std::vector<std::string> won = Won(walk.log);
  ASSERT_EQ(won.size(), 1u);

  const std::string again = walk.WaitFor("^Main menu: energy 5/5, coins 50") + "sleep 1; " +
                            walk.Press(kCollectionX, kCollectionY) + walk.WaitFor("^Collection: 9 / 30");
  ASSERT_EQ(walk.Run(again, true), 0) << "the restart did not agree; the game logged:\n" << ReadText(walk.log);
  std::vector<std::string> owned = Starters();
  owned.push_back(won[0]);
  std::sort(owned.begin(), owned.end());
  EXPECT_EQ(Collection(walk.log), owned);
}

}  // namespace
}  // namespace qv
