#include "games/arcade/pong/pong_ball.h"

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "games/arcade/pong/pong.h"
#include "games/frame/prize_slots.h"
#include "games/frame/scoring.h"

namespace qv {

Pong* PongBall::game() const { return gameObject().GetComponentInParent<Pong>(); }

void PongBall::SetInitDir(Vector2 initDir) {
  moveDir = initDir.normalized();
  isMoving = true;
}

void PongBall::Update() {
  if (!isMoving) return;
  transform().SetLocalPosition2D(transform().localPosition2D() + moveDir * (kSpeed * Time::deltaTime));
  if (!ballWarning) CheckNearScore();
}

void PongBall::CheckNearScore() {
  bool goal = false;
  bool paddle = false;
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(transform().position2D(), moveDir, kWarningRay)) {
    if (!hit.collider) continue;
    goal = goal || hit.collider->gameObject().CompareTag("EWin");
    paddle = paddle || hit.collider->gameObject().CompareTag("Paddle");
  }
  if (!goal || paddle) return;
  ballWarning = true;
  if (Pong* g = game()) frame::DangerWarning(*g, {.words = "Watch out!", .host = this});
}

void PongBall::OnTriggerEnter2D(Collider2D& other) { Contact(other.gameObject()); }

void PongBall::Contact(GameObject& other) {
  Pong* g = game();
  if (other.CompareTag("Powerup") && playerHit && g) frame::CollectTouched(*g, other);
  if (other.CompareTag("Paddle")) {
    if (paddleCollide) return;
    paddleCollide = true;
    const float ballY = transform().position().y;
    const float paddleY = other.transform().position().y;
    const float s = ballY < paddleY ? -1.f : 1.f;
    moveDir = Vector2{-moveDir.x, 2.f * std::fabs(ballY - paddleY) * s}.normalized();
    if (g) g->PlaySound("ping");
    if (other.name == "Player") {
      if (g) g->ReturnedScore();
      playerHit = true;
    } else {
      playerHit = false;
    }
    StartRoutine(PaddleCollideTimeout());
    return;
  }
  if (other.CompareTag("TopWall")) {
    moveDir.y = -moveDir.y;
    if (g) g->PlaySound("ping");
    return;
  }
  const bool playerGoal = other.CompareTag("PWin");
  if (!playerGoal && !other.CompareTag("EWin")) return;
  // Settled once: the ball stops here, so a second goal trigger in the same step finds it still.
  if (!isMoving) return;
  isMoving = false;
  playerHit = false;
  ballWarning = false;
  // The lockout's own end dies with the ball hidden at the goal: cleared here, or a ball that met
  // a paddle just before would pass through both paddles for the rest of the game.
  paddleCollide = false;
  if (g) playerGoal ? g->PScored() : g->EScored();
}

Routine PongBall::PaddleCollideTimeout() {
  co_await Wait(kPaddleLockout);
  ballWarning = false;
  paddleCollide = false;
}

}  // namespace qv
