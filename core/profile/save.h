// The `Save` record: the player profile as the save file and the cloud save slot hold it, its bytes in
// the binary object format (exactly the platform formatter's), and the text form of its time stamp.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "nrbf/date_time.h"
#include "nrbf/result.h"
#include "nrbf/string_list.h"

namespace qv {

/// The 19 members in declaration order, which is also their order in the stream. A new record has
/// an empty list, notifications on, no notification id and an empty stamp; the rest is 0 or false.
struct Save {
  StringList unlockedGames;
  int32_t coins = 0;
  int32_t highScore = 0;
  int32_t energy = 0;
  std::string savedTimeStr;
  float energyTimer = 0.0f;
  int32_t fullRefills = 0;
  bool seenTutorial = false;
  bool hasPerformedChecks = false;
  bool hasSignedIn = false;
  bool hasFacebookBonus = false;
  bool hasTwitterBonus = false;
  bool doubleGameCoins = false;
  bool bgMusicBool = false;
  bool bgEffectsBool = false;
  bool notificationsBool = true;
  int32_t reviewCount = 0;
  bool reviewIncreased = false;
  int32_t notificationSentId = -1;

  bool operator==(const Save&) const = default;
};

/// The library text the game's record class is declared in.
constexpr std::string_view kSaveLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kSaveClassName = "Save";
constexpr size_t kSaveMemberCount = 19;

/// One member of `Save`, for code that walks the record in order (the save tool's JSON).
struct SaveMember {
  std::string_view name;
  std::variant<StringList Save::*, int32_t Save::*, float Save::*, bool Save::*, std::string Save::*> field;
};
/// The members in declaration order.
std::span<const SaveMember> SaveMembers();

/// The stream the platform's binary formatter writes for `save`.
std::vector<uint8_t> SerializeSave(const Save& save);
/// The record in `bytes`, read strictly; any library text is accepted.
Result<Save> DeserializeSave(std::span<const uint8_t> bytes);

/// The stamp of an instant: the decimal text of the binary form of its local time (a negative number).
std::string SaveStamp(std::chrono::system_clock::time_point instant);
/// The local time a stamp names, in ticks, moved into local time by `offset` as the platform reads it.
/// Text is taken as the platform's 64-bit integer parse takes it: blanks around, an optional sign.
Result<int64_t> ParseSaveStamp(std::string_view text, nrbf::UtcOffsetFunction offset = nrbf::SystemUtcOffset);

}  // namespace qv
