/*
 * Runs the rally as a chain of coroutines that hand the ball to one another. A serve tosses the
 * ball and starts a flight; when the flight comes down, a landing check starts either a return,
 * which launches the next flight the other way, or a fall to the floor, which settles the point
 * and leads to a new serve. The opponent's walk or spike runs beside the flight, and a spike that
 * connects replaces it. Just one routine may move the ball at a time, so the old one is stopped
 * before the next starts. Two flags guard the chain: heightCheck allows one landing check per
 * flight, and pointSettled one result per point.
 */
#include "games/sports/volleyball/volleyball.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"
#include "games/sports/volleyball/volleyball_content.h"

namespace qv {

void Volleyball::Awake() {
  const Transform& root = transform();
  // These markers stand for lost lives: LostLife shows one and ExtraLife hides it again.
  for (size_t i = 0; i < livesList.size(); ++i) livesList[i] = root.FindChild("Lives/" + std::to_string(i + 1));
  enemy = root.FindChild("Enemy");
  SetLocal(enemy, kEnemyHome);
  player = root.FindChild("Player");
  ball = root.FindChild("Ball");
  SetLocal(ball, kServeSpot);
  ballIndPref = Resources::Load<Prefab>(volleyball::kHighlightTemplate);
  arrowPref = Resources::Load<Prefab>(volleyball::kArrowTemplate);

  // The prizes ride on the ball, side by side: the coin on the left, the power-up on the right.
  for (const bool isCoin : {true, false}) {
    frame::PrizeRules& rules = isCoin ? coinRules : powerRules;
    // Evaluated whenever the rules are asked, so prizes are refused before StartLevel and from a
    // landing check until the return pose or the reset is over.
    rules.mayHost = [this] { return canSpawnPowerup && gameStarted; };
    rules.chooseCarrier = [this](bool) -> GameObject* {
      GameObject* b = ball.Get();
      return b ? b->transform().FindChild("PowerupPos") : nullptr;
    };
    rules.place = frame::CoinLeftPowerupRight(kPrizePairOffset, isCoin);
    rules.sound = frame::PrizeSound::AfterNaming;
  }

  StartRoutine(SetLayers());
  InitTutorial();
  InitText();
  SetGameState("Tutorial");
}

Routine Volleyball::SetLayers() {
  co_await frame::WaitForLayer(*this, [this] {
    for (Ref<GameObject>* part : {&player, &enemy})
      if (GameObject* o = part->Get()) frame::PutOnScreenLayer(*this, *o);
    if (GameObject* b = ball.Get()) frame::PutOnScreenLayer(*this, *b);
  });
}

// ---------------------------------------------------------------- every frame

void Volleyball::Update() {
  // Click still records a target while movement is off, so a tap during the return pose takes
  // effect when the pose ends.
  if (playerCanMove) UpdatePlayerMovement();
  if (throwingBool) CheckArrow();
}

void Volleyball::UpdatePlayerMovement() {
  GameObject* p = player.Get();
  // playerMoving stays set after the first tap; on reaching the goal MoveTowards simply keeps the
  // figure there.
  if (!playerMoving || !p) return;
  const Vector3 goal{pTarget.x, pTarget.y, p->transform().localPosition.z};
  p->transform().localPosition = Vector3::MoveTowards(p->transform().localPosition, goal, kWalkSpeed * Time::deltaTime);
}

void Volleyball::CheckArrow() {
  // The arrow stands in for a ball that has flown too high: at y 2.5 the ball is above the 2.4
  // limit and the arrow appears at its x, at y 2. ThrowBall arms this check for each flight.
  if (!Alive(ball) || Local(ball).y <= kArrowAbove || spawnedArrow || !arrowPref) return;
  GameObject* a = Instantiate(*arrowPref, &transform());
  a->transform().localPosition = {Local(ball).x, kArrowY, 0.f};
  // The default layer draws behind the screen's picture: the arrow goes on the screen's layer, in
  // front of the roof the ball flies behind.
  if (hasSetMaskLayerStr) frame::PutOnScreenLayer(*this, *a);
  // Must be stored before MoveArrow starts, since that loop ends when spawnedArrow is not alive.
  // Clearing throwingBool keeps it to one arrow per throw.
  spawnedArrow = a;
  throwingBool = false;
  StartRoutine(MoveArrow());
}

Routine Volleyball::MoveArrow() {
  while (Alive(ball) && Alive(spawnedArrow) && Local(ball).y > kArrowAbove) {
    spawnedArrow->transform().localPosition = {Local(ball).x, kArrowY, 0.f};
    co_await NextFrame();
  }
  if (GameObject* a = spawnedArrow.Get()) Destroy(a);
  spawnedArrow = {};
}

// ---------------------------------------------------------------- the six operations

void Volleyball::Click(Vector2 pos) {
  // Only the tap's x counts. It is converted to court space and clamped to the player's half, so a
  // tap at x 2 sends the figure to -0.39, just short of the net.
  const float x = std::clamp(transform().InverseTransformPoint({pos.x, pos.y, 0.f}).x, kWalkMin, kWalkMax);
  pTarget = {x, kWalkY};
  playerMoving = true;
}

void Volleyball::StartLevel() {
  gameStarted = true;
  enemyServeCR = StartRoutine(EnemyServe());
}

void Volleyball::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, powerRules); }

