// The stand-in services keep their state in small JSON files in the data folder. A file that cannot be
// read is kept aside under a new name (never deleted) and the service starts afresh with a log line.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qv {

enum class JsonFileState { Missing, Loaded, KeptAside };

/// Reads `path` and hands the parsed value to `take`, which returns false (or throws a JSON error) when
/// the content is not what it expects. On any failure the file is kept aside and a log line names
/// `what` and `startingWith` ("the leaderboards", "no scores").
JsonFileState LoadJsonFile(const std::string& path, std::string_view what, std::string_view startingWith,
                           const std::function<bool(const nlohmann::json&)>& take);

/// Writes `value` to `path` whole (see WritePrivateFile; the data folder may be a link to a folder of
/// the player's); logs and returns false when it could not.
bool SaveJsonFile(const std::string& path, const nlohmann::json& value, std::string_view what);

}  // namespace qv
