/*
 * Turns trigger contacts into calls on the Invaders component found among the parents, so ships
 * and bullets report to the game they hang under. A bullet flies by its own Update and destroys
 * its object on a hit or at a wall.
 */
#include "games/arcade/invaders/invaders_parts.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "games/arcade/invaders/invaders.h"

namespace qv {

void EnemyShip::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Wall")) return;
  if (Invaders* g = gameObject().GetComponentInParent<Invaders>()) g->DropDownSwitchDir();
}

void ShipBullet::SetDir(Vector2 newDir, const std::string& shooterStr) {
  bulletDir = newDir;
  shooter = shooterStr;
  dirSet = true;
}

void ShipBullet::Update() {
  // Until SetDir has run, the bullet stays where it was created.
  if (!dirSet) return;
  transform().SetLocalPosition2D(transform().localPosition2D() + bulletDir * (kSpeed * Time::deltaTime));
}

void ShipBullet::OnTriggerEnter2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  Invaders* g = gameObject().GetComponentInParent<Invaders>();
  // A bullet meeting a ship of its own side matches neither branch and flies on.
  if (o.CompareTag("Enemy") && shooter == "Player") {
    if (g) g->ShotEnemy(o);
    Destroy(&gameObject());
  }
  if (o.CompareTag("Player") && shooter == "Enemy") {
    if (g) g->LostLife();
    Destroy(&gameObject());
  }
  if (o.CompareTag("Wall")) Destroy(&gameObject());
}

}  // namespace qv
