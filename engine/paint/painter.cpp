#include "engine/paint/painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/mathf.h"
#include "engine/render/texture.h"

namespace qv {
namespace {

// The shape's distance is read at the pixel centre; a pixel half a pixel outside is uncovered.
float CoverageFromDistance(float d) { return Mathf::Clamp01(0.5f - d); }

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

float BoxDistance(Vector2 p, Vector2 center, Vector2 half) {
  const float qx = std::fabs(p.x - center.x) - half.x;
  const float qy = std::fabs(p.y - center.y) - half.y;
  return Length(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f);
}

float RoundBoxDistance(Vector2 p, Vector2 center, Vector2 half, float r) {
  r = std::clamp(r, 0.f, std::min(half.x, half.y));
  return BoxDistance(p, center, {half.x - r, half.y - r}) - r;
}

// An approximation that is exact on the axes and close elsewhere; plenty for a one-pixel edge blend.
float EllipseDistance(Vector2 p, Vector2 center, float rx, float ry) {
  rx = std::max(rx, 1e-3f);
  ry = std::max(ry, 1e-3f);
  const float x = p.x - center.x, y = p.y - center.y;
  const float k0 = Length(x / rx, y / ry);
  const float k1 = Length(x / (rx * rx), y / (ry * ry));
  if (k1 <= 0.f) return -std::min(rx, ry);
  return k0 * (k0 - 1.f) / k1;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 pa = p - a, ba = b - a;
  const float len2 = ba.sqrMagnitude();
  const float h = len2 > 0.f ? Mathf::Clamp01(Vector2::Dot(pa, ba) / len2) : 0.f;
  return (pa - ba * h).magnitude();
}

// Signed distance to a closed polygon, negative inside (even-odd).
float PolygonDistance(Vector2 p, const std::vector<Vector2>& v) {
  float d2 = (p - v[0]).sqrMagnitude();
  bool inside = false;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const Vector2 e = v[j] - v[i], w = p - v[i];
    const float len2 = e.sqrMagnitude();
    const float h = len2 > 0.f ? Mathf::Clamp01(Vector2::Dot(w, e) / len2) : 0.f;
    d2 = std::min(d2, (w - e * h).sqrMagnitude());
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
  }
  const float d = std::sqrt(d2);
  return inside ? -d : d;
}

// Rounds half away from zero as lround does, without the library call and without branches: the
// whole part of a float in [0, 255] and the rest beside it are both exact. NaN gives 0, as lround's
// value does.
uint8_t ToByte(float v) {
  float c = v > 0.f ? v : 0.f;
  c = (c < 1.f ? c : 1.f) * 255.f;
  const int whole = static_cast<int>(c);
  return static_cast<uint8_t>(whole + static_cast<int>(c - static_cast<float>(whole) >= 0.5f));
}

// How many pixels past one at signed distance `d` lie surely on the same side of the edge band: a
// distance that is a true one changes by at most one per pixel, and the slack covers the rounding
// of its float sum (which grows with the coordinates and the distance itself).
int SureRun(float d, float slack, int limit) {
  const float reach = std::fabs(d) - 0.5f - slack - 1e-5f * std::fabs(d);
  if (!(reach >= 1.f)) return 0;
  return reach >= static_cast<float>(limit) ? limit : static_cast<int>(reach);
}

}  // namespace

Painter::Painter(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  px_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0.f);
}

void Painter::Clear(Color c) {
  const float a = Mathf::Clamp01(c.a);
  const float v[4] = {Mathf::Clamp01(c.r) * a, Mathf::Clamp01(c.g) * a, Mathf::Clamp01(c.b) * a, a};
  for (size_t i = 0; i < px_.size(); ++i) px_[i] = v[i & 3];
}

Painter::Ink Painter::InkOf(Color c) {
  return {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)};
}

inline void Painter::Blend(size_t index, const Ink& c, float coverage) {
  float* d = &px_[index * 4];
  const float a = c.a * coverage;
  if (a <= 0.f) return;
  const float s[4] = {c.r * a, c.g * a, c.b * a, a};
  switch (mode) {
    case Mode::Over:
      for (int k = 0; k < 4; ++k) d[k] = s[k] + d[k] * (1.f - a);
      break;
    case Mode::Under: {
      const float room = 1.f - d[3];
      for (int k = 0; k < 4; ++k) d[k] += s[k] * room;
      break;
    }
    case Mode::Erase:
      for (int k = 0; k < 4; ++k) d[k] *= 1.f - a;
      break;
  }
}

