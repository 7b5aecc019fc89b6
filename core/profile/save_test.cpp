/*
 * Checks the record's member table, its byte form and its time stamps. The record tests send
 * profiles through `SerializeSave` and `DeserializeSave`, then damage or alter the bytes to see
 * what the reader refuses or tolerates. The stamp tests pass fixed offset functions, so their
 * results do not depend on the time zone of the machine.
 */
#include "core/profile/save_test_support.h"
#include "core/profile/save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
#include <vector>

namespace qv {
namespace {

using Bytes = std::vector<uint8_t>;

// Ticks are 100 ns, so an hour is 36,000,000,000 of them.
constexpr int64_t kHour = nrbf::kTicksPerSecond * 3600;
int64_t Utc(int64_t) { return 0; }
int64_t TwoHoursEast(int64_t) { return 2 * kHour; }


// The names are spelled out again rather than taken from the table, so a reordered or renamed row
// fails here. The size is asserted first because the loop indexes the span by this list's length.
TEST(SaveTest, MembersAreTheRecordsNineteenInDeclarationOrder) {
  const char* const names[] = {"unlockedGames",  "coins",           "highScore",         "energy",
                               "savedTimeStr",   "energyTimer",     "fullRefills",       "seenTutorial",
                               "hasPerformedChecks", "hasSignedIn", "hasFacebookBonus",  "hasTwitterBonus",
                               "doubleGameCoins", "bgMusicBool",    "bgEffectsBool",     "notificationsBool",
                               "reviewCount",    "reviewIncreased", "notificationSentId"};
  ASSERT_EQ(SaveMembers().size(), std::size(names));
  for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(SaveMembers()[i].name, names[i]);
}

TEST(SaveTest, NewRecordHasTheConstructorsValues) {
  const Save save;
  EXPECT_TRUE(save.unlockedGames.empty());
  EXPECT_EQ(save.unlockedGames.Capacity(), 0);
  EXPECT_TRUE(save.notificationsBool);
  EXPECT_EQ(save.notificationSentId, -1);
  EXPECT_EQ(save.savedTimeStr, "");
  EXPECT_FALSE(save.bgMusicBool);
  EXPECT_EQ(save.energy, 0);
}

// Capacity and version are compared on their own, so the test does not depend on what list
// equality covers.
TEST(SaveTest, RecordsRoundTripWithTheirListState) {
  std::vector<Save> records;
  records.push_back(Save());
  records.push_back(StarterProfile());
  Save full = StarterProfile();
  full.unlockedGames.Add("Pong");
  full.unlockedGames.Sort();
  // Nine titles become eight. Adding, sorting and removing give this list a history that differs
  // from a freshly filled one.
  full.unlockedGames.RemoveAt(2);
  full.coins = std::numeric_limits<int32_t>::max();
  full.highScore = std::numeric_limits<int32_t>::min();
  full.savedTimeStr = "-8584032231008920548";
  full.energyTimer = 1200.5f;
  full.hasSignedIn = full.hasFacebookBonus = full.reviewIncreased = true;
  full.notificationsBool = false;
  full.notificationSentId = 3;
  records.push_back(full);
  for (const Save& save : records) {
    Result<Save> back = DeserializeSave(SerializeSave(save));
    ASSERT_TRUE(back.Ok()) << back.Message();
    EXPECT_EQ(*back, save);
    EXPECT_EQ(back->unlockedGames.Capacity(), save.unlockedGames.Capacity());
    EXPECT_EQ(back->unlockedGames.Version(), save.unlockedGames.Version());
  }
}

// The stream with its library text replaced.
Bytes WithLibrary(const Bytes& bytes, const std::string& library) {
  const auto at = std::search(bytes.begin(), bytes.end(), kSaveLibrary.begin(), kSaveLibrary.end());
  // Stops one byte early to drop the length in front of the old text. That length is a single byte
  // only below 128 characters, which holds for the 70 of `kSaveLibrary` and must hold for
  // `library`.
  Bytes out(bytes.begin(), at - 1);
  out.push_back(static_cast<uint8_t>(library.size()));
  out.insert(out.end(), library.begin(), library.end());
  out.insert(out.end(), at + static_cast<std::ptrdiff_t>(kSaveLibrary.size()), bytes.end());
  return out;
}

TEST(SaveTest, AnyLibraryTextIsAccepted) {
  const Save save = StarterProfile();
  for (const char* library : {"", "Assembly-CSharp", "Game.Profile, Version=2.1.0.0, Culture=neutral"}) {
    Result<Save> back = DeserializeSave(WithLibrary(SerializeSave(save), library));
    ASSERT_TRUE(back.Ok()) << library << ": " << back.Message();
    EXPECT_EQ(*back, save);
  }
}

// Tries each prefix from no bytes up to all but the last, so a stream missing only its final byte
// must fail too.
TEST(SaveTest, EveryTruncationOfAProfileIsAnError) {
  const Bytes whole = SerializeSave(StarterProfile());
  for (size_t length = 0; length < whole.size(); ++length) {
    const Result<Save> cut = DeserializeSave(std::span(whole.data(), length));
    EXPECT_FALSE(cut.Ok()) << "cut at " << length;
  }
}

TEST(SaveTest, OtherRecordsAreRefused) {
  Bytes bytes = SerializeSave(StarterProfile());
  // "Save" is the first class name; rename it.
  const std::string name = "Save";
  auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
  // Stops the test before the write below could go through an end iterator.
  ASSERT_NE(at, bytes.end());
  // Replaces a letter without changing the length, so the stream stays well formed and only the
  // class name can be the reason for refusal.
  at[3] = 'd';
  Result<Save> read = DeserializeSave(bytes);
  ASSERT_FALSE(read.Ok());
  EXPECT_NE(read.Message().find("Savd"), std::string::npos) << read.Message();
  EXPECT_FALSE(DeserializeSave(Bytes{}).Ok());
  EXPECT_FALSE(DeserializeSave(Bytes(64, 0)).Ok());
}

TEST(SaveStampTest, StampIsTheInstantsTicksWithTheLocalKindBit) {
  const auto epoch = std::chrono::system_clock::time_point{};
  // 1 January 1970 UTC is 621355968000000000 ticks; with the top bit set that reads as this number.
  EXPECT_EQ(SaveStamp(epoch), "-8602016068854775808");
  // One second adds 10,000,000 ticks, which brings the negative number closer to zero.
  EXPECT_EQ(SaveStamp(epoch + std::chrono::seconds(1)), "-8602016068844775808");
}

TEST(SaveStampTest, ParsesAsThePlatformsIntegerParseAndMovesIntoLocalTime) {
  struct Case {
    const char* text;
    nrbf::UtcOffsetFunction offset;
    bool ok;
    int64_t local;
  };
  // The rows just outside the 64-bit range sit one past each limit, while the lowest value itself
  // is accepted. The last row fits in 64 bits and fails only as a date.
  const Case cases[] = {
      {"-8602016068854775808", Utc, true, nrbf::kUnixEpochTicks},
      {"-8602016068854775808", TwoHoursEast, true, nrbf::kUnixEpochTicks + 2 * kHour},
      {" \t-8602016068854775808\r\n", Utc, true, nrbf::kUnixEpochTicks},
      {"-9223372036854775808", Utc, true, 0},  // the local form of year 1 itself
      {"0", TwoHoursEast, true, 0},           // a date of no kind is taken as it is
      {"+42", Utc, true, 42},
      {"", Utc, false, 0},
      {"   ", Utc, false, 0},
      {"-", Utc, false, 0},
      {"abc", Utc, false, 0},
      {"12a", Utc, false, 0},
      {"- 12", Utc, false, 0},
      {"1 2", Utc, false, 0},
      {"1.5", Utc, false, 0},
      {"9223372036854775808", Utc, false, 0},
      {"-9223372036854775809", Utc, false, 0},
      {"99999999999999999999999", Utc, false, 0},
      {"3155378976000000000", Utc, false, 0},  // past 31 December 9999
  };
  for (const Case& c : cases) {
    Result<int64_t> local = ParseSaveStamp(c.text, c.offset);
    EXPECT_EQ(local.Ok(), c.ok) << '"' << c.text << '"';
    // A failed parse has no value to dereference, and the expectation above has already reported a
    // mismatch.
    if (local.Ok() && c.ok) {
      EXPECT_EQ(*local, c.local) << '"' << c.text << '"';
    }
  }
}

// Uses the real clock, yet parsing and the expected value share one fixed offset, so the machine's
// own zone cancels out.
TEST(SaveStampTest, StampReadBackInItsOwnZoneIsTheLocalTimeItWasWritten) {
  const auto now = std::chrono::system_clock::now();
  const std::string stamp = SaveStamp(now);
  // The top bit that marks local time makes the number negative.
  EXPECT_EQ(stamp.front(), '-');
  Result<int64_t> local = ParseSaveStamp(stamp, TwoHoursEast);
  ASSERT_TRUE(local.Ok()) << local.Message();
  // Stamps keep whole ticks of 100 ns.
  EXPECT_EQ(*local, nrbf::LocalTicks(now, TwoHoursEast));
}

}  // namespace
}  // namespace qv
