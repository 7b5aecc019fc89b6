// Reading and replacing whole files, the one way every part of the program does it: a file is read only
// when it is a regular file of sane size, and replaced so that a reader (or a crash at any moment) sees
// either the old content or the new, never a mix. Free of the engine, so that tools link it alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nrbf/result.h"

namespace qv {

/// What a read takes at most unless told otherwise; the program's own files are a few KiB.
constexpr size_t kMaxDataFileBytes = size_t{1} << 20;

/// Whether a link standing at a name is followed.
enum class Links { Follow, Refuse };

/// The whole file at `path`. Refused with an error: a name that is no regular file (a folder, a FIFO,
/// a device, or with Links::Refuse a symbolic link), a file over `maxBytes`, a file that cannot be read.
/// Never blocks on a FIFO.
Result<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t maxBytes = kMaxDataFileBytes,
                                           Links links = Links::Follow);

/// How far a writer trusts the folder it writes in.
enum class FolderCheck {
  /// Any folder, reached through a link too: the player's data folder, a folder named on the command line.
  AsItIs,
  /// The folder itself (never a link) and the current user's: a folder handed to other programs.
  OwnFolder,
};

/// The mode a written file gets.
enum class NewFileMode {
  /// Readable and writable by the owner only (0600).
  OwnerOnly,
  /// A regular file that is replaced keeps its mode; a new file is owner-only.
  KeepReplaced,
};

struct WriteOptions {
  FolderCheck folder = FolderCheck::AsItIs;
  NewFileMode mode = NewFileMode::OwnerOnly;
};

/// Replaces `path` with `bytes`: a temporary file created afresh in the same folder (never reached
/// through a link), flushed, then renamed over the name, which replaces a link standing there instead
/// of writing through it. On failure the old file is untouched, no temporary file is left and the
/// error says why.
Status WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, const WriteOptions& options = {});
Status WriteFileAtomically(const std::string& path, std::string_view bytes, const WriteOptions& options = {});

/// Whether `name` is a temporary file name WriteFileAtomically (or an earlier version of this program)
/// makes, and if so the process id it carries (0 when it is none).
int TemporaryFileOwner(std::string_view name);

/// Removes the temporary files that a killed process of this program left in `folder`: only names
/// this program makes, only regular files of the current user, only those whose process is gone.
/// Returns the names removed.
std::vector<std::string> RemoveStaleTemporaries(const std::string& folder);

}  // namespace qv
