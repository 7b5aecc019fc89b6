// The games a build holds, group by group: each group (games/starter, ...) keeps one table of
// {catalogue title, register function}, and the app registers every group's games at start.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct GameEntry {
  /// The title exactly as the catalogue spells it; the game's template is "Prefabs/Games/<title>".
  const char* title;
  /// Registers the game's art, sounds and templates; repeats do nothing.
  void (*registerGame)();
};
using GameTable = std::span<const GameEntry>;

/// "Prefabs/Games/<title>": where the run looks for a title's template.
std::string GameTemplatePath(std::string_view title);

void RegisterGames(GameTable table);

/// The catalogue's titles, in catalogue order, that have no registered template.
std::vector<std::string> TitlesWithoutTemplate();

}  // namespace qv
