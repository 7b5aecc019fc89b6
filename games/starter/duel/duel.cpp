/*
 * Runs the duel as a loop of bouts. Duel opens a bout and sets both cowboys pacing; their routines
 * count the paces, turn them and let them shoot. A bullet that meets a cowboy calls his
 * RemoveHealth, which decides whether the bout goes on, is won, costs a life or ends the run, and
 * tells Duel. After a win or a survived hit, a Duel routine resets both cowboys and opens the next
 * bout. Two flags hold this together: boutDecided lets one deciding hit through, and canShoot
 * paces each gun.
 */
#include "games/starter/duel/duel.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"
#include "games/starter/duel/bullet.h"
#include "games/starter/duel/duel_content.h"
#include "games/starter/duel/duel_cowboy.h"

namespace qv {

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr int kStateIdle = 0;
constexpr int kStatePacing = 1;
constexpr int kStateDrawn = 2;

/// Every sprite under `object` on the game's screen layer, drawn only inside the screen's mask.
void OnScreen(const Game& game, GameObject& object) { frame::PutOnScreenLayer(game, object); }

void DestroyChildren(GameObject* parent) {
  if (!parent) return;
  Transform& t = parent->transform();
  for (int i = 0; i < t.childCount(); ++i) Destroy(&t.GetChild(i)->gameObject());
}

}  // namespace

// ====================================================================== Duel

DuelCowboy* Duel::playerCowboy() const { return player.Get(); }
DuelCowboy* Duel::enemyCowboy() const { return enemy.Get(); }

void Duel::Awake() {
  InitTutorial();
  const Transform& root = transform();
  player = root.FindComponent<DuelCowboy>("Player");
  enemy = root.FindComponent<DuelCowboy>("Enemy");
  InitText();
  gl = GL;
  SetGameState("Tutorial");

  // Asked through a callback, so the answer follows the current bout: CowBoySteps opens the window
  // and the player's WaitForIdle closes it at "Draw".
  prizeRules.mayHost = [this] { return canSpawnPower && gameStarted; };
  // The prizes hang under the enemy's "PowerPos", the same child RemoveHealth searches when he
  // falls.
  prizeRules.chooseCarrier = [this](bool) -> GameObject* {
    DuelCowboy* e = enemy.Get();
    return e ? e->transform().FindChild("PowerPos") : nullptr;
  };
  // Coin right, power-up left when both ride on the enemy; either alone in the middle. His bar
  // moves up over them.
  prizeRules.place = [this](GameObject& prize, GameObject&, GameObject* other) {
    if (!other) {
      prize.transform().localPosition = {0.f, 0.f, 0.f};
    } else {
      // Either prize may arrive second. If the one already there is the power-up, the newcomer is
      // the coin; otherwise the roles are swapped.
      const bool prizeIsCoin = other == spawnedPower.Get();
      GameObject& coin = prizeIsCoin ? prize : *other;
      GameObject& power = prizeIsCoin ? *other : prize;
      coin.transform().localPosition = {kCoinPaired.x, kCoinPaired.y, 0.f};
      power.transform().localPosition = {kPowerPaired.x, kPowerPaired.y, 0.f};
    }
    if (DuelCowboy* e = enemy.Get())
      if (GameObject* bar = e->healthObject()) bar->transform().localPosition = kHealthRaised;
  };
  prizeRules.sortingOrder = kPrizeOrder;
  prizeRules.sound = frame::PrizeSound::AfterNaming;

  StartRoutine(frame::WaitForLayer(*this, [this] {
    for (const char* part : {"Background", "Player", "Enemy"})
      if (GameObject* o = transform().FindChild(part)) OnScreen(*this, *o);
  }));
}

// Two gates stand before a shot: canClick covers the whole bout, and the cowboy's own canShoot
// covers his reload.
void Duel::Click(Vector2 pos) {
  if (!canClick) return;
  if (DuelCowboy* p = player.Get()) p->Click(pos);
}

void Duel::StartLevel() {
  gameStarted = true;
  CowBoySteps();
}

void Duel::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, prizeRules); }

void Duel::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, prizeRules); }

void Duel::ExtraLife() {
  // The debug power-up can offer a life at full health; there is nothing to give then.
  if (Lives >= kFullLives) return;
  // The health bar and the life count rise together, as a hit on the player lowers both.
  if (DuelCowboy* p = player.Get()) p->ExtraHealth();
  frame::GainLife(*this);
}

void Duel::LostLife() {
  frame::LoseLife(*this);
}

void Duel::CowBoySteps() {
  // Reopens the bout to hits; until this runs, RemoveHealth ignores bullets that land after the
  // last one was decided.
  boutDecided = false;
  canSpawnPower = true;
  SetMainTextVisible(true);
  ChangeText("5");
  if (DuelCowboy* p = player.Get()) p->Step();
  if (DuelCowboy* e = enemy.Get()) e->Step();
}

