#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/player_prefs.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Each test gets its own data folder, removed afterwards.
struct DataDir : ::testing::Test {
  std::string dir;
  void SetUp() override {
    dir = (fs::temp_directory_path() / ("qv-platform-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name()))
              .string();
    fs::remove_all(dir);
    Application::SetDataDir(dir);
    PlayerPrefs::Reload();
  }
  void TearDown() override {
    Application::ResetPaths();
    PlayerPrefs::Reload();
    fs::remove_all(dir);
  }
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
  const struct {
    const char* what;
    const char* content;
  } bad[] = {{"not json", "{{{"}, {"not an object", "[1,2]"}, {"untyped entry", "{\"LevelNo\": 3}"}};
  for (const auto& b : bad) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    { std::ofstream(PlayerPrefs::FilePath()) << b.content; }
    PlayerPrefs::Reload();
    LogCapture capture;
    EXPECT_EQ(PlayerPrefs::GetInt("LevelNo", 1), 1) << b.what;
    EXPECT_TRUE(capture.Contains("could not be read")) << b.what;
    const auto files = Files();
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

TEST_F(DataDir, AtomicWriteReplacesWholeAndKeepAsideNeverOverwrites) {
  fs::create_directories(dir);
  const std::string path = dir + "/f.bin";
  ASSERT_TRUE(WriteFileAtomically(path, "first"));
  ASSERT_TRUE(WriteFileAtomically(path, "second"));
  auto bytes = ReadFileBytes(path);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "second");
  EXPECT_EQ(Files(), std::vector<std::string>{"f.bin"});  // no temporary left behind
  const std::string a = KeepFileAside(path);
  ASSERT_TRUE(WriteFileAtomically(path, "third"));
  const std::string b = KeepFileAside(path);
  EXPECT_NE(a, b);
  EXPECT_TRUE(FileExists(a));
  EXPECT_TRUE(FileExists(b));
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir + "/missing/x", "y", &error));
  EXPECT_FALSE(error.empty());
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

TEST(LocalClock, CanBeReplacedInTests) {
  LocalClock::SetOverride([] { return ClockReading{1'000'000, 3600}; });
  EXPECT_EQ(LocalClock::Now().LocalMicros(), 1'000'000 + 3'600'000'000LL);
  LocalClock::SetOverride({});
  EXPECT_GT(LocalClock::Now().utcMicros, 1'600'000'000'000'000LL);
}

}  // namespace
}  // namespace qv
