#include "frontend/tutorial/tutorial_board.h"

#include <algorithm>
#include <cmath>

#include "engine/paint/painter.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/text/text_raster.h"

namespace qv {

namespace {

/// The premultiplied colour of texel (x, y), held to the rectangle.
void Texel(const Texture& t, const SpriteRect& r, int x, int y, float out[4]) {
  x = std::clamp(x, r.x, r.x + r.width - 1);
  y = std::clamp(y, r.y, r.y + r.height - 1);
  const uint8_t* p = t.pixels() + (static_cast<size_t>(y) * static_cast<size_t>(t.width()) + static_cast<size_t>(x)) * 4;
  const float a = static_cast<float>(p[3]) / 255.f;
  for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(p[i]) / 255.f * a;
  out[3] = a;
}

/// A bilinear sample at texture point (u, v) in pixels.
void Sample(const Texture& t, const SpriteRect& r, float u, float v, float out[4]) {
  const float fx = u - 0.5f, fy = v - 0.5f;
  const int x = static_cast<int>(std::floor(fx)), y = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x), ty = fy - static_cast<float>(y);
  float c[4][4];
  Texel(t, r, x, y, c[0]);
  Texel(t, r, x + 1, y, c[1]);
  Texel(t, r, x, y + 1, c[2]);
  Texel(t, r, x + 1, y + 1, c[3]);
  for (int i = 0; i < 4; ++i) {
    const float top = c[0][i] + (c[1][i] - c[0][i]) * tx;
    const float bottom = c[2][i] + (c[3][i] - c[2][i]) * tx;
    out[i] = top + (bottom - top) * ty;
  }
}

}  // namespace

Board::Board(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      px_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0.f) {}

void Board::Blend(int x, int y, const float c[4]) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || c[3] <= 0.f) return;
  float* d = &px_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  for (int i = 0; i < 4; ++i) d[i] = c[i] + d[i] * (1.f - c[3]);
}

void Board::Over(const std::vector<uint8_t>& rgba, int w, int h, int x0, int y0, Color tint) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      const float a = static_cast<float>(p[3]) / 255.f * tint.a;
      const float c[4] = {static_cast<float>(p[0]) / 255.f * tint.r * a, static_cast<float>(p[1]) / 255.f * tint.g * a,
                          static_cast<float>(p[2]) / 255.f * tint.b * a, a};
      Blend(x0 + x, y0 + y, c);
    }
}

void Board::Paint(const PaintRecipe& recipe) {
  Layer({}, {static_cast<float>(width_), static_cast<float>(height_)}, recipe);
}

