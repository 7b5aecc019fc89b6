#include <gtest/gtest.h>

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

}  // namespace
