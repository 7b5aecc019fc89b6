// Every game of this build, group by group, and their registration at start.
#pragma once

#include <vector>

#include "core/game/game_table.h"

namespace qv {

/// The tables of all groups, in the order games.cpp lists them.
std::vector<GameTable> GameGroups();

/// Registers every game of every group. Repeats do nothing.
void RegisterAllGames();

/// Logs, in one line, the catalogue titles this build holds no template for (their screens get
/// another title); nothing when every title has one.
void LogTitlesWithoutTemplate();

}  // namespace qv
