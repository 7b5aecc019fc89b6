// PNG files of RGB images (screenshots, the shared picture), written with libpng.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>
#include <string>

namespace qv {

/// Writes an RGB8 image (rows top first) to `path` through a temporary file in the same folder and a
/// rename, so a reader never sees half a file. On failure returns false with a message in `error`
/// (if given) and leaves any existing file at `path` untouched.
bool SavePng(const std::string& path, std::span<const uint8_t> rgb, int width, int height,
             std::string* error = nullptr);

/// An RGB8 image encoded as PNG bytes in memory; nothing, with `error` set, on a bad size.
std::optional<std::vector<uint8_t>> EncodePng(std::span<const uint8_t> rgb, int width, int height,
                                              std::string* error = nullptr);

}  // namespace qv
