// Holds our `Save` bytes against the platform's binary formatter: the files it wrote for each case in
// cases/ (kept in the repository, so this half runs anywhere) and, through Mono, the formatter itself,
// both ways: it writes what we write, and it reads ours and writes them back unchanged.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/ended_process.h"
#include "testing/temp_dir.h"
#include "core/profile/save.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const fs::path kCases = QV_PEER_CASES;


// Binary mode matters here: a text stream may change newline bytes on some platforms, and the
// comparison is byte for byte.
void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The whole text has to be a number: "12x" stops at the x and is reported. The failure does not
// end the test, and the value read so far is still returned.
template <class T>
T Number(std::string_view text, int base = 10) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << "not a number: " << text;
  return value;
}

// One line of a case script, run on `save` exactly as SavePeer.cs runs it.
void RunLine(Save& save, std::string_view line) {
  // Only the first space splits the line, so an argument may hold spaces itself: "list.add Space
  // Race" adds the one title "Space Race". A line without a space is all operation, with an empty
  // argument.
  const size_t space = line.find(' ');
  const std::string_view op = line.substr(0, space);
  const std::string_view arg = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
  StringList& list = save.unlockedGames;
  // Splits an argument such as "2 Pong" into the index 2 and the text "Pong", then hands both to
  // `then`.
  auto indexed = [&arg](auto then) {
    const size_t split = arg.find(' ');
    then(Number<size_t>(arg.substr(0, split)), std::string(arg.substr(split + 1)));
  };
  if (op == "list.new") {
    list = StringList();
  } else if (op == "list.capacity") {
    // The ways of making a list are kept apart because capacity and version belong to the record
    // that Describe prints, so lists with equal titles can still differ.
    list = StringList::WithCapacity(Number<int32_t>(arg));
  } else if (op == "list.from") {
    std::vector<std::string> items;
    // An empty argument gives no items, but an empty piece counts as one: "a|b|" gives "a", "b"
    // and "". The test `at <= arg.size()` lets that last empty piece through.
    for (size_t at = 0; !arg.empty() && at <= arg.size();) {
      const size_t bar = std::min(arg.find('|', at), arg.size());
      items.emplace_back(arg.substr(at, bar - at));
      at = bar + 1;
    }
    list = StringList(std::move(items));
  } else if (op == "list.add") {
    list.Add(std::string(arg));
  } else if (op == "list.insert") {
    indexed([&list](size_t i, std::string s) { list.Insert(i, std::move(s)); });
  } else if (op == "list.set") {
    indexed([&list](size_t i, std::string s) { list.Set(i, std::move(s)); });
  } else if (op == "list.remove") {
    list.Remove(arg);
  } else if (op == "list.removeat") {
    list.RemoveAt(Number<size_t>(arg));
  } else if (op == "list.sort") {
    list.Sort();
  } else if (op == "list.clear") {
    list.Clear();
  } else {
    // Other operations are names of save members, looked up in the same table that Describe walks.
    bool known = false;
    for (const SaveMember& member : SaveMembers()) {
      if (member.name != op) continue;
      known = true;
      // Each member's field is a pointer to member of its own type, so the visit picks the way to
      // read the argument at compile time.
      std::visit(
          [&](auto field) {
            using Field = std::decay_t<decltype(save.*field)>;
            if constexpr (std::is_same_v<Field, int32_t>) {
              save.*field = Number<int32_t>(arg);
            } else if constexpr (std::is_same_v<Field, bool>) {
              save.*field = arg == "true";
            } else if constexpr (std::is_same_v<Field, float>) {
              // Floats are written as the hexadecimal of their bits, so no decimal rounding comes
              // in: 3f800000 is exactly 1.
              save.*field = std::bit_cast<float>(Number<uint32_t>(arg, 16));
            } else if constexpr (std::is_same_v<Field, std::string>) {
              save.*field = std::string(arg);
            } else {
              // Reached when a line names the list member itself, which has no single value to
              // assign.
              ADD_FAILURE() << "the list is changed by list.* lines";
            }
          },
          member.field);
    }
    EXPECT_TRUE(known) << "unknown script line: " << line;
  }
}

// Starts from a default Save and applies the lines in order, so an empty script describes the
// default record.
Save RunScript(const std::string& script) {
  Save save;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) RunLine(save, line);
  }
  return save;
}