void Duel::PlayerHit() {
  boutDecided = true;
  canClick = false;
  ClearPowerups();
  LostLife();
  ChangeText("Shoot Faster!");
  SetMainTextVisible(true);
  // Started on Duel rather than on a cowboy, because ClearBullets and Reset stop the cowboys' own
  // routines and would otherwise cancel the next bout.
  StartRoutine(PlayerHitCR());
}

void Duel::Win() {
  boutDecided = true;
  canClick = false;
  ChangeText("Nice Shooting");
  SetMainTextVisible(true);
  // Taken from the enemy before RemoveHealth switches him off. With him at (2, -1), the points
  // appear at (2, 0.5).
  Vector2 where;
  if (DuelCowboy* e = enemy.Get()) {
    const Vector3 p = e->transform().position();
    where = {p.x, p.y + kPointTextRise};
  }
  frame::Score(*this, kWinPoints, where, {.colour = Color::white(), .showTime = kPointTextTime, .numberFirst = true});
  StartRoutine(WinCR());
}

// Starts no routine, so boutDecided stays true and no further hit counts.
void Duel::PlayerDown() {
  boutDecided = true;
  canClick = false;
  if (gl) gl->GameOver();
}

void Duel::ResetBoth() {
  for (DuelCowboy* c : {player.Get(), enemy.Get()}) {
    if (!c) continue;
    // A felled enemy was switched off in RemoveHealth, so he is switched on again before being put
    // back in place.
    c->gameObject().SetActive(true);
    c->Reset();
  }
}

// Pacing resumes 2.5 seconds after the hit: 2 for the message, then 0.5 with both cowboys back in
// place. Taps and hits stay shut out until then.
Routine Duel::PlayerHitCR() {
  co_await Wait(kOutcomePause);
  ResetBoth();
  ChangeText("");
  co_await Wait(kNextBoutPause);
  CowBoySteps();
}

Routine Duel::WinCR() {
  co_await Wait(kOutcomePause);
  ChangeText("");
  ResetBoth();
  co_await Wait(kNextBoutPause);
  CowBoySteps();
}

void Duel::ClearBullets() {
  if (DuelCowboy* p = player.Get()) p->ClearBullets();
  if (DuelCowboy* e = enemy.Get()) e->ClearBullets();
}

// Prizes still on the enemy count as missed, and his bar drops back to the height it has without
// them.
void Duel::ClearPowerups() {
  frame::MissPowerup(*this);
  frame::MissCoin(*this);
  if (DuelCowboy* e = enemy.Get())
    if (GameObject* bar = e->healthObject()) bar->transform().localPosition = kHealthLow;
}

void Duel::CollectCoin() { frame::CollectCoin(*this); }

void Duel::CollectPowerup(const std::string& powerupName) {
  // A name that doesn't match the live power-up collects nothing.
  if (!Alive(spawnedPower) || spawnedPower->name != powerupName) return;
  frame::CollectPowerup(*this);
}

void Duel::GameOver() {
  if (gl) gl->GameOver();
}

// ====================================================================== DuelCowboy

bool DuelCowboy::IsPlayer() const { return gameObject().name == "Player"; }
bool DuelCowboy::IsEnemy() const { return gameObject().name == "Enemy"; }

Duel* DuelCowboy::duel() const {
  const Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<Duel>() : nullptr;
}

void DuelCowboy::Awake() {
  bulletPref = Resources::Load<Prefab>(duel::kBulletTemplate);
  bulletSpawn = transform().FindChild("BulletSpawn");
  healthBar = transform().FindChild("Health/Green");
  healthObj = transform().FindChild("Health");
  if (GameObject* h = healthObj.Get()) {
    h->SetActive(false);
    initialHealthScaleX = h->transform().localScale.x;
  }
  anim = gameObject().GetComponent<Animator>();
  // The game never moves under its screen, so the place within the game is the place on screen.
  initialPos = transform().localPosition;
  // Position and scale are kept from before any bout, so Reset can undo the turn made at the draw.
  initialScale = transform().localScale;
  ExposeMethod("StepFinished", [this] { StepFinished(); });
}

void DuelCowboy::Update() {
  // canShoot works as a token: Update takes it to start one shot and EnemyShoot gives it back
  // afterwards, which makes the enemy fire repeatedly without overlapping routines.
  if (IsEnemy() && canShoot) {
    canShoot = false;
    StartRoutine(EnemyShoot());
  }
}

void DuelCowboy::SetState(int state) {
  if (Animator* a = anim.Get()) a->SetInteger("State", state);
}

void DuelCowboy::Step() { SetState(kStatePacing); }

