// libFuzzer target: the profile's time stamp, text as any file may hold it, read in zones at both ends
// of the range of offsets. A stamp that parses names a date the platform can hold, and the stamp of
// that date parses back to it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/profile/save.h"

namespace {

constexpr int64_t kHour = 3600 * qv::nrbf::kTicksPerSecond;
int64_t Utc(int64_t) { return 0; }
int64_t FarEast(int64_t) { return 14 * kHour; }
int64_t FarWest(int64_t) { return -12 * kHour; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (qv::nrbf::UtcOffsetFunction offset : {Utc, FarEast, FarWest}) {
    qv::Result<int64_t> ticks = qv::ParseSaveStamp(text, offset);
    if (!ticks.Ok()) {
      if (ticks.Message().empty()) __builtin_trap();
      continue;
    }
    if (*ticks < 0 || *ticks > qv::nrbf::kMaxDateTicks) __builtin_trap();
  }
  // The UTC reading of a parsed local form is an instant; its own stamp reads back to the same ticks.
  qv::Result<int64_t> utc = qv::ParseSaveStamp(text, Utc);
  if (utc.Ok()) {
    const std::string again = std::to_string(qv::nrbf::LocalBinaryOfInstant(*utc));
    qv::Result<int64_t> back = qv::ParseSaveStamp(again, Utc);
    if (!back.Ok() || *back != *utc) __builtin_trap();
  }
  return 0;
}
