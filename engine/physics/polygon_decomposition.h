// Splits an outline into convex pieces that Box2D can hold (at most eight corners each): ear clipping
// into triangles, then merging neighbours while the union stays convex and small enough.
#pragma once

#include <span>
#include <vector>

#include "engine/math/vector.h"

namespace qv {

/// Convex pieces (anticlockwise) that together cover the outline, which may wind either way.
/// Repeated and collinear points are dropped. An outline that crosses itself cannot be clipped into
/// ears; it is then covered by its convex hull instead (split the same way). Outlines without area,
/// with fewer than three distinct points or with non-finite values give no pieces.
std::vector<std::vector<Vector2>> DecomposePolygon(std::span<const Vector2> outline, int maxCorners = 8);

}  // namespace qv
