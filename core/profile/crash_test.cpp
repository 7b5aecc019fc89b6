#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "core/profile/save.h"
#include "engine/platform/files.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// A process killed in the middle of profile writes leaves the old record or the new one, never a
// broken file.
TEST(ProfileCrashSafety, KilledWritersLeaveAReadableRecord) {
  const std::string dir = (fs::temp_directory_path() / ("qv-crash-" + std::to_string(::getpid()))).string();
  fs::remove_all(dir);
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> pause(0, 8000);
  int lastCoins = -1;
  for (int round = 0; round < 100; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::dup2(ready[1], STDOUT_FILENO);
      ::close(ready[0]);
      ::execl(CRASH_WRITER, CRASH_WRITER, dir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    char buf[8];
    ASSERT_GT(::read(ready[0], buf, sizeof buf), 0) << "writer did not start";
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    auto bytes = ReadFileBytes(dir + "/gamesave.save");
    ASSERT_TRUE(bytes) << "round " << round;
    auto record = DeserializeSave(*bytes);
    ASSERT_TRUE(record) << "round " << round << ": " << record.Message();
    lastCoins = record->coins;
    // No temporary or kept-aside file is ever read as the save.
    for (auto& e : fs::directory_iterator(dir))
      EXPECT_EQ(e.path().filename().string().find(".bad-"), std::string::npos);
  }
  EXPECT_GE(lastCoins, 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qv
