#include "games/sports/sports_games.h"

#include "games/sports/boxing/boxing.h"
#include "games/sports/time_to_skate/halfpipe.h"
#include "games/sports/vaulter/vaulter.h"

namespace qv {

namespace {

constexpr SportsGameEntry kSportsGames[] = {
    {"Boxing", RegisterBoxingGame},
    {"Time To Skate", RegisterTimeToSkateGame},
    {"Vaulter", RegisterVaulterGame},
};

}  // namespace

std::span<const SportsGameEntry> SportsGames() { return kSportsGames; }

void RegisterSportsGames() {
  for (const SportsGameEntry& entry : kSportsGames) entry.registerGame();
}

}  // namespace qv
