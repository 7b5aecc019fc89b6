/*
 * Plays penalty kicks as a chain of routines, each stage starting the next. StartLevel starts the
 * marker's sideways sweep and a clock; each tap stops the running sweep and starts the next stage,
 * the last being a flight toward the chosen aim point. CheckIfGoal judges where the ball stopped
 * and starts a goal, rebound or save routine, which leads to NextKick or, with no lives left, to
 * GameOver. The clock runs alongside and can cut the kick short before that judgement.
 */
#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"
#include "games/sports/penalties/goalie.h"
#include "games/sports/penalties/penalties.h"

namespace qv {

const Color Football::kBarRed{1.f, 0.f, 0.f, 1.f};
const Color Football::kBarYellow{1.f, 0.9215686f, 0.0156863f, 1.f};
const Color Football::kBarGreen{0.f, 1.f, 0.f, 1.f};

namespace {

void SetActive(const Ref<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}

void SetSortingOrder(const Ref<GameObject>& object, int order) {
  if (GameObject* o = object.Get())
    if (auto* s = o->GetComponent<SpriteRenderer>()) s->sortingOrder = order;
}

}  // namespace

Football::Football()
    : countdown(frame::GameClock::Settings{.maximum = kClockMaximum, .warningAt = kHurryAt, .warningText = "Hurry Up"}) {}

void Football::Awake() {
  InitText();
  InitTutorial();
  const Transform& root = transform();
  shotInd = root.FindChild("ShotInd");
  powerBarFill = root.FindChild("PowerBar/Fill");
  football = root.FindChild("Football");
  if (GameObject* s = shotInd.Get()) s->transform().localPosition = {kAimRest.x, kAimRest.y, 0.f};
  StartRoutine(SetMaskLayers());

  goalie = root.FindChild("GoalieObj");
  if (GameObject* g = goalie.Get()) {
    goalieScr = g->GetComponent<Goalie>();
    goalieAnim = g->GetComponent<Animator>();
  }
  countDownObj = root.FindChild("Canvas/CountDown");
  countCircle = root.FindChild("Canvas/CountDown/CountCircle");
  countText = root.FindComponent<Text>("Canvas/CountDown/Count");
  countFill = root.FindComponent<Text>("Canvas/CountDown/CountFill");
  countdown.fillImage = root.FindComponent<Image>("Canvas/CountDown/CountCircle");
  countdown.countText = countText;
  countdown.countTextFill = countFill;
  countdown.Stop();
  for (size_t i = 0; i < livesList.size(); ++i) livesList[i] = root.FindChild("Lives/" + std::to_string(i + 1));

  // Prizes sit inside the goal at either post, behind the net, and come only while a kick's
  // horizontal sweep runs; the two are placed apart from each other and may overlap.
  prizeRules.mayHost = [this] { return !isShooting && gameStarted; };
  prizeRules.place = [](GameObject& prize, GameObject&, GameObject*) {
    // Both values stay inside the frame that CheckIfGoal tests: 2.5 is short of the post at 2.65,
    // and 1.4 is under the bar at 1.569.
    const float x = Random::Range(0, 2) == 0 ? -kPrizeX : kPrizeX;
    prize.transform().localPosition = {x, Random::Range(0.f, kPrizeMaxY), 0.f};
  };
  prizeRules.sortingOrder = kBehindNetOrder;
  prizeRules.sound = frame::PrizeSound::BeforeCreating;
}

void Football::Start() { SetGameState("Tutorial"); }

Routine Football::SetMaskLayers() {
  co_await frame::WaitForLayer(*this, [this] {
    if (GameObject* g = goalie.Get())
      if (auto* s = g->GetComponentInChildren<SpriteRenderer>(true)) frame::PutOnScreenLayer(*this, s->gameObject());
    for (Ref<GameObject>* part : {&football, &shotInd})
      if (GameObject* o = part->Get()) frame::PutOnScreenLayer(*this, *o);
  });
}

// ---------------------------------------------------------------- the six operations

void Football::Click(Vector2) {
  // The flag that is set tells which sweep a tap ends; with none set, as during a flight, a tap
  // does nothing. The sweep is stopped by its handle because its inner loops never look at the
  // flag.
  if (angleMoving) {
    StopRoutine(ballAngleCR);
    ballAngleCR = {};
    angleMoving = false;
    heightMoving = true;
    ballHeightCR = StartRoutine(MoveHeight());
  } else if (heightMoving) {
    StopRoutine(ballHeightCR);
    ballHeightCR = {};
    heightMoving = false;
    powerMoving = true;
    ballPowerCR = StartRoutine(MovePower());
  } else if (powerMoving) {
    StopRoutine(ballPowerCR);
    ballPowerCR = {};
    powerMoving = false;
    takeShotCR = StartRoutine(TakeShot());
  }
}

void Football::StartLevel() {
  gameStarted = true;
  angleMoving = true;
  ballAngleCR = StartRoutine(MoveAngle());
  if (countDownCR) StopRoutine(countDownCR);
  countDownCR = StartRoutine(Countdown());
}

void Football::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, prizeRules); }

