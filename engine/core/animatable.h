// What animation clips may set on a component beyond the transform: a sprite, a colour, a named
// float. Drawing and UI components implement the parts they have, so the animator needs no
// knowledge of them.
#pragma once

#include <string_view>

#include "engine/math/color.h"

namespace qv {

class Sprite;

class Animatable {
 public:
  virtual ~Animatable() = default;
  /// Each returns whether this component took the value.
  virtual bool SetAnimatedSprite(const Sprite* /*sprite*/) { return false; }
  virtual bool SetAnimatedColor(Color /*color*/) { return false; }
  virtual bool SetAnimatedFloat(std::string_view /*property*/, float /*value*/) { return false; }
};

}  // namespace qv