// The values of a record in SavePeer.cs's text form: the list with its capacity and version, then
// every other member in order, floats by their bits.
std::string Describe(const Save& save) {
  std::ostringstream text;
  const StringList& list = save.unlockedGames;
  // Capacity and version are printed too, so a list that was read back with the right titles but a
  // different history still shows up.
  text << "unlockedGames.count " << list.Count() << "\nunlockedGames.capacity " << list.Capacity()
       << "\nunlockedGames.version " << list.Version() << "\n";
  for (const std::string& title : list) text << "unlockedGames " << title << "\n";
  for (const SaveMember& member : SaveMembers()) {
    std::visit(
        [&](auto field) {
          using Field = std::decay_t<decltype(save.*field)>;
          // The list was printed above, so it is passed over here.
          if constexpr (!std::is_same_v<Field, StringList>) {
            text << member.name << " ";
            if constexpr (std::is_same_v<Field, float>) {
              char hex[16];
              // Padded to eight digits, the same form that RunLine reads back.
              std::snprintf(hex, sizeof hex, "%08x", std::bit_cast<uint32_t>(save.*field));
              text << hex;
            } else if constexpr (std::is_same_v<Field, bool>) {
              text << (save.*field ? "true" : "false");
            } else {
              text << save.*field;
            }
            text << "\n";
          }
        },
        member.field);
  }
  return text.str();
}

// Gives the place of the first differing byte for a failure message. When one side is only the
// beginning of the other, that place is the shorter size: {1, 2} against {1, 2, 3} differ at byte
// 2.
std::string FirstDifference(const Bytes& ours, const Bytes& theirs) {
  size_t at = 0;
  while (at < ours.size() && at < theirs.size() && ours[at] == theirs[at]) ++at;
  if (at == ours.size() && at == theirs.size()) return "the same";
  std::ostringstream text;
  text << "sizes " << ours.size() << " (ours) and " << theirs.size() << " (theirs); first difference at byte "
       << at;
  return text.str();
}

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(kCases)) {
    if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
  }
  // A directory is listed in no fixed order, so sorting keeps the order of the tests the same
  // between runs.
  std::sort(names.begin(), names.end());
  return names;
}

// Builds both sides of a case from its name on each call, so a test that changes one copy does not
// affect another.
class SaveGoldenTest : public testing::TestWithParam<std::string> {
 protected:
  Save Record() const { return RunScript(ReadText(kCases / (GetParam() + ".script"))); }
  Bytes Golden() const { return ReadBytes(kCases / (GetParam() + ".save")); }
};

TEST_P(SaveGoldenTest, OurBytesAreThePlatformsBytes) {
  const Bytes ours = SerializeSave(Record());
  const Bytes golden = Golden();
  // Stops on an empty golden file, which would otherwise show up only as a difference at byte 0.
  ASSERT_FALSE(golden.empty());
  EXPECT_TRUE(ours == golden) << FirstDifference(ours, golden);
}

TEST_P(SaveGoldenTest, WeReadThePlatformsBytesAndWriteThemBackUnchanged) {
  Result<Save> read = DeserializeSave(Golden());
  ASSERT_TRUE(read.Ok()) << read.Message();
  // Compared as text first, so a failure shows which member was misread; the bytes below then
  // check the writer on that same record.
  EXPECT_EQ(Describe(*read), Describe(Record()));
  const Bytes again = SerializeSave(*read);
  EXPECT_TRUE(again == Golden()) << FirstDifference(again, Golden());
}

// The file stems become test names, so they may hold only letters, digits and underscores, as
// GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, SaveGoldenTest, testing::ValuesIn(CaseNames()),
                         [](const testing::TestParamInfo<std::string>& param) { return param.param; });

// The status starts at -1, so an Output that was never filled in does not pass for a successful
// run.
struct Output {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the peer with `args` (plain words and paths of ours, quoted for the shell).
class Peer {
 public:
  // Needs both a configured Mono path and the peer program on disk; the Mono path is only checked
  // for being set.
  static bool Installed() { return std::string(QV_MONO).size() > 0 && fs::exists(QV_SAVE_PEER); }

  static Output Run(const std::vector<std::string>& args, const fs::path& dir) {
    std::string command = Quote(QV_MONO) + " " + Quote(QV_SAVE_PEER);
    for (const std::string& arg : args) command += " " + Quote(arg);
    const fs::path errors = dir / "peer.err";
    // Errors go to a file of their own, so they cannot mix with the output that the tests parse.
    // Each run in the same directory overwrites it.
    command += " 2>" + Quote(errors.string());
    const CommandResult ran = RunCommand(command);
    return {ran.code, ran.output, ReadText(errors)};
  }