void Board::Layer(Vector2 topLeft, Vector2 size, const PaintRecipe& recipe) {
  Painter p(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
  recipe(p);
  Over(p.ToRgba(), p.width(), p.height(), static_cast<int>(std::lround(topLeft.x)),
       static_cast<int>(std::lround(topLeft.y)), Color::white());
}

void Board::Draw(Vector2 topLeft, Vector2 size, const std::function<void(Pen&)>& recipe) {
  Layer(topLeft, size, [&](Painter& p) {
    Pen pen(p, {std::round(topLeft.x), std::round(topLeft.y)});
    recipe(pen);
  });
}

void Board::Stamp(const Sprite* sprite, Vector2 centre, Vector2 size, Color tint) {
  if (!sprite || !sprite->texture || size.x < 1.f || size.y < 1.f) return;
  const Texture& t = *sprite->texture;
  SpriteRect r = sprite->rect;
  if (r.width <= 0 || r.height <= 0) r = {0, 0, t.width(), t.height()};
  const float x0 = centre.x - size.x * 0.5f, y0 = centre.y - size.y * 0.5f;
  const float sx = static_cast<float>(r.width) / size.x, sy = static_cast<float>(r.height) / size.y;
  // Several samples a pixel where the sprite shrinks, so fine lines do not break up.
  const int nx = std::max(1, static_cast<int>(std::ceil(sx))), ny = std::max(1, static_cast<int>(std::ceil(sy)));
  const int px0 = static_cast<int>(std::floor(x0)), py0 = static_cast<int>(std::floor(y0));
  const int px1 = static_cast<int>(std::ceil(x0 + size.x)), py1 = static_cast<int>(std::ceil(y0 + size.y));
  for (int y = py0; y < py1; ++y)
    for (int x = px0; x < px1; ++x) {
      float sum[4] = {0.f, 0.f, 0.f, 0.f};
      int count = 0;
      for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
          const float dx = static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / static_cast<float>(nx) - x0;
          const float dy = static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / static_cast<float>(ny) - y0;
          if (dx < 0.f || dy < 0.f || dx >= size.x || dy >= size.y) continue;
          float s[4];
          const float u = static_cast<float>(r.x) + dx * sx, v = static_cast<float>(r.y) + dy * sy;
          // Shrinking, the samples of a pixel already average its texels; growing, blend neighbours.
          if (nx * ny > 1)
            Texel(t, r, static_cast<int>(u), static_cast<int>(v), s);
          else
            Sample(t, r, u, v, s);
          for (int k = 0; k < 4; ++k) sum[k] += s[k];
        }
      count = nx * ny;
      const float c[4] = {sum[0] / static_cast<float>(count) * tint.r * tint.a,
                          sum[1] / static_cast<float>(count) * tint.g * tint.a,
                          sum[2] / static_cast<float>(count) * tint.b * tint.a, sum[3] / static_cast<float>(count) * tint.a};
      Blend(x, y, c);
    }
}

void Board::Stamp(const char* path, Vector2 centre, float height, Color tint) {
  const Sprite* s = Resources::Load<Sprite>(path);
  if (!s || s->rect.height <= 0) return;
  const float width = height * static_cast<float>(s->rect.width) / static_cast<float>(s->rect.height);
  Stamp(s, centre, {width, height}, tint);
}

void Board::Write(const std::string& text, Vector2 centre, const Writing& writing) {
  TextStyle style;
  style.font = FontStyle::Bold;
  style.pixelSize = writing.size;
  style.align = HorizontalAlign::Center;
  style.wrapWidth = writing.wrapWidth;
  const auto run = RasteriseText(text, style);
  if (!run || !run->texture) return;
  const Texture& t = *run->texture;
  const std::vector<uint8_t> rgba(t.bytes().begin(), t.bytes().end());
  const int x0 = static_cast<int>(std::lround(centre.x - 0.5f * static_cast<float>(t.width())));
  const int y0 = static_cast<int>(std::lround(centre.y - 0.5f * static_cast<float>(t.height())));
  const int off = static_cast<int>(std::lround(writing.shadowOffset));
  if (writing.shadow.a > 0.f) Over(rgba, t.width(), t.height(), x0 + off, y0 + off, writing.shadow);
  Over(rgba, t.width(), t.height(), x0, y0, writing.face);
}

std::unique_ptr<Sprite> Board::ToSprite(const std::string& name) const {
  std::vector<uint8_t> rgba(px_.size());
  for (size_t i = 0; i < px_.size(); i += 4) {
    const float a = std::clamp(px_[i + 3], 0.f, 1.f);
    for (size_t k = 0; k < 3; ++k) {
      const float straight = a > 0.f ? px_[i + k] / a : 0.f;
      rgba[i + k] = static_cast<uint8_t>(std::lround(std::clamp(straight, 0.f, 1.f) * 255.f));
    }
    rgba[i + 3] = static_cast<uint8_t>(std::lround(a * 255.f));
  }
  auto texture = std::make_shared<Texture>(width_, height_, std::move(rgba));
  texture->name = name;
  return std::make_unique<Sprite>(name, texture, SpriteRect{}, Vector2{0.5f, 0.5f}, Sprite::kDefaultPixelsPerUnit);
}

}  // namespace qv
