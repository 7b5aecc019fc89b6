// The shared content of the mini-games, registered under the resource paths the base and the
// games load: the prize templates, the point pop-up, the cartridge pictures and the sounds.
#pragma once

#include <string_view>

#include "engine/math/color.h"

namespace qv {

/// Everything below (and the skeleton's sprites). Idempotent.
void RegisterGameSharedContent();

/// "Prefabs/Powerups/Coin", "Life", "Slow", "Points", "CoinBag": a painted sprite, a trigger
/// circle, the tag "Powerup"; and their sprites "Sprites/Powerups/<name>".
void RegisterPrizeTemplates();
/// "Prefabs/ScoreText": a world-space label with its twin "Fill".
void RegisterScoreText();
/// "Sprites/Cartridges/<title>" for every catalogue title, and "Sprites/Cartridges/Locked".
void RegisterCartridgeSprites();
/// "Sounds/blip", "go", "newgame", "Warning", "lostlife", "coinspawn", "powerup", "gameloaded".
void RegisterGameSounds();

/// The body colour of a title's cartridge: one hue per catalogue place; grey for others.
Color CartridgeColour(std::string_view title);

/// Sizes the pictures are made at, in screen units.
inline constexpr float kPrizeDiameter = 0.8f;
inline constexpr float kPrizeTriggerRadius = 0.36f;
inline constexpr int kCartridgePixelWidth = 128;
inline constexpr int kCartridgePixelHeight = 160;
inline constexpr float kCartridgePixelsPerUnit = 48.f;

}  // namespace qv
