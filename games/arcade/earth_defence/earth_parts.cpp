/*
 * Moves the falling rock and the fired rocket and decides what their contacts mean, leaving lives,
 * score and sound to the Earth component found up the parent chain. A rocket starts with
 * SetMoveDir and ends at the ring of walls or on a rock, where it leaves a blast. The Explode and
 * Blast clips end with events that call methods by the names exposed in Awake, so those names must
 * match the clips.
 */
#include "games/arcade/earth_defence/earth_parts.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/resources/prefab.h"
#include "games/arcade/earth_defence/earth_content.h"
#include "games/arcade/earth_defence/earth_defence.h"
#include "games/frame/prize_slots.h"

namespace qv {

// ---------------------------------------------------------------- the rock

Earth* Asteroid::game() const { return gameObject().GetComponentInParent<Earth>(); }

// The Earth is looked up among the parent's children because Update moves the rock in the parent's
// frame and needs its target in the same one.
void Asteroid::Awake() {
  if (const Transform* parent = transform().parent())
    if (const Transform* e = parent->Find("Earth")) earthPos = e->localPosition2D();
  ExposeMethod("Destroy", [this] {
    if (Earth* g = game()) g->DestroyAsteroid();
  });
}

void Asteroid::Update() {
  // AddGravity: the fall by scaled time, the spin by the frame.
  // In the game's frame, as every distance of the game is: the screen's units.
  transform().SetLocalPosition2D(Vector2::MoveTowards(transform().localPosition2D(), earthPos, kFallSpeed * Time::deltaTime));
  transform().Rotate(kSpinPerFrame);
}

// The flag set by ExplodeAsteroid lets a rock burst once, for a life or for a score. A rocket that
// meets a rock not yet marked as on screen changes neither of them.
void Asteroid::OnTriggerEnter2D(Collider2D& other) {
  if (exploded) return;
  GameObject& o = other.gameObject();
  Earth* g = game();
  if (o.CompareTag("Earth")) {
    ExplodeAsteroid();
    if (g) {
      g->LostLife();
      g->NoSpawnPowerups();
    }
    return;
  }
  if (o.CompareTag("Missile") && isOnScreen) {
    // Taken before ExplodeMissile destroys the rocket, since AsteroidScore needs it afterwards.
    const Vector2 at = o.transform().position2D();
    ExplodeAsteroid();
    if (auto* m = o.GetComponent<Missile>()) m->ExplodeMissile();
    if (g) {
      g->AsteroidScore(at);
      g->CollectPowerups();
      g->NoSpawnPowerups();
    }
  }
}

void Asteroid::ExplodeAsteroid() {
  exploded = true;
  if (auto* a = gameObject().GetComponent<Animator>()) a->SetInteger("State", 1);
  Earth* g = game();
  if (g) g->PlaySound("explode");
  if (auto* c = gameObject().GetComponent<Collider2D>()) c->SetEnabled(false);
  if (g) g->AsteroidExploding(gameObject());
}

// ---------------------------------------------------------------- the rocket

void Missile::Awake() { ExposeMethod("DestroyMissile", [this] { DestroyMissile(); }); }

// Call once per rocket: each call starts another FlyRocket, and two of them would both move it.
void Missile::SetMoveDir(Vector2 newDir) {
  moveDir = newDir;
  StartRoutine(FlyRocket());
}

Routine Missile::FlyRocket() {
  float t = 0.f;
  float speed = kStartSpeed;
  while (t < kFlightTime) {
    t += Time::deltaTime;
    transform().SetLocalPosition2D(transform().localPosition2D() + moveDir * (speed * Time::deltaTime));
    // The growth is per frame and stops at the first speed not below maxMove: from 0.1 it takes 62
    // steps of 5% and ends near 2.06.
    if (speed < maxMove) speed *= kGrowth;
    co_await NextFrame();
  }
}

void Missile::OnTriggerEnter2D(Collider2D& other) {
  // A rocket in a corner can touch two walls; the flag keeps the second from starting another
  // timer.
  if (!other.gameObject().CompareTag("AlertWall") || leaving) return;
  leaving = true;
  StartRoutine(WaitForDestroy());
}

Routine Missile::WaitForDestroy() {
  co_await Wait(kLeaveAfter);
  DestroyMissile();
}

void Missile::ExplodeMissile() {
  Transform* field = transform().parent();
  const Transform* ex = transform().Find("ExPos");
  const Vector3 at = ex ? ex->position() : transform().position();
  // The blast goes under the rocket's parent, because a child of the rocket would be destroyed
  // with it.
  if (GameObject* blast = Instantiate(earth::kExplosionTemplate, field)) {
    blast->transform().SetPosition(at);
    if (Earth* g = gameObject().GetComponentInParent<Earth>()) frame::PutOnScreenLayer(*g, *blast);
  }
  DestroyMissile();
}

void Missile::DestroyMissile() { Destroy(&gameObject()); }

// ---------------------------------------------------------------- the explosion

void Explosion::Awake() { ExposeMethod("FinishExplosion", [this] { FinishExplosion(); }); }

void Explosion::FinishExplosion() { Destroy(&gameObject()); }

}  // namespace qv
