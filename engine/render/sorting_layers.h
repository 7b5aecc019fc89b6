// The ordered list of sorting layers the game registers ("Default" first, then e.g. "TV1".."TV4").
// Renderers name their layer; drawing follows the layer's place in this list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

class SortingLayers {
 public:
  static constexpr const char* kDefault = "Default";

  /// Replaces the list; "Default" is kept first whether or not `names` holds it; duplicates and
  /// empty names are dropped.
  static void SetLayers(const std::vector<std::string>& names);
  /// Appends a layer after the existing ones; a name already listed stays where it is.
  static void Add(std::string_view name);
  /// The layer's place in the list, or -1 if it is not registered.
  static int IndexOf(std::string_view name);
  /// The place drawing uses: unknown names sort as "Default" (logged once per name).
  static int SortIndexOf(std::string_view name);
  static bool Has(std::string_view name) { return IndexOf(name) >= 0; }
  static const std::vector<std::string>& names();
  /// Back to just "Default" (tests).
  static void Reset();
};

}  // namespace qv
