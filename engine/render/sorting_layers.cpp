/*
 * Keeps one ordered list of layer names for the whole process, where a name's position is its sort
 * index and Reset puts the default first. Lookups scan the list, and a second shared set remembers
 * which unknown names were reported.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"

namespace qv {
namespace {

std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{SortingLayers::kDefault};
  return layers;
}

std::set<std::string, std::less<>>& WarnedNames() {
  static std::set<std::string, std::less<>> warned;
  return warned;
}

}  // namespace

void SortingLayers::SetLayers(const std::vector<std::string>& names) {
  Reset();
  // Reset has already added the default, so repeating it in names has no effect.
  for (const auto& n : names) Add(n);
}

void SortingLayers::Add(std::string_view name) {
  if (name.empty() || IndexOf(name) >= 0) return;
  Layers().emplace_back(name);
}

int SortingLayers::IndexOf(std::string_view name) {
  const auto& layers = Layers();
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  return -1;
}

int SortingLayers::SortIndexOf(std::string_view name) {
  const int i = IndexOf(name);
  if (i >= 0) return i;
  // Insertion succeeds once per name, which limits the warning to one until Reset.
  if (WarnedNames().emplace(name).second)
    Debug::LogWarning(Str("Sorting layer \"", name, "\" is not registered; drawing it as \"Default\""));
  return 0;
}

const std::vector<std::string>& SortingLayers::names() { return Layers(); }

void SortingLayers::Reset() {
  Layers().assign(1, kDefault);
  WarnedNames().clear();
}

}  // namespace qv
