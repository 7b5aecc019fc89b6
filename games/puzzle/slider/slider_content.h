// The resource paths of Slider's own content, the places of its parts in the game's units (a
// screen is 9.6 x 7.2 around the origin) and the functions that register its art and templates.
#pragma once

#include <string>

#include "engine/math/vector.h"

namespace qv::slider {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Slider";
inline constexpr const char* kSquareTemplate = "Prefabs/Slider/SliderSquare";
/// A picture's sheet folder is this followed by its number, 1 to kPictures.
inline constexpr const char* kPictureFolder = "Sprites/Slider/Puzzle";
inline constexpr int kPictures = 4;
inline constexpr int kPiecesPerPicture = 9;  // the ninth, the empty corner's, is never shown

inline constexpr const char* kDesk = "Sprites/Slider/Desk";
inline constexpr const char* kBlank = "Sprites/Slider/Blank";
inline constexpr const char* kPrizePlate = "Sprites/Slider/PrizePlate";
inline constexpr const char* kTimerBack = "Sprites/Slider/TimerBack";
inline constexpr const char* kTimerFace = "Sprites/Slider/TimerFace";

inline std::string PictureFolder(int number) { return kPictureFolder + std::to_string(number); }

/// A tile's drawn side, a little under the cell pitch so the tiles stand apart.
inline constexpr float kTileSide = 1.375f;
inline constexpr Vector3 kPowerupPos{-3.45f, 0.35f, 0.f};
inline constexpr Vector2 kTimerCentre{345.f, 95.f};  // canvas units
inline constexpr Vector2 kTimerSize{150.f, 150.f};
inline constexpr Vector2 kLivesOffset{0.f, -150.f};  // from the clock's centre, canvas units
inline constexpr Vector3 kNumberPos{-0.44f, 0.42f, 0.f};  // in a tile

// Sorting orders on the screen's layer.
inline constexpr int kDeskOrder = 0;
inline constexpr int kPlateOrder = 1;
inline constexpr int kTileOrder = 3;
inline constexpr int kSlidingOrder = 4;  // the moving tile goes over its neighbours
inline constexpr int kNumberOrder = 6;
inline constexpr int kPrizeOrder = 8;

/// Sprites. Idempotent.
void RegisterSliderArt();
/// The game and tile templates. Idempotent.
void RegisterSliderTemplates();

}  // namespace qv::slider
