// What the energy shop asks of the scene's keeper of energy and coins: the main menu's controller or
// the game-over overlay. Both keep working copies and write them through their profile.
#pragma once

#include "core/profile/user_data.h"

namespace qv {

class EnergyHolder {
 public:
  /// Full energy, as the profile keeps it.
  static constexpr int kMaxEnergy = UserData::kMaxEnergy;
  /// The energy a watched video gives, and the reward such a video names.
  static constexpr int kVideoEnergy = 2;
  static constexpr const char* kRewardEnergy = "energy";

  virtual ~EnergyHolder() = default;

  /// The profile the working copies belong to; null when the scene has none.
  virtual UserData* Profile() const = 0;
  /// Energy is below full.
  virtual bool CanRefill() const = 0;
  virtual bool CanAfford(int coinAmount) const = 0;
  /// Energy to full, written at once.
  virtual void RefillEnergy() = 0;
  /// Takes `price` coins from the working copy at once and writes the new balance together with
  /// `refills` stored refills, in one write. Refuses (false, nothing changed) when the coins are short.
  virtual bool BuyRefills(int price, int refills) = 0;
};

/// The scene's holder: the overlay on "GL" in the play scene, else the menu's controller on "ML".
EnergyHolder* FindEnergyHolder();

}  // namespace qv