template <bool kTrueDistance, class Distance>
void Painter::Cover(float x0, float y0, float x1, float y1, const Paint& paint, const Distance& distance) {
  if (!(x1 > x0) || !(y1 > y0)) return;
  // One pixel of margin for the edge blend.
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  const int ix1 = std::min(width_, static_cast<int>(std::ceil(std::min(x1, 1e6f))) + 1);
  const int iy1 = std::min(height_, static_cast<int>(std::ceil(std::min(y1, 1e6f))) + 1);
  const bool solid = paint.kind() == Paint::Kind::Solid;
  const Ink solidInk = solid ? InkOf(paint.At({})) : Ink{};
  const float scale = std::max({std::fabs(x0), std::fabs(y0), std::fabs(std::min(x1, 1e6f)), std::fabs(std::min(y1, 1e6f)),
                                static_cast<float>(width_), static_cast<float>(height_)});
  const float slack = 0.05f + 1e-5f * scale;
  // Straight across, a row's height adds a zero to the place along the gradient, which leaves its
  // colour as it is: one colour a column serves every row.
  std::vector<Ink> columnInks;
  if (!solid && paint.SameDownColumns() && ix1 > ix0) {
    columnInks.resize(static_cast<size_t>(ix1 - ix0));
    for (int x = ix0; x < ix1; ++x)
      columnInks[static_cast<size_t>(x - ix0)] =
          InkOf(paint.Blend(paint.Along({static_cast<float>(x) + 0.5f, static_cast<float>(iy0) + 0.5f})));
  }
  bool haveLast = false;
  uint32_t lastBits = 0;
  Ink lastInk{};
  for (int y = iy0; y < iy1; ++y) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width_);
    const float py = static_cast<float>(y) + 0.5f;
    auto blend = [&](int x, float coverage) {
      if (solid) {
        Blend(row + static_cast<size_t>(x), solidInk, coverage);
        return;
      }
      if (!columnInks.empty()) {
        Blend(row + static_cast<size_t>(x), columnInks[static_cast<size_t>(x - ix0)], coverage);
        return;
      }
      // Along a row a gradient often does not change (or changes seldom): its colour is worked out
      // again only when the point's place along it differs by a bit.
      const float t = paint.Along({static_cast<float>(x) + 0.5f, py});
      uint32_t bits;
      std::memcpy(&bits, &t, sizeof bits);
      if (!haveLast || bits != lastBits) {
        lastInk = InkOf(paint.Blend(t));
        lastBits = bits;
        haveLast = true;
      }
      Blend(row + static_cast<size_t>(x), lastInk, coverage);
    };
    for (int x = ix0; x < ix1; ++x) {
      const float d = distance(Vector2{static_cast<float>(x) + 0.5f, py});
      if constexpr (kTrueDistance) {
        // Far outside the band nothing is painted, deep inside everything fully: whole runs of
        // pixels go without their distance.
        if (d >= 0.5f) {
          x += SureRun(d, slack, ix1 - 1 - x);
          continue;
        }
        if (d <= -0.5f) {
          const int run = SureRun(d, slack, ix1 - 1 - x);
          for (int i = 0; i <= run; ++i) blend(x + i, 1.f);
          x += run;
          continue;
        }
      }
      const float coverage = CoverageFromDistance(d);
      if (coverage <= 0.f) continue;
      blend(x, coverage);
    }
  }
}

void Painter::FillRect(float x, float y, float w, float h, const Paint& paint) {
  const Vector2 c{x + w * 0.5f, y + h * 0.5f}, half{std::fabs(w) * 0.5f, std::fabs(h) * 0.5f};
  Cover(c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y, paint,
        [&](Vector2 p) { return BoxDistance(p, c, half); });
}

void Painter::FillRoundRect(float x, float y, float w, float h, float radius, const Paint& paint) {
  const Vector2 c{x + w * 0.5f, y + h * 0.5f}, half{std::fabs(w) * 0.5f, std::fabs(h) * 0.5f};
  Cover(c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y, paint,
        [&](Vector2 p) { return RoundBoxDistance(p, c, half, radius); });
}

void Painter::FillCircle(float cx, float cy, float radius, const Paint& paint) {
  FillEllipse(cx, cy, radius, radius, paint);
}

