/*
 * Reads whole files within a size limit and replaces them by writing a temporary file beside the
 * target and renaming it. Both directions open first and then inspect the descriptor, so the
 * object checked is the one used. A write holds its folder open and does each later step relative
 * to that descriptor, so all of them act in the same folder even if its path changes.
 * TemporaryName and TemporaryFileOwner must agree on the name format, since RemoveStaleTemporaries
 * finds leftovers by the process id in their names.
 */
#include "engine/platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <random>

namespace qv {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kOwnerOnly = 0600;
// Shared by the code that makes temporary names and the code that recognises them.
constexpr std::string_view kTempMark = ".tmp-";

// Takes the error number as an argument because building the message or cleaning up can overwrite
// `errno`.
Error SystemError(const std::string& what, int err) { return MakeError(what + ": " + std::strerror(err)); }

// Closes a descriptor on every path out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  /// Closes now and reports whether the close succeeded (a write error can first show here).
  bool Close() {
    const int fd = fd_;
    // Forgotten before closing, so the destructor cannot close the same number again after it may
    // have been reused for another file.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string_view KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

// Opens the folder a file is written in; what is checked is the descriptor that is written in.
Result<int> OpenFolder(const std::string& folder, FolderCheck check) {
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (check == FolderCheck::OwnFolder ? O_NOFOLLOW : 0);
  const int fd = ::open(folder.c_str(), flags);
  if (fd < 0) {
    const int err = errno;
    // This look at the path only picks a clearer message; the open has already failed.
    struct stat st {};
    if (check == FolderCheck::OwnFolder && ::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
      return MakeError("folder \"" + folder + "\" is a symbolic link; not used");
    return SystemError("cannot open folder \"" + folder + "\"", err);
  }
  if (check == FolderCheck::OwnFolder) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
      ::close(fd);
      return MakeError("folder \"" + folder + "\" belongs to another user; not used");
    }
  }
  return fd;
}

// For "a.save" in process 1234 this gives something like ".a.save.tmp-1234-9f3c01ab". The mask
// keeps 32 bits, at most eight hex digits, so the 16-character buffer is large enough.
std::string TemporaryName(std::string_view name) {
  static std::mt19937_64 rng{std::random_device{}()};
  constexpr uint64_t kRandomMask = 0xffff'ffff;
  char hex[16];
  const auto end = std::to_chars(hex, hex + sizeof hex, rng() & kRandomMask, 16).ptr;
  return "." + std::string(name) + std::string(kTempMark) + std::to_string(::getpid()) + "-" +
         std::string(hex, end);
}

bool AllOf(std::string_view text, bool (*test)(char)) {
  // Empty text fails, so a name that ends right after the mark or the dash is not taken for a
  // temporary.
  if (text.empty()) return false;
  for (char c : text)
    if (!test(c)) return false;
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Lower case only, as to_chars writes it.
bool IsHexOrDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }

// Signal 0 delivers nothing and only tests for the process. Only ESRCH counts as gone; a process
// that may not be signalled fails with EPERM and is treated as running.
bool ProcessIsGone(int pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

Result<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t maxBytes, Links links) {
  // O_NONBLOCK: opening a FIFO returns at once instead of waiting for a writer.
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0);
  Fd fd(::open(path.c_str(), flags));
  if (fd.get() < 0) {
    const int err = errno;
    struct stat st {};
    if (links == Links::Refuse && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
      return MakeError("\"" + path + "\" is a symbolic link");
    return SystemError("cannot open \"" + path + "\"", err);
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return SystemError("cannot inspect \"" + path + "\"", errno);
  // Checked on the open descriptor, so the name cannot be swapped between the check and the read.
  if (!S_ISREG(st.st_mode)) return MakeError("\"" + path + "\" is " + std::string(KindOf(st.st_mode)));
  if (st.st_size < 0 || static_cast<uintmax_t>(st.st_size) > maxBytes) {
    return MakeError("\"" + path + "\" holds " + std::to_string(st.st_size) + " bytes, more than the " +
                     std::to_string(maxBytes) + " a file of this kind may hold");
  }
  // The size is rechecked while reading: the file may grow after fstat.
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size) + 1);
  // The buffer has one byte more than the reported size: a 10-byte file fills 10 of 11 bytes, and
  // the next read returns 0 and ends the loop without growing it.
  size_t done = 0;
  while (true) {
    if (done == bytes.size()) {
      // The buffer grows to at most `maxBytes` + 1. Filling that extra byte proves the file is too
      // long, so reading stops and the check after the loop reports it.
      if (bytes.size() > maxBytes) break;
      bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    }
    const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return SystemError("cannot read \"" + path + "\"", errno);
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  if (done > maxBytes) return MakeError("\"" + path + "\" grew past " + std::to_string(maxBytes) + " bytes while read");
  bytes.resize(done);
  return bytes;
}

Status WriteFileAtomically(const std::string& path, std::string_view bytes, const WriteOptions& options) {
  return WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), options);
}

