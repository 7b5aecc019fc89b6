// The object trees of Invaders: the game template (the night sky, the ship with its muzzle, the
// wave's holder, the reload bar in the right margin and the four walls: two the wave turns at, one
// above and one below that take bullets), the enemy ship and the bullet.
#include "core/game/game_template.h"
#include "engine/core/run_once.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "games/arcade/invaders/invaders.h"
#include "games/arcade/invaders/invaders_content.h"
#include "games/arcade/invaders/invaders_parts.h"
#include "games/frame/parts.h"

namespace qv::invaders {

namespace {

// Sorting orders within the screen's layer, below the prizes' own (0) so that a prize shows on
// the enemy it rides.
constexpr int kSkyOrder = -10;
constexpr int kBarOrder = -6;
constexpr int kShipOrder = -4;
constexpr int kEnemyOrder = -3;
constexpr int kBulletOrder = -2;

void BuildGame(GameObject& root) {
  GameSkeleton skeleton = BuildGameSkeleton(root);
  CreateSprite(&root, {.name = "Background", .path = kSkySprite, .order = kSkyOrder});

  frame::AddWallRing(root, "Wall", kWallInnerX, kWallInnerY, kWallThickness);

  SpriteRenderer* ship = CreateSprite(&root, {.name = "Player", .sprite = SheetFrame(kShipFolder, 0),
                                              .position = {0.f, Invaders::kShipY, 0.f}, .order = kShipOrder});
  ship->gameObject().tag = "Player";
  ship->gameObject().AddComponent<BoxCollider2D>()->size = kShipBox;
  GameObject::Create("BulletPos", &ship->gameObject(), kShipBulletPos);

  GameObject::Create("EnemyHolder", &root);

  frame::CreateReloadBar(root, kBarBackSprite, kBarSprite, kBarAt, kBarFullY, Invaders::kBarWidth, kBarOrder);

  KeepTextsInFront(skeleton);
  root.AddComponent<Invaders>();
}

void BuildEnemy(GameObject& root) {
  root.tag = "Enemy";
  AddSprite(root, {.path = kEnemySprite, .order = kEnemyOrder});
  frame::AddMovingTrigger(root, kEnemyBox);
  root.AddComponent<EnemyShip>();
  GameObject::Create("BulletPos", &root, kEnemyBulletPos);
}

void BuildBullet(GameObject& root) {
  root.tag = "Bullet";
  AddSprite(root, {.path = kBulletSprite, .order = kBulletOrder});
  frame::AddMovingTrigger(root, kBulletSize);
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