void Football::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, prizeRules); }

// An icon is shown for a lost life and hidden for a regained one. Lives is read before GainLife:
// at 2 lives index 2 is hidden, the icon LostLife showed when called at 3.
void Football::ExtraLife() {
  if (Lives >= 0 && Lives < static_cast<int>(livesList.size())) SetActive(livesList[static_cast<size_t>(Lives)], false);
  frame::GainLife(*this);
}

void Football::LostLife() {
  if (Lives <= 0) return;
  // The cap keeps the index inside the three icons: 5 lives give min(5, 3) - 1 = 2.
  SetActive(livesList[static_cast<size_t>(std::min(Lives, 3) - 1)], true);
  // The run ends from the miss pause or the clock, not here.
  frame::LoseLife(*this, {}, frame::RunEnd::ByTheGame);
}

// ---------------------------------------------------------------- aiming

void Football::ResetValues() {
  isShooting = false;
  shotIndX = kAimRest.x;
  shotIndY = kAimRest.y;
  if (GameObject* s = shotInd.Get()) {
    s->transform().localPosition = {kAimRest.x, kAimRest.y, 0.f};
    s->SetActive(true);
  }
  if (GameObject* b = football.Get()) {
    b->transform().localPosition = {kBallSpot.x, kBallSpot.y, 0.f};
    b->SetActive(true);
  }
  SetSortingOrder(football, kBallOrder);
  SetBallScale(1.f);
  powerY = 0.f;
  if (GameObject* f = powerBarFill.Get()) f->transform().localScale.y = 0.f;
}

Routine Football::MoveAngle() {
  while (angleMoving) {
    // The marker starts at -2.2, runs right until it passes 3.16, then left until it passes -3.16.
    // The limit is tested before the step, so it can overshoot by one frame's move.
    while (shotIndX <= kAimMaxX) {
      shotIndX += kShotIndSpeed * Time::deltaTime;
      if (GameObject* s = shotInd.Get()) s->transform().localPosition = {shotIndX, kAimRest.y, 0.f};
      co_await NextFrame();
    }
    while (shotIndX >= kAimMinX) {
      shotIndX -= kShotIndSpeed * Time::deltaTime;
      if (GameObject* s = shotInd.Get()) s->transform().localPosition = {shotIndX, kAimRest.y, 0.f};
      co_await NextFrame();
    }
  }
  ballAngleCR = {};
}

Routine Football::MoveHeight() {
  // This closes the window for prizes, since mayHost needs isShooting to be false. It stays set
  // through the flight and the pauses after it, until ResetValues clears it.
  isShooting = true;
  GameObject* marker = shotInd.Get();
  const float x = marker ? marker->transform().localPosition.x : shotIndX;
  while (heightMoving) {
    while (shotIndY <= kAimMaxY) {
      shotIndY += kShotIndSpeed * Time::deltaTime;
      if (GameObject* s = shotInd.Get()) s->transform().localPosition = {x, shotIndY, 0.f};
      co_await NextFrame();
    }
    while (shotIndY >= kAimMinY) {
      shotIndY -= kShotIndSpeed * Time::deltaTime;
      if (GameObject* s = shotInd.Get()) s->transform().localPosition = {x, shotIndY, 0.f};
      co_await NextFrame();
    }
  }
  ballHeightCR = {};
}

Routine Football::MovePower() {
  GameObject* fill = powerBarFill.Get();
  const float sx = fill ? fill->transform().localScale.x : 1.f;
  const auto show = [this, sx] {
    if (GameObject* f = powerBarFill.Get()) f->transform().localScale = {sx, powerY, 1.f};
  };
  while (powerMoving) {
    // The bar is drawn before powerY changes, so its height is one step behind the value the shot
    // will use.
    while (powerY <= kPowerMax) {
      show();
      powerY += kPowerRate * Time::deltaTime;
      CheckBarColourUp();
      co_await NextFrame();
    }
    while (powerY >= 0.f) {
      show();
      powerY -= kPowerRate * Time::deltaTime;
      CheckBarColourDown();
      co_await NextFrame();
    }
  }
  ballPowerCR = {};
}

void Football::SetFillColour(const Color& c) {
  if (GameObject* f = powerBarFill.Get())
    if (auto* s = f->GetComponent<SpriteRenderer>(); s && s->color != c) s->color = c;
}

