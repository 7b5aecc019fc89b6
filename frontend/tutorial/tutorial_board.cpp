/*
 * Paints pictures by running one recipe twice. A gathering board loads the sprites and rasterises
 * the lines of text the recipe asks for, listing them in call order; a composing board then takes
 * them back in that order and blends them into premultiplied float pixels, which ToRgba turns into
 * straight bytes. The two runs are matched by position, so a recipe must make the same Stamp and
 * Write calls in the same order each time. PaintBoard does both runs at once, while
 * RegisterBoardSprite lets MadeAhead gather first and compose later, with PaintBoard as the sprite
 * factory's fallback.
 */
#include "frontend/tutorial/tutorial_board.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/made_ahead.h"
#include "engine/resources/resources.h"
#include "engine/text/text_raster.h"

namespace qv {

namespace {

// byte / 255 for every byte: the same floats as dividing each time, looked up.
constexpr std::array<float, 256> kUnit = [] {
  std::array<float, 256> unit{};
  for (size_t i = 0; i < unit.size(); ++i) unit[i] = static_cast<float>(i) / 255.f;
  return unit;
}();

/// std::lround for 0 <= v <= 255, without the library call: v - trunc(v) is exact there.
uint8_t RoundToByte(float v) {
  // The cast truncates, so 127.5 gives 127 with 0.5 left over and rounds up to 128, while 255
  // leaves nothing over and cannot wrap to 0.
  const int whole = static_cast<int>(v);
  return static_cast<uint8_t>(v - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

/// Adds the premultiplied colour of the texel at `p` to `sum`; a clear texel adds nothing.
void AddTexel(const uint8_t* p, float sum[4]) {
  if (p[3] == 0) return;
  const float a = kUnit[p[3]];
  // Weighting by alpha keeps the colour of faint texels from bleeding into an average: full red at
  // alpha 51 adds 0.2 to red and 0.2 to alpha.
  for (int i = 0; i < 3; ++i) sum[i] += kUnit[p[i]] * a;
  sum[3] += a;
}

/// Where along one axis the samples of a stamp's pixels fall in the texture: for each pixel and
/// sample, whether it lies inside the stamp and the texel it reads (shrinking), or the two texels
/// and the weight between them (growing). Both axes are independent, so a stamp computes them
/// once per column and once per row.
struct AxisSamples {
  // One entry per sample, perPixel of them in a row for each pixel. When shrinking, second and
  // weight stay zero and are not read.
  std::vector<uint8_t> inside;
  std::vector<int> first, second;
  std::vector<float> weight;
};

// Pixels from..to-1 are sampled; start and extent place the stamp in board pixels, step is texels
// per pixel, and low and count bound the sprite within its texture. Four texels over two pixels,
// with step 2 and two samples a pixel, give d = 0.25, 0.75, 1.25, 1.75 and u = 0.5, 1.5, 2.5, 3.5,
// so each texel is read once.
AxisSamples SampleAxis(int from, int to, int perPixel, float start, float extent, float step, int low, int count,
                       bool growing) {
  AxisSamples a;
  const size_t n = static_cast<size_t>(std::max(0, to - from)) * static_cast<size_t>(perPixel);
  a.inside.resize(n);
  a.first.resize(n);
  a.second.resize(n);
  a.weight.resize(n);
  const int high = low + count - 1;
  size_t k = 0;
  for (int x = from; x < to; ++x)
    for (int i = 0; i < perPixel; ++i, ++k) {
      const float d = static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / static_cast<float>(perPixel) - start;
      // Half-open, so two stamps that share an edge do not both claim a sample lying exactly on
      // it.
      a.inside[k] = !(d < 0.f) && !(d >= extent);
      const float u = static_cast<float>(low) + d * step;
      if (growing) {
        // A bilinear sample: the texel centres either side of u.
        const float f = u - 0.5f;
        // floor, not a cast: near the left edge f can be -0.25, which must give t = -1 and weight
        // 0.75, where a cast would give 0 and a negative weight.
        const int t = static_cast<int>(std::floor(f));
        a.weight[k] = f - static_cast<float>(t);
        // Clamping to the sprite's own rect repeats its edge texel instead of blending in whatever
        // lies beside it in the texture.
        a.first[k] = std::clamp(t, low, high);
        a.second[k] = std::clamp(t + 1, low, high);
      } else {
        // Samples outside the stamp come through here too, so the clamp keeps their index valid
        // even though the inside flag later skips them.
        a.first[k] = std::clamp(static_cast<int>(u), low, high);
      }
    }
  return a;
}

// Without a slash, npos + 1 wraps to 0 and the whole path is returned.
std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::vector<uint8_t> Composed(int width, int height, const BoardRecipe& recipe, const BoardInputs& inputs) {
  Board board = Board::Composing(width, height, inputs);
  if (recipe) recipe(board);
  return board.ToRgba();
}

std::unique_ptr<Sprite> AsSprite(const std::string& name, int width, int height, std::vector<uint8_t> rgba) {
  auto texture = std::make_shared<Texture>(width, height, std::move(rgba));
  texture->name = name;
  return std::make_unique<Sprite>(name, texture, SpriteRect{}, Vector2{0.5f, 0.5f}, Sprite::kDefaultPixelsPerUnit);
}

}  // namespace

// The mode follows from which pointer is set: gathering or composing. Both are borrowed, so the
// inputs must outlive the board.
Board::Board(int width, int height, BoardInputs* gathering, Ready ready, const BoardInputs* composing)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      gathering_(gathering),
      ready_(std::move(ready)),
      composing_(composing) {
  // A gathering board has no pixels, so whatever paints must return before it touches px_.
  if (!gathering_) px_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0.f);
}

Board Board::Gathering(int width, int height, BoardInputs& into, Ready ready) {
  return Board(width, height, &into, std::move(ready), nullptr);
}

Board Board::Composing(int width, int height, const BoardInputs& from) {
  return Board(width, height, nullptr, nullptr, &from);
}

// Lays straight-alpha bytes one to one, without scaling, over the premultiplied board. The corner
// may be negative: at x0 = -3 the copy starts at source column 3.
void Board::Over(const uint8_t* rgba, int w, int h, int x0, int y0, Color tint) {
  // Only the part that lands on the picture.
  const int xa = std::max(0, -x0), xb = std::min(w, width_ - x0);
  const int ya = std::max(0, -y0), yb = std::min(h, height_ - y0);
  for (int y = ya; y < yb; ++y) {
    const uint8_t* p = rgba + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(xa)) * 4;
    float* d = &px_[(static_cast<size_t>(y0 + y) * static_cast<size_t>(width_) + static_cast<size_t>(x0 + xa)) * 4];
    for (int x = xa; x < xb; ++x, p += 4, d += 4) {
      const float a = kUnit[p[3]] * tint.a;
      if (a <= 0.f) continue;
      const float c[4] = {kUnit[p[0]] * tint.r * a, kUnit[p[1]] * tint.g * a, kUnit[p[2]] * tint.b * a, a};
      // Premultiplied "over", for alpha as well: white at alpha 0.5 on opaque black gives colour
      // 0.5 and alpha 0.5 + 1 * 0.5 = 1.
      for (int i = 0; i < 4; ++i) d[i] = c[i] + d[i] * (1.f - a);
    }
  }
}

void Board::Paint(const PaintRecipe& recipe) {
  Layer({}, {static_cast<float>(width_), static_cast<float>(height_)}, recipe);
}

void Board::Layer(Vector2 topLeft, Vector2 size, const PaintRecipe& recipe) {
  // The paint recipe is not run while gathering, so it must not call Stamp or Write on the board:
  // those calls would go unrecorded and put the composing run out of step.
  if (gathering_) return;
  Painter p(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
  recipe(p);
  const std::vector<uint8_t> rgba = p.ToRgba();
  Over(rgba.data(), p.width(), p.height(), static_cast<int>(std::lround(topLeft.x)),
       static_cast<int>(std::lround(topLeft.y)), Color::white());
}

void Board::Draw(Vector2 topLeft, Vector2 size, const std::function<void(Pen&)>& recipe) {
  Layer(topLeft, size, [&](Painter& p) {
    // The pen gets the corner rounded just as Layer rounds it; the raw one could put its drawing
    // up to half a pixel off.
    Pen pen(p, {std::round(topLeft.x), std::round(topLeft.y)});
    recipe(pen);
  });
}

const BoardInputs::Stamped* Board::NextStamp(const char* path) {
  if (gathering_) {
    // Past a sprite that is not ready the gathering is given up, so nothing more is loaded.
    if (complete_ && (!ready_ || ready_(path))) {
      const Sprite* s = Resources::Load<Sprite>(path);
      // A sprite that did not load is still listed, with no texture, so the stamps after it keep
      // their places.
      gathering_->stamps.push_back({path, s ? s->texture : nullptr, s ? s->rect : SpriteRect{}});
    } else {
      complete_ = false;
    }
    return nullptr;
  }
  // On a mismatch the cursor stays put, so this stamp draws nothing and the waiting entry can
  // still serve a later call that matches it.
  if (nextStamp_ >= composing_->stamps.size() || composing_->stamps[nextStamp_].path != path) return nullptr;
  return &composing_->stamps[nextStamp_++];
}

// Resamples the sprite to size and blends it in. Each pixel takes either one bilinear sample or
// the average of an nx by ny grid, and both work on premultiplied colour.
void Board::StampTexture(const Texture& t, SpriteRect r, Vector2 centre, Vector2 size, Color tint) {
  if (size.x < 1.f || size.y < 1.f) return;
  if (r.width <= 0 || r.height <= 0) r = {0, 0, t.width(), t.height()};
  const float x0 = centre.x - size.x * 0.5f, y0 = centre.y - size.y * 0.5f;
  // Texels per board pixel: 200 texels drawn 80 wide give sx = 2.5, hence three samples across. At
  // exactly 1 there is one sample, which takes the bilinear path.
  const float sx = static_cast<float>(r.width) / size.x, sy = static_cast<float>(r.height) / size.y;
  // Several samples a pixel where the sprite shrinks, so fine lines do not break up.
  const int nx = std::max(1, static_cast<int>(std::ceil(sx))), ny = std::max(1, static_cast<int>(std::ceil(sy)));
  // Shrinking, the samples of a pixel already average its texels; growing, blend neighbours.
  const bool growing = nx * ny == 1;
  const int px0 = std::max(0, static_cast<int>(std::floor(x0))), py0 = std::max(0, static_cast<int>(std::floor(y0)));
  const int px1 = std::min(width_, static_cast<int>(std::ceil(x0 + size.x)));
  const int py1 = std::min(height_, static_cast<int>(std::ceil(y0 + size.y)));
  // Entirely off the board; returning here keeps the pixel indexing below within px_.
  if (px0 >= px1 || py0 >= py1) return;
  const AxisSamples cols = SampleAxis(px0, px1, nx, x0, size.x, sx, r.x, r.width, growing);
  const AxisSamples rows = SampleAxis(py0, py1, ny, y0, size.y, sy, r.y, r.height, growing);
  const uint8_t* pixels = t.pixels();
  const size_t stride = static_cast<size_t>(t.width()) * 4;
  const auto texel = [&](int x, int y) { return pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4; };
  // Samples outside the stamp count here but add nothing, which softens the edges when shrinking:
  // an opaque sprite covering 2 of a pixel's 4 samples gives alpha 0.5.
  const float count = static_cast<float>(nx * ny);
  for (int y = py0; y < py1; ++y) {
    const size_t row0 = static_cast<size_t>(y - py0) * static_cast<size_t>(ny);
    float* d = &px_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(px0)) * 4];
    for (int x = px0; x < px1; ++x, d += 4) {
      const size_t col0 = static_cast<size_t>(x - px0) * static_cast<size_t>(nx);
      float sum[4] = {0.f, 0.f, 0.f, 0.f};
      if (growing) {
        if (!rows.inside[row0] || !cols.inside[col0]) continue;
        const uint8_t* q[4] = {texel(cols.first[col0], rows.first[row0]), texel(cols.second[col0], rows.first[row0]),
                               texel(cols.first[col0], rows.second[row0]), texel(cols.second[col0], rows.second[row0])};
        if ((q[0][3] | q[1][3] | q[2][3] | q[3][3]) == 0) continue;  // all clear: nothing to lay
        float c[4][4] = {};
        for (int k = 0; k < 4; ++k) AddTexel(q[k], c[k]);
        const float tx = cols.weight[col0], ty = rows.weight[row0];
        for (int i = 0; i < 4; ++i) {
          const float top = c[0][i] + (c[1][i] - c[0][i]) * tx;
          const float bottom = c[2][i] + (c[3][i] - c[2][i]) * tx;
          sum[i] = top + (bottom - top) * ty;
        }
      } else {
        for (int j = 0; j < ny; ++j) {
          if (!rows.inside[row0 + static_cast<size_t>(j)]) continue;
          const int v = rows.first[row0 + static_cast<size_t>(j)];
          for (int i = 0; i < nx; ++i)
            if (cols.inside[col0 + static_cast<size_t>(i)]) AddTexel(texel(cols.first[col0 + static_cast<size_t>(i)], v), sum);
        }
      }
      // The sum is already premultiplied, so the tint's alpha must scale the colours as well as
      // the alpha.
      const float c[4] = {sum[0] / count * tint.r * tint.a, sum[1] / count * tint.g * tint.a,
                          sum[2] / count * tint.b * tint.a, sum[3] / count * tint.a};
      if (c[3] <= 0.f) continue;
      for (int i = 0; i < 4; ++i) d[i] = c[i] + d[i] * (1.f - c[3]);
    }
  }
}

