// Swapper's resource paths, where its parts sit on the screen (9.6 x 7.2 around the origin) and in
// what order they draw, and the functions that register its art and templates.
#pragma once

#include "core/game/game.h"
#include "engine/math/vector.h"

namespace qv::swapper {

inline constexpr const char* kGameTemplate = "Prefabs/Games/Swapper";
inline constexpr const char* kGemTemplate = "Prefabs/Swapper/Gem";
/// The four gems, in the order the colour letters index them: "G", "O", "P", "Y".
inline constexpr const char* kGemSheet = "Sprites/Swapper/Gems";
inline constexpr const char* kSelected = "Sprites/Swapper/Selected";
inline constexpr const char* kBackdrop = "Sprites/Swapper/Backdrop";
inline constexpr const char* kBoard = "Sprites/Swapper/Board";
inline constexpr const char* kDial = "Sprites/Swapper/Dial";
inline constexpr const char* kSweep = "Sprites/Swapper/Sweep";
inline constexpr int kGemCount = 4;

/// The board, 4 x 4 at a pitch of 1.016 centred on "Grid", stands left of the middle; the clock
/// and the lives stand to its right.
inline constexpr Vector3 kGridPosition{-1.35f, -0.45f, 0.f};
inline constexpr float kGemDrawn = 0.9f;
inline constexpr float kBoardSide = 4.35f;
/// The clock dial and the lives below it, in canvas units (100 per screen unit).
inline constexpr Vector2 kClockCentre{300.f, 70.f};
inline constexpr float kClockDiameter = 180.f;
inline constexpr Vector2 kLivesOffset{0.f, -185.f};

// Orders on the screen's layer. A gem that moves is raised to 3 and stays there.
inline constexpr int kBackdropOrder = -2;
inline constexpr int kBoardOrder = -1;
inline constexpr int kGemOrder = 1;
inline constexpr int kSelectedOrder = 4;
inline constexpr int kPrizeOrder = 5;
inline constexpr int kDialOrder = 6;
inline constexpr int kClockCanvasOrder = Game::kTutorialOrder - 1;

/// Sprites and the sound "gem". Idempotent.
void RegisterSwapperArt();
/// The game and gem templates. Idempotent.
void RegisterSwapperTemplates();

}  // namespace qv::swapper
