// The stand-in services keep their state in small JSON files in the data folder. A file that cannot be
// read is kept aside under a new name (never deleted) and the service starts afresh with a log line;
// one that cannot even be moved is left alone and never written over while the program runs.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/platform/file_io.h"
#include "engine/platform/json_number.h"
#include "nrbf/result.h"

namespace qv {

enum class JsonFileState { Missing, Loaded, KeptAside, LeftAlone };

/// What a JSON file may be: how large, and whether a link standing at its name is followed.
struct JsonFileLimits {
  size_t maxBytes = kMaxDataFileBytes;
  Links links = Links::Follow;
};

/// Reads `path` and hands the parsed value to `take`, which returns false (or throws a JSON error) when
/// the content is not what it expects. On any failure the file is kept aside and a log line names
/// `what` and `startingWith` ("the leaderboards", "no scores").
JsonFileState LoadJsonFile(const std::string& path, std::string_view what, std::string_view startingWith,
                           const std::function<bool(const nlohmann::json&)>& take, const JsonFileLimits& limits = {});

/// A value in a file that is of the right kind but outside what it may be; LoadJsonFile refuses the file.
struct JsonValueError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// `value` (named `name` in messages) as a T. One of another kind throws the JSON library's error; a
/// number outside T's range throws a JsonValueError naming it, instead of the library's silent
/// wrap-around.
template <class T>
T JsonValue(const nlohmann::json& value, const char* name) {
  if constexpr (std::is_same_v<T, std::string>) {
    return value.get<std::string>();
  } else {
    if (value.is_number()) {
      if (std::optional<T> held = JsonNumber<T>(value)) return *held;
      throw JsonValueError(std::string("\"") + name + "\" is " + value.dump() +
                           ", which it may not be (out of range or not whole)");
    }
    return value.get<T>();  // of another kind: the library's own type error
  }
}

/// The member `key` of the object `j` as a T, as JsonValue reads it; a missing member throws.
template <class T>
T JsonMember(const nlohmann::json& j, const char* key) {
  return JsonValue<T>(j.at(key), key);
}

/// Writes `value` to `path` whole (WriteFileAtomically; a missing folder is created owner-only) and
/// logs when it could not. A file LoadJsonFile left alone is not written over.
Status SaveJsonFile(const std::string& path, const nlohmann::json& value, std::string_view what);

}  // namespace qv
