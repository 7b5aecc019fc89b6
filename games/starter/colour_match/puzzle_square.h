// A square of Colour Match's board: its cell and colour, read by the game.
#pragma once

#include <string>

#include "games/starter/colour_match/colour_match.h"

namespace qv {

/// The companion of every square: its cell and the prize it carries ("" none, "Coin", or a
/// power-up name).
class PuzzleSquare final : public Component {
 public:
  Vector2 gridPos;
  std::string hasPowerup;
};

}  // namespace qv
