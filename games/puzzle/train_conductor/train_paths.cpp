/*
 * Turns short lists of corners into smooth, densely sampled paths and answers where something
 * stands after a given distance along them. The paths for each colour and direction are built
 * together on first use, and the lookups hand out references or pointers into that one lasting
 * table. Each path stores its samples beside their running distances, and the queries read the two
 * lists together, so they must stay equal in length and in travel order.
 */
#include "games/puzzle/train_conductor/train_paths.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv::train {

namespace {

constexpr float kSampleStep = 0.02f;
constexpr int kBendSteps = 24;
constexpr float kBend = 0.55f;
constexpr float kRadToDeg = 57.2957795f;

// The far ends lie well off the screen, so a train enters and leaves whole.
constexpr float kFar = 8.f;
// Where the routes leave the outer tracks for the station lines, and where the middle tracks join
// the outer ones, each side of the middle.
constexpr float kForkX = 0.4f;
constexpr float kForkTopX = 2.1f;
constexpr float kMergeX = 0.95f;
constexpr float kMergeFromX = 2.25f;

constexpr float T0 = kTrackYs[0], T1 = kTrackYs[1], T2 = kTrackYs[2], T3 = kTrackYs[3];
constexpr float U = kUpperLineY, D = kLowerLineY;

Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

struct Routes {
  // [colour R, W, G, P][0 forwards, 1 backwards]
  std::array<std::array<Route, 2>, 4> routes;
  Routes() {
    auto make = [](std::vector<Vector2> corners) { return Route(corners, kBend); };
    // Left to right: the top pair leaves by the upper line, the bottom pair by the lower line.
    routes[0][0] = make({{-kFar, T0}, {kForkX, T0}, {kForkTopX, U}, {kFar, U}});
    // W enters on the second track (y 0.55), crosses to the top one (1.64) between x -2.25 and
    // -0.95, and from there shares R's corners to the upper line.
    routes[1][0] = make({{-kFar, T1}, {-kMergeFromX, T1}, {-kMergeX, T0}, {kForkX, T0}, {kForkTopX, U}, {kFar, U}});
    routes[2][0] = make({{-kFar, T3}, {kForkX, T3}, {kForkTopX, D}, {kFar, D}});
    routes[3][0] = make({{-kFar, T2}, {-kMergeFromX, T2}, {-kMergeX, T3}, {kForkX, T3}, {kForkTopX, D}, {kFar, D}});
    // Right to left, each entering on its alert's track.
    routes[0][1] = make({{kFar, T3}, {-kForkX, T3}, {-kForkTopX, D}, {-kFar, D}});
    routes[1][1] = make({{kFar, T2}, {kMergeFromX, T2}, {kMergeX, T3}, {-kForkX, T3}, {-kForkTopX, D}, {-kFar, D}});
    routes[2][1] = make({{kFar, T1}, {kMergeFromX, T1}, {kMergeX, T0}, {-kForkX, T0}, {-kForkTopX, U}, {-kFar, U}});
    routes[3][1] = make({{kFar, T0}, {-kForkX, T0}, {-kForkTopX, U}, {-kFar, U}});
  }
};

const Routes& TheRoutes() {
  static const Routes r;
  return r;
}

// The result indexes both the rows of Routes and the speeds in RunSpeed, so the order R, W, G, P
// must match in all three.
int ColourIndex(std::string_view colour) {
  if (colour == "W") return 1;
  if (colour == "G") return 2;
  if (colour == "P") return 3;
  return 0;
}

}  // namespace

