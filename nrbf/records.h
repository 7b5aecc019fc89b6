// The record kinds and type codes of the binary object format (MS-NRBF) that a record of primitive,
// string and string-list members uses, and the fixed texts the platform writes for them.
#pragma once

#include <cstdint>
#include <string_view>

namespace qv::nrbf {

enum class RecordType : uint8_t {
  kSerializedStreamHeader = 0,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySingleString = 17,
};

enum class BinaryType : uint8_t {
  kPrimitive = 0,
  kString = 1,
  kSystemClass = 3,
  kStringArray = 6,
};

enum class PrimitiveType : uint8_t {
  kBoolean = 1,
  kInt32 = 8,
  kSingle = 11,
};

constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;
/// The header id the platform's formatter writes when no headers travel with the stream.
constexpr int32_t kNoHeadersId = -1;
/// Runs of nulls up to this length are written with a one-byte count.
constexpr int32_t kShortNullRunLimit = 255;

/// The type text of the platform's generic list of strings, and the names of its members.
constexpr std::string_view kStringListTypeName =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view kStringListTypePrefix = "System.Collections.Generic.List`1[[System.String,";
constexpr int32_t kListMemberCount = 3;
constexpr std::string_view kListItemsMember = "_items";
constexpr std::string_view kListSizeMember = "_size";
constexpr std::string_view kListVersionMember = "_version";

}  // namespace qv::nrbf
