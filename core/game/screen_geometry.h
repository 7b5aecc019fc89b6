// The size and place of the four TV screens of the play scene. A game is a child of its screen, so it
// works in the screen's local units; the screen object carries the scale that fits four of them, with
// the heads-up column between them, into the play camera's view (orthographic size 5, 1334 x 750 shape).
#pragma once

#include "engine/math/vector.h"

namespace qv {

/// The picture area of one screen, in the screen's (and so a game's) local units, centred on the
/// screen's origin: x from -kScreenHalfWidth to +kScreenHalfWidth, y likewise. 4:3, like a TV set.
inline constexpr float kScreenWidth = 9.6f;
inline constexpr float kScreenHeight = 7.2f;
inline constexpr float kScreenHalfWidth = kScreenWidth * 0.5f;
inline constexpr float kScreenHalfHeight = kScreenHeight * 0.5f;

/// The uniform local scale of a screen object "TV1".."TV4" in the play scene; a game placed under a
/// screen keeps scale 1 and position (0, 0).
inline constexpr float kScreenScale = 0.6f;
inline constexpr float kScreenWorldWidth = kScreenWidth * kScreenScale;    // 5.76
inline constexpr float kScreenWorldHeight = kScreenHeight * kScreenScale;  // 4.32

/// The play camera's orthographic size and the window shape it is laid out for (view 17.79 x 10).
inline constexpr float kPlayCameraSize = 5.0f;
inline constexpr float kReferenceAspect = 1334.0f / 750.0f;

/// World centres of "TV1".."TV4": top left, top right, bottom left, bottom right. The column between
/// the two rows of screens (x within about +-2.7) holds the heads-up display.
inline constexpr float kScreenCentreX = 5.6f;
inline constexpr float kScreenCentreY = 2.45f;
inline constexpr Vector2 kScreenCentres[4] = {
    {-kScreenCentreX, kScreenCentreY},
    {kScreenCentreX, kScreenCentreY},
    {-kScreenCentreX, -kScreenCentreY},
    {kScreenCentreX, -kScreenCentreY},
};

/// Pixels per local unit for sprites painted for a game: a screen is 432 pixels wide at 1334 x 750,
/// so 48 keeps painted art a little sharper than it is shown.
inline constexpr float kGamePixelsPerUnit = 48.0f;

/// Where a game point falls on a picture of the whole screen painted at kGamePixelsPerUnit: the
/// column of `x` (from the left edge) and the row of `y` (down from the top edge).
inline constexpr float ScreenColumn(float x) { return (x + kScreenHalfWidth) * kGamePixelsPerUnit; }
inline constexpr float ScreenRow(float y) { return (kScreenHalfHeight - y) * kGamePixelsPerUnit; }

}  // namespace qv
