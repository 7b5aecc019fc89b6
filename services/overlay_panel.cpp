/*
 * Builds the overlay's panels, each on a canvas of its own, and sees to it that a panel's question
 * is settled at most once. Answer and OnDestroy share answered_: whichever comes first sets it and
 * posts its callback to the dispatcher, and the other then does nothing. Box and FillParent place
 * bare rectangles; the remaining builders add pictures, texts and buttons on top of them.
 */
#include "services/overlay_panel.h"

#include <ctime>

#include "engine/core/game_object.h"
#include "engine/platform/application.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/service_dispatcher.h"

namespace qv {

OverlayPanel* OverlayPanel::Open(const std::string& name, bool blocking, Color backdrop) {
  // The game may have replaced the layer list since the last panel; adding keeps ours last.
  SortingLayers::Add(kSortingLayer);
  GameObject* root = GameObject::Create(name);
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingLayerName = kSortingLayer;
  canvas->sortingOrder = kSortingOrder;
  if (blocking) {
    auto* dim = overlay_ui::FillParent(root, "Backdrop")->gameObject().AddComponent<Image>();
    dim->color = backdrop;
  }
  return root->AddComponent<OverlayPanel>();
}

// An empty answer still closes the panel: nothing is posted, and unanswered does not run either.
void OverlayPanel::Answer(std::function<void()> answer) {
  if (answered_) return;
  // Set before Destroy, because OnDestroy would otherwise post unanswered as well. It also makes a
  // second press on the panel harmless before the object goes.
  answered_ = true;
  // Posted to nobody in particular, since the panel is about to go and could not serve as the
  // owner that keeps the answer alive.
  if (answer)
    if (ServiceDispatcher* d = ServiceDispatcher::Current()) d->Post(Recipient::Nobody(), std::move(answer));
  Destroy(&gameObject());
}

// Reached without an answer when something other than Answer destroys the panel. The callback is
// moved out, as the panel will not be there when it runs.
void OverlayPanel::OnDestroy() {
  if (answered_) return;
  answered_ = true;
  if (unanswered)
    if (ServiceDispatcher* d = ServiceDispatcher::Current()) d->Post(Recipient::Nobody(), std::move(unanswered));
}

namespace overlay_ui {

RectTransform* Box(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, Vector2 anchor) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  // Both anchors at one point make sizeDelta the full size, independent of the parent's.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = at;
  rt->sizeDelta = size;
  return rt;
}

RectTransform* FillParent(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  // With the anchors on the parent's corners sizeDelta is added to the parent's size, so zero
  // means an exact fill that follows the parent.
  rt->sizeDelta = {0.f, 0.f};
  return rt;
}

Image* Panel(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, Color color) {
  auto* img = Box(parent, name, at, size)->gameObject().AddComponent<Image>();
  img->color = color;
  return img;
}

namespace {

/// Gives `image` the game's sliced picture at `path` when the game has one; it keeps its flat
/// colour otherwise.
void UseSlicedSprite(Image& image, const char* path) {
  // Without the picture the sprite is left as it was, which is how Card tells whether to drop its
  // flat colour.
  if (!Resources::Has<Sprite>(path)) return;
  image.sprite = Resources::Load<Sprite>(path);
  image.type = ImageType::Sliced;
}

}  // namespace

Image* Card(GameObject* parent, const std::string& name, Vector2 at, Vector2 size) {
  Image* card = Panel(parent, name, at, size, kCardColour);
  UseSlicedSprite(*card, kCardSprite);
  if (card->sprite) card->color = Color::white();  // the picture carries the card's colour and rim
  return card;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 at, Vector2 size,
            int fontSize, TextAnchor alignment, Color color, bool bold) {
  auto* t = Box(parent, name, at, size)->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->alignment = alignment;
  t->color = color;
  t->bold = bold;
  // A label must not take presses meant for the button it lies on.
  t->raycastTarget = false;
  return t;
}

Button* LabelledButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 at,
                       Vector2 size, std::function<void()> onClick, Color color) {
  Image* face = Panel(parent, name, at, size, color);
  UseSlicedSprite(*face, kKeySprite);  // white, so the colour tints it
  auto* button = face->gameObject().AddComponent<Button>();
  button->onClick.AddListener(std::move(onClick));
  Text* text = Label(&face->gameObject(), "Label", label, {}, size, kKeyLabelSize, TextAnchor::MiddleCenter,
                     Color::white());
  // A long label shrinks to fit the key; a short one stays at kKeyLabelSize instead of growing to
  // fill it.
  text->resizeTextForBestFit = true;
  text->resizeTextMaxSize = kKeyLabelSize;
  return button;
}

// Adds the local offset to the seconds and formats the sum as if it were UTC. For example
// 1767268800 seconds (12:00 UTC) with an offset of 3600 gives 1767272400, printed as "2026-01-01
// 13:00".
std::string LocalTimeText(int64_t utcMicros) {
  constexpr int64_t kMicrosPerSecond = 1'000'000;
  const std::time_t local =
      static_cast<std::time_t>(utcMicros / kMicrosPerSecond + LocalClock::Now().offsetSeconds);
  std::tm tm{};
  ::gmtime_r(&local, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &tm);
  return text;
}

}  // namespace overlay_ui

}  // namespace qv
