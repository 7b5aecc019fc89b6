// The resource paths of Rugby, the sizes its pictures are painted at, and the functions that
// register its content: the painted sprites and sounds (rugby_art.cpp), the templates and the
// runners' animations (rugby_template.cpp).
#pragma once

#include "engine/math/vector.h"

namespace qv::rugby {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Rugby";
inline constexpr const char* kPlayerTemplate = "Prefabs/Rugby/Player";
inline constexpr const char* kEnemyTemplate = "Prefabs/Rugby/Enemy";
inline constexpr const char* kIndicatorTemplate = "Prefabs/Rugby/Indicator";
inline constexpr const char* kPitch = "Sprites/Rugby/Pitch";
inline constexpr const char* kBall = "Sprites/Rugby/Ball";
inline constexpr const char* kDefender = "Sprites/Rugby/Defender";
inline constexpr const char* kMarker = "Sprites/Rugby/Marker";
inline constexpr const char* kHair = "Sprites/Rugby/Hair";
inline constexpr const char* kHeart = "Sprites/Rugby/Heart";
inline constexpr const char* kBodyFolder = "Sprites/Rugby/Body";
inline constexpr const char* kBodySheet = "Sprites/Rugby/Body/Body";
inline constexpr const char* kSkinFolder = "Sprites/Rugby/Skin";
inline constexpr const char* kSkinSheet = "Sprites/Rugby/Skin/Skin";
inline constexpr const char* kRunnerController = "Animations/Rugby/Runner";

/// Frames of the runner's body (his legs in two strides) and of his skin (head and arms).
enum BodyFrame { kStrideA, kStrideB, kBodyFrames };
enum SkinFrame { kCarry, kReceive, kSkinFrames };

/// Sizes in the screen's units.
inline constexpr float kRunnerWidth = 0.84f;
inline constexpr float kRunnerHeight = 0.92f;
inline constexpr Vector2 kRunnerBox{0.6f, 0.7f};
inline constexpr float kDefenderSize = 0.96f;
inline constexpr Vector2 kDefenderBox{0.9f, 0.6f};
inline constexpr float kBallLength = 0.4f;
inline constexpr float kBallRadius = 0.15f;
/// The ball's flight: its mass takes the pass's push; the pull back down the pitch brings a pass
/// round to the teammate running behind.
inline constexpr float kBallMass = 1.05f;
inline constexpr float kBallGravity = 0.5f;

void RegisterRugbyArt();
void RegisterRugbyTemplates();

}  // namespace qv::rugby
