// libFuzzer target: the save tool's JSON reader. Any text is read or refused with a message; a record
// that is read prints to JSON that reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/profile/save.h"
#include "tools/savecat/save_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::Result<qv::Save> save = qv::SaveFromJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!save.Ok()) {
    if (save.Message().empty()) __builtin_trap();
    return 0;
  }
  qv::Result<qv::Save> again = qv::SaveFromJson(qv::SaveToJson(*save));
  if (!again.Ok() || qv::SerializeSave(*again) != qv::SerializeSave(*save)) __builtin_trap();
  return 0;
}
