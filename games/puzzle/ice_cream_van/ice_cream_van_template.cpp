// The object trees of Ice Cream Van: the game template (the street, the van with its window and
// counter, the seven buttons, the player's ice cream, the lives icons), a customer (shirt, skin,
// face, hair, speech bubble, waiting clock, prize spot) and an ice cream.
#include <string>

#include "core/game/game_template.h"
#include "engine/core/run_once.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "games/puzzle/ice_cream_van/ice_cream.h"
#include "games/puzzle/ice_cream_van/ice_cream_van.h"
#include "games/puzzle/ice_cream_van/ice_cream_van_content.h"

namespace qv::icecream {

namespace {

constexpr const char* kHurryWords = "Hurry!";
const Color kClockColour = Color::FromBytes(255, 170, 40);

/// An ice cream's parts: the base "0" (hidden until a base is chosen) with its back "Back".
void BuildIceCream(GameObject& root, int backOrder, int baseOrder) {
  GameObject* base = &CreateSprite(&root, {.name = "0", .sprite = SheetFrame(kConeSheet, 2), .order = baseOrder})->gameObject();
  CreateSprite(base, {.name = "Back", .sprite = SheetFrame(kConeSheet, 3), .order = backOrder});
  base->SetActive(false);
  root.AddComponent<IceCream>();
}

/// The picture on a button: the base or item it adds.
const Sprite* ButtonPicture(int index) {
  switch (index) {
    case 0:
      return SheetFrame(kConeSheet, 0);
    case 1:
      return SheetFrame(kConeSheet, 2);
    default:
      return SheetFrame(kToppingSheet, index - 2);
  }
}

void BuildTimer(GameObject& customer) {
  GameObject* timer = CreateUiObject("Timer", &customer, UiRect::Centered({}, {kTimerCanvasSize, kTimerCanvasSize}));
  timer->transform().localPosition = kTimerPos;
  timer->transform().localScale = {1.f / kCanvasUnitsPerUnit, 1.f / kCanvasUnitsPerUnit, 1.f};
  auto* canvas = timer->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::WorldSpace;
  canvas->sortingOrder = kTimerOrder;
  auto* fill = timer->AddComponent<Image>();
  fill->sprite = Resources::Load<Sprite>(kClockFace);
  fill->color = kClockColour;
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Radial360;
  fill->fillOrigin = FillOrigin::kRadialTop;
  fill->fillClockwise = false;
  fill->raycastTarget = false;
  Image* rim = CreateImage("Rim", timer, UiRect::Fill(), Resources::Load<Sprite>(kClockBack));
  rim->raycastTarget = false;
}

void BuildCustomer(GameObject& root) {
  CreateSprite(&root, {.name = "Body", .path = kBody, .order = kCustomerOrder});
  CreateSprite(&root, {.name = "Skin", .path = kSkin, .order = kCustomerOrder + 1});
  CreateSprite(&root, {.name = "Face", .path = kFace, .order = kCustomerOrder + 2});
  CreateSprite(&root, {.name = "Hair", .sprite = SheetFrame(kHairSheet, 0), .order = kCustomerOrder + 3});
  CreateSprite(&root, {.name = "Speech", .path = kBubble, .position = kSpeechPos, .order = kSpeechOrder});
  BuildTimer(root);
  GameObject::Create("PowerPos", &root, kPowerPos);
}

void BuildIceCreamVanTemplate(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);
  if (skeleton.mainText)
    for (Text* t : skeleton.mainText->GetComponentsInChildren<Text>(true)) t->text = kHurryWords;
  CreateSprite(&root, {.name = "Street", .path = kStreet, .order = kStreetOrder});
  CreateSprite(&root, {.name = "Van", .path = kVan, .order = kVanOrder});

  GameObject* buttons = GameObject::Create("Buttons", &root);
  for (int i = 0; i < static_cast<int>(std::size(kButtons)); ++i) {
    GameObject* b = &CreateSprite(buttons, {.name = kButtons[i],
                                            .path = kButton,
                                            .position = {kButtonFirstX + kButtonApart * static_cast<float>(i), kButtonY, 0.f},
                                            .order = kButtonOrder})
                         ->gameObject();
    b->tag = "Topping";
    b->AddComponent<BoxCollider2D>()->size = kButtonSize;
    // A base's picture sits a little high, an item's a little low, so each fills its button;
    // decorations are drawn where they sit on a scoop's top, so they come down and a little larger.
    const bool decoration = i >= 5;
    const float lift = i == 0 ? 0.28f : i == 1 ? 0.f : decoration ? -0.42f : -0.05f;
    const float size = decoration ? kButtonPictureScale * 2.f : kButtonPictureScale;
    SpriteRenderer* picture =
        CreateSprite(b, {.name = "Picture", .sprite = ButtonPicture(i), .position = {0.f, lift, 0.f}, .order = kButtonOrder + 1});
    picture->transform().localScale = {size, size, 1.f};
  }

  GameObject* mine = GameObject::Create("IceCream", &root, kPlayerIceCream);
  BuildIceCream(*mine, kPlayerBackOrder, kPlayerBaseOrder);

  GameObject* lives = GameObject::Create("Lives", &root);
  for (int i = 0; i < 3; ++i) {
    GameObject* icon =
        &CreateSprite(lives, {.name = std::to_string(i + 1), .path = kLifeIcon, .position = kLivesPos[i], .order = kLivesOrder})
             ->gameObject();
    CreateSprite(icon, {.name = "Outline", .path = kLifeOutline, .order = kLivesOrder + 1});
  }
  root.AddComponent<IceCreamServer>();
}

}  // namespace

void RegisterIceCreamVanTemplates() {
  RunOnce([] {
    RegisterPrefab(kCustomerTemplate, BuildCustomer);
    RegisterPrefab(kIceCreamTemplate, [](GameObject& root) { BuildIceCream(root, kOrderBackOrder, kOrderBaseOrder); });
    RegisterPrefab(kGameTemplate, BuildIceCreamVanTemplate);
  });
}

}  // namespace qv::icecream

namespace qv {

void RegisterIceCreamVanGame() {
  icecream::RegisterIceCreamVanArt();
  icecream::RegisterIceCreamVanTemplates();
}

}  // namespace qv
