// Replacing a file so that it holds either its old bytes or the new ones, whatever happens during the
// write: a temporary file in the same folder, flushed, then renamed over the old one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "nrbf/result.h"

namespace qv {

/// Writes `bytes` to `path` atomically. On failure the old file is untouched, no temporary file is
/// left behind and the error says why. A new file gets the usual mode (0666 less the umask); a
/// replaced file keeps its mode.
std::optional<Error> WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace qv
