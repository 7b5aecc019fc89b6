/*
 * Looks up parameters, states and layers of a controller by linear search, returning an index or
 * -1, and hashes state names.
 */
#include "engine/animation/animator_controller.h"

namespace qv {

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(int layer, std::string_view stateName) const {
  // A bad layer index gives -1, so callers such as HasState need no range check of their own.
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindStateByHash(int layer, int stateHash) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[static_cast<size_t>(layer)].states;
  // If two names share a hash, the first state in the list wins.
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == stateHash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == layerName) return static_cast<int>(i);
  return -1;
}

int StringToHash(std::string_view text) {
  constexpr uint32_t kFnvOffset = 2166136261u;
  constexpr uint32_t kFnvPrime = 16777619u;
  uint32_t h = kFnvOffset;
  for (char c : text) {
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the hash.
    h ^= static_cast<uint8_t>(c);
    h *= kFnvPrime;
  }
  return static_cast<int>(h);
}

}  // namespace qv
