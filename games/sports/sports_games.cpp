#include "games/sports/sports_games.h"

#include <iterator>

#include "games/sports/sports_game_headers.h"

namespace qv {

namespace {

// One line per game folder, in catalogue order: the title and the function that registers the
// game's art, sounds and templates.
constexpr GameEntry kSportsGames[] = {
    {"Boxing", RegisterBoxingGame},
    {"Penalties", RegisterPenaltiesGame},
    {"Frisbee", RegisterFrisbeeGame},
    {"Time To Skate", RegisterTimeToSkateGame},
    {"Vaulter", RegisterVaulterGame},
    {"Rugby", RegisterRugbyGame},
    {"Volleyball", RegisterVolleyballGame},
};
static_assert(std::size(kSportsGames) == QV_GAME_FOLDERS, "every game folder of games/sports has one line here");

}  // namespace

GameTable SportsGames() { return kSportsGames; }

}  // namespace qv
