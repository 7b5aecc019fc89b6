// The object trees of Take Flight: the game template (two sky tiles that loop, the bird with its
// trigger, the eggs of its lives), the three small storm clouds, the big one, the duck and the
// alert that marks where a duck will rise; and the flapping of the bird and the ducks.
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
#include "games/arcade/take_flight/bird_script.h"
#include "games/arcade/take_flight/take_flight.h"
#include "games/arcade/take_flight/take_flight_content.h"
#include "games/frame/parts.h"

namespace qv::take_flight {

namespace {

// Sorting orders within the screen's layer: sky, then the wave, the bird in front of it, the
// alerts and eggs on top. Prizes keep their template's order (0), above the sky.
constexpr int kSkyOrder = -10;
constexpr int kCloudOrder = 1;
constexpr int kDuckOrder = 1;
constexpr int kBirdOrder = 2;
constexpr int kAlertOrder = 3;
constexpr int kEggOrder = 4;

constexpr float kFlapTime = 0.3f;
constexpr Vector3 kEggsAt{-4.25f, 3.15f, 0.f};
constexpr float kEggGap = 0.56f;

/// Two frames of a sheet in turn, for ever.
std::unique_ptr<AnimatorController> Flapping(const char* name, const char* folder, float period) {
  return ControllerBuilder(name)
      .State("Flap", ClipBuilder("Flap", period)
                         .Loop()
                         .Sprites("", {{0.f, SheetFrame(folder, 0)}, {period * 0.5f, SheetFrame(folder, 1)}})
                         .Build())
      .Build();
}

void RegisterControllers() {
  Resources::Register<AnimatorController>(kBirdController, Resources::Factory<AnimatorController>([] {
    return Flapping("Bird", kBirdFolder, kFlapTime);
  }));
  Resources::Register<AnimatorController>(kDuckController, Resources::Factory<AnimatorController>([] {
    return Flapping("Duck", kDuckFolder, kFlapTime * 0.8f);
  }));
}

void BuildGame(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);

  CreateSprite(&root, {.name = "BG1", .path = kSkySprite, .position = {0.f, 0.f, 0.f}, .order = kSkyOrder});
  CreateSprite(&root, {.name = "BG2", .path = kSkySprite, .position = {0.f, kSkySize.y, 0.f}, .order = kSkyOrder});

  GameObject* bird = GameObject::Create("Bird", &root, {0.f, kBirdY, 0.f});
  SpriteRenderer* body = CreateSprite(bird, {.name = "Body", .sprite = SheetFrame(kBirdFolder, 0), .order = kBirdOrder});
  body->gameObject().AddComponent<Animator>()->SetController(kBirdController);
  // A kinematic body, so the bird's trigger meets the clouds, ducks and prizes, which have none.
  frame::AddMovingTrigger(*bird, kBirdRadius);
  bird->AddComponent<BirdScript>();

  frame::CreateSpriteRow(root, {.name = "Eggs", .position = kEggsAt, .childPrefix = "Egg", .path = kEggSprite,
                                .apart = kEggGap, .order = kEggOrder});

  KeepTextsInFront(skeleton);
  root.AddComponent<Bird>();
}

void BuildSmallCloud(GameObject& root, int kind) {
  root.tag = "Cloud";
  AddSprite(root, {.sprite = SheetFrame(kCloudFolder, kind), .order = kCloudOrder});
  root.AddComponent<CircleCollider2D>()->radius = kCloudRadius;
}

void BuildBigCloud(GameObject& root) {
  root.tag = "Cloud";
  AddSprite(root, {.path = kBigCloudSprite, .order = kCloudOrder});
  root.AddComponent<BoxCollider2D>()->size = kBigCloudBox;
}

void BuildDuck(GameObject& root) {
  root.tag = "Enemy";
  SpriteRenderer* body = CreateSprite(&root, {.name = "Body", .sprite = SheetFrame(kDuckFolder, 0), .order = kDuckOrder});
  body->gameObject().AddComponent<Animator>()->SetController(kDuckController);
  root.AddComponent<CircleCollider2D>()->radius = kDuckRadius;
}

void BuildAlert(GameObject& root) { CreateSprite(&root, {.name = "Sign", .path = kAlertSprite, .order = kAlertOrder}); }

}  // namespace

void RegisterTakeFlightTemplates() {
  RunOnce([] {
    RegisterControllers();
    for (int kind = 0; kind < kCloudKinds; ++kind)
      RegisterPrefab(std::string(kCloudPrefabFolder) + "/Cloud" + std::to_string(kind + 1),
                     [kind](GameObject& root) { BuildSmallCloud(root, kind); });
    RegisterPrefab(kBigCloudTemplate, BuildBigCloud);
    RegisterPrefab(kDuckTemplate, BuildDuck);
    // Another game may share the alert; the first to register it gives it.
    if (!Resources::Has<Prefab>(kAlertTemplate)) RegisterPrefab(kAlertTemplate, BuildAlert);
    RegisterPrefab(kGameTemplate, BuildGame);
  });
}

}  // namespace qv::take_flight

namespace qv {

void RegisterTakeFlightGame() {
  take_flight::RegisterTakeFlightArt();
  take_flight::RegisterTakeFlightTemplates();
}

}  // namespace qv
