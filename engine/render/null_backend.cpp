// The backend that draws nothing: for tests and runs that need the draw list but no pixels.
#include "engine/render/backends.h"
#include "engine/render/draw_list.h"

namespace qv {
namespace {

class NullBackend final : public RenderBackend {
 public:
  NullBackend(int width, int height) : width_(width), height_(height) {}
  int width() const override { return width_; }
  int height() const override { return height_; }
  void Draw(const DrawList&) override {}
  RgbImage ReadRgb() override { return {}; }

 private:
  int width_;
  int height_;
};

}  // namespace

std::unique_ptr<RenderBackend> MakeNullBackend(int width, int height) {
  return std::make_unique<NullBackend>(width < 1 ? 1 : width, height < 1 ? 1 : height);
}

}  // namespace qv
