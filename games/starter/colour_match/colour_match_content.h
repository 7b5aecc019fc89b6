// What Colour Match's template, art and game share: where the parts sit on the screen and in what
// order they draw (one place to move the board or the clock), the resource paths of the painted
// sprites, and the call that registers them with the game's two own sounds ("Sounds/basicclick",
// "Sounds/reset").
#pragma once

#include "core/game/game.h"
#include "engine/math/vector.h"

namespace qv {

/// A cell (x, y) sits at gridVal * (x - 4, y - 2) under "Grid": the board is not centred on it.
inline constexpr int kGridColumnOffset = 4;
inline constexpr int kGridRowOffset = 2;

/// "Grid" in screen units: the board fills the left of the screen below the main text, the clock
/// and the lives stand to its right.
inline constexpr Vector2 kGridPosition{-0.68f, -0.9f};
inline constexpr float kGridScale = 1.1f;
/// The board's middle in the grid's own units (columns -4..+2, rows -2..+2).
inline constexpr Vector2 kBoardCentre{-0.7814f, 0.f};
/// A square's drawn side, a little under the spacing so that neighbours show a seam.
inline constexpr float kSquareDrawn = 0.73f;
/// The panel behind the board, in grid units.
inline constexpr Vector2 kBoardPanelSize{5.75f, 4.2f};

/// The clock dial and the lives below it, in canvas units (100 per screen unit).
inline constexpr Vector2 kClockCentre{315.f, 65.f};
inline constexpr float kClockDiameter = 190.f;
inline constexpr Vector2 kLivesOffset{0.f, -190.f};

/// Orders on the screen's layer: backdrop, board panel, squares, prizes, dial, then the clock's
/// canvas, all below the base's tutorial overlay (Game::kTutorialOrder).
inline constexpr int kBackdropOrder = 0;
inline constexpr int kBoardOrder = 5;
inline constexpr int kSquareOrder = 10;
inline constexpr int kPrizeOrder = 20;
inline constexpr int kDialOrder = 30;
inline constexpr int kClockCanvasOrder = Game::kTutorialOrder - 1;
static_assert(kClockCanvasOrder < Game::kTutorialOrder);

/// A prize drawn a little smaller than the square it rides on.
inline constexpr float kPrizeScaleOnSquare = 0.85f;

inline constexpr const char* kSquareSpritePath = "Sprites/ColourMatch/Square";
inline constexpr const char* kBoardSpritePath = "Sprites/ColourMatch/Board";
inline constexpr const char* kBackdropSpritePath = "Sprites/ColourMatch/Backdrop";
inline constexpr const char* kDialSpritePath = "Sprites/ColourMatch/Dial";
inline constexpr const char* kSweepSpritePath = "Sprites/ColourMatch/Sweep";

/// Idempotent.
void RegisterColourMatchArt();

}  // namespace qv
