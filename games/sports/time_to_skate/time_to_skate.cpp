/*
 * Runs the ride as a chain of routines steered by two flags. Clips move the skater along a pass;
 * once it stops skating at a lip, either the trick queued by Click or the spin started by Update
 * moves it by hand, and FlipPass gives it back to the clips. hasClickedJump marks a pass as
 * already claimed, so the two jumps never overlap, and canClick lets taps in. Tricks raise
 * currSpeed and spins lower it; a tap at the bottom or too low a speed leads to SkaterFall, which
 * takes a life and goes back to the countdown.
 */
#include "games/sports/time_to_skate/time_to_skate.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"
#include "games/sports/time_to_skate/skater.h"
#include "games/sports/time_to_skate/time_to_skate_content.h"

namespace qv {

namespace {

/// The factor that `perFrame` makes over `dt` seconds when it applies once every reference frame:
/// a jump then rises and falls alike at every frame rate and time scale.
float Over(float perFrame, float dt) { return std::pow(perFrame, dt / Halfpipe::kReferenceFrame); }

}  // namespace

void Halfpipe::Awake() {
  InitText();
  InitTutorial();
  SetGameState("Tutorial");
  skaterSprites = Resources::LoadAll<Sprite>(skate::kSkaterFolder);
  skater = transform().FindChild("Skater");
  if (GameObject* s = skater.Get()) {
    skaterScr = s->GetComponent<Skater>();
    skaterSprite = s->GetComponent<SpriteRenderer>();
  }
  if (Animator* a = anim()) a->SetEnabled(false);
  if (GameObject* s = skater.Get()) {
    s->transform().localPosition = kStartPos;
    s->transform().SetLocalAngle(kStartAngle);
  }
  for (size_t i = 0; i < liveObjs.size(); ++i) liveObjs[i] = transform().FindChild("Hearts/" + std::to_string(i + 1));

  // A prize waits at the lip where the next pass ends; a pair sits apart, each on its own lip.
  coinRules.mayHost = [this] { return canSpawnPowerup && gameStarted; };
  // Prizes spawn during a jump. One spawned while the skater jumps at LeftPower goes to
  // RightPower, where CollectPowerups looks for it at the end of the next pass.
  coinRules.chooseCarrier = [this](bool) { return transform().FindChild(skateDir == "left" ? "RightPower" : "LeftPower"); };
  coinRules.createUnderCarrier = true;
  coinRules.sound = frame::PrizeSound::AfterNaming;
  powerRules = coinRules;
  // A lone coin sits at 0. With a power-up alive, the coin goes to -0.3 and the power-up to 0.3;
  // powerRules.place gives the same sides when the coin came first.
  coinRules.place = [this](GameObject& prize, GameObject&, GameObject*) {
    const bool paired = Alive(spawnedPower);
    prize.transform().localPosition = {paired ? -kPairOffset : 0.f, 0.f, 0.f};
    if (paired) spawnedPower->transform().localPosition = {kPairOffset, 0.f, 0.f};
  };
  powerRules.place = [this](GameObject& prize, GameObject&, GameObject*) {
    const bool paired = Alive(spawnedCoin);
    prize.transform().localPosition = {paired ? kPairOffset : 0.f, 0.f, 0.f};
    if (paired) spawnedCoin->transform().localPosition = {-kPairOffset, 0.f, 0.f};
  };
}

Animator* Halfpipe::anim() const {
  Skater* s = skaterScr.Get();
  return s ? s->anim() : nullptr;
}

Vector3& Halfpipe::SkaterPos() const { return skater->transform().localPosition; }

// ---------------------------------------------------------------- the six operations

void Halfpipe::Click(Vector2) {
  if (!canClick || !skater) return;
  const Vector3 p = SkaterPos();
  // The jump shows initSpr at take-off, initJump near the top, revJump on the way down and flipSpr
  // just before landing: 5, 9, 10, 4 for a left trick and 11, 10, 9, 0 for a right one.
  int initSpr, flipSpr, initJump, revJump;
  if (skateDir == "left" && p.x < kLeftWindowX) {
    initSpr = 5, flipSpr = 4, initJump = 9, revJump = 10;
  } else if (skateDir == "right" && p.x > kRightWindowX) {
    initSpr = 11, flipSpr = 0, initJump = 10, revJump = 9;
  } else {
    return;
  }
  // Claims the pass before the lip is reached; otherwise Update would start a spin there alongside
  // the queued trick.
  hasClickedJump = true;
  // On the line counts as up on the wall.
  if (p.y >= kBottomY) {
    StartRoutine(WaitToPerformJump(initSpr, flipSpr, initJump, revJump));
  } else {
    if (Animator* a = anim()) a->SetEnabled(false);
    canClick = false;
    StartRoutine(SkaterFall());
  }
}

void Halfpipe::StartLevel() {
  gameStarted = true;
  StartRoutine(WaitToStart());
}

void Halfpipe::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, powerRules); }

