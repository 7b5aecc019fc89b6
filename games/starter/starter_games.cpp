#include "games/starter/starter_games.h"

#include <iterator>

#include "games/starter/starter_game_headers.h"

namespace qv {

namespace {

// One line per game folder: the catalogue title and the function that registers the game's art,
// sounds and templates.
constexpr GameEntry kStarterGames[] = {
    {"Platformer", RegisterPlatformerGame},
    {"Archery", RegisterArcheryGame},
    {"PaperBoy", RegisterPaperBoyGame},
    {"Colour Match", RegisterColourMatchGame},
    {"Fishing", RegisterFishingGame},
    {"Turnip Farmer", RegisterTurnipFarmerGame},
    {"Duel", RegisterDuelGame},
    {"Crossing", RegisterCrossingGame},
};
static_assert(std::size(kStarterGames) == QV_GAME_FOLDERS, "every game folder of games/starter has one line here");

}  // namespace

GameTable StarterGames() { return kStarterGames; }

}  // namespace qv
