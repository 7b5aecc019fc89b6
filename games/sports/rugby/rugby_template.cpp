// The object tree of Rugby: the pitch, the ball lying hidden until the kick-off, the hearts; the
// runner's template (his body, skin and hair, the marker's place over his head, his trigger box and
// his clips), the defender's and the marker's; and the runner's four clips: running to receive,
// running with the ball, and a quick lean either way for the sidestep.
#include <memory>
#include <string>

#include "core/game/game_template.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/core/run_once.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/frame/frame_art.h"
#include "games/sports/rugby/rugby.h"
#include "games/sports/rugby/rugby_content.h"
#include "games/sports/rugby/rugby_player.h"

namespace qv::rugby {

namespace {

constexpr Vector3 kIndPos{0.f, 0.66f, 0.f};
constexpr Vector3 kHeartsPos{-4.3f, 3.2f, 0.f};
constexpr float kHeartApart = 0.5f;

// Sorting orders within the screen's layer.
constexpr int kPitchOrder = -5;
constexpr int kDefenderOrder = 2;
constexpr int kBodyOrder = 3;
constexpr int kSkinOrder = 4;
constexpr int kHairOrder = 5;
constexpr int kBallOrder = 6;
constexpr int kMarkerOrder = 7;
constexpr int kHeartOrder = 9;

constexpr float kStrideTime = 0.16f;
constexpr float kStepTime = 0.2f;
constexpr float kStepLean = 16.f;

std::unique_ptr<AnimatorController> RunnerController() {
  const auto run = [](const char* name, int skin) {
    return ClipBuilder(name, 2.f * kStrideTime)
        .Loop()
        .Sprites("", {{0.f, SheetFrame(kBodyFolder, kStrideA)}, {kStrideTime, SheetFrame(kBodyFolder, kStrideB)}})
        .Sprites("Skin", {{0.f, SheetFrame(kSkinFolder, skin)}})
        .EulerZ("", {{0.f, 0.f}})
        .Build();
  };
  const auto step = [](const char* name, float lean) {
    return ClipBuilder(name, kStepTime)
        .Sprites("", {{0.f, SheetFrame(kBodyFolder, kStrideB)}})
        .Sprites("Skin", {{0.f, SheetFrame(kSkinFolder, kCarry)}})
        .EulerZ("", {{0.f, 0.f}, {kStepTime * 0.5f, lean}, {kStepTime, lean * 0.5f}})
        .Event(kStepTime, "SetNotStepping")
        .Build();
  };
  return ControllerBuilder("RugbyRunner")
      .State("ReceiveRun", run("ReceiveRun", kReceive))
      .State("BallRun", run("BallRun", kCarry))
      .State("SideStep", step("SideStep", kStepLean))
      .State("SideStepR", step("SideStepR", -kStepLean))
      .Build();
}

void BuildRunner(GameObject& root) {
  AddSprite(root, {.sprite = SheetFrame(kBodyFolder, kStrideA), .order = kBodyOrder});
  CreateSprite(&root, {.name = "Skin", .sprite = SheetFrame(kSkinFolder, kCarry), .order = kSkinOrder});
  CreateSprite(&root, {.name = "Hair", .path = kHair, .order = kHairOrder});
  GameObject::Create("IndPos", &root, kIndPos);
  auto* body = root.AddComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Kinematic);
  auto* box = root.AddComponent<BoxCollider2D>();
  box->size = kRunnerBox;
  box->isTrigger = true;
  root.AddComponent<Animator>()->SetController(kRunnerController);
  root.AddComponent<RugbyPlayer>();
}

void BuildDefender(GameObject& root) {
  root.tag = "Enemy";
  AddSprite(root, {.path = kDefender, .order = kDefenderOrder});
  root.AddComponent<BoxCollider2D>()->size = kDefenderBox;
}

void BuildRugbyTemplate(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);
  CreateSprite(&root, {.name = "Pitch", .path = kPitch, .order = kPitchOrder});

  GameObject* ball = &CreateSprite(&root, {.name = "Ball", .path = kBall, .order = kBallOrder})->gameObject();
  ball->tag = "Ball";
  // Lying still until a pass; its trigger lets it fly past defenders and prizes alike.
  auto* body = ball->AddComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Kinematic);
  body->SetMass(kBallMass);
  body->SetGravityScale(kBallGravity);
  auto* circle = ball->AddComponent<CircleCollider2D>();
  circle->radius = kBallRadius;
  circle->isTrigger = true;

  frame::CreateHearts(root, kHeart, kHeartsPos, kHeartApart, kHeartOrder, HtmlColor("#E23B3B"));

  KeepTextsInFront(skeleton);
  root.AddComponent<Rugby>();
}

}  // namespace

void RegisterRugbyTemplates() {
  RunOnce([] {
    Resources::Register<AnimatorController>(kRunnerController, Resources::Factory<AnimatorController>(RunnerController));
    RegisterPrefab(kPlayerTemplate, BuildRunner);
    RegisterPrefab(kEnemyTemplate, BuildDefender);
    RegisterPrefab(kIndicatorTemplate, [](GameObject& root) { AddSprite(root, {.path = kMarker, .order = kMarkerOrder}); });
    RegisterPrefab(kGameTemplate, BuildRugbyTemplate);
  });
}

}  // namespace qv::rugby

namespace qv {

void RegisterRugbyGame() {
  rugby::RegisterRugbyArt();
  rugby::RegisterRugbyTemplates();
}

}  // namespace qv
