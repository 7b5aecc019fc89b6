// One block of Breakout's wall: one or two hits, a colour, the prize it may carry, and its fade
// when broken, at whose end it scores.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace qv {

class Breakout;

class BreakoutBlock final : public Component {
 public:
  void Awake() override;

  void SetInfo(int type, Color col, Color text);
  /// One hit by the ball: a two-hit block cracks, a one-hit (or cracked) one fades and scores.
  void Hit();
  bool HasPowerup() const { return hasPowerup; }
  const std::string& PowerupName() const { return powerupName; }
  void SetHasPowerup(bool flag, const std::string& prizeName);

  int typeNow() const { return typeInt; }
  int livesLeft() const { return lives; }
  Color coverColour() const { return blockCol; }
  Color textColour() const { return textCol; }

 private:
  Breakout* game() const;
  Routine FadeBlock();

  int typeInt = 0;
  int lives = 1;
  Color blockCol;
  Color textCol;
  bool hasPowerup = false;
  std::string powerupName;
};

}  // namespace qv
