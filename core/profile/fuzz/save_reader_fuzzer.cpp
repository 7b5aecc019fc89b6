// libFuzzer target: the strict reader of `Save` streams. Any input is read or refused with a
// message; whatever is read writes back to a stream that reads as the same record, and its stamp is
// parsed as the profile parses it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/profile/save.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::Result<qv::Save> save = qv::DeserializeSave(std::span(data, size));
  if (!save.Ok()) {
    if (save.Message().empty()) __builtin_trap();
    return 0;
  }
  qv::Result<int64_t> stamped = qv::ParseSaveStamp(save->savedTimeStr, [](int64_t) { return int64_t{0}; });
  if (!stamped.Ok() && stamped.Message().empty()) __builtin_trap();
  const std::vector<uint8_t> bytes = qv::SerializeSave(*save);
  qv::Result<qv::Save> again = qv::DeserializeSave(bytes);
  if (!again.Ok() || qv::SerializeSave(*again) != bytes) __builtin_trap();
  return 0;
}
