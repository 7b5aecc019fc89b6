/*
 * Passes a runner's trigger contacts with the ball and the defenders to the Rugby component above
 * him in the tree, and keeps his ball, step and hit flags.
 */
#include "games/sports/rugby/rugby_player.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "games/sports/rugby/rugby.h"

namespace qv {

// The sidestep clips' end event calls this by name to clear isStepping.
void RugbyPlayer::Awake() { ExposeMethod("SetNotStepping", [this] { SetNotStepping(); }); }

void RugbyPlayer::OnTriggerEnter2D(Collider2D& other) {
  const GameObject& o = other.gameObject();
  if (o.CompareTag("Ball")) {
    if (Rugby* game = Game()) game->CatchBall(gameObject());
  } else if (o.CompareTag("Enemy") && !playerHit) {
    playerHit = true;
    if (Rugby* game = Game()) game->PlayerHit(gameObject());
  }
}

void RugbyPlayer::ResetPlayer() {
  hasBall = false;
  isStepping = false;
  StartRoutine(PlayerHitReset());
  if (Collider2D* c = GetComponent<Collider2D>()) c->SetEnabled(true);
}

// The flag clears only 1.5 seconds after the reset, so defender contacts before then are ignored.
Routine RugbyPlayer::PlayerHitReset() {
  co_await Wait(kHitRearm);
  playerHit = false;
}

void RugbyPlayer::PerformStep(Vector2 stepDir) {
  isStepping = true;
  if (Animator* a = GetComponent<Animator>()) a->Play(stepDir.x < 0.f ? "SideStep" : "SideStepR");
}

Rugby* RugbyPlayer::Game() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (Rugby* r = t->gameObject().GetComponent<Rugby>()) return r;
  return nullptr;
}

}  // namespace qv
