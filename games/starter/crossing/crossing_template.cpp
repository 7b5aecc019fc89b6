// The templates of Crossing: the game ("Prefabs/Games/Crossing") with its road and walker, the three
// vehicles, and the edge alert; the walker's animations; and the one registration call.
#include "core/game/game_content.h"
#include "core/game/game_template.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/core/run_once.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "games/starter/crossing/crossing.h"
#include "games/starter/crossing/crossing_content.h"
#include "games/starter/crossing/crossing_player.h"
#include "games/starter/crossing/vehicle.h"

namespace qv {

namespace {

constexpr const char* kPlayerController = "Animations/Crossing/Player";
constexpr const char* kAlertTemplate = "Prefabs/Earth/Alert";
constexpr const char* kWarningText = "Watch out!";
constexpr float kStepTime = 0.16f;  // one walking step
constexpr int kRoadOrder = -100;
constexpr int kHeartOrder = 20;
constexpr float kHeartsHeight = 1.2f;
constexpr float kPointsHeight = 1.3f;  // where a vehicle's points pop up, above its roof

// Contact shapes in the game's units. Both sit just above the feet line, a little lower than the
// drawn bodies, so that nothing touches across lanes and a prize in the walker's lane is met.
constexpr Vector2 kPlayerBox{0.4f, 0.5f};
// The box spans 0.05 to 0.55 above the object's origin (0.3 plus or minus 0.25). A vehicle's spans
// 0.05 to 0.6 (0.325 plus or minus 0.275), so with their origins level the two overlap over the
// walker's whole height.
constexpr Vector2 kPlayerBoxOffset{0.f, 0.3f};
constexpr float kVehicleBoxHeight = 0.55f;
constexpr float kVehicleBoxOffsetY = 0.325f;

// One row per vehicle: the path its prefab is registered under, its sprite and the width of its
// contact box. The height and offset of the box are shared by all the kinds.
struct VehicleShape {
  const char* templatePath;
  const char* sprite;
  float boxWidth;
};
constexpr VehicleShape kVehicleShapes[] = {
    {"Prefabs/Crossing/Bike", crossing::kBikeSprite, 0.85f},
    {"Prefabs/Crossing/Car", crossing::kCarSprite, 1.5f},
    {"Prefabs/Crossing/Lorry", crossing::kLorrySprite, 2.45f},
};

// The walking clip lasts four steps of 0.16 s, 0.64 s in all: first step, idle, second step, idle.
// Its last frame starts at 0.48 s and holds until the loop begins again.
void RegisterPlayerController() {
  Resources::Register<AnimatorController>(kPlayerController, Resources::Factory<AnimatorController>([] {
    const Sprite* idle = Resources::Load<Sprite>(crossing::kWalkerSprites[0]);
    const Sprite* step1 = Resources::Load<Sprite>(crossing::kWalkerSprites[1]);
    const Sprite* step2 = Resources::Load<Sprite>(crossing::kWalkerSprites[2]);
    return ControllerBuilder("CrossingPlayer")
        .State("Idle", ClipBuilder("Idle", kStepTime).Loop().Sprites("", {{0.f, idle}}).Build())
        .State("Walking", ClipBuilder("Walking", kStepTime * 4)
                              .Loop()
                              .Sprites("", {{0.f, step1},
                                            {kStepTime, idle},
                                            {kStepTime * 2, step2},
                                            {kStepTime * 3, idle}})
                              .Build())
        .Build();
  }));
}

// A kinematic body is moved by code, not by forces, and a trigger box reports overlaps without
// pushing. Walker and vehicles both get this pair, so their meeting arrives as a trigger callback.
void AddTriggerBody(GameObject& object, Vector2 size, Vector2 offset) {
  auto* body = object.AddComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Kinematic);
  auto* box = object.AddComponent<BoxCollider2D>();
  box->size = size;
  box->offset = offset;
  box->isTrigger = true;
}

void BuildCrossing(GameObject& root) {
  // The danger warning shows the main text as the template holds it.
  SetMainTextWords(BuildGameSkeleton(root), kWarningText);

  CreateSprite(&root, {.name = "Road", .path = crossing::kRoadSprite, .order = kRoadOrder});

  GameObject* player = GameObject::Create("Player", &root);
  player->tag = "Player";
  // Lanes run from 0 to 4, so the walker starts on the middle one.
  player->transform().localPosition = crossing::LaneSpot(2);
  AddSprite(*player, {.path = crossing::kWalkerSprites[0]});
  AddTriggerBody(*player, kPlayerBox, kPlayerBoxOffset);
  player->AddComponent<CrossingPlayer>();
  player->AddComponent<Animator>()->SetController(kPlayerController);

  // The row is a child of the player and so moves with the walker. The hearts are named "1" to "3"
  // and found by those names; with three shown, HeartX puts them at -0.36, 0 and 0.36.
  GameObject* hearts = GameObject::Create("Hearts", player, {0.f, kHeartsHeight, 0.f});
  for (int i = 0; i < 3; ++i)
    CreateSprite(hearts, {.name = std::to_string(i + 1),
                          .path = crossing::kHeartSprite,
                          .position = {crossing::HeartX(i, 3), 0.f, 0.f},
                          .order = kHeartOrder,
                          .color = Color(1.f, 0.f, 0.f, 1.f)});

  // Added last, when the road, the player and its hearts are already in the tree.
  root.AddComponent<Crossing>();
}

void RegisterVehicleTemplates() {
  for (const VehicleShape& shape : kVehicleShapes) {
    // The row is copied into the lambda, so each template builds from its own shape whenever the
    // prefab is made.
    RegisterPrefab(shape.templatePath, [shape](GameObject& root) {
      AddSprite(root, {.path = shape.sprite});
      AddTriggerBody(root, {shape.boxWidth, kVehicleBoxHeight}, {0.f, kVehicleBoxOffsetY});
      root.AddComponent<Vehicle>();
      GameObject::Create("Points", &root, {0.f, kPointsHeight, 0.f});
    });
  }
  // A prefab already registered under this path is kept, and this plain one is then not
  // registered.
  if (!Resources::Has<Prefab>(kAlertTemplate)) {
    RegisterPrefab(kAlertTemplate, [](GameObject& root) { AddSprite(root, {.path = crossing::kAlertSprite}); });
  }
}

}  // namespace

// RunOnce makes repeated calls harmless; the test fixture, for one, calls this for every test. The
// art is registered before the controller and the templates that name its sprites.
void RegisterCrossingGame() {
  RunOnce([] {
    RegisterGameSharedContent();
    crossing::RegisterCrossingArt();
    RegisterPlayerController();
    RegisterVehicleTemplates();
    RegisterPrefab("Prefabs/Games/Crossing", BuildCrossing);
  });
}

}  // namespace qv
