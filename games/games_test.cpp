// The games of every group against the catalogue: each built title is a catalogue title, appears
// once, and has its template once its group is registered; the start-up log names the rest.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/catalogue/utilities.h"
#include "core/game/game_table.h"
#include "engine/core/log.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/games.h"
#include "testing/test_world.h"

namespace qv {
namespace {

TEST(GameGroups, EveryBuiltTitleIsInTheCatalogueOnceAndHasItsTemplate) {
  TestWorld tw;
  RegisterAllGames();
  std::set<std::string> seen;
  for (GameTable table : GameGroups()) {
    EXPECT_FALSE(table.empty());
    for (const GameEntry& game : table) {
      EXPECT_NE(Utilities::FindGame(game.title), nullptr) << "not a catalogue title: " << game.title;
      EXPECT_TRUE(seen.insert(game.title).second) << "listed twice: " << game.title;
      EXPECT_TRUE(Resources::Has<Prefab>(GameTemplatePath(game.title))) << "no template: " << game.title;
    }
  }
  for (const std::string& title : TitlesWithoutTemplate()) EXPECT_EQ(seen.count(title), 0u) << title;
}

TEST(GameGroups, TheLogNamesEveryTitleWithoutATemplateInOneLine) {
  TestWorld tw;
  RegisterAllGames();
  const std::vector<std::string> missing = TitlesWithoutTemplate();
  LogCapture log;
  LogTitlesWithoutTemplate();
  if (missing.empty()) {
    EXPECT_TRUE(log.lines().empty());
    return;
  }
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains(std::to_string(missing.size()) + " titles"));
  for (const std::string& title : missing) EXPECT_TRUE(log.Contains("\"" + title + "\"")) << title;
  EXPECT_FALSE(log.Contains("\"Archery\""));
}

}  // namespace
}  // namespace qv
