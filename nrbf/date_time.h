// The platform's 64-bit binary form of a date and time (what its DateTime.ToBinary writes and FromBinary
// reads): 100-nanosecond ticks since 1 January of year 1 in the low 62 bits, the kind in the top two.
// A local time is stored as its UTC instant with the top bit set, so it reads back right in any zone.
#pragma once

#include <chrono>
#include <cstdint>

#include "nrbf/result.h"

namespace qv::nrbf {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
/// 1 January 1970, 00:00 UTC.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
/// 31 December 9999, 23:59:59.9999999: the last time the platform's dates can hold.
constexpr int64_t kMaxDateTicks = 3'155'378'975'999'999'999;
constexpr uint64_t kLocalKindBit = 0x8000'0000'0000'0000;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFF;
/// Local forms whose UTC instant falls before year 1 are stored just below this.
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000;

/// The offset of local time from UTC at a UTC instant, in ticks (local minus UTC).
using UtcOffsetFunction = int64_t (*)(int64_t utcTicks);

/// This machine's offset (TZ or the zone database, as localtime_r sees it); 0 where it has none.
int64_t SystemUtcOffset(int64_t utcTicks);

/// The UTC ticks of an instant of the system clock.
int64_t UtcTicks(std::chrono::system_clock::time_point instant);
/// The local wall-clock time of an instant, in ticks.
int64_t LocalTicks(std::chrono::system_clock::time_point instant, UtcOffsetFunction offset = SystemUtcOffset);

/// The binary form of a local time whose offset from UTC is `offsetTicks` (ToBinary of a local date).
int64_t LocalToBinary(int64_t localTicks, int64_t offsetTicks);
/// The binary form of the local time of a UTC instant: the instant's ticks with the local kind bit.
int64_t LocalBinaryOfInstant(int64_t utcTicks);

/// The ticks of the date FromBinary gives: for a local form, the stored instant moved into local time
/// by the offset at that instant (with the platform's wrap-around of small values); for the other kinds
/// the ticks as stored. A value that is no date the platform can hold is an error.
Result<int64_t> FromBinary(int64_t binary, UtcOffsetFunction offset = SystemUtcOffset);

}  // namespace qv::nrbf
