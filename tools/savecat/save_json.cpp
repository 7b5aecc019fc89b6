/*
 * Turns a `Save` into JSON text and back, with `SaveMembers()` as the one table both directions
 * walk: each entry pairs a key with a pointer to member, and `std::visit` picks the branch for the
 * field's type. The text is written by hand, which fixes the member order and the float form.
 * Reading parses the whole text, refuses repeated and unknown keys, then fills a new `Save` member
 * by member, so an error never hands back a half-filled record. A field type added to `Save` needs
 * a fitting branch in both visitors.
 */
#include "tools/savecat/save_json.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/json_number.h"

namespace qv {
namespace {

// Numbers with a fraction are read straight into 32-bit floats, so a float's shortest text reads back
// to the same float with one rounding, never two.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// The writer and the reader share these texts, and the reader compares them exactly, so "nan" is
// refused.
constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kNegativeInfinity = "-Infinity";
/// The platform's float.NaN.
constexpr uint32_t kPlatformNaNBits = 0xFFC00000;
// Room for the shortest form of any float.
constexpr size_t kFloatTextSize = 32;

// Bytes that are not UTF-8 come out as U+FFFD, where the library's default handler would throw.
// Other non-ASCII text is kept as it is, not escaped.
std::string QuoteJson(std::string_view text) {
  return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string FloatText(float value) {
  if (std::isnan(value)) return QuoteJson(kNaN);
  if (std::isinf(value)) return QuoteJson(value > 0 ? kInfinity : kNegativeInfinity);
  // JSON's -0 is an integer without a sign; -0.0 keeps the sign.
  if (value == 0.0f && std::signbit(value)) return "-0.0";
  // Without a precision, `to_chars` gives the fewest digits that read back to the same float: 0.1f
  // becomes 0.1 and 701.0f becomes 701, with no fraction.
  char text[kFloatTextSize];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : "0";
}

Error MemberError(std::string_view name, std::string_view why) {
  return MakeError("member \"" + std::string(name) + "\" " + std::string(why));
}

Result<int32_t> ReadInt(const Json& value, std::string_view name) {
  // The parser makes a float of any number with a fraction or an exponent, so 1e3 is refused here
  // although its value is whole.
  if (!value.is_number_integer()) return MemberError(name, "must be an integer");
  // Unsigned values above int64 are their own type; both are checked against 32 bits.
  if (std::optional<int32_t> held = JsonNumber<int32_t>(value)) return *held;
  return MemberError(name, "is out of the 32-bit range");
}

Result<float> ReadFloat(const Json& value, std::string_view name) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    // Built from its bits, since `quiet_NaN()` commonly gives 0x7FC00000, which has the sign bit
    // clear.
    if (text == kNaN) return std::bit_cast<float>(kPlatformNaNBits);
    if (text == kInfinity) return std::numeric_limits<float>::infinity();
    if (text == kNegativeInfinity) return -std::numeric_limits<float>::infinity();
    return MemberError(name, "must be a number, \"NaN\", \"Infinity\" or \"-Infinity\"");
  }
  // Integers must pass as well: `FloatText` prints 701.0f as 701, which the parser reads as an
  // integer.
  if (!value.is_number()) return MemberError(name, "must be a number");
  // Checked before the conversion: a double beyond a float's range does not convert.
  if (std::optional<float> held = JsonNumber<float>(value)) return *held;
  return MemberError(name, "is out of the 32-bit float range");
}

// Stores a value read into its member, or gives the reason there is none.
template <class T>
Status Store(Result<T> read, T& target) {
  if (!read) return read.GetError();
  target = *read;
  return OkStatus();
}

}  // namespace

