#include "engine/ui/ui_builder.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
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
                 Color color, TextAnchor alignment, bool bold) {
  Text* t = CreateUiObject(name, parent, rect)->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  t->bold = bold;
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
  Button* button = image->gameObject().AddComponent<Button>();
  button->targetGraphic = image;
  Text* text = CreateText("Text", &image->gameObject(), UiRect::Fill(), label, fontSize, labelColor);
  text->raycastTarget = false;
  return button;
}

}  // namespace qv
