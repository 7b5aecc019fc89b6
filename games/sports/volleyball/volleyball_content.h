// The resource paths of Volleyball, the sizes its pictures are painted at, and the functions that
// register its content: the painted sprites and sounds (volleyball_art.cpp), the templates and the
// two figures' animations (volleyball_template.cpp).
#pragma once

#include "engine/math/vector.h"

namespace qv::volleyball {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Volleyball";
inline constexpr const char* kHighlightTemplate = "Prefabs/Volleyball/BallHighlight";
inline constexpr const char* kArrowTemplate = "Prefabs/Volleyball/BallArrow";
inline constexpr const char* kHall = "Sprites/Volleyball/Hall";
inline constexpr const char* kRoof = "Sprites/Volleyball/Roof";
inline constexpr const char* kNet = "Sprites/Volleyball/Net";
inline constexpr const char* kBall = "Sprites/Volleyball/Ball";
inline constexpr const char* kHighlight = "Sprites/Volleyball/Highlight";
inline constexpr const char* kArrow = "Sprites/Volleyball/Arrow";
inline constexpr const char* kLifeSlot = "Sprites/Volleyball/LifeSlot";
inline constexpr const char* kLifeLost = "Sprites/Volleyball/LifeLost";
inline constexpr const char* kPlayerFolder = "Sprites/Volleyball/Player";
inline constexpr const char* kPlayerSheet = "Sprites/Volleyball/Player/Player";
inline constexpr const char* kEnemyFolder = "Sprites/Volleyball/Enemy";
inline constexpr const char* kEnemySheet = "Sprites/Volleyball/Enemy/Enemy";
inline constexpr const char* kPlayerController = "Animations/Volleyball/Player";
inline constexpr const char* kEnemyController = "Animations/Volleyball/Enemy";

/// Frames of a figure's sheet: standing, the bump with both arms, the toss of the serve, the spike.
enum FigureFrame { kStand, kBump, kToss, kSpike, kFigureFrames };

/// Sizes in the screen's units. A figure's origin is its waist, 0.38 above the floor.
inline constexpr float kFigureWidth = 1.f;
inline constexpr float kFigureHeight = 1.6f;
inline constexpr float kFigureFeet = 0.38f;
inline constexpr float kFloorY = -1.38f;
inline constexpr float kBallRadius = 0.17f;
/// The roof's lower edge: the ball flies on behind it, and the arrow shows where.
inline constexpr float kRoofEdge = 2.45f;

void RegisterVolleyballArt();
void RegisterVolleyballTemplates();

}  // namespace qv::volleyball
