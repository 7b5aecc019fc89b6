/*
 * Runs an endless-runner game in which the runner keeps its place while the scenery, one hole at a
 * time and the prizes move left toward it. Update drives all of that motion, but only in the
 * "Playing" state and while levelMoving is set. The player component on the child object finds the
 * game through its parent and turns physics contacts and clip events into calls on it. A fall goes
 * from PlayerFalling through StartPlayerDeath and PlayerDeathCR to LostLife, and ResetPlayer then
 * clears the flags that the fall set. Both classes share playerJumping and the animator's "State"
 * value.
 */
#include "games/starter/platformer/platformer.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/prize_slots.h"
#include "games/frame/scoring.h"
#include "games/starter/platformer/platform_player.h"
#include "games/starter/platformer/platformer_content.h"

namespace qv {

namespace {

constexpr const char* kHeartColStr = "#E23B3B";
constexpr const char* kHeartGoneColStr = "#857B7B";
constexpr const char* kPlaying = "Playing";
constexpr const char* kStateParameter = "State";
constexpr const char* kWarningWords = "Watch out";

// Yields the fallback when the text does not parse, so a bad constant still gives a usable colour.
// For the lost heart both agree: #857B7B is 133, 123, 123.
Color ParseOr(const char* html, Color fallback) { return ParseHtmlColor(html).value_or(fallback); }

}  // namespace

// ---------------------------------------------------------------- Platformer

Platformer::Platformer() {
  // Clip events reach these methods by their text names, so renaming a string here breaks the link
  // without a compile error.
  ExposeMethod("PlayerOnGround", [this] { PlayerOnGround(); });
  ExposeMethod("PlayerDeath", [this] { PlayerDeath(); });
}

void Platformer::Awake() {
  InitText();
  InitTutorial();

  heartCol = ParseOr(kHeartColStr, Color::red());
  heartGoneCol = ParseOr(kHeartGoneColStr, Color::FromBytes(133, 123, 123));
  const Transform& root = transform();
  player = root.FindChild("Player");
  hillObjs[0] = root.FindChild("Hills");
  hillObjs[1] = root.FindChild("Hills2");
  cloudObjs[0] = root.FindChild("Clouds");
  cloudObjs[1] = root.FindChild("Clouds1");
  heartObjs[0] = root.FindChild("Hearts/Heart1");
  heartObjs[1] = root.FindChild("Hearts/Heart2");
  heartObjs[2] = root.FindChild("Hearts/Heart3");
  groundObj = root.FindChild("Ground");
  // The body is cached once here; Jump and ResetPlayer go through this reference and skip the
  // physics step if it is empty.
  if (GameObject* p = player.Get()) pBody = p->GetComponent<Rigidbody2D>();
  holePrefab = Resources::Load<Prefab>(platformer::kHolePath);

  // The screen's box, there to find taps, holds the whole picture: as a solid shape it would push
  // the runner's body out of the screen. As a trigger it still answers the tap queries.
  if (Transform* screen = root.parent())
    if (auto* box = screen->gameObject().GetComponent<Collider2D>()) box->isTrigger = true;

  UpdateHearts();
  // The strips stay hidden until SetLayers has moved them to the screen's layer, because on
  // another layer the mask would not cut them off at the edges.
  for (const Ref<GameObject>& strip : {hillObjs[0], hillObjs[1], cloudObjs[0], cloudObjs[1]})
    if (GameObject* s = strip.Get()) s->SetActive(false);
  StartRoutine(SetLayers());
}

void Platformer::Start() { SetGameState("Tutorial"); }

Routine Platformer::SetLayers() {
  // This is not a coroutine itself: it hands back the routine made by WaitForLayer, and the
  // callback does the layer work and reveals the strips hidden in Awake.
  return frame::WaitForLayer(*this, [this] {
    // Everything the game draws, the fixed scenery too: the screen masks only its own layer.
    for (const char* part : {"Sky", "Ground", "Hearts"})
      if (GameObject* o = transform().FindChild(part)) frame::PutOnScreenLayer(*this, *o);
    for (const Ref<GameObject>& strip : {hillObjs[0], hillObjs[1], cloudObjs[0], cloudObjs[1]}) {
      if (GameObject* s = strip.Get()) {
        frame::PutOnScreenLayer(*this, *s);
        s->SetActive(true);
      }
    }
    if (GameObject* p = player.Get()) frame::PutOnScreenLayer(*this, *p);
  });
}

Rigidbody2D* Platformer::playerBody() const { return pBody.Get(); }

void Platformer::UpdateHearts() {
  for (int i = 0; i < kMaxLives; ++i) {
    GameObject* h = heartObjs[i].Get();
    if (!h) continue;
    // Hearts fill from index 0: with Lives at 2, hearts 0 and 1 get heartCol and heart 2 gets
    // heartGoneCol.
    if (auto* sr = h->GetComponent<SpriteRenderer>()) sr->color = i < Lives ? heartCol : heartGoneCol;
  }
}

void Platformer::SetPlayerState(int state) {
  GameObject* p = player.Get();
  if (Animator* a = p ? p->GetComponent<Animator>() : nullptr) a->SetInteger(kStateParameter, state);
}

int Platformer::PlayerState() const {
  GameObject* p = player.Get();
  Animator* a = p ? p->GetComponent<Animator>() : nullptr;
  // Without a runner or animator this reads as kStanding, so a check for kLanding fails and no
  // pose change follows from it.
  return a ? a->GetInteger(kStateParameter) : kStanding;
}

// ---- The six operations.

void Platformer::Click(Vector2 /*pos*/) {
  // Requiring levelMoving as well rejects taps during a fall and the reset after it, when the
  // state can still be "Playing".
  if (GameState() == kPlaying && levelMoving) Jump();
}

void Platformer::StartLevel() {
  // Set before the wait in LevelStart, so GameStarted() is already true during the second in which
  // Update still does nothing.
  gameStarted = true;
  StartRoutine(LevelStart());
}

Routine Platformer::LevelStart() {
  ChangeText("");
  co_await Wait(kLevelStartWait);
  SetGameState(kPlaying);
  SetPlayerState(kWalking);
}

namespace {

frame::PrizeRules PlatformerPrizeRules(Platformer& game, Vector2 spawnPos) {
  frame::PrizeRules rules;
  // The game is captured by reference, so the rule reads its flags at the moment it is called, not
  // when the rules are built; the spawn position below is copied instead.
  rules.mayHost = [&game] { return !game.PlayerIsFalling() && game.GameStarted(); };
  rules.place = [spawnPos](GameObject& prize, GameObject&, GameObject*) {
    prize.transform().localPosition = {spawnPos.x, spawnPos.y, 0.f};
  };
  rules.sortingOrder = Platformer::kPrizeOrder;
  rules.sound = frame::PrizeSound::BeforeCreating;
  return rules;
}

}  // namespace

void Platformer::SpawnPowerup(const std::string& powerupName) {
  frame::RequestPowerup(*this, powerupName, PlatformerPrizeRules(*this, powerupSpawnPos));
}

void Platformer::SpawnCoin(const std::string& fake) {
  frame::RequestCoin(*this, fake, PlatformerPrizeRules(*this, powerupSpawnPos));
}

void Platformer::ExtraLife() {
  // The hearts are three; a life beyond them (the debug power-up can give one) adds nothing.
  if (Lives >= kMaxLives) return;
  frame::GainLife(*this, [this] { UpdateHearts(); });
}

void Platformer::LostLife() {
  // A reset follows only when the result is positive. Otherwise PlayerDeathCR has left the runner
  // inactive and the level stopped, and they stay so.
  if (frame::LoseLife(*this, [this] { UpdateHearts(); }) > 0) StartRoutine(ResetPlayer());
}

// ---- Play.

void Platformer::Update() {
  if (GameState() != kPlaying) return;
  // spawningHole covers the random wait as well as the hole's whole trip, which keeps it to one
  // hole at a time.
  if (!spawningHole) {
    StartRoutine(SpawnHole());
    levelMoving = true;
  } else if (!levelMoving) {
    return;
  }
  const float dt = Time::deltaTime;

  if (GameObject* h = spawnedHole.Get(); h && !h->IsDestroyed()) {
    // MoveTowards stops exactly on the target instead of overshooting, which is what makes the
    // equality test below reliable. From x 5.06 to -4.63 at 1 unit per second the trip takes about
    // 9.7 seconds.
    const Vector2 p = Vector2::MoveTowards(h->transform().localPosition2D(), holeTarget, kHoleSpeed * dt);
    h->transform().SetLocalPosition2D(p);
    if (p == holeTarget) {
      // Clearing the flags together re-arms scoring and the warning, and lets the next Update
      // begin a new wait of 6 to 9 seconds.
      Destroy(h);
      spawnedHole.Reset();
      spawningHole = false;
      pointScored = false;
      isWarning = false;
    } else if (p.x <= kHoleScoreX && !pointScored) {
      // The flag limits the award to one per hole, since x stays below -3.68 for the rest of the
      // trip. That line lies left of the runner's start at -3.247, and a fall stops Update before
      // the hole gets there.
      pointScored = true;
      Vector2 where;
      if (GameObject* runner = player.Get()) {
        const Vector3 w = runner->transform().position();
        where = {w.x, w.y + kPointTextRise};
      }
      frame::Score(*this, kHolePoints, where, {.colour = Color::white(), .showTime = 1.f, .numberFirst = true});
    } else if (p.x <= kHoleWarnX && !isWarning) {
      // Reached about 3.6 seconds after the hole appears, when x has gone from 5.06 to 1.5.
      isWarning = true;
      // A hurry warning already running counts as this hole's warning.
      frame::DangerWarning(*this, {.words = std::string(kWarningWords), .storeHandle = true});
    }
  }

  // MovePrize comes last in the condition because it moves the prize as well as testing it; it
  // must run only for a live one. Crossing from 4.62 to -4.62 takes about 9.2 seconds.
  if (GameObject* power = spawnedPower.Get(); power && !power->IsDestroyed() && MovePrize(power))
    frame::MissPowerup(*this);
  if (GameObject* coin = spawnedCoin.Get(); coin && !coin->IsDestroyed() && MovePrize(coin)) frame::MissCoin(*this);

  for (const Ref<GameObject>& hill : hillObjs) MoveStrip(hill.Get(), kHillSpeed);
  for (const Ref<GameObject>& cloud : cloudObjs) MoveStrip(cloud.Get(), kCloudSpeed);
}

bool Platformer::MovePrize(GameObject* prize) {
  const Vector2 p =
      Vector2::MoveTowards(prize->transform().localPosition2D(), powerupTarget, kPrizeSpeed * Time::deltaTime);
  prize->transform().SetLocalPosition2D(p);
  return p == powerupTarget;
}

void Platformer::MoveStrip(GameObject* strip, float speed) {
  if (!strip) return;
  const Vector2 p = Vector2::MoveTowards(strip->transform().localPosition2D(), kStripEnd, speed * Time::deltaTime);
  // A strip that reaches x -17.79 jumps to 35.47 in the same frame, a loop of 53.26 units: about
  // 133 seconds for hills and 355 for clouds.
  strip->transform().SetLocalPosition2D(p == kStripEnd ? kStripRestart : p);
}

Routine Platformer::SpawnHole() {
  spawningHole = true;
  co_await Wait(Random::Range(kMinHoleWait, kMaxHoleWait));
  if (!holePrefab) {
    Debug::LogError("Platformer: no hole template in " + gameObject().name);
    // spawningHole stays true on this path, so Update does not start the routine and log the error
    // again every frame.
    co_return;
  }
  GameObject* h = Instantiate(*holePrefab, &transform());
  h->transform().localPosition = {kHoleSpawnPos.x, kHoleSpawnPos.y, 0.f};
  frame::PutOnScreenLayer(*this, *h);
  spawnedHole = h;
}

void Platformer::Jump() {
  // One jump per landing: the flag is cleared by the clip event, by a ground contact or by
  // ResetPlayer.
  if (playerJumping) return;
  if (Rigidbody2D* body = pBody.Get()) body->AddForce(kJumpForce, ForceMode2D::Force);
  playerJumping = true;
  PlaySound("jump");
  SetPlayerState(kJumping);
}

void Platformer::PlayerOnGround() { playerJumping = false; }

// ---- Falls.

void Platformer::PlayerFalling() {
  if (isPlayerFalling) return;
  isPlayerFalling = true;
  // Stopping the level freezes the hole under the runner, and disabling the ground's collider lets
  // the body drop through. ResetPlayer undoes both.
  levelMoving = false;
  if (GameObject* g = groundObj.Get())
    if (auto* c = g->GetComponent<Collider2D>()) c->SetEnabled(false);
  PlaySound("fall");
}

void Platformer::PlayerDeath() { StartPlayerDeath(); }

void Platformer::StartPlayerDeath() {
  // Reports that arrive without a fall are ignored, as are repeats; deathStarted stays set until
  // ResetPlayer finishes.
  if (!isPlayerFalling || deathStarted) return;
  deathStarted = true;
  StartRoutine(PlayerDeathCR());
}

Routine Platformer::PlayerDeathCR() {
  co_await Wait(kDeathWait);
  if (GameObject* p = player.Get()) p->SetActive(false);
  levelMoving = false;
  LostLife();
}

Routine Platformer::ResetPlayer() {
  if (GameObject* p = player.Get()) {
    // Only x and y return to the start; z is kept as it was.
    p->transform().localPosition = {kPlayerStart.x, kPlayerStart.y, p->transform().localPosition.z};
    if (Rigidbody2D* body = pBody.Get()) {
      // Put back at rest: the fall's speed must not carry into the next attempt.
      body->SetVelocity(Vector2::zero());
      body->SetAngularVelocity(0.f);
    }
  }
  // A runner that fell while in the air must be able to jump again.
  playerJumping = false;
  // The ground must be solid again before the runner is reactivated below, or it would drop
  // straight through.
  if (GameObject* g = groundObj.Get())
    if (auto* c = g->GetComponent<Collider2D>()) c->SetEnabled(true);
  if (GameObject* p = player.Get()) {
    p->SetActive(true);
    if (Rigidbody2D* body = pBody.Get()) body->SetVelocity(Vector2::zero());
  }
  if (GameObject* h = spawnedHole.Get()) Destroy(h);
  frame::MissCoin(*this);
  frame::MissPowerup(*this);

  // levelMoving is still false during this wait, so Update returns early and leaves the destroyed
  // hole alone. The fall flags also stay set, which keeps new falls and deaths from starting.
  co_await Wait(kResetWait);

  SetPlayerState(kWalking);
  levelMoving = true;
  spawnedHole.Reset();
  // With this cleared, the next Update in "Playing" starts a fresh hole wait, so the new attempt
  // begins with an empty track.
  spawningHole = false;
  pointScored = false;
  isWarning = false;
  isPlayerFalling = false;
  deathStarted = false;
}

void Platformer::CollectPowerup(const std::string& prizeName) {
  // The choice rests on the object's name, because coins and power-ups arrive here under the same
  // "Powerup" tag.
  if (prizeName == "Coin") {
    frame::CollectCoin(*this);
  } else {
    frame::CollectPowerup(*this);
  }
}

// ---------------------------------------------------------------- PlatformPlayer

PlatformPlayer::PlatformPlayer() {
  ExposeMethod("Walking", [this] { Walking(); });
  ExposeMethod("BackToWalking", [this] { BackToWalking(); });
  ExposeMethod("Idle", [this] { Idle(); });
  // The runner's clips play on this object; the game's own clip events are passed on to it.
  ExposeMethod("PlayerOnGround", [this] {
    if (Platformer* g = Owner()) g->PlayerOnGround();
  });
  ExposeMethod("PlayerDeath", [this] {
    if (Platformer* g = Owner()) g->PlayerDeath();
  });
}

// Gives null when the runner has no parent or the parent has no Platformer; callers then do
// nothing.
Platformer* PlatformPlayer::Owner() const {
  Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<Platformer>() : nullptr;
}

void PlatformPlayer::OnCollisionEnter2D(const Collision2D& collision) {
  Platformer* g = Owner();
  if (!g || !collision.gameObject) return;
  // Contacts outside a jump are ignored, so touching the ground while walking does not trigger the
  // landing pose.
  if (collision.gameObject->tag == "Ground" && g->playerJumping) {
    g->playerJumping = false;
    g->SetPlayerState(Platformer::kLanding);
  }
}

void PlatformPlayer::OnTriggerEnter2D(Collider2D& other) {
  Platformer* g = Owner();
  if (!g) return;
  GameObject& o = other.gameObject();
  if (o.tag == "Hole") {
    g->PlayerFalling();
    // Idle sets kStanding, so a BackToWalkingCR still waiting from an earlier landing no longer
    // sees kLanding and leaves the pose alone.
    Idle();
  } else if (o.tag == "GameOver") {
    // Counts only during a fall: StartPlayerDeath checks isPlayerFalling first.
    g->StartPlayerDeath();
  } else if (o.tag == "Powerup") {
    g->CollectPowerup(o.name);
  }
}

void PlatformPlayer::Walking() {
  if (Platformer* g = Owner()) g->SetPlayerState(Platformer::kWalking);
}

void PlatformPlayer::Idle() {
  if (Platformer* g = Owner()) g->SetPlayerState(Platformer::kStanding);
}

void PlatformPlayer::BackToWalking() { StartRoutine(BackToWalkingCR()); }

Routine PlatformPlayer::BackToWalkingCR() {
  // The state is read after this 0.2 second delay, not before, so whatever happened in between
  // decides the outcome.
  co_await Wait(kBackToWalkingDelay);
  // Only a landing goes back to walking: a new jump or a fall in the meantime keeps its own pose.
  Platformer* g = Owner();
  if (g && g->PlayerState() == Platformer::kLanding) g->SetPlayerState(Platformer::kWalking);
}

}  // namespace qv
