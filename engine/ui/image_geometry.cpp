#include "engine/ui/image_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace qv {

namespace {

UiVertex At(const Rect& r, const UvRect& uv, Vector2 n) { return {r.PointAt(n), uv.At(n)}; }

// The part of the rectangle between normalised corners a (bottom-left) and b (top-right).
UiQuad SubQuad(const Rect& r, const UvRect& uv, Vector2 a, Vector2 b) {
  return {At(r, uv, {a.x, b.y}), At(r, uv, {b.x, b.y}), At(r, uv, {b.x, a.y}), At(r, uv, {a.x, a.y})};
}

// Where a ray from the centre at `deg` (anticlockwise from +x) leaves the square [-1, 1]^2.
Vector2 SquareEdgePoint(float deg) {
  const float rad = deg * Mathf::Deg2Rad;
  const float c = std::cos(rad), s = std::sin(rad);
  const float m = std::max(std::fabs(c), std::fabs(s));
  return {c / m, s / m};
}

}  // namespace

UiQuad RectQuad(const Rect& r, const UvRect& uv) { return SubQuad(r, uv, {0.f, 0.f}, {1.f, 1.f}); }

std::vector<UiQuad> SlicedQuads(const Rect& r, const UvRect& uv, SliceBorder local, SliceBorder fraction,
                                bool fillCenter) {
  // Borders wider than the rectangle shrink together so the corners still meet.
  const float sx = local.left + local.right > r.width && local.left + local.right > 0.f
                       ? r.width / (local.left + local.right)
                       : 1.f;
  const float sy = local.bottom + local.top > r.height && local.bottom + local.top > 0.f
                       ? r.height / (local.bottom + local.top)
                       : 1.f;
  const float xs[4] = {r.xMin(), r.xMin() + local.left * sx, r.xMax() - local.right * sx, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + local.bottom * sy, r.yMax() - local.top * sy, r.yMax()};
  const float us[4] = {uv.topLeft.x, uv.topLeft.x + fraction.left * (uv.bottomRight.x - uv.topLeft.x),
                       uv.bottomRight.x - fraction.right * (uv.bottomRight.x - uv.topLeft.x), uv.bottomRight.x};
  const float vs[4] = {uv.bottomRight.y, uv.bottomRight.y - fraction.bottom * (uv.bottomRight.y - uv.topLeft.y),
                       uv.topLeft.y + fraction.top * (uv.bottomRight.y - uv.topLeft.y), uv.topLeft.y};
  std::vector<UiQuad> out;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      out.push_back({UiVertex{{xs[i], ys[j + 1]}, {us[i], vs[j + 1]}}, UiVertex{{xs[i + 1], ys[j + 1]}, {us[i + 1], vs[j + 1]}},
                     UiVertex{{xs[i + 1], ys[j]}, {us[i + 1], vs[j]}}, UiVertex{{xs[i], ys[j]}, {us[i], vs[j]}}});
    }
  }
  return out;
}

std::vector<UiQuad> FilledQuads(const Rect& r, const UvRect& uv, FillMethod method, int origin, bool clockwise,
                                float amount) {
  const float f = Mathf::Clamp01(amount);
  if (f <= 0.f) return {};
  if (f >= 1.f) return {RectQuad(r, uv)};
  switch (method) {
    case FillMethod::Horizontal:
      return {origin == FillOrigin::kRight ? SubQuad(r, uv, {1.f - f, 0.f}, {1.f, 1.f})
                                           : SubQuad(r, uv, {0.f, 0.f}, {f, 1.f})};
    case FillMethod::Vertical:
      return {origin == FillOrigin::kTop ? SubQuad(r, uv, {0.f, 1.f - f}, {1.f, 1.f})
                                         : SubQuad(r, uv, {0.f, 0.f}, {1.f, f})};
    case FillMethod::Radial360: break;
  }

  // The sweep starts at the middle of the origin's edge and turns by f of a full circle. Angles
  // are taken in the unit square, so an eighth of the fill always reaches a corner, whatever the
  // rectangle's shape. The swept area is a fan of triangles from the centre through the corners
  // it passes.
  static constexpr float kStartDeg[4] = {-90.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
  const float start = kStartDeg[std::clamp(origin, 0, 3)];
  const float dir = clockwise ? -1.f : 1.f;
  const float sweep = 360.f * f;
  std::vector<float> angles{start};
  // Corners lie at 45 + 90k degrees; from the middle of an edge the first is 45 away.
  for (float a = 45.f; a < sweep; a += 90.f) angles.push_back(start + dir * a);
  angles.push_back(start + dir * sweep);

  auto toNormalised = [](Vector2 square) { return Vector2{(square.x + 1.f) * 0.5f, (square.y + 1.f) * 0.5f}; };
  const UiVertex centre = At(r, uv, {0.5f, 0.5f});
  std::vector<UiQuad> out;
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    const UiVertex a = At(r, uv, toNormalised(SquareEdgePoint(angles[i])));
    const UiVertex b = At(r, uv, toNormalised(SquareEdgePoint(angles[i + 1])));
    out.push_back({centre, a, b, b});
  }
  return out;
}

}  // namespace qv
