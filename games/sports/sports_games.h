// The table of the sports games, which a player wins in the claw machine.
#pragma once

#include "core/game/game_table.h"

namespace qv {

GameTable SportsGames();

}  // namespace qv