void Volleyball::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, coinRules); }

void Volleyball::ExtraLife() {
  // Before the gain, Lives is the index of the marker to hide: with two lives left that is index
  // 2, the one LostLife showed when the count was three. With three or more there is nothing to
  // hide.
  if (Lives >= 0 && Lives < static_cast<int>(livesList.size()))
    if (GameObject* m = livesList[static_cast<size_t>(Lives)].Get()) m->SetActive(false);
  frame::GainLife(*this);
}

void Volleyball::LostLife() {
  // Play goes on after the last life until the run closes the screen; nothing ends it twice.
  if (Lives <= 0) return;
  if (GameObject* m = livesList[static_cast<size_t>(std::min(Lives, 3) - 1)].Get()) m->SetActive(true);
  frame::LoseLife(*this);
}

// ---------------------------------------------------------------- the serve and the flights

Routine Volleyball::EnemyServe() {
  Play(enemy, "Serve");
  enemyTossCR = StartRoutine(TossBall());
  co_await Wait(kServeTime);
  // The toss needs 0.7 / 0.5 = 1.4 s each way, 2.8 s in all, so at 2.5 s it is cut off about 0.15
  // above the serve spot. It has to stop here, or it would pull against the flight that starts
  // next.
  StopRoutine(enemyTossCR);
  Play(enemy, "Return");
  throwBallCR = StartRoutine(ThrowBall(-1.f));
  co_await Wait(kReturnPose);
  Play(enemy, "Idle");
  enemyServeCR = {};
}

Routine Volleyball::TossBall() {
  const Vector3 start = Local(ball);
  co_await MoveTo(ball, start + Vector3{0.f, kTossHeight, 0.f}, ballSpeed);
  co_await MoveTo(ball, start, ballSpeed);
}

