#include "engine/platform/background_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace qv {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

struct WriterOn {
  WriterOn() { BackgroundWriter::SetEnabled(true); }
  ~WriterOn() { BackgroundWriter::SetEnabled(false); }
};

// Many saves in a row: each file ends with its last bytes, and until then reads see those.
TEST(BackgroundWriter, TheLastWriteWinsAndReadsSeeItOnItsWay) {
  TempDir dir;
  const std::string a = (dir.path() / "a.save").string(), b = (dir.path() / "b.save").string();
  {
    WriterOn on;
    for (int i = 0; i < 200; ++i) {
      ASSERT_TRUE(BackgroundWriter::Write(a, Bytes("a" + std::to_string(i)), {}));
      if (i % 3 == 0) {
        ASSERT_TRUE(BackgroundWriter::Write(b, Bytes("b" + std::to_string(i)), {}));
      }
      const std::optional<std::vector<uint8_t>> seen = BackgroundWriter::Pending(a);
      // Either still on its way (then the newest) or already on disk.
      EXPECT_EQ(seen ? *seen : ReadBytes(a), Bytes("a" + std::to_string(i)));
    }
    BackgroundWriter::Flush();
    EXPECT_FALSE(BackgroundWriter::Pending(a));
    EXPECT_EQ(ReadText(a), "a199");
    EXPECT_EQ(ReadText(b), "b198");
  }
  EXPECT_EQ(dir.EntryCount(), 2u);  // no temporary file left behind
}

// Failures come back in the order the writes were asked for, on the thread that delivers them,
// and only then; with the writer off, at once.
TEST(BackgroundWriter, FailuresAreDeliveredInOrderOnTheCallersThread) {
  TempDir dir;
  const std::string missing = (dir.path() / "no-such-folder").string();
  std::vector<std::string> told;
  auto note = [&](std::string what) {
    return [&told, what](const Status& s) {
      EXPECT_FALSE(s);
      told.push_back(what);
    };
  };
  {
    WriterOn on;
    const std::string good = (dir.path() / "good.save").string();
    ASSERT_TRUE(BackgroundWriter::Write(missing + "/1", Bytes("1"), note("1")));
    ASSERT_TRUE(BackgroundWriter::Write(good, Bytes("ok"), note("good")));
    ASSERT_TRUE(BackgroundWriter::Write(missing + "/2", Bytes("2"), note("2")));
    ASSERT_TRUE(BackgroundWriter::Write(missing + "/3", Bytes("3"), note("3")));
    EXPECT_TRUE(told.empty());  // nothing is called from the writer's thread
    BackgroundWriter::Flush();
    EXPECT_EQ(told, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(ReadText(good), "ok");
  }
  told.clear();
  EXPECT_FALSE(BackgroundWriter::Write(missing + "/4", Bytes("4"), note("4")));
  EXPECT_EQ(told, (std::vector<std::string>{"4"}));
}

// Turning the writer off (as the game does when it quits) waits for every queued save.
TEST(BackgroundWriter, TurningItOffFlushesWhatIsQueued) {
  TempDir dir;
  std::vector<std::string> paths;
  BackgroundWriter::SetEnabled(true);
  for (int i = 0; i < 20; ++i) {
    paths.push_back((dir.path() / ("f" + std::to_string(i))).string());
    ASSERT_TRUE(BackgroundWriter::Write(paths.back(), Bytes(std::to_string(i)), {}));
  }
  BackgroundWriter::SetEnabled(false);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ReadText(paths[static_cast<size_t>(i)]), std::to_string(i));
  EXPECT_FALSE(BackgroundWriter::enabled());
}

}  // namespace
}  // namespace qv
