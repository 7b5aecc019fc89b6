// The table of the puzzle and timing games.
#pragma once

#include "core/game/game_table.h"

namespace qv {

GameTable PuzzleGames();

}  // namespace qv
