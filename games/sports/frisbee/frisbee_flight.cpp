// The thrown frisbee: its straight way to the tap, the arc that lifts it above that line and
// drops it back, the homing onto the target, the dog's catch, and parking a lost frisbee on its
// life marker. The flight works in world units, as the tap does.
#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "games/frame/prize_slots.h"
#include "games/frame/scoring.h"
#include "games/sports/frisbee/frisbee.h"

namespace qv {

Vector2 Frisbee::FrisbeeAt() const {
  const GameObject* f = spawnedFrisbee.Get();
  return f ? f->transform().position2D() : frisbeeTarget;
}

void Frisbee::MoveFrisbeeBy(Vector2 delta) {
  if (GameObject* f = spawnedFrisbee.Get()) {
    const Vector3 p = f->transform().position();
    f->transform().SetPosition({p.x + delta.x, p.y + delta.y, p.z});
  }
}

Vector2 Frisbee::MouthAt() const {
  const GameObject* d = dog.Get();
  const GameObject* mouth = d ? d->transform().FindChild("Mouth") : nullptr;
  return mouth ? mouth->transform().position2D() : Vector2{1e6f, 1e6f};
}

GameObject* Frisbee::MakeFrisbee(Vector2 world) {
  if (!frisbeePref) return nullptr;
  GameObject* f = Instantiate(*frisbeePref, &transform());
  f->transform().SetPosition({world.x, world.y, 0.f});
  f->name = "Frisbee";
  if (auto* s = f->GetComponent<SpriteRenderer>()) s->color = randColour;
  // Made after the screen's layer was named, so it is put there itself.
  frame::PutOnScreenLayer(*this, *f);
  return f;
}

void Frisbee::ThrowFrisbee(Vector2 spawnPos) {
  // One frisbee at a time: a second release of the same throw makes none.
  if (Alive(spawnedFrisbee) || throwingFrisbee) return;
  playerhasFrisbee = false;
  GameObject* f = MakeFrisbee(spawnPos);
  if (!f) return;
  spawnedFrisbee = f;
  if (GameObject* carrier = f->transform().FindChild("Powerup"))
    for (Ref<GameObject>* prize : {&spawnedPower, &spawnedCoin})
      if (GameObject* p = prize->Get()) {
        p->transform().SetParent(&carrier->transform(), true);
        p->transform().SetLocalPosition2D(carrier->transform().childCount() == 2 ? kSecondPrize : Vector2{});
      }
  const Vector2 to = frisbeeTarget - FrisbeeAt();
  throwLength = to.magnitude();
  throwLengthX = std::abs(to.x);
  frisbeeDir = throwLength > 0.f ? to / throwLength : Vector2{};
  frisbeeSpeed = kThrowSpeed;
  throwingFrisbee = true;
}

void Frisbee::StartHoming() {
  if (upCR) {
    StopRoutine(upCR);
    upCR = {};
  }
  nearlyAtTarget = true;
  frisbeeSpeed *= kHomeBoost;
  frisbeeDir = frisbeeTarget - FrisbeeAt();
}

void Frisbee::MoveFrisbee() {
  const float dt = Time::deltaTime;
  if (nearlyAtTarget) {
    frisbeeSpeed *= kHomeSlowing;
    // The homing's step is at least its least speed and never past the target, so it always
    // comes down on the target, whatever the frame step and however slow the flight had become.
    const Vector2 to = frisbeeTarget - FrisbeeAt();
    const float left = to.magnitude();
    const float step = std::min(std::max((frisbeeDir * frisbeeSpeed * dt).magnitude(), kMinHomingSpeed * dt), left);
    if (left > 0.f) MoveFrisbeeBy(to * (step / left));
    if (Vector2::Distance(FrisbeeAt(), frisbeeTarget) < kLanded) {
      if (GameObject* f = spawnedFrisbee.Get()) f->transform().SetPosition({frisbeeTarget.x, frisbeeTarget.y, 0.f});
      throwingFrisbee = false;
      if (!dogCatching) LostLife();
    }
    return;
  }
  MoveFrisbeeBy(frisbeeDir * frisbeeSpeed * dt);
  if (slowing) frisbeeSpeed *= kSlowing;
  const Vector2 to = frisbeeTarget - FrisbeeAt();
  if (to.magnitude() < kArcStart * throwLength && !frisbeeUp) {
    frisbeeUp = true;
    upCR = StartRoutine(FrisbeeUpCR());
  } else if (Vector2::Dot(to, frisbeeDir) <= 0.f) {
    // Past the target along its line (a throw too short for the arc, or a long frame): it is
    // brought down onto the target from here rather than flying on for ever.
    StartHoming();
  }
}

Routine Frisbee::FrisbeeUpCR() {
  const float lx = throwLengthX;
  const auto dx = [this] { return std::abs(frisbeeTarget.x - FrisbeeAt().x); };
  float v = kRise * lx;
  while (dx() > kGlideFrom * lx) {
    MoveFrisbeeBy({0.f, v * Time::deltaTime});
    v *= kRiseGrowth;
    co_await NextFrame();
  }
  while (dx() > kLevelFrom * lx) {
    MoveFrisbeeBy({0.f, v * Time::deltaTime});
    v /= kRiseGrowth;
    co_await NextFrame();
  }
  while (dx() > kDropFrom * lx) co_await NextFrame();
  slowing = true;
  float w = kDrop * lx;
  while (dx() < kDropFrom * lx) {
    MoveFrisbeeBy({0.f, -w * Time::deltaTime});
    w *= kDropGrowth;
    // Within reach of the target it homes in; fallen to the target's height without coming that
    // close, it is brought down from there instead of dropping for ever.
    if (Vector2::Distance(FrisbeeAt(), frisbeeTarget) < kHomeWithin || FrisbeeAt().y <= frisbeeTarget.y) break;
    co_await NextFrame();
  }
  upCR = {};
  // Also when the straight way carried it past the target during the drop.
  if (!nearlyAtTarget) StartHoming();
}

void Frisbee::CheckCatching() {
  const Vector2 at = FrisbeeAt();
  if (Vector2::Distance(at, frisbeeTarget) <= kCatchNear && Vector2::Distance(at, MouthAt()) <= kCatchNear &&
      !dogCatchChecking) {
    dogCatchChecking = true;
    CheckDogCatch();
  }
}

void Frisbee::CheckDogCatch() {
  if (Vector2::Distance(MouthAt(), FrisbeeAt()) >= kCatchReach) return;
  dogCatching = true;
  PlayDog("Jump");
  StopPending();
}

void Frisbee::DogCatch() {
  // Only the jump for a frisbee in play settles it, once.
  if (!dogCatching) return;
  if (upCR) {
    StopRoutine(upCR);
    upCR = {};
  }
  const GameObject* d = dog.Get();
  frame::Score(*this, kCatchPoints, (d ? d->transform().position2D() : Vector2{}) + kPointRise,
               {.colour = std::nullopt, .numberFirst = true});
  PlaySound("catchbark");
  frame::CollectPrizes(*this);
  if (GameObject* f = spawnedFrisbee.Get()) Destroy(f);
  throwingFrisbee = false;
  ResetFrisbee();
  StartRoutine(ReturnFrisbeeToPlayer());
}

void Frisbee::ResetFrisbee() {
  dogCatching = dogCatchChecking = frisbeeUp = nearlyAtTarget = slowing = false;
  spawnedFrisbee = {};
  throwLength = throwLengthX = 0.f;
  frisbeeSpeed = kRestSpeed;
}

Routine Frisbee::MoveFrisbeeToTarget() {
  const size_t index = static_cast<size_t>(std::clamp(Lives - 1, 0, static_cast<int>(livePositions.size()) - 1));
  const Ref<GameObject> marker = livePositions[index];
  Ref<GameObject> parked;
  if (Alive(spawnedFrisbee)) {
    if (upCR) {
      StopRoutine(upCR);
      upCR = {};
    }
    throwingFrisbee = false;
    parked = spawnedFrisbee;
  } else {
    PlayPlayer("PlayerIdleNoFrisbee");
    const GameObject* p = dogPlayer.Get();
    parked = MakeFrisbee(p ? p->transform().position2D() : Vector2{});
  }
  frame::MissPrizes(*this);
  ResetFrisbee();
  const Vector2 from = parked ? parked->transform().position2D() : Vector2{};
  const Vector2 goal = marker ? marker->transform().position2D() : from;
  for (float u = 0.f;; u += kParkRate * Time::deltaTime) {
    GameObject* f = parked.Get();
    if (!f) break;
    if (u >= 1.f) {
      f->transform().SetPosition({goal.x, goal.y, 0.f});
      break;
    }
    const Vector2 at = Vector2::Lerp(from, goal, u);
    f->transform().SetPosition({at.x, at.y, 0.f});
    co_await NextFrame();
  }
  if (GameObject* f = parked.Get(); f && marker) f->transform().SetParent(&marker->transform(), true);
  if (Lives <= 0) {
    if (GL) GL->GameOver();
    co_return;
  }
  RandomFrisbeeColour();
}

}  // namespace qv
