/*
 * Runs a rally as a cycle: StartLevel starts the serve routine MoveArrow, which ends by giving the
 * ball its direction; the ball then reports returns and points, and the routine of a point pauses
 * and calls PlayAgain for the next serve. Update moves both paddles meanwhile, the player's toward
 * the last tap and the computer's from a delayed record of the ball's heights. Two flags tie this
 * together: canSpawnPowerup is closed from a point until the next serve's "go", and paddleReset
 * holds the computer's paddle still between rallies. eScore counts lost lives and drives the red
 * markers.
 */
#include "games/arcade/pong/pong.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/sprite_renderer.h"
#include "games/arcade/pong/pong_ball.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"

namespace qv {

namespace {

const Color kYellow(1.f, 0.9215686f, 0.0156863f, 1.f);
const Color kGreen(0.f, 1.f, 0.f, 1.f);
// Sweep lengths in the arrow's own count, which runs at two a second: three or four seconds. The
// swing turns at every second count, so 6 ends it at +60 degrees and 8 at -60.
constexpr float kSweepShort = 6.f;
constexpr float kSweepLong = 8.f;
constexpr float kBlink = 0.2f;
constexpr float kShownAfterBlink = 0.7f;
constexpr float kFadeRate = 0.75f;
constexpr float kServeSpread = 60.f;
constexpr int kFullLives = 3;

}  // namespace

void Pong::Awake() {
  InitTutorial();
  InitText();
  const Transform& root = transform();
  player = root.FindChild("Player");
  enemy = root.FindChild("Enemy");
  ball = root.FindChild("Ball");
  redCol = HtmlColor("#FF6161");
  // The target starts at the paddle itself, so nothing moves before the first tap. Click changes
  // only its height, which keeps the paddle in its column.
  if (GameObject* p = player.Get()) pTarget = p->transform().position2D();
  for (int i = 0; i < 3; ++i) ePoints[i] = root.FindChild("EPoints/" + std::to_string(i + 1));
  pongArrow = root.FindChild("Arrow");
  if (GameObject* a = pongArrow.Get()) {
    SetArrowColour(kYellow);
    a->transform().SetLocalAngle(kArrowStart);
  }
  if (GameObject* b = ball.Get()) b->SetActive(true);
  SetGameState("Tutorial");
}

PongBall* Pong::ballScript() const {
  GameObject* b = ball.Get();
  return b ? b->GetComponent<PongBall>() : nullptr;
}

// ---------------------------------------------------------------- the six operations

void Pong::Click(Vector2 pos) { pTarget.y = pos.y; }

void Pong::StartLevel() {
  // A second call would start another serve routine on the same arrow.
  if (gameStarted) return;
  gameStarted = true;
  canSpawnPowerup = true;
  serveCR = StartRoutine(MoveArrow());
}

void Pong::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, CourtRules()); }

void Pong::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, CourtRules()); }

void Pong::ExtraLife() {
  // The run never sends a life at three; a forced one has no red marker to turn back.
  if (Lives >= kFullLives) return;
  // eScore has to change before GainLife, because the callback colours the markers from it.
  --eScore;
  frame::GainLife(*this, [this] { UpdatePoints(); });
}

void Pong::LostLife() {
  // At no lives the run is already ending; a further point costs nothing.
  if (Lives <= 0) return;
  ++eScore;
  // The run's end is left to this game: EScoredCR calls GameOver once the third point is lost.
  frame::LoseLife(*this, [this] { UpdatePoints(); }, frame::RunEnd::ByTheGame);
}

void Pong::UpdatePoints() {
  // With eScore at 2 the first two markers are red and the third is white.
  for (int k = 0; k < 3; ++k)
    if (GameObject* m = ePoints[k].Get())
      if (auto* s = m->GetComponent<SpriteRenderer>()) s->color = k < eScore ? redCol : Color::white();
}

// ---------------------------------------------------------------- the paddles

void Pong::Update() {
  if (!gameStarted) return;
  MovePlayer();
  MoveEnemy();
}

void Pong::MovePlayer() {
  GameObject* p = player.Get();
  if (!p) return;
  Transform& t = p->transform();
  // Within 0.15 of the target the paddle rests, so it may stop slightly short of the tapped
  // height.
  if (Vector2::Distance(t.position2D(), pTarget) >= kRestDistance) {
    const Vector2 to = Vector2::MoveTowards(t.position2D(), pTarget, kPlayerSpeed * Time::deltaTime);
    t.SetPosition({to.x, to.y, t.position().z});
  }
  const Vector2 local = t.localPosition2D();
  // The bound is in local units, the target in world units. After clamping, the target moves to
  // the clamped place; otherwise a tap beyond the bound would push the paddle out again in each
  // frame.
  if (local.y > kBound || local.y < -kBound) {
    t.SetLocalPosition2D({local.x, Mathf::Clamp(local.y, -kBound, kBound)});
    pTarget = t.position2D();
  }
}

