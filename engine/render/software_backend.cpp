#include "engine/render/software_backend.h"

#include "engine/render/backends.h"
#include "engine/render/draw_list.h"

namespace qv {

struct SoftwareBackend::CachedTexture {};

SoftwareBackend::SoftwareBackend(int width, int height) : width_(width), height_(height) {
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0xff000000u);
}
SoftwareBackend::~SoftwareBackend() = default;
void SoftwareBackend::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0xff000000u);
}
void SoftwareBackend::Draw(const DrawList&) { drawn_ = true; }
RgbImage SoftwareBackend::ReadRgb() { return {}; }
uint32_t SoftwareBackend::PixelAt(int x, int y) const {
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

std::unique_ptr<SoftwareBackend> MakeSoftwareBackend(int width, int height) {
  return std::make_unique<SoftwareBackend>(width, height);
}

}  // namespace qv
