/*
 * Owns the pixel buffer and keeps its length equal to width * height * 4, whichever way the image
 * is set.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>

#include "engine/core/log.h"

namespace qv {
namespace {

// Relaxed order is enough: only the number must be unique, no other memory depends on it.
uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// Widens before multiplying, so large sizes do not overflow int.
size_t ByteCount(int width, int height) { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }

}  // namespace

Texture::Texture(int width, int height)
    : id_(NextTextureId()), width_(std::max(width, 1)), height_(std::max(height, 1)) {
  pixels_.assign(ByteCount(width_, height_), 0);
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba) : Texture(width, height) {
  if (width >= 1 && height >= 1 && rgba.size() == ByteCount(width, height)) {
    pixels_ = std::move(rgba);
  } else {
    Debug::LogError(Str("Texture: ", rgba.size(), " bytes given for a ", width, " x ", height,
                        " image; using a transparent one"));
  }
}

// Checks before touching a member, so a refused buffer leaves image and version as they were.
bool Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (width < 1 || height < 1 || rgba.size() != ByteCount(width, height)) return false;
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  MarkChanged();
  return true;
}

}  // namespace qv
