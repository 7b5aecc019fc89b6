// Soak runs of the play scene: fifteen simulated minutes of random taps through runs, pauses, game
// overs and plays again. The run ends cleanly, the sanitizers (in their build) report nothing, and
// every game is placed at least once: the starter games on a new profile, every title with a template
// on a profile that owns the whole collection.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/catalogue/utilities.h"
#include "core/profile/save.h"
#include "core/profile/save_test_support.h"
#include "engine/platform/file_io.h"
#include "games/games.h"
#include "testing/ended_process.h"
#include "testing/temp_dir.h"

namespace {

using Soak = qv::CommandResult;

/// A player who has won every cartridge of the catalogue.
qv::Save WholeCollection() {
  qv::Save save = qv::StarterProfile();
  save.unlockedGames = qv::StringList();
  for (const qv::Utilities::GameInfo& info : qv::Utilities::overallGameInfo()) save.unlockedGames.Add(info.GetTitle());
  return save;
}

/// The titles this build can place: those of the group tables.
std::vector<std::string> TitlesWithTemplates() {
  std::vector<std::string> titles;
  for (const qv::GameTable table : qv::GameGroups())
    for (const qv::GameEntry& game : table) titles.emplace_back(game.title);
  return titles;
}

/// One soak run on a data folder of its own; with `profile`, that is the save file it starts from
/// (otherwise the run makes a new profile).
Soak RunSoak(unsigned seed, const std::string& debugGame = {}, int seconds = 900, const qv::Save* profile = nullptr) {
  // A fresh folder of its own: soak runs of other checkouts on this machine use the same seeds.
  const qv::TempDir tmp("qv-soak-" + std::to_string(seed));
  const std::string dir = tmp.path().string();
  Soak s;
  if (profile) {
    const std::vector<uint8_t> bytes = qv::SerializeSave(*profile);
    const qv::Status written = qv::WriteFileAtomically(dir + "/gamesave.save", bytes);
    if (!written) {
      s.output = "the profile could not be written: " + written.Message();
      return s;
    }
  }
  std::string cmd = std::string(QV_BINARY) + " --headless --scene Play --seconds " +
                    std::to_string(seconds) + " --taps random --seed " + std::to_string(seed) + " --data-dir '" + dir + "'";
  if (!debugGame.empty()) cmd += " --debug-game '" + debugGame + "'";
  return qv::RunCommand(cmd + " 2>&1");
}

/// Runs `count` soaks side by side, the i-th with `run(i)`.
template <typename F>
std::vector<Soak> SideBySide(size_t count, F run) {
  std::vector<Soak> results(count);
  std::vector<std::thread> runs;
  for (size_t i = 0; i < count; ++i) runs.emplace_back([&, i] { results[i] = run(i); });
  for (auto& t : runs) t.join();
  return results;
}

void ExpectClean(const Soak& s, const std::string& which) {
  EXPECT_EQ(s.code, 0) << which << ": " << s.output.substr(0, 4000);
  EXPECT_EQ(s.output.find("runtime error"), std::string::npos) << which << ": undefined behaviour";
  EXPECT_EQ(s.output.find("Sanitizer"), std::string::npos) << which << ": a sanitizer reported";
}

bool Placed(const Soak& s, const std::string& title) {
  return s.output.find("Placed \"" + title + "\"") != std::string::npos;
}

// Three seeds side by side; each must end cleanly, and together they place every starter game (one
// seed alone can end its runs before the last title comes up).
TEST(SoakRun, EndCleanlyAndTogetherPlaceEveryStarterGame) {
  const unsigned seeds[] = {3u, 4u, 5u};
  const std::vector<Soak> results = SideBySide(std::size(seeds), [&](size_t i) { return RunSoak(seeds[i]); });
  std::set<std::string> placed;
  for (size_t i = 0; i < results.size(); ++i) {
    ExpectClean(results[i], "seed " + std::to_string(seeds[i]));
    for (auto title : qv::Utilities::starterGames)
      if (Placed(results[i], std::string(title))) placed.insert(std::string(title));
  }
  for (auto title : qv::Utilities::starterGames) EXPECT_TRUE(placed.contains(std::string(title))) << "never placed: " << title;
}

// A player who owns the whole collection: eight seeds of runs as a player has them, side by side,
// each ending cleanly. Their runs place a dozen titles a seed or so, drawn at random; each title
// they all missed is then put on the first screen by the run's debug switch, on the same profile,
// for two simulated minutes of random taps, so every title this build has a template for is placed
// in a bounded time. (The runs are repeatable: a failure names its seed.)
TEST(SoakRun, AProfileOwningTheWholeCollectionPlacesEveryTitle) {
  constexpr unsigned kFirstSeed = 100, kSeeds = 8;
  const qv::Save profile = WholeCollection();
  const std::vector<Soak> runs =
      SideBySide(kSeeds, [&](size_t i) { return RunSoak(kFirstSeed + static_cast<unsigned>(i), {}, 900, &profile); });
  std::vector<std::string> missed = TitlesWithTemplates();
  for (size_t i = 0; i < runs.size(); ++i) {
    ExpectClean(runs[i], "seed " + std::to_string(kFirstSeed + i));
    std::erase_if(missed, [&](const std::string& title) { return Placed(runs[i], title); });
  }
  std::printf("%zu titles placed by %u seeds; %zu put on the first screen\n", TitlesWithTemplates().size() - missed.size(),
              kSeeds, missed.size());
  const std::vector<Soak> debugRuns = SideBySide(missed.size(), [&](size_t i) {
    return RunSoak(kFirstSeed + kSeeds + static_cast<unsigned>(i), missed[i], 120, &profile);
  });
  for (size_t i = 0; i < missed.size(); ++i) {
    ExpectClean(debugRuns[i], missed[i]);
    EXPECT_NE(debugRuns[i].output.find("Placed \"" + missed[i] + "\" on TV1"), std::string::npos) << "never placed: " << missed[i];
  }
}

// The games beyond the starter set, each put on the first screen by the run's debug switch and played
// through five simulated minutes of runs of random taps, all side by side (on a new profile, so the
// other screens hold starter games: the whole collection side by side is soaked above).
TEST(SoakRun, EveryWonGameBuiltPlaysThroughRunsOfRandomTaps) {
  const std::set<std::string> starters(qv::Utilities::starterGames.begin(), qv::Utilities::starterGames.end());
  std::vector<std::string> titles;
  for (const std::string& title : TitlesWithTemplates())
    if (!starters.contains(title)) titles.push_back(title);
  const std::vector<Soak> results =
      SideBySide(titles.size(), [&](size_t i) { return RunSoak(static_cast<unsigned>(40 + i), titles[i], 300); });
  for (size_t i = 0; i < titles.size(); ++i) {
    ExpectClean(results[i], titles[i]);
    EXPECT_NE(results[i].output.find("Placed \"" + titles[i] + "\" on TV1"), std::string::npos) << "never placed: " << titles[i];
  }
}

}  // namespace
