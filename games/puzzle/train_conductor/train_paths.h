// The board of Train Conductor as geometry: the four tracks, the lines to the stations above and
// below them, and the route of each colour in each direction, in the game's own units (the screen's
// 9.6 x 7.2 around the origin). The run clips, the painted tracks and the tests all read the routes
// from here, so a train always runs on rails that are drawn and passes its own alert.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace qv::train {

/// The track heights, top first, as the game's alerts stand on them.
inline constexpr float kTrackYs[4] = {1.64f, 0.55f, -0.54f, -1.64f};
/// The station lines above the top track and below the bottom one.
inline constexpr float kUpperLineY = 2.72f;
inline constexpr float kLowerLineY = -2.72f;
/// Where an alert stands: x = direction x -3.91.
inline constexpr float kAlertX = 3.91f;

/// A point of a route and the way it heads there (degrees, anticlockwise from +x).
struct RoutePose {
  Vector2 point;
  float heading = 0.f;
};

/// A smooth route through corner points: straight runs joined by rounded bends, measured by its
/// length along the way.
class Route {
 public:
  Route() = default;
  /// `corners` in travel order; each inner corner is rounded within `bend` of it.
  Route(const std::vector<Vector2>& corners, float bend);

  float length() const { return length_; }
  /// The pose `distance` along the route, held at its ends.
  RoutePose At(float distance) const;
  /// The first distance at which the route's x reaches `x` going its way, or a negative value.
  float DistanceAtX(float x) const;
  /// Points every `step` along the route, both ends included.
  std::vector<Vector2> Points(float step) const;

 private:
  std::vector<Vector2> points_;    // dense samples along the route
  std::vector<float> distances_;   // the distance along the route of each sample
  float length_ = 0.f;
};

/// The route in world terms (the game's own frame) of the colour "R", "W", "G" or "P" entering from
/// the left (direction 1) or the right (-1). An unknown letter gives the red route.
const Route& WorldRoute(std::string_view colour, int direction);

/// Every route, for painting the rails once under all of them.
std::vector<const Route*> AllRoutes();

/// The points where routes part, for the switch levers drawn beside the rails (on the side
/// towards the middle of the board, where no rails run).
std::vector<Vector2> SwitchPoints();

/// How fast each colour runs, in units per scaled second (at the animator's speed of 0.3).
float RunSpeed(std::string_view colour);

}  // namespace qv::train
