/*
 * Holds the settings in one process-wide JSON object, read from disk on first use and written back
 * whole after a change. Reads and changes reach it through one loading step, which also deals with
 * a file that cannot be used. Each entry is an object with its type under "t" and its value under
 * "v"; lookups index both without checking, relying on the loading step to have turned away a file
 * of another shape.
 */
#include "engine/platform/player_prefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/json_number.h"

namespace qv {

namespace {
// Each value keeps its type, so GetInt on a string key gives the default as on the platform.
struct Store {
  bool loaded = false;
  // The file could not be read nor moved aside: it is never written over.
  bool blocked = false;
  nlohmann::json values = nlohmann::json::object();
};
Store& TheStore() {
  static Store s;
  return s;
}

// A settings file is a few hundred bytes.
constexpr size_t kMaxPrefsBytes = size_t{1} << 20;

Store& Loaded() {
  Store& s = TheStore();
  if (s.loaded) return s;
  // Set before the file is read, so a bad file is handled and logged once and not again on each
  // call.
  s.loaded = true;
  s.blocked = false;
  s.values = nlohmann::json::object();
  const std::string path = PlayerPrefs::FilePath();
  // No file is the normal first start: an empty store and no message.
  if (!FileExists(path)) return s;
  auto bytes = ReadFileBytes(path, kMaxPrefsBytes);
  nlohmann::json parsed;
  // The default reason is for a file that was read but holds the wrong content.
  std::string why = bytes ? "is no settings file" : bytes.Message();
  bool ok = false;
  if (bytes) {
    // The last argument turns exceptions off; bad text then gives a discarded value, tested on the
    // next line.
    parsed = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    ok = !parsed.is_discarded() && parsed.is_object();
    if (ok) {
      for (auto& [k, v] : parsed.items()) {
        const bool typed = v.is_object() && v.contains("t") && v.contains("v") && v["t"].is_string();
        // One badly shaped entry rejects the whole file. Whether "v" suits its type is left to the
        // getters.
        if (!typed) ok = false;
      }
    }
  }
  if (!ok) {
    const Result<std::string> aside = KeepFileAside(path);
    // Keeps Write from replacing the only copy. Settings then live in memory alone until a reload
    // tries the file again.
    if (!aside) s.blocked = true;
    Debug::LogError(Str("Settings file \"", path, "\" could not be read (", why, "); ",
                        aside ? "kept as \"" + *aside + "\"" : aside.Message() + "; it is left alone",
                        " and starting with no settings"));
    return s;
  }
  s.values = std::move(parsed);
  return s;
}

void Write() {
  Store& s = TheStore();
  if (s.blocked) return;
  // The replace handler swaps invalid UTF-8 for a substitute character, where the default one
  // would throw.
  const Status written =
      WriteFileAtomically(PlayerPrefs::FilePath(), s.values.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (!written) Debug::LogError(Str("Settings not saved: ", written.Message()));
}

// The result points into the store, so it must be used before the next change or reload.
const nlohmann::json* Find(std::string_view key, const char* type) {
  Store& s = Loaded();
  auto it = s.values.find(std::string(key));
  if (it == s.values.end() || (*it)["t"] != type) return nullptr;
  return &(*it)["v"];
}

void Put(std::string_view key, const char* type, nlohmann::json value) {
  Store& s = Loaded();
  // The whole entry is replaced, so setting an int over a string changes the type as well.
  s.values[std::string(key)] = {{"t", type}, {"v", std::move(value)}};
  Write();
}

// A value the type cannot hold gives the default, as a value of another type does.
template <class T>
T Number(std::string_view key, const char* type, T defaultValue) {
  const auto* v = Find(key, type);
  if (!v) return defaultValue;
  const std::optional<T> value = JsonNumber<T>(*v);
  if (!value) Debug::LogWarning(Str("Setting \"", key, "\" holds ", v->dump(), ", which is no ", type, "; not used"));
  return value.value_or(defaultValue);
}
}  // namespace

std::string PlayerPrefs::FilePath() { return Application::persistentDataPath() + "/prefs.json"; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Number(key, "int", defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Number(key, "float", defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const auto* v = Find(key, "string");
  // The type tag alone does not prove that the value is a string, and get would throw on another
  // kind.
  return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Put(key, "int", value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, "float", value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, "string", std::string(value)); }
bool PlayerPrefs::HasKey(std::string_view key) { return Loaded().values.contains(std::string(key)); }
void PlayerPrefs::DeleteKey(std::string_view key) {
  // Deleting an unknown key removes nothing and so leaves the file untouched.
  if (Loaded().values.erase(std::string(key)) > 0) Write();
}
void PlayerPrefs::DeleteAll() {
  // Goes through Loaded so that an unreadable file is first moved aside and not overwritten by the
  // empty store.
  Loaded().values = nlohmann::json::object();
  Write();
}
void PlayerPrefs::Save() { Write(); }
// Clears only the flag; Loaded resets the values and the blocked state itself.
void PlayerPrefs::Reload() { TheStore().loaded = false; }

}  // namespace qv
