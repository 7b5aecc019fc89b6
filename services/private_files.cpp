#include "services/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace qv {

namespace fs = std::filesystem;

namespace {

bool Fail(std::string* error, const std::string& what, int err) {
  if (error) *error = what + ": " + std::strerror(err);
  return false;
}

bool FailPlain(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

// Closes a descriptor on every path out.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

// Opens a folder we may put the player's files in: ours, and the folder itself unless a link to one
// is allowed. The checks are made on the opened descriptor, so what was checked is what is written
// in. Returns -1 with `error` set when not.
int OpenOwnFolder(const std::string& folder, FolderLink link, std::string* error) {
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (link == FolderLink::Refuse ? O_NOFOLLOW : 0);
  const int fd = ::open(folder.c_str(), flags);
  if (fd < 0) {
    const int err = errno;
    struct stat st {};
    if (link == FolderLink::Refuse && ::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
      FailPlain(error, "folder \"" + folder + "\" is a symbolic link; not used");
    else
      Fail(error, "cannot open folder \"" + folder + "\"", err);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) {
    ::close(fd);
    FailPlain(error, "\"" + folder + "\" is not a folder");
    return -1;
  }
  if (st.st_uid != ::geteuid()) {
    ::close(fd);
    FailPlain(error, "folder \"" + folder + "\" belongs to another user; not used");
    return -1;
  }
  return fd;
}

std::string TempName(std::string_view name) {
  static std::mt19937_64 rng{std::random_device{}()};
  return "." + std::string(name) + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(rng() & 0xffffffu);
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool EnsureOwnFolder(const std::string& folder, std::string* error, FolderLink link) {
  if (folder.empty()) return FailPlain(error, "no folder given");
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) {
    if (errno != ENOENT) return Fail(error, "cannot inspect folder \"" + folder + "\"", errno);
    const fs::path parent = fs::path(folder).parent_path();
    std::error_code ec;
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
      return Fail(error, "cannot create folder \"" + folder + "\"", errno);
  }
  // Through the checked descriptor, so the rights land on the folder that was checked.
  Fd dir(OpenOwnFolder(folder, link, error));
  if (dir.fd < 0) return false;
  if (::fchmod(dir.fd, 0700) != 0) return Fail(error, "cannot make folder \"" + folder + "\" private", errno);
  return true;
}

bool WritePrivateFile(const std::string& folder, std::string_view name, std::string_view bytes,
                      std::string* error, FolderLink link) {
  if (!IsPlainFileName(name)) return FailPlain(error, "\"" + std::string(name) + "\" is not a plain file name");
  Fd dir(OpenOwnFolder(folder, link, error));
  if (dir.fd < 0) return false;

  const std::string tmp = TempName(name);
  // O_EXCL with O_NOFOLLOW: the temporary name is created here and now, never reached through a link.
  const int fd = ::openat(dir.fd, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Fail(error, "cannot create a file in \"" + folder + "\"", errno);
  {
    Fd file(fd);
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(file.fd, bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        ::unlinkat(dir.fd, tmp.c_str(), 0);
        return Fail(error, "cannot write \"" + std::string(name) + "\"", err);
      }
      done += static_cast<size_t>(n);
    }
    if (::fsync(file.fd) != 0) {
      const int err = errno;
      ::unlinkat(dir.fd, tmp.c_str(), 0);
      return Fail(error, "cannot flush \"" + std::string(name) + "\"", err);
    }
  }
  // rename replaces whatever entry stands at the name (a link included) and does not follow it.
  if (::renameat(dir.fd, tmp.c_str(), dir.fd, std::string(name).c_str()) != 0) {
    const int err = errno;
    ::unlinkat(dir.fd, tmp.c_str(), 0);
    return Fail(error, "cannot replace \"" + std::string(name) + "\"", err);
  }
  ::fsync(dir.fd);
  return true;
}

bool WritePrivateFile(const std::string& path, std::string_view bytes, std::string* error, FolderLink link) {
  const fs::path p(path);
  return WritePrivateFile(p.parent_path().string(), p.filename().string(), bytes, error, link);
}

}  // namespace qv
