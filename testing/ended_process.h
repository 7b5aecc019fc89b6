// The id of a process that has ended, for tests of what this program does with files an earlier,
// killed run of it left behind.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv {

/// A child that exits at once, reaped: its id names no running process (until the system reuses it).
inline int EndedProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

}  // namespace qv
