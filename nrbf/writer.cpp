#include "nrbf/writer.h"

#include <cassert>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "nrbf/records.h"

namespace qv::nrbf {
namespace {

// The usual size of a profile stream, so that writing it takes one allocation.
constexpr size_t kTypicalStreamBytes = 1024;

class StreamWriter {
 public:
  StreamWriter() { bytes_.reserve(kTypicalStreamBytes); }

  std::vector<uint8_t> Write(const ClassLayout& layout, std::span<const MemberRef> values) {
    assert(values.size() == layout.members.size());
    // Ids in the order the platform hands them out: the root object first, then its library, then
    // every object as it is first met.
    const int32_t rootId = NextId();
    const int32_t libraryId = NextId();
    WriteHeader(rootId);
    Record(RecordType::kBinaryLibrary);
    Int32(libraryId);
    Text(layout.library);
    WriteClassRecord(layout, rootId, libraryId);
    for (size_t i = 0; i < values.size(); ++i) {
      assert(KindOf(values[i]) == layout.members[i].kind);
      WriteValue(values[i]);
    }
    // Objects met while writing are written after, first met first; a list's array joins the queue
    // behind the lists already waiting.
    for (size_t next = 0; next < queue_.size(); ++next) {
      const Queued item = queue_[next];
      if (item.isArray) {
        WriteArray(item.id, *item.list);
      } else {
        WriteList(item.id, *item.list);
      }
    }
    Record(RecordType::kMessageEnd);
    return std::move(bytes_);
  }

 private:
  struct Queued {
    int32_t id;
    const StringList* list;
    bool isArray;
  };

  // An id for an object met for the first time.
  int32_t NextId() {
    last_ = std::monostate();
    return nextId_++;
  }

  void Byte(uint8_t value) { bytes_.push_back(value); }
  void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
  void Int32(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(bits >> shift));
  }
  void Single(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Int32(static_cast<int32_t>(bits));
  }
  // A length-prefixed UTF-8 text: the byte count in 7-bit groups, low group first.
  void Text(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
      Byte(static_cast<uint8_t>(length | 0x80));
      length >>= 7;
    }
    Byte(static_cast<uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }

  void WriteHeader(int32_t rootId) {
    Record(RecordType::kSerializedStreamHeader);
    Int32(rootId);
    Int32(kNoHeadersId);
    Int32(kMajorVersion);
    Int32(kMinorVersion);
  }

  void WriteClassRecord(const ClassLayout& layout, int32_t objectId, int32_t libraryId) {
    Record(RecordType::kClassWithMembersAndTypes);
    Int32(objectId);
    Text(layout.name);
    Int32(static_cast<int32_t>(layout.members.size()));
    for (const MemberLayout& member : layout.members) Text(member.name);
    for (const MemberLayout& member : layout.members) Byte(static_cast<uint8_t>(BinaryTypeOf(member.kind)));
    for (const MemberLayout& member : layout.members) {
      switch (member.kind) {
        case MemberKind::kInt32: Byte(static_cast<uint8_t>(PrimitiveType::kInt32)); break;
        case MemberKind::kSingle: Byte(static_cast<uint8_t>(PrimitiveType::kSingle)); break;
        case MemberKind::kBoolean: Byte(static_cast<uint8_t>(PrimitiveType::kBoolean)); break;
        case MemberKind::kString: break;
        case MemberKind::kStringList: Text(kStringListTypeName); break;
      }
    }
    Int32(libraryId);
  }

  static BinaryType BinaryTypeOf(MemberKind kind) {
    switch (kind) {
      case MemberKind::kString: return BinaryType::kString;
      case MemberKind::kStringList: return BinaryType::kSystemClass;
      default: return BinaryType::kPrimitive;
    }
  }