void Pong::MoveEnemy() {
  GameObject* e = enemy.Get();
  GameObject* b = ball.Get();
  if (!e || !b) return;
  // One record a frame goes in and falls due 0.9 scaled seconds later. At time scale 1 and a
  // steady frame rate the paddle thus makes one step a frame, about one unit a second against the
  // player's four.
  delayed.push_back({Time::time + kEnemyDelay, b->transform().localPosition2D().y});
  // Each record gives exactly one step when it falls due; several may fall due in a long frame.
  while (!delayed.empty() && delayed.front().due <= Time::time) {
    const float y = delayed.front().y;
    delayed.pop_front();
    // Records that fall due during a reset are dropped, not kept for later, so the paddle does not
    // chase the last rally's ball.
    if (paddleReset) continue;
    Transform& t = e->transform();
    const Vector2 at = t.localPosition2D();
    const Vector2 goal{at.x, Mathf::Clamp(y, -kBound, kBound)};
    t.SetLocalPosition2D(Vector2::MoveTowards(at, goal, Time::timeScale * Time::deltaTime));
  }
}

void Pong::ResetPaddles() {
  paddleReset = true;
  if (GameObject* p = player.Get()) {
    p->transform().SetLocalPosition2D({p->transform().localPosition2D().x, 0.f});
    // Without this the paddle would travel back to the height tapped before the reset.
    pTarget = p->transform().position2D();
  }
  if (GameObject* e = enemy.Get()) e->transform().SetLocalPosition2D({e->transform().localPosition2D().x, 0.f});
}

// ---------------------------------------------------------------- the serve

void Pong::SetArrowColour(Color c) {
  if (GameObject* a = pongArrow.Get())
    if (auto* s = a->GetComponent<SpriteRenderer>()) s->color = c;
}

// For 350 toward 10 the difference is +20, so a step of 1 gives 351 and not 349. On arrival the
// target itself is returned, which ends the turn without overshoot.
std::pair<float, bool> Pong::TurnToward(float current, float target, float step) {
  const float left = Mathf::DeltaAngle(current, target);
  if (std::fabs(left) <= step) return {target, true};
  return {current + Mathf::Sign(left) * step, false};
}

Routine Pong::MoveArrow() {
  GameObject* a = pongArrow.Get();
  if (!a) co_return;
  SetArrowColour(kYellow);
  a->SetActive(true);
  float t = 0.f;
  const float sweep = Random::Range(0.f, 1.f) > 0.5f ? kSweepShort : kSweepLong;
  int nextBlip = 0;
  while (t < sweep) {
    // Blips fall at counts 0, 2 and 4, one a second, as the swing turns. nextBlip keeps the
    // further frames within the same count silent.
    if (Mathf::FloorToInt(t) >= nextBlip && Mathf::FloorToInt(t) % 2 == 0) {
      PlaySound("blip");
      nextBlip = Mathf::FloorToInt(t) + 2;
    }
    t += 2.f * Time::deltaTime;
    a->transform().SetLocalAngle(Mathf::PingPong(t, 2.f) * 60.f - 60.f);
    co_await NextFrame();
  }
  PlaySound("blip");
  const float serveAngle = Random::Range(-kServeSpread, kServeSpread);
  // One degree a frame, whatever the time scale; the angle read back may be the same turn + 360.
  for (;;) {
    const auto [angle, there] = TurnToward(a->transform().localAngle(), serveAngle, 1.f);
    a->transform().SetLocalAngle(angle);
    if (there) break;
    co_await NextFrame();
  }
  PlaySound("go");
  canSpawnPowerup = true;
  SetArrowColour(kGreen);
  // Two blinks of 0.4 seconds and the 0.7 after them hold the arrow for 1.5 seconds; the fade at
  // 0.75 a second then takes about 1.3 more.
  for (int i = 0; i < 2; ++i) {
    a->SetActive(false);
    co_await Wait(kBlink);
    a->SetActive(true);
    co_await Wait(kBlink);
  }
  co_await Wait(kShownAfterBlink);
  for (float f = 0.f; f < 1.f;) {
    f += kFadeRate * Time::deltaTime;
    SetArrowColour(Color::Lerp(kGreen, Color::clear(), f));
    co_await NextFrame();
  }
  const Transform* end = a->transform().Find("End");
  const Vector2 from = a->transform().localPosition2D();
  // Both points are in the game's local space, so the serve does not depend on where the game
  // stands. Without an "End" child the ball goes left.
  const Vector2 to = end ? Vector2(transform().InverseTransformPoint(end->position())) : from + Vector2::left();
  if (PongBall* b = ballScript()) b->SetInitDir(to - from);
  a->SetActive(false);
  // The fade left the colour clear, so it is restored for the next showing.
  SetArrowColour(kYellow);
}

