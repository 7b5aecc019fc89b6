// Train Conductor's resource paths, the shape of a train (its parts along the route), where the
// hearts stand and in what order things draw, and the functions that register its art and templates.
#pragma once

#include <array>

#include "engine/math/vector.h"

namespace qv::train {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Train Conductor";
inline constexpr const char* kAlertTemplate = "Prefabs/Earth/Alert";
/// The templates of the colours "R", "W", "G", "P", in that order.
inline constexpr std::array<const char*, 4> kTrainTemplates{"Prefabs/Train/RedTrain", "Prefabs/Train/WhiteTrain",
                                                            "Prefabs/Train/GreenTrain", "Prefabs/Train/PinkTrain"};
inline constexpr std::array<const char*, 4> kColourLetters{"R", "W", "G", "P"};
inline constexpr const char* kRunController = "Animations/Train/Runs";

inline constexpr const char* kBoardSprite = "Sprites/Train/Board";
inline constexpr const char* kEngineSheet = "Sprites/Train/Engines";  // one per colour, as above
inline constexpr const char* kCoachSheet = "Sprites/Train/Coaches";
inline constexpr const char* kHeartSprite = "Sprites/Train/Heart";
/// Earth Defence's alert sign; painted here only when no other game registered it first.
inline constexpr const char* kAlertSprite = "Sprites/Earth/Alert";

/// The parts of a train, front first, and how far each rides behind the engine along the route.
inline constexpr std::array<const char*, 3> kPartNames{"Engine", "Coach1", "Coach2"};
inline constexpr std::array<float, 3> kPartBehind{0.f, 0.9f, 1.7f};
inline constexpr Vector2 kEngineSize{0.86f, 0.46f};
inline constexpr Vector2 kCoachSize{0.72f, 0.46f};
/// The contact boxes sit a little inside the drawn parts, so trains on neighbouring tracks and
/// the coaches of one train never touch.
inline constexpr Vector2 kEngineBox{0.8f, 0.4f};
inline constexpr Vector2 kCoachBox{0.66f, 0.4f};
/// "Engine/Front": the point ahead of the engine the look-ahead aims through.
inline constexpr float kFrontAhead = 0.5f;
/// A prize riding on the engine, at this share of its size.
inline constexpr float kPrizeScale = 0.5f;
inline constexpr float kPrizeApart = 0.2f;

/// The hearts, in a row at the top between the two station lines.
inline constexpr Vector3 kFirstHeart{-0.45f, 3.15f, 0.f};
inline constexpr float kHeartApart = 0.45f;
inline constexpr float kHeartSide = 0.38f;

// Orders on the screen's layer.
inline constexpr int kBoardOrder = -10;
inline constexpr int kCoachOrder = -2;
inline constexpr int kEngineOrder = -1;  // prizes keep their template's order 0, above it
inline constexpr int kAlertOrder = 6;
inline constexpr int kHeartOrder = 8;

/// Sprites and the sound "trainchug". Idempotent.
void RegisterTrainArt();
/// The run clips, the train and alert templates and the game's. Idempotent.
void RegisterTrainTemplates();

}  // namespace qv::train
