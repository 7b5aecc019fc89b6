/*
 * Writes shared bytes into the temporary cache folder and answers share requests with a toast.
 * WriteSharedFile returns the path it wrote, or nothing after logging why; Send looks at the
 * request's path afresh before it names it to the player.
 */
#include "services/local_share_sheet.h"

#include <sys/stat.h>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "services/private_files.h"
#include "services/services.h"

namespace qv {

std::optional<std::string> WriteSharedFile(std::string_view fileName, std::span<const uint8_t> bytes) {
  // The name is joined to the folder below, so one holding "/" could lead out of it.
  if (!IsPlainFileName(fileName)) {
    Debug::LogError(Str("Share: \"", fileName, "\" is not a plain file name; nothing written"));
    return std::nullopt;
  }
  const std::string& folder = Application::temporaryCachePath();
  Status written = EnsureOwnFolder(folder);
  if (written) written = WriteFileAtomically(folder + "/" + std::string(fileName), bytes, {.folder = FolderCheck::OwnFolder});
  if (!written) {
    Debug::LogError(Str("Share: the file was not written: ", written.Message()));
    return std::nullopt;
  }
  return folder + "/" + std::string(fileName);
}

void LocalShareSheet::Send(const ShareRequest& request) {
  // Recorded before the check, so sent() also holds requests that ended in "Nothing to share".
  sent_.push_back(request);
  struct stat st {};
  // lstat does not follow links, so a symbolic link counts as no file here.
  if (::lstat(request.filePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    Debug::LogWarning(Str("Share: \"", request.filePath, "\" is not a file; nothing to share"));
    Services::Overlay().ShowToast("Nothing to share");
    return;
  }
  Debug::Log(Str("Share: \"", request.filePath, "\" for ", request.targetPackage));
  Services::Overlay().ShowToast(Str("Shared image saved to ", request.filePath));
}

}  // namespace qv