std::string SaveToJson(const Save& save) {
  std::string out = "{\n";
  const auto members = SaveMembers();
  for (size_t i = 0; i < members.size(); ++i) {
    out += "  " + QuoteJson(members[i].name) + ": ";
    std::visit(
        [&](auto field) {
          const auto& value = save.*field;
          using Field = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<Field, StringList>) {
            out += "[";
            for (size_t k = 0; k < value.size(); ++k) out += (k == 0 ? "" : ", ") + QuoteJson(value[k]);
            out += "]";
          } else if constexpr (std::is_same_v<Field, std::string>) {
            out += QuoteJson(value);
          } else if constexpr (std::is_same_v<Field, float>) {
            out += FloatText(value);
          } else if constexpr (std::is_same_v<Field, bool>) {
            out += value ? "true" : "false";
          } else {
            // Only integers may reach this branch. A bool would also compile here but print as 1
            // or 0, which the reader refuses for a bool.
            out += std::to_string(value);
          }
        },
        members[i].field);
    // JSON allows no comma after the last member.
    out += i + 1 < members.size() ? ",\n" : "\n";
  }
  return out + "}\n";
}

Result<Save> SaveFromJson(std::string_view text) {
  // The parsed object keeps only the last of repeated keys, so repeats are caught while parsing.
  std::set<std::string> keys;
  std::string repeated;
  // Keys of the outer object arrive at depth 1; deeper ones are left alone. With {"coins": 1,
  // "coins": 2} the second insert fails and `repeated` becomes "coins"; later repeats do not
  // replace it. The callback only takes notes and returns true, because false would drop the value
  // from the parsed result.
  const Json::parser_callback_t noteKeys = [&keys, &repeated](int depth, Json::parse_event_t event, Json& parsed) {
    if (depth == 1 && event == Json::parse_event_t::key && parsed.is_string() &&
        !keys.insert(parsed.get<std::string>()).second && repeated.empty()) {
      repeated = parsed.get<std::string>();
    }
    return true;
  };
  Json json;
  try {
    json = Json::parse(text.begin(), text.end(), noteKeys);
  } catch (const Json::exception& error) {
    return MakeError(std::string("not JSON: ") + error.what());
  }
  if (!json.is_object()) return MakeError("the JSON must be one object with the record's members");
  if (!repeated.empty()) return MemberError(repeated, "is given twice");
  // Unknown keys are looked for before missing ones, so a misspelled "coin" is reported by the
  // name the user typed and not as a missing "coins".
  for (const auto& [key, unused] : json.items()) {
    bool known = false;
    for (const SaveMember& member : SaveMembers()) known = known || member.name == key;
    if (!known) return MakeError("\"" + key + "\" is not a member of Save");
  }
  // Each member is either stored below or ends the read with an error, so no default value slips
  // through unnoticed. The list is appended to, which relies on a new `Save` starting with an
  // empty one.
  Save save;
  for (const SaveMember& member : SaveMembers()) {
    const auto found = json.find(std::string(member.name));
    if (found == json.end()) return MemberError(member.name, "is missing");
    const Json& value = *found;
    const Status stored = std::visit(
        [&](auto field) -> Status {
          auto& target = save.*field;
          using Field = std::decay_t<decltype(target)>;
          if constexpr (std::is_same_v<Field, StringList>) {
            if (!value.is_array()) return MemberError(member.name, "must be an array of titles");
            for (const Json& title : value) {
              // A null is refused here too, so each element added is a real string.
              if (!title.is_string()) return MemberError(member.name, "must hold only strings");
              target.Add(title.get<std::string>());
            }
            return OkStatus();
          } else if constexpr (std::is_same_v<Field, std::string>) {
            if (!value.is_string()) return MemberError(member.name, "must be a string");
            target = value.get<std::string>();
            return OkStatus();
          } else if constexpr (std::is_same_v<Field, bool>) {
            if (!value.is_boolean()) return MemberError(member.name, "must be true or false");
            target = value.get<bool>();
            return OkStatus();
          } else if constexpr (std::is_same_v<Field, float>) {
            return Store(ReadFloat(value, member.name), target);
          } else {
            return Store(ReadInt(value, member.name), target);
          }
        },
        member.field);
    // The first member that fails, in table order, decides the message.
    if (!stored) return stored.GetError();
  }
  return save;
}

}  // namespace qv
