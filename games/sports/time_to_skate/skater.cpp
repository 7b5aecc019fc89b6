/*
 * Exposes the skater's methods by name for its clips' events, which set and clear the isSkating
 * flag that the game polls, and switches the animator off where code takes over the movement.
 */
#include "games/sports/time_to_skate/skater.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace qv {

void Skater::Awake() {
  anim_ = gameObject().GetComponent<Animator>();
  ExposeMethod("SetIsSkating", [this] { SetIsSkating(); });
  ExposeMethod("ReachedSide", [this] { ReachedSide(); });
  ExposeMethod("GoToSkate", [this] { GoToSkate(); });
  ExposeMethod("FallToGround", [this] { FallToGround(); });
  ExposeMethod("UpdateSide", [this] { UpdateSide(); });
}

Animator* Skater::anim() const { return anim_.Get(); }

void Skater::SetIsSkating() { isSkating = true; }

void Skater::ReachedSide() {
  isSkating = false;
  if (Animator* a = anim()) a->SetEnabled(false);
}

void Skater::GoToSkate() {
  if (Animator* a = anim()) a->Play("Skate");
}

void Skater::FallToGround() { StartRoutine(DropToGround()); }

Routine Skater::DropToGround() {
  if (Animator* a = anim()) a->SetEnabled(false);
  // The drop ends on reaching or passing kGroundY, so the final height can lie up to one frame's
  // step below it, about 0.07 at 60 frames a second.
  while (transform().localPosition.y > kGroundY) {
    transform().localPosition.y -= kDropSpeed * Time::deltaTime;
    co_await NextFrame();
  }
}

}  // namespace qv
