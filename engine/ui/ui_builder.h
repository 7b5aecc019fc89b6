// Small builders for scene layouts written in code: a canvas, a rectangle, a text, an image, a
// button with its label. Each returns the component so the caller can go on setting it up.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/text/text_layout.h"

namespace qv {

class Canvas;
class Text;
class Image;
class Button;
class Sprite;

/// Where a UI rectangle sits in its parent: anchors and pivot (0..1), offset and size in canvas units.
struct UiRect {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position;
  Vector2 size{100.f, 100.f};

  /// A rectangle of `size` centred at `position` from the parent's centre.
  static UiRect Centered(Vector2 position, Vector2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }
  /// Stretched over the whole parent.
  static UiRect Fill() { return {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {}, {}}; }
  /// Anchored at a point of the parent (0..1 each way), e.g. {1, 1} for the top-right corner.
  static UiRect At(Vector2 anchor, Vector2 position, Vector2 size) { return {anchor, anchor, anchor, position, size}; }
};

/// A screen-overlay canvas scaled from the 1334 x 750 reference.
Canvas* CreateOverlayCanvas(const std::string& name, GameObject* parent = nullptr, const std::string& sortingLayer = "Default",
                            int sortingOrder = 0);
/// An empty UI object with a RectTransform.
GameObject* CreateUiObject(const std::string& name, GameObject* parent, const UiRect& rect);
Text* CreateText(const std::string& name, GameObject* parent, const UiRect& rect, const std::string& text, int fontSize,
                 Color color = Color::white(), TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = false);
Image* CreateImage(const std::string& name, GameObject* parent, const UiRect& rect, const Sprite* sprite,
                   Color color = Color::white());
/// A button: an image (sprite or plain colour) with a centred child "Text" holding the label.
Button* CreateButton(const std::string& name, GameObject* parent, const UiRect& rect, const Sprite* sprite, Color color,
                     const std::string& label, int fontSize, Color labelColor = Color::white());

}  // namespace qv
