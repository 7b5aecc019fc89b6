// The resource paths of Fishing's painted sprites, the sizes the template builds around them, and
// the call that registers their recipes and the game's own sounds.
#pragma once

#include "engine/math/vector.h"

namespace qv::fishing {

inline constexpr const char* kBackgroundSprite = "Sprites/Fishing/Lake";
inline constexpr const char* kFisherSprite = "Sprites/Fishing/Fisher";
inline constexpr const char* kRodSprite = "Sprites/Fishing/Rod";
inline constexpr const char* kHookSprite = "Sprites/Fishing/Hook";
inline constexpr const char* kFishSprite = "Sprites/Fishing/Fish";
inline constexpr const char* kBootSprite = "Sprites/Fishing/Boot";
inline constexpr const char* kCanSprite = "Sprites/Fishing/Can";
inline constexpr const char* kBottleSprite = "Sprites/Fishing/Bottle";
inline constexpr const char* kSlotSprite = "Sprites/Fishing/Slot";
inline constexpr const char* kDialSprite = "Sprites/Fishing/Dial";
inline constexpr const char* kDialBackSprite = "Sprites/Fishing/DialBack";

/// The rod, drawn pointing along +x from its handle at the pivot.
inline constexpr float kRodLength = 1.7f;
/// The jetty's deck, where the fisher stands.
inline constexpr float kDeckY = 0.95f;
inline constexpr float kJettyEndX = -2.45f;
/// Sizes of the contact boxes, in the game's units.
inline constexpr Vector2 kFishBox{0.95f, 0.5f};
inline constexpr Vector2 kBootBox{0.6f, 0.6f};
inline constexpr Vector2 kCanBox{0.4f, 0.55f};
inline constexpr Vector2 kBottleBox{0.32f, 0.75f};

/// Registers every sprite above and the sounds "castsplash" and "splash". Idempotent.
void RegisterFishingArt();

}  // namespace qv::fishing
