// The table of the arcade games.
#pragma once

#include "core/game/game_table.h"

namespace qv {

GameTable ArcadeGames();

}  // namespace qv
