// The dial of the games whose clock is a round fill: "CountDown" on the game's canvas, holding the
// dial's back "CountBack", the fill "CountCircle" that empties anticlockwise from the top, and the
// count's text pair "Count"/"CountFill" over them, the parts GameClock shows.
#pragma once

#include "engine/core/game_object.h"
#include "engine/math/vector.h"

namespace qv {
class Image;
class Text;
}

namespace qv::frame {

class GameClock;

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

/// The clock of the board games: "PuzzleTimer" on the canvas, a disc that empties clockwise from
/// the top, on a canvas of its own sorted at `canvasOrder` (below the tutorial overlay), with the
/// count pair "TimerText"/"TimerTextFill" at its middle and the lives pair "LivesText"/
/// "LivesTextFill" below it, the light text in front.
struct PuzzleTimerDef {
  Vector2 centre;  // on the canvas, in canvas units
  float diameter = 180.f;
  const char* sweepSprite = nullptr;
  Vector2 livesOffset;
  int canvasOrder = 0;
  Vector2 countSize{200.f, 120.f};
  int countFont = 78;
  Vector2 livesSize{280.f, 140.f};
  int livesFont = 46;
};
GameObject* BuildPuzzleTimer(GameObject& canvas, const PuzzleTimerDef& def);

/// The parts of a game's "Canvas/PuzzleTimer"; the fill and the count are handed to `clock`, which
/// is reset to show its maximum.
struct PuzzleTimerParts {
  Ref<Image> fill;
  Ref<Text> count, countFill, lives, livesFill;
};
PuzzleTimerParts BindPuzzleTimer(const Transform& root, GameClock& clock);

/// Shows `lives` of the board games' three in the clock's lives pair: "Lives:\n2/3".
void ShowPuzzleLives(const Ref<Text>& text, const Ref<Text>& fill, int lives);

}  // namespace qv::frame