void Board::Stamp(const char* path, Vector2 centre, Vector2 size, Color tint) {
  // The entry is taken before the size is looked at, so a stamp too small to draw still moves the
  // cursor on.
  const BoardInputs::Stamped* s = NextStamp(path);
  if (s && s->texture) StampTexture(*s->texture, s->rect, centre, size, tint);
}

void Board::Stamp(const char* path, Vector2 centre, float height, Color tint) {
  const BoardInputs::Stamped* s = NextStamp(path);
  if (!s || !s->texture || s->rect.height <= 0) return;
  // Keeps the sprite's proportions: a 200 by 100 rect at height 50 is drawn 100 wide. A rect
  // without height has no ratio and has already returned.
  const float width = height * static_cast<float>(s->rect.width) / static_cast<float>(s->rect.height);
  StampTexture(*s->texture, s->rect, centre, {width, height}, tint);
}

// Only the text, size and wrap width shape the gathered raster; colours, shadow and position are
// applied when composing.
void Board::Write(const std::string& text, Vector2 centre, const Writing& writing) {
  if (gathering_) {
    if (!complete_) return;
    TextStyle style;
    style.font = FontStyle::Bold;
    style.pixelSize = writing.size;
    style.align = HorizontalAlign::Center;
    style.wrapWidth = writing.wrapWidth;
    const auto run = RasteriseText(text, style);
    // Text that gives no run is listed too, without a texture, so later lines stay in step.
    gathering_->lines.push_back({text, run ? run->texture : nullptr});
    return;
  }
  if (nextLine_ >= composing_->lines.size() || composing_->lines[nextLine_].text != text) return;
  const std::shared_ptr<const Texture>& line = composing_->lines[nextLine_++].texture;
  if (!line) return;
  const Texture& t = *line;
  // Over cannot place fractions of a pixel, so the centred corner is rounded to a whole one.
  const int x0 = static_cast<int>(std::lround(centre.x - 0.5f * static_cast<float>(t.width())));
  const int y0 = static_cast<int>(std::lround(centre.y - 0.5f * static_cast<float>(t.height())));
  const int off = static_cast<int>(std::lround(writing.shadowOffset));
  // The shadow goes down first so that the face covers it.
  if (writing.shadow.a > 0.f) Over(t.pixels(), t.width(), t.height(), x0 + off, y0 + off, writing.shadow);
  Over(t.pixels(), t.width(), t.height(), x0, y0, writing.face);
}