Routine Volleyball::ThrowBall(float dir) {
  throwingBool = true;
  // dir is -1 towards the player and 1 towards the opponent, and it mirrors the range: -3.81 to
  // -0.95 or 0.95 to 3.81. A forced target replaces the random one for a single flight.
  float xTarget = Random::Range(kFarTarget * dir, kNearTarget * dir);
  if (hasForcedTarget) {
    xTarget = forcedTarget;
    hasForcedTarget = false;
  }
  flightTarget = xTarget;
  PlaceLandingMarker(xTarget);
  if (dir > 0.f) {
    // The opponent's answer is chosen as the ball leaves the player. forcedAnswer is 1 for a
    // spike, 0 for a walk and -1 for chance, and it goes back to -1 after one use.
    const bool spike = forcedAnswer >= 0 ? forcedAnswer == 1 : Random::Range(0.f, 1.f) < kSpikeChance;
    forcedAnswer = -1;
    if (spike) {
      enemySpikeCR = StartRoutine(EnemySpikeHit());
    } else {
      enemyFollowCR = StartRoutine(EnemyFollow(xTarget));
    }
  }
  PlaySpikeSound();
  const float d = std::fabs(xTarget - Local(ball).x);
  // The arc divides by d squared, so a zero distance must not get past here.
  if (d <= 0.f) co_return;
  float currX = 0.f;
  const float c = 0.25f * d;
  bool warned = false;
  for (bool first = true;; first = false) {
    if (!first && !Alive(ball)) co_return;
    const Vector3 at = Local(ball);
    if (!first && std::fabs(at.x - xTarget) < kLandWindow && at.y < kLandBelow && !heightCheck) {
      heightCheck = true;
      CheckReturn(xTarget);
      co_return;  // every landing check ends this flight
    }
    // Sideways by scaled time; the rise and fall by a step per logic frame, scaled by the time scale.
    const float dx = dir * 0.75f * (0.2f * d) * Time::deltaTime;
    currX += dx;
    const float frames = Time::deltaTime / kArcFrame;
    // dir * currX is the distance covered, and the sine changes sign when 0.51 times that equals
    // 0.25 * d, just short of halfway. With d at 4 the ball climbs for about 1.96 units and then
    // falls. The factor `frames` is 2 at 30 frames a second, so a slower frame rate takes bigger
    // steps.
    const float dy = frames * 15.f * (1.2f / (d * d)) * 0.02f * std::sin(c - 0.51f * dir * currX);
    SetLocal(ball, at + Vector3{dx, dy, 0.f});
    if (dir < 0.f && !warned && Alive(player) && Alive(ballIndObj)) {
      const float gap = std::fabs(Local(ball).x - xTarget);
      const float standOff = std::fabs(player->transform().position().x - ballIndObj->transform().position().x);
      // Warns once per flight, while the ball is still 2 to 2.5 short of its target and the figure
      // stands more than 0.5 from the marker.
      if (gap > 2.f && gap < 2.5f && standOff > 0.5f) {
        warned = true;
        frame::DangerWarning(*this, {.words = "Hurry!"});
      }
    }
    co_await NextFrame();
  }
}

// Decides what a ball coming down leads to; the sign of dropTarget tells whose side it is on. It
// may stop the very flight that called it, so both callers return straight afterwards.
void Volleyball::CheckReturn(float dropTarget) {
  ++landings;
  const bool theirs = dropTarget > 0.f;
  if (theirs) StopRoutine(enemyFollowCR);
  canSpawnPowerup = false;
  const Ref<GameObject>& catcher = theirs ? enemy : player;
  if (!Alive(catcher) || !Alive(ball)) return;
  const float a = Local(catcher).x;
  const float bx = Local(ball).x;
  // The reach is lopsided: an opponent at x 2 gets balls between 1.5 and 2.15, a player at -2
  // those between -2.4 and -1.5.
  const bool inReach = theirs ? (a - 0.5f < bx && bx < a + 0.15f) : (a - 0.4f < bx && bx < a + 0.5f);
  StopRoutine(spikeDownCR);
  // An opponent this far above the ball is still up from a spike jump, so the ball drops past it
  // although x is in reach.
  if (inReach && theirs && Local(catcher).y - Local(ball).y > 0.35f) {
    StopRoutine(throwBallCR);
    fallCR = StartRoutine(FallToGround(dropTarget));
  } else if (inReach) {
    RemoveLandingMarker();
    // No handle is kept, so StopRally cannot cut the return short and its last lines always get to
    // give movement and prizes back.
    StartRoutine(PlayerCatchReturn(dropTarget));
  } else {
    StopRoutine(throwBallCR);
    fallCR = StartRoutine(FallToGround(dropTarget));
  }
}

