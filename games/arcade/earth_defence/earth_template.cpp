// The object trees of Earth Defence: the game template (space, the Earth with its cracks, the
// closed ring of alert walls along the screen's edge, the reload bar), the rock with its
// explosion animation, the alert marker, the rocket and its explosion.
#include "core/game/game_template.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/core/run_once.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "core/game/screen_geometry.h"
#include "games/arcade/earth_defence/earth_content.h"
#include "games/arcade/earth_defence/earth_defence.h"
#include "games/arcade/earth_defence/earth_parts.h"
#include "games/frame/parts.h"

namespace qv::earth {

namespace {

// Sorting orders within the screen's layer, below the prizes' own (0) so that a prize shows on
// the rock it rides.
constexpr int kSpaceOrder = -10;
constexpr int kEarthOrder = -6;
constexpr int kDamageOrder = -5;
constexpr int kRocketOrder = -4;
constexpr int kRockOrder = -3;
constexpr int kAlertOrder = -2;
constexpr int kBlastOrder = -1;
constexpr int kBarOrder = -6;

std::unique_ptr<AnimatorController> RockController() {
  return ControllerBuilder("Rock")
      .Int("State")
      .State("Drift", ClipBuilder("Drift", 0.1f).ScaleX("", {{0.f, 1.f}}).ScaleY("", {{0.f, 1.f}}).Build())
      .State("Explode", ClipBuilder("Explode", kExplodeTime)
                            .ScaleX("", {{0.f, 1.f}, {kExplodeTime, 1.8f}})
                            .ScaleY("", {{0.f, 1.f}, {kExplodeTime, 1.8f}})
                            .Colors("", {{0.f, Color::white()}, {0.2f, Color::FromBytes(255, 200, 120)},
                                         {kExplodeTime, Color(1.f, 0.5f, 0.2f, 0.f)}})
                            .Event(kExplodeTime, "Destroy")
                            .Build())
      .Transition("Drift", "Explode")
      .WhenEquals("State", 1)
      .Build();
}

std::unique_ptr<AnimatorController> ExplosionController() {
  return ControllerBuilder("Explosion")
      .State("Blast", ClipBuilder("Blast", 0.4f)
                          .ScaleX("", {{0.f, 0.3f}, {0.4f, 1.2f}})
                          .ScaleY("", {{0.f, 0.3f}, {0.4f, 1.2f}})
                          .Event(0.4f, "FinishExplosion")
                          .Build())
      .Build();
}

void BuildGame(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);
  CreateSprite(&root, {.name = "Background", .path = kSpaceSprite, .order = kSpaceOrder});

  SpriteRenderer* planet = CreateSprite(&root, {.name = "Earth", .path = kEarthSprite, .order = kEarthOrder});
  planet->gameObject().tag = "Earth";
  planet->gameObject().AddComponent<CircleCollider2D>()->radius = kEarthRadius;
  CreateSprite(&planet->gameObject(), {.name = "Damage", .order = kDamageOrder});

  // Along the screen's edge, the top and bottom running over the sides' ends: closed.
  const float t = kRingThickness, hx = kScreenHalfWidth - t * 0.5f, hy = kScreenHalfHeight - t * 0.5f;
  frame::AddTaggedBox(root, "AlertLeft", "AlertWall", {-hx, 0.f, 0.f}, {t, kScreenHeight});
  frame::AddTaggedBox(root, "AlertRight", "AlertWall", {hx, 0.f, 0.f}, {t, kScreenHeight});
  frame::AddTaggedBox(root, "AlertTop", "AlertWall", {0.f, hy, 0.f}, {kScreenWidth, t});
  frame::AddTaggedBox(root, "AlertBottom", "AlertWall", {0.f, -hy, 0.f}, {kScreenWidth, t});

  frame::CreateReloadBar(root, kBarBackSprite, kBarSprite, kBarAt, kBarFullY, Earth::kBarWidth, kBarOrder);

  KeepTextsInFront(skeleton);
  root.AddComponent<Earth>();
}

void BuildRock(GameObject& root) {
  AddSprite(root, {.path = kRockSprite, .order = kRockOrder});
  frame::AddMovingTrigger(root, kRockRadius);
  root.AddComponent<Animator>()->SetController(kRockController);
  root.AddComponent<Asteroid>();
}

void BuildRocket(GameObject& root) {
  root.tag = "Missile";
  AddSprite(root, {.path = kRocketSprite, .order = kRocketOrder});
  // A kinematic body, so that the rocket meets the ring and the rock, neither of which has one
  // of its own that could report it.
  frame::AddMovingTrigger(root, Vector2{kRocketSize.x * 0.8f, kRocketSize.y * 0.9f});
  root.AddComponent<Missile>();
  GameObject::Create("ExPos", &root, kExPos);
}

void BuildExplosion(GameObject& root) {
  AddSprite(root, {.path = kBlastSprite, .order = kBlastOrder});
  root.AddComponent<Animator>()->SetController(kExplosionController);
  root.AddComponent<Explosion>();
}

void BuildAlert(GameObject& root) { AddSprite(root, {.path = kAlertSprite, .order = kAlertOrder}); }

}  // namespace

void RegisterEarthTemplates() {
  RunOnce([] {
    Resources::Register<AnimatorController>(kRockController, Resources::Factory<AnimatorController>(RockController));
    Resources::Register<AnimatorController>(kExplosionController,
                                            Resources::Factory<AnimatorController>(ExplosionController));
    RegisterPrefab(kRockTemplate, BuildRock);
    RegisterPrefab(kAlertTemplate, BuildAlert);
    RegisterPrefab(kRocketTemplate, BuildRocket);
    RegisterPrefab(kExplosionTemplate, BuildExplosion);
    RegisterPrefab(kGameTemplate, BuildGame);
  });
}

}  // namespace qv::earth

namespace qv {

void RegisterEarthDefenceGame() {
  earth::RegisterEarthArt();
  earth::RegisterEarthTemplates();
}

}  // namespace qv
