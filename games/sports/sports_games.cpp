#include "games/sports/sports_games.h"

#include "games/sports/boxing/boxing.h"

namespace qv {

namespace {

constexpr SportsGameEntry kSportsGames[] = {
    {"Boxing", RegisterBoxingGame},
};

}  // namespace

std::span<const SportsGameEntry> SportsGames() { return kSportsGames; }

void RegisterSportsGames() {
  for (const SportsGameEntry& entry : kSportsGames) entry.registerGame();
}

}  // namespace qv