void Halfpipe::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, coinRules); }

void Halfpipe::ExtraLife() {
  // Three hearts show three lives; a fourth would have no heart to show.
  if (Lives >= kFullLives) return;
  // The index counts on Lives already holding the new number: going from 2 to 3 shows liveObjs[2],
  // the child "Hearts/3". LostLife hides that same heart with index Lives, which is then 2.
  frame::GainLife(*this, [this] {
    if (GameObject* heart = liveObjs[static_cast<size_t>(Lives - 1)].Get()) heart->SetActive(true);
  });
}

void Halfpipe::LostLife() {
  if (Lives <= 0) return;
  // The run ends after the fall's fade, not here.
  frame::LoseLife(
      *this,
      [this] {
        if (GameObject* heart = liveObjs[static_cast<size_t>(Lives)].Get()) heart->SetActive(false);
      },
      frame::RunEnd::ByTheGame);
}

// ---------------------------------------------------------------- the ride

void Halfpipe::Update() {
  Skater* s = skaterScr.Get();
  // hasClickedJump is also true during the countdown and a fall, when a skater that is not skating
  // must not spin.
  if (hasClickedJump || !s || s->IsSkating()) return;
  // At a lip with no tap in this pass: a plain spin.
  hasClickedJump = true;
  canClick = false;
  StartRoutine(SpinJump());
}

Routine Halfpipe::WaitToStart() {
  for (const char* n : {"3", "2", "1"}) {
    ChangeText(n);
    SetMainTextVisible(true);
    co_await Wait(1.f);
  }
  ChangeText("Skate!");
  co_await Wait(1.f);
  SetMainTextVisible(false);
  if (Animator* a = anim()) {
    a->SetEnabled(true);
    a->Play("Begin");
  }
  canClick = true;
  hasClickedJump = false;
}

Vector2 Halfpipe::LandingPoint() const { return skateDir == "left" ? kLandAfterLeft : kLandAfterRight; }

Routine Halfpipe::WaitToPerformJump(int initSpr, int flipSpr, int initJump, int revJump) {
  canClick = false;
  while (skaterScr && skaterScr->IsSkating()) co_await NextFrame();
  if (!skater) co_return;
  float jumpSpeed = 1.f;
  SetSprite(initSpr);
  skater->transform().SetLocalAngle(0.f);
  const Vector2 land = LandingPoint();
  const float top = SkaterPos().y + currSpeed;
  canSpawnPowerup = true;
  CollectPowerups();
  // The rise and the fall are taken over time and end on reaching or passing their mark, so a
  // jump lands at every frame rate and time scale.
  while (SkaterPos().y < top) {
    const float dt = Time::deltaTime;
    SkaterPos().y = std::min(top, SkaterPos().y + currSpeed * kTrickRise * jumpSpeed * dt);
    // Height and rate both scale with currSpeed, so the rise takes about 0.6 seconds at any speed.
    // The decay limits the whole climb to about 3.3 times currSpeed; with a much lower kTrickRise
    // or kRiseDecay, top would be out of reach and the loop would not end.
    jumpSpeed *= Over(kRiseDecay, dt);
    if (top - SkaterPos().y < 0.5f) SetSprite(initJump);
    co_await NextFrame();
  }
  if (GameObject* lip = transform().FindChild(skateDir == "left" ? "LeftPower" : "RightPower")) {
    frame::Score(*this, kTrickPoints, lip->transform().position2D(), {.colour = Color::white(), .numberFirst = true});
  }
  SetSprite(revJump);
  while (SkaterPos().y > land.y) {
    const float dt = Time::deltaTime;
    SkaterPos().y = std::max(land.y, SkaterPos().y - currSpeed * kTrickRise * jumpSpeed * dt);
    jumpSpeed *= Over(kFallGrowth, dt);
    if (SkaterPos().y - land.y < 0.5f) SetSprite(flipSpr);
    co_await NextFrame();
  }
  canSpawnPowerup = false;
  SkaterPos().x = land.x;
  SkaterPos().y = land.y;
  // From speed 1, tricks in a row give 1.3, 1.69 and then 2, where 2.197 is capped.
  currSpeed = std::min(currSpeed * kTrickGain, kMaxSpeed);
  SetSpeedParameter();
  FlipPass();
  canClick = true;
  hasClickedJump = false;
}

