// The object trees of Duel: the game template (the desert street, the two cowboys with their muzzles,
// health bars and the enemy's prize carrier, and the walls that stop stray bullets) and the bullet
// template; and the cowboys' animations, whose pace clip walks each one away from the other.
#include <string>
#include <vector>

#include "core/game/game_template.h"
#include "core/game/screen_geometry.h"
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
#include "games/starter/duel/bullet.h"
#include "games/starter/duel/duel.h"
#include "games/starter/duel/duel_content.h"
#include "games/starter/duel/duel_cowboy.h"

namespace qv::duel {

namespace {

// Places in the screen's units. Back to back in the middle; the enemy on the right.
constexpr float kStandY = -1.25f;
constexpr float kStartApart = 0.45f;   // each cowboy's distance from the middle at the start
constexpr float kPaceLength = 0.5f;
constexpr float kPaceTime = 0.5f;      // seconds per pace
constexpr Vector3 kMuzzle{0.74f, 0.13f, 0.f};  // in front of the drawn gun, clear of the body
constexpr Vector3 kPowerPos{0.f, 1.2f, 0.f};
constexpr Vector2 kBodySize{0.7f, 1.8f};
constexpr Vector2 kBodyOffset{0.f, -0.05f};
constexpr float kBulletRadius = 0.07f;
constexpr float kWallThickness = 1.f;

// Sorting orders within the screen's layer.
constexpr int kBackgroundOrder = 0;
constexpr int kCowboyOrder = 2;
constexpr int kBarBackOrder = 3;
constexpr int kBarOrder = 4;
constexpr int kBulletOrder = 5;

/// Idle, pacing and drawn by the integer "State"; the pace clip walks five paces along `away`
/// (-1 left, +1 right) from `startX`, striding, and reports each pace.
std::unique_ptr<AnimatorController> CowboyController(const char* name, const char* folder, float startX, float away) {
  const Sprite* idle = SheetFrame(folder, kIdleFrame);
  const Sprite* strideA = SheetFrame(folder, kStrideFrameA);
  const Sprite* strideB = SheetFrame(folder, kStrideFrameB);
  const Sprite* drawn = SheetFrame(folder, kDrawnFrame);
  const float length = kPaceTime * static_cast<float>(DuelCowboy::kPaces);

  std::vector<FloatKey> xs;
  std::vector<SpriteKey> strides;
  ClipBuilder pace("Pace", length);
  for (int i = 0; i <= DuelCowboy::kPaces; ++i) {
    const float t = kPaceTime * static_cast<float>(i);
    xs.push_back({t, startX + away * kPaceLength * static_cast<float>(i)});
    if (i < DuelCowboy::kPaces) {
      strides.push_back({t, strideA});
      strides.push_back({t + kPaceTime * 0.5f, strideB});
    } else {
      strides.push_back({t, idle});
    }
    if (i > 0) pace.Event(t, "StepFinished");
  }
  pace.PositionX("", xs).Sprites("", strides);

  return ControllerBuilder(name)
      .Int("State")
      .State("Idle", ClipBuilder("Idle", 1.f).Loop().Sprites("", {{0.f, idle}}).Build())
      .State("Pace", pace.Build())
      .State("Drawn", ClipBuilder("Drawn", 1.f).Loop().Sprites("", {{0.f, drawn}}).Build())
      .AnyStateTransition("Idle").WhenEquals("State", 0)
      .AnyStateTransition("Pace").WhenEquals("State", 1)
      .AnyStateTransition("Drawn").WhenEquals("State", 2)
      .Build();
}

void RegisterControllers() {
  Resources::Register<AnimatorController>(kPlayerController, Resources::Factory<AnimatorController>([] {
    return CowboyController("Player", kPlayerFolder, -kStartApart, -1.f);
  }));
  Resources::Register<AnimatorController>(kEnemyController, Resources::Factory<AnimatorController>([] {
    return CowboyController("Enemy", kEnemyFolder, kStartApart, 1.f);
  }));
}

/// A cowboy drawn facing right; `facing` -1 mirrors him to face left. His bar reads left to right
/// whichever way he faces.
GameObject* BuildCowboy(GameObject& root, const char* name, const char* folder, const char* controller, float x,
                        float facing, bool carriesPrizes) {
  GameObject* cowboy = GameObject::Create(name, &root, {x, kStandY, 0.f});
  cowboy->tag = "Cowboy";
  cowboy->transform().localScale = {facing, 1.f, 1.f};
  AddSprite(*cowboy, {.sprite = SheetFrame(folder, kIdleFrame), .order = kCowboyOrder});
  auto* body = cowboy->AddComponent<BoxCollider2D>();
  body->size = kBodySize;
  body->offset = kBodyOffset;
  body->isTrigger = true;
  cowboy->AddComponent<Animator>()->SetController(controller);

  GameObject::Create("BulletSpawn", cowboy, kMuzzle);

  GameObject* health =
      &CreateSprite(cowboy,
                    {.name = "Health", .path = kHealthBack, .position = Duel::kHealthLow, .order = kBarBackOrder})
           ->gameObject();
  health->transform().localScale = {facing, 1.f, 1.f};
  // The fill's pivot is its left end, so scaling it shortens it toward the left.
  CreateSprite(health,
               {.name = "Green", .path = kHealthGreen, .position = {-kBarWidth * 0.5f, 0.f, 0.f}, .order = kBarOrder});

  if (carriesPrizes) GameObject::Create("PowerPos", cowboy, kPowerPos);
  cowboy->AddComponent<DuelCowboy>();
  return cowboy;
}

void BuildWall(GameObject& root, const char* name, Vector3 position, Vector2 size) {
  GameObject* wall = GameObject::Create(name, &root, position);
  wall->tag = "Wall";
  auto* box = wall->AddComponent<BoxCollider2D>();
  box->size = size;
  box->isTrigger = true;
}

void BuildDuelTemplate(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);

