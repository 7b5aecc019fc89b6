// The object trees of Breakout: the game template (the arcade cabinet's field with its steel walls
// and the losing strip under the paddle, the paddle, the ball with its trigger, the empty grid the
// wall is built in, and the three ball markers of the lives) and the block template.
#include "core/game/game_template.h"
#include "engine/core/run_once.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "games/arcade/breakout/breakout.h"
#include "games/arcade/breakout/breakout_ball.h"
#include "games/arcade/breakout/breakout_block.h"
#include "games/arcade/breakout/breakout_content.h"
#include "games/frame/parts.h"

namespace qv::breakout {

namespace {

// Sorting orders within the screen's layer. A prize on a block keeps its template's order (0) and
// is drawn over its block, which it follows in the tree.
constexpr int kBackgroundOrder = -10;
constexpr int kCoverOrder = -1;
constexpr int kBlockOrder = 0;
constexpr int kPaddleOrder = 1;
constexpr int kMarkerOrder = 1;
constexpr int kBallOrder = 2;

void BuildGame(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);
  CreateSprite(&root, {.name = "Background", .path = kBackground, .order = kBackgroundOrder});
  GameObject::Create("Grid", &root);

  const float half = kWallThickness * 0.5f;
  const float span = 2.f * (kWallInnerX + kWallThickness);
  frame::AddTaggedBox(root, "WallLeft", "Wall", {-kWallInnerX - half, 0.f, 0.f}, {kWallThickness, 7.2f});
  frame::AddTaggedBox(root, "WallRight", "Wall", {kWallInnerX + half, 0.f, 0.f}, {kWallThickness, 7.2f});
  frame::AddTaggedBox(root, "WallTop", "Wall", {0.f, kWallInnerTop + half, 0.f}, {span, kWallThickness});
  frame::AddTaggedBox(root, "Bottom", "EWin", {0.f, kLoseTop - 0.5f, 0.f}, {span, 1.f});

  GameObject* paddle = GameObject::Create("Player", &root, {Breakout::kPaddleStartX, Breakout::kPaddleY, 0.f});
  paddle->tag = "Paddle";
  AddSprite(*paddle, {.path = kPaddleSprite, .order = kPaddleOrder});
  paddle->AddComponent<BoxCollider2D>()->size = kPaddleSize;

  GameObject* ball = GameObject::Create("Ball", &root, {Breakout::kServeFrom.x, Breakout::kServeFrom.y, 0.f});
  ball->tag = "Ball";
  AddSprite(*ball, {.path = kBallSprite, .order = kBallOrder});
  // A kinematic body that the game moves, so its trigger meets the walls, blocks and paddle,
  // which have none; the rebounds are the game's own.
  frame::AddMovingTrigger(*ball, kBallRadius);
  ball->AddComponent<BreakoutBall>();

  frame::CreateSpriteRow(root, {.name = "EPoints", .position = kMarkersAt, .path = kMarkerSprite, .apart = kMarkerGap,
                                .order = kMarkerOrder});

  KeepTextsInFront(skeleton);
  root.AddComponent<Breakout>();
}

void BuildBlock(GameObject& root) {
  root.tag = "Block";
  AddSprite(root, {.sprite = SheetFrame(kBlockFolder, 0), .order = kBlockOrder});
  CreateSprite(&root, {.name = "Cover", .path = kCoverSprite, .order = kCoverOrder});
  root.AddComponent<BoxCollider2D>()->size = kBlockBox;
  root.AddComponent<BreakoutBlock>();
}

}  // namespace

void RegisterBreakoutTemplates() {
  RunOnce([] {
    RegisterPrefab(kBlockTemplate, BuildBlock);
    RegisterPrefab(kGameTemplate, BuildGame);
  });
}

}  // namespace qv::breakout

namespace qv {

void RegisterBreakoutGame() {
  breakout::RegisterBreakoutArt();
  breakout::RegisterBreakoutTemplates();
}

}  // namespace qv
