// The object tree of Pong: the court with its walls above and below and the goal triggers behind
// the paddles, the two paddles, the ball with its trigger, the serve arrow with its tip, and the
// three markers of the points lost.
#include "core/game/game_template.h"
#include "engine/core/run_once.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "games/arcade/pong/pong.h"
#include "games/arcade/pong/pong_ball.h"
#include "games/arcade/pong/pong_content.h"
#include "games/frame/parts.h"

namespace qv::pong {

namespace {

// Sorting orders within the screen's layer. Prizes keep their template's order (0), over the court
// and under the ball.
constexpr int kCourtOrder = -10;
constexpr int kArrowOrder = 1;
constexpr int kPaddleOrder = 2;
constexpr int kMarkerOrder = 2;
constexpr int kBallOrder = 3;

void AddPaddle(GameObject& root, const char* name, float x, const char* sprite) {
  GameObject* paddle = GameObject::Create(name, &root, {x, 0.f, 0.f});
  paddle->tag = "Paddle";
  AddSprite(*paddle, {.path = sprite, .order = kPaddleOrder});
  paddle->AddComponent<BoxCollider2D>()->size = kPaddleSize;
}

void BuildGame(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);
  CreateSprite(&root, {.name = "Court", .path = kBackground, .order = kCourtOrder});

  const float half = kWallThickness * 0.5f;
  frame::AddTaggedBox(root, "WallTop", "TopWall", {0.f, kWallInner + half, 0.f}, {9.6f, kWallThickness});
  frame::AddTaggedBox(root, "WallBottom", "TopWall", {0.f, -kWallInner - half, 0.f}, {9.6f, kWallThickness});
  const float goalX = kGoalInner + kGoalDepth * 0.5f;
  const Vector2 goalSize{kGoalDepth, 2.f * (kWallInner + kWallThickness)};
  frame::AddTaggedBox(root, "PWin", "PWin", {goalX, 0.f, 0.f}, goalSize);
  frame::AddTaggedBox(root, "EWin", "EWin", {-goalX, 0.f, 0.f}, goalSize);

  AddPaddle(root, "Player", kPlayerX, kPlayerSprite);
  AddPaddle(root, "Enemy", kEnemyX, kEnemySprite);

  GameObject* arrow = GameObject::Create("Arrow", &root);
  AddSprite(*arrow, {.path = kArrowSprite, .order = kArrowOrder});
  GameObject::Create("End", arrow, {kArrowEnd.x, kArrowEnd.y, 0.f});
  arrow->SetActive(false);

  GameObject* ball = GameObject::Create("Ball", &root);
  ball->tag = "Ball";
  AddSprite(*ball, {.path = kBallSprite, .order = kBallOrder});
  // A kinematic body that the game moves, so its trigger meets the walls, goals, paddles and
  // prizes, which have none; the bounces are the game's own.
  frame::AddMovingTrigger(*ball, kBallRadius);
  ball->AddComponent<PongBall>();

  frame::CreateSpriteRow(root, {.name = "EPoints", .position = kMarkersAt, .path = kMarkerSprite, .apart = kMarkerGap,
                                .order = kMarkerOrder});

  KeepTextsInFront(skeleton);
  root.AddComponent<Pong>();
}

}  // namespace

void RegisterPongTemplates() {
  RunOnce([] { RegisterPrefab(kGameTemplate, BuildGame); });
}

}  // namespace qv::pong

namespace qv {

void RegisterPongGame() {
  pong::RegisterPongArt();
  pong::RegisterPongTemplates();
}

}  // namespace qv