void Painter::FillEllipse(float cx, float cy, float rx, float ry, const Paint& paint) {
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  const Vector2 c{cx, cy};
  if (rx == ry) {
    Cover(cx - rx, cy - ry, cx + rx, cy + ry, paint, [&](Vector2 p) { return Vector2::Distance(p, c) - rx; });
  } else {
    Cover<false>(cx - rx, cy - ry, cx + rx, cy + ry, paint, [&](Vector2 p) { return EllipseDistance(p, c, rx, ry); });
  }
}

void Painter::FillPolygon(const std::vector<Vector2>& points, const Paint& paint) {
  if (points.size() < 3) return;
  float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (const Vector2& p : points) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  Cover(x0, y0, x1, y1, paint, [&](Vector2 p) { return PolygonDistance(p, points); });
}

void Painter::StrokeLine(Vector2 a, Vector2 b, float width, const Paint& paint, LineCap cap) {
  const float half = std::fabs(width) * 0.5f;
  if (half <= 0.f) return;
  const float x0 = std::min(a.x, b.x) - half, y0 = std::min(a.y, b.y) - half;
  const float x1 = std::max(a.x, b.x) + half, y1 = std::max(a.y, b.y) + half;
  if (cap == LineCap::Round || (b - a).sqrMagnitude() == 0.f) {
    Cover(x0, y0, x1, y1, paint, [&](Vector2 p) { return SegmentDistance(p, a, b) - half; });
    return;
  }
  // A box along the segment, extended by half the width at each end for square caps.
  const Vector2 dir = (b - a).normalized();
  const float extend = cap == LineCap::Square ? half : 0.f;
  const Vector2 mid = (a + b) * 0.5f;
  const Vector2 halfSize{(b - a).magnitude() * 0.5f + extend, half};
  Cover(x0 - extend, y0 - extend, x1 + extend, y1 + extend, paint, [&](Vector2 p) {
    const Vector2 d = p - mid;
    const Vector2 local{Vector2::Dot(d, dir), -d.x * dir.y + d.y * dir.x};
    return BoxDistance(local, {}, halfSize);
  });
}

void Painter::StrokePolyline(const std::vector<Vector2>& points, float width, const Paint& paint, bool closed) {
  const float half = std::fabs(width) * 0.5f;
  if (points.empty() || half <= 0.f) return;
  float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (const Vector2& p : points) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // One shape for the whole line, so joints are not painted twice.
  Cover(x0 - half, y0 - half, x1 + half, y1 + half, paint, [&](Vector2 p) {
    float d = Vector2::Distance(p, points[0]);
    for (size_t i = 1; i < points.size(); ++i) d = std::min(d, SegmentDistance(p, points[i - 1], points[i]));
    if (closed && points.size() > 2) d = std::min(d, SegmentDistance(p, points.back(), points.front()));
    return d - half;
  });
}

void Painter::StrokeRect(float x, float y, float w, float h, float width, const Paint& paint) {
  StrokeRoundRect(x, y, w, h, 0.f, width, paint);
}

void Painter::StrokeRoundRect(float x, float y, float w, float h, float radius, float width, const Paint& paint) {
  const float half = std::fabs(width) * 0.5f;
  if (half <= 0.f) return;
  const Vector2 c{x + w * 0.5f, y + h * 0.5f}, size{std::fabs(w) * 0.5f, std::fabs(h) * 0.5f};
  Cover(c.x - size.x - half, c.y - size.y - half, c.x + size.x + half, c.y + size.y + half, paint,
        [&](Vector2 p) { return std::fabs(RoundBoxDistance(p, c, size, radius)) - half; });
}

void Painter::StrokeCircle(float cx, float cy, float radius, float width, const Paint& paint) {
  StrokeEllipse(cx, cy, radius, radius, width, paint);
}

void Painter::StrokeEllipse(float cx, float cy, float rx, float ry, float width, const Paint& paint) {
  const float half = std::fabs(width) * 0.5f;
  if (half <= 0.f) return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  const Vector2 c{cx, cy};
  if (rx == ry) {
    Cover(cx - rx - half, cy - ry - half, cx + rx + half, cy + ry + half, paint,
          [&](Vector2 p) { return std::fabs(Vector2::Distance(p, c) - rx) - half; });
  } else {
    Cover<false>(cx - rx - half, cy - ry - half, cx + rx + half, cy + ry + half, paint,
                 [&](Vector2 p) { return std::fabs(EllipseDistance(p, c, rx, ry)) - half; });
  }
}

