/*
 * Decodes one object from an NRBF byte stream into values in layout order. StreamReader makes a
 * single forward pass: header, library, class record with the member values, then list and array
 * records up to the end record. References are kept as ids or indices during that pass, because a
 * list stands after the member that names it; once the end record has confirmed that all promised
 * objects arrived, Resolve joins them and copies the text. Each step returns false on a problem
 * and Fail keeps the first message, so nothing is decoded past an error.
 */
#include "nrbf/reader.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "nrbf/records.h"

namespace qv::nrbf {
namespace {

// Texts quoted in messages are cut to this many bytes.
constexpr size_t kQuoteLimit = 48;
// A 32-bit length takes at most five 7-bit groups; the fifth may carry only the top three bits.
constexpr int kMaxLengthGroups = 5;
// Four full groups give 28 bits and this gives 3 more, so the largest length is FF FF FF FF 07, or
// 2^31-1. Any continuation bit in the fifth byte also exceeds 7, which rules out a sixth.
constexpr uint8_t kMaxLastLengthGroup = 0x07;

// Works byte by byte, so a multi-byte character turns into several question marks and a cut at 48
// bytes cannot leave half a character. Stream text thus cannot put control characters or a closing
// quote into a message.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < kQuoteLimit; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    out += (c >= 0x20 && c < 0x7F && c != '"') ? static_cast<char>(c) : '?';
  }
  if (text.size() > kQuoteLimit) out += "...";
  return out + "\"";
}

// Well-formed UTF-8 as the platform's encoder writes it: no overlong forms, no surrogates, nothing
// past U+10FFFF.
bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t extra = 0;
    uint32_t point = 0;
    uint32_t least = 0;
    // The lead byte gives the number of continuation bytes and its own payload bits. `least` is
    // the smallest code point that needs this length; a smaller result means an overlong form.
    if ((c & 0xE0) == 0xC0) {
      extra = 1, point = c & 0x1F, least = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, point = c & 0x0F, least = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, point = c & 0x07, least = 0x10000;
    } else {
      return false;
    }
    // Checked before the continuation bytes are read. In "ab" E2 82, i is 2 and two bytes are
    // left, but the lead asks for two more after itself, so 2 <= 2 refuses it.
    if (text.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = (point << 6) | (next & 0x3F);
    }
    // C0 80 gives 0, below 0x80; ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
    // A valid E2 9C 93 gives 0x2713.
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

enum class IdKind : uint8_t { kRoot, kString, kList, kArray };

struct ListObject {
  int32_t itemsId = 0;
  int32_t size = 0;
  int32_t version = 0;
};

// `length` counts null slots too. ["Duel", "Pong", null, null] has length 4 and the entries (0, a)
// and (1, b), where a and b index the reader's string table.
struct ArrayObject {
  int32_t length = 0;
  // Only the slots that hold a string, in slot order; null runs cost nothing here, so a short
  // stream cannot make a long array.
  std::vector<std::pair<int32_t, uint32_t>> strings;
};

// One member's value while the stream is read; strings and lists are resolved at the end.
struct PendingValue {
  int32_t int32 = 0;
  float single = 0.0f;
  bool boolean = false;
  uint32_t stringIndex = 0;
  // An id and not an index as above: the list has no place in the table until its record is read.
  int32_t listId = 0;
};

// Good for one Read. It keeps a view of the bytes and a reference to the layout, and its string
// table points into those bytes, so both have to outlive the reader.
class StreamReader {
 public:
  StreamReader(std::span<const uint8_t> bytes, const ClassLayout& layout)
      : bytes_(bytes), layout_(layout), values_(layout.members.size()) {}

