// The painted pictures, door clips, border template, sounds and music of the play scene, registered
// as resources once: television sets, screen backgrounds and doors, the heads-up display's icons.
#pragma once

namespace qv {

namespace play_art {

// World sprites (screen-local units unless said otherwise).
inline constexpr const char* kTvSet = "Sprites/Play/TVSet";
inline constexpr const char* kScreenGradient = "Sprites/Play/ScreenGradient";
inline constexpr const char* kScreenFill = "Sprites/Play/ScreenFill";
inline constexpr const char* kScreenGlow = "Sprites/Play/ScreenGlow";
inline constexpr const char* kDoor = "Sprites/Play/DoorLeft";
inline constexpr const char* kDoorRight = "Sprites/Play/DoorRight";
inline constexpr const char* kBorder = "Sprites/Play/Border";
inline constexpr const char* kPowerSides = "Sprites/Play/PowerSides";
inline constexpr const char* kBackdrop = "Sprites/Play/Backdrop";
// Heads-up display sprites.
inline constexpr const char* kPanel = "Sprites/Play/Panel";
inline constexpr const char* kFrame = "Sprites/Play/Frame";
inline constexpr const char* kSwapArrows = "Sprites/Play/SwapArrows";
inline constexpr const char* kPauseIcon = "Sprites/Play/PauseIcon";
inline constexpr const char* kCheck = "Sprites/Play/Check";
// The door controller of a screen and the music of the scene.
inline constexpr const char* kDoorController = "Animations/Play/Door";
inline constexpr const char* kMusic = "Sounds/PlayMusic";

/// Nine-slice border of the panel and frame sprites, in their pixels.
inline constexpr float kPanelBorder = 20.f;

}  // namespace play_art

/// Registers everything above, the template "Prefabs/Highlight" and the run controller's sounds
/// (those another module has not registered); safe to call more than once.
void RegisterPlayArt();

}  // namespace qv
