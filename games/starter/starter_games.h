// The table of the starter games: the eight titles a new profile owns.
#pragma once

#include "core/game/game_table.h"

namespace qv {

GameTable StarterGames();

}  // namespace qv
