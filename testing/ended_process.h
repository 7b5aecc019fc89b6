// Other processes for tests: a shell command run to its end with what it printed, and the id of a
// process that has ended, for tests of what this program does with files an earlier, killed run of
// it left behind.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace qv {

/// A child that exits at once, reaped: its id names no running process (until the system reuses it).
inline int EndedProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

struct CommandResult {
  int code = -1;  // the exit status; -1 when the command did not start or did not exit
  std::string output;
};

/// Runs `command` in the shell to its end, with what it writes on its standard output.
inline CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
  const int status = ::pclose(pipe);
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace qv
