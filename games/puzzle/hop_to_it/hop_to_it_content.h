// The resource paths of Hop To It's own content, the places of its parts in the game's units (a
// screen is 9.6 x 7.2 around the origin) and the functions that register its art and templates.
#pragma once

#include "engine/math/vector.h"

namespace qv::hop {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Hop To It";
inline constexpr const char* kLilyTemplate = "Prefabs/FrogHop/Lilypad";
inline constexpr const char* kFishTemplate = "Prefabs/FrogHop/JumpFish";
inline constexpr const char* kFishController = "Animations/FrogHop/JumpFish";

inline constexpr const char* kPond = "Sprites/FrogHop/Pond";
inline constexpr const char* kFish = "Sprites/FrogHop/Fish";
inline constexpr const char* kArc = "Sprites/FrogHop/JumpBar";
inline constexpr const char* kArrow = "Sprites/FrogHop/AngleArrow";
inline constexpr const char* kPowerBar = "Sprites/FrogHop/PowerBar";
inline constexpr const char* kPowerArrow = "Sprites/FrogHop/PowerArrow";
inline constexpr const char* kTarget = "Sprites/FrogHop/JumpTarget";
inline constexpr const char* kHeart = "Sprites/FrogHop/Heart";
/// Sheets, each in its own folder: the frog's four poses and the pads' three looks.
inline constexpr const char* kFrogSheet = "Sprites/FrogHop/Frog";
inline constexpr const char* kLilySheet = "Sprites/FrogHop/Lilypad";
inline constexpr int kFrogPoses = 4;
inline constexpr int kLilyLooks = 3;

// The frog and its gauges (the gauges' places are in the frog's frame).
inline constexpr Vector3 kFrogStart{-1.f, -0.54f, 0.f};
inline constexpr float kFrogRadius = 0.27f;
inline constexpr Vector2 kFrogColliderOffset{0.f, -0.13f};  // its feet rest just above the pad's trigger
inline constexpr Vector3 kAnglePos{0.35f, 0.3f, 0.f};
inline constexpr float kArrowLength = 1.1f;
inline constexpr Vector3 kPowerPos{-0.8f, 0.45f, 0.f};
inline constexpr Vector3 kPowerArrowStart{0.12f, -0.363f, 0.f};
inline constexpr Vector3 kTargetStart{0.f, -0.55f, 0.f};

// Pads, fish and the water.
inline constexpr float kPadY = -1.1f;
inline constexpr Vector2 kPadTrigger{1.4f, 0.3f};
inline constexpr Vector2 kPadTriggerOffset{0.f, -0.09f};
inline constexpr Vector3 kPowerPosOnPad{0.f, 0.55f, 0.f};
inline constexpr float kFishY = -1.84f;
inline constexpr float kFishRise = 1.35f;  // a leap's height above the fish's place
inline constexpr float kWaterY = -1.2f;
inline constexpr Vector3 kFirstHeart{-4.25f, 3.2f, 0.f};
inline constexpr float kHeartApart = 0.55f;

// Sorting orders on the screen's layer.
inline constexpr int kPondOrder = 0;
inline constexpr int kFishOrder = 2;
inline constexpr int kPadOrder = 3;
inline constexpr int kTargetOrder = 4;
inline constexpr int kPrizeOrder = 5;
inline constexpr int kFrogOrder = 6;
inline constexpr int kGaugeOrder = 7;
inline constexpr int kHeartOrder = 9;

/// Sprites and the sounds "frogjump", "castsplash" and "splash". Idempotent.
void RegisterHopToItArt();
/// The game, pad and fish templates and the fish's animator controller. Idempotent.
void RegisterHopToItTemplates();

}  // namespace qv::hop
