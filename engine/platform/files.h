// File helpers for everything the game writes: whole-file reads, atomic replacement (temporary file
// in the same folder, flush, rename), and keeping an unreadable file aside instead of losing it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// The whole file, or nothing if it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path);

/// Replaces `path` so that a reader (or a crash at any moment) sees either the old content or the
/// new, never a mix. Returns false with `error` set when it could not; the old file is then intact.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

/// Renames a file that could not be read to "<path>.bad-<stamp>" (never over an existing file) and
/// returns the new name; empty if the rename failed.
std::string KeepFileAside(const std::string& path);

/// Creates the folder and its parents; the last one readable by the owner only.
bool EnsurePrivateFolder(const std::string& path);

bool FileExists(const std::string& path);

}  // namespace qv
