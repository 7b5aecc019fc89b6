// Where a platform pointer position lands in the engine's screen pixels (from the bottom-left, y
// up). Windows report points from the top-left, y down, in window units that may be smaller than
// drawable pixels on a high-density display; touch devices report fractions of the screen.
#pragma once

#include "engine/math/vector.h"

namespace qv {

/// A window point (top-left origin, y down, window units) in drawable pixels from the bottom-left.
Vector2 ScreenPointFromWindow(Vector2 windowPoint, Vector2 windowSize, Vector2 drawableSize);
/// A touch position given as fractions 0..1 of the screen (top-left origin, y down).
Vector2 ScreenPointFromNormalized(Vector2 fraction, Vector2 drawableSize);

}  // namespace qv
