// libFuzzer target: the reader with a class of two list members and one of every other kind, so that
// shared lists, several arrays and member order are explored beyond what `Save` has.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "nrbf/reader.h"
#include "nrbf/writer.h"

namespace {

constexpr std::array<qv::nrbf::MemberLayout, 6> kMembers = {{
    {"first", qv::nrbf::MemberKind::kStringList},
    {"count", qv::nrbf::MemberKind::kInt32},
    {"name", qv::nrbf::MemberKind::kString},
    {"second", qv::nrbf::MemberKind::kStringList},
    {"ratio", qv::nrbf::MemberKind::kSingle},
    {"flag", qv::nrbf::MemberKind::kBoolean},
}};
constexpr qv::nrbf::ClassLayout kLayout{"Probe", "Probe, Version=1.0.0.0", kMembers};

// Fills one reference per value, in layout order, and writes the object. Lists go in by address
// and strings as views into `values`, so `values` has to outlive the call to WriteObject; numbers
// and the flag are copied. The refs array has six places, so `values` may hold at most six
// entries.
std::vector<uint8_t> Write(const std::vector<qv::nrbf::MemberValue>& values) {
  std::array<qv::nrbf::MemberRef, kMembers.size()> refs;
  for (size_t i = 0; i < values.size(); ++i) {
    refs[i] = std::visit(
        [](const auto& value) -> qv::nrbf::MemberRef {
          using Value = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<Value, qv::StringList>) {
            return &value;
          } else if constexpr (std::is_same_v<Value, std::string>) {
            return std::string_view(value);
          } else {
            return value;
          }
        },
        values[i]);
  }
  return qv::nrbf::WriteObject(kLayout, refs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto values = qv::nrbf::ReadObject(std::span(data, size), kLayout);
  if (!values.Ok()) {
    // A refusal is a normal outcome for arbitrary input, but one without a message counts as a
    // failure.
    if (values.Message().empty()) __builtin_trap();
    return 0;
  }
  const std::vector<uint8_t> bytes = Write(*values);
  auto again = qv::nrbf::ReadObject(bytes, kLayout);
  // Output is compared as bytes, not as values: a NaN ratio never equals itself, yet its bits must
  // come back unchanged.
  if (!again.Ok() || Write(*again) != bytes) __builtin_trap();
  return 0;
}
