/*
 * Prepares owner-only folders and vets file names for them. EnsureOwnFolder creates what is
 * missing, then opens the folder and does its checks and the change of rights on that descriptor;
 * a failure comes back as a Status with the reason.
 */
#include "services/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace qv {

namespace fs = std::filesystem;

namespace {
constexpr mode_t kOwnerOnlyFolder = 0700;

Error SystemError(const std::string& what, int err) { return MakeError(what + ": " + std::strerror(err)); }
}  // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // A NUL would end the name early once it is passed on as a C string.
  return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

Status EnsureOwnFolder(const std::string& folder, FolderCheck check) {
  if (folder.empty()) return MakeError("no folder given");
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) {
    if (errno != ENOENT) return SystemError("cannot inspect folder \"" + folder + "\"", errno);
    const fs::path parent = fs::path(folder).parent_path();
    // Not looked at: if the parents could not be made, mkdir below fails and reports it.
    std::error_code ec;
    if (!parent.empty()) fs::create_directories(parent, ec);
    // EEXIST is accepted because another process may have made the folder since the lstat; the
    // checks below judge whatever is there.
    if (::mkdir(folder.c_str(), kOwnerOnlyFolder) != 0 && errno != EEXIST)
      return SystemError("cannot create folder \"" + folder + "\"", errno);
  }
  // The checks and the rights go through one descriptor, so they land on the folder that was checked.
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (check == FolderCheck::OwnFolder ? O_NOFOLLOW : 0);
  const int fd = ::open(folder.c_str(), flags);
  if (fd < 0) {
    // Saved because the lstat that looks for a link may overwrite errno.
    const int err = errno;
    if (check == FolderCheck::OwnFolder && ::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
      return MakeError("folder \"" + folder + "\" is a symbolic link; not used");
    return SystemError("cannot open folder \"" + folder + "\"", err);
  }
  Status result = OkStatus();
  if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode))
    result = MakeError("\"" + folder + "\" is not a folder");
  else if (st.st_uid != ::geteuid())
    result = MakeError("folder \"" + folder + "\" belongs to another user; not used");
  else if (::fchmod(fd, kOwnerOnlyFolder) != 0)
    result = SystemError("cannot make folder \"" + folder + "\" private", errno);
  ::close(fd);
  return result;
}

}  // namespace qv
