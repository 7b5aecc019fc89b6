// Registers the templates, art and sounds of every puzzle and timing game in this build.
#pragma once

namespace qv {

void RegisterPuzzleGames();

}  // namespace qv