void Pong::PlayAgain() {
  ChangeText("");
  // Taps still move the player's paddle during the pause, so it is centred again here.
  // ResetPaddles also sets paddleReset, which is why the flag is cleared only afterwards.
  ResetPaddles();
  paddleReset = false;
  serveCR = StartRoutine(MoveArrow());
  if (GameObject* b = ball.Get()) b->SetActive(true);
}

// ---------------------------------------------------------------- points

void Pong::ReturnedScore() {
  GameObject* p = player.Get();
  if (!p) return;
  frame::Score(*this, kReturnPoints, p->transform().position2D() + Vector2{-0.1f, 0.7f},
               {.colour = Color::white(), .showTime = 1.f, .numberFirst = true});
}

void Pong::PScored() {
  // Closed at once, so no prize can appear during the pause. Unlike EScored, a point won does not
  // miss the prizes already on the court.
  canSpawnPowerup = false;
  StartRoutine(PScoredCR());
}

Routine Pong::PScoredCR() {
  GameObject* b = ball.Get();
  // Read before the ball goes back to the centre, so the score shows where the ball was when the
  // point fell.
  const Vector2 at = b ? b->transform().position2D() : transform().position2D();
  frame::Score(*this, kGoalPoints, at, {.colour = Color::white(), .showTime = 1.f, .numberFirst = true});
  if (b) b->transform().SetLocalPosition2D({0.f, 0.f});
  ResetPaddles();
  if (b) b->SetActive(false);
  SetMainTextVisible(true);
  ChangeText("Nice Shot");
  PlaySound("pongscore");
  co_await Wait(kGoalPause);
  ChangeText("");
  PlayAgain();
}

void Pong::EScored() {
  canSpawnPowerup = false;
  StartRoutine(EScoredCR());
  MissedPowerups();
}

Routine Pong::EScoredCR() {
  GameObject* b = ball.Get();
  if (b) b->transform().SetLocalPosition2D({0.f, 0.f});
  SetMainTextVisible(true);
  ChangeText("Watch Out");
  ResetPaddles();
  if (b) b->SetActive(false);
  LostLife();
  // LostLife has already raised eScore. On the third point the routine ends without PlayAgain, so
  // the ball stays hidden and no serve follows.
  if (eScore >= kFullLives) {
    if (GL) GL->GameOver();
    co_return;
  }
  co_await Wait(kGoalPause);
  ChangeText("");
  // The text is gone for this last second; the next serve comes 2.5 seconds after a lost point,
  // against 1.5 after a point won.
  co_await Wait(kLostPause);
  PlayAgain();
}

void Pong::MissedPowerups() { frame::MissPrizes(*this); }

// ---------------------------------------------------------------- prizes

frame::PrizeRules Pong::CourtRules() {
  frame::PrizeRules rules;
  rules.mayHost = [this] { return canSpawnPowerup && gameStarted; };
  // A spot too near the other prize is drawn again in the next frame.
  rules.chooseCarrier = [this](bool isCoin) -> GameObject* {
    // The spot passes from here to place through chosenSpot, and the game's own object serves as
    // carrier. With the other prize at (0, 0), a spot at (0.6, 0.7) is about 0.92 away and
    // refused, while (0.8, 0.9) is about 1.2 away and taken.
    const Vector2 spot{Random::Range(-kPrizeHalfWidth, kPrizeHalfWidth), Random::Range(-kPrizeHalfHeight, kPrizeHalfHeight)};
    const Ref<GameObject>& other = isCoin ? spawnedPower : spawnedCoin;
    if (Alive(other) && Vector2::Distance(other->transform().localPosition2D(), spot) < kPrizeApart) return nullptr;
    chosenSpot = spot;
    return &gameObject();
  };
  rules.place = [this](GameObject& prize, GameObject&, GameObject*) {
    prize.transform().SetLocalPosition2D(chosenSpot);
    prize.transform().localScale = {kPrizeScale.x, kPrizeScale.y, 1.f};
  };
  return rules;
}


}  // namespace qv
