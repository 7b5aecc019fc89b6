// Soak runs of the play scene: fifteen simulated minutes of random taps through runs, pauses, game
// overs and plays again. The run ends cleanly, the sanitizers (in their build) report nothing, and
// every starter game is placed at least once.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/catalogue/utilities.h"
#include "games/games.h"
#include "testing/temp_dir.h"

namespace {

struct Soak {
  int code = -1;
  std::string output;
};

Soak RunSoak(unsigned seed, const std::string& debugGame = {}, int seconds = 900) {
  // A fresh folder of its own: soak runs of other checkouts on this machine use the same seeds.
  const qv::TempDir tmp("qv-soak-" + std::to_string(seed));
  const std::string dir = tmp.path().string();
  std::string cmd = std::string(QV_BINARY) + " --headless --scene Play --seconds " +
                    std::to_string(seconds) + " --taps random --seed " + std::to_string(seed) + " --data-dir '" + dir + "'";
  if (!debugGame.empty()) cmd += " --debug-game '" + debugGame + "'";
  cmd += " 2>&1";
  Soak s;
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) s.output.append(buf, n);
  const int status = ::pclose(p);
  s.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return s;
}

// Three seeds side by side; each must end cleanly, and together they place every starter game (one
// seed alone can end its runs before the last title comes up).
TEST(SoakRun, EndCleanlyAndTogetherPlaceEveryStarterGame) {
  const unsigned seeds[] = {3u, 4u, 5u};
  std::vector<Soak> results(std::size(seeds));
  std::vector<std::thread> runs;
  for (size_t i = 0; i < std::size(seeds); ++i) runs.emplace_back([&, i] { results[i] = RunSoak(seeds[i]); });
  for (auto& t : runs) t.join();
  std::set<std::string> placed;
  for (size_t i = 0; i < results.size(); ++i) {
    const Soak& s = results[i];
    EXPECT_EQ(s.code, 0) << "seed " << seeds[i] << ": " << s.output.substr(0, 4000);
    EXPECT_EQ(s.output.find("runtime error"), std::string::npos) << "seed " << seeds[i] << ": undefined behaviour";
    EXPECT_EQ(s.output.find("Sanitizer"), std::string::npos) << "seed " << seeds[i] << ": a sanitizer reported";
    for (auto title : qv::Utilities::starterGames)
      if (s.output.find("Placed \"" + std::string(title) + "\"") != std::string::npos) placed.insert(std::string(title));
  }
  for (auto title : qv::Utilities::starterGames) EXPECT_TRUE(placed.contains(std::string(title))) << "never placed: " << title;
}

// The games beyond the starter set are not in a new profile: each is put on the first screen by the
// run's debug switch and played through five simulated minutes of runs of random taps, all side by side.
TEST(SoakRun, EveryWonGameBuiltPlaysThroughRunsOfRandomTaps) {
  std::set<std::string> starters(qv::Utilities::starterGames.begin(), qv::Utilities::starterGames.end());
  std::vector<std::string> titles;
  for (const qv::GameTable table : qv::GameGroups())
    for (const qv::GameEntry& game : table)
      if (!starters.contains(game.title)) titles.emplace_back(game.title);
  std::vector<Soak> results(titles.size());
  std::vector<std::thread> runs;
  for (size_t i = 0; i < titles.size(); ++i)
    runs.emplace_back([&, i] { results[i] = RunSoak(static_cast<unsigned>(40 + i), titles[i], 300); });
  for (auto& t : runs) t.join();
  for (size_t i = 0; i < titles.size(); ++i) {
    const Soak& s = results[i];
    EXPECT_EQ(s.code, 0) << titles[i] << ": " << s.output.substr(0, 4000);
    EXPECT_EQ(s.output.find("runtime error"), std::string::npos) << titles[i] << ": undefined behaviour";
    EXPECT_EQ(s.output.find("Sanitizer"), std::string::npos) << titles[i] << ": a sanitizer reported";
    EXPECT_NE(s.output.find("Placed \"" + titles[i] + "\" on TV1"), std::string::npos) << "never placed: " << titles[i];
  }
}

}  // namespace
