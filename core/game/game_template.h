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

/// A label and its outline twin "<name>Fill" under `parent` (canvas units). Both sit at the same
/// position (games and warnings move them together); the twin is drawn `shadow` canvas units down
/// and right, behind the label, or in front of it with `fillInFront` (a light label on a dark
/// ground). Twins that always share one colour take no shadow.
struct TextPair {
  Text* text = nullptr;
  Text* fill = nullptr;
};
struct TextPairStyle {
  int fontSize = 40;
  bool bold = true;
  float shadow = 5.f;
  bool fillInFront = false;
};
TextPair CreateTextPair(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                        const TextPairStyle& style);
/// The same with the twin named `fillName` (e.g. "TextFill", "FlashFill").
TextPair CreateTextPair(const std::string& name, const std::string& fillName, GameObject* parent, Vector2 position,
                        Vector2 size, const TextPairStyle& style);

/// Registers the sprites the skeleton draws with ("Sprites/Screen/Mask", "Sprites/Tutorial/BG",
/// "Sprites/Game/HurryIcon"). Idempotent.
void RegisterSkeletonSprites();

}  // namespace qv
