/*
 * Keeps trains moving, scores finished runs and tells the shared Train game about danger. A tap
 * toggles the animator, and TrainRunning reads that same switch, so a stopped train neither looks
 * ahead nor sets off a warning in others. Ancestry ties the parts together: a part's parent holds
 * the animator, and its grandparent identifies the whole train.
 */
#include "games/puzzle/train_conductor/train_parts.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "games/puzzle/train_conductor/train_conductor.h"

namespace qv {

// Both the ray and the trigger compare these pointers to tell a train's own parts from another's;
// a part fewer than two levels deep gives null, and those callers then ignore it.
const GameObject* TrainRootOf(const GameObject& part) {
  const Transform* p = part.transform().parent();
  const Transform* root = p ? p->parent() : nullptr;
  return root ? &root->gameObject() : nullptr;
}

bool TrainRunning(const GameObject& trainChild) {
  const auto* anim = trainChild.GetComponent<Animator>();
  return anim && anim->isActiveAndEnabled();
}

// ---------------------------------------------------------------- TrainScr

TrainScr::TrainScr() {
  ExposeMethod("FinishedPoints", [this] { FinishedPoints(); });
}

void TrainScr::Awake() {
  anim_ = GetComponent<Animator>();
  if (Animator* a = anim_.Get()) a->speed = kAnimSpeed;
}

void TrainScr::StartStopTrain() {
  isRunning = !isRunning;
  // A disabled animator keeps its pose and time, so the train goes on from where it stood.
  if (Animator* a = anim_.Get()) a->SetEnabled(isRunning);
}

void TrainScr::FinishedPoints() {
  // This component sits one level below the train's root, so a single parent step is enough here,
  // where a part needs two.
  Transform* root = transform().parent();
  Train* game = gameObject().GetComponentInParent<Train>();
  if (game && root) game->TrainScore(root->gameObject());
}

// ---------------------------------------------------------------- TrainPartScr

void TrainPartScr::Awake() {
  game_ = gameObject().GetComponentInParent<Train>();
  if (gameObject().name == "Engine") StartRoutine(DetectTrains());
}

const GameObject* TrainPartScr::OwnRoot() const { return TrainRootOf(gameObject()); }

Routine TrainPartScr::DetectTrains() {
  for (;;) {
    CastEngineRay();
    co_await Wait(kLookEvery);
  }
}

void TrainPartScr::CastEngineRay() {
  Train* game = game_.Get();
  const Transform* front = transform().Find("Front");
  const Transform* own = transform().parent();
  if (!game || !front || !own || !TrainRunning(own->gameObject())) return;
  const Vector2 from = transform().position2D();
  // The ray's length is in the game's units, as the tracks are; the screen may be scaled.
  const Vector2 ahead = front->position2D() - from;
  // fabs keeps the length positive when the game is mirrored: at a scale of -0.5 the ray is 4 x
  // 0.5 = 2 long.
  const float scale = std::fabs(game->transform().lossyScale().x);
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(from, ahead, kRayLength * scale)) {
    if (!hit.collider) continue;
    const GameObject& other = hit.collider->gameObject();
    if (!other.CompareTag("Train")) continue;
    const GameObject* otherRoot = TrainRootOf(other);
    if (!otherRoot || otherRoot == OwnRoot()) continue;
    const Transform* otherTrain = other.transform().parent();
    if (otherTrain && TrainRunning(otherTrain->gameObject())) game->TrainWarning();
  }
}

void TrainPartScr::OnTriggerEnter2D(Collider2D& other) {
  Train* game = game_.Get();
  const GameObject& o = other.gameObject();
  if (!game || !o.CompareTag("Train")) return;
  const GameObject* otherRoot = TrainRootOf(o);
  // Unlike the ray, a crash is reported whether or not either train is running, so hitting a
  // stopped one counts.
  if (otherRoot && otherRoot != OwnRoot()) game->TrainCollision();
}

}  // namespace qv
