#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

// The executable as a player or a script starts it: exit codes and messages.
namespace {

struct ProcessResult {
  int code;
  std::string output;
};

ProcessResult Quadvision(const std::string& args) {
  const std::string cmd = std::string(QV_BINARY) + " " + args + " 2>&1";
  ProcessResult r{0, {}};
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  const int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(Executable, HeadlessRunExitsCleanly) {
  const ProcessResult r = Quadvision("--headless --seconds 2 --seed 3 --data-dir " + std::string(::testing::TempDir()) + "/qv-app");
  EXPECT_EQ(r.code, 0) << r.output;
}

TEST(Executable, BadOptionsAndScenesExitTwoWithAMessage) {
  const struct {
    const char* args;
    const char* message;
  } cases[] = {{"--headless --bogus", "unknown option \"--bogus\""},
               {"--headless --scene Nowhere --seconds 1", "unknown scene \"Nowhere\""},
               {"--headless --seconds x", "--seconds needs"}};
  for (const auto& c : cases) {
    const ProcessResult r = Quadvision(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}

TEST(Executable, HeadlessScreenshotIsAPng) {
  const std::string dir = std::string(::testing::TempDir()) + "/qv-shot";
  const std::string png = dir + "/start.png";
  std::remove(png.c_str());
  const ProcessResult r = Quadvision("--headless --seconds 1 --data-dir " + dir + " --screenshot " + png);
  ASSERT_EQ(r.code, 0) << r.output;
  FILE* f = std::fopen(png.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char magic[8] = {};
  EXPECT_EQ(std::fread(magic, 1, 8, f), 8u);
  std::fclose(f);
  EXPECT_EQ(magic[1], 'P');
  EXPECT_EQ(magic[2], 'N');
  EXPECT_EQ(magic[3], 'G');
}

// The window mode on a virtual display: it opens, draws, writes its picture and closes cleanly.
TEST(Executable, WindowModeRunsUnderAVirtualDisplay) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string dir = std::string(::testing::TempDir()) + "/qv-window";
  const std::string png = dir + "/window.png";
  std::remove(png.c_str());
  // The display and GL drivers keep allocations until exit; leak checking of our own code is done
  // by the headless runs, so it is off for this child.
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1400x800x24' " + std::string(QV_BINARY) +
                          " --seconds 1 --data-dir " + dir + " --screenshot " + png + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  FILE* f = std::fopen(png.c_str(), "rb");
  EXPECT_NE(f, nullptr);
  if (f) std::fclose(f);
}

}  // namespace
