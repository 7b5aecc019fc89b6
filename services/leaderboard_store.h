// The local leaderboards: the best scores reported to each leaderboard, kept in a file in the data
// folder so they survive restarts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "services/service_overlay.h"

namespace qv {

class LeaderboardStore {
 public:
  /// Scores kept per leaderboard; a report below all of them (when full) is taken but not kept.
  static constexpr size_t kKeptPerBoard = 10;

  /// Reads the file at `path` (a bad one is kept aside and the store starts empty).
  explicit LeaderboardStore(std::string path);

  /// Adds the score and writes the file; false if the file could not be written (the score is still
  /// kept in memory and goes out with the next write).
  bool Report(const std::string& leaderboardId, int64_t score, const std::string& player, int64_t utcMicros);
  /// The kept scores of a leaderboard, best first (the earlier of equal scores first), ranked from 1.
  std::vector<LeaderboardRow> Top(const std::string& leaderboardId) const;

 private:
  bool Write() const;
  std::string path_;
  std::map<std::string, std::vector<LeaderboardRow>> boards_;
};

}  // namespace qv
