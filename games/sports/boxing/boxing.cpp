/*
 * Runs a boxing bout as timed routines that share a few flags and routine handles. After
 * StartLevel an opponent walks in, then mixes guards and punches while a clock runs, and side or
 * middle taps make the player punch or guard. A knockout or an expired clock leads to
 * KnockoutEnemy, which stops the opponent's cycle, fades it out and starts the next walk-in with
 * the same object. Hits are settled by reading the other side's flags as a punch starts, so each
 * routine must keep its flags in step with its animation.
 */
#include "games/sports/boxing/boxing.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"

namespace qv {

Boxing::Boxing()
    : countdown(frame::GameClock::Settings{.maximum = kClockMaximum, .warningAt = kHurryAt, .warningText = "Hurry Up"}) {}

void Boxing::Awake() {
  const Transform& root = transform();
  playerObj = root.FindChild("Player");
  enemyObj = root.FindChild("Enemy");
  playerHealth = root.FindChild("PlayerHealth/Fill");
  enemyHealth = root.FindChild("EnemyHealth/Fill");
  enemyHealthBar = root.FindChild("EnemyHealth");
  ShowHealth(playerHealth, 1.f);
  ShowHealth(enemyHealth, 1.f);
  if (GameObject* bar = enemyHealthBar.Get()) bar->SetActive(false);
  if (GameObject* p = playerObj.Get()) playerAnim = p->GetComponent<Animator>();
  if (GameObject* e = enemyObj.Get()) {
    enemyAnim = e->GetComponent<Animator>();
    enemySprite = e->GetComponent<SpriteRenderer>();
    // The opponent waits at the side, inactive, until WaitForLayers has put it on its layer and
    // switches it on.
    e->transform().localPosition = {kEnemyEntryX, 0.f, 0.f};
    e->SetActive(false);
  }

  countDown = root.FindChild("Canvas/CountDown");
  countdown.fillImage = root.FindComponent<Image>("Canvas/CountDown/CountCircle");
  countdown.countText = root.FindComponent<Text>("Canvas/CountDown/Count");
  countdown.countTextFill = root.FindComponent<Text>("Canvas/CountDown/CountFill");
  countdown.Stop();
  if (GameObject* c = countDown.Get()) c->SetActive(false);

  // The prizes ride on the opponent above its head, a pair set apart up and down. The coin's
  // sound comes before it is made, the power-up's once it is named.
  coinRules.mayHost = [this] { return canSpawnPowerup && gameStarted; };
  coinRules.chooseCarrier = [this](bool) -> GameObject* {
    GameObject* e = enemyObj.Get();
    return e ? e->transform().FindChild("PowerPos") : nullptr;
  };
  coinRules.place = frame::PairApart(kPrizePairOffset);
  coinRules.sortingOrder = kPrizeOrder;
  coinRules.sound = frame::PrizeSound::BeforeCreating;
  // The copy has to follow the shared settings above; anything set on coinRules after it would not
  // reach the power-ups.
  powerRules = coinRules;
  powerRules.sound = frame::PrizeSound::AfterNaming;

  StartRoutine(WaitForLayers());
  InitText();
  InitTutorial();
  SetGameState("Tutorial");
}

Routine Boxing::WaitForLayers() {
  co_await frame::WaitForLayer(*this, [this] {
    for (Ref<GameObject>* part : {&playerObj, &enemyObj})
      if (GameObject* o = part->Get()) frame::PutOnScreenLayer(*this, *o);
    if (GameObject* e = enemyObj.Get()) e->SetActive(true);
  });
}

// ---------------------------------------------------------------- the six operations

void Boxing::Click(Vector2 pos) {
  // Taps count only between an opponent's arrival and its defeat or the clock's end: MoveEnemy
  // opens this gate, CheckHit and Countdown close it.
  if (!canClick) return;
  const float x = transform().InverseTransformPoint({pos.x, pos.y, 0.f}).x;
  const float side = kSideTap - kTapSlack;
  if (x <= -side || x >= side) {
    // A side tap drops the guard at once. Its routine is stopped too, since its end would
    // otherwise play "Idle" over the punch.
    if (isBlocking) {
      StopRoutine(blockingCR);
      blockingCR = {};
      isBlocking = false;
    }
    if (!isPunching) punchingCR = StartRoutine(x < 0.f ? PunchLeft() : PunchRight());
    return;
  }
  // A newer guard replaces a running one, so the older one's end never lowers it early.
  if (blockingCR) StopRoutine(blockingCR);
  blockingCR = StartRoutine(PlayerBlock());
}

void Boxing::StartLevel() {
  gameStarted = true;
  StartRoutine(MoveEnemy());
}

void Boxing::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, powerRules); }

void Boxing::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, coinRules); }