// Both colour checks give the same bands, only tested from opposite ends: 0.6 is red, 1.0 yellow
// and 1.4 green.
void Football::CheckBarColourUp() {
  if (powerY <= kRedBelow) {
    SetFillColour(kBarRed);
  } else if (powerY < kGreenFrom) {
    SetFillColour(kBarYellow);
  } else {
    SetFillColour(kBarGreen);
  }
}

void Football::CheckBarColourDown() {
  if (powerY >= kGreenFrom) {
    SetFillColour(kBarGreen);
  } else if (powerY > kRedBelow) {
    SetFillColour(kBarYellow);
  } else {
    SetFillColour(kBarRed);
  }
}

// ---------------------------------------------------------------- the kick

Vector2 Football::BallAt() const {
  const GameObject* b = football.Get();
  return b ? Vector2(b->transform().localPosition) : kBallSpot;
}

void Football::PutBall(Vector2 local) {
  if (GameObject* b = football.Get()) {
    b->transform().localPosition.x = local.x;
    b->transform().localPosition.y = local.y;
  }
}

void Football::SetBallScale(float s) {
  if (GameObject* b = football.Get()) b->transform().localScale = {s, s, 1.f};
}

Routine Football::TakeShot() {
  RandomSave();
  // A weak tap, or a powerY that has just dropped below zero, is raised to 0.35. At zero power the
  // ball would not move, its scale would not change, and FlyBall would never end.
  powerY = std::max(powerY, kMinPower);
  SetActive(shotInd, false);
  co_await FlyBall({shotIndX, shotIndY}, 1.f, kFarScale, kFlightEnd);
  // Emptied before the judgement, because Countdown takes a set handle to mean the ball is still
  // in flight.
  takeShotCR = {};
  CheckIfGoal();
}

// Moves the ball in a straight line and derives its scale from the share of the way left. For a
// kick from 1 to 0.7, half way gives 0.85, and the flight ends once 0.02 / 0.3 = 1/15 of the
// distance or less is left, so an aim point 3 units away is judged up to 0.2 short of it. With d
// at 0 the loop and the division are skipped.
Routine Football::FlyBall(Vector2 target, float fromScale, float toScale, float within) {
  const float d = Vector2::Distance(BallAt(), target);
  const Vector2 dir = d > 0.f ? (target - BallAt()) / d : Vector2{};
  float s = fromScale;
  while (d > 0.f && std::abs(s - toScale) > within) {
    // Each step is held to the way left, so a long frame at a high speed lands on the target
    // instead of carrying the ball past it, where the distance would only grow.
    const float left = Vector2::Distance(BallAt(), target);
    PutBall(BallAt() + dir * std::min(powerY * kBallSpeed * Time::deltaTime, left));
    s = toScale + (fromScale - toScale) * Vector2::Distance(BallAt(), target) / d;
    SetBallScale(s);
    co_await NextFrame();
  }
}

void Football::RandomSave() {
  const int r = Random::Range(0, 3);
  GameObject* g = goalie.Get();
  Animator* a = goalieAnim.Get();
  // Draw 0 mirrors the "Right" clip with a scale of -1 and 2 plays it unmirrored; 1 plays "Up" and
  // keeps the last dive's mirroring.
  if (r == 0 || r == 2) {
    if (g) g->transform().localScale = {r == 0 ? -1.f : 1.f, 1.f, 1.f};
    // A dive is played from its start, even when the last one has not ended yet.
    if (a) a->Play("Right", 0, 0.f);
  } else if (a) {
    a->Play("Up", 0, 0.f);
  }
  // SaveBall waits until FinishedSave sets this flag again, so it must be cleared as the dive
  // starts.
  if (Goalie* k = goalieScr.Get()) k->isIdle = false;
}

void Football::JudgeBallAt(Vector2 local) {
  PutBall(local);
  CheckIfGoal();
}

void Football::CheckIfGoal() {
  powerHit = false;
  const Vector2 b = BallAt();
  // Wide is tested first, so a ball past a post is wide even if it touches the keeper. The limits
  // themselves are out: x = 2.65 is wide, while 2.6 under the bar goes on to the keeper test.
  if (b.y >= kCrossbarY || b.x <= -kPostX || b.x >= kPostX) {
    lastKickResult = "wide";
    StartRoutine(ReboundBall());
  } else if (GoalieSaving()) {
    lastKickResult = "save";
    StartRoutine(SaveBall());
  } else {
    lastKickResult = "goal";
    StartRoutine(GoalScored());
    if (Alive(spawnedPower)) CheckPowerHit();
    if (Alive(spawnedCoin)) CheckCoinHit();
  }
  // A coin sets powerHit as well as a power-up, so prizes count as missed unless this kick was a
  // goal that met one of them.
  if (!powerHit) frame::MissPrizes(*this);
  // The kick is decided, so the clock must not run out during the pauses that follow and take a
  // second life.
  if (countDownCR) {
    StopRoutine(countDownCR);
    countDownCR = {};
    countdown.Stop();
  }
}

