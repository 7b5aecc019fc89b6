// The how-to-play pictures, painted from the play scene's own pieces (its television sets, the
// heads-up display, the prizes, the cartridges): four screens, a tap on one, lives, the score and
// level bar, the switch bar, power-ups and coins. Page n's picture is the n-th sprite of the folder.
#pragma once

#include <memory>

#include "engine/math/vector.h"

namespace qv {

class Board;
class Sprite;

/// The pictures' folder: "Page0" to "Page7", and nothing else, so the folder's order is the pages'.
inline constexpr const char* kTutorialPictureFolder = "Sprites/Tutorial";
/// The last page's arrow and the shop's machine, outside the pictures' folder.
inline constexpr const char* kTutorialArrowSprite = "Sprites/TutorialParts/Arrow";
inline constexpr const char* kTutorialMachineSprite = "Sprites/TutorialParts/Machine";
/// A picture's size in canvas units and in its own pixels: the play screen's shape, a little smaller.
inline constexpr Vector2 kTutorialPictureSize{640.f, 360.f};
inline constexpr int kTutorialPictureCount = 8;

/// Registers the pictures and the two parts (idempotent); the pieces they are made of are
/// registered with them.
void RegisterTutorialArt();
/// Draws page `page`'s picture on `board` (a board of kTutorialPictureSize; another page draws
/// nothing): the recipe RegisterTutorialArt registers, for a board that gathers or composes.
void DrawTutorialPicture(Board& board, int page);
/// Paints page `page`'s picture afresh (0 to 7; another page gives an empty picture). The pieces
/// must be registered (RegisterTutorialArt).
std::unique_ptr<Sprite> PaintTutorialPicture(int page);

}  // namespace qv
