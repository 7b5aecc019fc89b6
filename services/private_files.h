// Folders the stand-in services keep for the player alone: the owner's only, and where the folder is
// handed to other programs never a symbolic link. Files in them are written with WriteFileAtomically.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/file_io.h"
#include "nrbf/result.h"

namespace qv {

/// Makes `folder` (and its parents) exist with the last one owner-only. Refuses a name that is not a
/// folder or not the current user's; with FolderCheck::OwnFolder also a symbolic link.
Status EnsureOwnFolder(const std::string& folder, FolderCheck check = FolderCheck::OwnFolder);

/// Whether `name` is a plain file name: not empty, not "." or "..", no "/" and no NUL.
bool IsPlainFileName(std::string_view name);

}  // namespace qv