namespace {

const Collider2D* BallCollider(const Ref<GameObject>& ball) {
  const GameObject* b = ball.Get();
  return b ? b->GetComponent<Collider2D>() : nullptr;
}

// Compares bounding boxes, not outlines. An object without a collider gives false, which for the
// keeper means no save.
bool Overlap(const Collider2D* a, const GameObject* other) {
  const Collider2D* c = other ? other->GetComponentInChildren<Collider2D>() : nullptr;
  return a && c && a->bounds().Intersects(c->bounds());
}

}  // namespace

bool Football::GoalieSaving() const { return Overlap(BallCollider(football), goalie.Get()); }

void Football::CheckPowerHit() {
  if (!Overlap(BallCollider(football), spawnedPower.Get())) return;
  frame::CollectPowerup(*this);
  powerHit = true;
}

void Football::CheckCoinHit() {
  if (!Overlap(BallCollider(football), spawnedCoin.Get())) return;
  frame::CollectCoin(*this);
  powerHit = true;
}

Routine Football::GoalScored() {
  SetSortingOrder(football, kBehindNetOrder);
  SetMainTextVisible(true);
  PlaySound("goal");
  ChangeText("GOOOALLL!");
  const GameObject* b = football.Get();
  frame::Score(*this, kGoalPoints, b ? b->transform().position2D() : Vector2{}, {.colour = std::nullopt, .numberFirst = true});
  co_await Wait(kGoalShow);
  SetActive(football, false);
  co_await Wait(kGoalPause);
  SetMainTextVisible(false);
  NextKick();
}

// powerY still holds the kick's power, so a hard shot also comes back fast. This flight ends with
// 0.1 / 0.8 = 1/8 of the way left.
Routine Football::ReboundBall() {
  PlaySound("rebound");
  LostLife();
  // Back toward the player, growing from its far size to more than its size on the spot.
  co_await FlyBall(kReboundPoint, kFarScale, kNearScale, kReboundEnd);
  StartRoutine(MissedGoal());
}

Routine Football::SaveBall() {
  LostLife();
  GameObject* savePos = goalie ? goalie->transform().FindChild("Goalie/SavePos") : nullptr;
  if (GameObject* b = football.Get(); b && savePos) {
    b->transform().SetParent(&savePos->transform(), false);
    b->transform().localPosition = {0.f, 0.f, 0.f};
  }
  while (goalieScr && !goalieScr->isIdle) co_await NextFrame();
  // ResetValues writes a local position, so the ball must be back under the game's transform by
  // then; otherwise kBallSpot would be measured from SavePos.
  if (GameObject* b = football.Get()) b->transform().SetParent(&transform(), true);
  StartRoutine(MissedGoal());
}

Routine Football::MissedGoal() {
  PlaySound("miss");
  SetActive(football, false);
  co_await Wait(kMissPause);
  SetMainTextVisible(false);
  if (Lives > 0) {
    NextKick();
  } else if (GL) {
    GL->GameOver();
  }
}

void Football::NextKick() {
  ResetValues();
  StartLevel();
}

Routine Football::Countdown() {
  SetActive(countDownObj, true);
  countdown.Reset();
  for (;;) {
    co_await NextFrame();
    if (!countdown.Tick(*this, Time::deltaTime).expired) continue;
    countdown.ShowRunOut();
    // Emptied before NextKick, because StartLevel stops the routine held in countDownCR, which
    // here would be this one. Clearing it afterwards would lose the new clock's handle.
    countDownCR = {};
    lastKickResult = "timeout";
    // A kick in flight when the time runs out ends here, so it is never judged as well.
    if (takeShotCR) {
      StopRoutine(takeShotCR);
      takeShotCR = {};
      SetActive(football, false);
    }
    LostLife();
    // A sweep left running would go on changing the aim or power beside the sweeps of the next
    // kick.
    if (angleMoving) {
      StopRoutine(ballAngleCR);
      ballAngleCR = {};
      angleMoving = false;
    } else if (heightMoving) {
      StopRoutine(ballHeightCR);
      ballHeightCR = {};
      heightMoving = false;
    } else if (powerMoving) {
      StopRoutine(ballPowerCR);
      ballPowerCR = {};
      powerMoving = false;
    }
    frame::MissPrizes(*this);
    if (Lives > 0) {
      NextKick();
    } else if (GL) {
      GL->GameOver();
    }
    co_return;
  }
}

}  // namespace qv
