/*
 * Drives the enemy tanks: they patrol up and down, turn their top towards the player and fire when
 * it points there. SetType switches this on and needs the tank to be under its parent already,
 * since the player is looked up there. Update then moves and aims each frame, while routines
 * handle the first delay, the recoil and the reload. The two sides meet in canShoot and
 * shootAnimCR, which together allow one shot at a time.
 */
#include "games/arcade/tanks/tank_scr.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/arcade/tanks/shell_scr.h"
#include "games/arcade/tanks/tanks.h"
#include "games/arcade/tanks/tanks_content.h"
#include "games/frame/prize_slots.h"

namespace qv {

// Only the direct parent is asked, so a tank nested deeper finds no game.
Tanks* TankScr::game() const {
  const Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<Tanks>() : nullptr;
}

void TankScr::Awake() { shellPref = Resources::Load<Prefab>(tanks::kShellTemplate); }

void TankScr::SetType(const std::string& typeStr) {
  gameObject().name = typeStr;
  // Other types get just the name; patrol, aiming and the first shot are set up for enemies alone.
  if (typeStr != "Enemy") return;
  isMoving = true;
  isRotating = true;
  // The target keeps the tank's own x, so the patrol runs straight up and down.
  moveTarget = {transform().localPosition2D().x, Random::Range(-kPatrolReach, kPatrolReach)};
  if (const Transform* parent = transform().parent()) playerTarget = parent->FindChild("Tank");
  tankTop = transform().FindChild("Top");
  StartRoutine(WaitForInitShot());
}

Routine TankScr::WaitForInitShot() {
  co_await Wait(kFirstShotDelay);
  canShoot = true;
}

void TankScr::Update() {
  Patrol();
  AimAndFire();
}

void TankScr::Patrol() {
  if (!isMoving) return;
  const Vector2 now = Vector2::MoveTowards(transform().localPosition2D(), moveTarget, kPatrolSpeed * Time::deltaTime);
  transform().SetLocalPosition2D(now);
  // The exact comparison relies on MoveTowards ending on the target itself, not near it.
  if (now == moveTarget) moveTarget = {now.x, Random::Range(-kPatrolReach, kPatrolReach)};
}

void TankScr::AimAndFire() {
  GameObject* player = playerTarget.Get();
  GameObject* top = tankTop.Get();
  if (!isRotating || !player || !top) return;
  viewDir = player->transform().localPosition2D() - transform().localPosition2D();
  const float wanted = TurretAngleFor(viewDir);
  top->transform().SetLocalAngle(
      Mathf::MoveTowardsAngle(top->transform().localAngle(), wanted, kTurnSpeed * Time::deltaTime));
  // The angle must be reached, no shot may be running, and the first delay or the last reload must
  // be over.
  if (AngleReached(top->transform().localAngle(), wanted) && !shootAnimCR && canShoot) {
    canShoot = false;
    shootAnimCR = StartRoutine(ShootAnim());
  }
}

Routine TankScr::ShootAnim() {
  // A Ref of its own, so the routine notices when the top is destroyed between frames.
  const Ref<GameObject> top = tankTop;
  Tanks* g = game();
  Transform* field = transform().parent();
  if (top && shellPref && g && field) {
    const Vector2 rest = top->transform().localPosition2D();
    // Update keeps changing viewDir while the routine runs; the copy gives recoil and shell the
    // same direction.
    const Vector2 dir = viewDir;
    top->transform().SetLocalPosition2D(rest - dir * Tanks::kRecoil);
    // Read after the recoil has shifted the top, so the shell starts from the shifted muzzle, or
    // from the top itself if there is no ShellPos.
    const Transform* muzzle = top->transform().Find("ShellPos");
    const Vector3 at = muzzle ? muzzle->position() : top->transform().position();
    GameObject* shell = Instantiate(*shellPref, at, Quaternion::identity(), field);
    if (auto* s = shell->GetComponent<SpriteRenderer>()) s->color = Color::red();
    frame::PutOnScreenLayer(*g, *shell);
    g->PlaySound("shot");
    // Until this call the shell stands still and counts as the player's.
    if (auto* s = shell->GetComponent<ShellScr>()) s->SetDir(dir, &gameObject(), "Enemy");
    for (;;) {
      if (!top) co_return;
      const Vector2 back = Vector2::MoveTowards(top->transform().localPosition2D(), rest, Tanks::kRecoilBack * Time::deltaTime);
      top->transform().SetLocalPosition2D(back);
      if (back == rest) break;
      co_await NextFrame();
    }
  }
  // Also reached when nothing could be fired, so a new attempt still waits for the full reload.
  co_await Wait(kReload);
  canShoot = true;
  // An empty handle lets AimAndFire start the next shot; canShoot alone would not be enough.
  shootAnimCR = {};
}

}  // namespace qv
