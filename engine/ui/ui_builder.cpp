/*
 * Builds UI objects in layers: CreateUiObject makes an object with its rectangle, CreateText and
 * CreateImage put a graphic on one, and the label, picture, button and text pair builders rest on
 * those two. CreateOverlayCanvas stands apart and makes a root for them to be placed under. The
 * definition structs are read once during the call, so later changes go through the returned
 * components.
 */
#include "engine/ui/ui_builder.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"

namespace qv {

Canvas* CreateOverlayCanvas(const std::string& name, GameObject* parent, const std::string& sortingLayer,
                            int sortingOrder) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<RectTransform>();
  Canvas* canvas = go->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  canvas->sortingLayerName = sortingLayer;
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

GameObject* CreateUiObject(const std::string& name, GameObject* parent, const UiRect& r) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = r.anchorMin;
  rt->anchorMax = r.anchorMax;
  rt->pivot = r.pivot;
  rt->anchoredPosition = r.position;
  rt->sizeDelta = r.size;
  return go;
}

Text* CreateText(const std::string& name, GameObject* parent, const UiRect& rect, const std::string& text, int fontSize,
                 Color color, TextAnchor alignment, FontStyle style) {
  Text* t = CreateUiObject(name, parent, rect)->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  t->bold = style == FontStyle::Bold;
  return t;
}

Image* CreateImage(const std::string& name, GameObject* parent, const UiRect& rect, const Sprite* sprite, Color color) {
  Image* image = CreateUiObject(name, parent, rect)->AddComponent<Image>();
  image->sprite = sprite;
  image->color = color;
  return image;
}

Button* CreateButton(const std::string& name, GameObject* parent, const UiRect& rect, const Sprite* sprite, Color color,
                     const std::string& label, int fontSize, Color labelColor) {
  Image* image = CreateImage(name, parent, rect, sprite, color);
  // The button sits on the image's own object, so the same image is its look and the graphic it
  // tints.
  Button* button = image->gameObject().AddComponent<Button>();
  button->targetGraphic = image;
  Text* text = CreateText("Text", &image->gameObject(), UiRect::Fill(), label, fontSize, labelColor);
  // The label fills the whole button, so with its raycasts off the pointer hits the image beneath
  // instead.
  text->raycastTarget = false;
  return button;
}

Text* CreateLabel(GameObject* parent, const LabelDef& def) {
  Text* t = CreateText(def.name, parent, def.rect, def.text, def.fontSize, def.colour, def.alignment, def.style);
  t->raycastTarget = false;
  // CreateText leaves the component's own default, Wrap, in place, while a label defaults to
  // Overflow, so the mode has to be set here.
  t->horizontalOverflow = def.overflow;
  return t;
}

Image* CreatePicture(GameObject* parent, const PictureDef& def) {
  // A sprite given directly wins over the path, which is then not loaded.
  const Sprite* sprite = def.sprite ? def.sprite : def.path.empty() ? nullptr : Resources::Load<Sprite>(def.path);
  Image* img = CreateImage(def.name, parent, def.rect, sprite, def.colour);
  img->raycastTarget = false;
  img->type = def.type;
  return img;
}

// Const because only the texts pointed to change, not the pair. Either pointer may be null, as
// both are in a default pair.
void TextPair::Set(const std::string& value) const {
  if (text) text->text = value;
  if (fill) fill->text = value;
}

TextPair CreateTextPair(GameObject* parent, const TextPairDef& def) {
  const std::string fillName = def.fillName.empty() ? def.name + "Fill" : def.fillName;
  auto make = [&](const std::string& name, GameObject* under, const UiRect& rect, Color colour) {
    return CreateLabel(under, {.name = name,
                               .rect = rect,
                               .text = def.text,
                               .fontSize = def.fontSize,
                               .colour = colour,
                               .alignment = def.alignment,
                               .style = def.style,
                               .overflow = def.overflow});
  };
  TextPair pair;
  // This shape does not look at `behind`: the text is always the shadow and the twin the face.
  if (def.shape == PairShape::Child) {
    UiRect back = def.rect;
    back.position = back.position + Vector2{def.shadow, -def.shadow};
    pair.text = make(def.name, parent, back, def.colour);
    // The child undoes its parent's offset. With a shadow of 3 the text moves by (3, -3) and the
    // twin by (-3, 3) from the text's centre, so for a rectangle whose anchors coincide the face
    // lands exactly on def.rect.
    pair.fill = make(fillName, &pair.text->gameObject(), UiRect::Centered({-def.shadow, def.shadow}, def.rect.size),
                     def.fillColour);
    return pair;
  }
  UiRect shifted = def.rect;
  // Moving the pivot one way moves the rectangle the other way while its position stays the same.
  // For size 200 x 50, shadow 4 and a centred pivot, the pivot becomes (0.48, 0.58), which puts
  // the rectangle 4 units right and 4 down. The shadow is divided by the size, so a pair with a
  // shadow needs a width and height other than 0.
  if (def.shadow != 0.f)
    shifted.pivot = {def.rect.pivot.x - def.shadow / def.rect.size.x, def.rect.pivot.y + def.shadow / def.rect.size.y};
  // Hierarchy order is drawing order: the one behind comes first.
  if (def.behind == PairBehind::Text) {
    pair.text = make(def.name, parent, shifted, def.colour);
    pair.fill = make(fillName, parent, def.rect, def.fillColour);
  } else {
    pair.fill = make(fillName, parent, shifted, def.fillColour);
    pair.text = make(def.name, parent, def.rect, def.colour);
  }
  return pair;
}

}  // namespace qv
