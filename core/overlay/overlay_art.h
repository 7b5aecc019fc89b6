// The painted pieces of the game-over overlay and its pop-ups: a rounded panel and a button face
// (both sliced, so one picture serves every size), the coin, the energy bolt, the video badge
// and the stored refill.
#pragma once

namespace qv {

namespace overlay_art {

inline constexpr const char* kPanel = "Sprites/Overlay/Panel";
inline constexpr const char* kButton = "Sprites/Overlay/Button";
inline constexpr const char* kCoin = "Sprites/Overlay/Coin";
inline constexpr const char* kBolt = "Sprites/Overlay/Bolt";
inline constexpr const char* kVideo = "Sprites/Overlay/Video";
/// A stored full refill: a charged cell with the bolt on it.
inline constexpr const char* kRefill = "Sprites/Overlay/Refill";

/// Nine-slice border of the panel and button sprites, in their pixels.
inline constexpr float kSliceBorder = 22.f;

}  // namespace overlay_art

/// Registers the sprites above; safe to call more than once.
void RegisterOverlayArt();

}  // namespace qv
