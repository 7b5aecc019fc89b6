#include <gtest/gtest.h>

#include <fstream>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <sys/wait.h>

#include <filesystem>

#include "core/profile/save.h"
#include "core/profile/save_test_support.h"
#include "engine/platform/files.h"
#include "testing/temp_dir.h"
#include "app/mouse_walk.h"

// The executable as a player or a script starts it: exit codes and messages.
namespace {

using qv::MouseWalk;

struct ProcessResult {
  int code;
  std::string output;
};

ProcessResult Quadvision(const std::string& args) {
  const std::string cmd = std::string(QV_BINARY) + " " + args + " 2>&1";
  ProcessResult r{0, {}};
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  const int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(Executable, HeadlessRunExitsCleanly) {
  const ProcessResult r = Quadvision("--headless --seconds 2 --seed 3 --data-dir " + std::string(::testing::TempDir()) + "/qv-app");
  EXPECT_EQ(r.code, 0) << r.output;
}

TEST(Executable, BadOptionsAndScenesExitTwoWithAMessage) {
  const struct {
    const char* args;
    const char* message;
  } cases[] = {{"--headless --bogus", "unknown option \"--bogus\""},
               {"--headless --scene Nowhere --seconds 1", "unknown scene \"Nowhere\""},
               {"--headless --seconds x", "--seconds needs"},
               {"--headless --scene Play --debug-game Nope", "--debug-game needs a title"}};
  for (const auto& c : cases) {
    const ProcessResult r = Quadvision(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}

TEST(Executable, AnUnusableDataFolderIsToldOnScreenAndPlayGoesOn) {
  const std::string file = std::string(::testing::TempDir()) + "/qv-not-a-folder";
  { std::ofstream(file) << "a file where the data folder should be"; }
  for (const std::string& dir : {file, std::string("/proc/quadvision-data")}) {
    const ProcessResult r = Quadvision("--headless --seconds 2 --seed 3 --data-dir " + dir);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("[toast] Progress is not being saved"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[toast] Progress is not being saved", r.output.find("[toast] Progress") + 1),
              std::string::npos)
        << "one notice only";
  }
}

TEST(Executable, DebugGameGoesOnTheFirstScreenAtOnce) {
  const ProcessResult r = Quadvision("--headless --scene Play --seconds 1 --seed 2 --debug-game \"Colour Match\" --data-dir " +
                                     std::string(::testing::TempDir()) + "/qv-debug-game");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("Placed \"Colour Match\" on TV1"), std::string::npos) << r.output;
}

TEST(Executable, HeadlessScreenshotIsAPng) {
  const std::string dir = std::string(::testing::TempDir()) + "/qv-shot";
  const std::string png = dir + "/start.png";
  std::remove(png.c_str());
  const ProcessResult r = Quadvision("--headless --seconds 1 --data-dir " + dir + " --screenshot " + png);
  ASSERT_EQ(r.code, 0) << r.output;
  FILE* f = std::fopen(png.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char magic[8] = {};
  EXPECT_EQ(std::fread(magic, 1, 8, f), 8u);
  std::fclose(f);
  EXPECT_EQ(magic[1], 'P');
  EXPECT_EQ(magic[2], 'N');
  EXPECT_EQ(magic[3], 'G');
}

// The window mode on a virtual display: it opens, draws, writes its picture and closes cleanly.
TEST(Executable, WindowModeRunsUnderAVirtualDisplay) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string dir = std::string(::testing::TempDir()) + "/qv-window";
  const std::string png = dir + "/window.png";
  std::remove(png.c_str());
  // The display and GL drivers keep allocations until exit; leak checking of our own code is done
  // by the headless runs, so it is off for this child.
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1400x800x24' " + std::string(QV_BINARY) +
                          " --seconds 1 --data-dir " + dir + " --screenshot " + png + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  FILE* f = std::fopen(png.c_str(), "rb");
  EXPECT_NE(f, nullptr);
  if (f) std::fclose(f);
}

// A player in a real window, with the mouse, on a new profile: answers the start scene's question,
// presses Play in the main menu, skips the tutorial offer, and the run places its first game with one
// energy spent; the pause screen's menu button brings back the main menu showing that energy.
TEST(Executable, AWindowIsPlayedWithTheMouse) {
  if (!MouseWalk::Possible()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  // A folder of its own, so that walks of other checkouts on this machine never share its log.
  const qv::TempDir tmp("qv-mouse");
  const MouseWalk walk{(tmp.path() / "walk").string()};
  const std::string steps =
      // Reference layout, 1334 x 750: "Not now" on the sign-in question; the menu on a new profile.
      walk.Press(817, 590) + walk.WaitFor("^Main menu: energy 5/5, coins 0") + "sleep 1; " +
      // Play, then "Just play" on the tutorial offer; the run places its games.
      walk.Press(667, 365) + walk.Press(667, 525) + walk.WaitFor("^Placed ") +
      // The pause button, then the pause screen's menu button.
      "sleep 1; " + walk.Press(667, 697) + walk.Press(667, 630) + walk.WaitFor("^Main menu: energy 4/5");
  EXPECT_EQ(walk.Run(steps), 0) << "the walk did not get through; the game logged:\n" << qv::ReadText(walk.log);
}

// Energy in a window, with the mouse: a player with one unit and 100 coins spends it on a run, comes
// back to 0/5 and the countdown, meets the energy warning on Play, skips its video for nothing, watches
// it to the end for 2/5, then buys a refill in the energy shop with coins and uses it.
TEST(Executable, EnergyInAWindowWithTheMouse) {
  if (!MouseWalk::Possible()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  const qv::TempDir tmp("qv-mouse-energy");
  const MouseWalk walk{(tmp.path() / "walk").string()};
  qv::Save save = qv::StarterProfile();
  save.energy = 1;
  save.energyTimer = 1000.f;
  save.coins = 100;
  save.seenTutorial = true;
  ASSERT_TRUE(walk.WriteProfile(save));
  using W = MouseWalk;
  const std::string steps =
      walk.WaitFor("^Main menu: energy 1/5, coins 100") + "sleep 1; " +
      // Play spends the last unit; the pause screen's menu button comes back to 0/5.
      walk.Press(667, 365) + walk.WaitFor("^Placed ") + "sleep 1; " + walk.Press(667, 697) +
      walk.Press(667, 630) + walk.WaitFor("^Main menu: energy 0/5") + "sleep 1; " +
      // Play with no energy: the warning. Its video, skipped, gives nothing.
      walk.Press(667, 365) + walk.Press(442, 525) + "sleep 1.5; " + W::Click(667, 605) + "sleep 1; " +
      walk.Never("a video gave energy", "a skipped video paid") +
      // Watched to its end, it gives two units.
      walk.Press(442, 525) + walk.WaitFor("^Main menu: a video gave energy, now 2/5") +
      // The energy shop: a refill bought with coins, then used.
      walk.Press(804, 48) + walk.Press(497, 495) + walk.WaitFor("^Energy shop: bought a refill, 1 stored") +
      walk.Press(877, 385) + walk.WaitFor("^Energy shop: used a refill, 0 stored");
  EXPECT_EQ(walk.Run(steps, true), 0) << "the walk did not get through; the game logged:\n" << qv::ReadText(walk.log);
}

// The menu's extras in a window, with the mouse: the stats pop-up's submit warns a signed-out player,
// who signs in from the warning and submits; Very Fast is picked for the runs; the Facebook page gives
// its coins once; a run starts; and the stats pop-up's quit ends the game.
TEST(Executable, LeaderboardSpeedAndBonusInAWindowWithTheMouse) {
  if (!MouseWalk::Possible()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  const qv::TempDir tmp("qv-mouse-extras");
  const MouseWalk walk{(tmp.path() / "walk").string()};
  qv::Save save = qv::StarterProfile();
  save.energy = 5;
  save.highScore = 777;
  save.seenTutorial = true;
  ASSERT_TRUE(walk.WriteProfile(save));
  using W = MouseWalk;
  const std::string steps =
      walk.WaitFor("^Main menu: energy 5/5, coins 0") + "sleep 1; " +
      // Stats, then its submit while signed out: the warning. Its sign-in asks; yes signs in.
      walk.Press(1117, 605) + walk.Press(537, 415) +
      walk.WaitFor("^Main menu: Please sign in to google play services to submit") +
      walk.Press(527, 499) + "sleep 1; " + W::Click(542, 475) + walk.WaitFor("^Game services: the player signed in") +
      walk.Press(537, 415) + walk.WaitFor("^Main menu: Submitted successfully to leaderboard") +
      walk.Press(807, 499) + walk.Press(797, 525) +
      // The start speed: "4" is Very Fast.
      walk.Press(667, 465) + walk.Press(867, 365) + walk.Press(537, 525) +
      walk.WaitFor("^Main menu: runs start at speed 4") + "sleep 1; " +
      // The Facebook page, twice: the bonus comes once.
      W::Click(497, 705) + walk.WaitFor("^Social page: asked for .fb://") +
      walk.WaitFor("^Social page: no app took over; asked for .https://www.facebook.com/") +
      walk.WaitFor("^Main menu: the Facebook page gave 50 coins, now 50") + "sleep 2; " +
      W::Click(497, 705) + "sleep 2.5; " + walk.Never("now 100", "a second visit paid") +
      // A run starts; the pause screen's menu button comes back.
      walk.Press(667, 365) + walk.WaitFor("^Placed ") + "sleep 1; " + walk.Press(667, 697) +
      walk.Press(667, 630) + walk.WaitFor("^Main menu: energy 4/5") + "sleep 1; " +
      // Stats, then its quit: the game ends by itself.
      walk.Press(1117, 605) + walk.Press(537, 525) +
      "for i in $(seq 50); do kill -0 $game 2>/dev/null || break; sleep 0.2; done; "
      "kill -0 $game 2>/dev/null && { echo 'quit did not end the game'; kill $game; kill $xvfb; exit 1; }; ";
  EXPECT_EQ(walk.Run(steps, true), 0) << "the walk did not get through; the game logged:\n" << qv::ReadText(walk.log);
}

}  // namespace
