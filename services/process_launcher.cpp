/*
 * Finds helper programs on PATH and starts them with posix_spawn, detached from the game's
 * terminal input and output. Launch records the request, looks the program up and remembers the
 * child's pid in running_; ReapFinished later removes the pids whose exit has been collected.
 * Nothing here waits for a helper to end.
 */
#include "services/process_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/application.h"

extern char** environ;

namespace qv {

// Collects only children that have already ended; one still running is neither waited for nor
// stopped.
ProcessLauncher::~ProcessLauncher() { ReapFinished(); }

std::optional<std::string> ProcessLauncher::FindOnPath(std::string_view program) {
  if (program.empty() || program.find('/') != std::string_view::npos) return std::nullopt;
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::string_view rest(path);
  while (!rest.empty()) {
    // At the last entry colon is npos, so substr takes all that is left and rest becomes empty.
    // "/usr/bin:bin:/bin" thus tries "/usr/bin", skips "bin" and tries "/bin".
    const size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    if (dir.empty() || dir.front() != '/') continue;
    std::string candidate = std::string(dir) + "/" + std::string(program);
    struct stat st {};
    // A folder can pass the X_OK test too, hence the check for a regular file. stat follows links,
    // so a link to a program counts.
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return std::nullopt;
}

bool ProcessLauncher::CanLaunch(std::string_view program) {
  return !Application::isHeadless() && FindOnPath(program).has_value();
}

bool ProcessLauncher::Launch(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> entry{program};
  entry.insert(entry.end(), args.begin(), args.end());
  // Recorded before any check, so history also holds launches that fail below.
  history_.push_back(entry);
  if (Application::isHeadless()) return true;

  ReapFinished();
  const auto found = FindOnPath(program);
  if (!found) {
    Debug::LogWarning(Str("\"", program, "\" is not installed; nothing started"));
    return false;
  }
  // These pointers lead into the strings of entry, which must stay unchanged until posix_spawn
  // returns. The closing null marks the end of the list.
  std::vector<char*> argv;
  for (std::string& a : entry) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
  // Its own process group (a Ctrl-C meant for the game does not reach it) and default signal handling.
  sigset_t none, reset;
  // A child inherits blocked and ignored signals, so the mask is emptied and SIGPIPE and SIGINT
  // are set back to their defaults.
  sigemptyset(&none);
  sigemptyset(&reset);
  sigaddset(&reset, SIGPIPE);
  sigaddset(&reset, SIGINT);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &reset);
  // Group 0 means a new group named after the child's own pid.
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  // The absolute path found above, not a PATH search of its own, so the folder checked is the one run.
  const int rc = posix_spawn(&pid, found->c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // posix_spawn returns the error number itself, so rc and not errno goes to strerror.
  if (rc != 0) {
    Debug::LogWarning(Str("Could not start \"", program, "\": ", std::strerror(rc)));
    return false;
  }
  running_.push_back(pid);
  return true;
}

// With WNOHANG waitpid returns 0 for a child still running, which stays in the list. ECHILD means
// there is no such child left to collect, so its pid is dropped instead of being asked about
// forever.
void ProcessLauncher::ReapFinished() {
  std::erase_if(running_, [](pid_t pid) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

}  // namespace qv