std::vector<uint8_t> Board::ToRgba() const {
  std::vector<uint8_t> rgba(px_.size());
  for (size_t i = 0; i < px_.size(); i += 4) {
    const float a = std::clamp(px_[i + 3], 0.f, 1.f);
    // This also keeps the division below away from zero.
    if (a <= 0.f) continue;  // stays transparent black
    // Opaque (most of a picture), dividing by a changes nothing.
    for (size_t k = 0; k < 3; ++k) {
      // Undoes the premultiplying: 0.25 at alpha 0.5 is a straight 0.5, stored as 128.
      const float straight = a == 1.f ? px_[i + k] : px_[i + k] / a;
      rgba[i + k] = RoundToByte(std::clamp(straight, 0.f, 1.f) * 255.f);
    }
    rgba[i + 3] = RoundToByte(a * 255.f);
  }
  return rgba;
}

std::vector<uint8_t> PaintBoard(int width, int height, const BoardRecipe& recipe) {
  BoardInputs inputs;
  // With no ready check, each sprite is loaded on the spot, so the caller waits for them.
  Board gathering = Board::Gathering(width, height, inputs, nullptr);
  if (recipe) recipe(gathering);
  return Composed(width, height, recipe, inputs);
}

std::unique_ptr<Sprite> PaintBoardSprite(const std::string& name, int width, int height, const BoardRecipe& recipe) {
  // Clamped as Board clamps, so the texture's size agrees with the number of bytes painted.
  const int w = std::max(1, width), h = std::max(1, height);
  return AsSprite(name, w, h, PaintBoard(w, h, recipe));
}

