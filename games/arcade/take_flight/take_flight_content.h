// What Take Flight's templates, art and game agree on: resource paths and the sizes of the painted
// parts, in the game's units (the screen's: 9.6 x 7.2).
#pragma once

#include "engine/math/vector.h"

namespace qv::take_flight {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Take Flight";
inline constexpr const char* kCloudPrefabFolder = "Prefabs/Bird/Clouds";
inline constexpr const char* kBigCloudTemplate = "Prefabs/Bird/BigCloud";
inline constexpr const char* kDuckTemplate = "Prefabs/Bird/Duck";
inline constexpr const char* kAlertTemplate = "Prefabs/Earth/Alert";

inline constexpr const char* kSkySprite = "Sprites/Bird/Sky";
// Each sheet in a folder of its own, read back frame by frame with SheetFrame.
inline constexpr const char* kBirdFolder = "Sprites/Bird/Wings";
inline constexpr const char* kBirdSheet = "Sprites/Bird/Wings/Bird";
inline constexpr const char* kCloudFolder = "Sprites/Bird/Clouds";
inline constexpr const char* kCloudSheet = "Sprites/Bird/Clouds/Cloud";
inline constexpr const char* kBigCloudSprite = "Sprites/Bird/BigCloud";
inline constexpr const char* kDuckFolder = "Sprites/Bird/DuckWings";
inline constexpr const char* kDuckSheet = "Sprites/Bird/DuckWings/Duck";
inline constexpr const char* kAlertSprite = "Sprites/Earth/Alert";
inline constexpr const char* kEggSprite = "Sprites/Bird/Egg";
inline constexpr const char* kBirdController = "Animations/Bird/Bird";
inline constexpr const char* kDuckController = "Animations/Bird/Duck";

/// One background tile: the screen's width, and half the loop from -9.58 to 18.54, so two tiles
/// stacked fill the screen at every moment of the loop.
inline constexpr Vector2 kSkySize{9.6f, 14.06f};
/// The bird flies here, between the scoring lines of both waves: clouds score below -3.0 and ducks
/// above -1.0, and prizes are missed below -2.75, so every wave and prize passes through it first.
inline constexpr float kBirdY = -2.f;
inline constexpr Vector2 kBirdSize{1.3f, 1.1f};
inline constexpr float kBirdRadius = 0.42f;
/// A small cloud fits one lane (lanes are 2.9 apart); the big one spans two.
inline constexpr Vector2 kCloudSize{2.2f, 1.7f};
inline constexpr float kCloudRadius = 0.8f;
inline constexpr Vector2 kBigCloudSize{4.7f, 1.9f};
inline constexpr Vector2 kBigCloudBox{4.f, 1.35f};
inline constexpr Vector2 kDuckSize{1.3f, 1.2f};
inline constexpr float kDuckRadius = 0.45f;
inline constexpr Vector2 kAlertSize{0.9f, 0.9f};
inline constexpr Vector2 kEggSize{0.46f, 0.58f};
inline constexpr int kCloudKinds = 3;
inline constexpr int kWingFrames = 2;

void RegisterTakeFlightArt();
void RegisterTakeFlightTemplates();

}  // namespace qv::take_flight
