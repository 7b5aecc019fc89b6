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
#include "games/frame/clock_dial.h"
#include "games/puzzle/swapper/swap_square.h"
#include "games/puzzle/swapper/swapper.h"
#include "games/puzzle/swapper/swapper_content.h"

namespace qv::swapper {

namespace {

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
  frame::BuildPuzzleTimer(canvas, {.centre = kClockCentre,
                                   .diameter = kClockDiameter,
                                   .sweepSprite = kSweep,
                                   .livesOffset = kLivesOffset,
                                   .canvasOrder = kClockCanvasOrder});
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
