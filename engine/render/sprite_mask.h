// A rectangular clip for the sprites of a range of sorting layers: the axis-aligned screen bounds of
// the mask's sprite. Visible-inside-mask sprites whose layer lies in [back, front] are clipped to it.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace qv {

class Sprite;
struct ViewTransform;

class SpriteMask final : public Component {
 public:
  /// Its bounds (at the object's transform) are the clip; null clips nothing in (hides masked sprites).
  const Sprite* sprite = nullptr;
  /// The range of sorting layers affected, both ends included (by their place in SortingLayers).
  std::string frontSortingLayerName = "Default";
  std::string backSortingLayerName = "Default";

  /// Whether a sprite on this layer (its place in SortingLayers) is clipped by this mask.
  bool HoldsLayer(int layerIndex) const;
  /// The clip on the screen of `view`, in draw-list pixels; empty without a sprite.
  ScreenRect ScreenBounds(const ViewTransform& view) const;
};

}  // namespace qv
