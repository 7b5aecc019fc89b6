// The templates of Swapper: the game ("Prefabs/Games/Swapper") on the shared skeleton, with the
// board's "Grid", the clock "Canvas/PuzzleTimer" and its count and lives texts; and the gem
// ("Prefabs/Swapper/Gem") with its selection ring "Selected" and its prize anchor "Power".
#include "core/game/game_content.h"
#include "core/game/game_template.h"
#include "engine/core/run_once.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "games/puzzle/swapper/swap_square.h"
#include "games/puzzle/swapper/swapper.h"
#include "games/puzzle/swapper/swapper_content.h"

namespace qv::swapper {

namespace {

constexpr Vector2 kTimerTextSize{200.f, 120.f};
constexpr int kTimerFont = 78;
constexpr Vector2 kLivesTextSize{280.f, 140.f};
constexpr int kLivesFont = 46;

void BuildGem(GameObject& root) {
  root.tag = "PuzzleSquare";
  AddSprite(root, {.sprite = Resources::LoadAll<Sprite>(kGemSheet).front(), .order = kGemOrder, .masked = true});
  // The whole cell takes the tap, so a tap between two gems still meets one.
  root.AddComponent<BoxCollider2D>()->size = {Swapper::kGridVal, Swapper::kGridVal};
  root.AddComponent<SwapSquare>();
  CreateSprite(&root, {.name = "Selected", .path = kSelected, .order = kSelectedOrder, .masked = true})
      ->gameObject()
      .SetActive(false);
  GameObject::Create("Power", &root);
}

void BuildClock(GameObject& canvas) {
  Image* clock = CreateImage("PuzzleTimer", &canvas, UiRect::Centered(kClockCentre, {kClockDiameter, kClockDiameter}),
                             Resources::Load<Sprite>(kSweep));
  clock->type = ImageType::Filled;
  clock->fillMethod = FillMethod::Radial360;
  clock->fillOrigin = FillOrigin::kRadialTop;
  clock->fillClockwise = true;
  clock->raycastTarget = false;
  // Its own sorting, below the tutorial overlay that hides the board until play starts.
  auto* own = clock->gameObject().AddComponent<Canvas>();
  own->overrideSorting = true;
  own->sortingOrder = kClockCanvasOrder;
  for (TextPairDef def : {GameTextPair("TimerText", {}, kTimerTextSize, kTimerFont),
                          GameTextPair("LivesText", kLivesOffset, kLivesTextSize, kLivesFont)}) {
    def.behind = PairBehind::Text;
    CreateTextPair(&clock->gameObject(), def);
  }
}

void BuildSwapper(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);
  if (skeleton.mainText)
    for (Text* t : skeleton.mainText->GetComponentsInChildren<Text>(true)) t->text = "Hurry Up";
  CreateSprite(&root, {.name = "Backdrop", .path = kBackdrop, .order = kBackdropOrder, .masked = true});
  GameObject* grid = GameObject::Create("Grid", &root, kGridPosition);
  CreateSprite(grid, {.name = "Board", .path = kBoard, .order = kBoardOrder, .masked = true});
  CreateSprite(&root, {.name = "TimerDial",
                       .path = kDial,
                       .position = Vector3{kClockCentre.x, kClockCentre.y, 0.f} / kCanvasUnitsPerUnit,
                       .order = kDialOrder,
                       .masked = true});
  BuildClock(*skeleton.canvas);
  root.AddComponent<Swapper>();
}

}  // namespace

void RegisterSwapperTemplates() {
  RunOnce([] {
    RegisterPrefab(kGemTemplate, BuildGem);
    RegisterPrefab(kGameTemplate, BuildSwapper);
  });
}

}  // namespace qv::swapper

namespace qv {

void RegisterSwapperGame() {
  RunOnce([] {
    RegisterGameSharedContent();
    swapper::RegisterSwapperArt();
    swapper::RegisterSwapperTemplates();
  });
}

}  // namespace qv
