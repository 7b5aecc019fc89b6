/*
 * Runs the register function of each table entry, and lists the catalogue titles whose template
 * path holds no prefab, a list that is useful only once the groups have registered.
 */
#include "core/game/game_table.h"

#include "core/catalogue/utilities.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"

namespace qv {

std::string GameTemplatePath(std::string_view title) { return "Prefabs/Games/" + std::string(title); }

void RegisterGames(GameTable table) {
  // The entry's title is not used here; the function alone decides what gets registered.
  for (const GameEntry& game : table) game.registerGame();
}

std::vector<std::string> TitlesWithoutTemplate() {
  std::vector<std::string> missing;
  for (const Utilities::GameInfo& info : Utilities::overallGameInfo())
    if (!Resources::Has<Prefab>(GameTemplatePath(info.GetTitle()))) missing.push_back(info.GetTitle());
  return missing;
}

}  // namespace qv
