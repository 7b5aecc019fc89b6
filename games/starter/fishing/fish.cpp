// The game's companions: the fish that swim to the hook, the rubbish that drifts and bobs, and
// the fisher's clip events.
#include "games/starter/fishing/fish.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "games/starter/fishing/fisher.h"
#include "games/starter/fishing/fishing.h"
#include "games/starter/fishing/rubbish.h"

namespace qv {

namespace {

constexpr float kPullSpeed = 8.f;         // a caught fish's pull to the catch point
constexpr float kPullArrive = 0.15f;
constexpr float kTurnRate = 10.f;         // share of the turn per second while pulled
constexpr float kFadeSeconds = 2.f;
// The reciprocal of kFadeSeconds, so the fade factor reaches 1 as the loop in CatchFish ends;
// change the two together.
constexpr float kFadeRate = 0.5f;
constexpr float kRubbishDrift = 0.5f;
constexpr float kEdgeReach = 0.1f;
constexpr float kBobHeight = 0.25f;
constexpr float kSlowDownNear = 0.7f;
constexpr float kSlowSpeed = 7.f;
constexpr float kParkNear = 0.15f;

// Looks at the direct parent only, so a piece of rubbish parked under a life slot no longer finds
// its game this way.
Fishing* GameOf(const Component& c) {
  const Transform* parent = c.transform().parent();
  return parent ? parent->gameObject().GetComponent<Fishing>() : nullptr;
}

// Fish and rubbish are children of the game's root and move in its frame (the screen's units);
// their distances to the hook, the edges and the targets are measured between world positions.
void MoveBy(Transform& t, Vector2 step) {
  t.localPosition.x += step.x;
  t.localPosition.y += step.y;
}

Vector2 InParentFrame(const Transform& t, Vector3 world) {
  return Vector2(t.parent() ? t.parent()->InverseTransformPoint(world) : world);
}

// The unit direction, in the mover's frame, from the mover toward a world point.
Vector2 DirectionTo(const Transform& t, Vector3 world) {
  return (InParentFrame(t, world) - t.localPosition2D()).normalized();
}

// A straight move of `step` along the unit `dir` toward the world point `target`: true when it
// reaches or passes the target, which then holds the mover; a long frame cannot carry it beyond
// and away.
bool StepToward(Transform& t, Vector3 target, Vector2 dir, float step) {
  // The distance left is projected on `dir`. With (3, 4) left and a unit direction of (0.6, 0.8),
  // `along` is 5: a step of 4 moves on, a step of 6 lands on the target. A target already behind
  // gives a negative `along` and also ends the move.
  const Vector2 left = InParentFrame(t, target) - t.localPosition2D();
  const float along = left.x * dir.x + left.y * dir.y;
  if (step >= along) {
    // Takes x and y from the target but keeps the mover's own depth, so its drawing order against
    // the scene does not shift.
    t.SetPosition({target.x, target.y, t.position().z});
    return true;
  }
  MoveBy(t, dir * step);
  return false;
}

}  // namespace

// ---- Fish.

Fishing* Fish::Owner() const { return GameOf(*this); }

void Fish::Start() {
  Fishing* game = Owner();
  hook = game ? game->hook() : nullptr;
  fishCaught = game->transform().FindChild("CatchPos");
  collider = GetComponent<Collider2D>();
  // SpawnFishAt mirrors a fish that starts on the right, so the scale tells the heading here: 1
  // swims right to the Right marker, anything else swims left to the Left marker. The spawner must
  // have set the scale before this runs.
  if (std::fabs(transform().localScale.x - 1.f) <= Mathf::Epsilon) {
    moveDir = horDir = {1.f, 0.f};
    edgeTarget = game->transform().FindChild("Right");
  } else {
    moveDir = horDir = {-1.f, 0.f};
    edgeTarget = game->transform().FindChild("Left");
  }
}

void Fish::Update() {
  if (!moving) return;
  MoveBy(transform(), moveDir * speed * Time::deltaTime);
  HookTests();
  // A bite in HookTests sets catchingFish, and this check then keeps the edge test from removing
  // the same fish in the same frame.
  if (!catchingFish) EdgeTest();
}

void Fish::HookTests() {
  const GameObject* h = hook.Get();
  if (!h) return;
  const Vector2 hookAt = h->transform().position2D();
  const Vector2 d = hookAt - transform().position2D();
  const float dist = d.magnitude();
  // Chosen anew each frame, so a fish falls back to its level heading once the hook is out of
  // reach. A distance of exactly zero has no direction to normalize and keeps the heading as well.
  moveDir = dist < fishing::kTurnToHook && dist > 0.f ? d.normalized() : horDir;
  bool bite = !catchingFish && dist < fishing::kBiteDistance;
  // The second way to bite: a bobbing hook inside the collider's bounds counts even when it is too
  // far from the fish's centre for the first test. The distance test above applies whether or not
  // the hook bobs.
  if (!catchingFish && !bite) {
    const Fishing* game = Owner();
    const Collider2D* c = collider.Get();
    bite = game && game->IsBobbing() && c && c->bounds().Contains(hookAt);
  }
  if (!bite) return;
  // Both flags change before the routine starts. With `moving` off, Update returns at once, so
  // CatchFish is started a single time and alone moves the fish from here on.
  catchingFish = true;
  moving = false;
  StartRoutine(CatchFish());
}

void Fish::EdgeTest() {
  const GameObject* edge = edgeTarget.Get();
  if (!edge) return;
  const float x = transform().position().x;
  const float edgeX = edge->transform().position().x;
  // The exact comparison holds because moveDir is a copy of horDir while no hook is near. A fish
  // steering at an angle toward the hook matches neither side and is not removed past the edge.
  const bool gone = (moveDir == Vector2{1.f, 0.f} && x > edgeX) || (moveDir == Vector2{-1.f, 0.f} && x < edgeX);
  if (!gone) return;
  Fishing* game = Owner();
  if (!game) {
    Destroy(&gameObject());
    return;
  }
  if (Transform* carrier = transform().Find("PowerupPos")) {
    // The names are copied before the first cancel, so the loop below does not depend on the
    // carrier's children staying as they were.
    std::vector<std::string> names;
    for (int i = 0; i < carrier->childCount(); ++i) names.push_back(carrier->GetChild(i)->gameObject().name);
    for (const std::string& prizeName : names) game->CancelPowerup(prizeName);
  }
  moving = false;
  game->RemoveFish(gameObject());
}

Routine Fish::CatchFish() {
  Fishing* game = Owner();
  // Reeling in first frees the rod, so the player can cast again while this fish is still being
  // pulled up and faded.
  if (game) game->PullInFish();
  const GameObject* target = fishCaught.Get();
  const Vector3 goal = target ? target->transform().position() : transform().position();
  const Vector2 dir = DirectionTo(transform(), goal);
  if (game) {
    // Takes the fish off the game's list, so no new prize chooses it as a carrier, and scores at
    // the place of the bite, before the pull moves it.
    game->FishCaught(gameObject());
    if (Transform* carrier = transform().Find("PowerupPos"); carrier && carrier->childCount() > 0)
      game->CollectPowerups();
  }
  // Both headings end pointing up: (1, 0) turned by 90 degrees and (-1, 0) turned by -90 both give
  // (0, 1).
  const Quaternion turned = Quaternion::Euler(0.f, 0.f, horDir.x * 90.f);
  while (Vector2::Distance(transform().position2D(), Vector2(goal)) > kPullArrive) {
    const bool arrived = StepToward(transform(), goal, dir, kPullSpeed * Time::deltaTime);
    transform().SetRotation(Quaternion::Nlerp(transform().rotation(), turned, kTurnRate * Time::deltaTime));
    if (arrived) break;
    co_await NextFrame();
  }
  SpriteRenderer* sprite = GetComponent<SpriteRenderer>();
  // Time is added before the colour is set, so the last pass reaches a factor of at least 1. At
  // one second the factor is 0.5, halfway to clear.
  for (float t = 0.f; t < kFadeSeconds;) {
    t += Time::deltaTime;
    if (sprite) sprite->color = Color::Lerp(Color::white(), Color::clear(), t * kFadeRate);
    co_await NextFrame();
  }
  Destroy(&gameObject());
}

// ---- Rubbish.

Fishing* Rubbish::Owner() const { return GameOf(*this); }

void Rubbish::Awake() {
  Fishing* game = Owner();
  hook = game ? game->hook() : nullptr;
  coll = GetComponent<Collider2D>();
  if (Random::Range(0, 2) == 1) transform().localScale = {-1.f, 1.f, transform().localScale.z};
  const int side = Random::Range(0, 2);
  const float y = Random::Range(fishing::kRubbishMinY, fishing::kRubbishMaxY);
  const float z = transform().localPosition.z;
  if (side == 1) {
    transform().localPosition = {-fishing::kRubbishStartX, y, z};
    moveDir = {1.f, 0.f};
    edgeTarget = game->transform().FindChild("Right");
  } else {
    transform().localPosition = {fishing::kRubbishStartX, y, z};
    moveDir = {-1.f, 0.f};
    edgeTarget = game->transform().FindChild("Left");
  }
  // The tilt affects looks only: drifting and bobbing change the local position, which is measured
  // in the parent's frame.
  transform().SetLocalAngle(Random::Range(-fishing::kRubbishTilt, fishing::kRubbishTilt));
}

void Rubbish::Update() {
  if (!moving) return;
  if (rubbishHit) {
    Fly();
    return;
  }
  // Changes x alone, since moveDir is level until a hit; the Bobbing routine changes y, so the two
  // do not disturb each other.
  MoveBy(transform(), moveDir * kRubbishDrift * Time::deltaTime);
  // Started from the first Update, so Bobbing takes its middle height from the final start
  // position. A piece thrown by QuickCatch is already hit by then and does not bob.
  if (!bobbing) {
    bobbing = true;
    bobRoutine = StartRoutine(Bobbing());
  }
  if (const GameObject* edge = edgeTarget.Get()) {
    const float x = transform().position().x, edgeX = edge->transform().position().x;
    // At the edge, or beyond it after a long frame.
    if (std::fabs(x - edgeX) < kEdgeReach || (moveDir.x > 0.f ? x > edgeX : x < edgeX)) {
      moving = false;
      Destroy(&gameObject());
      return;
    }
  }
  const Fishing* game = Owner();
  const GameObject* h = hook.Get();
  const Collider2D* c = coll.Get();
  // A hook in flight or being reeled in passes through rubbish; only a bobbing one is hit.
  if (game && game->IsBobbing() && h && c) {
    const Vector3 hookAt = h->transform().position();
    if (c->bounds().Contains(Vector3{hookAt.x, hookAt.y, 0.f})) RubbishHit();
  }
}

Routine Rubbish::Bobbing() {
  // Both limits are fixed once around the starting height. A piece starting at y = -2 swings
  // between about -1.75 and -2.25, passing a limit by at most one frame's step.
  const float top = transform().localPosition.y + kBobHeight;
  const float bottom = transform().localPosition.y - kBobHeight;
  while (bobbing) {
    while (bobbing && transform().localPosition.y > bottom) {
      transform().localPosition.y -= bobSpeed * Time::deltaTime;
      co_await NextFrame();
    }
    while (bobbing && transform().localPosition.y < top) {
      transform().localPosition.y += bobSpeed * Time::deltaTime;
      co_await NextFrame();
    }
  }
}

void Rubbish::QuickCatch() {
  // Replaces the random start that Awake chose, then takes the hit path without any hook involved.
  transform().localPosition = {Random::Range(fishing::kQuickCatchMinX, fishing::kQuickCatchMaxX),
                               fishing::kQuickCatchY, transform().localPosition.z};
  RubbishHit();
}

void Rubbish::RubbishHit() {
  Fishing* game = Owner();
  if (!game) return;
  // Must be read before LostLife: the slot is picked by the current number of lives, and a later
  // read would give the slot of the next loss.
  rubbishTarget = game->RubbishTarget();
  game->LostLife();
  game->PullInFish();
  // Sends Update to Fly from now on. The bobbing must end too, or its routine would keep changing
  // y during the flight.
  rubbishHit = true;
  bobbing = false;
  StopRoutine(bobRoutine);
  bobRoutine = {};
  const GameObject* slot = rubbishTarget.Get();
  if (!slot) {
    // No slot shows this loss (the run is ending): the piece sinks out of the picture.
    moving = false;
    Destroy(&gameObject());
    return;
  }
  moveDir = DirectionTo(transform(), slot->transform().position());
}

void Rubbish::Fly() {
  GameObject* slot = rubbishTarget.Get();
  if (!slot) {
    moving = false;
    Destroy(&gameObject());
    return;
  }
  const Vector3 goal = slot->transform().position();
  const bool arrived = StepToward(transform(), goal, moveDir, rubbishSpeed * Time::deltaTime);
  const float left = Vector2::Distance(transform().position2D(), Vector2(goal));
  // Applies from the next frame, as this frame's step is already taken. At 7 units a second a 0.02
  // second frame moves 0.14, just under the parking distance.
  if (left < kSlowDownNear) rubbishSpeed = kSlowSpeed;
  if (arrived || left < kParkNear) {
    moving = false;
    transform().SetPosition(slot->transform().position());
    // The piece stays below the game's root, so ExtraLife still finds it when it searches all
    // descendants.
    transform().SetParent(&slot->transform());
  }
}

// ---- The fisher.

void Fisher::Awake() {
  // Callers reach these methods by the strings, so renaming a method alone does not change the
  // name they must use.
  ExposeMethod("SwitchToCasting", [this] { SwitchToCasting(); });
  ExposeMethod("CastRodToTarget", [this] { CastRodToTarget(); });
}

void Fisher::SwitchToCasting() {
  if (Animator* a = GetComponent<Animator>()) a->Play("Casting");
}

void Fisher::CastRodToTarget() {
  // The hook leaves when this is called, not at the tap: Click only stores the target and plays
  // the cast clip.
  if (Fishing* game = gameObject().GetComponentInParent<Fishing>()) game->CastRodToTarget();
}

}  // namespace qv
