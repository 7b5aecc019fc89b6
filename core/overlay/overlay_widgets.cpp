/*
 * Implements the shared widgets as thin layers over the engine's UI builder, filling in the
 * overlay's colours, shadow and sliced art so that callers give only names, places and texts. Pair
 * is the base for titles, messages and row labels; WrapPair changes a finished pair, and Message
 * joins the two. FaceButton and SwitchRow also connect the control to a GameButton method. Popup
 * returns an inactive root to which the caller adds its own content.
 */
#include "core/overlay/overlay_widgets.h"

#include "core/overlay/overlay_art.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace qv::widgets {

namespace {
// Distance from the panel's top edge down to the middle of the title. A panel 488 high centred at
// y -39 has its top at 205, so the title stands at 145.
constexpr float kPanelTitleInset = 60.f;
}  // namespace

Text* Label(const std::string& name, GameObject* parent, const UiRect& rect, const std::string& text, int size,
            Color colour, TextAnchor align) {
  return CreateLabel(parent,
                     {.name = name, .rect = rect, .text = text, .fontSize = size, .colour = colour, .alignment = align});
}

Text* Pair(GameObject* parent, const std::string& name, const std::string& fillName, const UiRect& rect,
           const std::string& text, int size, Color face, Color shadow, TextAnchor align) {
  // Returns the dark twin, which is the parent; the face is its child. A caller that changes a
  // setting on the returned text has to change the face as well, as WrapPair does.
  return CreateTextPair(parent, {.name = name,
                                 .fillName = fillName,
                                 .rect = rect,
                                 .text = text,
                                 .fontSize = size,
                                 .alignment = align,
                                 .colour = shadow,
                                 .fillColour = face,
                                 .shadow = kShadowOffset.x,
                                 .behind = PairBehind::Text,
                                 .shape = PairShape::Child,
                                 .overflow = HorizontalWrapMode::Overflow})
      .text;
}

void WrapPair(Text* main) {
  main->horizontalOverflow = HorizontalWrapMode::Wrap;
  // Relies on the face being the first child of the twin. A text without children, or whose first
  // child holds no Text, is changed alone.
  if (Transform* fill = main->transform().childCount() > 0 ? main->transform().GetChild(0) : nullptr)
    if (Text* t = fill->gameObject().GetComponent<Text>()) t->horizontalOverflow = HorizontalWrapMode::Wrap;
}

Image* Picture(const std::string& name, GameObject* parent, const UiRect& rect, const char* sprite, Color colour,
               bool sliced) {
  // A null sprite becomes an empty path, since a std::string must not be built from a null
  // pointer.
  return CreatePicture(parent, {.name = name,
                                .rect = rect,
                                .path = sprite ? sprite : "",
                                .colour = colour,
                                .type = sliced ? ImageType::Sliced : ImageType::Simple});
}

Button* FaceButton(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Color colour,
                   const std::string& label, int fontSize, void (GameButton::*action)()) {
  RegisterOverlayArt();
  Button* b = CreateButton(name, parent, UiRect::Centered(pos, size), Resources::Load<Sprite>(overlay_art::kButton),
                           colour, label, fontSize);
  // Slicing keeps the corners of the one button sprite in shape at whatever size the caller asks
  // for.
  b->GetComponent<Image>()->type = ImageType::Sliced;
  // A null action leaves the button without a binding.
  if (action) BindPress(*b, action);
  return b;
}

Toggle* SwitchRow(GameObject* parent, const std::string& name, const std::string& label, float y,
                  void (GameButton::*action)(bool)) {
  GameObject* row = CreateUiObject(name, parent, UiRect::Centered({0.f, y}, {420.f, 64.f}));
  Pair(row, "Label", "Fill", UiRect::Centered({-60.f, 0.f}, {280.f, 56.f}), label, 32, Color::white(), kShadow,
       TextAnchor::MiddleLeft);
  GameObject* box = CreateUiObject("Toggle", row, UiRect::Centered({160.f, 0.f}, {60.f, 60.f}));
  Image* back = box->AddComponent<Image>();
  back->sprite = Resources::Load<Sprite>(overlay_art::kPanel);
  back->type = ImageType::Sliced;
  back->color = kTroughColour;
  Image* check = Picture("Checkmark", box, UiRect::Centered({}, {40.f, 40.f}), overlay_art::kPanel, kGreen, true);
  auto* toggle = box->AddComponent<Toggle>();
  // The toggle needs its graphic to know which picture stands for "on"; the box behind it is a
  // separate image that stays.
  toggle->graphic = check;
  BindToggle(*toggle, action);
  return toggle;
}

GameObject* Popup(GameObject* canvas, const std::string& name, Vector2 panelSize, const std::string& title,
                  Vector2 panelCentre) {
  RegisterOverlayArt();
  Image* dim = CreateImage(name, canvas, UiRect::Fill(), nullptr, kDim);
  GameObject* popup = &dim->gameObject();
  Picture("Panel", popup, UiRect::Centered(panelCentre, panelSize), overlay_art::kPanel, kPanelColour, true);
  Pair(popup, "Title", "Fill",
       UiRect::Centered(panelCentre + Vector2{0.f, panelSize.y * 0.5f - kPanelTitleInset}, {panelSize.x - 40.f, 64.f}),
       title, 46, kYellow);
  // Hidden only after the panel and title exist; what the caller adds later stays hidden with the
  // root until it is activated.
  popup->SetActive(false);
  return popup;
}

Text* Message(GameObject* popup, Vector2 pos, Vector2 size, const std::string& text, int fontSize) {
  Text* t = Pair(popup, "MessageText", "Fill", UiRect::Centered(pos, size), text, fontSize, Color::white());
  WrapPair(t);
  return t;
}

}  // namespace qv::widgets
