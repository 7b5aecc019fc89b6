// What Invaders' templates, art and game agree on: resource paths and the sizes and places of the
// painted parts, in the game's units (the screen's: 9.6 x 7.2).
#pragma once

#include "engine/math/vector.h"

namespace qv::invaders {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Invaders";
inline constexpr const char* kEnemyTemplate = "Prefabs/Invaders/Enemy";
inline constexpr const char* kBulletTemplate = "Prefabs/Invaders/ShipBullet";

inline constexpr const char* kSkySprite = "Sprites/Invaders/Sky";
/// The ship's three looks, intact, damaged, badly damaged, in a folder of their own.
inline constexpr const char* kShipFolder = "Sprites/Invaders/PlayerShip";
inline constexpr const char* kShipSheet = "Sprites/Invaders/PlayerShip/Ship";
inline constexpr int kShipLooks = 3;
inline constexpr const char* kEnemySprite = "Sprites/Invaders/Enemy";
inline constexpr const char* kBulletSprite = "Sprites/Invaders/Bullet";
inline constexpr const char* kBarSprite = "Sprites/Invaders/Bar";
inline constexpr const char* kBarBackSprite = "Sprites/Invaders/BarBack";

inline constexpr Vector2 kShipSize{0.8f, 0.6f};
inline constexpr Vector2 kShipBox{0.7f, 0.45f};
inline constexpr Vector3 kShipBulletPos{0.f, 0.35f, 0.f};
inline constexpr Vector2 kEnemySize{0.62f, 0.44f};
inline constexpr Vector2 kEnemyBox{0.56f, 0.4f};
inline constexpr Vector3 kEnemyBulletPos{0.f, -0.25f, 0.f};
inline constexpr Vector2 kBulletSize{0.09f, 0.26f};

/// The field between the turning walls; bullets leave it through the walls above and below.
inline constexpr float kWallInnerX = 4.3f;
inline constexpr float kWallInnerY = 3.65f;
inline constexpr float kWallThickness = 0.5f;

/// The reload bar stands in the right margin, outside the march, and grows upwards.
inline constexpr Vector3 kBarAt{4.55f, -3.2f, 0.f};
inline constexpr float kBarFullY = 1.6f;
inline constexpr Vector2 kBarBackSize{0.26f, 1.7f};

void RegisterInvadersArt();
void RegisterInvadersTemplates();

}  // namespace qv::invaders
