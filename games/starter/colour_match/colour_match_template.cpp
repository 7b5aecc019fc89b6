// The templates of Colour Match: the game ("Prefabs/Games/Colour Match") on the shared skeleton,
// with the board's "Grid", the clock "Canvas/PuzzleTimer" and its texts and the lives texts; and
// the square ("Prefabs/Puzzle/Square") that the game tints and refills.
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
#include "games/starter/colour_match/colour_match.h"
#include "games/starter/colour_match/colour_match_content.h"
#include "games/starter/colour_match/puzzle_square.h"

namespace qv {

namespace {

constexpr Vector2 kTimerTextSize{200.f, 120.f};
constexpr int kTimerFont = 78;
constexpr Vector2 kLivesTextSize{280.f, 140.f};
constexpr int kLivesFont = 46;

void BuildSquare(GameObject& root) {
  root.tag = "PuzzleSquare";
  AddSprite(root, {.path = kSquareSpritePath, .order = kSquareOrder, .masked = true});
  // The collider covers the whole cell, so a tap on the seam between two squares still takes one.
  root.AddComponent<BoxCollider2D>()->size = {Puzzle::kGridVal, Puzzle::kGridVal};
  root.AddComponent<PuzzleSquare>();
}

void BuildClock(GameObject& canvas) {
  // Light twins in front: the clock and the lives stand on the dark dial and backdrop.
  frame::BuildPuzzleTimer(canvas, {.centre = kClockCentre,
                                   .diameter = kClockDiameter,
                                   .sweepSprite = kSweepSpritePath,
                                   .livesOffset = kLivesOffset,
                                   .canvasOrder = kClockCanvasOrder,
                                   .countSize = kTimerTextSize,
                                   .countFont = kTimerFont,
                                   .livesSize = kLivesTextSize,
                                   .livesFont = kLivesFont});
}

void BuildColourMatch(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);

  CreateSprite(&root, {.name = "Backdrop", .path = kBackdropSpritePath, .order = kBackdropOrder, .masked = true});

  GameObject* grid = GameObject::Create("Grid", &root);
  grid->transform().localPosition = {kGridPosition.x, kGridPosition.y, 0.f};
  grid->transform().localScale = {kGridScale, kGridScale, 1.f};
  CreateSprite(
      grid,
      {.name = "Board", .path = kBoardSpritePath, .position = kBoardCentre, .order = kBoardOrder, .masked = true});

  CreateSprite(&root, {.name = "TimerDial",
                       .path = kDialSpritePath,
                       .position = kClockCentre / kCanvasUnitsPerUnit,
                       .order = kDialOrder,
                       .masked = true});

  BuildClock(*skeleton.canvas);
  root.AddComponent<Puzzle>();
}

}  // namespace

void RegisterColourMatchGame() {
  RunOnce([] {
    RegisterGameSharedContent();
    RegisterColourMatchArt();
    RegisterPrefab("Prefabs/Puzzle/Square", BuildSquare);
    RegisterPrefab("Prefabs/Games/Colour Match", BuildColourMatch);
  });
}

}  // namespace qv