  void WriteValue(const MemberRef& value) {
    switch (KindOf(value)) {
      case MemberKind::kInt32: Int32(std::get<int32_t>(value)); break;
      case MemberKind::kSingle: Single(std::get<float>(value)); break;
      case MemberKind::kBoolean: Byte(std::get<bool>(value) ? 1 : 0); break;
      case MemberKind::kString: WriteString(std::get<std::string_view>(value)); break;
      case MemberKind::kStringList: WriteListReference(std::get<const StringList*>(value)); break;
    }
  }

  void WriteString(std::string_view text) {
    bool isNew = false;
    const int32_t id = Lookup(strings_, text, isNew);
    Record(isNew ? RecordType::kBinaryObjectString : RecordType::kMemberReference);
    Int32(id);
    if (isNew) Text(text);
  }

  void WriteListReference(const StringList* list) {
    assert(list != nullptr);
    bool isNew = false;
    const int32_t id = Lookup(lists_, list, isNew);
    if (isNew) queue_.push_back({id, list, false});
    Record(RecordType::kMemberReference);
    Int32(id);
  }

  // The platform's writer looks every object up in its id table, and each lookup takes the next id
  // from its counter even when the object is found and keeps its old id; only a lookup of the very
  // object looked up last is answered without one. So an object met again later leaves a gap in the
  // ids, and the bytes must show the same gaps.
  template <class Key>
  int32_t Lookup(std::unordered_map<Key, int32_t>& table, Key key, bool& isNew) {
    if (std::holds_alternative<Key>(last_) && std::get<Key>(last_) == key) {
      isNew = false;
      return lastId_;
    }
    const int32_t counter = nextId_++;
    auto [found, inserted] = table.try_emplace(key, counter);
    isNew = inserted;
    last_ = key;
    lastId_ = found->second;
    return found->second;
  }

  void WriteList(int32_t id, const StringList& list) {
    Record(RecordType::kSystemClassWithMembersAndTypes);
    Int32(id);
    Text(kStringListTypeName);
    Int32(kListMemberCount);
    Text(kListItemsMember);
    Text(kListSizeMember);
    Text(kListVersionMember);
    Byte(static_cast<uint8_t>(BinaryType::kStringArray));
    Byte(static_cast<uint8_t>(BinaryType::kPrimitive));
    Byte(static_cast<uint8_t>(BinaryType::kPrimitive));
    Byte(static_cast<uint8_t>(PrimitiveType::kInt32));
    Byte(static_cast<uint8_t>(PrimitiveType::kInt32));
    const int32_t arrayId = NextId();
    queue_.push_back({arrayId, &list, true});
    Record(RecordType::kMemberReference);
    Int32(arrayId);
    Int32(list.Count());
    Int32(list.Version());
  }

  void WriteArray(int32_t id, const StringList& list) {
    Record(RecordType::kArraySingleString);
    Int32(id);
    Int32(list.Capacity());
    for (const std::string& item : list) WriteString(item);
    WriteNullRun(list.Capacity() - list.Count());
  }

  void WriteNullRun(int32_t count) {
    if (count <= 0) return;
    if (count == 1) {
      Record(RecordType::kObjectNull);
    } else if (count <= kShortNullRunLimit) {
      Record(RecordType::kObjectNullMultiple256);
      Byte(static_cast<uint8_t>(count));
    } else {
      Record(RecordType::kObjectNullMultiple);
      Int32(count);
    }
  }

  std::vector<uint8_t> bytes_;
  int32_t nextId_ = 1;
  std::unordered_map<std::string_view, int32_t> strings_;
  std::unordered_map<const StringList*, int32_t> lists_;
  std::variant<std::monostate, std::string_view, const StringList*> last_;
  int32_t lastId_ = 0;
  std::vector<Queued> queue_;
};

}  // namespace

std::vector<uint8_t> WriteObject(const ClassLayout& layout, std::span<const MemberRef> values) {
  return StreamWriter().Write(layout, values);
}

}  // namespace qv::nrbf
