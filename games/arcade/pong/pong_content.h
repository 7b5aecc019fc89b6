// What Pong's template, art and game agree on: resource paths and the sizes and places of the
// painted parts, in the game's units (the screen's: 9.6 x 7.2).
#pragma once

#include "engine/math/vector.h"

namespace qv::pong {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Pong";
inline constexpr const char* kBackground = "Sprites/Pong/Court";
inline constexpr const char* kBallSprite = "Sprites/Pong/Ball";
inline constexpr const char* kPlayerSprite = "Sprites/Pong/PlayerPaddle";
inline constexpr const char* kEnemySprite = "Sprites/Pong/EnemyPaddle";
inline constexpr const char* kArrowSprite = "Sprites/Pong/Arrow";
inline constexpr const char* kMarkerSprite = "Sprites/Pong/Marker";

/// A hit at the paddle's very end leaves with a vertical part of 2 x (half height + ball radius)
/// = 0.7: under 1, so hit after hit at the ends the horizontal part settles near 0.71 (1/sqrt(2))
/// rather than shrinking towards a ball that only climbs between the walls.
inline constexpr Vector2 kPaddleSize{0.16f, 0.5f};
inline constexpr float kBallRadius = 0.1f;
inline constexpr float kPlayerX = -3.4f;
inline constexpr float kEnemyX = 3.4f;
/// The walls' inner faces: the paddles' ends at their bound of 1.47 just touch them.
inline constexpr float kWallInner = 1.72f;
inline constexpr float kWallThickness = 0.3f;
/// The goal triggers start a little behind the paddles' backs.
inline constexpr float kGoalInner = 3.7f;
inline constexpr float kGoalDepth = 1.2f;
/// The serve arrow: its tip "End" in its own frame; at rotation 0 it points at the player.
inline constexpr Vector2 kArrowSize{1.f, 0.34f};
inline constexpr Vector2 kArrowEnd{-0.9f, 0.f};
inline constexpr Vector3 kMarkersAt{-0.5f, 2.3f, 0.f};
inline constexpr float kMarkerGap = 0.5f;
inline constexpr float kMarkerSize = 0.38f;

void RegisterPongArt();
void RegisterPongTemplates();

}  // namespace qv::pong
