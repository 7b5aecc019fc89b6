/*
 * Holds the boards in memory and rewrites the whole file after each report. Loading and reporting
 * both pass through SortAndTrim, so the rows Top returns are ordered, limited and ranked. Ranks
 * are not saved, because they follow from the order.
 */
#include "services/leaderboard_store.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "services/json_file.h"

namespace qv {

namespace {
constexpr int kFileFormat = 1;

// Scores 300, 1200, 50 become 1200, 300, 50 with ranks 1, 2, 3. Rows equal in both score and time
// keep their insertion order.
void SortAndTrim(std::vector<LeaderboardRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const LeaderboardRow& a, const LeaderboardRow& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.utcMicros < b.utcMicros;
  });
  if (rows.size() > LeaderboardStore::kKeptPerBoard) rows.resize(LeaderboardStore::kKeptPerBoard);
  for (size_t i = 0; i < rows.size(); ++i) rows[i].rank = static_cast<int>(i + 1);
}
}  // namespace

LeaderboardStore::LeaderboardStore(std::string path) : path_(std::move(path)) {
  // Filled apart from boards_, so a file that fails halfway leaves the store empty, not partly
  // loaded.
  std::map<std::string, std::vector<LeaderboardRow>> read;
  const JsonFileState state = LoadJsonFile(path_, "the leaderboards", "empty leaderboards", [&](const nlohmann::json& j) {
    // A missing format reads as 0 and is refused.
    if (!j.is_object() || j.value("format", 0) != kFileFormat || !j.contains("boards") || !j.at("boards").is_object())
      return false;
    for (const auto& [id, entries] : j.at("boards").items()) {
      if (!entries.is_array()) return false;
      auto& rows = read[id];
      for (const auto& e : entries) {
        if (!e.is_object()) return false;
        rows.push_back({0, JsonMember<std::string>(e, "player"), JsonMember<int64_t>(e, "score"),
                        JsonMember<int64_t>(e, "utcMicros")});
      }
      SortAndTrim(rows);
    }
    return true;
  });
  if (state == JsonFileState::Loaded) boards_ = std::move(read);
}

bool LeaderboardStore::Report(const std::string& leaderboardId, int64_t score, const std::string& player,
                              int64_t utcMicros) {
  // The first report to an identifier creates its board.
  auto& rows = boards_[leaderboardId];
  rows.push_back({0, player, score, utcMicros});
  SortAndTrim(rows);
  return Write();
}

std::vector<LeaderboardRow> LeaderboardStore::Top(const std::string& leaderboardId) const {
  // Uses find, since operator[] would add a board and cannot be used in a const method.
  auto it = boards_.find(leaderboardId);
  return it == boards_.end() ? std::vector<LeaderboardRow>{} : it->second;
}

bool LeaderboardStore::Write() const {
  nlohmann::json boards = nlohmann::json::object();
  for (const auto& [id, rows] : boards_) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : rows) list.push_back({{"player", r.player}, {"score", r.score}, {"utcMicros", r.utcMicros}});
    boards[id] = std::move(list);
  }
  return SaveJsonFile(path_, {{"format", kFileFormat}, {"boards", std::move(boards)}}, "the leaderboards").Ok();
}

}  // namespace qv
