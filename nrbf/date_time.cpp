/*
 * Converts clock instants to ticks and ticks to and from the 64-bit binary date. Writing subtracts
 * the offset and sets the local bit; FromBinary adds back the offset found at the stored instant.
 * Both directions must fold negative instants below kTicksCeiling in the same way.
 */
#include "nrbf/date_time.h"

#include <ctime>
#include <string>

namespace qv::nrbf {
namespace {

// Rounds down where plain division truncates toward zero: -1 ns by 100 gives tick -1, not 0. `by`
// must be positive.
int64_t FloorDiv(int64_t value, int64_t by) {
  int64_t quotient = value / by;
  if (value % by != 0 && value < 0) --quotient;
  return quotient;
}

}  // namespace

int64_t SystemUtcOffset(int64_t utcTicks) {
  const std::time_t seconds = static_cast<std::time_t>(FloorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond));
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

int64_t UtcTicks(std::chrono::system_clock::time_point instant) {
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(instant.time_since_epoch());
  constexpr int64_t kNanosecondsPerTick = 100;
  return kUnixEpochTicks + FloorDiv(sinceEpoch.count(), kNanosecondsPerTick);
}

int64_t LocalTicks(std::chrono::system_clock::time_point instant, UtcOffsetFunction offset) {
  const int64_t utc = UtcTicks(instant);
  return utc + offset(utc);
}

int64_t LocalToBinary(int64_t localTicks, int64_t offsetTicks) {
  int64_t stored = localTicks - offsetTicks;
  // 01:00 on the first day at offset +2 h is -1 h, stored as kTicksCeiling - 1 h, which keeps the
  // sign out of the kind bits.
  if (stored < 0) stored += kTicksCeiling;
  return static_cast<int64_t>(static_cast<uint64_t>(stored) | kLocalKindBit);
}

int64_t LocalBinaryOfInstant(int64_t utcTicks) { return LocalToBinary(utcTicks, 0); }

Result<int64_t> FromBinary(int64_t binary, UtcOffsetFunction offset) {
  const auto bits = static_cast<uint64_t>(binary);
  auto ticks = static_cast<int64_t>(bits & kTicksMask);
  if ((bits & kLocalKindBit) == 0) {
    if (ticks > kMaxDateTicks) return MakeError("the binary date " + std::to_string(binary) + " is past year 9999");
    return ticks;
  }
  // Unambiguous, since kMaxDateTicks lies far below this last day.
  if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
  // Instants outside the range take the offset of the range's nearer end, as the platform does.
  const int64_t at = ticks < 0 ? 0 : (ticks > kMaxDateTicks ? kMaxDateTicks : ticks);
  ticks += offset(at);
  if (ticks < 0) ticks += kTicksPerDay;
  // Checked after the shift, so a western offset can bring an instant past year 9999 back into
  // range.
  if (ticks < 0 || ticks > kMaxDateTicks) {
    return MakeError("the binary date " + std::to_string(binary) + " is outside years 1 to 9999");
  }
  return ticks;
}

}  // namespace qv::nrbf