void DuelCowboy::StepFinished() {
  ++stepNumber;
  Duel* d = duel();
  // Both cowboys count paces, but one writes the number. With five paces, the first shows 5 + 1 -
  // 1 = 5 and the last shows 1.
  if (IsPlayer() && d) d->ChangeText(std::to_string(kPaces + 1 - stepNumber));
  // Tested for equality, so a call beyond the last pace can't start a second wait.
  if (stepNumber == kPaces) StartRoutine(WaitForIdle());
}

// Each cowboy runs his own copy, and the IsPlayer branch keeps the draw sound, the closing of
// prizes and the timer warning from happening twice.
Routine DuelCowboy::WaitForIdle() {
  co_await Wait(kSettleWait);
  SetState(kStateIdle);
  co_await Wait(kIdleWait);
  if (Duel* d = duel()) {
    d->ChangeText("Draw");
    if (IsPlayer()) {
      d->PlaySound("draw");
      d->canSpawnPower = false;
      StartRoutine(d->TimerWarning(false, false));
    }
  }
  co_await Wait(kDrawWait);
  SetState(kStateDrawn);
  ShowHealth();
  Duel* d = duel();
  if (d) d->PlaySound("unholster");
  transform().localScale.x = -transform().localScale.x;
  // The bar is a child of the cowboy, so flipping it as well cancels his flip and it keeps its
  // direction on screen.
  if (GameObject* h = healthObj.Get()) h->transform().localScale.x = -h->transform().localScale.x;
  canShoot = true;
  if (d) d->CanClick(true);
  co_await Wait(kTextClearStep);
  co_await Wait(kTextClearStep);
  if (Duel* dd = duel()) dd->ChangeText("");
}

void DuelCowboy::Click(Vector2 clickPos) {
  if (!canShoot) return;
  canShoot = false;
  if (Duel* d = duel()) d->PlaySound("shot");
  Fire(clickPos);
  StartRoutine(WaitToReload());
}

// The bullet is made under the muzzle so that ClearBullets can find it. SetTarget comes last,
// since it reads the bullet's position and its parent's facing.
void DuelCowboy::Fire(Vector2 target) {
  GameObject* spawn = bulletSpawn.Get();
  if (!bulletPref || !spawn) return;
  GameObject* made = Instantiate(*bulletPref, &spawn->transform());
  made->transform().localPosition = {0.f, 0.f, 0.f};
  if (Duel* d = duel()) OnScreen(*d, *made);
  if (Bullet* b = made->GetComponent<Bullet>()) b->SetTarget(target);
}

Routine DuelCowboy::WaitToReload() {
  co_await Wait(kReloadTime);
  canShoot = true;
}

Routine DuelCowboy::EnemyShoot() {
  co_await Wait(kEnemyFireWait);
  if (Duel* d = duel()) d->PlaySound("shot");
  const Vector3 me = transform().position();
  // Aims at a point toward -x from himself, not at the player's position; the random height is
  // what makes shots vary.
  Fire({me.x - kEnemyAimAhead, me.y + Random::Range(-kEnemyAimSpread, kEnemyAimSpread)});
  canShoot = true;
}

void DuelCowboy::ShowHealth() {
  if (GameObject* h = healthObj.Get()) h->SetActive(true);
}

void DuelCowboy::ExtraHealth() {
  health = std::min(1.f, health + kPlayerDamage);
  // Snaps away rounding error, because Reset compares health with exactly 1 to decide whether to
  // hide the bar.
  if (1.f - health < kFullSlack) health = 1.f;
  if (GameObject* bar = healthBar.Get()) bar->transform().localScale.x = health;
}

void DuelCowboy::RemoveHealth() {
  Duel* d = duel();
  // A second hit in the bout, or one after it ended, changes nothing.
  if (!d || !d->BoutOpen()) return;
  health -= IsEnemy() ? kEnemyDamage : kPlayerDamage;
  // An enemy with health left only loses some of his bar and the bout stays open, whereas any hit
  // on the player ends it.
  if (health > 0.f) {
    if (IsPlayer()) {
      d->PlayerHit();
      d->PlaySound("dead");
      d->ClearBullets();
    }
  } else {
    health = 0.f;
    if (IsEnemy()) {
      d->Win();
      d->PlaySound("dead");
      if (GameObject* carrier = transform().FindChild("PowerPos")) {
        Transform& c = carrier->transform();
        // Names are gathered before anything is collected, so collecting can't disturb the walk
        // over the children.
        std::vector<std::string> names;
        for (int i = 0; i < c.childCount(); ++i) {
          const GameObject& prize = c.GetChild(i)->gameObject();
          if (!prize.IsDestroyed()) names.push_back(prize.name);
        }
        for (const std::string& prizeName : names) {
          if (prizeName == "Coin") {
            d->CollectCoin();
          } else {
            d->CollectPowerup(prizeName);
          }
        }
      }
      d->ClearBullets();
      gameObject().SetActive(false);
    } else {
      d->PlayerDown();
      d->ClearBullets();
      gameObject().SetActive(false);
    }
  }
  if (GameObject* bar = healthBar.Get()) bar->transform().localScale.x = health;
}

