/*
 * Wraps the POSIX calls for the folders and files the game keeps, turning errno into a readable
 * message for the caller. Making a folder private builds on making it exist, then tightens its
 * mode, while the check for writing only looks and changes nothing.
 */
#include "engine/platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/log.h"

namespace qv {

namespace fs = std::filesystem;

namespace {
constexpr mode_t kOwnerOnlyFolder = 0700;

// Uses lstat so that a link with no target still counts as taken; rename would otherwise replace
// it.
bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}
}  // namespace

Result<std::string> KeepFileAside(const std::string& path) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string target = path + ".bad-" + stamp;
  // Two files put aside within one second share a stamp, so the second gets "-1", the next "-2".
  for (int i = 1; Exists(target); ++i) target = path + ".bad-" + stamp + "-" + std::to_string(i);
  // rename moves the entry itself: a link is moved, not what it points at.
  if (::rename(path.c_str(), target.c_str()) != 0)
    return MakeError("could not keep \"" + path + "\" aside: " + std::strerror(errno));
  return target;
}

Status EnsureFolder(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return OkStatus();
  if (fs::exists(path, ec)) return MakeError("\"" + path + "\" is no folder");
  const fs::path p(path);
  // An error here is not reported on the spot: mkdir below then fails too and gives the reason.
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  // EEXIST is accepted when a folder is there, as another process may have made it since the check
  // above.
  if (::mkdir(path.c_str(), kOwnerOnlyFolder) != 0 && !(errno == EEXIST && fs::is_directory(path, ec)))
    return MakeError("cannot create folder \"" + path + "\": " + std::strerror(errno));
  return OkStatus();
}

Status EnsurePrivateFolder(const std::string& path) {
  Status made = EnsureFolder(path);
  if (!made) return made;
  if (::chmod(path.c_str(), kOwnerOnlyFolder) != 0)
    return MakeError("cannot make folder \"" + path + "\" owner-only: " + std::strerror(errno));
  return OkStatus();
}

Status CheckWritableFolder(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return MakeError("\"" + folder + "\" cannot be reached: " + std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return MakeError("\"" + folder + "\" is no folder");
  // Creating a file needs both write and search permission on the folder.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return MakeError("files cannot be written in \"" + folder + "\": " + std::strerror(errno));
  return OkStatus();
}

void ClearStaleTemporaries(const std::string& folder) {
  for (const std::string& name : RemoveStaleTemporaries(folder))
    Debug::Log(Str("Removed \"", folder, "/", name, "\", a temporary file left by an interrupted write"));
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  // Follows links, unlike Exists above; an error gives false and no exception.
  return fs::exists(path, ec);
}

}  // namespace qv