 private:
  static std::string Quote(const std::string& text) {
    // Inside single quotes the shell takes every character literally except the quote itself,
    // which is closed, escaped and reopened: it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
  }
};

// A macro and not a function, because FAIL returns from the function it stands in and has to end
// the test itself.
#define REQUIRE_PEER()                                                                              \
  if (!Peer::Installed()) {                                                                         \
    FAIL() << "the platform's binary formatter is missing: install mono-runtime and mono-mcs "       \
              "(scripts/setup does) and configure again";                                           \
  }


// A suite of its own, so the golden tests can run without Mono while these share their Record and
// Golden.
class SavePeerTest : public SaveGoldenTest {};

TEST_P(SavePeerTest, PeerWritesOurBytesAndReadsOursBackUnchanged) {
  REQUIRE_PEER();
  TempDir dir("save-peer");
  ASSERT_FALSE(dir.path().empty());
  const Save record = Record();
  const Bytes ours = SerializeSave(record);

  const fs::path theirs = dir.path() / "theirs.save";
  Output wrote = Peer::Run({"write", (kCases / (GetParam() + ".script")).string(), theirs.string()}, dir.path());
  ASSERT_EQ(wrote.status, 0) << wrote.err;
  const Bytes theirBytes = ReadBytes(theirs);
  EXPECT_TRUE(ours == theirBytes) << FirstDifference(ours, theirBytes);
  // Comparing the formatter's fresh bytes with the stored ones tells an outdated golden file from
  // a mistake in our writer.
  EXPECT_TRUE(theirBytes == Golden()) << "the golden file is stale: " << FirstDifference(theirBytes, Golden());

  const fs::path mine = dir.path() / "ours.save";
  const fs::path again = dir.path() / "again.save";
  WriteBytes(mine, ours);
  Output read = Peer::Run({"read", mine.string(), again.string()}, dir.path());
  ASSERT_EQ(read.status, 0) << read.err;
  // The peer prints what it read in the form of Describe, so this checks its understanding of our
  // file and not just that it accepted it.
  EXPECT_EQ(read.out, Describe(record));
  const Bytes againBytes = ReadBytes(again);
  EXPECT_TRUE(againBytes == ours) << FirstDifference(ours, againBytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, SavePeerTest, testing::ValuesIn(CaseNames()),
                         [](const testing::TestParamInfo<std::string>& param) { return param.param; });

// Sets TZ for this process and the peers it starts, and puts the old zone back.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    if (had_) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneScope() {
    // An unset TZ and an empty one mean different things to the C library, so the zone is removed
    // if there was none before.
    if (had_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool had_ = false;
  std::string old_;
};

TEST(SavePeerStampTest, StampsNameTheSameMomentForUsAndThePlatformInEveryZone) {
  REQUIRE_PEER();
  // Mono starts in well under this; a wrong offset is off by at least half an hour.
  constexpr double kSlackSeconds = 120.0;
  TempDir dir("save-peer");
  // Kolkata, St John's and Lord Howe have offsets that are not always whole hours, and Kiritimati
  // lies 14 hours ahead, so rounding an offset to hours or getting its sign wrong would show.
  for (const char* zone : {"UTC", "Asia/Kolkata", "America/St_Johns", "Pacific/Kiritimati", "Australia/Lord_Howe"}) {
    // Made anew for each zone and alive to the end of the round, so both peer runs inherit the
    // zone and the old one is back before the next.
    ZoneScope scope(zone);
    const std::string ours = SaveStamp(std::chrono::system_clock::now());
    Output age = Peer::Run({"age", ours}, dir.path());
    ASSERT_EQ(age.status, 0) << zone << ": " << age.err;
    EXPECT_LT(std::fabs(std::stod(age.out)), kSlackSeconds) << zone << ": the platform reads our stamp " << ours
                                                            << " as " << age.out << " s ago";

    Output stamp = Peer::Run({"stamp"}, dir.path());
    ASSERT_EQ(stamp.status, 0) << zone << ": " << stamp.err;
    Result<int64_t> local = ParseSaveStamp(stamp.out);
    ASSERT_TRUE(local.Ok()) << local.Message();
    // Taken after the peer has ended, so the difference includes the time it ran, which the slack
    // allows for.
    const int64_t now = nrbf::LocalTicks(std::chrono::system_clock::now());
    EXPECT_LT(std::fabs(static_cast<double>(now - *local) / nrbf::kTicksPerSecond), kSlackSeconds)
        << zone << ": we read the platform's stamp " << stamp.out;
  }
}

}  // namespace
}  // namespace qv
