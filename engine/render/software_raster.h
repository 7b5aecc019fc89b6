// The inner loops of the software backend: one quad into a band of rows of a 32-bit ARGB frame, with
// premultiplied texels. The result of a pixel never depends on how the frame is split into bands.
#pragma once

#include <cstdint>

namespace qv {

struct DrawQuad;

struct RasterTarget {
  uint32_t* pixels = nullptr;  // 0xAARRGGBB, premultiplied, rows top first
  int width = 0;
  int height = 0;
  int rowBegin = 0;  // the band of rows this call may touch
  int rowEnd = 0;
};

struct RasterTexture {
  const uint32_t* texels = nullptr;  // 0xAARRGGBB premultiplied, rows top first
  int width = 0;
  int height = 0;
  bool bilinear = true;
};

/// Draws `quad` (screen corners, uvs, tint, clip) with source-over blending; `texture` null for a
/// solid colour.
void RasterQuad(const RasterTarget& target, const DrawQuad& quad, const RasterTexture* texture);

/// Straight RGBA8 bytes to premultiplied 0xAARRGGBB.
uint32_t PremultiplyRgba(const uint8_t* rgba);

}  // namespace qv