Routine Volleyball::PlayerCatchReturn(float dropTarget) {
  const bool theirs = dropTarget > 0.f;
  Ref<GameObject> catcher = theirs ? enemy : player;
  if (!theirs) playerCanMove = false;
  StopRoutine(throwBallCR);
  Play(catcher, "Return");
  if (!theirs) {
    if (GameObject* p = player.Get()) {
      const Vector2 where = p->transform().position2D() + kReturnTextAbove * std::fabs(transform().lossyScale().x);
      frame::Score(*this, kReturnPoints, where, {.colour = Color::white(), .numberFirst = true});
    }
    // The next flight starts at once and runs on beneath the one-second return pose.
    throwBallCR = StartRoutine(ThrowBall(1.f));
    CollectPowerups();
  } else {
    throwBallCR = StartRoutine(ThrowBall(-1.f));
  }
  // Without this the new flight would skip its landing check.
  heightCheck = false;
  co_await Wait(kReturnPose);
  Play(catcher, "Idle");
  playerCanMove = true;
  canSpawnPowerup = true;
}

Routine Volleyball::EnemyFollow(float xTarget) {
  // The late start is what makes the opponent beatable. After a 5 s wait, under 1.7 s of the
  // flight remains, enough for about 0.8 units at 0.5 per second; a target further off can land
  // out of reach.
  co_await Wait(Random::Range(3.f, 5.5f));
  co_await MoveTo(enemy, {xTarget, kWalkY, 0.f}, kFollowSpeed);
  enemyFollowCR = {};
}

Routine Volleyball::EnemySpikeHit() {
  co_await MoveTo(enemy, kSpikeSpot, kSpikeRun);
  while (Alive(ball) && Local(ball).x < 0.1f) co_await NextFrame();
  co_await MoveTo(enemy, kSpikeTop, kSpikeRise);
  Play(enemy, "Return");
  checkSpikeCR = StartRoutine(CheckForSpike());
  co_await Wait(kSpikeHang);
  co_await MoveTo(enemy, kSpikeSpot, kSpikeRun);
  // If no contact was made by the time the opponent is down, the watch ends and the ball's own
  // flight goes on to its landing check.
  StopRoutine(checkSpikeCR);
  enemySpikeCR = {};
}

Routine Volleyball::CheckForSpike() {
  for (;;) {
    if (!Alive(enemy) || !Alive(ball)) co_return;
    const float dx = Local(enemy).x - Local(ball).x;
    // At x 1.18 the opponent hits balls between about 1.03 and 1.28, no more than 0.3 above or
    // below it.
    if (dx >= -0.1f && dx <= 0.15f && std::fabs(Local(enemy).y - Local(ball).y) <= 0.3f) break;
    co_await NextFrame();
  }
  StartRoutine(TimerWarning(false, true));
  RemoveLandingMarker();
  // The arc has to end before SpikeDown takes over the ball.
  StopRoutine(throwBallCR);
  spikeDownCR = StartRoutine(SpikeDown());
}

Routine Volleyball::SpikeDown() {
  heightCheck = false;
  Play(enemy, "ReturnDown");
  PlaceLandingMarker(kSpikeGoal.x);
  flightTarget = kSpikeGoal.x;
  // The ball hangs for half a second with the new marker already shown. From the net the spike
  // then needs about 4.9 / 2 = 2.5 s, which gives the player time to cross the court.
  co_await Wait(kSpikeWait);
  PlaySpikeSound();
  while (Alive(ball)) {
    const Vector3 at = Vector3::MoveTowards(Local(ball), kSpikeGoal, kSpikeSpeed * Time::deltaTime);
    SetLocal(ball, at);
    // On its slanting path the ball is already near y -0.94 when it comes within 0.3 of the goal's
    // x, so the check falls due at about x -3.33, before the goal itself.
    if (std::fabs(at.x - kSpikeGoal.x) < kLandWindow && at.y < kLandBelow && !heightCheck) {
      heightCheck = true;
      CheckReturn(kSpikeGoal.x);
      co_return;  // the landing check has ended the spike's flight
    }
    if (at == kSpikeGoal) break;
    co_await NextFrame();
  }
  spikeDownCR = {};
}

