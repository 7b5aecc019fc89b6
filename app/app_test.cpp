#include <gtest/gtest.h>

#include <fstream>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <unistd.h>
#include <sys/wait.h>

#include <filesystem>

#include "core/profile/save.h"
#include "core/profile/save_test_support.h"
#include "engine/platform/files.h"
#include "testing/ended_process.h"
#include "testing/temp_dir.h"
#include "app/window_walk.h"

// The executable as a player or a script starts it: exit codes and messages.
namespace {

using qv::WindowWalk;

using ProcessResult = qv::CommandResult;

ProcessResult Quadvision(const std::string& args) {
  return qv::RunCommand(std::string(QV_BINARY) + " " + args + " 2>&1");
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

// Pixels of the 1334 x 750 window (from the top-left): the main menu's Play, the run's pause button
// and the pause screen's menu button.
constexpr std::pair<int, int> kPlay{667, 365};
constexpr std::pair<int, int> kPause{667, 697};
constexpr std::pair<int, int> kPauseMenu{667, 630};

// Once a run has placed its games: the pause button, then the pause screen's menu button; the main
// menu comes back showing `energy`.
void BackToTheMenu(WindowWalk& walk, const std::string& energy) {
  ASSERT_TRUE(walk.WaitFor("Placed "));
  WindowWalk::Pause(1);
  ASSERT_TRUE(walk.Press(kPause));
  ASSERT_TRUE(walk.Press(kPauseMenu));
  ASSERT_TRUE(walk.WaitFor("Main menu: energy " + energy));
}

// A player in a real window, with the mouse, on a new profile: answers the start scene's question,
// presses Play in the main menu, skips the tutorial offer, and the run places its first game with one
// energy spent; the pause screen's menu button brings back the main menu showing that energy.
TEST(Executable, AWindowIsPlayedWithTheMouse) {
  if (!WindowWalk::Possible()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  // A folder of its own, so that walks of other checkouts on this machine never share its log.
  const qv::TempDir tmp("qv-mouse");
  WindowWalk walk{QV_BINARY, QV_SAVECAT, (tmp.path() / "walk").string()};
  ASSERT_TRUE(walk.StartGame());
  // Reference layout, 1334 x 750: "Not now" on the sign-in question; the menu on a new profile.
  ASSERT_TRUE(walk.Press({817, 590}));
  ASSERT_TRUE(walk.WaitFor("Main menu: energy 5/5, coins 0"));
  WindowWalk::Pause(1);
  // Play, then "Just play" on the tutorial offer; the run places its games and the menu comes back.
  ASSERT_TRUE(walk.Press(kPlay));
  ASSERT_TRUE(walk.Press({667, 525}));
  BackToTheMenu(walk, "4/5");
}

// Energy in a window, with the mouse: a player with one unit and 100 coins spends it on a run, comes
// back to 0/5 and the countdown, meets the energy warning on Play, skips its video for nothing, watches
// it to the end for 2/5, then buys a refill in the energy shop with coins and uses it.
TEST(Executable, EnergyInAWindowWithTheMouse) {
  if (!WindowWalk::Possible()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  const qv::TempDir tmp("qv-mouse-energy");
  WindowWalk walk{QV_BINARY, QV_SAVECAT, (tmp.path() / "walk").string()};
  qv::Save save = qv::StarterProfile();
  save.energy = 1;
  save.energyTimer = 1000.f;
  save.coins = 100;
  save.seenTutorial = true;
  ASSERT_TRUE(walk.WriteProfile(save));
  ASSERT_TRUE(walk.StartGame());
  ASSERT_TRUE(walk.WaitFor("Main menu: energy 1/5, coins 100"));
  WindowWalk::Pause(1);
  // Play spends the last unit; the pause screen's menu button comes back to 0/5.
  ASSERT_TRUE(walk.Press(kPlay));
  ASSERT_NO_FATAL_FAILURE(BackToTheMenu(walk, "0/5"));
  WindowWalk::Pause(1);
  // Play with no energy: the warning. Its video, skipped, gives nothing.
  ASSERT_TRUE(walk.Press(kPlay));
  ASSERT_TRUE(walk.Press({442, 525}));
  WindowWalk::Pause(1.5);
  WindowWalk::Click({667, 605});
  WindowWalk::Pause(1);
  ASSERT_FALSE(walk.Logged("a video gave energy")) << "a skipped video paid";
  // Watched to its end, it gives two units.
  ASSERT_TRUE(walk.Press({442, 525}));
  ASSERT_TRUE(walk.WaitFor("Main menu: a video gave energy, now 2/5"));
  // The energy shop: a refill bought with coins, then used.
  ASSERT_TRUE(walk.Press({804, 48}));
  ASSERT_TRUE(walk.Press({497, 495}));
  ASSERT_TRUE(walk.WaitFor("Energy shop: bought a refill, 1 stored"));
  ASSERT_TRUE(walk.Press({877, 385}));
  EXPECT_TRUE(walk.WaitFor("Energy shop: used a refill, 0 stored"));
}

// The menu's extras in a window, with the mouse: the stats pop-up's submit warns a signed-out player,
// who signs in from the warning and submits; Very Fast is picked for the runs; the Facebook page gives
// its coins once; a run starts; and the stats pop-up's quit ends the game.
TEST(Executable, LeaderboardSpeedAndBonusInAWindowWithTheMouse) {
  if (!WindowWalk::Possible()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  const qv::TempDir tmp("qv-mouse-extras");
  WindowWalk walk{QV_BINARY, QV_SAVECAT, (tmp.path() / "walk").string()};
  qv::Save save = qv::StarterProfile();
  save.energy = 5;
  save.highScore = 777;
  save.seenTutorial = true;
  ASSERT_TRUE(walk.WriteProfile(save));
  ASSERT_TRUE(walk.StartGame());
  ASSERT_TRUE(walk.WaitFor("Main menu: energy 5/5, coins 0"));
  WindowWalk::Pause(1);
  // Stats, then its submit while signed out: the warning. Its sign-in asks; yes signs in.
  ASSERT_TRUE(walk.Press({1117, 605}));
  ASSERT_TRUE(walk.Press({537, 415}));
  ASSERT_TRUE(walk.WaitFor("Main menu: Please sign in to google play services to submit"));
  ASSERT_TRUE(walk.Press({527, 499}));
  WindowWalk::Pause(1);
  ASSERT_TRUE(walk.ClickUntil({542, 475}, "Game services: the player signed in"));
  ASSERT_TRUE(walk.Press({537, 415}));
  ASSERT_TRUE(walk.WaitFor("Main menu: Submitted successfully to leaderboard"));
  ASSERT_TRUE(walk.Press({807, 499}));
  ASSERT_TRUE(walk.Press({797, 525}));
  // The start speed: "4" is Very Fast.
  ASSERT_TRUE(walk.Press({667, 465}));
  ASSERT_TRUE(walk.Press({867, 365}));
  ASSERT_TRUE(walk.Press({537, 525}));
  ASSERT_TRUE(walk.WaitFor("Main menu: runs start at speed 4"));
  WindowWalk::Pause(1);
  // The Facebook page, twice: the bonus comes once.
  WindowWalk::Click({497, 705});
  ASSERT_TRUE(walk.WaitFor("Social page: asked for \"fb://"));
  ASSERT_TRUE(walk.WaitFor("Social page: no app took over; asked for \"https://www.facebook.com/"));
  ASSERT_TRUE(walk.WaitFor("Main menu: the Facebook page gave 50 coins, now 50"));
  WindowWalk::Pause(2);
  WindowWalk::Click({497, 705});
  WindowWalk::Pause(2.5);
  ASSERT_FALSE(walk.Logged("now 100")) << "a second visit paid";
  // A run starts; the pause screen's menu button comes back.
  ASSERT_TRUE(walk.Press(kPlay));
  ASSERT_NO_FATAL_FAILURE(BackToTheMenu(walk, "4/5"));
  WindowWalk::Pause(1);
  // Stats, then its quit: the game ends by itself.
  ASSERT_TRUE(walk.Press({1117, 605}));
  ASSERT_TRUE(walk.Press({537, 525}));
  EXPECT_TRUE(walk.Ends(10.0)) << "quit did not end the game";
}

}  // namespace