void Boxing::ExtraLife() {
  frame::GainLife(*this, [this] {
    // A gained life gives back the health that one blow takes, capped at a full bar.
    playerHealthFloat = std::min(1.f, playerHealthFloat + kHitDamage);
    ShowHealth(playerHealth, playerHealthFloat);
  });
}

void Boxing::LostLife() {
  // The routines go on after the last life until the run removes the game; a later hit must not
  // end the run a second time.
  if (Lives <= 0) return;
  frame::LoseLife(*this);
}

// ---------------------------------------------------------------- the opponent

Routine Boxing::MoveEnemy() {
  PlayEnemy("EnemyIdle");
  enemyBlocking = false;
  enemyHealthFloat = 1.f;
  for (;;) {
    // The opponent is looked up again on each pass, as it may be gone after a wait; the walk then
    // ends without starting a fight.
    GameObject* e = enemyObj.Get();
    if (!e) co_return;
    Vector3& p = e->transform().localPosition;
    if (p.x == 0.f && p.y == 0.f) break;
    // The exact tests against zero rely on MoveTowards landing on its target instead of stepping
    // past it.
    const Vector2 next = Vector2::MoveTowards({p.x, p.y}, {0.f, 0.f}, kWalkSpeed * Time::deltaTime);
    p.x = next.x;
    p.y = next.y;
    if (p.x == 0.f && p.y == 0.f) break;
    co_await NextFrame();
  }
  ShowHealth(enemyHealth, 1.f);
  if (GameObject* bar = enemyHealthBar.Get()) bar->SetActive(true);
  EnemyRandom();
  canSpawnPowerup = true;
  canClick = true;
  countdownCR = StartRoutine(Countdown());
}

void Boxing::EnemyRandom() {
  if (randomBlockNo == 0) randomBlockNo = Random::Range(2, 4);
  // randomBlockInd counts finished guards. If randomBlockNo is 2, the calls see counts 0, 1 and 2
  // and so give guard, guard, punch; both then return to 0, and the next call draws a new number.
  if (randomBlockNo == randomBlockInd) {
    randomBlockNo = 0;
    randomBlockInd = 0;
    if (enemyBlockCR) {
      StopRoutine(enemyBlockCR);
      enemyBlockCR = {};
      enemyBlocking = false;
    }
    enemyPunchCR = StartRoutine(WaitForPunch());
  } else {
    enemyBlockCR = StartRoutine(WaitForBlock());
  }
}

Routine Boxing::WaitForBlock() {
  co_await Wait(Random::Range(kBlockWaitMin, kBlockWaitMax));
  PlayEnemy("EnemyBlock");
  enemyBlocking = true;
  co_await Wait(kBlockTime);
  PlayEnemy("EnemyIdle");
  enemyBlocking = false;
  // The handle is cleared before EnemyRandom runs, because that call may store the next routine's
  // handle here; clearing afterwards would wipe it and leave KnockoutEnemy unable to stop the
  // cycle.
  enemyBlockCR = {};
  ++randomBlockInd;
  EnemyRandom();
}

Routine Boxing::WaitForPunch() {
  co_await Wait(Random::Range(kPunchWaitMin, kPunchWaitMax));
  frame::DangerWarning(*this, {.words = "Watch out!"});
  // One draw picks both the wind-up and the blow, so the side shown is the side that strikes.
  const bool right = Random::Range(0, 2) == 1;
  PlayEnemy(right ? "ShowRight" : "ShowLeft");
  // Set from the wind-up on, this makes the player's punches bounce off until the blow is over.
  enemyIsPunching = true;
  co_await Wait(Random::Range(kWindUpMin, kWindUpMax));
  PlayEnemy(right ? "EnemyPunchR" : "EnemyPunchL");
  // The blow is judged once, here: a guard raised during the kPunchTime that follows comes too
  // late.
  CheckPlayerHit();
  co_await Wait(kPunchTime);
  enemyIsPunching = false;
  PlayEnemy("EnemyIdle");
  enemyPunchCR = {};
  EnemyRandom();
}

void Boxing::CheckPlayerHit() {
  if (isBlocking) {
    GameObject* p = playerObj.Get();
    frame::Score(*this, kBlockPoints, p ? p->transform().position2D() : Vector2{}, {.colour = Color::white(), .numberFirst = true});
    PlaySound("thud");
    return;
  }
  playerHealthFloat = std::max(0.f, playerHealthFloat - kHitDamage);
  ShowHealth(playerHealth, playerHealthFloat);
  LostLife();
  MissedPowerups();
}

