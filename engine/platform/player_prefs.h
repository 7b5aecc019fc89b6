// The key-value store for small settings ("LevelNo", "PlayedBefore"), kept as a JSON file in the
// data folder and rewritten atomically on every change. A file that cannot be read is kept aside and
// the store starts empty.
#pragma once

#include <string>
#include <string_view>

namespace qv {

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Writes now (every setter already does; kept for callers that ask).
  static void Save();
  /// Forgets what is in memory so the next call reads the file again (tests, a changed data folder).
  static void Reload();
  static std::string FilePath();
};

}  // namespace qv
