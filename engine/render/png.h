// PNG files of RGB images (screenshots, the shared picture), written with libpng.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "nrbf/result.h"

namespace qv {

/// An RGB8 image (rows top first) as PNG bytes in memory (the shared picture, handed to its own writer).
Result<std::vector<uint8_t>> EncodePng(std::span<const uint8_t> rgb, int width, int height);

/// Writes an RGB8 image (rows top first) to `path` with WriteFileAtomically, so a reader never sees
/// half a file. On failure an error says why and any existing file at `path` is untouched.
Status SavePng(const std::string& path, std::span<const uint8_t> rgb, int width, int height);

}  // namespace qv
