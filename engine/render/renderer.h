// The base of everything the render system draws in the sorted pass: sprites, lines, masks' users and
// UI canvases. A renderer names its sorting layer and order and, when asked, emits quads.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace qv {

class DrawContext;

class Renderer : public Component {
 public:
  /// A layer registered with SortingLayers; an unknown name draws as "Default".
  std::string sortingLayerName = "Default";
  /// Order within the layer; higher draws later (in front).
  int sortingOrder = 0;

  /// The layer's place in SortingLayers (unknown names count as "Default").
  int sortingLayerIndex() const;

  /// Adds this renderer's quads for the current camera. Called only while the renderer is enabled
  /// and its object active, in drawing order.
  virtual void Emit(DrawContext& ctx) = 0;
};

}  // namespace qv
