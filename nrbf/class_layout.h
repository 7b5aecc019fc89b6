// What a record class looks like to the writer and the reader: its name, the library that declares it
// and its members in declaration order, each of one of the few kinds this format layer supports.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "nrbf/string_list.h"

namespace qv::nrbf {

enum class MemberKind : uint8_t { kInt32, kSingle, kBoolean, kString, kStringList };

struct MemberLayout {
  std::string_view name;
  MemberKind kind;
};

struct ClassLayout {
  std::string_view name;
  /// The library text written for the class; a reader accepts any.
  std::string_view library;
  std::span<const MemberLayout> members;
};

/// A member value handed to the writer; it refers to the caller's strings and lists. A list passed
/// twice (the same object) is written once and referenced, as the platform writes shared objects.
using MemberRef = std::variant<int32_t, float, bool, std::string_view, const StringList*>;
/// A member value as the reader returns it; the index matches MemberKind.
using MemberValue = std::variant<int32_t, float, bool, std::string, StringList>;

constexpr MemberKind KindOf(const MemberRef& value) { return static_cast<MemberKind>(value.index()); }
constexpr MemberKind KindOf(const MemberValue& value) { return static_cast<MemberKind>(value.index()); }

constexpr std::string_view KindName(MemberKind kind) {
  switch (kind) {
    case MemberKind::kInt32: return "Int32";
    case MemberKind::kSingle: return "Single";
    case MemberKind::kBoolean: return "Boolean";
    case MemberKind::kString: return "String";
    case MemberKind::kStringList: return "list of strings";
  }
  return "unknown";
}

}  // namespace qv::nrbf