void Painter::Outline(float width, Color color) {
  if (!(width > 0.f)) return;
  const int reach = static_cast<int>(std::ceil(width + 0.5f));
  const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  std::vector<float> alpha(n);
  for (size_t i = 0; i < n; ++i) alpha[i] = px_[i * 4 + 3];
  // Offsets within reach, with the coverage a fully opaque pixel there lends to the centre.
  struct Tap {
    int dx, dy;
    float weight;
  };
  std::vector<Tap> taps;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const float w = CoverageFromDistance(Length(static_cast<float>(dx), static_cast<float>(dy)) - width);
      if (w > 0.f) taps.push_back({dx, dy, w});
    }
  // Painted pixels counted over every rectangle from the origin, so that a pixel with nothing
  // painted within reach is passed over at once: its band would be empty.
  const size_t w1 = static_cast<size_t>(width_) + 1;
  std::vector<int> painted(w1 * (static_cast<size_t>(height_) + 1), 0);
  for (int y = 0; y < height_; ++y) {
    int rowCount = 0;
    for (int x = 0; x < width_; ++x) {
      rowCount += alpha[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] > 0.f ? 1 : 0;
      painted[(static_cast<size_t>(y) + 1) * w1 + static_cast<size_t>(x) + 1] =
          painted[static_cast<size_t>(y) * w1 + static_cast<size_t>(x) + 1] + rowCount;
    }
  }
  auto paintedWithin = [&](int x, int y) {
    const size_t ax = static_cast<size_t>(std::max(x - reach, 0)), bx = static_cast<size_t>(std::min(x + reach + 1, width_));
    const size_t ay = static_cast<size_t>(std::max(y - reach, 0)), by = static_cast<size_t>(std::min(y + reach + 1, height_));
    return painted[by * w1 + bx] - painted[ay * w1 + bx] - painted[by * w1 + ax] + painted[ay * w1 + ax] > 0;
  };
  const Ink ink = InkOf(color);
  // Behind a fully opaque pixel nothing shows (for a colour of finite channels).
  const bool opaqueHides = std::isfinite(ink.r) && std::isfinite(ink.g) && std::isfinite(ink.b) && std::isfinite(ink.a);
  const Mode saved = mode;
  mode = Mode::Under;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const size_t index = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
      if (opaqueHides && alpha[index] == 1.f) continue;
      if (!paintedWithin(x, y)) continue;
      float a = 0.f;
      for (const Tap& t : taps) {
        const int sx = x + t.dx, sy = y + t.dy;
        if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
        a = std::max(a, alpha[static_cast<size_t>(sy) * static_cast<size_t>(width_) + static_cast<size_t>(sx)] * t.weight);
        if (a >= 1.f) break;
      }
      if (a > 0.f) Blend(index, ink, a);
    }
  }
  mode = saved;
}

Color Painter::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const float* p = &px_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  if (p[3] <= 0.f) return Color::clear();
  return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

std::vector<uint8_t> Painter::ToRgba() const {
  std::vector<uint8_t> out(px_.size());
  // Plain pointers and a pixel's floats read before its bytes are written: bytes may alias
  // anything, so writing through the vectors would have every pointer and float read again.
  const float* src = px_.data();
  uint8_t* dst = out.data();
  const size_t n = px_.size();
  for (size_t i = 0; i < n; i += 4) {
    const float r = src[i], g = src[i + 1], b = src[i + 2], a = src[i + 3];
    if (a <= 0.f) continue;  // stays transparent black
    uint8_t rgba[4];
    if (a == 1.f) {  // opaque: dividing by one changes nothing
      rgba[0] = ToByte(r);
      rgba[1] = ToByte(g);
      rgba[2] = ToByte(b);
      rgba[3] = 255;
    } else {
      rgba[0] = ToByte(r / a);
      rgba[1] = ToByte(g / a);
      rgba[2] = ToByte(b / a);
      rgba[3] = ToByte(a);
    }
    std::memcpy(dst + i, rgba, 4);
  }
  return out;
}

std::shared_ptr<Texture> Painter::ToTexture(std::string name) const {
  auto t = std::make_shared<Texture>(width_, height_, ToRgba());
  t->name = std::move(name);
  return t;
}

}  // namespace qv
