#include "nrbf/date_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

namespace qv::nrbf {
namespace {

constexpr int64_t kHour = kTicksPerSecond * 3600;
// 27 December 2026, 12:00:00 UTC.
constexpr int64_t kNoonUtc = kUnixEpochTicks + int64_t{1798372800} * kTicksPerSecond;

int64_t Utc(int64_t) { return 0; }
int64_t IndiaOffset(int64_t) { return 5 * kHour + kHour / 2; }
int64_t NewfoundlandOffset(int64_t) { return -(3 * kHour + kHour / 2); }

TEST(DateTimeTest, LocalFormIsTheUtcInstantWithTheTopBit) {
  // Whatever the zone, the stored ticks are the instant's: a stamp means the same moment everywhere.
  const int64_t binary = LocalBinaryOfInstant(kNoonUtc);
  EXPECT_LT(binary, 0);
  EXPECT_EQ(static_cast<uint64_t>(binary) & kTicksMask, static_cast<uint64_t>(kNoonUtc));
  EXPECT_EQ(LocalToBinary(kNoonUtc + IndiaOffset(0), IndiaOffset(0)), binary);
  EXPECT_EQ(LocalToBinary(kNoonUtc + NewfoundlandOffset(0), NewfoundlandOffset(0)), binary);
}

TEST(DateTimeTest, ReadsLocalFormBackInTheReadersZone) {
  const int64_t binary = LocalBinaryOfInstant(kNoonUtc);
  struct Case {
    UtcOffsetFunction offset;
    int64_t local;
  };
  const Case cases[] = {{Utc, kNoonUtc},
                        {IndiaOffset, kNoonUtc + IndiaOffset(0)},
                        {NewfoundlandOffset, kNoonUtc + NewfoundlandOffset(0)}};
  for (const Case& c : cases) {
    Result<int64_t> local = FromBinary(binary, c.offset);
    ASSERT_TRUE(local.Ok()) << local.Message();
    EXPECT_EQ(*local, c.local);
  }
}

TEST(DateTimeTest, EdgesOfTheRangeWrapAsThePlatformDoes) {
  // An instant just before year 1 (a local time early on 1 January 1 east of UTC) is stored below
  // the ceiling and reads back as that local time.
  const int64_t early = LocalToBinary(kHour, 2 * kHour);
  EXPECT_EQ(static_cast<uint64_t>(early) & kTicksMask, static_cast<uint64_t>(kTicksCeiling - kHour));
  Result<int64_t> back = FromBinary(early, [](int64_t) { return 2 * kHour; });
  ASSERT_TRUE(back.Ok()) << back.Message();
  EXPECT_EQ(*back, kHour);
  // A small instant read west of UTC would fall before year 1; the platform adds a day.
  Result<int64_t> wrapped = FromBinary(LocalBinaryOfInstant(kHour), NewfoundlandOffset);
  ASSERT_TRUE(wrapped.Ok());
  EXPECT_EQ(*wrapped, kHour + NewfoundlandOffset(0) + kTicksPerDay);
}

TEST(DateTimeTest, OtherKindsKeepTheirTicksAndOutOfRangeIsAnError) {
  struct Case {
    int64_t binary;
    bool ok;
    int64_t ticks;
  };
  const Case cases[] = {
      {0, true, 0},
      {kNoonUtc, true, kNoonUtc},                                      // no kind
      {static_cast<int64_t>(uint64_t{kNoonUtc} | (uint64_t{1} << 62)), true, kNoonUtc},  // UTC kind
      {kMaxDateTicks + 1, false, 0},
      {LocalBinaryOfInstant(kMaxDateTicks), false, 0},                 // past year 9999 once moved east
      {static_cast<int64_t>(kLocalKindBit | (kTicksCeiling - kTicksPerDay - 1)), false, 0},
  };
  for (const Case& c : cases) {
    Result<int64_t> ticks = FromBinary(c.binary, IndiaOffset);
    EXPECT_EQ(ticks.Ok(), c.ok) << c.binary;
    if (ticks.Ok() && c.ok) {
      EXPECT_EQ(*ticks, c.ticks) << c.binary;
    }
  }
}

TEST(DateTimeTest, SystemOffsetFollowsTheZone) {
  const char* saved = std::getenv("TZ");
  const std::string old = saved ? saved : "";
  setenv("TZ", "Asia/Kolkata", 1);
  tzset();
  EXPECT_EQ(SystemUtcOffset(kNoonUtc), IndiaOffset(0));
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(SystemUtcOffset(kNoonUtc), 0);
  if (saved) {
    setenv("TZ", old.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(DateTimeTest, TicksOfTheSystemClock) {
  const auto epoch = std::chrono::system_clock::time_point{};
  EXPECT_EQ(UtcTicks(epoch), kUnixEpochTicks);
  EXPECT_EQ(UtcTicks(epoch - std::chrono::microseconds(1)), kUnixEpochTicks - 10);
  EXPECT_EQ(LocalTicks(epoch, IndiaOffset), kUnixEpochTicks + IndiaOffset(0));
}

}  // namespace
}  // namespace qv::nrbf
