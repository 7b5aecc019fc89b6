#include "games/puzzle/puzzle_games.h"

#ifdef QV_HAS_EXCAVATOR
#include "games/puzzle/excavator/excavator.h"
#endif
#ifdef QV_HAS_HOP_TO_IT
#include "games/puzzle/hop_to_it/hop_to_it.h"
#endif
#ifdef QV_HAS_ICE_CREAM_VAN
#include "games/puzzle/ice_cream_van/ice_cream_van.h"
#endif

namespace qv {

namespace {

using Registration = void (*)();

// One entry per game of the group that this build holds.
constexpr Registration kPuzzleGames[] = {
#ifdef QV_HAS_EXCAVATOR
    RegisterExcavatorGame,
#endif
#ifdef QV_HAS_HOP_TO_IT
    RegisterHopToItGame,
#endif
#ifdef QV_HAS_ICE_CREAM_VAN
    RegisterIceCreamVanGame,
#endif
    nullptr,
};

}  // namespace

void RegisterPuzzleGames() {
  for (Registration r : kPuzzleGames)
    if (r) r();
}

}  // namespace qv
