// The fixture of the services' tests: its own data folder, headless (links and helper programs are
// only recorded), a local clock the test moves, and a world that Restart replaces as a new start of
// the game would.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "services/auto_answer_overlay.h"
#include "services/services.h"
#include "testing/test_world.h"

namespace qv {

class ServicesTest : public ::testing::Test {
 protected:
  // 2026-01-01 00:00 UTC, one hour east.
  static constexpr int64_t kStartMicros = 1'767'225'600'000'000;
  static constexpr int32_t kOffsetSeconds = 3600;

  std::string dir;
  int64_t nowMicros = kStartMicros;
  std::unique_ptr<TestWorld> tw;
  AutoAnswerOverlay* overlay = nullptr;

  void SetUp() override {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = (fs::temp_directory_path() / ("qv-services-" + std::to_string(::getpid()) + "-" + name)).string();
    fs::remove_all(dir);
    Application::SetDataDir(dir);
    Application::SetHeadless(true);
    LocalClock::SetOverride([this] { return ClockReading{nowMicros, kOffsetSeconds}; });
    Restart();
  }

  void TearDown() override {
    tw.reset();
    LocalClock::SetOverride({});
    Application::SetHeadless(false);
    Application::ResetPaths();
    std::filesystem::remove_all(dir);
  }

  /// A new start of the game: the old world and its services go, a new world reads the same folder.
  void Restart() {
    overlay = nullptr;
    tw.reset();
    tw = std::make_unique<TestWorld>();
    auto o = std::make_unique<AutoAnswerOverlay>();
    overlay = o.get();
    Services::SetOverlay(std::move(o));
  }

  void AdvanceClock(double seconds) { nowMicros += static_cast<int64_t>(seconds * 1e6); }

  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  /// The names in a folder, sorted.
  static std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  static unsigned ModeOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode & 0777u;
  }
};

}  // namespace qv
