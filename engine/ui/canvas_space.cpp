/*
 * Maps canvas points to draw pixels, tests points against mapped quads and passes a graphic's
 * quads to the draw list. Drawing and hit tests share ToDraw, so whatever space they are given,
 * the same corner lands on the same pixel.
 */
#include "engine/ui/canvas_space.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace qv {

namespace {
// The view the render system draws with when the scene has no camera.
constexpr float kDefaultOrthographicSize = 5.f;

// Positive or negative by which side of the line from a to b the point p is on, and zero on the
// line; its size is twice the triangle's area.
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }
}  // namespace

// An overlay only flips y: on a screen 750 high, a world y of 700 becomes 50. Depth is ignored
// there.
Vector2 CanvasSpace::ToDraw(Vector3 world) const {
  if (overlay) return {world.x, static_cast<float>(screenHeight) - world.y};
  return view.WorldToDraw(world);
}

CanvasSpace CanvasSpace::Current(bool overlay) {
  CanvasSpace s;
  s.overlay = overlay;
  s.screenWidth = Screen::width();
  s.screenHeight = Screen::height();
  if (!overlay) {
    if (const Camera* cam = Camera::main()) {
      s.view = cam->view();
    } else {
      s.view = ViewTransform{{0.f, 0.f}, kDefaultOrthographicSize, s.screenWidth, s.screenHeight};
    }
  }
  return s;
}

// A point is inside when it is on the same side of every edge, whichever way the corners run. A
// point on an edge gives zero, sets neither flag and so counts as inside.
bool QuadContains(const std::array<Vector2, 4>& q, Vector2 p) {
  bool anyPositive = false, anyNegative = false, anyEdge = false;
  for (size_t i = 0; i < 4; ++i) {
    const Vector2 a = q[i], b = q[(i + 1) % 4];
    if (a == b) continue;
    anyEdge = true;
    const float c = Cross(a, b, p);
    if (c > 0.f) anyPositive = true;
    if (c < 0.f) anyNegative = true;
  }
  if (!anyEdge) return false;
  // A quad with no area (all corners on a line) holds nothing.
  const float area = Cross(q[0], q[1], q[2]) + Cross(q[0], q[2], q[3]);
  // With all corners on one line, points along that line give zero for every edge and would pass
  // the side test.
  if (area == 0.f) return false;
  return !(anyPositive && anyNegative);
}

ScreenRect BoundsOf(const std::array<Vector2, 4>& p) {
  // Starts from a real corner, so the bounds do not take in the origin by accident.
  ScreenRect r{p[0].x, p[0].y, p[0].x, p[0].y};
  for (const Vector2& v : p) {
    r.xMin = std::min(r.xMin, v.x);
    r.yMin = std::min(r.yMin, v.y);
    r.xMax = std::max(r.xMax, v.x);
    r.yMax = std::max(r.yMax, v.y);
  }
  return r;
}

void UiDrawContext::AddQuad(const Texture* texture, const std::array<Vector3, 4>& world,
                            const std::array<Vector2, 4>& uvs, Color color) {
  AddDrawQuad(texture, {space_.ToDraw(world[0]), space_.ToDraw(world[1]), space_.ToDraw(world[2]), space_.ToDraw(world[3])},
              uvs, color);
}

void UiDrawContext::AddDrawQuad(const Texture* texture, const std::array<Vector2, 4>& corners,
                                const std::array<Vector2, 4>& uvs, Color color) {
  // A quad with no alpha adds nothing to the picture, so it never reaches the list; a null draw
  // context discards quads the same way.
  if (!draw_ || color.a <= 0.f) return;
  DrawQuad q;
  q.texture = texture;
  q.corners = corners;
  q.uvs = uvs;
  q.color = color;
  q.clip = clip_;
  draw_->Add(q);
}

}  // namespace qv
