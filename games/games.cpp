/*
 * Gathers the game tables of all groups and feeds them to registration: GameGroups calls each
 * listed group function in turn, and RegisterAllGames hands every resulting table to
 * RegisterGames. The last function only reports, joining the titles without a template into one
 * log line.
 */
#include "games/games.h"

#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "games/arcade/arcade_games.h"
#include "games/puzzle/puzzle_games.h"
#include "games/sports/sports_games.h"
#include "games/starter/starter_games.h"

namespace qv {

namespace {

// One line per folder listed in games/CMakeLists.txt.
constexpr GameTable (*kGroups[])() = {
    StarterGames,
    SportsGames,
    ArcadeGames,
    PuzzleGames,
};
static_assert(std::size(kGroups) == QV_GAME_GROUPS, "every group of games/CMakeLists.txt has one line here");

}  // namespace

std::vector<GameTable> GameGroups() {
  std::vector<GameTable> groups;
  for (auto group : kGroups) groups.push_back(group());
  return groups;
}

void RegisterAllGames() {
  for (GameTable table : GameGroups()) RegisterGames(table);
}

void LogTitlesWithoutTemplate() {
  const std::vector<std::string> missing = TitlesWithoutTemplate();
  if (missing.empty()) return;
  std::string line = "No template in this build for " + std::to_string(missing.size()) + " titles:";
  // The first title follows a space, later ones a comma: A and B end as "2 titles: "A", "B"".
  for (size_t i = 0; i < missing.size(); ++i) line += (i ? ", \"" : " \"") + missing[i] + "\"";
  Debug::Log(line);
}

}  // namespace qv