Status WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, const WriteOptions& options) {
  const fs::path p(path);
  const std::string name = p.filename().string();
  // Refuses paths such as "saves/", whose last part is empty, since there would be no name to
  // rename onto.
  if (name.empty() || name == "." || name == "..") return MakeError("\"" + path + "\" names no file");
  const std::string folder = p.has_parent_path() ? p.parent_path().string() : std::string(".");
  Result<int> opened = OpenFolder(folder, options.folder);
  if (!opened) return opened.GetError();
  // Owns the descriptor from here on, so each return below closes the folder.
  Fd dir(*opened);

  mode_t mode = kOwnerOnly;
  if (options.mode == NewFileMode::KeepReplaced) {
    // Links are not followed here, so a link at the name never passes on its target's mode; the
    // new file stays owner-only.
    struct stat old {};
    if (::fstatat(dir.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
      mode = old.st_mode & 07777;
  }

  const std::string temp = TemporaryName(name);
  // O_EXCL with O_NOFOLLOW: the temporary name is created here and now, never reached through a link.
  Fd file(::openat(dir.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly));
  if (file.get() < 0) return SystemError("cannot create a file in \"" + folder + "\"", errno);
  auto fail = [&](const std::string& what) {
    // Saved first, because unlinkat may change `errno` and hide the real cause.
    const int err = errno;
    ::unlinkat(dir.get(), temp.c_str(), 0);
    return SystemError(what, err);
  };
  // The umask does not apply to fchmod, so a kept mode is kept exactly.
  if (mode != kOwnerOnly && ::fchmod(file.get(), mode) != 0) return fail("cannot set the mode of \"" + path + "\"");
  size_t done = 0;
  // write may take only part of the bytes, so the loop continues from `done`; an interrupted call
  // is repeated.
  while (done < bytes.size()) {
    const ssize_t n = ::write(file.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail("cannot write \"" + path + "\"");
    done += static_cast<size_t>(n);
  }
  // The content must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (::fsync(file.get()) != 0) return fail("cannot flush \"" + path + "\"");
  // Closed explicitly before the rename, so an error that shows only at close still leaves the old
  // file in place.
  if (!file.Close()) return fail("cannot write \"" + path + "\"");
  // rename replaces whatever entry stands at the name (a link included) and does not follow it.
  if (::renameat(dir.get(), temp.c_str(), dir.get(), name.c_str()) != 0) return fail("cannot replace \"" + path + "\"");
  // The rename is durable once the folder's entry is on disk; a failure here loses nothing.
  ::fsync(dir.get());
  return OkStatus();
}

// Names made by this writer: ".<name>.tmp-<pid>-<hex>"; by earlier versions: "<name>.tmp-<pid>" and
// "<name>.tmp-<pid>-<n>".
int TemporaryFileOwner(std::string_view name) {
  // The last mark counts, because the file's own name may contain the same text. In
  // ".a.save.tmp-1234-9f3c" it is at index 7, the rest is "1234-9f3c", the dash is at 4 and the
  // result is 1234.
  const size_t mark = name.rfind(kTempMark);
  // Needs a real name before the mark: ".tmp-12" and "..tmp-12" both give 0.
  if (mark == std::string_view::npos || mark == 0 || (name.front() == '.' && mark == 1)) return 0;
  std::string_view rest = name.substr(mark + kTempMark.size());
  const size_t dash = rest.find('-');
  // Without a dash, `substr` takes the whole rest as the process id.
  const std::string_view pid = rest.substr(0, dash);
  if (dash != std::string_view::npos && !AllOf(rest.substr(dash + 1), IsHexOrDigit)) return 0;
  // Nine digits reach at most 999999999, which fits an int, so the conversion below cannot
  // overflow.
  if (!AllOf(pid, IsDigit) || pid.size() > 9) return 0;
  int value = 0;
  std::from_chars(pid.data(), pid.data() + pid.size(), value);
  return value;
}

std::vector<std::string> RemoveStaleTemporaries(const std::string& folder) {
  std::vector<std::string> removed;
  Result<int> opened = OpenFolder(folder, FolderCheck::AsItIs);
  if (!opened) return removed;
  // On success the stream takes over the descriptor and closedir closes it; only the failure
  // branch closes it by hand.
  DIR* listing = ::fdopendir(*opened);
  if (!listing) {
    ::close(*opened);
    return removed;
  }
  const int dir = ::dirfd(listing);
  // Names are gathered first and removed afterwards, so the folder does not change while it is
  // being listed.
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    const int pid = TemporaryFileOwner(name);
    // This process's own id counts as stale as well, so this must not run while a write into the
    // same folder is under way. Any other id is skipped while its process exists.
    if (pid <= 0 || (pid != ::getpid() && !ProcessIsGone(pid))) continue;
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
      continue;
    stale.push_back(name);
  }
  // A file that cannot be removed is left out of the result and does not stop the others.
  for (const std::string& name : stale)
    if (::unlinkat(dir, name.c_str(), 0) == 0) removed.push_back(name);
  ::closedir(listing);
  return removed;
}

}  // namespace qv
