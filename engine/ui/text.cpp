/*
 * Draws a string as one textured quad. Populate measures how many pixels a local unit covers,
 * turns the font size into pixels, takes the raster from a shared cache and places it in the
 * rectangle by the alignment. Best fit stores its last answer with the inputs it came from, so a
 * label that has not changed can skip the search.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/text/text_raster.h"

namespace qv {

namespace {
constexpr float kAxisTolerance = 1e-4f;
}  // namespace

Vector2 Text::PreferredSize() const {
  const TextLayout l = LayoutText(text, {.pixelSize = fontSize, .font = bold ? FontStyle::Bold : FontStyle::Normal});
  return {static_cast<float>(l.width), static_cast<float>(l.height)};
}

int Text::BestFit(const TextStyle& style, float unitPx) {
  const Rect r = rect();
  FitKey key{text, r.width, r.height, unitPx, resizeTextMinSize, resizeTextMaxSize, bold, style.wrapWidth > 0};
  if (key == fitKey_ && fitSize_ > 0) return fitSize_;
  // The limits are scaled to pixels before the search: 10 to 40 at 1.5 pixels per unit becomes 15
  // to 60. The lower limit is at least 1 and the upper is raised to it if smaller, so the range is
  // never empty.
  const int minPx = std::max(1, static_cast<int>(std::lround(static_cast<float>(resizeTextMinSize) * unitPx)));
  const int maxPx = std::max(minPx, static_cast<int>(std::lround(static_cast<float>(resizeTextMaxSize) * unitPx)));
  fitSize_ = BestFitPixelSize(text, style, key.wrap, static_cast<int>(std::floor(r.width * unitPx)),
                              static_cast<int>(std::floor(r.height * unitPx)), minPx, maxPx);
  fitKey_ = std::move(key);
  return fitSize_;
}

void Text::Populate(UiDrawContext& ctx) {
  run_.reset();
  if (text.empty()) return;
  const Rect r = rect();
  const LocalToDraw map = Mapper(ctx.space());
  const Vector2 origin = map({0.f, 0.f});
  const Vector2 ux = map({1.f, 0.f}) - origin;
  const Vector2 uy = map({0.f, 1.f}) - origin;
  // Pixels per local unit; the raster is made at the larger axis so it is never blurred up.
  const float unitPx = std::max(ux.magnitude(), uy.magnitude());
  // The negated test also catches NaN, which a plain `<= 0` would let through; the code below
  // divides by this value.
  if (!(unitPx > 0.f) || !std::isfinite(unitPx)) return;

  TextStyle style;
  style.font = bold ? FontStyle::Bold : FontStyle::Normal;
  style.align = HorizontalOf(alignment);
  // A wrap width of 0 stands for no wrapping, so a very narrow rectangle is held at 1 pixel to
  // keep wrapping on.
  style.wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap
                        ? std::max(1, static_cast<int>(std::floor(r.width * unitPx + 0.5f)))
                        : 0;
  style.pixelSize = resizeTextForBestFit ? BestFit(style, unitPx)
                                         : std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * unitPx)));
  drawnPixelSize_ = style.pixelSize;
  run_ = TextRunCache::Shared().Get(text, style);
  if (!run_->texture) return;

  // Back from raster pixels to local units, as the corners are mapped from local space: 300 pixels
  // at 1.5 per unit are 200 units.
  const float w = static_cast<float>(run_->width()) / unitPx;
  const float h = static_cast<float>(run_->height()) / unitPx;
  float x0 = r.xMin();
  switch (HorizontalOf(alignment)) {
    case HorizontalAlign::Left: x0 = r.xMin(); break;
    case HorizontalAlign::Center: x0 = r.center().x - 0.5f * w; break;
    case HorizontalAlign::Right: x0 = r.xMax() - w; break;
  }
  float top = r.yMax();
  switch (VerticalOf(alignment)) {
    case VerticalAlign::Upper: top = r.yMax(); break;
    case VerticalAlign::Middle: top = r.center().y + 0.5f * h; break;
    case VerticalAlign::Lower: top = r.yMin() + h; break;
  }
  std::array<Vector2, 4> corners{map({x0, top}), map({x0 + w, top}), map({x0 + w, top - h}), map({x0, top - h})};
  // Upright text lands on whole pixels, so glyphs are copied, not resampled.
  if (std::fabs(ux.y) < kAxisTolerance && std::fabs(uy.x) < kAxisTolerance) {
    // One shift, taken from the top-left corner, moves all four, so the quad keeps its size: a
    // corner at x 10.3 moves everything by -0.3.
    const Vector2 shift{std::round(corners[0].x) - corners[0].x, std::round(corners[0].y) - corners[0].y};
    for (Vector2& c : corners) c += shift;
  }
  ctx.AddDrawQuad(run_->texture.get(), corners,
                  {Vector2{0.f, 0.f}, Vector2{1.f, 0.f}, Vector2{1.f, 1.f}, Vector2{0.f, 1.f}}, drawColor());
}

}  // namespace qv
