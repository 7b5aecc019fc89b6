// A gem of Swapper's board: its colour letter, its cell and whether a prize rides on it. The game
// reads and writes these; the gem has no logic of its own.
#pragma once

#include <string>

#include "core/game/point.h"
#include "engine/core/component.h"

namespace qv {

class SwapSquare final : public Component {
 public:
  void SetCol(std::string c) { col = std::move(c); }
  const std::string& GetCol() const { return col; }
  void SetLoc(Point p) { loc = p; }
  Point GetLoc() const { return loc; }
  void SetHasPowerup(bool b) { hasPowerup = b; }
  bool HasPowerup() const { return hasPowerup; }

 private:
  std::string col;
  Point loc{};
  bool hasPowerup = false;
};

}  // namespace qv
