/*
 * Puts the new bytes in a `mkstemp` file beside the target and moves it into place with one
 * `rename`, so the target path itself is never opened for writing. Mode, bytes and flush go
 * through the temporary file's descriptor, and all must succeed before the rename. A step that
 * fails up to that point unlinks the temporary file.
 */
#include "tools/savecat/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace qv {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kNewFileMode = 0666;

Error SystemError(const std::string& what, const fs::path& path) {
  return MakeError(what + " " + path.string() + ": " + std::strerror(errno));
}

mode_t ModeFor(const fs::path& path) {
  struct stat existing {};
  if (stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
  // The umask can be read only by setting it, so it is put back at once. A mask of 022 gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return kNewFileMode & ~mask;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    // A signal before any byte moved is no failure. A short write, say 6 of 10 bytes, goes on with
    // the last 4.
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

}  // namespace

std::optional<Error> WriteFileAtomically(const fs::path& path, std::span<const uint8_t> bytes) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::string temp = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) return SystemError("cannot create a temporary file beside", path);
  auto fail = [&](const char* what) {
    // The message is built first, because `close` and `unlink` may change errno.
    const Error error = SystemError(what, temp);
    close(fd);
    unlink(temp.c_str());
    return error;
  };
  if (fchmod(fd, ModeFor(path)) != 0) return fail("cannot set the mode of");
  if (!WriteAll(fd, bytes)) return fail("cannot write");
  if (fsync(fd) != 0) return fail("cannot flush");
  // From here on `fail` cannot be used: it would close the descriptor a second time.
  if (close(fd) != 0) {
    const Error error = SystemError("cannot close", temp);
    unlink(temp.c_str());
    return error;
  }
  if (rename(temp.c_str(), path.c_str()) != 0) {
    const Error error = SystemError("cannot replace", path);
    unlink(temp.c_str());
    return error;
  }
  // The rename is durable once the folder's entry is on disk; a failure here loses nothing.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return std::nullopt;
}

}  // namespace qv
