// Small builders for scene layouts written in code: a canvas, a rectangle, a text, an image, a
// button with its label. Each returns the component so the caller can go on setting it up.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/text/fonts.h"
#include "engine/text/text_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qv {

class Canvas;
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
                 Color color = Color::white(), TextAnchor alignment = TextAnchor::MiddleCenter,
                 FontStyle style = FontStyle::Normal);
Image* CreateImage(const std::string& name, GameObject* parent, const UiRect& rect, const Sprite* sprite,
                   Color color = Color::white());
/// A button: an image (sprite or plain colour) with a centred child "Text" holding the label.
Button* CreateButton(const std::string& name, GameObject* parent, const UiRect& rect, const Sprite* sprite, Color color,
                     const std::string& label, int fontSize, Color labelColor = Color::white());

/// A text that only shows: presses go through it to what lies below.
struct LabelDef {
  std::string name;
  UiRect rect{};
  std::string text{};
  int fontSize = 24;
  Color colour = Color::white();
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontStyle style = FontStyle::Bold;
  HorizontalWrapMode overflow = HorizontalWrapMode::Overflow;
};
Text* CreateLabel(GameObject* parent, const LabelDef& def);

/// An image that only shows: the sprite itself, or the resource at `path`, or (neither) a plain
/// rectangle of the colour.
struct PictureDef {
  std::string name;
  UiRect rect{};
  const Sprite* sprite = nullptr;
  std::string path{};
  Color colour = Color::white();
  ImageType type = ImageType::Simple;
};
Image* CreatePicture(GameObject* parent, const PictureDef& def);

/// A text and its outline twin, always given the same string: the game templates, the run's
/// heads-up display, its overlay and the menus all make them here. One of the two is drawn behind
/// the other, `shadow` canvas units down and right, and both take no presses.
enum class PairBehind {
  Fill,  // the twin is the outline behind the text (the usual pair)
  Text,  // the text is behind and the twin is the face drawn over it
};
enum class PairShape {
  /// Both under `parent`, the one behind first; both keep the same anchored position (the behind
  /// one is shifted by its pivot), so moving them together keeps the outline in place.
  Siblings,
  /// The twin is a child of the text, which must then be the one behind (a child draws over its
  /// parent): the shape of the point pop-up and the run's overlay.
  Child,
};
struct TextPairDef {
  std::string name;
  std::string fillName{};  // empty: "<name>Fill"
  UiRect rect{};
  std::string text{};
  int fontSize = 40;
  FontStyle style = FontStyle::Bold;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  Color colour = Color::white();      // of the text named `name`
  Color fillColour = Color::white();  // of its twin
  float shadow = 0.f;
  PairBehind behind = PairBehind::Fill;
  PairShape shape = PairShape::Siblings;
  HorizontalWrapMode overflow = HorizontalWrapMode::Wrap;
};
struct TextPair {
  Text* text = nullptr;
  Text* fill = nullptr;
  /// Sets both strings.
  void Set(const std::string& value) const;
};
TextPair CreateTextPair(GameObject* parent, const TextPairDef& def);

}  // namespace qv