void DuelCowboy::ClearBullets() {
  // Besides shots and reloads, this cancels WaitForIdle's pending text clear, which would
  // otherwise wipe the outcome message.
  StopAllRoutines();
  DestroyChildren(bulletSpawn.Get());
}

void DuelCowboy::Reset() {
  StopAllRoutines();
  transform().localPosition = initialPos;
  transform().localScale = initialScale;
  // The enemy starts each bout at full health; the player's wounds carry over, and so his bar
  // stays visible while he is hurt.
  if (IsEnemy()) health = 1.f;
  if (GameObject* h = healthObj.Get()) {
    if (IsEnemy() || health == 1.f) h->SetActive(false);
    // Back to the bar's facing at creation, which undoes the turn.
    h->transform().localScale.x = initialHealthScaleX;
  }
  if (GameObject* bar = healthBar.Get()) bar->transform().localScale.x = health;
  canShoot = false;
  stepNumber = 0;
  SetState(kStateIdle);
}

// ====================================================================== Bullet

void Bullet::SetTarget(Vector2 clickPos) {
  const Vector3 p = transform().position();
  const Vector2 d{clickPos.x - p.x, clickPos.y - p.y};
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len > kAimSlack) {
    // Scaled to length 1 so that speed doesn't depend on the tap's distance: a target 3 right and
    // 4 up gives (0.6, 0.8).
    bulletDir = {d.x / len, d.y / len};
  } else {
    // A tap on the muzzle itself gives no way to go: the shot goes straight out of the barrel.
    const Transform* parent = transform().parent();
    const float facing = parent && parent->lossyScale().x < 0.f ? -1.f : 1.f;
    bulletDir = {facing, 0.f};
  }
  // Turned to the flight's angle. The bullet hangs under a cowboy who may be mirrored, so the
  // angle is taken in its parent's space: its drawn length then lies along the flight whichever
  // way the cowboy faces.
  if (const Transform* parent = transform().parent()) {
    // Two points on the flight line are converted and the angle taken between them. Under a parent
    // mirrored in x, a flight toward (-1, 0) becomes (1, 0) locally, an angle of 0.
    const Vector3 a = parent->InverseTransformPoint(p);
    const Vector3 b = parent->InverseTransformPoint({p.x + bulletDir.x, p.y + bulletDir.y, p.z});
    transform().SetLocalAngle(std::atan2(b.y - a.y, b.x - a.x) * kRadToDeg);
  } else {
    transform().SetAngle(std::atan2(bulletDir.y, bulletDir.x) * kRadToDeg);
  }
}

void Bullet::Update() {
  if (spent) return;
  const Vector3 p = transform().position();
  const float step = kSpeed * Time::deltaTime;
  const Vector3 next{p.x + bulletDir.x * step, p.y + bulletDir.y * step, p.z};
  transform().SetPosition(next);
  // With no time passed or no direction, there is no travelled line to test.
  if (step <= 0.f || (bulletDir.x == 0.f && bulletDir.y == 0.f)) return;
  // A long frame (a slow device, a fast game) can carry the bullet clean across a cowboy between
  // two physics steps; the line it travelled still meets him. Only what it has passed right
  // through is taken here: a shape it is still inside is left to its trigger.
  for (const RaycastHit2D& hit : Physics2D::RaycastAll({p.x, p.y}, bulletDir, step)) {
    Collider2D* c = hit.collider;
    if (!c || c->gameObject().IsDestroyed()) continue;
    if (!c->gameObject().CompareTag("Cowboy") && !c->gameObject().CompareTag("Wall")) continue;
    if (!c->OverlapPoint({next.x, next.y})) Meet(*c);
    return;
  }
}

void Bullet::OnTriggerEnter2D(Collider2D& other) { Meet(other); }

// Both the line test in Update and the trigger end up here, so one contact may be reported twice;
// spent makes the first count.
void Bullet::Meet(Collider2D& other) {
  if (spent) return;
  GameObject& o = other.gameObject();
  if (o.CompareTag("Cowboy")) {
    spent = true;
    if (DuelCowboy* c = o.GetComponent<DuelCowboy>()) c->RemoveHealth();
    Destroy(&gameObject());
  } else if (o.CompareTag("Wall")) {
    spent = true;
    Destroy(&gameObject());
  }
}

}  // namespace qv
