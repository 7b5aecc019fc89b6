// Soak runs of the play scene: fifteen simulated minutes of random taps through runs, pauses, game
// overs and plays again. The run ends cleanly, the sanitizers (in their build) report nothing, and
// every starter game is placed at least once; with a profile that owns the whole collection, every
// game this build holds is placed at least once.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/catalogue/utilities.h"
#include "core/game/game_table.h"
#include "core/profile/save.h"
#include "core/profile/save_test_support.h"
#include "core/profile/user_data.h"
#include "games/games.h"

namespace {

struct Soak {
  int code = -1;
  std::string output;
};

/// Every title this build has a game for.
std::vector<std::string> BuiltTitles() {
  std::vector<std::string> titles;
  for (qv::GameTable table : qv::GameGroups())
    for (const qv::GameEntry& game : table) titles.emplace_back(game.title);
  return titles;
}

/// A new player's profile that owns every built title, written where the run will read it.
void WriteOwnerProfile(const std::string& dir) {
  qv::Save save = qv::StarterProfile();
  for (const std::string& title : BuiltTitles())
    if (!save.unlockedGames.Contains(title)) save.unlockedGames.Add(title);
  const std::vector<uint8_t> bytes = qv::SerializeSave(save);
  std::ofstream out(dir + "/" + qv::UserData::kSaveFileName, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// One soak run; with `debugGame`, that title stands on the first screen from the start of each run
/// (the run's debug switch, with its short timings) and the profile owns every built title.
Soak RunSoak(unsigned seed, const std::string& debugGame = {}, int seconds = 900) {
  const bool ownsAll = !debugGame.empty();
  const std::string dir =
      std::string(::testing::TempDir()) + "/qv-soak-" + (ownsAll ? "all-" : "") + std::to_string(seed);
  std::filesystem::remove_all(dir);
  if (ownsAll) {
    std::filesystem::create_directories(dir);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    WriteOwnerProfile(dir);
  }
  std::string cmd = std::string(QV_BINARY) + " --headless --scene Play --seconds " + std::to_string(seconds) +
                    " --taps random --seed " + std::to_string(seed) + " --data-dir '" + dir + "'";
  if (ownsAll) cmd += " --debug-game '" + debugGame + "'";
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

// Every game this build holds, each on the first screen through runs of random taps, with a profile
// that owns the whole collection so that the other screens draw from all of it too.
TEST(SoakRun, EveryBuiltGameEndsCleanlyOnTheFirstScreen) {
  constexpr int kSeconds = 180;
  constexpr size_t kSideBySide = 4;
  const std::vector<std::string> titles = BuiltTitles();
  std::vector<Soak> results(titles.size());
  for (size_t from = 0; from < titles.size(); from += kSideBySide) {
    std::vector<std::thread> runs;
    for (size_t i = from; i < std::min(titles.size(), from + kSideBySide); ++i)
      runs.emplace_back([&, i] { results[i] = RunSoak(static_cast<unsigned>(20 + i), titles[i], kSeconds); });
    for (auto& t : runs) t.join();
  }
  for (size_t i = 0; i < titles.size(); ++i) {
    const Soak& s = results[i];
    EXPECT_EQ(s.code, 0) << titles[i] << ": " << s.output.substr(0, 4000);
    EXPECT_EQ(s.output.find("runtime error"), std::string::npos) << titles[i] << ": undefined behaviour";
    EXPECT_EQ(s.output.find("Sanitizer"), std::string::npos) << titles[i] << ": a sanitizer reported";
    EXPECT_NE(s.output.find("Placed \"" + titles[i] + "\" on TV1"), std::string::npos) << "never placed: " << titles[i];
  }
}

}  // namespace
