// Records the profile tests start from.
#pragma once

#include "core/profile/save.h"

namespace qv {

/// What a new player's profile holds: the eight starter titles, five units of energy, both sounds on.
inline Save StarterProfile() {
  Save save;
  for (const char* title :
       {"Archery", "PaperBoy", "Colour Match", "Fishing", "Platformer", "Turnip Farmer", "Duel", "Crossing"}) {
    save.unlockedGames.Add(title);
  }
  save.energy = 5;
  save.bgMusicBool = true;
  save.bgEffectsBool = true;
  return save;
}

}  // namespace qv
