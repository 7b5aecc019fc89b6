// The resource paths of Duel's templates, pictures and animations, and the registration of each
// group (the art and sounds in duel_art.cpp, the templates and animations in duel_template.cpp).
#pragma once

namespace qv::duel {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Duel";
inline constexpr const char* kBulletTemplate = "Prefabs/Duel/Bullet";

inline constexpr const char* kBackground = "Sprites/Duel/Background";
// Each cowboy's sheet (idle, two strides, drawn) in a folder of its own, read back with LoadAll.
inline constexpr const char* kPlayerFolder = "Sprites/Duel/PlayerCowboy";
inline constexpr const char* kPlayerSheet = "Sprites/Duel/PlayerCowboy/Cowboy";
inline constexpr const char* kEnemyFolder = "Sprites/Duel/EnemyCowboy";
inline constexpr const char* kEnemySheet = "Sprites/Duel/EnemyCowboy/Cowboy";
inline constexpr const char* kBullet = "Sprites/Duel/Bullet";
inline constexpr const char* kHealthBack = "Sprites/Duel/HealthBack";
inline constexpr const char* kHealthGreen = "Sprites/Duel/HealthGreen";

inline constexpr const char* kPlayerController = "Animations/Duel/Player";
inline constexpr const char* kEnemyController = "Animations/Duel/Enemy";

/// Frames of a cowboy sheet.
inline constexpr int kIdleFrame = 0;
inline constexpr int kStrideFrameA = 1;
inline constexpr int kStrideFrameB = 2;
inline constexpr int kDrawnFrame = 3;
inline constexpr int kCowboyFrames = 4;

/// Sizes in the screen's units.
inline constexpr float kCowboyWidth = 1.5f;
inline constexpr float kCowboyHeight = 2.f;
inline constexpr float kBarWidth = 1.f;
inline constexpr float kBarHeight = 0.16f;
inline constexpr float kBulletLength = 0.6f;
inline constexpr float kBulletThickness = 0.24f;

void RegisterDuelArt();
void RegisterDuelTemplates();

}  // namespace qv::duel
