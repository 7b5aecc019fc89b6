// The resource paths of Time To Skate, the shape of its half-pipe, and the functions that register
// its content: the painted sprites (time_to_skate_art.cpp), the template and the ride's animations
// (time_to_skate_template.cpp). The art and the ride's clips share one curve, so the skater rolls
// on the wall that is drawn.
#pragma once

#include <cmath>

namespace qv::skate {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Time To Skate";
inline constexpr const char* kSkaterFolder = "Sprites/Halfpipe/Skater";
inline constexpr const char* kSkaterSheet = "Sprites/Halfpipe/Skater/Skater";
inline constexpr const char* kPark = "Sprites/Halfpipe/Park";
inline constexpr const char* kHeart = "Sprites/Powerups/Life";
inline constexpr const char* kSkaterController = "Animations/Halfpipe/Skater";

inline constexpr int kSkaterFrames = 14;
inline constexpr float kSkaterSize = 1.15f;  // one cell, in the screen's units

/// The path of the skater's middle, in the game's units: the lower half of a rounded box whose
/// walls stand upright at x = +-kLipX, as high as the decks.
inline constexpr float kLipX = 3.f;
inline constexpr float kDeckY = 1.3f;      // the skater's middle when it stands on a deck
inline constexpr float kPipeDepth = 2.55f; // from the decks to the bottom of the path
inline constexpr float kPipeRound = 1.4f;  // the curve's exponent: lower is rounder at the bottom
/// How far the drawn surface lies below the skater's middle, and how far the board is painted below
/// the middle of a pose at scale 1: the skater is drawn at their ratio, wheels on the ramp.
inline constexpr float kRideHeight = 0.56f;
inline constexpr float kBoardBelowMiddle = 0.47f;

/// The height of the path at x (|x| < kLipX).
inline float PipeY(float x) {
  const float u = std::fmin(std::fabs(x) / kLipX, 1.f);
  return kDeckY - kPipeDepth * std::pow(1.f - std::pow(u, kPipeRound), 1.f / kPipeRound);
}

/// The path's slope dy/dx at x (|x| < kLipX).
inline float PipeSlope(float x) {
  const float u = std::fmin(std::fabs(x) / kLipX, 0.9999f);
  const float inner = 1.f - std::pow(u, kPipeRound);
  const float s = kPipeDepth / kLipX * std::pow(inner, 1.f / kPipeRound - 1.f) * std::pow(u, kPipeRound - 1.f);
  return x < 0.f ? -s : s;
}

void RegisterSkateArt();
void RegisterSkateTemplates();

}  // namespace qv::skate
