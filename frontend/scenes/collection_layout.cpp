#include "frontend/scenes/collection_layout.h"

#include <memory>

#include "core/game/game_content.h"
#include "core/overlay/overlay_art.h"
#include "core/overlay/overlay_widgets.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/core/run_once.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/recycling_scroll_view.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_position_controller.h"
#include "frontend/menu/collection_page.h"

namespace qv {

namespace {

using namespace widgets;

constexpr const char* kCellController = "Animators/Collection/Cell";
// The carousel's window on the page, in canvas units.
const Vector2 kViewCentre{0.f, -50.f};
const Vector2 kViewSize{1060.f, 290.f};
const Vector2 kCardSize{250.f, 286.f};
const Vector2 kCartSize{112.f, 140.f};
// Neighbouring cells stand a fifth of the span apart; across the span the clip carries a cell from
// kReach left of the middle to kReach right of it, so a neighbour stands 0.4 kReach away.
constexpr float kCellInterval = 0.2f;
constexpr float kReach = 650.f;

void RegisterCellController() {
  Resources::Register<AnimatorController>(kCellController, Resources::Factory<AnimatorController>([] {
    // The middle cell at full size; the others smaller the further out they stand. The ends lie
    // past the window, so cells waiting beyond it are clipped away.
    const std::vector<FloatKey> scale = {{0.f, 0.55f}, {0.1f, 0.62f}, {0.3f, 0.8f}, {0.5f, 1.f},
                                         {0.7f, 0.8f}, {0.9f, 0.62f}, {1.f, 0.55f}};
    ClipBuilder clip("Scroll", 1.f);
    clip.PositionX("", {{0.f, -kReach}, {1.f, kReach}}).ScaleX("", scale).ScaleY("", scale);
    return ControllerBuilder("CollectionCell").State(CollectionScrollCell::kScrollState, clip.Build()).Build();
  }));
}

void BuildCell(GameObject& root) {
  root.AddComponent<RectTransform>();
  root.AddComponent<Animator>()->SetController(kCellController);
  // The backing card takes the presses; everything on it only shows.
  Image* card = Picture("Card", &root, UiRect::Centered({}, kCardSize), overlay_art::kPanel,
                        Color::FromBytes(255, 255, 255, CollectionScrollCell::kBackingAlpha), true);
  card->raycastTarget = true;
  card->gameObject().AddComponent<Button>();
  GameObject* c = &card->gameObject();
  Picture("Cartridge", c, UiRect::Centered({0.f, 62.f}, kCartSize), CollectionScrollCell::kLockedSprite, Color::white());
  Picture("Badge", c, UiRect::Centered({-92.f, 114.f}, {52.f, 44.f}), overlay_art::kPanel, kPlum, true);
  Pair(c, "Index", "Fill", UiRect::Centered({-92.f, 114.f}, {52.f, 40.f}), "", 26, Color::white());
  Pair(c, "Title", "Fill", UiRect::Centered({0.f, -30.f}, {240.f, 36.f}), "", 28, kYellow);
  WrapPair(Pair(c, "Body", "Fill", UiRect::Centered({0.f, -94.f}, {228.f, 92.f}), "", 17, Color::white()));
  root.AddComponent<CollectionScrollCell>();
}

}  // namespace

void RegisterCollectionArt() {
  RunOnce([] {
    RegisterCartridgeSprites();
    RegisterOverlayArt();
    RegisterCellController();
    RegisterPrefab(CollectionScrollView::kCellTemplate, BuildCell);
  });
}

void BuildCollectionParts(GameObject* page) {
  RegisterCollectionArt();
  // The page's line sits higher and smaller, over the carousel.
  for (const char* path : {"Line", "Line/Fill"})
    if (Transform* t = page->transform().Find(path)) {
      if (auto* rt = t->gameObject().GetComponent<RectTransform>(); rt && std::string_view(path) == "Line")
        rt->anchoredPosition.y = 122.f;
      if (Text* text = t->gameObject().GetComponent<Text>()) text->fontSize = 24;
    }
  Label("Caption", page, UiRect::Centered({330.f, 196.f}, {400.f, 40.f}), "Games unlocked", 28, kLightBlue);
  Pair(page, "Unlocked", "Fill", UiRect::Centered({330.f, 142.f}, {400.f, 70.f}), "0 / 30", 56, kYellow);

  GameObject* view = CreateUiObject("ScrollView", page, UiRect::Centered(kViewCentre, kViewSize));
  // A faint strip: the wheel and drags work anywhere on it, between the cards too.
  view->AddComponent<Image>()->color = Color(0.f, 0.f, 0.f, 0.18f);
  view->AddComponent<RectMask2D>();
  auto* controller = view->AddComponent<ScrollPositionController>();
  controller->axis = ScrollAxis::Horizontal;
  // A drag across the window moves the cards as far as the finger.
  controller->scrollSensitivity = kViewSize.x / (2.f * kReach);
  auto* recycler = view->AddComponent<RecyclingScrollView>();
  recycler->cellInterval = kCellInterval;
  recycler->scrollOffset = 0.5f;
  view->AddComponent<CollectionScrollView>();
  // The way back stays on top of the carousel's window.
  if (Transform* back = page->transform().Find("BackButton")) back->SetAsLastSibling();
  page->AddComponent<CollectionPageScr>();
}

}  // namespace qv
