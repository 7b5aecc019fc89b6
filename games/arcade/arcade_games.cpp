#include "games/arcade/arcade_games.h"

#include <iterator>

#include "games/arcade/arcade_game_headers.h"

namespace qv {

namespace {

// One line per game folder: the catalogue title and the function that registers the game's art,
// sounds and templates.
constexpr GameEntry kArcadeGames[] = {
    {"Take Flight", RegisterTakeFlightGame},
    {"Breakout", RegisterBreakoutGame},
    {"Swordfight", RegisterSwordfightGame},
    {"Tanks", RegisterTanksGame},
    {"Invaders", RegisterInvadersGame},
    {"Earth Defence", RegisterEarthDefenceGame},
    {"Pong", RegisterPongGame},
    {"Snake", RegisterSnakeGame},
};
static_assert(std::size(kArcadeGames) == QV_GAME_FOLDERS, "every game folder of games/arcade has one line here");

}  // namespace

GameTable ArcadeGames() { return kArcadeGames; }

}  // namespace qv