  Result<std::vector<MemberValue>> Read() {
    // The order matters: the header gives the root id and the library record the library id that
    // ReadClass compares, and ReadClass collects the list ids that ReadObjects accepts.
    if (!ReadHeader() || !ReadLibrary() || !ReadClass() || !ReadObjects()) return MakeError(error_);
    if (pos_ != bytes_.size()) {
      Fail(std::to_string(bytes_.size() - pos_) + " stray bytes follow the end record");
      return MakeError(error_);
    }
    std::vector<MemberValue> out;
    out.reserve(values_.size());
    for (size_t i = 0; i < values_.size(); ++i) {
      std::optional<MemberValue> value = Resolve(i);
      if (!value) return MakeError(error_);
      out.push_back(std::move(*value));
    }
    return out;
  }

 private:
  bool Fail(std::string message) {
    // The first message wins, so an outer caller cannot cover the cause. It names at_, usually the
    // start of the last field asked for, not the place where reading stopped.
    if (error_.empty()) error_ = "at byte " + std::to_string(at_) + ": " + message;
    return false;
  }

  bool Need(size_t count, std::string_view what) {
    at_ = pos_;
    // Comparing with the bytes left avoids a sum that could overflow; pos_ never passes the end,
    // so the subtraction cannot wrap. A count of 0 passes even at the end.
    if (bytes_.size() - pos_ >= count) return true;
    return Fail("the stream ends inside " + std::string(what));
  }

  bool Byte(uint8_t& out, std::string_view what) {
    if (!Need(1, what)) return false;
    out = bytes_[pos_++];
    return true;
  }

  bool Int32(int32_t& out, std::string_view what) {
    if (!Need(4, what)) return false;
    uint32_t bits = 0;
    // Low byte first, gathered in an unsigned value so that the shift by 24 cannot run into a sign
    // bit: 9D 86 01 00 gives 0x1869D, or 99997.
    for (int k = 0; k < 4; ++k) bits |= uint32_t{bytes_[pos_++]} << (8 * k);
    out = static_cast<int32_t>(bits);
    return true;
  }

  bool Single(float& out, std::string_view what) {
    int32_t bits = 0;
    if (!Int32(bits, what)) return false;
    // Copying bits keeps negative zero and NaN payloads as they were in the stream.
    std::memcpy(&out, &bits, sizeof out);
    return true;
  }

  bool Boolean(bool& out, std::string_view what) {
    uint8_t value = 0;
    if (!Byte(value, what)) return false;
    if (value > 1) return Fail(std::string(what) + " is " + std::to_string(value) + ", not 0 or 1");
    out = value == 1;
    return true;
  }