Routine Halfpipe::SpinJump() {
  if (!skater) co_return;
  const int step = skateDir == "left" ? 1 : -1;
  // A left spin counts the sprites up from 0 to 4, a right one down from 4 to 0: one step near the
  // top of the rise, one at the top, one near the landing and the last on landing.
  int s = skateDir == "left" ? kSpinFirst : kSpinLast;
  float jumpSpeed = 1.f;
  SetSprite(s);
  skater->transform().SetLocalAngle(0.f);
  const Vector2 land = LandingPoint();
  const float top = SkaterPos().y + currSpeed * 0.5f;
  const float d = currSpeed * 0.5f;
  canSpawnPowerup = true;
  bool stepped = false;
  while (SkaterPos().y < top) {
    const float dt = Time::deltaTime;
    SkaterPos().y = std::min(top, SkaterPos().y + currSpeed * kSpinRise * jumpSpeed * dt);
    jumpSpeed *= Over(kRiseDecay, dt);
    if (!stepped && top - SkaterPos().y < d * 0.5f) {
      stepped = true;
      SetSprite(s += step);
    }
    co_await NextFrame();
  }
  SetSprite(s += step);
  stepped = false;
  while (SkaterPos().y > land.y) {
    const float dt = Time::deltaTime;
    SkaterPos().y = std::max(land.y, SkaterPos().y - currSpeed * kSpinRise * jumpSpeed * dt);
    jumpSpeed *= Over(kFallGrowth, dt);
    if (!stepped && SkaterPos().y - land.y < d * 0.5f) {
      stepped = true;
      SetSprite(s += step);
    }
    co_await NextFrame();
  }
  canSpawnPowerup = false;
  // The spin always ends facing the other way, however many steps the rise and fall took.
  SetSprite(step > 0 ? kSpinLast : kSpinFirst);
  SkaterPos().x = land.x;
  SkaterPos().y = land.y;
  // From speed 1, the first spin gives 0.85 without a warning, the second 0.7225 with one, and the
  // third about 0.614, which is below kFallBelow and brings the fall.
  currSpeed *= kSpinLoss;
  if (currSpeed >= kFallBelow && currSpeed < kHurryBelow) frame::DangerWarning(*this, {.words = "Hurry up!", .icon = true});
  if (currSpeed < kFallBelow) StartRoutine(WaitUntilSlowFall());
  SetSpeedParameter();
  FlipPass();
  // Below kFallBelow both flags stay locked, so neither a tap nor another spin can break into the
  // slow roll; WaitToStart releases them after the fall.
  if (currSpeed >= kFallBelow) {
    canClick = true;
    hasClickedJump = false;
  }
}

// Turns the animator back on, since ReachedSide switched it off at the lip. Setting isSkating
// here, without waiting for a clip event, keeps Update from taking the landed skater for one that
// has stopped again.
void Halfpipe::FlipPass() {
  Animator* a = anim();
  if (skateDir == "left") {
    skateDir = "right";
    if (a) {
      a->SetEnabled(true);
      a->Play("SkateR");
    }
  } else {
    skateDir = "left";
    if (a) {
      a->SetEnabled(true);
      a->Play("Skate");
    }
  }
  if (Skater* s = skaterScr.Get()) s->SetIsSkating();
}

