// The data folder's files as the game keeps them: whole-file reads and atomic replacement (file_io.h),
// keeping an unreadable file aside instead of losing it, and the folders the files live in.
#pragma once

#include <string>

#include "engine/platform/file_io.h"
#include "nrbf/result.h"

namespace qv {

/// Renames a file that could not be read (whatever stands at the name: a folder, a FIFO, a link) to
/// "<path>.bad-<stamp>", never over an existing name, and gives the new name; an error if the rename
/// failed, in which case the caller must never write over the name.
Result<std::string> KeepFileAside(const std::string& path);

/// Creates the folder and its parents and makes the last one owner-only, also when it was there.
Status EnsurePrivateFolder(const std::string& path);

/// Creates the folder and its parents when it is missing (the last one owner-only); a folder that is
/// there is used as it is. An error when the name is no folder.
Status EnsureFolder(const std::string& path);

/// Whether files can be written in `folder`: it is a folder and this process may create files in it.
Status CheckWritableFolder(const std::string& folder);

/// RemoveStaleTemporaries with a log line for each file removed; what a folder of the program's own
/// files runs when it is first used.
void ClearStaleTemporaries(const std::string& folder);

bool FileExists(const std::string& path);

}  // namespace qv
