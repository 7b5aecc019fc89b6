// Registers the templates, art and sounds of every arcade game in this build.
#pragma once

namespace qv {

void RegisterArcadeGames();

}  // namespace qv
