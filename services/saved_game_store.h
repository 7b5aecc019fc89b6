// The local saved games on disk: one JSON file per saved game in an owner-only folder, named by the
// encoded saved-game name (see slot_name.h), holding the description, played time, time of the last
// commit, a version number, the data, and a second version while a conflict is unsettled.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nrbf/result.h"

namespace qv {

struct SavedGameVersion {
  std::string description;
  int64_t playedMillis = 0;
  int64_t modifiedUtcMicros = 0;
  std::vector<uint8_t> data;
};

struct SavedGameRecord {
  std::string name;
  uint64_t version = 0;  // 0: nothing committed yet
  SavedGameVersion current;
  /// A commit made from a copy opened before the current version was committed; the next open that
  /// settles conflicts chooses between the two.
  std::optional<SavedGameVersion> unmerged;
};

class SavedGameStore {
 public:
  /// The largest data a saved game takes.
  static constexpr size_t kMaxDataBytes = 3 * 1024 * 1024;

  explicit SavedGameStore(std::string folder);

  const std::string& folder() const { return folder_; }
  /// The file of a saved game, or nothing for a name that cannot be one (empty, too long).
  std::optional<std::string> PathOf(const std::string& name) const;

  /// The saved game, or nothing if there is none. A file that cannot be read is kept aside (log line)
  /// and counts as none.
  std::optional<SavedGameRecord> Load(const std::string& name) const;
  Status Save(const SavedGameRecord& record) const;
  /// Every saved game that can be read, in no particular order.
  std::vector<SavedGameRecord> List() const;
  bool Remove(const std::string& name) const;

 private:
  std::optional<SavedGameRecord> ReadFile(const std::string& path, const std::string* expectedName) const;
  std::string folder_;
};

}  // namespace qv
