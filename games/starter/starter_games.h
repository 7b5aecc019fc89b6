// Registers the templates, art and sounds of every starter game in this build.
#pragma once

namespace qv {

void RegisterStarterGames();

}  // namespace qv
