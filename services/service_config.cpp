/*
 * Loads, checks and writes the service settings by walking one table that ties a JSON key to a
 * string field and a rule. Load starts from the built-in values and overwrites a field only once
 * its text has passed the check, so one faulty entry costs that entry alone. Listing the links and
 * writing JSON walk the same table, so a new row takes part in all three.
 */
#include "services/service_config.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "services/json_file.h"
#include "services/link_policy.h"

namespace qv {

namespace {

enum class Kind { Identifier, Link, FileName };

// The one list of entries: the file's keys, the fields they set and what a value must look like.
struct Entry {
  const char* key;
  std::string ServiceConfig::*field;
  Kind kind;
};
// A field without a row here is neither read from the file nor written by ToJson. Row order
// matters too: ConfiguredLinks returns the links in it.
constexpr Entry kEntries[] = {
    {"adGameId", &ServiceConfig::adGameId, Kind::Identifier},
    {"rewardedPlacementId", &ServiceConfig::rewardedPlacementId, Kind::Identifier},
    {"highScoreLeaderboardId", &ServiceConfig::highScoreLeaderboardId, Kind::Identifier},
    {"highScoreLeaderboardTitle", &ServiceConfig::highScoreLeaderboardTitle, Kind::Identifier},
    {"promptLeaderboardId", &ServiceConfig::promptLeaderboardId, Kind::Identifier},
    {"promptLeaderboardTitle", &ServiceConfig::promptLeaderboardTitle, Kind::Identifier},
    {"cloudSaveSlot", &ServiceConfig::cloudSaveSlot, Kind::Identifier},
    {"storePageLink", &ServiceConfig::storePageLink, Kind::Link},
    {"facebookAppLink", &ServiceConfig::facebookAppLink, Kind::Link},
    {"facebookWebLink", &ServiceConfig::facebookWebLink, Kind::Link},
    {"twitterAppLink", &ServiceConfig::twitterAppLink, Kind::Link},
    {"twitterWebLink", &ServiceConfig::twitterWebLink, Kind::Link},
    {"facebookSharePackage", &ServiceConfig::facebookSharePackage, Kind::Identifier},
    {"twitterSharePackage", &ServiceConfig::twitterSharePackage, Kind::Identifier},
    {"sharedImageFileName", &ServiceConfig::sharedImageFileName, Kind::FileName},
    {"notificationChannelId", &ServiceConfig::notificationChannelId, Kind::Identifier},
};

// Counted in bytes, not characters: 512 bytes pass, 513 are refused.
constexpr size_t kMaxValueLength = 512;

// Why a value cannot stand for its entry, or empty.
std::string ValueRefusal(const Entry& e, const std::string& value) {
  if (value.empty()) return "it is empty";
  if (value.size() > kMaxValueLength) return "it is too long";
  // Read as unsigned so that UTF-8 bytes from 0x80 up pass; as a signed char, 0xC3 would be -61
  // and fall below 0x20.
  for (unsigned char c : value)
    if (c < 0x20 || c == 0x7f) return "it holds a control character";
  switch (e.kind) {
    case Kind::Link:
      return LinkFormRefusal(value);
    case Kind::FileName:
      // Spaces are allowed, as the default "shared img.png" needs; "../escape.png" falls to the
      // slash test.
      if (value == "." || value == ".." || value.find('/') != std::string::npos) return "it is not a plain file name";
      return {};
    case Kind::Identifier:
      return {};
  }
  return {};
}

}  // namespace

std::vector<std::string> ServiceConfig::ConfiguredLinks() const {
  std::vector<std::string> out;
  for (const Entry& e : kEntries)
    if (e.kind == Kind::Link) out.push_back(this->*e.field);
  return out;
}

ServiceConfig ServiceConfig::Load(const std::string& path) {
  const ServiceConfig defaults;
  ServiceConfig loaded;
  // Returning false rejects the whole document; a refused entry only skips to the next one, so the
  // callback still returns true.
  const JsonFileState state = LoadJsonFile(path, "the service settings", "the built-in settings", [&](const nlohmann::json& j) {
    if (!j.is_object()) return false;
    for (const Entry& e : kEntries) {
      auto it = j.find(e.key);
      if (it == j.end()) continue;
      // The type is tested first because get<std::string>() throws on a number, null, array or
      // object.
      const std::string value = it->is_string() ? it->get<std::string>() : std::string();
      if (std::string why = it->is_string() ? ValueRefusal(e, value) : "it is not text"; !why.empty()) {
        Debug::LogWarning(Str("Service setting \"", e.key, "\" in \"", path, "\" is not used (", why,
                              "); keeping \"", defaults.*e.field, "\""));
        continue;
      }
      loaded.*e.field = value;
    }
    // A second pass from the file's side, since the loop above looks up known keys only. The match
    // is case-sensitive, so "adGameID" is reported.
    for (const auto& item : j.items()) {
      bool known = false;
      for (const Entry& e : kEntries) known = known || item.key() == e.key;
      if (!known) Debug::LogWarning(Str("Unknown service setting \"", item.key(), "\" in \"", path, "\" ignored"));
    }
    return true;
  });
  // A file kept aside counts for nothing, not even the entries read before its fault.
  return state == JsonFileState::Loaded ? loaded : defaults;
}

// nlohmann::json sorts object keys, so equal tables give equal text whatever the row order.
std::string ServiceConfig::ToJson() const {
  nlohmann::json j = nlohmann::json::object();
  for (const Entry& e : kEntries) j[e.key] = this->*e.field;
  return j.dump(2);
}

}  // namespace qv