Routine Volleyball::FallToGround(float xTarget) {
  co_await MoveTo(ball, {xTarget, kMarkerY, 0.f}, kFallSpeed);
  // A wall contact may have settled the point during the fall; a second result would cost another
  // life.
  if (pointSettled || !Alive(ball)) co_return;
  pointSettled = true;
  if (xTarget > 0.f) {
    RemoveLandingMarker();
    const Vector2 where = ball->transform().position2D() + kPointTextAbove * std::fabs(transform().lossyScale().x);
    frame::Score(*this, kPointPoints, where, {.colour = Color::white(), .numberFirst = true});
    PlaySound("pongscore");
    CollectPowerups();
  } else {
    MissedPowerups();
    RemoveLandingMarker();
    LostLife();
  }
  // Cleared before StopRally so that it does not stop this routine, which still has to start the
  // reset.
  fallCR = {};
  StopRally();
  StartRoutine(ResetBallServe());
}

void Volleyball::BallOutOfBounds() {
  if (pointSettled) return;
  pointSettled = true;
  StopRally();
  MissedPowerups();
  RemoveLandingMarker();
  LostLife();
  StartRoutine(ResetBallServe());
}

Routine Volleyball::ResetBallServe() {
  co_await Wait(kResetWait);
  // Stops whatever rally routine is still running after the wait, before the ball and opponent are
  // put back. The serve and toss are not covered by StopRally, so they are stopped separately
  // below.
  StopRally();
  heightCheck = false;
  canSpawnPowerup = true;
  SetLocal(ball, kServeSpot);
  SetLocal(enemy, kEnemyHome);
  StopRoutine(enemyServeCR);
  StopRoutine(enemyTossCR);
  // Lifted only once the ball is back at the serve spot, so a wall contact during the wait cannot
  // settle the point again.
  pointSettled = false;
  enemyServeCR = StartRoutine(EnemyServe());
}

void Volleyball::StopRally() {
  for (RoutineHandle* h : {&spikeDownCR, &enemyFollowCR, &throwBallCR, &checkSpikeCR, &fallCR, &enemySpikeCR}) {
    StopRoutine(*h);
    *h = {};
  }
}

// ---------------------------------------------------------------- parts

void Volleyball::CollectPowerups() { frame::CollectPrizes(*this); }

void Volleyball::MissedPowerups() { frame::MissPrizes(*this); }

void Volleyball::RemoveLandingMarker() {
  if (GameObject* m = ballIndObj.Get()) Destroy(m);
  ballIndObj = {};
}

void Volleyball::PlaceLandingMarker(float x) {
  // Replacing the old marker first keeps it to one at a time.
  RemoveLandingMarker();
  if (!ballIndPref) return;
  GameObject* m = Instantiate(*ballIndPref, &transform());
  m->transform().localPosition = {x, kMarkerY, 0.f};
  frame::PutOnScreenLayer(*this, *m);
  ballIndObj = m;
}

// The object is taken by value because a coroutine can outlive its caller's variables. The loop
// relies on MoveTowards landing exactly on the goal, and the break ends the routine in the frame
// of arrival instead of one later.
Routine Volleyball::MoveTo(Ref<GameObject> object, Vector3 goal, float speed) {
  while (Alive(object) && object->transform().localPosition != goal) {
    object->transform().localPosition = Vector3::MoveTowards(object->transform().localPosition, goal, speed * Time::deltaTime);
    if (object->transform().localPosition == goal) break;
    co_await NextFrame();
  }
}

void Volleyball::Play(const Ref<GameObject>& figureObj, std::string_view state) {
  if (GameObject* f = figureObj.Get())
    if (Animator* a = f->GetComponent<Animator>()) a->Play(state);
}

Vector3 Volleyball::Local(const Ref<GameObject>& o) const {
  const GameObject* g = o.Get();
  // A missing object reads as the origin, which is a real place on the court, so callers check
  // Alive first where the difference matters.
  return g ? g->transform().localPosition : Vector3{};
}

void Volleyball::SetLocal(const Ref<GameObject>& o, Vector3 p) {
  if (GameObject* g = o.Get()) g->transform().localPosition = p;
}

void Volleyball::PlaySpikeSound() { PlaySound("spike" + std::to_string(Random::Range(1, 4))); }

}  // namespace qv
