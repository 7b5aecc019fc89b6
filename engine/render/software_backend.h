// An offscreen rasteriser into an RGBA buffer: affine texture mapping (bilinear or nearest by the
// texture's filter mode), straight-alpha source-over blending, clip rectangles. Headless screenshots
// and pixel tests draw here.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/render_backend.h"

namespace qv {

class Texture;
struct DrawQuad;

class SoftwareBackend final : public RenderBackend {
 public:
  SoftwareBackend(int width, int height);
  ~SoftwareBackend() override;

  int width() const override { return width_; }
  int height() const override { return height_; }
  /// A new size; the buffer is cleared.
  void Resize(int width, int height);

  void Draw(const DrawList& list) override;
  RgbImage ReadRgb() override;

  /// The pixel at (x, y) from the top-left as packed 0xAARRGGBB (opaque after a clear).
  uint32_t PixelAt(int x, int y) const;
  /// The frame as RGBA8, rows top first.
  const std::vector<uint32_t>& buffer() const { return pixels_; }

 private:
  struct CachedTexture;
  const CachedTexture& Upload(const Texture& texture);
  void DrawOne(const DrawQuad& quad);

  int width_;
  int height_;
  std::vector<uint32_t> pixels_;  // 0xAARRGGBB
  std::unordered_map<uint64_t, CachedTexture*> cache_;
  uint64_t cacheFrame_ = 0;
  bool drawn_ = false;
};

}  // namespace qv
