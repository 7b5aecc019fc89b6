// The object trees of Invaders: the game template (the night sky, the ship with its muzzle, the
// wave's holder, the reload bar in the right margin and the four walls: two the wave turns at, one
// above and one below that take bullets), the enemy ship and the bullet.
#include "core/game/game_template.h"
#include "engine/core/run_once.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "games/arcade/invaders/invaders.h"
#include "games/arcade/invaders/invaders_content.h"
#include "games/arcade/invaders/invaders_parts.h"

namespace qv::invaders {

namespace {

// Sorting orders within the screen's layer, below the prizes' own (0) so that a prize shows on
// the enemy it rides.
constexpr int kSkyOrder = -10;
constexpr int kBarOrder = -6;
constexpr int kShipOrder = -4;
constexpr int kEnemyOrder = -3;
constexpr int kBulletOrder = -2;

void AddWall(GameObject& root, const char* name, Vector3 at, Vector2 size) {
  GameObject* o = GameObject::Create(name, &root, at);
  o->tag = "Wall";
  o->AddComponent<BoxCollider2D>()->size = size;
}

/// A kinematic body that the game moves, so that its trigger's contacts are reported.
void AddMovingTrigger(GameObject& o, Vector2 box) {
  o.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* c = o.AddComponent<BoxCollider2D>();
  c->size = box;
  c->isTrigger = true;
}

void BuildGame(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);
  CreateSprite(&root, {.name = "Background", .path = kSkySprite, .order = kSkyOrder});

  const float half = kWallThickness * 0.5f;
  const float span = 2.f * (kWallInnerX + kWallThickness);
  const float tall = 2.f * (kWallInnerY + kWallThickness);
  AddWall(root, "WallLeft", {-kWallInnerX - half, 0.f, 0.f}, {kWallThickness, tall});
  AddWall(root, "WallRight", {kWallInnerX + half, 0.f, 0.f}, {kWallThickness, tall});
  AddWall(root, "WallTop", {0.f, kWallInnerY + half, 0.f}, {span, kWallThickness});
  AddWall(root, "WallBottom", {0.f, -kWallInnerY - half, 0.f}, {span, kWallThickness});

  SpriteRenderer* ship = CreateSprite(&root, {.name = "Player", .sprite = SheetFrame(kShipFolder, 0),
                                              .position = {0.f, Invaders::kShipY, 0.f}, .order = kShipOrder});
  ship->gameObject().tag = "Player";
  ship->gameObject().AddComponent<BoxCollider2D>()->size = kShipBox;
  GameObject::Create("BulletPos", &ship->gameObject(), kShipBulletPos);

  GameObject::Create("EnemyHolder", &root);

  SpriteRenderer* back = CreateSprite(&root, {.name = "PowerBarBG", .path = kBarBackSprite, .position = kBarAt,
                                              .order = kBarOrder});
  back->transform().localPosition = {kBarAt.x, kBarAt.y + kBarFullY * 0.5f, 0.f};
  SpriteRenderer* bar = CreateSprite(&back->gameObject(), {.name = "Bar", .path = kBarSprite,
                                                           .position = {0.f, -kBarFullY * 0.5f, 0.f}, .order = kBarOrder + 1});
  bar->transform().localScale = {Invaders::kBarWidth, kBarFullY, 1.f};

  KeepTextsInFront(skeleton);
  root.AddComponent<Invaders>();
}

void BuildEnemy(GameObject& root) {
  root.tag = "Enemy";
  AddSprite(root, {.path = kEnemySprite, .order = kEnemyOrder});
  AddMovingTrigger(root, kEnemyBox);
  root.AddComponent<EnemyShip>();
  GameObject::Create("BulletPos", &root, kEnemyBulletPos);
}

void BuildBullet(GameObject& root) {
  root.tag = "Bullet";
  AddSprite(root, {.path = kBulletSprite, .order = kBulletOrder});
  AddMovingTrigger(root, kBulletSize);
  root.AddComponent<ShipBullet>();
}

}  // namespace

void RegisterInvadersTemplates() {
  RunOnce([] {
    RegisterPrefab(kBulletTemplate, BuildBullet);
    RegisterPrefab(kEnemyTemplate, BuildEnemy);
    RegisterPrefab(kGameTemplate, BuildGame);
  });
}

}  // namespace qv::invaders

namespace qv {

void RegisterInvadersGame() {
  invaders::RegisterInvadersArt();
  invaders::RegisterInvadersTemplates();
}

}  // namespace qv
