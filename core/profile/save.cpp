/*
 * Converts a profile record to bytes and back, and its time stamp to text and back. One table
 * pairs each member's name with a pointer to the field; the layout handed to the stream code is
 * derived from it at compile time, and both directions walk it by index, so names, kinds and order
 * cannot drift apart.
 */
#include "core/profile/save.h"

#include <array>
#include <limits>
#include <utility>

#include "nrbf/class_layout.h"
#include "nrbf/reader.h"
#include "nrbf/writer.h"

namespace qv {
namespace {

// The order here is the order in the stream. A row too many fails to compile, but a row too few
// leaves a last entry with an empty name and a null member pointer.
constexpr std::array<SaveMember, kSaveMemberCount> kMembers = {{
    {"unlockedGames", &Save::unlockedGames},
    {"coins", &Save::coins},
    {"highScore", &Save::highScore},
    {"energy", &Save::energy},
    {"savedTimeStr", &Save::savedTimeStr},
    {"energyTimer", &Save::energyTimer},
    {"fullRefills", &Save::fullRefills},
    {"seenTutorial", &Save::seenTutorial},
    {"hasPerformedChecks", &Save::hasPerformedChecks},
    {"hasSignedIn", &Save::hasSignedIn},
    {"hasFacebookBonus", &Save::hasFacebookBonus},
    {"hasTwitterBonus", &Save::hasTwitterBonus},
    {"doubleGameCoins", &Save::doubleGameCoins},
    {"bgMusicBool", &Save::bgMusicBool},
    {"bgEffectsBool", &Save::bgEffectsBool},
    {"notificationsBool", &Save::notificationsBool},
    {"reviewCount", &Save::reviewCount},
    {"reviewIncreased", &Save::reviewIncreased},
    {"notificationSentId", &Save::notificationSentId},
}};

// The position of a field's pointer type in the `SaveMember` variant picks its kind, so this array
// must follow the order of the variant's alternatives: a `float` member has index 2 and gives
// `kSingle`.
constexpr nrbf::MemberKind KindOfField(const SaveMember& member) {
  constexpr std::array<nrbf::MemberKind, 5> kKinds = {nrbf::MemberKind::kStringList, nrbf::MemberKind::kInt32,
                                                      nrbf::MemberKind::kSingle, nrbf::MemberKind::kBoolean,
                                                      nrbf::MemberKind::kString};
  return kKinds[member.field.index()];
}

constexpr std::array<nrbf::MemberLayout, kSaveMemberCount> MakeLayouts() {
  std::array<nrbf::MemberLayout, kSaveMemberCount> layouts{};
  for (size_t i = 0; i < kMembers.size(); ++i) layouts[i] = {kMembers[i].name, KindOfField(kMembers[i])};
  return layouts;
}

constexpr std::array<nrbf::MemberLayout, kSaveMemberCount> kLayouts = MakeLayouts();
constexpr nrbf::ClassLayout kSaveLayout{kSaveClassName, kSaveLibrary, kLayouts};

// How much of a bad stamp a message shows.
constexpr size_t kStampQuoteLimit = 40;

bool IsDotNetBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

Error StampError(std::string_view text, std::string_view why) {
  return MakeError("the time stamp \"" + std::string(text.substr(0, kStampQuoteLimit)) + "\" " + std::string(why));
}

}  // namespace

std::span<const SaveMember> SaveMembers() { return kMembers; }

std::vector<uint8_t> SerializeSave(const Save& save) {
  // Lists and strings are passed as a pointer and a view into `save`, not as copies, so they must
  // be used while `save` lives.
  std::array<nrbf::MemberRef, kSaveMemberCount> values;
  for (size_t i = 0; i < kMembers.size(); ++i) {
    values[i] = std::visit(
        [&save](auto field) -> nrbf::MemberRef {
          // Bound by reference: the address or view of a local copy would dangle once the visitor
          // returns.
          const auto& value = save.*field;
          using Field = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<Field, StringList>) {
            return &value;
          } else if constexpr (std::is_same_v<Field, std::string>) {
            return std::string_view(value);
          } else {
            return value;
          }
        },
        kMembers[i].field);
  }
  return nrbf::WriteObject(kSaveLayout, values);
}

Result<Save> DeserializeSave(std::span<const uint8_t> bytes) {
  Result<std::vector<nrbf::MemberValue>> values = nrbf::ReadObject(bytes, kSaveLayout);
  if (!values) return values.GetError();
  Save save;
  for (size_t i = 0; i < kMembers.size(); ++i) {
    std::visit(
        [&save, &values, i](auto field) {
          using Field = std::decay_t<decltype(save.*field)>;
          // `std::get` needs the exact field type, so this relies on the reader returning the
          // kinds `kSaveLayout` asks for.
          save.*field = std::move(std::get<Field>((*values)[i]));
        },
        kMembers[i].field);
  }
  return save;
}

std::string SaveStamp(std::chrono::system_clock::time_point instant) {
  return std::to_string(nrbf::LocalBinaryOfInstant(nrbf::UtcTicks(instant)));
}

Result<int64_t> ParseSaveStamp(std::string_view text, nrbf::UtcOffsetFunction offset) {
  std::string_view digits = text;
  while (!digits.empty() && IsDotNetBlank(digits.front())) digits.remove_prefix(1);
  while (!digits.empty() && IsDotNetBlank(digits.back())) digits.remove_suffix(1);
  bool negative = false;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // Catches empty text, blanks alone and a lone sign.
  if (digits.empty()) return StampError(text, "is no number");
  // The magnitude may reach 2^63 when negative; uint64 holds it.
  const uint64_t limit = negative ? uint64_t{1} << 63 : uint64_t{std::numeric_limits<int64_t>::max()};
  uint64_t magnitude = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return StampError(text, "is no number");
    const auto digit = static_cast<uint64_t>(c - '0');
    constexpr uint64_t kBase = 10;
    // Tested before multiplying, so the product cannot wrap. At 922337203685477580 with digit 8
    // the positive bound is 922337203685477579 and the text is refused; the negative bound is one
    // higher and lets it through.
    if (magnitude > (limit - digit) / kBase) {
      return StampError(text, "is out of range");
    }
    magnitude = magnitude * kBase + digit;
  }
  // Negated while unsigned, because 2^63 has no positive `int64_t` to negate: 0 - 2^63 wraps to
  // 2^63, which converts to the lowest value.
  const int64_t binary = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return nrbf::FromBinary(binary, offset);
}

}  // namespace qv