  bool Text(std::string_view& out, std::string_view what) {
    uint32_t length = 0;
    const size_t start = pos_;
    for (int group = 0;; ++group) {
      uint8_t part = 0;
      if (!Byte(part, what)) return false;
      if (group == kMaxLengthGroups - 1 && part > kMaxLastLengthGroup) {
        // Byte has moved at_ to the fifth group; the message should point to where the length
        // begins.
        at_ = start;
        return Fail("the length of " + std::string(what) + " is out of range");
      }
      // AC 02 gives 0x2C + (2 << 7) = 300. Padded forms such as 84 00 for 4 are accepted too.
      length |= uint32_t{part & 0x7Fu} << (7 * group);
      if ((part & 0x80) == 0) break;
    }
    if (!Need(length, what)) return false;
    // A view into the input and not a copy, so a text costs no memory of its own until Resolve
    // needs it.
    out = std::string_view(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    if (!IsUtf8(out)) return Fail(std::string(what) + " is not valid UTF-8");
    return true;
  }

  bool Expect(RecordType type, std::string_view what) {
    uint8_t value = 0;
    if (!Byte(value, what)) return false;
    if (value != static_cast<uint8_t>(type)) {
      return Fail("expected " + std::string(what) + " (record kind " +
                  std::to_string(static_cast<int>(type)) + "), found record kind " + std::to_string(value));
    }
    return true;
  }

  bool DefineId(int32_t id, IdKind kind, uint32_t index, std::string_view what) {
    if (id <= 0) return Fail("the object id of " + std::string(what) + " is " + std::to_string(id) + ", not positive");
    // An id promised to a list may be defined as a list and nothing else, and likewise for arrays.
    // An id in both sets fails for either kind.
    if ((kind != IdKind::kList && expectedLists_.contains(id)) || (kind != IdKind::kArray && expectedArrays_.contains(id))) {
      return Fail("object id " + std::to_string(id) + " of " + std::string(what) + " was referred to as another kind");
    }
    // try_emplace leaves an existing entry alone and reports false, so a duplicate id cannot
    // redirect earlier references.
    if (!ids_.try_emplace(id, kind, index).second) {
      return Fail("object id " + std::to_string(id) + " of " + std::string(what) + " is already taken");
    }
    return true;
  }

  // The header id has to be present but its value is not checked. The root id waits in rootId_ for
  // the class record.
  bool ReadHeader() {
    int32_t headerId = 0;
    int32_t major = 0;
    int32_t minor = 0;
    if (!Expect(RecordType::kSerializedStreamHeader, "the stream header") || !Int32(rootId_, "the stream header") ||
        !Int32(headerId, "the stream header") || !Int32(major, "the stream header") ||
        !Int32(minor, "the stream header")) {
      return false;
    }
    if (major != kMajorVersion || minor != kMinorVersion) {
      return Fail("format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    }
    return true;
  }

  bool ReadLibrary() {
    std::string_view name;
    if (!Expect(RecordType::kBinaryLibrary, "the library record") || !Int32(libraryId_, "the library record") ||
        !Text(name, "the library name")) {
      return false;
    }
    if (libraryId_ <= 0) return Fail("the library id " + std::to_string(libraryId_) + " is not positive");
    return true;
  }

  // Names, types, extra type data and values come as separate runs over the members, so the name
  // order has to be remembered in order_ to match the later runs.
  bool ReadClass() {
    int32_t objectId = 0;
    std::string_view className;
    if (!Expect(RecordType::kClassWithMembersAndTypes, "the class record of " + std::string(layout_.name)) ||
        !Int32(objectId, "the class record") || !Text(className, "the class name")) {
      return false;
    }
    if (className != layout_.name) return Fail("the class is " + Quote(className) + ", not " + Quote(layout_.name));
    if (objectId != rootId_) {
      return Fail("the object id " + std::to_string(objectId) + " is not the header's root id " +
                  std::to_string(rootId_));
    }
    // Registered before the member values are read, so a member that refers to the root is refused
    // as an id already in use.
    if (!DefineId(objectId, IdKind::kRoot, 0, "the class record")) return false;
    int32_t count = 0;
    if (!Int32(count, "the member count")) return false;
    // The loops below run over the layout's size, so a huge count in the stream never sizes
    // anything.
    if (count < 0 || static_cast<size_t>(count) != layout_.members.size()) {
      return Fail(std::string(layout_.name) + " has " + std::to_string(layout_.members.size()) +
                  " members; the stream says " + std::to_string(count));
    }
    // order_[k] is the layout index of the k-th member in the stream.
    order_.assign(layout_.members.size(), 0);
    std::vector<bool> named(layout_.members.size(), false);
    for (size_t k = 0; k < order_.size(); ++k) {
      std::string_view name;
      if (!Text(name, "a member name")) return false;
      size_t index = 0;
      while (index < layout_.members.size() && layout_.members[index].name != name) ++index;
      if (index == layout_.members.size()) return Fail(Quote(name) + " is not a member of " + std::string(layout_.name));
      // With the count equal to the layout's and no name repeated, each member is named exactly
      // once, so no slot of values_ is left unread.
      if (named[index]) return Fail("member " + Quote(name) + " appears twice");
      named[index] = true;
      order_[k] = index;
    }
    for (size_t k = 0; k < order_.size(); ++k) {
      uint8_t type = 0;
      if (!Byte(type, "the member types")) return false;
      const MemberLayout& member = layout_.members[order_[k]];
      const BinaryType want = member.kind == MemberKind::kString       ? BinaryType::kString
                              : member.kind == MemberKind::kStringList ? BinaryType::kSystemClass
                                                                       : BinaryType::kPrimitive;
      if (type != static_cast<uint8_t>(want)) return WrongType(member);
    }
    for (size_t k = 0; k < order_.size(); ++k) {
      const MemberLayout& member = layout_.members[order_[k]];
      // A string carries no extra type data, so reading a byte here would shift everything that
      // follows.
      if (member.kind == MemberKind::kString) continue;
      if (member.kind == MemberKind::kStringList) {
        std::string_view typeName;
        if (!Text(typeName, "the type of " + std::string(member.name))) return false;
        if (!IsStringListType(typeName)) {
          return Fail("member " + Quote(member.name) + " has type " + Quote(typeName) + ", not a list of strings");
        }
        continue;
      }
      uint8_t primitive = 0;
      if (!Byte(primitive, "the member types")) return false;
      if (primitive != static_cast<uint8_t>(PrimitiveOf(member.kind))) return WrongType(member);
    }
    int32_t libraryId = 0;
    if (!Int32(libraryId, "the class record")) return false;
    if (libraryId != libraryId_) {
      return Fail("the class names library " + std::to_string(libraryId) + "; the stream declares " +
                  std::to_string(libraryId_));
    }
    for (size_t k = 0; k < order_.size(); ++k) {
      if (!ReadMemberValue(order_[k])) return false;
    }
    return true;
  }

  bool WrongType(const MemberLayout& member) {
    return Fail("member " + Quote(member.name) + " is not of type " + std::string(KindName(member.kind)));
  }

  static PrimitiveType PrimitiveOf(MemberKind kind) {
    switch (kind) {
      case MemberKind::kSingle: return PrimitiveType::kSingle;
      case MemberKind::kBoolean: return PrimitiveType::kBoolean;
      default: return PrimitiveType::kInt32;
    }
  }

  static bool IsStringListType(std::string_view name) {
    return name.starts_with(kStringListTypePrefix) && name.ends_with("]]");
  }

  bool ReadMemberValue(size_t index) {
    const MemberLayout& member = layout_.members[index];
    const std::string what = "member " + Quote(member.name);
    PendingValue& value = values_[index];
    switch (member.kind) {
      case MemberKind::kInt32: return Int32(value.int32, what);
      case MemberKind::kSingle: return Single(value.single, what);
      case MemberKind::kBoolean: return Boolean(value.boolean, what);
      case MemberKind::kString: {
        uint8_t record = 0;
        return Byte(record, what) && StringRecord(record, value.stringIndex, what);
      }
      case MemberKind::kStringList: {
        uint8_t record = 0;
        if (!Byte(record, what)) return false;
        if (record == static_cast<uint8_t>(RecordType::kObjectNull)) return Fail(what + " is null");
        if (record != static_cast<uint8_t>(RecordType::kMemberReference)) {
          return Fail(what + " is record kind " + std::to_string(record) + ", not a reference to a list");
        }
        int32_t id = 0;
        if (!Int32(id, what)) return false;
        // List records come after the class record, so an id already defined belongs to something
        // else. Two members may name the same id, because the set takes the second insert without
        // complaint.
        if (id <= 0 || ids_.contains(id)) {
          return Fail(what + " refers to object " + std::to_string(id) + ", which is no list to come");
        }
        expectedLists_.insert(id);
        value.listId = id;
        return true;
      }
    }
    return Fail("unknown member kind");
  }

  bool IsDefinedAs(int32_t id, IdKind kind) const {
    auto found = ids_.find(id);
    return found != ids_.end() && found->second.first == kind;
  }

  // A string given by the record kind already read: inline, or a reference to a string read before.
  // Nulls in arrays are taken by the caller; anywhere else a null string is refused.
  bool StringRecord(uint8_t record, uint32_t& stringIndex, const std::string& what) {
    if (record == static_cast<uint8_t>(RecordType::kBinaryObjectString)) {
      int32_t id = 0;
      std::string_view text;
      if (!Int32(id, what) || !Text(text, what)) return false;
      stringIndex = static_cast<uint32_t>(strings_.size());
      if (!DefineId(id, IdKind::kString, stringIndex, what)) return false;
      strings_.push_back(text);
      return true;
    }
    if (record == static_cast<uint8_t>(RecordType::kMemberReference)) {
      int32_t id = 0;
      if (!Int32(id, what)) return false;
      auto found = ids_.find(id);
      // References to strings look backwards only: an id that is defined later in the stream is
      // not found here.
      if (found == ids_.end() || found->second.first != IdKind::kString) {
        return Fail(what + " refers to object " + std::to_string(id) + ", which is no string read before");
      }
      stringIndex = found->second.second;
      return true;
    }
    if (record == static_cast<uint8_t>(RecordType::kObjectNull)) return Fail(what + " is null");
    return Fail(what + " is record kind " + std::to_string(record) + ", not a string");
  }

  // The objects the class refers to, in any order, each referred to before it appears, then the end.
  bool ReadObjects() {
    while (true) {
      uint8_t record = 0;
      if (!Byte(record, "the objects after the class record")) return false;
      switch (static_cast<RecordType>(record)) {
        // The end is accepted when every promised object has been defined. Duplicates are refused
        // by DefineId and unreferred objects by ReadList and ReadArray, so each promised object
        // stands there exactly once.
        case RecordType::kMessageEnd:
          for (int32_t id : expectedLists_) {
            if (!IsDefinedAs(id, IdKind::kList)) return Fail("list object " + std::to_string(id) + " never appears");
          }
          for (int32_t id : expectedArrays_) {
            if (!IsDefinedAs(id, IdKind::kArray)) return Fail("string array " + std::to_string(id) + " never appears");
          }
          return true;
        case RecordType::kSystemClassWithMembersAndTypes:
          if (!ReadList()) return false;
          break;
        case RecordType::kArraySingleString:
          if (!ReadArray()) return false;
          break;
        default:
          return Fail("record kind " + std::to_string(record) + " is not expected here");
      }
    }
  }

  bool ReadList() {
    int32_t id = 0;
    std::string_view typeName;
    if (!Int32(id, "a list record") || !Text(typeName, "the type of a list")) return false;
    if (!expectedLists_.contains(id)) return Fail("list object " + std::to_string(id) + " is not referred to");
    if (!IsStringListType(typeName)) return Fail("object " + std::to_string(id) + " is a " + Quote(typeName));
    // Defined before its members are read, so a list whose items refer to the list itself is
    // refused in ItemsReference.
    if (!DefineId(id, IdKind::kList, static_cast<uint32_t>(lists_.size()), "a list")) return false;
    int32_t count = 0;
    if (!Int32(count, "a list record")) return false;
    if (count != kListMemberCount) {
      return Fail("a list has " + std::to_string(count) + " members, not " + std::to_string(kListMemberCount));
    }
    constexpr std::array<std::string_view, 3> kNames = {kListItemsMember, kListSizeMember, kListVersionMember};
    // Slots number the names above: 0 items, 1 size, 2 version. For a stream order of version,
    // items, size this becomes {2, 0, 1}, and the later loops read by it.
    std::array<size_t, 3> order{};
    std::array<bool, 3> named{};
    for (size_t& slot : order) {
      std::string_view name;
      if (!Text(name, "a list member name")) return false;
      slot = 0;
      while (slot < kNames.size() && kNames[slot] != name) ++slot;
      if (slot == kNames.size()) return Fail(Quote(name) + " is not a member of a list");
      if (named[slot]) return Fail("list member " + Quote(name) + " appears twice");
      named[slot] = true;
    }
    for (size_t slot : order) {
      uint8_t type = 0;
      if (!Byte(type, "the list member types")) return false;
      const BinaryType want = slot == 0 ? BinaryType::kStringArray : BinaryType::kPrimitive;
      if (type != static_cast<uint8_t>(want)) return Fail("list member " + Quote(kNames[slot]) + " has the wrong type");
    }
    for (size_t slot : order) {
      if (slot == 0) continue;
      uint8_t primitive = 0;
      if (!Byte(primitive, "the list member types")) return false;
      if (primitive != static_cast<uint8_t>(PrimitiveType::kInt32)) {
        return Fail("list member " + Quote(kNames[slot]) + " is not of type Int32");
      }
    }
    ListObject list;
    for (size_t slot : order) {
      if (slot == 1 && !Int32(list.size, "the list size")) return false;
      if (slot == 2 && !Int32(list.version, "the list version")) return false;
      if (slot == 0 && !ItemsReference(list.itemsId)) return false;
    }
    // Comparing the size with the array's length has to wait for Resolve, as the array is still
    // unread.
    if (list.size < 0) return Fail("the list size " + std::to_string(list.size) + " is negative");
    lists_.push_back(list);
    return true;
  }

  bool ItemsReference(int32_t& id) {
    uint8_t record = 0;
    if (!Byte(record, "the list items")) return false;
    if (record == static_cast<uint8_t>(RecordType::kObjectNull)) return Fail("the list items are null");
    if (record != static_cast<uint8_t>(RecordType::kMemberReference)) {
      return Fail("the list items are record kind " + std::to_string(record) + ", not a reference");
    }
    if (!Int32(id, "the list items")) return false;
    // Unlike a list, an array may have one owner only, so a second list naming the same id is
    // refused.
    if (id <= 0 || ids_.contains(id) || !expectedArrays_.insert(id).second) {
      return Fail("the list items refer to object " + std::to_string(id) + ", which is taken");
    }
    return true;
  }

  bool ReadArray() {
    int32_t id = 0;
    ArrayObject array;
    if (!Int32(id, "a string array") || !Int32(array.length, "a string array")) return false;
    if (!expectedArrays_.contains(id)) return Fail("string array " + std::to_string(id) + " is not referred to");
    if (array.length < 0) return Fail("string array " + std::to_string(id) + " has negative length");
    // Taking the id before the items are read keeps a string inside from using it, and an item
    // that refers to its own array finds a kind that is no string.
    if (!DefineId(id, IdKind::kArray, static_cast<uint32_t>(arrays_.size()), "a string array")) return false;
    int64_t slot = 0;
    while (slot < array.length) {
      uint8_t record = 0;
      if (!Byte(record, "a string array")) return false;
      int64_t nulls = 0;
      switch (static_cast<RecordType>(record)) {
        case RecordType::kObjectNull: nulls = 1; break;
        case RecordType::kObjectNullMultiple256: {
          uint8_t count = 0;
          if (!Byte(count, "a run of nulls")) return false;
          nulls = count;
          break;
        }
        case RecordType::kObjectNullMultiple: {
          int32_t count = 0;
          if (!Int32(count, "a run of nulls")) return false;
          nulls = count;
          break;
        }
        default: {
          uint32_t stringIndex = 0;
          if (!StringRecord(record, stringIndex, "array item " + std::to_string(slot))) return false;
          array.strings.emplace_back(static_cast<int32_t>(slot), stringIndex);
          ++slot;
          continue;
        }
      }
      // With length 4 and two strings read, two slots are left: a run of 2 ends the array, a run
      // of 3 is refused, and so are 0 and negative counts.
      if (nulls < 1 || nulls > array.length - slot) {
        return Fail("a run of " + std::to_string(nulls) + " nulls does not fit the " +
                    std::to_string(array.length - slot) + " slots left");
      }
      slot += nulls;
    }
    arrays_.push_back(std::move(array));
    return true;
  }

  std::optional<MemberValue> Resolve(size_t index) {
    const MemberLayout& member = layout_.members[index];
    const PendingValue& value = values_[index];
    switch (member.kind) {
      case MemberKind::kInt32: return MemberValue(std::in_place_index<0>, value.int32);
      case MemberKind::kSingle: return MemberValue(std::in_place_index<1>, value.single);
      case MemberKind::kBoolean: return MemberValue(std::in_place_index<2>, value.boolean);
      case MemberKind::kString: {
        const std::string_view text = strings_[value.stringIndex];
        if (!Spend(text.size())) return std::nullopt;
        return MemberValue(std::in_place_index<3>, std::string(text));
      }
      case MemberKind::kStringList: break;
    }
    // at() finds both ids because the end record is accepted only once each promised list and
    // array is defined.
    const ListObject& list = lists_[ids_.at(value.listId).second];
    const ArrayObject& array = arrays_[ids_.at(list.itemsId).second];
    // Problems found from here on concern records already read, so messages give the end of the
    // stream as the position.
    at_ = pos_;
    if (list.size > array.length) {
      Fail("list " + Quote(member.name) + " holds " + std::to_string(list.size) + " items in an array of " +
           std::to_string(array.length));
      return std::nullopt;
    }
    // Every item within the size is a string record of the stream, so the size is bounded by the bytes
    // read before anything is reserved for it; the array's length alone is not (a run of nulls is cheap).
    const size_t size = static_cast<size_t>(list.size);
    for (size_t k = 0; k < size; ++k) {
      // Entries are in slot order, so slot k holds a string exactly when entry k names slot k. For
      // [null, "Pong"] entry 0 names slot 1, and item 0 is reported as null. Entries past the size
      // are not looked at.
      if (k >= array.strings.size() || array.strings[k].first != static_cast<int32_t>(k)) {
        Fail("item " + std::to_string(k) + " of list " + Quote(member.name) + " is null");
        return std::nullopt;
      }
    }
    std::vector<std::string> items;
    items.reserve(size);
    for (size_t k = 0; k < size; ++k) {
      const std::string_view text = strings_[array.strings[k].second];
      // Charged per copy, not per distinct string, so 17 five-byte references to a 1 MiB text
      // count as 17 MiB.
      if (!Spend(text.size())) return std::nullopt;
      items.emplace_back(text);
    }
    // The array's length becomes the capacity, so free slots survive a read and write.
    return MemberValue(std::in_place_index<4>, StringList::FromParts(std::move(items), array.length, list.version));
  }

  bool Spend(size_t textBytes) {
    // spent_ never exceeds the limit, so the subtraction cannot wrap, whereas a sum might.
    if (textBytes > kMaxTextBytes - spent_) {
      return Fail("the texts of the record exceed " + std::to_string(kMaxTextBytes >> 20) + " MiB");
    }
    spent_ += textBytes;
    return true;
  }

  std::span<const uint8_t> bytes_;
  const ClassLayout& layout_;
  size_t pos_ = 0;
  size_t at_ = 0;
  std::string error_;
  int32_t rootId_ = 0;
  int32_t libraryId_ = 0;
  std::vector<size_t> order_;
  std::vector<PendingValue> values_;
  // From object id to its kind and its index in strings_, lists_ or arrays_; for the root the
  // index is unused.
  std::unordered_map<int32_t, std::pair<IdKind, uint32_t>> ids_;
  std::unordered_set<int32_t> expectedLists_;
  std::unordered_set<int32_t> expectedArrays_;
  std::vector<std::string_view> strings_;
  std::vector<ListObject> lists_;
  std::vector<ArrayObject> arrays_;
  size_t spent_ = 0;
};

}  // namespace

// The result owns its text, so `bytes` may be released once this returns.
Result<std::vector<MemberValue>> ReadObject(std::span<const uint8_t> bytes, const ClassLayout& layout) {
  return StreamReader(bytes, layout).Read();
}

}  // namespace qv::nrbf
