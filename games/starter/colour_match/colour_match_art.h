// The resource paths of Colour Match's painted sprites, and the call that registers them with the
// game's two own sounds ("Sounds/basicclick", "Sounds/reset").
#pragma once

namespace qv {

inline constexpr const char* kSquareSpritePath = "Sprites/ColourMatch/Square";
inline constexpr const char* kBoardSpritePath = "Sprites/ColourMatch/Board";
inline constexpr const char* kBackdropSpritePath = "Sprites/ColourMatch/Backdrop";
inline constexpr const char* kDialSpritePath = "Sprites/ColourMatch/Dial";
inline constexpr const char* kSweepSpritePath = "Sprites/ColourMatch/Sweep";

/// Idempotent.
void RegisterColourMatchArt();

}  // namespace qv