Routine Halfpipe::WaitUntilSlowFall() {
  // The clip carries the slow skater on until it nears the middle. A long frame can carry it
  // across the middle unseen, or on to the lip: crossing counts, and so does the end of the pass,
  // or it would stand there for ever.
  const bool fromRight = skater && SkaterPos().x > 0.f;
  const auto onTheWay = [this, fromRight] {
    const float x = SkaterPos().x;
    // If the skater comes from the right and one frame takes x from 0.3 to -0.25, it is still
    // outside kMiddleX; the change of sign is what ends the wait.
    const bool crossed = fromRight ? x < 0.f : x > 0.f;
    return std::fabs(x) > kMiddleX && !crossed && skaterScr && skaterScr->IsSkating();
  };
  while (skater && onTheWay()) co_await NextFrame();
  if (Animator* a = anim()) a->SetEnabled(false);
  StartRoutine(SkaterFall());
}

Routine Halfpipe::SkaterFall() {
  if (!skater) co_return;
  const bool left = skateDir == "left";
  SetSprite(left ? kFallLeft : kFallRight);
  skater->transform().SetLocalAngle(0.f);
  const Vector3 from = SkaterPos();
  // Distance and rate both scale with currSpeed, so the slide lasts 0.75 seconds at any speed: at
  // 1 it covers 1.5 units at 2 a second.
  const Vector2 target{from.x + (left ? -1.f : 1.f) * currSpeed * kFallSlide, from.y};
  for (;;) {
    const Vector2 next = Vector2::MoveTowards({SkaterPos().x, SkaterPos().y}, target, currSpeed * kFallSpeed * Time::deltaTime);
    SkaterPos().x = next.x;
    SkaterPos().y = next.y;
    if (next.x == target.x && next.y == target.y) break;
    co_await NextFrame();
  }
  SetSprite(left ? kFallenLeft : kFallenRight);
  MissedPowerups();
  // Comes before the fade, so the test for 0 after it sees the new count and the last fall still
  // fades out before the game ends.
  LostLife();
  for (float t = 0.f; t < kFadeTime;) {
    t += Time::deltaTime;
    SetSkaterColour(Color::Lerp(Color::white(), Color(1.f, 1.f, 1.f, 0.f), t / kFadeTime));
    co_await NextFrame();
  }
  if (Lives == 0 && GL) GL->GameOver();
  ResetSkater();
}

void Halfpipe::ResetSkater() {
  if (GameObject* s = skater.Get()) {
    s->transform().localPosition = kStartPos;
    s->transform().SetLocalAngle(kStartAngle);
  }
  SetSprite(kStartSprite);
  // Undoes the fade, which left the skater transparent; without this the next ride would be
  // invisible.
  SetSkaterColour(Color::white());
  // A restart rides a "left" pass from the deck, whichever pass the fall ended.
  skateDir = "left";
  currSpeed = 1.f;
  SetSpeedParameter();
  StartRoutine(WaitToStart());
}

// ---------------------------------------------------------------- prizes and parts

void Halfpipe::CollectPowerups() {
  const char* lip = skateDir == "left" ? "LeftPower" : "RightPower";
  // A prize counts if it is alive and its parent is named as this pass's lip; one at the other lip
  // stays for the next pass.
  const auto onLip = [lip](const Ref<GameObject>& prize) {
    const Transform* carrier = Alive(prize) ? prize->transform().parent() : nullptr;
    return carrier && carrier->gameObject().name == lip;
  };
  if (onLip(spawnedCoin)) frame::CollectCoin(*this);
  if (onLip(spawnedPower)) frame::CollectPowerup(*this);
}

void Halfpipe::MissedPowerups() { frame::MissPrizes(*this); }

void Halfpipe::SetSprite(int index) {
  // An index without a loaded sprite changes nothing, spriteIndex included. The highest index in
  // use is 13, so the full ride needs 14 sprites.
  if (index < 0 || index >= static_cast<int>(skaterSprites.size())) return;
  spriteIndex = index;
  if (SpriteRenderer* r = skaterSprite.Get()) r->sprite = skaterSprites[static_cast<size_t>(index)];
}

void Halfpipe::SetSkaterColour(Color c) {
  if (SpriteRenderer* r = skaterSprite.Get()) r->color = c;
}

void Halfpipe::SetSpeedParameter() {
  if (Animator* a = anim()) a->SetFloat("Speed", currSpeed);
}

}  // namespace qv
