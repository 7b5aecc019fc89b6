// The dial of the games whose clock is a round fill: "CountDown" on the game's canvas, holding the
// dial's back "CountBack", the fill "CountCircle" that empties anticlockwise from the top, and the
// count's text pair "Count"/"CountFill" over them, the parts GameClock shows.
#pragma once

#include "engine/core/game_object.h"
#include "engine/math/vector.h"

namespace qv::frame {

struct ClockDialDef {
  Vector2 position;  // on the canvas, in canvas units
  Vector2 size;
  const char* backSprite = nullptr;
  const char* dialSprite = nullptr;
  Vector2 countSize;
  int countFont = 50;
};

/// Builds the dial under the canvas `canvas` and returns "CountDown" (shown; the game hides it
/// until its clock runs).
GameObject* BuildClockDial(GameObject& canvas, const ClockDialDef& def);

}  // namespace qv::frame
