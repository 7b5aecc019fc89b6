// Soak runs of the play scene: fifteen simulated minutes of random taps through runs, pauses, game
// overs and plays again. The run ends cleanly, the sanitizers (in their build) report nothing, and
// every starter game is placed at least once.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <set>
#include <string>

#include "core/catalogue/utilities.h"

namespace {

struct Soak {
  int code = -1;
  std::string output;
};

Soak RunSoak(unsigned seed) {
  const std::string dir = std::string(::testing::TempDir()) + "/qv-soak-" + std::to_string(seed);
  const std::string cmd = "rm -rf '" + dir + "' && " + std::string(QV_BINARY) +
                          " --headless --scene Play --seconds 900 --taps random --seed " + std::to_string(seed) +
                          " --data-dir '" + dir + "' 2>&1";
  Soak s;
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) s.output.append(buf, n);
  const int status = ::pclose(p);
  s.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return s;
}

class SoakRun : public ::testing::TestWithParam<unsigned> {};

TEST_P(SoakRun, EndsCleanlyAndPlacesEveryStarterGame) {
  const Soak s = RunSoak(GetParam());
  EXPECT_EQ(s.code, 0) << s.output.substr(0, 4000);
  EXPECT_EQ(s.output.find("runtime error"), std::string::npos) << "undefined behaviour reported";
  EXPECT_EQ(s.output.find("Sanitizer"), std::string::npos) << "a sanitizer reported";
  std::set<std::string> missing;
  for (auto title : qv::Utilities::starterGames)
    if (s.output.find("Placed \"" + std::string(title) + "\"") == std::string::npos) missing.insert(std::string(title));
  EXPECT_TRUE(missing.empty()) << "never placed: " << *missing.begin();
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakRun, ::testing::Values(3u, 4u, 5u));

}  // namespace
