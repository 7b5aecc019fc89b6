#include "games/starter/starter_games.h"

#ifdef QV_HAS_PLATFORMER
#include "games/starter/platformer/platformer.h"
#endif
#ifdef QV_HAS_ARCHERY
#include "games/starter/archery/archery.h"
#endif
#ifdef QV_HAS_PAPERBOY
#include "games/starter/paperboy/paperboy.h"
#endif
#ifdef QV_HAS_COLOUR_MATCH
#include "games/starter/colour_match/colour_match.h"
#endif
#ifdef QV_HAS_FISHING
#include "games/starter/fishing/fishing.h"
#endif
#ifdef QV_HAS_TURNIP_FARMER
#include "games/starter/turnip_farmer/turnip_farmer.h"
#endif
#ifdef QV_HAS_DUEL
#include "games/starter/duel/duel.h"
#endif
#ifdef QV_HAS_CROSSING
#include "games/starter/crossing/crossing.h"
#endif

namespace qv {

void RegisterStarterGames() {
#ifdef QV_HAS_PLATFORMER
  RegisterPlatformerGame();
#endif
#ifdef QV_HAS_ARCHERY
  RegisterArcheryGame();
#endif
#ifdef QV_HAS_PAPERBOY
  RegisterPaperBoyGame();
#endif
#ifdef QV_HAS_COLOUR_MATCH
  RegisterColourMatchGame();
#endif
#ifdef QV_HAS_FISHING
  RegisterFishingGame();
#endif
#ifdef QV_HAS_TURNIP_FARMER
  RegisterTurnipFarmerGame();
#endif
#ifdef QV_HAS_DUEL
  RegisterDuelGame();
#endif
#ifdef QV_HAS_CROSSING
  RegisterCrossingGame();
#endif
}

}  // namespace qv
