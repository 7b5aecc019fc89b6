// The resource paths of Penalties' own content, the sizes it is painted at, and the functions that
// register it: the painted sprites and sounds (penalties_art.cpp), the template and the keeper's
// animations (penalties_template.cpp).
#pragma once

namespace qv::penalties {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Penalties";

inline constexpr const char* kPitch = "Sprites/Penalties/Pitch";   // stands, grass, lines, the goal's mouth
inline constexpr const char* kNet = "Sprites/Penalties/Net";       // posts, crossbar and net, over the prizes
inline constexpr const char* kBall = "Sprites/Penalties/Ball";
inline constexpr const char* kAim = "Sprites/Penalties/Aim";
inline constexpr const char* kBarFrame = "Sprites/Penalties/BarFrame";
inline constexpr const char* kBarFill = "Sprites/Penalties/BarFill";
inline constexpr const char* kLifeSlot = "Sprites/Penalties/LifeSlot";  // a ball still to play
inline constexpr const char* kLifeLost = "Sprites/Penalties/LifeLost";  // a red cross over it
inline constexpr const char* kDial = "Sprites/Penalties/Dial";
inline constexpr const char* kDialBack = "Sprites/Penalties/DialBack";
inline constexpr const char* kKeeperFolder = "Sprites/Penalties/Keeper";
inline constexpr const char* kKeeperSheet = "Sprites/Penalties/Keeper/Keeper";

inline constexpr const char* kKeeperController = "Animations/Penalties/Keeper";

/// Frames of the keeper's sheet: standing ready, stretched out for a dive (drawn upright; the clip
/// lays him down), and leaping with both arms up.
enum KeeperFrame { kKeeperIdle, kKeeperDive, kKeeperUp, kKeeperFrames };

/// Sizes and places in the screen's units.
inline constexpr float kGoalLineY = -0.35f;
inline constexpr float kBallRadius = 0.26f;
inline constexpr float kKeeperWidth = 1.5f;   // the picture, arms out
inline constexpr float kKeeperHeight = 1.7f;
inline constexpr float kKeeperBodyWidth = 0.8f;  // the collider
inline constexpr float kKeeperBodyHeight = 1.4f;
inline constexpr float kBarWidth = 0.42f;
inline constexpr float kBarFillHeight = 0.8f;  // at a power of 1
/// The frame and net, over the prizes inside the goal; the sprite is centred on (0, kNetCentreY).
inline constexpr float kNetCentreY = 0.68f;
inline constexpr float kNetWidth = 5.8f, kNetHeight = 2.3f;

void RegisterPenaltiesArt();
void RegisterPenaltiesTemplates();

}  // namespace qv::penalties
