// The skeleton every game's template starts from: the tutorial overlay ("Tutorial" with "BG" and
// "Cartridge"), a world-space "Canvas" the size of one screen holding the main text pair with its
// hurry icon and the tutorial texts, and a sprite mask over the screen. A game's template builder
// calls BuildGameSkeleton first, then adds its own parts and its Game component.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_builder.h"

namespace qv {

class Canvas;
class Text;

/// Canvas units per screen-local unit: the game's canvas is scaled by the inverse.
inline constexpr float kCanvasUnitsPerUnit = 100.f;

/// The parts the skeleton made, for the game's builder to add to.
struct GameSkeleton {
  GameObject* tutorial = nullptr;    // "Tutorial": the overlay's sprites (hidden until the countdown)
  GameObject* canvas = nullptr;      // "Canvas": world-space, one screen in size, canvas units
  GameObject* mainText = nullptr;    // "Canvas/MainText": local units are the screen's units
  GameObject* tutorialText = nullptr;  // "Canvas/Tutorial"
  GameObject* mask = nullptr;        // "Mask": the sprite mask over the screen
};

/// Only the world-space "Canvas" with the main text pair and hurry icon ("Canvas/MainText/Text",
/// "TextFill", "HurryIcon"): what the loading screen, which has no tutorial, needs.
GameObject* BuildGameCanvas(GameObject& root);

/// The words the main text pair holds as the template stands: what a danger warning shows in a
/// game that sets no words of its own.
void SetMainTextWords(const GameSkeleton& skeleton, const std::string& words);

/// Fills `root` with the shared parts. Call it first in every game template builder.
GameSkeleton BuildGameSkeleton(GameObject& root);

/// Moves the base's texts after the game's own parts, so that they draw in front of them: call it
/// once the builder has added its objects.
void KeepTextsInFront(const GameSkeleton& skeleton);

/// The look of a game's text pairs (CreateTextPair in engine/ui/ui_builder.h): grey bold text of
/// `fontSize` centred at `position` (canvas units), its white twin "<name>Fill" drawn behind, 5
/// canvas units down and right. Change the returned fields for another shadow, or set
/// `behind = PairBehind::Text` for a light twin in front (a label on a dark ground).
TextPairDef GameTextPair(std::string name, Vector2 position, Vector2 size, int fontSize);

/// Registers the sprites the skeleton draws with ("Sprites/Screen/Mask", "Sprites/Game/TutorialBG",
/// "Sprites/Game/HurryIcon"). Idempotent.
void RegisterSkeletonSprites();

}  // namespace qv
