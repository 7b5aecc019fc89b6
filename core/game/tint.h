// Colour writes on whatever draws an object: a sprite renderer, or a UI graphic (text, image).
// The mini-game base and the loading screen tint parts of either kind through these.
#pragma once

#include <optional>

#include "engine/core/game_object.h"
#include "engine/math/color.h"

namespace qv {

/// Sets the colour of the first sprite renderer or UI graphic on the object; false if it has none.
bool SetTint(GameObject* object, Color color);
/// The colour of that renderer or graphic, if there is one.
std::optional<Color> GetTint(const GameObject* object);

}  // namespace qv
