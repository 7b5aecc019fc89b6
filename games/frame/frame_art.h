// Pictures several games draw the same way.
#pragma once

#include "engine/math/color.h"
#include "engine/paint/painter.h"

namespace qv::frame {

/// A white heart filling the square painter, outlined in `ink`; tinted by its renderer for a life
/// held or lost.
void PaintHeart(Painter& p, Color ink);

}  // namespace qv::frame
