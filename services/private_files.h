// Files the stand-in services write for the player alone: a folder that is the owner's only and never
// a symbolic link, files replaced whole (temporary file, flush, rename) without following a link.
#pragma once

#include <string>
#include <string_view>

namespace qv {

/// Whether the folder itself may be a symbolic link to a folder of the current user. The player may
/// have linked their data folder elsewhere; the temporary cache folder, which the share sheet hands
/// out, must be the folder itself.
enum class FolderLink { Refuse, AllowOwn };

/// Makes `folder` (and its parents) exist with the last one owner-only. Refuses, with `error` set, a
/// folder that is not a folder, not the current user's, or (FolderLink::Refuse) a symbolic link.
bool EnsureOwnFolder(const std::string& folder, std::string* error = nullptr, FolderLink link = FolderLink::Refuse);

/// Whether `name` is a plain file name: not empty, not "." or "..", no "/" and no NUL.
bool IsPlainFileName(std::string_view name);

/// Writes `bytes` as `folder`/`name`, replacing a file of that name so that a reader sees the old or
/// the new content, never a mix. No symbolic link is followed: the temporary file is created afresh,
/// and a link standing at `name` is replaced by the file rather than written through. The file is
/// readable by the owner only. Returns false with `error` set when it could not; an old file is then
/// left as it was.
bool WritePrivateFile(const std::string& folder, std::string_view name, std::string_view bytes,
                      std::string* error = nullptr, FolderLink link = FolderLink::Refuse);

/// The same for a full path (its folder must be an own folder as above).
bool WritePrivateFile(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                      FolderLink link = FolderLink::Refuse);

}  // namespace qv
