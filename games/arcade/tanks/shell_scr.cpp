/*
 * Flies a shell in a straight line and settles what it meets. SetDir must come first: until then
 * Update leaves the shell standing. Contacts are told apart by tag and by the side that fired, and
 * tank hits are passed to the Tanks game found among the parents. An enemy's shell also runs a
 * routine that looks ahead and warns of a coming hit.
 */
#include "games/arcade/tanks/shell_scr.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "games/arcade/tanks/tanks.h"

namespace qv {

Tanks* ShellScr::game() const { return gameObject().GetComponentInParent<Tanks>(); }

void ShellScr::SetDir(Vector2 newDir, GameObject* tankObj, const std::string& tankTypeStr) {
  // Normalized, so the distance to the target does not change the speed: (3, 4) becomes (0.6,
  // 0.8).
  moveDir = newDir.normalized();
  shotObj = tankObj;
  tankType = tankTypeStr;
  isMoving = true;
  if (tankType == "Enemy") {
    shotSpeed = kEnemySpeed;
    StartRoutine(CheckNearPlayer());
  }
}

void ShellScr::Update() {
  if (!isMoving) return;
  transform().SetLocalPosition2D(transform().localPosition2D() + moveDir * (Time::deltaTime * shotSpeed));
}

void ShellScr::OnTriggerEnter2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag("Sandbag")) {
    if (Tanks* g = game()) g->PlaySound("baghit");
    Destroy(&gameObject());
  }
  if (o.CompareTag("Wall")) Destroy(&gameObject());
  if (o.CompareTag("Shell")) {
    // Shells of one side pass through each other; only opposing ones are destroyed.
    const auto* theirs = o.GetComponent<ShellScr>();
    if (theirs && theirs->TankType() != tankType) {
      if (Tanks* g = game()) g->PlaySound("baghit");
      Destroy(&gameObject());
    }
  }
  if (tankType != "Enemy" && o.CompareTag("Enemy") && &o != shotObj.Get() && !collided) {
    // Set before the hit is reported, so one shell never counts for two tanks or twice for one.
    collided = true;
    if (Tanks* g = game()) g->HitEnemy(o);
    Destroy(&gameObject());
    return;
  }
  if (tankType != "Player" && o.CompareTag("Player") && &o != shotObj.Get() && !collided) {
    collided = true;
    if (Tanks* g = game()) g->PlayerHit();
    Destroy(&gameObject());
  }
}

Routine ShellScr::CheckNearPlayer() {
  for (;;) {
    co_await Wait(kCheckEvery);
    const Vector2 at = transform().position2D();
    const Collider2D* player = nullptr;
    const Collider2D* sandbag = nullptr;
    // The ray covers 0.2 to 1.7 units ahead of the shell.
    for (const RaycastHit2D& hit : Physics2D::RaycastAll(at + moveDir * kRayStart, moveDir, kRayLength)) {
      if (!hit.collider) continue;
      if (hit.collider->gameObject().CompareTag("Player")) player = hit.collider;
      if (hit.collider->gameObject().CompareTag("Sandbag")) sandbag = hit.collider;
    }
    if (!player) continue;
    const float toPlayer = (player->transform().position2D() - at).magnitude();
    // Only a sandbag nearer than the player gives cover: player at 1.0 and sandbag at 0.6 means no
    // warning, sandbag at 1.4 still warns.
    if (!sandbag || toPlayer < (sandbag->transform().position2D() - at).magnitude())
      if (Tanks* g = game()) g->BulletWarning();
  }
}

}  // namespace qv
