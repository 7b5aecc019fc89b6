// The object tree of Pong: the court with its walls above and below and the goal triggers behind
// the paddles, the two paddles, the ball with its trigger, the serve arrow with its tip, and the
// three markers of the points lost.
#include <string>

#include "core/game/game_template.h"
#include "engine/core/run_once.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "games/arcade/pong/pong.h"
#include "games/arcade/pong/pong_ball.h"
#include "games/arcade/pong/pong_content.h"

namespace qv::pong {

namespace {

// Sorting orders within the screen's layer. Prizes keep their template's order (0), over the court
// and under the ball.
constexpr int kCourtOrder = -10;
constexpr int kArrowOrder = 1;
constexpr int kPaddleOrder = 2;
constexpr int kMarkerOrder = 2;
constexpr int kBallOrder = 3;

void AddBox(GameObject& root, const char* name, const char* tag, Vector3 at, Vector2 size) {
  GameObject* o = GameObject::Create(name, &root, at);
  o->tag = tag;
  o->AddComponent<BoxCollider2D>()->size = size;
}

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
  AddBox(root, "WallTop", "TopWall", {0.f, kWallInner + half, 0.f}, {9.6f, kWallThickness});
  AddBox(root, "WallBottom", "TopWall", {0.f, -kWallInner - half, 0.f}, {9.6f, kWallThickness});
  const float goalX = kGoalInner + kGoalDepth * 0.5f;
  const Vector2 goalSize{kGoalDepth, 2.f * (kWallInner + kWallThickness)};
  AddBox(root, "PWin", "PWin", {goalX, 0.f, 0.f}, goalSize);
  AddBox(root, "EWin", "EWin", {-goalX, 0.f, 0.f}, goalSize);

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
  ball->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* trigger = ball->AddComponent<CircleCollider2D>();
  trigger->radius = kBallRadius;
  trigger->isTrigger = true;
  ball->AddComponent<PongBall>();

  GameObject* markers = GameObject::Create("EPoints", &root, kMarkersAt);
  for (int i = 0; i < 3; ++i)
    CreateSprite(markers, {.name = std::to_string(i + 1),
                           .path = kMarkerSprite,
                           .position = {kMarkerGap * static_cast<float>(i), 0.f, 0.f},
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
