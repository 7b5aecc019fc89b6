/*
 * Keeps saved games as JSON files, one per name, in a single folder. The name is encoded into the
 * file name and also stored inside the file, and reading accepts a file only if the two agree.
 * Loading one game and listing them share the same reader, which hands back a complete record or
 * nothing. Saving writes the record as given, including its version number, so counting versions
 * and settling conflicts is left to the caller.
 */
#include "services/saved_game_store.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "services/base64.h"
#include "services/json_file.h"
#include "services/private_files.h"
#include "services/slot_name.h"

namespace qv {

namespace fs = std::filesystem;

namespace {
// Written by Save and demanded by ReadFile. Raising it without also accepting the old number would
// make the existing files unreadable.
constexpr int kFileFormat = 1;
constexpr std::string_view kSuffix = ".json";

// The keys here must stay the same as those FromJson reads.
nlohmann::json ToJson(const SavedGameVersion& v) {
  return {{"description", v.description},
          {"playedMillis", v.playedMillis},
          {"modifiedUtcMicros", v.modifiedUtcMicros},
          {"data", EncodeBase64(v.data)}};
}

// A saved game holds at most two versions of its data, each in base64.
constexpr size_t kMaxFileBytes = SavedGameStore::kMaxDataBytes * 3 + (size_t{1} << 20);

// A false return leaves `v` as it was: the data is decoded and measured before the first field is
// set.
bool FromJson(const nlohmann::json& j, SavedGameVersion& v) {
  if (!j.is_object()) return false;
  auto bytes = DecodeBase64(JsonMember<std::string>(j, "data"));
  if (!bytes || bytes->size() > SavedGameStore::kMaxDataBytes) return false;
  v.description = JsonMember<std::string>(j, "description");
  v.playedMillis = JsonMember<int64_t>(j, "playedMillis");
  v.modifiedUtcMicros = JsonMember<int64_t>(j, "modifiedUtcMicros");
  v.data = std::move(*bytes);
  return true;
}
}  // namespace

SavedGameStore::SavedGameStore(std::string folder) : folder_(std::move(folder)) { ClearStaleTemporaries(folder_); }

// Encoding keeps the path inside the folder: "../x" becomes "%2E%2E%2Fx.json", a plain file name
// without separators.
std::optional<std::string> SavedGameStore::PathOf(const std::string& name) const {
  auto encoded = EncodeSlotName(name);
  if (!encoded) return std::nullopt;
  return folder_ + "/" + *encoded + std::string(kSuffix);
}

std::optional<SavedGameRecord> SavedGameStore::ReadFile(const std::string& path, const std::string* expectedName) const {
  std::optional<SavedGameRecord> out;
  // A link is never followed out of the folder: a saved game is a file of the folder's own.
  const JsonFileLimits limits{.maxBytes = kMaxFileBytes, .links = Links::Refuse};
  // The size limit leaves room for both versions: 3 MiB of data is 4 MiB in base64, so 8 MiB for
  // two, against a limit of 3 * 3 + 1 = 10 MiB.
  LoadJsonFile(path, "a saved game", "no saved game of that name", [&](const nlohmann::json& j) {
    // The object test comes first because value() throws on other JSON types. A version that is
    // negative or above 64 bits is not stored as unsigned and is refused here.
    if (!j.is_object() || j.value("format", 0) != kFileFormat || !j.at("version").is_number_unsigned()) return false;
    SavedGameRecord r;
    r.name = JsonMember<std::string>(j, "name");
    // The file must be the one its name encodes to: a renamed or planted file is not taken for another.
    const auto expectedPath = PathOf(r.name);
    if (!expectedPath || fs::path(*expectedPath).filename() != fs::path(path).filename()) return false;
    // Load passes the name it was asked for; List passes null and takes the name the file states.
    if (expectedName && r.name != *expectedName) return false;
    r.version = JsonMember<uint64_t>(j, "version");
    if (!FromJson(j.at("current"), r.current)) return false;
    if (j.contains("unmerged")) {
      SavedGameVersion u;
      // A damaged second version refuses the whole file, so a conflict is not silently lost.
      if (!FromJson(j.at("unmerged"), u)) return false;
      r.unmerged = std::move(u);
    }
    // Set last, so a file refused at an earlier check yields no record.
    out = std::move(r);
    return true;
  }, limits);
  return out;
}

std::optional<SavedGameRecord> SavedGameStore::Load(const std::string& name) const {
  const auto path = PathOf(name);
  if (!path) return std::nullopt;
  return ReadFile(*path, &name);
}

Status SavedGameStore::Save(const SavedGameRecord& record) const {
  const auto path = PathOf(record.name);
  if (!path) return MakeError("\"" + record.name + "\" cannot name a saved game");
  // The player may have linked the data folder elsewhere, so the folder may be reached through a link.
  if (Status own = EnsureOwnFolder(folder_, FolderCheck::AsItIs); !own) return own;
  nlohmann::json j = {{"format", kFileFormat},
                      {"name", record.name},
                      {"version", record.version},
                      {"current", ToJson(record.current)}};
  // The key is written only during a conflict; its absence is how ReadFile knows there is none.
  if (record.unmerged) j["unmerged"] = ToJson(*record.unmerged);
  // Bytes in a description that are not valid UTF-8 become the replacement character; by default
  // dump would throw on them.
  return WriteFileAtomically(*path, j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::vector<SavedGameRecord> SavedGameStore::List() const {
  std::vector<SavedGameRecord> out;
  std::error_code ec;
  // A folder that does not exist yet simply means no saved games.
  if (!fs::is_directory(folder_, ec)) return out;
  // Paths are gathered before any file is read, because reading may move a bad file aside and so
  // change the folder during the iteration.
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const std::string file = entry.path().filename().string();
    // Temporary files start with a dot, files kept aside carry a suffix after ".json".
    if (file.empty() || file.front() == '.' || file.size() <= kSuffix.size() ||
        file.compare(file.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0 || !entry.is_regular_file(ec) ||
        entry.is_symlink(ec))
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
  // A file that was not there gives false without an error code, so only a real failure is logged.
  const bool removed = fs::remove(*path, ec);
  if (ec) Debug::LogWarning(Str("Could not delete the saved game \"", name, "\": ", ec.message()));
  return removed;
}

}  // namespace qv
