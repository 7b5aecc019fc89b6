/*
 * Moves the ball by its own direction and speed each frame and turns that direction when a trigger
 * reports a contact. Contact sorts the other shape by tag: walls and blocks reflect the ball, the
 * paddle steers it, and the bottom hands over to the game. Short coroutines hold flags that keep
 * one touch from being counted again. A ray cast ahead of a falling ball warns the player when the
 * paddle is not in its way.
 */
#include "games/arcade/breakout/breakout_ball.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "games/arcade/breakout/breakout.h"
#include "games/arcade/breakout/breakout_block.h"
#include "games/frame/scoring.h"

namespace qv {

namespace {

constexpr float kRadToDeg = 57.29578f;

/// Signs count 0 as positive.
bool SameSign(float a, float b) { return (a >= 0.f) == (b >= 0.f); }

}  // namespace

Breakout* BreakoutBall::game() const { return gameObject().GetComponentInParent<Breakout>(); }

void BreakoutBall::SetInitDir(Vector2 initDir) {
  // Normalized so that ballSpeed alone sets the pace.
  moveDir = initDir.normalized();
  isMoving = true;
}

void BreakoutBall::Update() {
  if (!isMoving) return;
  MoveBall();
  // One warning per approach: the flag stays set until a paddle hit has timed out.
  if (!ballWarning) CheckNearBottom();
}

void BreakoutBall::MoveBall() {
  const Vector2 p = transform().localPosition2D();
  transform().SetLocalPosition2D(p + moveDir * (ballSpeed * Time::deltaTime));
}

void BreakoutBall::CheckNearBottom() {
  if (moveDir.y >= 0.f) return;
  bool bottom = false;
  bool paddle = false;
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(transform().position2D(), moveDir, kWarningRay)) {
    if (!hit.collider) continue;
    bottom = bottom || hit.collider->gameObject().CompareTag("EWin");
    paddle = paddle || hit.collider->gameObject().CompareTag("Paddle");
  }
  // Warns only if the ray reaches the bottom and meets no paddle on the way; all hits are gathered
  // first, so their order does not matter.
  if (!bottom || paddle) return;
  ballWarning = true;
  if (Breakout* g = game()) frame::DangerWarning(*g, {.words = "Watch out!", .host = this});
}

void BreakoutBall::OnTriggerEnter2D(Collider2D& other) {
  // The point of the other shape nearest the ball's centre: where a round ball meets a box.
  const Bounds b = other.bounds();
  const Vector2 c = transform().position2D();
  // Clamping the centre to the box gives that point. A ball at (0, 0) beside a box spanning x 1 to
  // 2 and y -1 to 1 touches at (1, 0).
  const Vector2 lo = Vector2(b.min()), hi = Vector2(b.max());
  Contact(other, {std::clamp(c.x, lo.x, hi.x), std::clamp(c.y, lo.y, hi.y)});
}

void BreakoutBall::Contact(Collider2D& other, Vector2 contactPoint) {
  // The collider that last reflected the ball is ignored until BlockCollideTimeout forgets it.
  if (&other == prevColl.Get()) return;
  GameObject& o = other.gameObject();
  const auto rebound = [&] {
    moveDir = GetCollisionRebound(contactPoint);
    StartRoutine(BlockCollideTimeout(Ref<Collider2D>(&other)));
  };
  if (o.CompareTag("Wall")) {
    rebound();
    return;
  }
  // Before the gate, as the walls are: a ball that reaches the bottom just after a rebound is
  // still lost, instead of leaving the field with play stalled.
  if (o.CompareTag("EWin")) {
    if (Breakout* g = game()) g->HitBottom();
    return;
  }
  if (!canCollide) return;
  if (o.CompareTag("Paddle")) {
    if (paddleCollide) return;
    paddleCollide = true;
    const float ballX = transform().position().x;
    const float paddleX = o.transform().position().x;
    const float s = ballX < paddleX ? -1.f : 1.f;
    // The further from the paddle's centre, the flatter the bounce. A ball falling along (0, -1)
    // and landing 0.3 left of centre gets (-0.6, 1), about (-0.51, 0.86) once normalized.
    const Vector2 dir{2.f * std::fabs(ballX - paddleX) * s, -moveDir.y};
    // A zero vector has no direction to normalize, so it becomes straight up.
    moveDir = dir.magnitude() > 0.f ? dir.normalized() : Vector2{0.f, 1.f};
    if (Breakout* g = game()) g->PlaySound("ping");
    StartRoutine(PaddleCollideTimeout());
    return;
  }
  if (o.CompareTag("Block")) {
    if (auto* block = o.GetComponent<BreakoutBlock>()) block->Hit();
    rebound();
  }
}

Vector2 BreakoutBall::GetCollisionRebound(Vector2 contactPoint) const {
  const Vector2 v = contactPoint - transform().position2D();
  float a = (v.x == 0.f && v.y == 0.f) ? 0.f : std::atan2(std::fabs(v.y), v.x) * kRadToDeg;
  // Folds left onto right, so 135 degrees becomes 45. After this 0 means a contact at the side and
  // 90 one directly above or below.
  if (a > 90.f) a = 180.f - a;
  const float dx = moveDir.x, dy = moveDir.y;
  // At a corner x always flips, but y flips only when the ball is heading towards the contact;
  // otherwise it would be turned back into the shape.
  if (a > kCornerFrom && a < kCornerTo) return {-dx, SameSign(v.y, dy) ? -dy : dy};
  if (a >= kCornerTo) return {dx, -dy};
  return {-dx, dy};
}

Routine BreakoutBall::PaddleCollideTimeout() {
  co_await Wait(kPaddleLockout);
  ballWarning = false;
  paddleCollide = false;
}

Routine BreakoutBall::BlockCollideTimeout(Ref<Collider2D> collider) {
  canCollide = false;
  prevColl = collider;
  // The gate for paddle and blocks reopens first; the same collider stays ignored for
  // kSameColliderTime longer.
  co_await Wait(kGateTime);
  canCollide = true;
  co_await Wait(kSameColliderTime);
  prevColl = {};
}

}  // namespace qv
