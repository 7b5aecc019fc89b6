#include "services/saved_game_store.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "services/base64.h"
#include "services/json_file.h"
#include "services/private_files.h"
#include "services/slot_name.h"

namespace qv {

namespace fs = std::filesystem;

namespace {
constexpr int kFileFormat = 1;
constexpr std::string_view kSuffix = ".json";

nlohmann::json ToJson(const SavedGameVersion& v) {
  return {{"description", v.description},
          {"playedMillis", v.playedMillis},
          {"modifiedUtcMicros", v.modifiedUtcMicros},
          {"data", EncodeBase64(v.data)}};
}

bool FromJson(const nlohmann::json& j, SavedGameVersion& v) {
  if (!j.is_object()) return false;
  const auto& data = j.at("data");
  if (!j.at("description").is_string() || !j.at("playedMillis").is_number_integer() ||
      !j.at("modifiedUtcMicros").is_number_integer() || !data.is_string())
    return false;
  auto bytes = DecodeBase64(data.get<std::string>());
  if (!bytes || bytes->size() > SavedGameStore::kMaxDataBytes) return false;
  v.description = j.at("description").get<std::string>();
  v.playedMillis = j.at("playedMillis").get<int64_t>();
  v.modifiedUtcMicros = j.at("modifiedUtcMicros").get<int64_t>();
  v.data = std::move(*bytes);
  return true;
}
}  // namespace

SavedGameStore::SavedGameStore(std::string folder) : folder_(std::move(folder)) {}

std::optional<std::string> SavedGameStore::PathOf(const std::string& name) const {
  auto encoded = EncodeSlotName(name);
  if (!encoded) return std::nullopt;
  return folder_ + "/" + *encoded + std::string(kSuffix);
}

std::optional<SavedGameRecord> SavedGameStore::ReadFile(const std::string& path, const std::string* expectedName) const {
  std::optional<SavedGameRecord> out;
  LoadJsonFile(path, "a saved game", "no saved game of that name", [&](const nlohmann::json& j) {
    if (!j.is_object() || j.value("format", 0) != kFileFormat || !j.at("name").is_string() ||
        !j.at("version").is_number_unsigned())
      return false;
    SavedGameRecord r;
    r.name = j.at("name").get<std::string>();
    // The file must be the one its name encodes to: a renamed or planted file is not taken for another.
    const auto expectedPath = PathOf(r.name);
    if (!expectedPath || fs::path(*expectedPath).filename() != fs::path(path).filename()) return false;
    if (expectedName && r.name != *expectedName) return false;
    r.version = j.at("version").get<uint64_t>();
    if (!FromJson(j.at("current"), r.current)) return false;
    if (j.contains("unmerged")) {
      SavedGameVersion u;
      if (!FromJson(j.at("unmerged"), u)) return false;
      r.unmerged = std::move(u);
    }
    out = std::move(r);
    return true;
  });
  return out;
}

std::optional<SavedGameRecord> SavedGameStore::Load(const std::string& name) const {
  const auto path = PathOf(name);
  if (!path) return std::nullopt;
  return ReadFile(*path, &name);
}

bool SavedGameStore::Save(const SavedGameRecord& record, std::string* error) const {
  const auto path = PathOf(record.name);
  if (!path) {
    if (error) *error = "\"" + record.name + "\" cannot name a saved game";
    return false;
  }
  if (!EnsureOwnFolder(folder_, error, FolderLink::AllowOwn)) return false;
  nlohmann::json j = {{"format", kFileFormat},
                      {"name", record.name},
                      {"version", record.version},
                      {"current", ToJson(record.current)}};
  if (record.unmerged) j["unmerged"] = ToJson(*record.unmerged);
  return WritePrivateFile(*path, j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace), error,
                          FolderLink::AllowOwn);
}

std::vector<SavedGameRecord> SavedGameStore::List() const {
  std::vector<SavedGameRecord> out;
  std::error_code ec;
  if (!fs::is_directory(folder_, ec)) return out;
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const std::string file = entry.path().filename().string();
    // Temporary files start with a dot, files kept aside carry a suffix after ".json".
    if (file.empty() || file.front() == '.' || file.size() <= kSuffix.size() ||
        file.compare(file.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0 || !entry.is_regular_file(ec))
      continue;
    files.push_back(entry.path().string());
  }
  for (const auto& path : files)
    if (auto r = ReadFile(path, nullptr)) out.push_back(std::move(*r));
  return out;
}

bool SavedGameStore::Remove(const std::string& name) const {
  const auto path = PathOf(name);
  if (!path) return false;
  std::error_code ec;
  const bool removed = fs::remove(*path, ec);
  if (ec) Debug::LogWarning(Str("Could not delete the saved game \"", name, "\": ", ec.message()));
  return removed;
}

}  // namespace qv
