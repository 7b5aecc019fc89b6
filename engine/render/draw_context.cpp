/*
 * Maps world points to draw-list pixels and back, intersects clip rectangles, and appends quads to
 * the shared list. Both mappings scale by pixelsPerUnit about the screen centre, so they undo each
 * other in x and y.
 */
#include "engine/render/draw_context.h"

#include <algorithm>

#include "engine/render/camera.h"

namespace qv {

ScreenRect ScreenRect::Intersect(const ScreenRect& a, const ScreenRect& b) {
  ScreenRect r{std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax),
               std::min(a.yMax, b.yMax)};
  // Disjoint or merely touching inputs all collapse to the same zero rectangle.
  if (r.empty()) r = {};
  return r;
}

float ViewTransform::pixelsPerUnit() const {
  // Keeps the divisor positive; a height of 750 and size 5 give 75 pixels per unit.
  const float size = orthographicSize > 0.f ? orthographicSize : 1e-6f;
  return static_cast<float>(screenHeight) / (2.f * size);
}

Vector2 ViewTransform::WorldToDraw(Vector3 world) const {
  const float s = pixelsPerUnit();
  return {(world.x - center.x) * s + 0.5f * static_cast<float>(screenWidth),
          0.5f * static_cast<float>(screenHeight) - (world.y - center.y) * s};
}

Vector2 ViewTransform::DrawToWorld(Vector2 draw) const {
  const float s = pixelsPerUnit();
  return {(draw.x - 0.5f * static_cast<float>(screenWidth)) / s + center.x,
          (0.5f * static_cast<float>(screenHeight) - draw.y) / s + center.y};
}

ScreenRect DrawContext::screenRect() const {
  return {0.f, 0.f, static_cast<float>(view_.screenWidth), static_cast<float>(view_.screenHeight)};
}

void DrawContext::Add(DrawQuad quad) {
  if (quad.clip && quad.clip->empty()) return;
  quad.source = source_;
  list_.quads.push_back(quad);
}

}  // namespace qv
