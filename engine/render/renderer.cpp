/*
 * Looks the layer's place up by name on each call.
 */
#include "engine/render/renderer.h"

#include "engine/render/sorting_layers.h"

namespace qv {

int Renderer::sortingLayerIndex() const { return SortingLayers::SortIndexOf(sortingLayerName); }

}  // namespace qv
