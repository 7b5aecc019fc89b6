/*
 * Turns raw points, circles and paths into FrameShape pieces, and those pieces into Box2D shapes.
 * The Add functions check and clean their input, then append what passes to the caller's list, so
 * one list can gather the pieces of several calls. ShapeContains and Box2DShape repeat none of
 * those checks: they take the count, corner order and radius as given, so a piece built by hand
 * must keep the same rules.
 */
#include "engine/physics/frame_shape.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace qv {

namespace {
// Box2D merges corners closer than half its linear slop and asserts when fewer than three remain.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
// Box2D asserts on a polygon without area; stay well above its float epsilon.
constexpr float kMinPolygonArea = 1e-5f;
constexpr float kMinRadius = 1e-4f;
constexpr float kMinEdgeLength = 1.01f * b2_linearSlop;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a, zero when the three are in line. For (0,0), (1,0), (0,1) it is 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain: anticlockwise, collinear points dropped.
int ConvexHull(std::vector<Vector2>& pts, std::array<Vector2, 2 * FrameShape::kMaxCorners>& hull) {
  std::sort(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  int k = 0;
  for (const Vector2& p : pts) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.f) --k;
    hull[k++] = p;
  }
  // The second pass walks back along the upper side. This floor keeps its pops from removing
  // corners of the finished lower side.
  const int lower = k + 1;
  for (int i = static_cast<int>(pts.size()) - 2; i >= 0; --i) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.f) --k;
    hull[k++] = pts[i];
  }
  // The walk ends on the corner it began with, so the last entry is a repeat and is not counted. A
  // unit square leaves k at 5 and returns 4.
  return std::max(k - 1, 0);
}
}  // namespace

bool AddPolygon(FrameShapes& out, std::span<const Vector2> points) {
  if (points.size() < 3 || points.size() > static_cast<size_t>(FrameShape::kMaxCorners)) return false;
  std::vector<Vector2> welded;
  welded.reserve(points.size());
  for (const Vector2& p : points) {
    if (!Finite(p)) return false;
    // Compares with every point kept so far, not just the previous one, so the first point of a
    // cluster stays whatever the input order.
    const bool unique = std::none_of(welded.begin(), welded.end(), [&](Vector2 q) {
      return (p - q).sqrMagnitude() < kWeldDistance * kWeldDistance;
    });
    if (unique) welded.push_back(p);
  }
  if (welded.size() < 3) return false;
  std::array<Vector2, 2 * FrameShape::kMaxCorners> hull{};
  const int n = ConvexHull(welded, hull);
  if (n < 3) return false;
  float area2 = 0.f;
  // Sums a fan of triangles from the first corner; the first and last terms are zero. A unit
  // square gives 0 + 1 + 1 + 0 = 2, halved below to an area of 1.
  for (int i = 0; i < n; ++i) area2 += Cross(hull[0], hull[i], hull[(i + 1) % n]);
  if (area2 * 0.5f < kMinPolygonArea) return false;
  FrameShape s;
  s.kind = FrameShape::Kind::Polygon;
  s.count = n;
  std::copy(hull.begin(), hull.begin() + n, s.points.begin());
  out.push_back(s);
  return true;
}

bool AddCircle(FrameShapes& out, Vector2 center, float radius) {
  if (!Finite(center) || !std::isfinite(radius) || radius < kMinRadius) return false;
  FrameShape s;
  s.kind = FrameShape::Kind::Circle;
  s.count = 1;
  s.points[0] = center;
  s.radius = radius;
  out.push_back(s);
  return true;
}

void AddEdgePath(FrameShapes& out, std::span<const Vector2> points) {
  bool havePrev = false;
  Vector2 prev;
  for (const Vector2& p : points) {
    if (!Finite(p)) continue;
    if (!havePrev) {
      prev = p;
      havePrev = true;
      continue;
    }
    // prev stays where it is, so short steps add up until they are long enough. With a minimum
    // near 0.005, points at 0, 0.004 and 0.008 give one edge from 0 to 0.008. A short step at the
    // very end is dropped.
    if ((p - prev).sqrMagnitude() < kMinEdgeLength * kMinEdgeLength) continue;  // merge into the next
    FrameShape s;
    s.kind = FrameShape::Kind::Edge;
    s.count = 2;
    s.points[0] = prev;
    s.points[1] = p;
    out.push_back(s);
    prev = p;
  }
}

bool ShapeContains(const FrameShape& shape, Vector2 p) {
  switch (shape.kind) {
    case FrameShape::Kind::Circle:
      return (p - shape.points[0]).sqrMagnitude() <= shape.radius * shape.radius;
    case FrameShape::Kind::Polygon:
      for (int i = 0; i < shape.count; ++i) {
        // The corners run anticlockwise, so an inside point is left of every side. Zero means on
        // the side's line and does not rule the point out.
        if (Cross(shape.points[i], shape.points[(i + 1) % shape.count], p) < 0.f) return false;
      }
      return true;
    case FrameShape::Kind::Edge:
      return false;
  }
  return false;
}

// ---------------------------------------------------------------- Box2D shapes

static_assert(sizeof(b2PolygonShape) <= 256 && sizeof(b2CircleShape) <= 256 && sizeof(b2EdgeShape) <= 256);

Box2DShape::Box2DShape(const FrameShape& s) {
  switch (s.kind) {
    case FrameShape::Kind::Polygon: {
      auto* poly = new (storage_) b2PolygonShape();
      b2Vec2 v[FrameShape::kMaxCorners];
      for (int i = 0; i < s.count; ++i) v[i].Set(s.points[i].x, s.points[i].y);
      poly->Set(v, s.count);
      shape_ = poly;
      break;
    }
    case FrameShape::Kind::Circle: {
      auto* circle = new (storage_) b2CircleShape();
      circle->m_p.Set(s.points[0].x, s.points[0].y);
      circle->m_radius = s.radius;
      shape_ = circle;
      break;
    }
    case FrameShape::Kind::Edge: {
      auto* edge = new (storage_) b2EdgeShape();
      edge->SetTwoSided(b2Vec2(s.points[0].x, s.points[0].y), b2Vec2(s.points[1].x, s.points[1].y));
      shape_ = edge;
      break;
    }
  }
}

// Placement new needs the destructor called by hand. b2Shape's is virtual, so the right derived
// one runs.
Box2DShape::~Box2DShape() {
  if (shape_) shape_->~b2Shape();
}

const b2Shape& Box2DShape::shape() const { return *shape_; }

}  // namespace qv