  CreateSprite(&root, {.name = "Background", .path = kBackground, .order = kBackgroundOrder});
  BuildCowboy(root, "Player", kPlayerFolder, kPlayerController, -kStartApart, -1.f, false);
  BuildCowboy(root, "Enemy", kEnemyFolder, kEnemyController, kStartApart, 1.f, true);

  // A frame just outside the screen: whatever leaves the picture is stopped there.
  const float halfW = kScreenHalfWidth + kWallThickness * 0.5f;
  const float halfH = kScreenHalfHeight + kWallThickness * 0.5f;
  const float longW = kScreenWidth + 2.f * kWallThickness;
  const float longH = kScreenHeight + 2.f * kWallThickness;
  BuildWall(root, "WallLeft", {-halfW, 0.f, 0.f}, {kWallThickness, longH});
  BuildWall(root, "WallRight", {halfW, 0.f, 0.f}, {kWallThickness, longH});
  BuildWall(root, "WallTop", {0.f, halfH, 0.f}, {longW, kWallThickness});
  BuildWall(root, "WallBottom", {0.f, -halfH, 0.f}, {longW, kWallThickness});

  KeepTextsInFront(skeleton);

  root.AddComponent<Duel>();
}

void BuildBulletTemplate(GameObject& root) {
  AddSprite(root, {.path = kBullet, .order = kBulletOrder});
  // A kinematic body, so the bullet's trigger meets the cowboys and walls, which have none.
  auto* body = root.AddComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Kinematic);
  auto* circle = root.AddComponent<CircleCollider2D>();
  circle->radius = kBulletRadius;
  circle->isTrigger = true;
  root.AddComponent<Bullet>();
}

}  // namespace

void RegisterDuelTemplates() {
  RunOnce([] {
    RegisterControllers();
    RegisterPrefab(kBulletTemplate, BuildBulletTemplate);
    RegisterPrefab(kGameTemplate, BuildDuelTemplate);
  });
}

}  // namespace qv::duel

namespace qv {

void RegisterDuelGame() {
  duel::RegisterDuelArt();
  duel::RegisterDuelTemplates();
}

}  // namespace qv
