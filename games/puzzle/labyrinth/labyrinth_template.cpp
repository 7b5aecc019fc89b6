// The object trees of Labyrinth: the game template (the table, the board "Grid" in its tray with a
// rim the ball cannot leave, the ball, the arrow pad, the hearts and the clock dial) and the board's
// parts: a cell, a wall piece, a hole and the finish.
#include <string>

#include "core/game/game_template.h"
#include "engine/core/run_once.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "games/frame/clock_dial.h"
#include "games/frame/frame_art.h"
#include "games/puzzle/labyrinth/labyrinth.h"
#include "games/puzzle/labyrinth/labyrinth_ball.h"
#include "games/puzzle/labyrinth/labyrinth_content.h"

namespace qv::labyrinth {

namespace {

constexpr float kHalfBoard = 4.5f * kGridDist;  // from the board's middle to the cells' outer edge
constexpr float kRimThickness = 0.2f;

void BuildSquare(GameObject& root) { AddSprite(root, {.path = kSquare, .order = kSquareOrder}); }

void BuildWall(GameObject& root) {
  AddSprite(root, {.path = kWall, .order = kWallOrder});
  auto* bar = root.AddComponent<BoxCollider2D>();
  bar->size = {kGridDist + kWallThickness, kWallThickness};
  bar->offset = {0.f, kGridDist * 0.5f};
}

void BuildHole(GameObject& root) {
  root.tag = "Hole";
  AddSprite(root, {.path = kHole, .order = kHoleOrder});
  auto* trigger = root.AddComponent<CircleCollider2D>();
  trigger->radius = kHoleTrigger;
  trigger->isTrigger = true;
}

void BuildFinish(GameObject& root) {
  root.tag = "Finish";
  AddSprite(root, {.path = kFinish, .order = kFinishOrder});
  auto* trigger = root.AddComponent<CircleCollider2D>();
  trigger->radius = kFinishTrigger;
  trigger->isTrigger = true;
}

/// The board in its tray, and the tray's rim all round the outer corridor, which has no walls.
GameObject* BuildGrid(GameObject& root) {
  GameObject* grid = &CreateSprite(&root, {.name = "Grid", .path = kTray, .position = kGridPos, .order = kTrayOrder})->gameObject();
  grid->transform().localScale = {kGridScale, kGridScale, 1.f};
  const float out = kHalfBoard + kRimThickness * 0.5f;
  const float across = 2.f * (kHalfBoard + kRimThickness);
  struct Side {
    const char* name;
    Vector2 at, size;
  };
  for (const Side& s : {Side{"RimTop", {0.f, out}, {across, kRimThickness}}, Side{"RimBottom", {0.f, -out}, {across, kRimThickness}},
                        Side{"RimLeft", {-out, 0.f}, {kRimThickness, across}}, Side{"RimRight", {out, 0.f}, {kRimThickness, across}}}) {
    GameObject* rim = GameObject::Create(s.name, grid, {s.at.x, s.at.y, 0.f});
    rim->AddComponent<BoxCollider2D>()->size = s.size;
  }
  return grid;
}

void BuildBall(GameObject& root) {
  const Vector3 at{kGridPos.x + Labyrinth::kStart.x * kGridScale, kGridPos.y + Labyrinth::kStart.y * kGridScale, 0.f};
  GameObject* ball = &CreateSprite(&root, {.name = "Ball", .path = kBall, .position = at, .order = kBallOrder})->gameObject();
  // Sized in the board's units, as it will be once it rides the board.
  ball->transform().localScale = {kGridScale, kGridScale, 1.f};
  auto* body = ball->AddComponent<Rigidbody2D>();
  body->SetGravityScale(0.f);
  body->SetMass(kBallMass);
  body->SetDrag(kBallDrag);
  body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
  // Several pushes in a row make it fast enough to pass through a wall between two steps.
  body->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
  auto* shape = ball->AddComponent<CircleCollider2D>();
  shape->radius = kBallRadius;
  shape->bounciness = kBallBounce;
  shape->friction = 0.f;
  ball->AddComponent<LabyrinthBall>();
}

void BuildArrows(GameObject& root) {
  CreateSprite(&root, {.name = "Pad", .path = kPad, .position = {kPadCentre.x, kPadCentre.y, 0.f}, .order = kPadOrder});
  struct Arrow {
    const char* name;
    Vector2 dir;
    float turn;
  };
  for (const Arrow& a : {Arrow{"Right", {1.f, 0.f}, 0.f}, Arrow{"Left", {-1.f, 0.f}, 180.f}, Arrow{"Up", {0.f, 1.f}, 90.f},
                         Arrow{"Down", {0.f, -1.f}, -90.f}}) {
    const Vector2 at = kPadCentre + a.dir * kArrowApart;
    GameObject* arrow = &CreateSprite(&root, {.name = a.name, .path = kArrow, .position = {at.x, at.y, 0.f}, .order = kArrowOrder})
                             ->gameObject();
    arrow->tag = "Arrow";
    arrow->transform().SetLocalAngle(a.turn);
    auto* hit = arrow->AddComponent<BoxCollider2D>();
    hit->size = {kArrowSize, kArrowSize};
    hit->isTrigger = true;
  }
}

void BuildLabyrinthTemplate(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);
  // The game never sets the main text: a hurry warning shows these words.
  SetMainTextWords(skeleton, "Hurry Up!");
  CreateSprite(&root, {.name = "Table", .path = kTable, .order = kTableOrder});
  BuildGrid(root);
  BuildBall(root);
  BuildArrows(root);
  frame::CreateHearts(root, kHeart, kFirstHeart, kHeartApart, kHeartOrder, HtmlColor("#E23B3B"));
  frame::BuildClockDial(*skeleton.canvas, {.position = kClockPos, .size = kClockSize, .backSprite = kDialBack, .dialSprite = kDial,
                                           .countSize = kCountSize, .countFont = kCountFont})
      ->SetActive(false);
  // The base's texts come last among the canvas's children, so they stay in front of the game's.
  KeepTextsInFront(skeleton);
  root.AddComponent<Labyrinth>();
}

}  // namespace

void RegisterLabyrinthTemplates() {
  RunOnce([] {
    RegisterPrefab(kSquareTemplate, BuildSquare);
    RegisterPrefab(kWallTemplate, BuildWall);
    RegisterPrefab(kHoleTemplate, BuildHole);
    RegisterPrefab(kFinishTemplate, BuildFinish);
    RegisterPrefab(kGameTemplate, BuildLabyrinthTemplate);
  });
}

}  // namespace qv::labyrinth

namespace qv {

void RegisterLabyrinthGame() {
  labyrinth::RegisterLabyrinthArt();
  labyrinth::RegisterLabyrinthTemplates();
}

}  // namespace qv
