#include "games/puzzle/puzzle_games.h"

#include <iterator>

#include "games/puzzle/puzzle_game_headers.h"

namespace qv {

namespace {

// One line per game folder: the catalogue title and the function that registers the game's art,
// sounds and templates.
constexpr GameEntry kPuzzleGames[] = {
    {"Excavator", RegisterExcavatorGame},
    {"Hop To It", RegisterHopToItGame},
    {"Ice Cream Van", RegisterIceCreamVanGame},
    {"Labyrinth", RegisterLabyrinthGame},
    {"Slider", RegisterSliderGame},
    {"Swapper", RegisterSwapperGame},
    {"Train Conductor", RegisterTrainConductorGame},
};
static_assert(std::size(kPuzzleGames) == QV_GAME_FOLDERS, "every game folder of games/puzzle has one line here");

}  // namespace

GameTable PuzzleGames() { return kPuzzleGames; }

}  // namespace qv
