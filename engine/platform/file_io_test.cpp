/*
 * Exercises whole-file reads, atomic replacement and the clearing of leftover temporaries against
 * real entries in a scratch folder. Each test builds the folder's content, calls the function
 * under test, then checks both the returned result and what is left on disk. The small helpers
 * serve that second half: a sorted listing shows stray files, and the mode bits show who may use
 * the result. Refusals are matched on a fragment of their message, so rewording a message can
 * break a test.
 */
#include "engine/platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "testing/ended_process.h"
#include "testing/temp_dir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Directory iteration has no fixed order, so the names are sorted to let callers compare whole
// lists.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Uses lstat, so a link would show its own mode and not its target's. The mask keeps the setuid,
// setgid and sticky bits with the permissions and drops the file type.
mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST(ReadFileBytes, TakesOnlyRegularFilesOfSaneSize) {
  TempDir dir("qv-read");
  const fs::path file = dir.path() / "file";
  { std::ofstream(file) << "four"; }
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path folder = dir.path() / "folder";
  fs::create_directory(folder);
  const fs::path zero = dir.path() / "zero";
  fs::create_symlink("/dev/zero", zero);
  const fs::path linked = dir.path() / "linked";
  fs::create_symlink(file, linked);
  // The limit is inclusive: four bytes pass with a maximum of 4 and are refused with 3.
  // Links::Follow judges a link by what it leads to, so the one to a device is still refused.
  const struct {
    fs::path path;
    size_t maxBytes;
    Links links;
    const char* refusal;  // nullptr: read
  } cases[] = {
      {file, 4, Links::Follow, nullptr},
      {file, 3, Links::Follow, "more than the 3"},
      {folder, 100, Links::Follow, "is a folder"},
      {fifo, 100, Links::Follow, "is a FIFO"},  // and returns at once, with no writer
      {zero, 100, Links::Follow, "is a device"},
      {linked, 100, Links::Follow, nullptr},
      {linked, 100, Links::Refuse, "symbolic link"},
      {dir.path() / "missing", 100, Links::Follow, "cannot open"},
  };
  for (const auto& c : cases) {
    const Result<std::vector<uint8_t>> read = ReadFileBytes(c.path.string(), c.maxBytes, c.links);
    if (!c.refusal) {
      ASSERT_TRUE(read) << c.path << ": " << read.Message();
      EXPECT_EQ(std::string(read->begin(), read->end()), "four");
    } else {
      ASSERT_FALSE(read) << c.path;
      EXPECT_NE(read.Message().find(c.refusal), std::string::npos) << read.Message();
    }
  }
}

TEST(WriteFileAtomically, ReplacesWholeOwnerOnlyAndLeavesNothingElse) {
  TempDir dir("qv-write");
  const std::string path = (dir.path() / "f.bin").string();
  const mode_t oldMask = ::umask(0);  // a mask that would let a careless writer make the file public
  // The status is checked only after the mask is restored: a failing ASSERT leaves the test at
  // once and would leave the process-wide mask at 0.
  const Status first = WriteFileAtomically(path, "first");
  ::umask(oldMask);
  ASSERT_TRUE(first) << first.Message();
  EXPECT_EQ(ModeOf(path), 0600u);
  ASSERT_TRUE(WriteFileAtomically(path, std::vector<uint8_t>{'2', 'n', 'd'}));
  EXPECT_EQ(ReadText(path), "2nd");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"f.bin"});

  // A replaced file's mode is kept only when asked for.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteFileAtomically(path, "kept", {.mode = NewFileMode::KeepReplaced}));
  EXPECT_EQ(ModeOf(path), 0640u);
  // Without the option the group's read bit is lost again: 0640 goes back to 0600.
  ASSERT_TRUE(WriteFileAtomically(path, "private"));
  EXPECT_EQ(ModeOf(path), 0600u);

  // Failures say why, leave the old content and no temporary file.
  const Status missing = WriteFileAtomically((dir.path() / "missing" / "x").string(), "y");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.Message().find("missing"), std::string::npos) << missing.Message();
  // A folder stands at the target name, so the write must fail; the listing at the end would show
  // a temporary left behind by it.
  fs::create_directory(dir.path() / "taken");
  EXPECT_FALSE(WriteFileAtomically((dir.path() / "taken").string(), "y"));
  EXPECT_EQ(ReadText(path), "private");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"f.bin", "taken"}));
}

