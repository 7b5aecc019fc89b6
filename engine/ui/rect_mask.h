// Clips the graphics of its subtree (its own included) to its rectangle on screen, e.g. a scroll
// view's viewport. The clip is the rectangle's axis-aligned bounds on screen, and pointer hits
// outside it are ignored too.
#pragma once

#include "engine/core/component.h"

namespace qv {

class RectMask2D final : public Component {};

}  // namespace qv
