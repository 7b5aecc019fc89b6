// Registers the templates, art and sounds of every sports game, by the group's table of titles.
#pragma once

#include <span>

namespace qv {

/// One row of the group's table: a catalogue title and the function that registers its game.
struct SportsGameEntry {
  const char* title;
  void (*registerGame)();
};

/// The sports games built in, in catalogue order.
std::span<const SportsGameEntry> SportsGames();

/// Registers every game of the table. Idempotent.
void RegisterSportsGames();

}  // namespace qv
