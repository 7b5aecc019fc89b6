// The shared content of the mini-games, registered under the resource paths the base and the
// games load: the prize templates, the point pop-up, the cartridge pictures and the sounds.
#pragma once

#include <optional>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace qv {

class Painter;

/// Everything below (and the skeleton's sprites). Idempotent.
void RegisterGameSharedContent();

/// "Prefabs/Powerups/Coin", "Life", "Slow", "Points", "CoinBag": a painted sprite, a trigger
/// circle, the tag "Powerup"; and their sprites "Sprites/Powerups/<name>".
void RegisterPrizeTemplates();
/// "Prefabs/ScoreText": a world-space label with its twin "Fill".
void RegisterScoreText();
/// "Sprites/Cartridges/<title>" for every catalogue title, and "Sprites/Cartridges/Locked" (idempotent).
void RegisterCartridgeSprites();
/// "Sounds/blip", "go", "newgame", "Warning", "lostlife", "coinspawn", "powerup", "gameloaded".
void RegisterGameSounds();

/// The body colour of a title's cartridge: one hue per catalogue place; grey for others.
Color CartridgeColour(std::string_view title);

/// A heart as the prizes and the games' life markers draw it, in the painter's pixels: two lobes
/// and the point below them, an optional shine on the left lobe, then an outline.
struct HeartShape {
  Vector2 leftLobe;
  Vector2 rightLobe;
  float lobeRadius = 0.f;
  float baseY = 0.f;      // where the point's triangle meets the lobes
  float baseLeft = 0.f;   // its left and right ends
  float baseRight = 0.f;
  Vector2 tip;
  Color colour = Color::white();
  float outlineWidth = 0.f;
  Color outlineColour = Color::black();
  std::optional<Color> shine{};
  Vector2 shineAt{};
  Vector2 shineRadii{};
};
void PaintHeart(Painter& p, const HeartShape& heart);

/// Sizes the pictures are made at, in screen units.
inline constexpr float kPrizeDiameter = 0.8f;
inline constexpr float kPrizeTriggerRadius = 0.36f;
inline constexpr int kCartridgePixelWidth = 128;
inline constexpr int kCartridgePixelHeight = 160;
inline constexpr float kCartridgePixelsPerUnit = 48.f;

}  // namespace qv