void RegisterBoardSprite(const std::string& path, int width, int height, BoardRecipe recipe) {
  const int w = std::max(1, width), h = std::max(1, height);
  // The size is part of the entry, so the same path at another size gets a different one.
  // Registration and TakeCached must use the same string.
  const std::string entry = Str(path, " ", w, "x", h);
  MadeAhead::RegisterGathered(path, entry, [w, h, recipe](bool mayLoad) -> MadeAhead::Making {
    // Shared because the returned function outlives this call and needs the gathered textures kept
    // alive until it has composed.
    auto inputs = std::make_shared<BoardInputs>();
    // Unless told to load, it waits until what it stamps is loaded (the warmer loads sprites as
    // their workers finish them), so gathering costs a frame only its lines of text.
    Board::Ready ready;
    // An unregistered sprite counts as ready: it would never become loaded, and waiting for it
    // would hold the picture back for good.
    if (!mayLoad)
      ready = [](const std::string& stamped) { return !Resources::Has<Sprite>(stamped) || Resources::Loaded<Sprite>(stamped); };
    Board gathering = Board::Gathering(w, h, *inputs, std::move(ready));
    if (recipe) recipe(gathering);
    // Something was not ready, so the partial inputs are dropped and an empty Making is returned;
    // a later call gathers from the start.
    if (!gathering.complete()) return {};
    return [w, h, recipe, inputs] { return Composed(w, h, recipe, *inputs); };
  }, static_cast<size_t>(w) * static_cast<size_t>(h));
  Resources::Register<Sprite>(path, Resources::Factory<Sprite>([path, entry, w, h, recipe] {
                                // Four bytes a pixel, the length ToRgba returns for this size.
                                const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
                                std::vector<uint8_t> rgba =
                                    MadeAhead::TakeCached(path, entry, bytes, [&] { return PaintBoard(w, h, recipe); });
                                return AsSprite(LastPart(path), w, h, std::move(rgba));
                              }));
}

}  // namespace qv
