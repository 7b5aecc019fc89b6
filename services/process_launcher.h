// Starts the desktop's helper programs (xdg-open, notify-send) directly, never through a shell, so no
// text the game passes is ever read as a command. In headless mode nothing is started: the launch is
// only recorded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace qv {

class ProcessLauncher {
 public:
  ProcessLauncher() = default;
  ~ProcessLauncher();
  ProcessLauncher(const ProcessLauncher&) = delete;
  ProcessLauncher& operator=(const ProcessLauncher&) = delete;

  /// The absolute path of `program` in the folders of PATH; relative PATH entries (which would mean
  /// the current folder) are skipped. Nothing if it is not there or not executable.
  static std::optional<std::string> FindOnPath(std::string_view program);

  /// Whether a launch would start something: not headless, and `program` found on PATH.
  static bool CanLaunch(std::string_view program);

  /// Starts `program` with `args` (argv[0] is the program's name), its input and output on /dev/null,
  /// in its own process group. Headless: records and returns true. Otherwise returns whether it was
  /// started; a missing program is logged.
  bool Launch(const std::string& program, const std::vector<std::string>& args);

  /// Collects the exit of finished children (called every frame or so), so none stays a zombie.
  void ReapFinished();

  /// Every launch asked for, program first, in order (headless and not).
  const std::vector<std::vector<std::string>>& history() const { return history_; }

 private:
  std::vector<std::vector<std::string>> history_;
  std::vector<pid_t> running_;
};

}  // namespace qv
