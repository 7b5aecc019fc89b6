// The resource paths of Turnip Farmer's own content, the places of the field's parts in the
// game's units, and the functions that register the painted sprites, sounds and templates.
#pragma once

#include "engine/math/vector.h"

namespace qv::turnip {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Turnip Farmer";
inline constexpr const char* kTurnipTemplate = "Prefabs/Farming/Turnip";
inline constexpr const char* kPlantIndTemplate = "Prefabs/Farming/PlantInd";
inline constexpr const char* kTurnipController = "Animations/Farming/Turnip";
inline constexpr const char* kFarmerController = "Animations/Farming/Farmer";

inline constexpr const char* kBackground = "Sprites/Farming/Background";
inline constexpr const char* kSoil = "Sprites/Farming/Soil";
inline constexpr const char* kSoilFlash = "Sprites/Farming/SoilFlash";
inline constexpr const char* kTurnipFlash = "Sprites/Farming/TurnipFlash";
inline constexpr const char* kTruck = "Sprites/Farming/Truck";
inline constexpr const char* kClockFace = "Sprites/Farming/ClockFace";
inline constexpr const char* kClockBack = "Sprites/Farming/ClockBack";
/// Sheets, each in its own folder: the turnip's pictures and the farmhand's.
inline constexpr const char* kTurnipSheet = "Sprites/Farming/Turnip";
inline constexpr const char* kFarmerSheet = "Sprites/Farming/Farmer";

/// The turnip sheet's pictures, by what they show.
enum TurnipFrame : int {
  kSeedFrame = 0,
  kSproutFrame,      // first thirst: a small sprout, drooping
  kSproutUpFrame,    // growing after the first watering
  kYoungFrame,       // second thirst
  kYoungUpFrame,     // growing after the second watering
  kGrownFrame,       // ready: the root shows above the soil
  kDeadSproutFrame,  // dried out after the first thirst
  kDeadYoungFrame,   // dried out after the second
  kPulledFrame,      // out of the ground: carried to the truck and lying in it
  kTurnipFrameCount
};
inline constexpr int kFarmerFrameCount = 5;  // standing, then four walking steps

// Places in the game's units (a screen is 9.6 x 7.2 around the origin).
inline constexpr int kTileCount = 5;
inline constexpr float kTileFirstX = -2.4f;
inline constexpr float kTileApart = 1.2f;
inline constexpr float kTileY = 0.75f;
inline constexpr Vector2 kTileSize{1.1f, 0.8f};
inline constexpr Vector2 kTileTapSize{1.15f, 0.9f};
/// The tap area above a tile where its turnip's leaves stand (tagged "rt").
inline constexpr Vector2 kLeavesTapOffset{0.f, 0.8f};
inline constexpr Vector2 kLeavesTapSize{1.15f, 0.8f};
inline constexpr Vector3 kFarmerStart{0.f, -0.55f, 0.f};
inline constexpr Vector3 kHoldPos{0.38f, -0.05f, 0.f};
inline constexpr Vector3 kTruckPos{-3.55f, -2.3f, 0.f};
inline constexpr Vector3 kTruckBackPos{-0.45f, 0.05f, 0.f};
inline constexpr Vector3 kTruckTargetPos{7.6f, -2.3f, 0.f};
inline constexpr Vector3 kScorePos{0.f, -1.7f, 0.f};
/// The dead-turnip spots stand on a shelf right of the bed, above the farmhand's head as he
/// delivers to them, each in a pale frame that a withered turnip stands out on.
inline constexpr float kDeadY = 0.62f;
inline constexpr float kDeadX[3] = {3.42f, 3.9f, 4.38f};  // "Dead/1", "Dead/2", "Dead/3"
inline constexpr Vector2 kDeadFrameSize{0.44f, 0.7f};
inline constexpr float kDeadFrameMiddleAbove = 0.05f;  // the frame's middle above its spot

// Sorting orders on the screen's layer (the game sets the carried and loaded turnips itself).
inline constexpr int kBackgroundOrder = 0;
inline constexpr int kSoilOrder = 1;
inline constexpr int kSoilFlashOrder = 2;
inline constexpr int kTurnipOrder = 3;
inline constexpr int kTurnipFlashOrder = 4;
inline constexpr int kFarmerOrder = 5;
inline constexpr int kTruckOrder = 8;
inline constexpr int kPrizeOrder = 11;

/// Sprites and the sounds "truck" and "waterplant". Idempotent.
void RegisterTurnipFarmerArt();
/// The game, turnip and water clock templates and the two animator controllers. Idempotent.
void RegisterTurnipFarmerTemplates();

}  // namespace qv::turnip
