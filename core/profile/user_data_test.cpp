/*
 * Tests the profile against real files: a fixture gives each test its own data folder, a clock it
 * can move and a fresh world. Tests either drive a profile through its setters and decode the
 * resulting file, or plant a file first and then create a profile to see what loading makes of it.
 * Creating a profile loads the file at once, so the folder, the clock and any planted file must be
 * in place before NewProfile. Time away is simulated by moving nowMicros between the save that
 * stamps the record and UpdateEnergy.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <limits>
#include <fstream>

#include "core/catalogue/utilities.h"
#include "core/profile/user_data.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/background_writer.h"
#include "engine/platform/files.h"
#include "testing/test_world.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Clock readings are in microseconds, so 2000 seconds away is added as 2000 * kSecond.
constexpr int64_t kSecond = 1'000'000;
constexpr int64_t kT0 = 1'767'000'000 * kSecond;  // some day in 2026

// A data folder of its own, a movable local clock and a fresh world per test.
struct ProfileFixture : ::testing::Test {
  std::string dir;
  int64_t nowMicros = kT0;
  int32_t offsetSeconds = 3600;
  std::unique_ptr<TestWorld> tw;

  // The process id and test name keep test processes running side by side out of each other's
  // folders. The path and clock are set before the world exists, because a profile uses both as
  // soon as it is created.
  void SetUp() override {
    dir = (fs::temp_directory_path() /
           ("qv-profile-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name()))
              .string();
    fs::remove_all(dir);
    Application::SetDataDir(dir);
    LocalClock::SetOverride([this] { return ClockReading{nowMicros, offsetSeconds}; });
    tw = std::make_unique<TestWorld>();
  }
  // The world goes first, while its components still have their folder and clock. The clock
  // override captures this fixture, so it must be cleared before the fixture is destroyed.
  void TearDown() override {
    tw.reset();
    LocalClock::SetOverride({});
    Application::ResetPaths();
    fs::remove_all(dir);
  }
  // Each call adds another profile to the same world, all sharing one save file. That is how a
  // test plays a later start of the game: the new profile loads what an earlier one wrote.
  UserData* NewProfile() { return GameObject::Create("CheckLogic")->AddComponent<UserData>(); }
  // Decodes the file itself rather than asking a profile, so a test sees what was really written.
  // A record that does not decode fails the test but yields a default Save, so the remaining
  // checks still run.
  Save OnDisk() {
    auto bytes = ReadFileBytes(UserData::SavePath());
    EXPECT_TRUE(bytes);
    auto r = DeserializeSave(*bytes);
    EXPECT_TRUE(r) << (r ? "" : r.Message());
    return r ? *r : Save{};
  }
  // Sorted because directory order is unspecified; "gamesave.save" then comes before any
  // "gamesave.save.bad-" name. Entries that are not regular files are left out.
  std::vector<std::string> Files() {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file()) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(ProfileFixture, FirstStartWritesTheNewProfile) {
  UserData* u = NewProfile();
  ASSERT_TRUE(u->IsLoaded());
  const Save s = OnDisk();
  EXPECT_EQ(s.unlockedGames.Items(),
            (std::vector<std::string>{"Archery", "PaperBoy", "Colour Match", "Fishing", "Platformer", "Turnip Farmer",
                                      "Duel", "Crossing"}));
  EXPECT_EQ(s.energy, 5);
  EXPECT_TRUE(s.bgMusicBool);
  EXPECT_TRUE(s.bgEffectsBool);
  EXPECT_TRUE(s.notificationsBool);
  EXPECT_EQ(s.notificationSentId, -1);
  EXPECT_EQ(s.savedTimeStr, "");
  // Eight unlocked and 22 locked titles make 30 in all; owning one more game, as in the cloud
  // test, leaves 21 locked.
  const auto locked = u->GetLockedGames();
  ASSERT_EQ(locked->size(), 22u);
  EXPECT_EQ((*locked)[0], "Take Flight");
  EXPECT_EQ((*locked)[21], "Volleyball");
}

// Worked case: energy 2 with 300 s left, away 2000 s. The first 300 s give energy 3, the next
// 1200.5 s give 4, and the 499.5 s left over leave 1200.5 - 499.5 = 701 on the timer. Exactly
// 6002.5 s (five full timers) from energy 0 expects 4 with the timer at 0: the fifth unit is not
// credited on the boundary itself.
TEST_F(ProfileFixture, EnergyRegainedWhileAway) {
  const struct {
    int energy;
    float timer;
    double awaySeconds;
    int expectedEnergy;
    float expectedTimer;
  } cases[] = {
      {2, 300.f, 2000, 4, 701.f},        {4, 100.f, 200, 5, 1100.5f},       {5, 0.f, 99999, 5, 0.f},
      {0, 1200.5f, 6002.5, 4, 0.f},      {0, 1200.5f, 7203, 5, 0.f},        {0, 1200.5f, 6500, 5, 703.f},
      {3, 50.f, -5000, 3, 50.f},  // a clock set back gives nothing
  };
  for (const auto& c : cases) {
    // The previous case left the clock far ahead; going back to kT0 makes the writer's stamp the
    // start of this case's absence.
    nowMicros = kT0;
    UserData* writer = NewProfile();
    writer->SaveEnergy(c.energy, c.timer);
    nowMicros = kT0 + static_cast<int64_t>(c.awaySeconds * kSecond);
    UserData* u = NewProfile();
    // Raises the flag that UpdateEnergy is expected to lower once it is done.
    u->CalculatingEnergy();
    EXPECT_TRUE(u->IsCalculatingEnergy());
    u->UpdateEnergy();
    EXPECT_FALSE(u->IsCalculatingEnergy());
    EXPECT_EQ(u->GetEnergy(), c.expectedEnergy) << c.energy << " away " << c.awaySeconds;
    EXPECT_FLOAT_EQ(u->GetTimer(), c.expectedTimer) << c.energy << " away " << c.awaySeconds;
    // The stamp is used up: a second update changes nothing.
    nowMicros += 100'000 * kSecond;
    u->UpdateEnergy();
    EXPECT_EQ(u->GetEnergy(), c.expectedEnergy);
    EXPECT_FLOAT_EQ(u->GetTimer(), c.expectedTimer);
  }
}

// The setters move fields away from their new-profile values, so a kept field can be told from a
// reset one. Effects stay on throughout, showing that the switches are kept one by one and not all
// turned off.
TEST_F(ProfileFixture, ClearKeepsSwitchesAnswersReviewAndBonuses) {
  UserData* u = NewProfile();
  u->SaveCoins(120);
  u->SaveHighScore(9000);
  u->SaveEnergy(1, 33.f);
  u->SaveRefills(2);
  u->SaveSeenTutorial(true);
  u->UserSignedIn();
  u->CompletePerformChecks();
  u->ReceivedFacebookBonus();
  u->ReceivedTwitterBonus();
  u->SetBGMusicEnabled(false);
  u->SetNotificationsEnabled(false);
  u->SetNotificationId(7);
  u->IncreaseReviewCount();
  // Adding a locked game is not one of the saving setters, so the explicit save below puts it in
  // the file.
  u->AddLockedGame("Pong");
  u->SaveCurrentGame();
  // Clearing is a routine, so it is started on the profile and given frames to finish before the
  // file is read.
  u->StartRoutine(u->ClearUserData());
  tw->StepFrames(2);
  ASSERT_TRUE(u->IsLoaded());
  const Save s = OnDisk();
  EXPECT_EQ(s.coins, 0);
  EXPECT_EQ(s.highScore, 0);
  EXPECT_EQ(s.energy, 5);
  EXPECT_EQ(s.energyTimer, 0.f);
  EXPECT_EQ(s.fullRefills, 0);
  EXPECT_FALSE(s.doubleGameCoins);
  EXPECT_EQ(s.notificationSentId, -1);
  EXPECT_EQ(s.unlockedGames.size(), 8u);
  EXPECT_TRUE(s.seenTutorial);
  EXPECT_TRUE(s.hasSignedIn);
  EXPECT_TRUE(s.hasPerformedChecks);
  EXPECT_TRUE(s.hasFacebookBonus);
  EXPECT_TRUE(s.hasTwitterBonus);
  EXPECT_FALSE(s.bgMusicBool);
  EXPECT_TRUE(s.bgEffectsBool);
  EXPECT_FALSE(s.notificationsBool);
  EXPECT_EQ(s.reviewCount, 1);
  EXPECT_TRUE(s.reviewIncreased);
}

TEST_F(ProfileFixture, ClearAsksTheMainMenuToReloadWhenThereIsOne) {
  struct MenuStub : Component {
    int reloads = 0;
    // The reload is reached through a method exposed by name, so the stub needs only the right
    // object name and method name, not the menu's type.
    void Awake() override { ExposeMethod("ReloadUserData", [this] { ++reloads; }); }
  };
  UserData* u = NewProfile();
  u->StartRoutine(u->ClearUserData());  // no "ML": nothing happens
  tw->StepFrames(1);
  auto* menu = GameObject::Create("ML")->AddComponent<MenuStub>();
  u->StartRoutine(u->ClearUserData());
  tw->StepFrames(1);
  // Exactly one: the clear that ran before the menu existed is not delivered to it later.
  EXPECT_EQ(menu->reloads, 1);
}

TEST_F(ProfileFixture, CallersShareTheProfilesListsAndSortingIsWritten) {
  UserData* u = NewProfile();
  auto unlocked = u->GetUnlockedGames();
  // Compares the pointers, not the contents: both calls must return the same list object.
  EXPECT_EQ(unlocked, u->GetUnlockedGames());
  unlocked->Sort();
  // Saving only the coins still writes the sorted list, as a setter rewrites the whole record.
  // PaperBoy stood at index 1 before the sort; Colour Match takes its place.
  u->SaveCoins(1);
  const Save s = OnDisk();
  EXPECT_EQ(s.unlockedGames[0], "Archery");
  EXPECT_EQ(s.unlockedGames[1], "Colour Match");
  EXPECT_EQ(s.unlockedGames.Version(), unlocked->Version());
}

TEST_F(ProfileFixture, CloudBytesAreCheckedAndKeepTheLocalDoubleCoins) {
  UserData* u = NewProfile();
  Save cloud;
  for (const char* t : {"Pong", "Not A Game", "Pong", "Archery"}) cloud.unlockedGames.Add(t);
  // Out-of-range values are held, not refused: coins -5 become 0, energy 9 becomes 5 and an
  // infinite timer becomes 0, while the valid high score of 77 passes through.
  cloud.coins = -5;
  cloud.energy = 9;
  cloud.energyTimer = std::numeric_limits<float>::infinity();
  cloud.highScore = 77;
  cloud.doubleGameCoins = true;
  const auto bytes = SerializeSave(cloud);
  ASSERT_TRUE(u->LoadFromBytes(bytes));
  // Unknown titles and repeats are dropped; the starters are always owned.
  EXPECT_EQ(u->GetUnlockedGames()->Items(),
            (std::vector<std::string>{"Pong", "Archery", "PaperBoy", "Colour Match", "Fishing", "Platformer",
                                      "Turnip Farmer", "Duel", "Crossing"}));
  EXPECT_EQ(u->GetCoins(), 0);
  EXPECT_EQ(u->GetEnergy(), 5);
  EXPECT_EQ(u->GetTimer(), 0.f);
  EXPECT_EQ(u->GetHighScore(), 77);
  EXPECT_FALSE(u->GetDoubleCoinsBool());
  EXPECT_EQ(OnDisk().highScore, 77);
  EXPECT_EQ(u->GetLockedGames()->size(), 21u);

  // Bytes that are no record are refused and nothing changes.
  LogCapture capture;
  // The first 40 bytes of a genuine record, so the refusal is for a record cut short rather than
  // for foreign data.
  std::vector<uint8_t> junk(bytes.begin(), bytes.begin() + 40);
  EXPECT_FALSE(u->LoadFromBytes(junk));
  EXPECT_TRUE(capture.Contains("Cloud save refused"));
  EXPECT_EQ(u->GetHighScore(), 77);
  EXPECT_EQ(OnDisk().highScore, 77);
}

TEST_F(ProfileFixture, CloudBytesBringTheirStampSoTheEnergyRegainedSinceIsCredited) {
  UserData* u = NewProfile();
  u->SaveEnergy(2, 300.f);
  const auto bytes = u->CurrSaveToBytes();  // stamped now
  // The local save at this later time carries a newer stamp. If loading kept that one instead of
  // the stamp in the bytes, no time would have passed and the energy would stay at 2.
  nowMicros = kT0 + 2000 * kSecond;
  u->SaveEnergy(5, 0.f);
  ASSERT_TRUE(u->LoadFromBytes(bytes));
  // Loading writes the energy as the bytes hold it; the time away is credited only by the
  // UpdateEnergy that follows.
  EXPECT_EQ(OnDisk().energy, 2);
  u->CalculatingEnergy();
  u->UpdateEnergy();
  EXPECT_EQ(u->GetEnergy(), 4);
  EXPECT_FLOAT_EQ(u->GetTimer(), 701.f);

  // A stamp that is no date costs only the time away.
  Save cloud;
  cloud.energy = 1;
  cloud.energyTimer = 100.f;
  cloud.savedTimeStr = "yesterday";
  ASSERT_TRUE(u->LoadFromBytes(SerializeSave(cloud)));
  u->CalculatingEnergy();
  u->UpdateEnergy();
  EXPECT_EQ(u->GetEnergy(), 1);
  EXPECT_FLOAT_EQ(u->GetTimer(), 100.f);
}

TEST_F(ProfileFixture, AnUnreadableFileIsKeptAsideAndANewProfileStarts) {
  const struct {
    const char* what;
    std::function<std::string()> content;
  } cases[] = {
      {"not a record", [] { return std::string("hello"); }},
      {"truncated record",
       [] {
         auto b = SerializeSave(Save{});
         return std::string(b.begin(), b.begin() + static_cast<long>(b.size() / 2));
       }},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir);
    ASSERT_TRUE(EnsurePrivateFolder(dir));
    // The inner braces close the stream, so the content is flushed to the file before the profile
    // opens it.
    const std::string content = c.content();
    { std::ofstream(UserData::SavePath(), std::ios::binary) << content; }
    LogCapture capture;
    UserData* u = NewProfile();
    EXPECT_TRUE(u->IsLoaded()) << c.what;
    u->CalculatingEnergy();
    u->UpdateEnergy();
    EXPECT_FALSE(u->IsCalculatingEnergy());
    EXPECT_EQ(u->GetEnergy(), 5) << c.what;
    EXPECT_TRUE(capture.Contains("kept as")) << c.what;
    const auto files = Files();
    ASSERT_EQ(files.size(), 2u) << c.what;
    EXPECT_EQ(files[0], "gamesave.save");
    // rfind with position 0 is a starts-with test; the rest of the name is left open.
    EXPECT_EQ(files[1].rfind("gamesave.save.bad-", 0), 0u);
    std::ifstream kept(dir + "/" + files[1], std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), content);
  }
}

// The inputs that once crashed, froze or emptied a profile (kept in the fuzzers' folder): each now
// loads as a running profile whose values are in range and which owns the starter games.
TEST_F(ProfileFixture, KeptCrashInputsLeaveAPlayableProfile) {
  const fs::path folder = fs::path(QV_SOURCE_DIR) / "core/profile/fuzz/regressions";
  size_t inputs = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    fs::remove_all(dir);
    ASSERT_TRUE(EnsurePrivateFolder(dir));
    fs::copy_file(entry.path(), UserData::SavePath());
    UserData* u = NewProfile();
    ASSERT_TRUE(u->IsLoaded()) << name;
    u->CalculatingEnergy();
    u->UpdateEnergy();
    EXPECT_GE(u->GetEnergy(), 0) << name;
    EXPECT_LE(u->GetEnergy(), UserData::kMaxEnergy) << name;
    // Written as two comparisons that must both hold, so a NaN timer fails as well.
    EXPECT_TRUE(u->GetTimer() >= 0.f && u->GetTimer() <= UserData::kEnergyTimeOverall) << name << ": " << u->GetTimer();
    EXPECT_GE(u->GetCoins(), 0) << name;
    EXPECT_GE(u->GetHighScore(), 0) << name;
    EXPECT_GE(u->GetRefills(), 0) << name;
    for (auto title : Utilities::starterGames) EXPECT_TRUE(u->GetUnlockedGames()->Contains(title)) << name << title;
    ++inputs;
  }
  // Without this count, an empty folder would let the loop pass having tested nothing.
  EXPECT_GE(inputs, 7u);
}

// An infinite or NaN timer becomes 0, while a finite one that is too large is cut to the full
// 1200.5. The last stamp is a number that fits 64 bits but lies beyond the dates that can be
// represented, so it is treated like text that is no number.
TEST_F(ProfileFixture, ValuesOutOfRangeAreHeldAndAnUnreadableStampCostsOnlyTheTimeAway) {
  const struct {
    const char* what;
    int energy;
    float timer;
    const char* stamp;
    int expectedEnergy;
    float expectedTimer;
  } cases[] = {
      {"energy INT_MIN, timer -inf", INT_MIN, -std::numeric_limits<float>::infinity(), "", 0, 0.f},
      {"timer +inf", 2, std::numeric_limits<float>::infinity(), "", 2, 0.f},
      {"timer NaN", 3, std::numeric_limits<float>::quiet_NaN(), "", 3, 0.f},
      {"energy above full", 99, 5000.f, "", 5, 1200.5f},
      {"stamp no number", 2, 100.f, "yesterday", 2, 100.f},
      {"stamp past year 9999", 2, 100.f, "4000000000000000000", 2, 100.f},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir);
    ASSERT_TRUE(EnsurePrivateFolder(dir));
    Save s;
    for (auto title : Utilities::starterGames) s.unlockedGames.Add(std::string(title));
    s.coins = 500;
    s.highScore = 9000;
    s.energy = c.energy;
    s.energyTimer = c.timer;
    s.savedTimeStr = c.stamp;
    ASSERT_TRUE(WriteFileAtomically(UserData::SavePath(), SerializeSave(s)));
    LogCapture capture;
    UserData* u = NewProfile();
    ASSERT_TRUE(u->IsLoaded()) << c.what;
    // Were the hour credited, energy 2 with 100 s left would reach 5: one unit after 100 s and two
    // more within the remaining 3500 s. An unchanged 2 and 100 therefore prove that nothing was
    // counted.
    nowMicros += 3600 * kSecond;  // an hour later; an unreadable stamp counts no time away
    u->CalculatingEnergy();
    u->UpdateEnergy();
    EXPECT_EQ(u->GetCoins(), 500) << c.what;
    EXPECT_EQ(u->GetHighScore(), 9000) << c.what;
    EXPECT_EQ(u->GetEnergy(), c.expectedEnergy) << c.what;
    EXPECT_FLOAT_EQ(u->GetTimer(), c.expectedTimer) << c.what;
    // Bad values in a readable record are corrected in place; only a file that cannot be read is
    // moved aside.
    EXPECT_FALSE(capture.Contains("kept as")) << c.what;
    EXPECT_EQ(Files(), std::vector<std::string>{"gamesave.save"}) << c.what;
  }
}

// Owned titles keep their order and the missing starters follow in starter order. Unlike in cloud
// bytes, an unknown title in the local file is kept.
TEST_F(ProfileFixture, AProfileAlwaysOwnsTheStarterGames) {
  const struct {
    const char* what;
    std::vector<std::string> owned;
    std::vector<std::string> expected;
  } cases[] = {
      {"empty", {}, {"Archery", "PaperBoy", "Colour Match", "Fishing", "Platformer", "Turnip Farmer", "Duel", "Crossing"}},
      {"only unknown titles", {"Not A Game"},
       {"Not A Game", "Archery", "PaperBoy", "Colour Match", "Fishing", "Platformer", "Turnip Farmer", "Duel", "Crossing"}},
      {"some starters and a bought game", {"Pong", "Duel", "Archery"},
       {"Pong", "Duel", "Archery", "PaperBoy", "Colour Match", "Fishing", "Platformer", "Turnip Farmer", "Crossing"}},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir);
    ASSERT_TRUE(EnsurePrivateFolder(dir));
    Save s;
    for (const auto& title : c.owned) s.unlockedGames.Add(title);
    s.energy = 5;
    ASSERT_TRUE(WriteFileAtomically(UserData::SavePath(), SerializeSave(s)));
    LogCapture capture;
    UserData* u = NewProfile();
    EXPECT_EQ(u->GetUnlockedGames()->Items(), c.expected) << c.what;
    EXPECT_TRUE(capture.Contains("restored")) << c.what;
  }
}

// None of these can be read as an ordinary save, and each must be moved aside without hanging or
// exhausting memory.
TEST_F(ProfileFixture, ASpecialFileAtTheSaveNameIsKeptAsideAndPlayGoesOn) {
  for (const std::string kind : {"folder", "fifo", "zero", "huge"}) {
    fs::remove_all(dir);
    ASSERT_TRUE(EnsurePrivateFolder(dir));
    const std::string path = UserData::SavePath();
    if (kind == "folder") fs::create_directory(path);
    // Opening a fifo for reading normally blocks until a writer appears, and here none ever does.
    if (kind == "fifo") {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    // Reading /dev/zero never reaches an end, so a loader that reads until end of file would not
    // return.
    if (kind == "zero") fs::create_symlink("/dev/zero", path);
    // resize_file needs an existing file, so an empty one is created first. One byte over the
    // limit is the smallest size that must be refused.
    if (kind == "huge") {
      { std::ofstream create(path); }
      fs::resize_file(path, UserData::kMaxSaveFileBytes + 1);
    }
    LogCapture capture;
    UserData* u = NewProfile();
    ASSERT_TRUE(u->IsLoaded()) << kind;
    EXPECT_TRUE(capture.Contains("kept as")) << kind;
    // Lists entries of any kind, since Files() would leave out the folder, the fifo and the link
    // to a device.
    const auto names = [this] {
      std::vector<std::string> out;
      for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
      std::sort(out.begin(), out.end());
      return out;
    }();
    ASSERT_EQ(names.size(), 2u) << kind;
    EXPECT_EQ(names[1].rfind("gamesave.save.bad-", 0), 0u) << kind;
    EXPECT_EQ(OnDisk().energy, 5) << kind;  // a new profile in place of the odd file
  }
}

TEST_F(ProfileFixture, FocusChangesReloadTheFile) {
  UserData* a = NewProfile();
  UserData* b = NewProfile();
  a->SaveCoins(42);
  // Each profile holds its own copy of the coins, so the other one's save is not seen until a
  // reload.
  EXPECT_EQ(b->GetCoins(), 0);
  // Losing focus is enough to trigger the reload; it does not wait for focus to return.
  tw->Focus(false);
  EXPECT_EQ(b->GetCoins(), 42);
}

// As in a window: saves go to the writer thread, a reload reads what is on its way, and the file
// holds the last save once the writer is turned off at quit.
TEST_F(ProfileFixture, SavesOnTheWriterThreadAreReadBackAndOnDiskAtQuit) {
  BackgroundWriter::SetEnabled(true);
  UserData* a = NewProfile();
  UserData* b = NewProfile();
  ASSERT_TRUE(b->IsLoaded());
  // Each save has a different balance, so a reload that picked up an older queued write would show
  // a number below 50.
  for (int coins = 1; coins <= 50; ++coins) a->SaveCoins(coins);
  tw->Focus(false);
  EXPECT_EQ(b->GetCoins(), 50);
  BackgroundWriter::SetEnabled(false);
  EXPECT_EQ(OnDisk().coins, 50);
  // A single file also shows that the queued writes left no temporary files behind.
  EXPECT_EQ(Files(), (std::vector<std::string>{"gamesave.save"}));
}

}  // namespace
}  // namespace qv
