// What Breakout's templates, art and game agree on: resource paths and the sizes and places of the
// painted parts, in the game's units (the screen's: 9.6 x 7.2).
#pragma once

#include "engine/math/vector.h"

namespace qv::breakout {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Breakout";
inline constexpr const char* kBlockTemplate = "Prefabs/Breakout/Block";
/// The block's three looks, one sheet in a folder of its own: one-hit, two-hit, cracked.
inline constexpr const char* kBlockFolder = "Sprites/Breakout/Block";
inline constexpr const char* kBlockSheet = "Sprites/Breakout/Block/Block";
inline constexpr const char* kCoverSprite = "Sprites/Breakout/Cover";
inline constexpr const char* kBackground = "Sprites/Breakout/Background";
inline constexpr const char* kBallSprite = "Sprites/Breakout/Ball";
inline constexpr const char* kPaddleSprite = "Sprites/Breakout/Paddle";
inline constexpr const char* kMarkerSprite = "Sprites/Breakout/Marker";

inline constexpr int kBlockLooks = 3;
inline constexpr Vector2 kBlockSize{0.76f, 0.29f};
inline constexpr Vector2 kBlockBox{0.77f, 0.3f};
/// Half as wide as the paddle's reach from its centre to the ball's: the bounce's sideways part,
/// twice the world distance between the centres, stays under the vertical part's 1, so end hits
/// tilt the ball to about 50 degrees at most and never flatten it into a crawl.
inline constexpr Vector2 kPaddleSize{1.f, 0.22f};
inline constexpr float kBallRadius = 0.12f;
/// The field: side walls just beyond the paddle's reach, the top one above the wall of blocks, the
/// losing area below the paddle.
inline constexpr float kWallInnerX = 4.2f;
inline constexpr float kWallInnerTop = 2.05f;
inline constexpr float kLoseTop = -2.3f;
inline constexpr float kWallThickness = 0.3f;
inline constexpr Vector3 kMarkersAt{3.4f, 2.95f, 0.f};
inline constexpr float kMarkerGap = 0.46f;
inline constexpr float kMarkerSize = 0.36f;

void RegisterBreakoutArt();
void RegisterBreakoutTemplates();

}  // namespace qv::breakout
