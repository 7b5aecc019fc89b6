/*
 * Checks the catalogue's size, order and exact-title lookup, and that every starter game is really
 * in it.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/catalogue/utilities.h"

namespace qv {
namespace {

TEST(Utilities, CatalogueHoldsThirtyDistinctTitlesWithTheirSpaces) {
  const auto games = Utilities::overallGameInfo();
  ASSERT_EQ(games.size(), Utilities::kGameCount);
  std::set<std::string> titles;
  for (const auto& g : games) {
    titles.insert(g.GetTitle());
    EXPECT_FALSE(g.GetTutorial().empty()) << g.GetTitle();
  }
  // A set drops repeats, so thirty rows with a shared title would give a smaller count here.
  EXPECT_EQ(titles.size(), 30u);
  EXPECT_EQ(games[1].GetTitle(), "Take Flight");
  EXPECT_EQ(games[29].GetTitle(), "Volleyball");
  EXPECT_NE(Utilities::FindGame("Turnip Farmer"), nullptr);
  EXPECT_EQ(Utilities::FindGame("TurnipFarmer"), nullptr);
  EXPECT_EQ(Utilities::FindGame(""), nullptr);
  for (auto s : Utilities::starterGames) EXPECT_NE(Utilities::FindGame(s), nullptr) << s;
  // Checked at compile time: 10 for the tutorial plus 5 without a game.
  static_assert(Utilities::staggerGameTime == 15);
}

}  // namespace
}  // namespace qv