Route::Route(const std::vector<Vector2>& corners, float bend) {
  if (corners.empty()) return;
  auto add = [this](Vector2 p) {
    if (!points_.empty()) {
      const float d = (p - points_.back()).magnitude();
      // A repeated point would give a segment without length, and so without a heading.
      if (d < 1e-5f) return;
      length_ += d;
    }
    points_.push_back(p);
    distances_.push_back(length_);
  };
  auto straight = [&](Vector2 a, Vector2 b) {
    // Rounding up keeps each step within kSampleStep: a run of 0.05 gives 2.5, hence 3 steps.
    const int n = std::max(1, static_cast<int>(std::ceil((b - a).magnitude() / kSampleStep)));
    for (int i = 1; i <= n; ++i) add(Lerp(a, b, static_cast<float>(i) / static_cast<float>(n)));
  };
  add(corners.front());
  Vector2 from = corners.front();
  for (size_t i = 1; i + 1 < corners.size(); ++i) {
    const Vector2 c = corners[i];
    const Vector2 in = c - corners[i - 1], out = corners[i + 1] - c;
    // Taking at most half of each neighbouring leg keeps two bends on one leg from overlapping:
    // with legs of 0.8 and 3, r is 0.4 rather than 0.55.
    const float r = std::min({bend, in.magnitude() * 0.5f, out.magnitude() * 0.5f});
    const Vector2 a = c - in.normalized() * r, b = c + out.normalized() * r;
    straight(from, a);
    for (int k = 1; k <= kBendSteps; ++k) {
      const float t = static_cast<float>(k) / kBendSteps;
      // A quadratic curve with the corner as its control point leaves a along the incoming leg and
      // reaches b along the outgoing one, so the heading turns without a jump.
      add(Lerp(Lerp(a, c, t), Lerp(c, b, t), t));
    }
    from = b;
  }
  straight(from, corners.back());
}

RoutePose Route::At(float distance) const {
  if (points_.size() < 2) return {points_.empty() ? Vector2{} : points_.front(), 0.f};
  const float d = std::clamp(distance, 0.f, length_);
  // The search finds the first sample beyond d. With distances 0, 0.02 and 0.04, d = 0.03 gives hi
  // = 2, lo = 1 and t = 0.5. At the very end nothing lies beyond d, and the clamp picks the last
  // segment.
  const auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
  const size_t hi = std::clamp<size_t>(static_cast<size_t>(it - distances_.begin()), 1, points_.size() - 1);
  const size_t lo = hi - 1;
  const float span = distances_[hi] - distances_[lo];
  const float t = span > 0.f ? (d - distances_[lo]) / span : 0.f;
  const Vector2 dir = points_[hi] - points_[lo];
  return {Lerp(points_[lo], points_[hi], t), std::atan2(dir.y, dir.x) * kRadToDeg};
}

float Route::DistanceAtX(float x) const {
  for (size_t i = 1; i < points_.size(); ++i) {
    const float x0 = points_[i - 1].x, x1 = points_[i].x;
    // A product of zero or less means x lies between the two samples, whichever way the route
    // runs; the second test avoids dividing by zero on an upright segment.
    if ((x0 - x) * (x1 - x) <= 0.f && x0 != x1) {
      const float t = (x - x0) / (x1 - x0);
      return distances_[i - 1] + (distances_[i] - distances_[i - 1]) * t;
    }
  }
  return -1.f;
}

std::vector<Vector2> Route::Points(float step) const {
  std::vector<Vector2> out;
  if (points_.empty()) return out;
  // The loop stops short of length_, so the end point is added separately; step must be above zero
  // for the loop to finish.
  for (float d = 0.f; d < length_; d += step) out.push_back(At(d).point);
  out.push_back(points_.back());
  return out;
}

const Route& WorldRoute(std::string_view colour, int direction) {
  // A direction of 0 counts as forwards.
  return TheRoutes().routes[static_cast<size_t>(ColourIndex(colour))][direction < 0 ? 1 : 0];
}

std::vector<const Route*> AllRoutes() {
  std::vector<const Route*> out;
  for (const auto& pair : TheRoutes().routes)
    for (const Route& r : pair) out.push_back(&r);
  return out;
}

std::vector<Vector2> SwitchPoints() {
  std::vector<Vector2> out;
  for (const float side : {-1.f, 1.f}) {
    out.push_back({side * kForkX, T0});
    out.push_back({side * kForkX, T3});
    out.push_back({side * kMergeFromX, T1});
    out.push_back({side * kMergeFromX, T2});
  }
  return out;
}

float RunSpeed(std::string_view colour) {
  constexpr float kSpeeds[4] = {0.8f, 0.72f, 0.84f, 0.76f};
  return kSpeeds[ColourIndex(colour)];
}

}  // namespace qv::train
