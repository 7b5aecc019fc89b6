#include "engine/platform/player_prefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"

namespace qv {

namespace {
// Each value keeps its type, so GetInt on a string key gives the default as on the platform.
struct Store {
  bool loaded = false;
  nlohmann::json values = nlohmann::json::object();
};
Store& TheStore() {
  static Store s;
  return s;
}

Store& Loaded() {
  Store& s = TheStore();
  if (s.loaded) return s;
  s.loaded = true;
  s.values = nlohmann::json::object();
  const std::string path = PlayerPrefs::FilePath();
  if (!FileExists(path)) return s;
  auto bytes = ReadFileBytes(path);
  nlohmann::json parsed;
  bool ok = false;
  if (bytes) {
    parsed = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    ok = !parsed.is_discarded() && parsed.is_object();
    if (ok) {
      for (auto& [k, v] : parsed.items()) {
        const bool typed = v.is_object() && v.contains("t") && v.contains("v") && v["t"].is_string();
        if (!typed) ok = false;
      }
    }
  }
  if (!ok) {
    const std::string aside = KeepFileAside(path);
    Debug::LogError(Str("Settings file \"", path, "\" could not be read; kept as \"", aside,
                        "\" and starting with no settings"));
    return s;
  }
  s.values = std::move(parsed);
  return s;
}

void Write() {
  Store& s = TheStore();
  std::string error;
  if (!WriteFileAtomically(PlayerPrefs::FilePath(), s.values.dump(1, ' ', false, nlohmann::json::error_handler_t::replace), &error))
    Debug::LogError(Str("Settings not saved: ", error));
}

const nlohmann::json* Find(std::string_view key, const char* type) {
  Store& s = Loaded();
  auto it = s.values.find(std::string(key));
  if (it == s.values.end() || (*it)["t"] != type) return nullptr;
  return &(*it)["v"];
}

void Put(std::string_view key, const char* type, nlohmann::json value) {
  Store& s = Loaded();
  s.values[std::string(key)] = {{"t", type}, {"v", std::move(value)}};
  Write();
}
}  // namespace

std::string PlayerPrefs::FilePath() { return Application::persistentDataPath() + "/prefs.json"; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const auto* v = Find(key, "int");
  return v && v->is_number_integer() ? v->get<int>() : defaultValue;
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const auto* v = Find(key, "float");
  return v && v->is_number() ? v->get<float>() : defaultValue;
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const auto* v = Find(key, "string");
  return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Put(key, "int", value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, "float", value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, "string", std::string(value)); }
bool PlayerPrefs::HasKey(std::string_view key) { return Loaded().values.contains(std::string(key)); }
void PlayerPrefs::DeleteKey(std::string_view key) {
  if (Loaded().values.erase(std::string(key)) > 0) Write();
}
void PlayerPrefs::DeleteAll() {
  Loaded().values = nlohmann::json::object();
  Write();
}
void PlayerPrefs::Save() { Write(); }
void PlayerPrefs::Reload() { TheStore().loaded = false; }

}  // namespace qv
