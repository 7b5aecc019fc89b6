// RGBA8 pixel images that sprites cut their rectangles from. Each texture has a unique id and a version
// that every change bumps, so backends know when their uploaded copy is stale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qv {

enum class FilterMode : uint8_t { Point, Bilinear };

class Texture {
 public:
  /// A transparent image of that size; sizes below 1 are raised to 1.
  Texture(int width, int height);
  /// Pixels are RGBA8 (straight alpha), rows top first; a buffer of the wrong size is replaced by a
  /// transparent one with a log line.
  Texture(int width, int height, std::vector<uint8_t> rgba);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }

  /// RGBA8, straight alpha, rows top first, width * 4 bytes per row.
  const uint8_t* pixels() const { return pixels_.data(); }
  std::span<const uint8_t> bytes() const { return pixels_; }
  /// Writable pixels; call MarkChanged() when done so that backends upload them again.
  std::span<uint8_t> MutablePixels() { return pixels_; }
  void MarkChanged() { ++version_; }
  /// Replaces the whole image (any size); returns false, keeping the old one, if the buffer does not
  /// hold width * height * 4 bytes.
  bool SetPixels(int width, int height, std::vector<uint8_t> rgba);

  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;

 private:
  std::vector<uint8_t> pixels_;
  uint64_t id_;
  int width_;
  int height_;
  uint32_t version_ = 1;
};

}  // namespace qv
