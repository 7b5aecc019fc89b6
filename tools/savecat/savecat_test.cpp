/*
 * Tests the JSON form at two levels. The `SaveJsonTest` cases call `SaveToJson` and `SaveFromJson`
 * directly and compare text, float bits and whole records. The `SavecatTest` cases run the built
 * tool through the shell inside a `TempDir` and check its exit code, both output streams and the
 * files it leaves. The `Savecat` helper deletes its own capture files before it returns, so a
 * folder's entry count can reveal a temporary file the tool left behind.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/profile/save_test_support.h"
#include "testing/temp_dir.h"
#include "core/profile/save.h"
#include "tools/savecat/save_json.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The golden save files are read from the source tree, and the tests write only inside their
// temporary folders.
const fs::path kCases = fs::path(QV_SOURCE_DIR) / "core/profile/peer/cases";


// The stream is a temporary that closes at the end of the statement, so the file is complete
// before a tool run reads it. Binary mode keeps the bytes as given.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }


// The whole output is one literal, so order, indentation, commas and the final newline are all
// pinned. A member added to `Save` needs its line here.
TEST(SaveJsonTest, PrintsMembersInOrderWithTheListAsAnArray) {
  Save save = StarterProfile();
  save.savedTimeStr = "-8584032231008920548";
  save.energyTimer = 1200.5f;
  EXPECT_EQ(SaveToJson(save),
            "{\n"
            "  \"unlockedGames\": [\"Archery\", \"PaperBoy\", \"Colour Match\", \"Fishing\", \"Platformer\", "
            "\"Turnip Farmer\", \"Duel\", \"Crossing\"],\n"
            "  \"coins\": 0,\n"
            "  \"highScore\": 0,\n"
            "  \"energy\": 5,\n"
            "  \"savedTimeStr\": \"-8584032231008920548\",\n"
            "  \"energyTimer\": 1200.5,\n"
            "  \"fullRefills\": 0,\n"
            "  \"seenTutorial\": false,\n"
            "  \"hasPerformedChecks\": false,\n"
            "  \"hasSignedIn\": false,\n"
            "  \"hasFacebookBonus\": false,\n"
            "  \"hasTwitterBonus\": false,\n"
            "  \"doubleGameCoins\": false,\n"
            "  \"bgMusicBool\": true,\n"
            "  \"bgEffectsBool\": true,\n"
            "  \"notificationsBool\": true,\n"
            "  \"reviewCount\": 0,\n"
            "  \"reviewIncreased\": false,\n"
            "  \"notificationSentId\": -1\n"
            "}\n");
}

std::string EnergyTimerText(float value) {
  Save save;
  save.energyTimer = value;
  const std::string json = SaveToJson(save);
  // The key with its quotes, colon and space is 15 characters long, so `at` lands on the value.
  // The value ends at the next comma, which works because this member is not the last and no float
  // text holds a comma.
  const size_t at = json.find("\"energyTimer\": ") + 15;
  return json.substr(at, json.find(',', at) - at);
}

TEST(SaveJsonTest, FloatsPrintInShortestRoundTripForm) {
  struct Case {
    float value;
    const char* text;
  };
  // The smallest positive float is about 1.4e-45, yet "1e-45" is enough: it lies nearer to that
  // float than to zero. Zero appears with both signs because only the negative one needs a
  // fraction to keep its sign.
  const Case cases[] = {
      {0.0f, "0"},
      {-0.0f, "-0.0"},
      {1200.5f, "1200.5"},
      {0.1f, "0.1"},
      {701.0f, "701"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::infinity(), "\"Infinity\""},
      {-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
      {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
  };
  for (const Case& c : cases) EXPECT_EQ(EnergyTimerText(c.value), c.text);
}

TEST(SaveJsonTest, EveryFiniteFloatReadsBackToItsBits) {
  // The fixed seed gives the same patterns on every run, so a failure can be repeated.
  std::mt19937 random(5);
  // These are the edges random bits would rarely hit: both zeros, the smallest and largest
  // subnormals, the smallest normal, the largest finite values of both signs, then 1, 0.1 and
  // 1200.5.
  std::vector<uint32_t> patterns = {0x00000000, 0x80000000, 0x00000001, 0x007FFFFF, 0x00800000, 0x7F7FFFFF,
                                    0xFF7FFFFF, 0x3F800000, 0x3DCCCCCD, 0x44961000};
  for (int i = 0; i < 20000; ++i) patterns.push_back(random());
  for (uint32_t bits : patterns) {
    Save save;
    save.energyTimer = std::bit_cast<float>(bits);
    // Random bits also give infinities and NaNs. Those travel as texts, and a NaN does not keep
    // its own bits.
    if (!std::isfinite(save.energyTimer)) continue;
    Result<Save> back = SaveFromJson(SaveToJson(save));
    ASSERT_TRUE(back.Ok()) << back.Message();
    // Bits are compared because -0.0 == 0.0 would hide a lost sign.
    ASSERT_EQ(std::bit_cast<uint32_t>(back->energyTimer), bits) << SaveToJson(save);
  }
}

TEST(SaveJsonTest, ReadsWhatItPrintsAndBuildsTheListByAdding) {
  Save save = StarterProfile();
  // Sorting and removing give the list a history that JSON does not carry, so the list read back
  // can match in its items but need not match in its capacity or version.
  save.unlockedGames.Sort();
  save.unlockedGames.RemoveAt(0);
  save.coins = std::numeric_limits<int32_t>::min();
  save.highScore = std::numeric_limits<int32_t>::max();
  save.savedTimeStr = "tab\t\"quote\" ünï ✓";
  save.energyTimer = -std::numeric_limits<float>::infinity();
  save.hasTwitterBonus = true;
  Result<Save> back = SaveFromJson(SaveToJson(save));
  ASSERT_TRUE(back.Ok()) << back.Message();
  EXPECT_EQ(back->unlockedGames.Items(), save.unlockedGames.Items());
  // The starter profile has 8 titles and one was removed. Adding the other 7 to a new list counts
  // 7 changes and grows the capacity to 8.
  EXPECT_EQ(back->unlockedGames.Capacity(), 8);
  EXPECT_EQ(back->unlockedGames.Version(), 7);
  Save expected = save;
  // The list was checked above, so the read one is copied over and the last comparison covers the
  // remaining members.
  expected.unlockedGames = back->unlockedGames;
  EXPECT_EQ(*back, expected);
}

TEST(SaveJsonTest, NaNIsThePlatformsNaN) {
  Save save;
  save.energyTimer = std::numeric_limits<float>::quiet_NaN();
  Result<Save> back = SaveFromJson(SaveToJson(save));
  ASSERT_TRUE(back.Ok()) << back.Message();
  // A NaN never equals itself, so only its bits can be compared.
  EXPECT_EQ(std::bit_cast<uint32_t>(back->energyTimer), 0xFFC00000u);
}

// The JSON of a new record with one member's value text replaced.
std::string WithMember(const std::string& name, const std::string& value) {
  std::string json = SaveToJson(Save());
  const std::string key = "\"" + name + "\": ";
  const size_t at = json.find(key) + key.size();
  const size_t end = json.find('\n', at);
  // The comma after the value stays outside the replaced range, or the next member would make the
  // text ill-formed. The last member has none to keep.
  const bool last = json[end - 1] != ',';
  return json.replace(at, end - at - (last ? 0 : 1), value);
}

TEST(SaveJsonTest, RefusesJsonThatIsNoRecord) {
  const std::string good = SaveToJson(Save());
  struct Case {
    const char* what;
    std::string json;
  };
  // Each text should fail for the one reason it names. Dropping the last 3 characters of `good`
  // removes the newline, brace and newline, which makes room for "gems". `good.substr(1)` drops
  // the opening brace, so "coins" comes twice in otherwise valid JSON. 2147483648 and -2147483649
  // are one step outside the 32-bit range, and 18446744073709551615 is the largest unsigned 64-bit
  // value, which the parser holds as a separate type. Byte C3 must be followed by a continuation
  // byte, and 28 is not one.
  const Case cases[] = {
      {"empty", ""},
      {"not JSON", "{ coins: 1 }"},
      {"cut short", good.substr(0, good.size() / 2)},
      {"an array", "[]"},
      {"a number", "5"},
      {"missing member", "{\"coins\": 1}"},
      {"unknown member", good.substr(0, good.size() - 3) + ",\n  \"gems\": 3\n}\n"},
      {"member twice", "{\"coins\": 1, " + good.substr(1)},
      {"list not an array", WithMember("unlockedGames", "\"Archery\"")},
      {"list with a number", WithMember("unlockedGames", "[\"Archery\", 5]")},
      {"list with null", WithMember("unlockedGames", "[null]")},
      {"int as float", WithMember("coins", "1.5")},
      {"int as float with no fraction", WithMember("coins", "1e3")},
      {"int as text", WithMember("coins", "\"1\"")},
      {"int as bool", WithMember("coins", "true")},
      {"int above 32 bits", WithMember("coins", "2147483648")},
      {"int below 32 bits", WithMember("coins", "-2147483649")},
      {"int far above", WithMember("coins", "18446744073709551615")},
      {"float as bool", WithMember("energyTimer", "false")},
      {"float as unknown text", WithMember("energyTimer", "\"nan\"")},
      {"float past 32 bits", WithMember("energyTimer", "1e39")},
      {"bool as number", WithMember("seenTutorial", "1")},
      {"string as number", WithMember("savedTimeStr", "-858")},
      {"string as null", WithMember("savedTimeStr", "null")},
      {"ill-formed UTF-8", WithMember("savedTimeStr", "\"\xC3\x28\"")},
      {"lone surrogate", WithMember("savedTimeStr", "\"\\ud800\"")},
  };
  for (const Case& c : cases) {
    Result<Save> save = SaveFromJson(c.json);
    EXPECT_FALSE(save.Ok()) << c.what;
  }
  // A control: if `WithMember` itself produced broken JSON, the cases built with it would be
  // refused for the wrong reason and still pass.
  ASSERT_TRUE(SaveFromJson(WithMember("coins", "7")).Ok()) << "the cases change one member each";
}


// A status of -1 means the command did not exit normally, which no expected code equals.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Each argument is wrapped in single quotes for the shell, so spaces are kept but an argument must
// not itself contain a single quote.
Outcome Savecat(const std::vector<std::string>& args, const fs::path& dir) {
  std::string command = "'" + std::string(QV_SAVECAT) + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  const fs::path out = dir / "savecat.out";
  const fs::path err = dir / "savecat.err";
  command += " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(command.c_str());
  Outcome run;
  // `std::system` returns a wait status and not the exit code, so the code has to be taken out of
  // it.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadText(out);
  run.err = ReadText(err);
  // The outputs are already in memory. Left in place, these two files would upset the callers'
  // entry counts.
  fs::remove(out);
  fs::remove(err);
  return run;
}

TEST(SavecatTest, PrintsAPlatformFileAndWritesItsExactBytesBack) {
  TempDir dir("savecat");
  for (const char* name : {"new_profile", "nine_titles", "all_titles", "extreme_ints", "odd_texts"}) {
    const fs::path golden = kCases / (std::string(name) + ".save");
    Outcome print = Savecat({golden.string()}, dir.path());
    ASSERT_EQ(print.status, 0) << name << ": " << print.err;
    Result<Save> expected = DeserializeSave(ReadBytes(golden));
    ASSERT_TRUE(expected.Ok());
    // The tool's output must match what the library gives for the same bytes, so this checks the
    // command line and not the JSON form again.
    EXPECT_EQ(print.out, SaveToJson(*expected));

    const fs::path json = dir.path() / "record.json";
    const fs::path written = dir.path() / "written.save";
    // The printed text goes back in unedited, which closes the circle from save file to JSON to
    // save file.
    WriteText(json, print.out);
    Outcome write = Savecat({"--write", json.string(), written.string()}, dir.path());
    ASSERT_EQ(write.status, 0) << name << ": " << write.err;
    // These records' lists were built by adding, as the tool builds them, so the bytes are the same.
    EXPECT_TRUE(ReadBytes(written) == ReadBytes(golden)) << name;
  }
}

TEST(SavecatTest, BadInputIsExitTwoWithAMessageAndOverwritesNothing) {
  TempDir dir("savecat");
  const fs::path garbage = dir.path() / "garbage.save";
  WriteText(garbage, "not a save file at all");
  const fs::path badJson = dir.path() / "bad.json";
  WriteText(badJson, "{\"coins\": 1}");
  // The cases with an unusable OUT need valid JSON, so that the run gets as far as writing before
  // it fails.
  const fs::path goodJson = dir.path() / "good.json";
  WriteText(goodJson, SaveToJson(Save()));
  const fs::path out = dir.path() / "out.save";
  // Known contents, so that a run which truncates or replaces OUT shows up in the comparison
  // below.
  WriteText(out, "old bytes");
  struct Case {
    const char* what;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"no arguments", {}},
      {"unknown flag", {"--read", garbage.string()}},
      {"write without OUT", {"--write", badJson.string()}},
      {"missing file", {(dir.path() / "none.save").string()}},
      {"a folder", {dir.path().string()}},
      {"not a save record", {garbage.string()}},
      {"a list that claims 2^31-1 items",
       {(fs::path(QV_SOURCE_DIR) / "core/profile/fuzz/regressions/list_size_bomb.save").string()}},
      {"bad JSON", {"--write", badJson.string(), out.string()}},
      {"JSON that is a save file", {"--write", (kCases / "new_profile.save").string(), out.string()}},
      {"missing JSON", {"--write", (dir.path() / "none.json").string(), out.string()}},
      {"OUT in a missing folder", {"--write", goodJson.string(), (dir.path() / "no/out.save").string()}},
      {"OUT is a folder", {"--write", goodJson.string(), dir.path().string()}},
  };
  // Counted after all the input files exist, so a different number later can only come from a run
  // of the tool.
  const size_t entries = dir.EntryCount();
  for (const Case& c : cases) {
    Outcome run = Savecat(c.args, dir.path());
    // Wrong usage and unreadable input both end in code 2. A crash gives another status, so it
    // cannot pass as a refusal.
    EXPECT_EQ(run.status, 2) << c.what;
    EXPECT_FALSE(run.err.empty()) << c.what;
    // Even a refused read must leave stdout empty, so a script that takes the output never gets
    // part of a record.
    EXPECT_TRUE(run.out.empty()) << c.what;
    EXPECT_EQ(ReadText(out), "old bytes") << c.what;
    EXPECT_EQ(dir.EntryCount(), entries) << c.what << ": a temporary file was left behind";
  }
}

TEST(SavecatTest, WritesANewFileOwnerOnlyAndARepairedOneInItsOwnMode) {
  TempDir dir("savecat");
  const fs::path json = dir.path() / "record.json";
  WriteText(json, SaveToJson(StarterProfile()));
  const fs::path out = dir.path() / "out.save";
  // The tool inherits this mask through the shell. With 022, a file created as 0666 would become
  // 0644, so the 0600 expected below cannot come from the mask. The old mask returns right after
  // the run, before the checks that may end the test.
  const mode_t oldMask = ::umask(022);  // the usual mask, which would leave a new file readable by all
  Outcome created = Savecat({"--write", json.string(), out.string()}, dir.path());
  ::umask(oldMask);
  ASSERT_EQ(created.status, 0) << created.err;
  EXPECT_EQ(fs::status(out).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // This is 0640, which differs from both the 0600 of a new file and the 0644 the mask would
  // allow, so only keeping the replaced file's mode can pass.
  const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(out, shared);
  Outcome repaired = Savecat({"--write", json.string(), out.string()}, dir.path());
  ASSERT_EQ(repaired.status, 0) << repaired.err;
  EXPECT_EQ(fs::status(out).permissions() & fs::perms::all, shared);
  // The two entries are record.json and out.save.
  EXPECT_EQ(dir.EntryCount(), 2u) << "no temporary file is left";
}

}  // namespace
}  // namespace qv
