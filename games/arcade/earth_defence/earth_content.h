// What Earth Defence's templates, art and game agree on: resource paths and the sizes and places
// of the painted parts, in the game's units (the screen's: 9.6 x 7.2).
#pragma once

#include "engine/math/vector.h"

namespace qv::earth {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Earth Defence";
inline constexpr const char* kRockTemplate = "Prefabs/Earth/Rock";
inline constexpr const char* kAlertTemplate = "Prefabs/Earth/Alert";
inline constexpr const char* kRocketTemplate = "Prefabs/Earth/Rocket";
inline constexpr const char* kExplosionTemplate = "Prefabs/Earth/Explosion";
inline constexpr const char* kRockController = "Animators/Earth/Rock";
inline constexpr const char* kExplosionController = "Animators/Earth/Explosion";

inline constexpr const char* kSpaceSprite = "Sprites/Earth/Space";
inline constexpr const char* kEarthSprite = "Sprites/Earth/Earth";
/// The cracks of the Earth, six looks growing worse, in a folder of their own.
inline constexpr const char* kDamageFolder = "Sprites/Earth/EarthDamage";
inline constexpr const char* kDamageSheet = "Sprites/Earth/EarthDamage/Cracks";
inline constexpr int kDamageLooks = 6;
inline constexpr const char* kRockSprite = "Sprites/Earth/Rock";
inline constexpr const char* kRocketSprite = "Sprites/Earth/Rocket";
inline constexpr const char* kBlastSprite = "Sprites/Earth/Blast";
inline constexpr const char* kAlertSprite = "Sprites/Earth/Alert";
inline constexpr const char* kBarSprite = "Sprites/Earth/Bar";
inline constexpr const char* kBarBackSprite = "Sprites/Earth/BarBack";

inline constexpr float kEarthRadius = 0.8f;
inline constexpr float kRockRadius = 0.32f;
inline constexpr Vector2 kRocketSize{0.22f, 0.5f};
inline constexpr Vector3 kExPos{0.f, 0.25f, 0.f};
inline constexpr float kBlastSize = 0.9f;
inline constexpr float kAlertSize = 0.6f;
inline constexpr float kExplodeTime = 0.6f;

/// The ring along the screen's edge, its corners overlapping so that it is closed.
inline constexpr float kRingThickness = 0.2f;

/// The reload bar in the lower right corner; its full height sets the reload (0.3 a second).
inline constexpr Vector3 kBarAt{4.3f, -3.2f, 0.f};
inline constexpr float kBarFullY = 0.75f;
inline constexpr Vector2 kBarBackSize{0.26f, 0.85f};

void RegisterEarthArt();
void RegisterEarthTemplates();

}  // namespace qv::earth