Routine Boxing::KnockoutEnemy() {
  // CheckHit and Countdown both lead here, so the prizes are collected on a timeout as well as on
  // a knockout.
  CollectPowerups();
  // A cycle cut short goes on with the next opponent: the blocks already made still count.
  if (enemyPunchCR) {
    // Stopping the cycle keeps a pending blow from landing during the fade. The flag must be
    // cleared here because the stopped routine no longer reaches its own reset.
    StopRoutine(enemyPunchCR);
    enemyIsPunching = false;
    enemyPunchCR = {};
  }
  if (enemyBlockCR) {
    StopRoutine(enemyBlockCR);
    enemyBlocking = false;
    enemyBlockCR = {};
  }
  // The opponent fades out; the prizes it carries do not.
  for (float f = 0.f; f < kFadeTime;) {
    f += Time::deltaTime;
    SetEnemyColour(Color::Lerp(Color::white(), Color(1.f, 1.f, 1.f, 0.f), f / kFadeTime));
    co_await NextFrame();
  }
  if (GameObject* e = enemyObj.Get())
    e->transform().localPosition = {Random::Range(0, 2) == 0 ? -kEnemyEntryX : kEnemyEntryX, 0.f, 0.f};
  SetEnemyColour(Color::white());
  if (GameObject* bar = enemyHealthBar.Get()) bar->SetActive(false);
  StartRoutine(MoveEnemy());
}

Routine Boxing::Countdown() {
  if (GameObject* c = countDown.Get()) c->SetActive(true);
  countdown.Reset();
  for (;;) {
    // Waiting before the first Tick keeps the frame in which the opponent arrived off the clock.
    co_await NextFrame();
    if (!countdown.Tick(*this, Time::deltaTime).expired) continue;
    // Out of time: a life, no points, and the next opponent.
    countdown.ShowRunOut();
    LostLife();
    StartRoutine(KnockoutEnemy());
    if (GameObject* c = countDown.Get()) c->SetActive(false);
    canClick = false;
    countdownCR = {};
    co_return;
  }
}

// ---------------------------------------------------------------- the player

Routine Boxing::PunchLeft() { co_await Punch("PunchLeft"); }

Routine Boxing::PunchRight() { co_await Punch("PunchRight"); }

Routine Boxing::Punch(const char* state) {
  while (isPunching) co_await NextFrame();
  // Raised before CheckHit and held for kPunchTime, so a further side tap is dropped and a guard
  // waits.
  isPunching = true;
  PlayPlayer(state);
  CheckHit();
  co_await Wait(kPunchTime);
  PlayPlayer("Idle");
  isPunching = false;
  punchingCR = {};
}

Routine Boxing::PlayerBlock() {
  // A guard tapped during a punch goes up when the punch ends.
  while (isPunching) co_await NextFrame();
  // From here until kGuardTime has passed, CheckPlayerHit counts a blow as blocked; a side tap
  // ends this sooner.
  isBlocking = true;
  PlayPlayer("Block");
  co_await Wait(kGuardTime);
  PlayPlayer("Idle");
  isBlocking = false;
  blockingCR = {};
}

void Boxing::CheckHit() {
  if (enemyBlocking || enemyIsPunching) {
    PlaySound("thud");
    return;
  }
  enemyHealthFloat = std::max(0.f, enemyHealthFloat - kPunchDamage);
  ShowHealth(enemyHealth, enemyHealthFloat);
  PlaySound(ouchSounds[static_cast<size_t>(Random::Range(0, 2))]);
  if (enemyHealthFloat > 0.f) return;
  // Knocked out: the clock stays shown where it stopped until the next opponent arrives.
  if (countdownCR) {
    // A clock left running could expire during the fade, costing a life and starting KnockoutEnemy
    // a second time.
    StopRoutine(countdownCR);
    countdownCR = {};
  }
  GameObject* e = enemyObj.Get();
  const Vector2 where = e ? e->transform().position2D() + Vector2{0.f, kKnockoutTextRise} : Vector2{};
  frame::Score(*this, kKnockoutPoints, where, {.colour = Color::white(), .numberFirst = true});
  StartRoutine(KnockoutEnemy());
  canClick = false;
}

// ---------------------------------------------------------------- prizes and parts

void Boxing::CollectPowerups() { frame::CollectPrizes(*this); }

void Boxing::MissedPowerups() { frame::MissPrizes(*this); }

void Boxing::PlayPlayer(const char* state) {
  if (Animator* a = playerAnim.Get()) a->Play(state);
}

void Boxing::PlayEnemy(const char* state) {
  if (Animator* a = enemyAnim.Get()) a->Play(state);
}

void Boxing::ShowHealth(Ref<GameObject>& fill, float health) {
  // Only the height follows health, so 0.5 draws the fill at half its height.
  if (GameObject* f = fill.Get()) f->transform().localScale = {1.f, health, 1.f};
}

void Boxing::SetEnemyColour(Color c) {
  if (SpriteRenderer* s = enemySprite.Get()) s->color = c;
}

}  // namespace qv
