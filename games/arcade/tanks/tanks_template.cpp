// The object trees of Tanks: the game template (the dusty field with its drive lane, the six
// sandbag piles, the ring of walls just outside the screen, the player's tank with its turret,
// hull, health bar and rumble animation), the enemy tank and the shell.
#include "core/game/game_template.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/core/run_once.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/arcade/tanks/shell_scr.h"
#include "games/arcade/tanks/tank_scr.h"
#include "games/arcade/tanks/tanks.h"
#include "games/arcade/tanks/tanks_content.h"
#include "games/frame/parts.h"

namespace qv::tanks {

namespace {

// Sorting orders within the screen's layer, all below the prizes' own order (0), which the game
// keeps: a prize on an enemy tank is drawn over the tank it rides.
constexpr int kGroundOrder = -10;
constexpr int kSandbagOrder = -6;
constexpr int kTreadsOrder = -5;
constexpr int kHullOrder = -4;
constexpr int kTurretOrder = -3;
constexpr int kShellOrder = -2;
constexpr int kBarOrder = -2;

const Color kPlayerColour = Color::FromBytes(120, 170, 90);
const Color kEnemyColour = Color::FromBytes(196, 120, 84);

/// Treads on the root with its collider, the hull "Body" and the turret "Top" with its muzzle.
void BuildTankParts(GameObject& root, const char* tag, Color colour) {
  root.tag = tag;
  AddSprite(root, {.path = kTreadsSprite, .order = kTreadsOrder});
  root.AddComponent<BoxCollider2D>()->size = kTankBox;
  CreateSprite(&root, {.name = "Body", .path = kHullSprite, .order = kHullOrder, .color = colour});
  SpriteRenderer* top = CreateSprite(&root, {.name = "Top", .path = kTurretSprite, .order = kTurretOrder, .color = colour});
  GameObject::Create("ShellPos", &top->gameObject(), kShellPosAt);
}

std::unique_ptr<AnimatorController> TankController() {
  // Driving, the hull rumbles on its treads.
  return ControllerBuilder("Tank")
      .State("Idle", ClipBuilder("Idle", 0.1f).PositionY("Body", {{0.f, 0.f}}).Build())
      .State("Move", ClipBuilder("Move", 0.16f).Loop().PositionY("Body", {{0.f, 0.f}, {0.08f, 0.025f}, {0.16f, 0.f}}).Build())
      .Build();
}

void BuildGame(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);
  CreateSprite(&root, {.name = "Background", .path = kGroundSprite, .order = kGroundOrder});

  for (const float side : {-1.f, 1.f})
    for (const float y : kSandbagYs) {
      SpriteRenderer* bag = CreateSprite(&root, {.name = "Sandbags", .path = kSandbagSprite,
                                                 .position = {side * kSandbagX, y, 0.f}, .order = kSandbagOrder});
      bag->gameObject().tag = "Sandbag";
      bag->gameObject().AddComponent<BoxCollider2D>()->size = kSandbagSize;
    }

  frame::AddWallRing(root, "Wall", kWallInnerX, kWallInnerY, kWallThickness);

  GameObject* tank = GameObject::Create("Tank", &root);
  BuildTankParts(*tank, "Player", kPlayerColour);
  tank->AddComponent<Animator>()->SetController(kController);
  GameObject* health = GameObject::Create("Health", tank, kHealthAt);
  CreateSprite(health, {.name = "Back", .path = kBarBackSprite, .order = kBarOrder});
  CreateSprite(health, {.name = "Green", .path = kBarFillSprite, .position = {-kBarSize.x * 0.5f, 0.f, 0.f},
                        .order = kBarOrder + 1});

  KeepTextsInFront(skeleton);
  root.AddComponent<Tanks>();
}

void BuildEnemy(GameObject& root) {
  BuildTankParts(root, "Enemy", kEnemyColour);
  root.AddComponent<TankScr>();
}

void BuildShell(GameObject& root) {
  root.tag = "Shell";
  AddSprite(root, {.path = kShellSprite, .order = kShellOrder});
  // A kinematic body that the shell moves, so its trigger meets the tanks, sandbags and walls,
  // which have none, and the other side's shells.
  frame::AddMovingTrigger(root, kShellRadius);
  root.AddComponent<ShellScr>();
}

}  // namespace

void RegisterTanksTemplates() {
  RunOnce([] {
    Resources::Register<AnimatorController>(kController, Resources::Factory<AnimatorController>(TankController));
    RegisterPrefab(kShellTemplate, BuildShell);
    RegisterPrefab(kEnemyTemplate, BuildEnemy);
    RegisterPrefab(kGameTemplate, BuildGame);
  });
}

}  // namespace qv::tanks

namespace qv {

void RegisterTanksGame() {
  tanks::RegisterTanksArt();
  tanks::RegisterTanksTemplates();
}

}  // namespace qv
