// The object trees of Slider: the game template (the desk with its tray, the tiles' holder, the
// prize plate, the clock with the lives under it) and a tile (its piece, its collider and its
// number).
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
#include "games/puzzle/slider/slider.h"
#include "games/puzzle/slider/slider_content.h"
#include "games/puzzle/slider/slider_square.h"

namespace qv::slider {

namespace {

constexpr Vector2 kNumberBox{70.f, 56.f};  // canvas units
constexpr int kNumberFont = 46;
const Color kNumberInk = Color::FromBytes(40, 30, 50);
const Color kClockColour = Color::FromBytes(90, 190, 120);

/// A tile: the empty slot's own look until a piece is set, and a number in its top-left corner,
/// a light figure over a dark shadow.
void BuildSquare(GameObject& root) {
  AddSprite(root, {.path = kBlank, .order = kTileOrder});
  root.tag = "PuzzleSquare";
  root.AddComponent<BoxCollider2D>()->size = {kTileSide, kTileSide};
  GameObject* num = GameObject::Create("Num", &root, kNumberPos);
  num->AddComponent<RectTransform>()->sizeDelta = kNumberBox;
  num->transform().localScale = {1.f / kCanvasUnitsPerUnit, 1.f / kCanvasUnitsPerUnit, 1.f};
  auto* canvas = num->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::WorldSpace;
  canvas->sortingOrder = kNumberOrder;
  // "Num" is the dark shadow; its child "Fill", the light figure, sits a little up and left over it.
  Text* shadow = num->AddComponent<Text>();
  shadow->fontSize = kNumberFont;
  shadow->bold = true;
  shadow->alignment = TextAnchor::MiddleCenter;
  shadow->color = kNumberInk;
  shadow->raycastTarget = false;
  CreateLabel(num, {.name = "Fill", .rect = UiRect::Centered({-3.f, 3.f}, kNumberBox), .fontSize = kNumberFont});
  root.AddComponent<SliderSquare>();
}

void BuildSliderTemplate(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);
  CreateSprite(&root, {.name = "Desk", .path = kDesk, .order = kDeskOrder});
  GameObject::Create("GridHolder", &root);
  CreateSprite(&root, {.name = "PrizePlate", .path = kPrizePlate, .position = kPowerupPos, .order = kPlateOrder});
  GameObject::Create("PowerupPos", &root, kPowerupPos);

  // The clock on the right, drawn under the main text.
  Image* back = CreateImage("PuzzleTimerBack", skeleton.canvas, UiRect::Centered(kTimerCentre, kTimerSize * 1.12f),
                            Resources::Load<Sprite>(kTimerBack));
  back->raycastTarget = false;
  back->transform().SetSiblingIndex(0);
  Image* timer = CreateImage("PuzzleTimer", skeleton.canvas, UiRect::Centered(kTimerCentre, kTimerSize),
                             Resources::Load<Sprite>(kTimerFace), kClockColour);
  timer->type = ImageType::Filled;
  timer->fillMethod = FillMethod::Radial360;
  timer->fillOrigin = FillOrigin::kRadialTop;
  timer->fillClockwise = false;
  timer->fillAmount = 1.f;
  timer->raycastTarget = false;
  timer->transform().SetSiblingIndex(1);
  TextPairDef count = GameTextPair("TimerText", {}, {140.f, 80.f}, 46);
  CreateTextPair(&timer->gameObject(), count);
  TextPairDef lives = GameTextPair("LivesText", kLivesOffset, {220.f, 110.f}, 40);
  lives.shadow = 3.f;
  CreateTextPair(&timer->gameObject(), lives);
  root.AddComponent<SliderScr>();
}

}  // namespace

void RegisterSliderTemplates() {
  RunOnce([] {
    RegisterPrefab(kSquareTemplate, BuildSquare);
    RegisterPrefab(kGameTemplate, BuildSliderTemplate);
  });
}

}  // namespace qv::slider

namespace qv {

void RegisterSliderGame() {
  slider::RegisterSliderArt();
  slider::RegisterSliderTemplates();
}

}  // namespace qv
