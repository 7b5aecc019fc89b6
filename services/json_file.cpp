/*
 * Loads and saves JSON state files so that content which could not be used is not lost. A load
 * hands the parsed value to the caller's function; if any step fails, the file is moved aside. If
 * even the move fails, the path goes into a set shared with SaveJsonFile, which then refuses to
 * write there. A path should therefore be loaded before it is first saved.
 */
#include "services/json_file.h"

#include <filesystem>
#include <set>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace qv {

namespace {
// Files that could be neither read nor moved aside: whatever they are, they are the player's.
std::set<std::string>& LeftAlone() {
  // Paths are compared as text, so loading and saving must spell a path the same way.
  static std::set<std::string> paths;
  return paths;
}
}  // namespace

JsonFileState LoadJsonFile(const std::string& path, std::string_view what, std::string_view startingWith,
                           const std::function<bool(const nlohmann::json&)>& take, const JsonFileLimits& limits) {
  if (!FileExists(path)) return JsonFileState::Missing;
  Result<std::vector<uint8_t>> bytes = ReadFileBytes(path, limits.maxBytes, limits.links);
  std::string why = bytes ? "it holds no valid content" : bytes.Message();
  bool ok = false;
  if (bytes) {
    // The final false turns parse exceptions off; bad syntax gives a discarded value and keeps the
    // default reason.
    const nlohmann::json parsed = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!parsed.is_discarded()) {
      try {
        ok = take(parsed);
      } catch (const nlohmann::json::exception& e) {
        why = e.what();
        ok = false;
      } catch (const JsonValueError& e) {
        why = e.what();
        ok = false;
      }
    }
  }
  if (ok) {
    // A later successful load lifts the ban on writing.
    LeftAlone().erase(path);
    return JsonFileState::Loaded;
  }
  const Result<std::string> aside = KeepFileAside(path);
  if (!aside) {
    LeftAlone().insert(path);
    Debug::LogError(Str("The file of ", what, " \"", path, "\" could not be read (", why, ") and ", aside.Message(),
                        "; it is left alone and not written; starting with ", startingWith));
    return JsonFileState::LeftAlone;
  }
  Debug::LogError(Str("The file of ", what, " \"", path, "\" could not be read (", why, "); kept as \"", *aside,
                      "\"; starting with ", startingWith));
  return JsonFileState::KeptAside;
}

Status SaveJsonFile(const std::string& path, const nlohmann::json& value, std::string_view what) {
  Status written = OkStatus();
  if (LeftAlone().contains(path)) {
    written = MakeError("\"" + path + "\" could not be read nor moved aside, so it is not written over");
  } else {
    written = EnsureFolder(std::filesystem::path(path).parent_path().string());
    // The replace handler substitutes invalid UTF-8 in strings; the default one would throw here.
    if (written) written = WriteFileAtomically(path, value.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  if (!written) Debug::LogError(Str("Could not save ", what, ": ", written.Message()));
  return written;
}

}  // namespace qv
