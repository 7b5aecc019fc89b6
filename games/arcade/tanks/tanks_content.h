// What Tanks' templates, art and game agree on: resource paths and the sizes and places of the
// painted parts, in the game's units (the screen's: 9.6 x 7.2).
#pragma once

#include "engine/math/vector.h"

namespace qv::tanks {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Tanks";
inline constexpr const char* kEnemyTemplate = "Prefabs/Tanks/Enemy";
inline constexpr const char* kShellTemplate = "Prefabs/Tanks/Shell";
inline constexpr const char* kController = "Animators/Tanks/Tank";

inline constexpr const char* kGroundSprite = "Sprites/Tanks/Ground";
inline constexpr const char* kTreadsSprite = "Sprites/Tanks/Treads";
inline constexpr const char* kHullSprite = "Sprites/Tanks/Hull";
inline constexpr const char* kTurretSprite = "Sprites/Tanks/Turret";
inline constexpr const char* kShellSprite = "Sprites/Tanks/Shell";
inline constexpr const char* kSandbagSprite = "Sprites/Tanks/Sandbags";
inline constexpr const char* kBarBackSprite = "Sprites/Tanks/BarBack";
inline constexpr const char* kBarFillSprite = "Sprites/Tanks/BarFill";

/// A tank seen from above, driving up and down: treads either side of the hull, the turret over it.
inline constexpr Vector2 kTreadsSize{0.78f, 0.92f};
inline constexpr Vector2 kHullSize{0.56f, 0.8f};
inline constexpr Vector2 kTankBox{0.72f, 0.86f};
/// The turret's sprite: a round cupola with the barrel pointing up, turning about the cupola.
inline constexpr Vector2 kTurretSize{0.36f, 0.8f};
inline constexpr float kTurretPivotY = 0.2f;  // of the sprite's height, from its bottom
inline constexpr Vector3 kShellPosAt{0.f, 0.62f, 0.f};
inline constexpr float kShellRadius = 0.12f;

/// Three piles of sandbags on each side, between the middle column and the enemies' columns.
inline constexpr Vector2 kSandbagSize{0.5f, 0.95f};
inline constexpr float kSandbagX = 1.9f;
inline constexpr float kSandbagYs[] = {-2.1f, 0.f, 2.1f};

/// The health bar under the player's tank; its fill grows from the left edge.
inline constexpr Vector3 kHealthAt{0.f, -0.66f, 0.f};
inline constexpr Vector2 kBarSize{0.8f, 0.12f};

/// The ring of walls that takes shells off the field: just outside the screen, its corners overlapping.
inline constexpr float kWallInnerX = 4.85f;
inline constexpr float kWallInnerY = 3.65f;
inline constexpr float kWallThickness = 0.5f;

void RegisterTanksArt();
void RegisterTanksTemplates();

}  // namespace qv::tanks
