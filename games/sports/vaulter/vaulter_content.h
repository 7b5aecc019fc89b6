// The resource paths of Vaulter, the sizes its pictures are painted at, the places of the track's
// parts, and the functions that register its content: the painted sprites (vaulter_art.cpp), the
// template and the runner's animations (vaulter_template.cpp).
#pragma once

#include "engine/math/vector.h"

namespace qv::vaulter {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Vaulter";
inline constexpr const char* kStadium = "Sprites/Vaulter/Stadium";
inline constexpr const char* kTrack = "Sprites/Vaulter/Track";
inline constexpr const char* kBar = "Sprites/Vaulter/Bar";
inline constexpr const char* kLine = "Sprites/Vaulter/ClickLine";
inline constexpr const char* kPole = "Sprites/Vaulter/Pole";
inline constexpr const char* kHeart = "Sprites/Vaulter/Heart";
inline constexpr const char* kRunnerFolder = "Sprites/Vaulter/Runner";
inline constexpr const char* kRunnerSheet = "Sprites/Vaulter/Runner/Runner";
inline constexpr const char* kRunnerController = "Animations/Vaulter/Runner";

/// Frames of the runner's sheet: three strides, then the swing on the pole.
enum RunnerFrame { kStrideA, kStrideB, kStrideC, kSwing, kRunnerFrames };

/// Sizes in the screen's units.
inline constexpr float kRunnerWidth = 1.2f;
inline constexpr float kRunnerHeight = 1.6f;
inline constexpr float kPoleLength = 2.f;
/// The runner's body: his mass and gravity decide how far the release force carries him.
inline constexpr float kRunnerMass = 6.f;
inline constexpr float kRunnerGravity = 0.45f;
/// The track on the mat, in the mat's units: from its start to its end, its top.
inline constexpr float kTrackStart = -18.f;
inline constexpr float kTrackEnd = 7.f;
inline constexpr float kTrackTop = -1.3f;
inline constexpr float kTrackDepth = 0.9f;
/// The landing pad, drawn on the track: from, to and its top.
inline constexpr float kPadStart = -2.55f;
inline constexpr float kPadEnd = 0.8f;
inline constexpr float kPadTop = -0.85f;
/// The bar's parts: the crossbar at the object's place, the uprights down to the track.
inline constexpr float kBarY = -0.2f;
inline constexpr float kBarWidth = 1.3f;

void RegisterVaulterArt();
void RegisterVaulterTemplates();

}  // namespace qv::vaulter
