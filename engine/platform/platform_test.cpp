/*
 * Runs the settings store, the choice of data folder, the keeping aside of bad files and the
 * replaceable clock against real folders. The clock test aside, the tests share a fixture that
 * points the process-wide paths at a temporary folder and makes the settings store forget its
 * memory, then undoes both. A settings file planted by hand is seen only after a reload, because
 * the store otherwise answers from memory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/player_prefs.h"
#include "testing/ended_process.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Each test gets its own data folder, removed afterwards.
struct DataDir : ::testing::Test {
  std::string dir;
  void SetUp() override {
    // The process id and the test's name keep runs in parallel out of each other's folders.
    dir = (fs::temp_directory_path() / ("qv-platform-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name()))
              .string();
    fs::remove_all(dir);
    Application::SetDataDir(dir);
    PlayerPrefs::Reload();
  }
  void TearDown() override {
    // The paths are reset before the folder goes, so later code is not left pointing into it.
    Application::ResetPaths();
    PlayerPrefs::Reload();
    fs::remove_all(dir);
  }
  // The data folder must exist, as directory_iterator throws on a missing one.
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(DataDir, PrefsKeepTypedValuesAcrossReloads) {
  EXPECT_FALSE(PlayerPrefs::HasKey("LevelNo"));
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNo", 1), 1);
  PlayerPrefs::SetInt("LevelNo", -1);
  PlayerPrefs::SetFloat("volume", 0.25f);
  PlayerPrefs::SetString("name", "Quad \"vision\"");
  PlayerPrefs::SetInt("PlayedBefore", 1);
  PlayerPrefs::DeleteKey("PlayedBefore");
  // From here on the values come from the file, so this also proves that the deletion reached the
  // disk.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNo", 1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Quad \"vision\"");
  EXPECT_FALSE(PlayerPrefs::HasKey("PlayedBefore"));
  // A value read as another type gives the default.
  EXPECT_EQ(PlayerPrefs::GetInt("name", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetString("LevelNo", "x"), "x");
}

TEST_F(DataDir, UnreadablePrefsAreKeptAsideAndTheStoreStartsEmpty) {
  // The three texts fail at different stages: the first does not parse, the second parses to an
  // array, and the third is an object whose entry lacks the "t" and "v" fields.
  const struct {
    const char* what;
    const char* content;
  } bad[] = {{"not json", "{{{"}, {"not an object", "[1,2]"}, {"untyped entry", "{\"LevelNo\": 3}"}};
  for (const auto& b : bad) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    { std::ofstream(PlayerPrefs::FilePath()) << b.content; }
    PlayerPrefs::Reload();
    // Reload only marks the store as not loaded. The file is read by the GetInt below, so a
    // capture started here still gets the message.
    LogCapture capture;
    EXPECT_EQ(PlayerPrefs::GetInt("LevelNo", 1), 1) << b.what;
    EXPECT_TRUE(capture.Contains("could not be read")) << b.what;
    const auto files = Files();
    // One file means that the bad one was renamed and that merely reading wrote no new store.
    ASSERT_EQ(files.size(), 1u) << b.what;
    EXPECT_EQ(files[0].rfind("prefs.json.bad-", 0), 0u) << b.what;
    // The kept file is untouched; a new store is written beside it on the next change.
    PlayerPrefs::SetInt("LevelNo", 2);
    EXPECT_EQ(Files().size(), 2u);
    std::ifstream kept(dir + "/" + files[0]);
    std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, b.content);
  }
}

TEST_F(DataDir, KeepAsideNeverOverwrites) {
  fs::create_directories(dir);
  const std::string path = dir + "/f.bin";
  ASSERT_TRUE(WriteFileAtomically(path, "first"));
  const Result<std::string> a = KeepFileAside(path);
  ASSERT_TRUE(WriteFileAtomically(path, "second"));
  // Both calls usually fall within the same second, so this one has to find a free name by adding
  // a counter to the stamp.
  const Result<std::string> b = KeepFileAside(path);
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  EXPECT_TRUE(FileExists(*a));
  EXPECT_TRUE(FileExists(*b));
  EXPECT_FALSE(KeepFileAside(dir + "/missing"));
}

TEST_F(DataDir, FoldersAreOwnerOnly) {
  const std::string data = Application::persistentDataPath();
  const std::string cache = Application::temporaryCachePath();
  EXPECT_EQ(data, dir);
  EXPECT_EQ(cache, dir + "/cache");
  for (const auto& p : {data, cache}) {
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
  }
}

TEST_F(DataDir, ANamedFolderKeepsItsModeAndTheDefaultOneIsOwnerOnly) {
  // A folder the player named is used as it stands, also through a link; files in it are owner-only.
  for (const mode_t mode : {01777u, 0755u, 0555u}) {
    // Emptying "real" needs write permission in it, which is why each round ends by setting its
    // mode to 0700.
    fs::remove_all(dir);
    fs::create_directories(dir + "/real");
    // Set by chmod because the umask would trim a mode given at creation.
    ASSERT_EQ(::chmod((dir + "/real").c_str(), mode), 0);
    fs::create_directory_symlink(dir + "/real", dir + "/named");
    Application::SetDataDir(dir + "/named");
    EXPECT_EQ(Application::persistentDataPath(), dir + "/named");
    struct stat st {};
    ASSERT_EQ(::stat((dir + "/real").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode;
    // Mode 0555 has no write bit, so in that round only root, whom permission bits do not stop,
    // can save settings.
    if (mode != 0555u || ::geteuid() == 0) {
      PlayerPrefs::Reload();
      PlayerPrefs::SetInt("LevelNo", 3);
      ASSERT_EQ(::stat(PlayerPrefs::FilePath().c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    ::chmod((dir + "/real").c_str(), 0700);
  }
  // The default folder is the game's own and is made owner-only, also when it was there before.
  fs::remove_all(dir);
  fs::create_directories(dir + "/xdg/quadvision");
  ::chmod((dir + "/xdg/quadvision").c_str(), 0755);
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the text getenv returned; afterwards the pointer only
  // tells whether the variable was set.
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", (dir + "/xdg").c_str(), 1);
  // Drops the folder named through SetDataDir, so the default is worked out from the variable just
  // set.
  Application::ResetPaths();
  EXPECT_EQ(Application::persistentDataPath(), dir + "/xdg/quadvision");
  struct stat st {};
  ASSERT_EQ(::stat((dir + "/xdg/quadvision").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  if (old) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

TEST_F(DataDir, StartRemovesTheTemporariesOfInterruptedWrites) {
  fs::create_directories(dir);
  const std::string stale = "gamesave.save.tmp-" + std::to_string(EndedProcessId());
  { std::ofstream(dir + "/" + stale) << "half"; }
  { std::ofstream(dir + "/notes.txt") << "the player's"; }
  // Started before the folder is named, so the message is caught whichever of the next two calls
  // does the removal.
  LogCapture capture;
  Application::SetDataDir(dir);
  EXPECT_EQ(Application::persistentDataPath(), dir);
  EXPECT_EQ(Files(), std::vector<std::string>{"notes.txt"});
  EXPECT_TRUE(capture.Contains(stale));
}

TEST_F(DataDir, AnUnusableFolderIsReportedAsProgressNotSaved) {
  fs::create_directories(dir);
  { std::ofstream(dir + "/a-file") << "x"; }
  // Three ways to be unusable: a file in the folder's place, a path below a file, and a place
  // under /proc, where even root cannot create a folder.
  for (const std::string& bad : {dir + "/a-file", dir + "/a-file/under", std::string("/proc/quadvision")}) {
    LogCapture capture;
    Application::SetDataDir(bad);
    EXPECT_FALSE(Application::savingProblem().empty()) << bad;
    EXPECT_TRUE(capture.Contains("progress will not be saved")) << bad;
  }
  Application::SetDataDir(dir);
  // Naming a usable folder clears the earlier problem. After that the first report stays, so
  // "later" does not replace "disk full".
  EXPECT_EQ(Application::savingProblem(), "");
  Application::ReportSavingProblem("disk full");
  Application::ReportSavingProblem("later");
  EXPECT_EQ(Application::savingProblem(), "disk full");
}

TEST_F(DataDir, ASpecialFileAtThePrefsNameIsKeptAsideAndNumbersHeldToTheirType) {
  for (const std::string kind : {"folder", "fifo", "zero"}) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = PlayerPrefs::FilePath();
    if (kind == "folder") fs::create_directory(path);
    if (kind == "fifo") {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    // /dev/zero never ends, so reading it to the end would hang; likewise, opening a FIFO for
    // reading normally waits for a writer.
    if (kind == "zero") fs::create_symlink("/dev/zero", path);
    PlayerPrefs::Reload();
    LogCapture capture;
    EXPECT_EQ(PlayerPrefs::GetInt("LevelNo", 1), 1) << kind;
    EXPECT_TRUE(capture.Contains("kept as")) << kind;
    PlayerPrefs::SetInt("LevelNo", 2);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelNo", 1), 2) << kind;
    // The two entries are the one kept aside and the new prefs.json.
    EXPECT_EQ(Files().size(), 2u) << kind;
  }
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    // 1099511627776 is 2^40, too large for a 32-bit int, and 18446744073709551615 would wrap to
    // -1. 1e300 is beyond a float's largest value, about 3.4e38, while 2.5 is held exactly.
    std::ofstream(PlayerPrefs::FilePath()) << R"({"big": {"t": "int", "v": 1099511627776},
      "wrapped": {"t": "int", "v": 18446744073709551615}, "huge": {"t": "float", "v": 1e300},
      "fine": {"t": "float", "v": 2.5}})";
  }
  PlayerPrefs::Reload();
  LogCapture capture;
  EXPECT_EQ(PlayerPrefs::GetInt("big", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("wrapped", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("huge", 1.f), 1.f);
  EXPECT_EQ(PlayerPrefs::GetFloat("fine", 1.f), 2.5f);
  EXPECT_TRUE(capture.Contains("\"big\" holds 1099511627776"));
}

TEST(LocalClock, CanBeReplacedInTests) {
  LocalClock::SetOverride([] { return ClockReading{1'000'000, 3600}; });
  // The reading's second number is an offset in seconds: 3600 s adds 3,600,000,000 microseconds to
  // the 1,000,000 of UTC.
  EXPECT_EQ(LocalClock::Now().LocalMicros(), 1'000'000 + 3'600'000'000LL);
  // An empty function brings the real clock back; a reading still stuck at 1,000,000 would fail
  // the bound below.
  LocalClock::SetOverride({});
  EXPECT_GT(LocalClock::Now().utcMicros, 1'600'000'000'000'000LL);
}

}  // namespace
}  // namespace qv
