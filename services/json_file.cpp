#include "services/json_file.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "services/private_files.h"

namespace qv {

JsonFileState LoadJsonFile(const std::string& path, std::string_view what, std::string_view startingWith,
                           const std::function<bool(const nlohmann::json&)>& take) {
  if (!FileExists(path)) return JsonFileState::Missing;
  bool ok = false;
  if (auto bytes = ReadFileBytes(path)) {
    const nlohmann::json parsed = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!parsed.is_discarded()) {
      try {
        ok = take(parsed);
      } catch (const nlohmann::json::exception&) {
        ok = false;
      }
    }
  }
  if (ok) return JsonFileState::Loaded;
  const std::string aside = KeepFileAside(path);
  Debug::LogError(Str("The file of ", what, " \"", path, "\" could not be read; kept as \"", aside,
                      "\"; starting with ", startingWith));
  return JsonFileState::KeptAside;
}

bool SaveJsonFile(const std::string& path, const nlohmann::json& value, std::string_view what) {
  std::string error;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!EnsureOwnFolder(folder, &error, FolderLink::AllowOwn)) {
    Debug::LogError(Str("Could not save ", what, ": ", error));
    return false;
  }
  const std::string text = value.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (WritePrivateFile(path, text, &error, FolderLink::AllowOwn)) return true;
  Debug::LogError(Str("Could not save ", what, ": ", error));
  return false;
}

}  // namespace qv
