// Pictures and parts several games make the same way.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/paint/painter.h"

namespace qv::frame {

/// A white heart filling the square painter, outlined in `ink`; tinted by its renderer for a life
/// held or lost.
void PaintHeart(Painter& p, Color ink);

/// A glossy ball filling the square painter: `light` at its lit side shading to `dark`, a white
/// glint, outlined in `ink`.
void PaintShinyBall(Painter& p, Color light, Color dark, Color ink);

/// The marker of a life or a point: a pale pearl filling the square painter.
void PaintBallMarker(Painter& p);

/// A lives display of three hearts: "Hearts" under `root` with "Heart1".."Heart3" in a row from
/// `first`, `apart` along x, each drawing `spritePath` at `order` tinted `colour`.
GameObject* CreateHearts(GameObject& root, const std::string& spritePath, Vector3 first, float apart, int order, Color colour);

/// The two sprites of a reload bar: `barPath`, white and one unit tall from its foot so that its
/// height is its scale and the game tints it, and `backPath`, its frame of `backSize` (painted at 96
/// pixels a unit) filled `fill` and edged `edge`.
void RegisterReloadBarSprites(const std::string& barPath, const std::string& backPath, Vector2 backSize, Color fill,
                              Color edge);

}  // namespace qv::frame
