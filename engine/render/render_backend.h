// The interface every drawing backend offers the render system: its screen size, drawing one frame's
// list, and reading that frame back as RGB.
#pragma once

#include <cstdint>
#include <vector>

namespace qv {

struct DrawList;

/// An RGB8 image, rows top first.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  bool empty() const { return pixels.empty(); }
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  /// Clears to the list's colour and draws its quads in order.
  virtual void Draw(const DrawList& list) = 0;
  /// The last drawn frame as RGB; empty if nothing was drawn or reading failed.
  virtual RgbImage ReadRgb() = 0;
};

}  // namespace qv