TEST(WriteFileAtomically, NeverWritesThroughALink) {
  TempDir dir("qv-write");
  const fs::path outside = dir.path() / "outside.txt";
  { std::ofstream(outside) << "not yours"; }
  const fs::path name = dir.path() / "f.json";
  fs::create_symlink(outside, name);
  // The link's own entry is replaced by a regular file, which is why the file it led to keeps its
  // text.
  ASSERT_TRUE(WriteFileAtomically(name.string(), "mine"));
  EXPECT_EQ(ReadText(outside), "not yours");
  EXPECT_FALSE(fs::is_symlink(name));
  EXPECT_EQ(ReadText(name), "mine");

  // A folder handed to other programs must be the folder itself and the user's own.
  const fs::path real = dir.path() / "real";
  fs::create_directory(real);
  const fs::path linkedFolder = dir.path() / "linked";
  fs::create_symlink(real, linkedFolder);
  const std::string inLink = (linkedFolder / "g").string();
  const Status refused = WriteFileAtomically(inLink, "x", {.folder = FolderCheck::OwnFolder});
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.Message().find("symbolic link"), std::string::npos) << refused.Message();
  EXPECT_TRUE(WriteFileAtomically(inLink, "x", {.folder = FolderCheck::AsItIs}));
  EXPECT_EQ(ReadText(real / "g"), "x");
}

TEST(TemporaryFiles, OnlyThisProgramsNamesOfEndedProcessesAreRemoved) {
  // An owner of 0 means the name is not taken for a temporary. Something must stand before ".tmp-"
  // besides a dot, and "a.tmp-1234567890" is refused although that number would fit an int.
  const struct {
    const char* name;
    int owner;
  } names[] = {
      {".gamesave.save.tmp-123-9af0", 123}, {"gamesave.save.tmp-77", 77}, {"shot.png.tmp-5-3", 5},
      {".prefs.json.tmp-42-0", 42},         {"gamesave.save", 0},         {".tmp-12-ab", 0},
      {"..tmp-12-ab", 0},                   {"a.tmp-", 0},                {"a.tmp-12-XYZ", 0},
      {"a.tmp-12x", 0},                     {"a.tmp-1234567890", 0},      {"notes.txt", 0},
  };
  for (const auto& n : names) EXPECT_EQ(TemporaryFileOwner(n.name), n.owner) << n.name;

  TempDir dir("qv-stale");
  const std::string gone = std::to_string(EndedProcessId());
  // The parent is a running process other than this one, so its temporaries must count as still in
  // use.
  const std::string alive = std::to_string(::getppid());
  const std::vector<std::string> stale = {".gamesave.save.tmp-" + gone + "-1f", "gamesave.save.tmp-" + gone};
  const std::vector<std::string> kept = {".prefs.json.tmp-" + alive + "-2e", "gamesave.save", "gamesave.save.bad-1",
                                         "link.tmp-" + gone};
  for (const auto& name : stale) std::ofstream(dir.path() / name) << "x";
  for (const auto& name : kept)
    if (name.rfind("link", 0) != 0) std::ofstream(dir.path() / name) << "x";
  // The link and the folder carry the number of an ended process, so only their kind keeps them
  // from being removed.
  fs::create_symlink(dir.path() / "gamesave.save", dir.path() / ("link.tmp-" + gone));
  fs::create_directory(dir.path() / ("folder.tmp-" + gone));

  std::vector<std::string> removed = RemoveStaleTemporaries(dir.path().string());
  std::sort(removed.begin(), removed.end());
  std::vector<std::string> expected = stale;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(removed, expected);
  std::vector<std::string> left = kept;
  left.push_back("folder.tmp-" + gone);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(Names(dir.path()), left);
}

}  // namespace
}  // namespace qv
