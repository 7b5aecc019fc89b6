#include "games/arcade/arcade_games.h"

#ifdef QV_HAS_TAKE_FLIGHT
#include "games/arcade/take_flight/take_flight.h"
#endif
#ifdef QV_HAS_BREAKOUT
#include "games/arcade/breakout/breakout.h"
#endif
#ifdef QV_HAS_SWORDFIGHT
#include "games/arcade/swordfight/swordfight.h"
#endif

namespace qv {

namespace {

using Registrar = void (*)();

// One line per game of the group that this build holds.
constexpr Registrar kArcadeGames[] = {
#ifdef QV_HAS_TAKE_FLIGHT
    RegisterTakeFlightGame,
#endif
#ifdef QV_HAS_BREAKOUT
    RegisterBreakoutGame,
#endif
#ifdef QV_HAS_SWORDFIGHT
    RegisterSwordfightGame,
#endif
    nullptr,
};

}  // namespace

void RegisterArcadeGames() {
  for (Registrar r : kArcadeGames)
    if (r) r();
}

}  // namespace qv
