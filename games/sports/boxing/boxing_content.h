// The resource paths of Boxing's own content, the sizes it is painted at, and the functions that
// register it: the painted sprites and sounds (boxing_art.cpp), the template and the two boxers'
// animations (boxing_template.cpp).
#pragma once

namespace qv::boxing {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Boxing";

inline constexpr const char* kRing = "Sprites/Boxing/Ring";
// Each boxer's sheet in a folder of its own, read back in frame order with LoadAll.
inline constexpr const char* kPlayerFolder = "Sprites/Boxing/Player";  // seen from behind
inline constexpr const char* kPlayerSheet = "Sprites/Boxing/Player/Boxer";
inline constexpr const char* kEnemyFolder = "Sprites/Boxing/Enemy";    // facing the player
inline constexpr const char* kEnemySheet = "Sprites/Boxing/Enemy/Boxer";
inline constexpr const char* kBarBack = "Sprites/Boxing/BarBack";
inline constexpr const char* kPlayerBar = "Sprites/Boxing/PlayerBar";
inline constexpr const char* kEnemyBar = "Sprites/Boxing/EnemyBar";
inline constexpr const char* kDial = "Sprites/Boxing/Dial";
inline constexpr const char* kDialBack = "Sprites/Boxing/DialBack";

inline constexpr const char* kPlayerController = "Animations/Boxing/Player";
inline constexpr const char* kEnemyController = "Animations/Boxing/Enemy";

/// Frames of the player's sheet.
enum PlayerFrame { kPlayerIdle, kPlayerBlock, kPlayerPunchLeft, kPlayerPunchRight, kPlayerFrames };
/// Frames of the opponent's sheet; left and right as the player sees them.
enum EnemyFrame {
  kEnemyIdle,
  kEnemyBlock,
  kEnemyShowLeft,
  kEnemyShowRight,
  kEnemyPunchLeft,
  kEnemyPunchRight,
  kEnemyFrames
};

/// Sizes in the screen's units.
inline constexpr float kPlayerWidth = 4.2f;
inline constexpr float kPlayerHeight = 2.6f;
inline constexpr float kEnemyWidth = 3.2f;
inline constexpr float kEnemyHeight = 3.6f;
inline constexpr float kBarWidth = 0.36f;
inline constexpr float kBarHeight = 3.f;

void RegisterBoxingArt();
void RegisterBoxingTemplates();

}  // namespace qv::boxing
