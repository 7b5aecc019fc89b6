// The resource paths of Crossing's painted sprites, and the call that registers their recipes.
#pragma once

#include <array>

#include "engine/math/vector.h"

namespace qv::crossing {

inline constexpr const char* kRoadSprite = "Sprites/Crossing/Road";
/// Standing, then the two walking steps.
inline constexpr std::array<const char*, 3> kWalkerSprites{
    "Sprites/Crossing/WalkerIdle", "Sprites/Crossing/WalkerStep1", "Sprites/Crossing/WalkerStep2"};
inline constexpr const char* kHeartSprite = "Sprites/Crossing/Heart";
inline constexpr const char* kBikeSprite = "Sprites/Crossing/Bike";
inline constexpr const char* kCarSprite = "Sprites/Crossing/Car";
inline constexpr const char* kLorrySprite = "Sprites/Crossing/Lorry";
/// Earth Defence's alert sign; painted here only when that game has not registered it.
inline constexpr const char* kAlertSprite = "Sprites/Earth/Alert";

/// Apart along the walker's row of hearts; the hearts shown sit centred over the walker.
inline constexpr float kHeartSpacing = 0.36f;
/// Where heart `index` of the `shown` ones sits along the row, the row centred on 0.
constexpr float HeartX(int index, int shown) {
  return (static_cast<float>(index) - 0.5f * static_cast<float>(shown - 1)) * kHeartSpacing;
}

/// A pivot on the bottom centre, `pixelsBelow` pixels above the bottom edge.
Vector2 WheelPivot(int heightPx, float pixelsBelow);

/// Registers every sprite above. Idempotent through the caller.
void RegisterCrossingArt();

}  // namespace qv::crossing
