// The skeleton every game's template starts from: the tutorial overlay ("Tutorial" with "BG" and
// "Cartridge"), a world-space "Canvas" the size of one screen holding the main text pair with its
// hurry icon and the tutorial texts, and a sprite mask over the screen. A game's template builder
// calls BuildGameSkeleton first, then adds its own parts and its Game component.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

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

/// Fills `root` with the shared parts. Call it first in every game template builder.
GameSkeleton BuildGameSkeleton(GameObject& root);

/// A label and its outline twin "<name>Fill" under `parent` (canvas units): the dark label is drawn
/// a few units down and right of the white twin, which comes after it and so in front.
struct TextPair {
  Text* text = nullptr;
  Text* fill = nullptr;
};
TextPair CreateTextPair(const std::string& name, GameObject* parent, Vector2 position, Vector2 size, int fontSize,
                        bool bold = true);
/// The same with the twin named `fillName` (e.g. "TextFill", "FlashFill").
TextPair CreateTextPair(const std::string& name, const std::string& fillName, GameObject* parent, Vector2 position,
                        Vector2 size, int fontSize, bool bold = true);

/// Registers the sprites the skeleton draws with ("Sprites/Screen/Mask", "Sprites/Tutorial/BG",
/// "Sprites/Game/HurryIcon"). Idempotent.
void RegisterSkeletonSprites();

}  // namespace qv
