/*
 * Runs the wave, the ship and the fire of both sides. Awake prepares the objects and prize rules,
 * and StartLevel sets the wave marching and starts one endless fire routine for each side. Update
 * then moves the ship towards the last tap and the whole wave through its holder, whose direction
 * the drop routine changes for a while. A wave ends in ShotEnemy, when its last enemy is shot, or
 * in MoveEnemies, when one gets below the ship; both remove the enemies and then call ResetLevel,
 * which restarts the routines.
 */
#include "games/arcade/invaders/invaders.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/arcade/invaders/invaders_content.h"
#include "games/arcade/invaders/invaders_parts.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"

namespace qv {

void Invaders::Awake() {
  InitText();
  InitTutorial();
  SetGameState("Tutorial");
  enemyPref = Resources::Load<Prefab>(invaders::kEnemyTemplate);
  bulletPref = Resources::Load<Prefab>(invaders::kBulletTemplate);
  player = transform().FindChild("Player");
  if (GameObject* p = player.Get()) p->transform().SetLocalPosition2D({0.f, kShipY});
  // The enemies are built in the callback because InitEnemies puts each of them on the screen's
  // layer, as is done here with the ship.
  StartRoutine(frame::WaitForLayer(*this, [this] {
    if (GameObject* p = player.Get()) frame::PutOnScreenLayer(*this, *p);
    InitEnemies();
  }));
  enemyHolder = transform().FindChild("EnemyHolder");
  powerBar = transform().FindChild("PowerBarBG/Bar");
  if (GameObject* b = powerBar.Get()) {
    // Read before ReloadTimer first squeezes the bar, as this height is what it later fills up to.
    barFullY = b->transform().localScale.y;
    if (auto* s = b->GetComponent<SpriteRenderer>()) s->color = Color::green();
  }
  for (Sprite* s : Resources::LoadAll<Sprite>(invaders::kShipFolder)) playerSprites.push_back(s);
  // The position in this list is the damage look, so the order must not depend on how the folder
  // was read.
  std::sort(playerSprites.begin(), playerSprites.end(), [](const Sprite* a, const Sprite* b) { return a->name < b->name; });

  auto rulesFor = [this](bool isCoin) {
    frame::PrizeRules r;
    // Reads the flags when asked, not now: prizes wait for StartLevel and pause while a wave is
    // being replaced.
    r.mayHost = [this] { return gameStarted && canSpawnPowerup; };
    r.chooseCarrier = [this](bool) { return frame::RandomCarrier(enemyObjs); };
    // A size smaller than the prizes' own, so that the enemy under them still shows.
    r.place = frame::ScaledOnCarrier(kPrizeScale, frame::CoinLeftPowerupRight({0.2f, 0.f}, isCoin));
    return r;
  };
  coinRules = rulesFor(true);
  powerRules = rulesFor(false);
}

// Gives null outside the list, also when no sprite was loaded; the test for negatives must come
// before the cast to an unsigned index.
const Sprite* Invaders::shipSprite(int look) const {
  return look >= 0 && look < static_cast<int>(playerSprites.size()) ? playerSprites[static_cast<size_t>(look)] : nullptr;
}

// ---------------------------------------------------------------- the wave

void Invaders::InitEnemies() {
  // Only drops the references. Enemies still alive must have been destroyed by the caller, or they
  // would stay on screen uncounted.
  enemyObjs.clear();
  GameObject* h = enemyHolder.Get();
  if (!enemyPref || !h) return;
  for (int i = 0; i < kColumns; ++i)
    for (int j = 0; j < kRows; ++j) {
      GameObject* e = Instantiate(*enemyPref, &transform());
      // Columns stand at x = -3.3, -2.3, -1.3 and -0.3, rows at y = 1.7, 1.1 and 0.5. The place is
      // set before the enemy moves under the holder, so these are coordinates of the game's frame.
      e->transform().SetLocalPosition2D({iFloat * static_cast<float>(i) - 3.3f, jFloat * static_cast<float>(j) + 1.7f});
      frame::PutOnScreenLayer(*this, *e);
      e->transform().SetParent(&h->transform(), true);
      enemyObjs.emplace_back(e);
    }
}

// Expects the old enemies to be gone already. Stopping the enemies' fire routine also cancels a
// shot that was announced but not yet fired.
void Invaders::ResetLevel() {
  StopRoutine(playerShootCR);
  StopRoutine(enemyShootCR);
  StopRoutine(dropDownCR);
  // The bar's timer goes with the fire it times: a second one would fight it for the bar.
  StopRoutine(reloadCR);
  // An emptied dropDownCR matters most: DropDownSwitchDir does nothing while it is set, so the new
  // wave would never turn.
  playerShootCR = enemyShootCR = dropDownCR = reloadCR = {};
  enemiesSpeed = kStartSpeed;
  enemiesDir = {1.f, 0.f};
  if (GameObject* h = enemyHolder.Get()) h->transform().SetLocalPosition2D({0.f, 0.f});
  enemiesShotTrack = 0;
  playerShooting = false;
  enemyShooting = false;
  InitEnemies();
  canClick = true;
  // The ship fires at once and then waits, while the enemies' routine waits first.
  playerShootCR = StartRoutine(PlayerShootCR());
  enemyShootCR = StartRoutine(EnemyShootCR());
  canSpawnPowerup = true;
}

// ---------------------------------------------------------------- the six operations

void Invaders::Click(Vector2 pos) {
  if (!canClick) return;
  const float x = transform().InverseTransformPoint({pos.x, pos.y, 0.f}).x;
  // A tap beyond the reach still counts and sends the ship to the limit: x = 5 becomes 3.6.
  xTarget = std::clamp(x, -kShipReach, kShipReach);
  playerMoving = true;
}

// Meant to be called once. Unlike ResetLevel it stops nothing first, so a second call would leave
// two pairs of fire routines running.
void Invaders::StartLevel() {
  gameStarted = true;
  canClick = true;
  playerShootCR = StartRoutine(PlayerShootCR());
  enemyShootCR = StartRoutine(EnemyShootCR());
  enemiesMoving = true;
  canSpawnPowerup = true;
}

void Invaders::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, powerRules); }

void Invaders::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, coinRules); }

void Invaders::ExtraLife() {
  frame::GainLife(*this);
  currPlayerSprite = std::max(0, currPlayerSprite - 1);
  ShowShip();
}

void Invaders::LostLife() {
  if (Lives <= 0) return;
  ++currPlayerSprite;
  MissedPowerups();
  PlaySound("explode");
  // At zero lives the ship keeps its last look, as ShowShip is not reached.
  if (frame::LoseLife(*this) == 0) return;
  ShowShip();
}

void Invaders::ShowShip() {
  // Held within the sheet: a life won back at full lives must not read before its first look.
  currPlayerSprite = std::clamp(currPlayerSprite, 0, std::max(0, static_cast<int>(playerSprites.size()) - 1));
  if (GameObject* p = player.Get())
    if (auto* s = p->GetComponent<SpriteRenderer>())
      if (const Sprite* look = shipSprite(currPlayerSprite)) s->sprite = look;
}

// ---------------------------------------------------------------- play

void Invaders::Update() {
  if (playerMoving) MovePlayer();
  if (enemiesMoving) MoveEnemies();
}

void Invaders::MovePlayer() {
  GameObject* p = player.Get();
  if (!p) return;
  const Vector2 now = Vector2::MoveTowards(p->transform().localPosition2D(), {xTarget, kShipY}, kShipSpeed * Time::deltaTime);
  p->transform().SetLocalPosition2D(now);
  // The exact comparison relies on MoveTowards returning the target itself on the last step, not a
  // value close to it.
  if (now.x == xTarget) playerMoving = false;
}

void Invaders::MoveEnemies() {
  GameObject* h = enemyHolder.Get();
  if (!h) return;
  h->transform().SetLocalPosition2D(h->transform().localPosition2D() + enemiesDir * (enemiesSpeed * Time::deltaTime));
  if (!WavePassedTheShip()) return;
  // No shot can reach enemies below the ship: the wave costs a life and comes again.
  LostLife();
  if (Lives <= 0) {
    enemiesMoving = false;
    return;
  }
  // No prize may choose a carrier that is about to be destroyed; ResetLevel allows them again once
  // the new enemies exist.
  canSpawnPowerup = false;
  for (const Ref<GameObject>& e : enemyObjs)
    if (GameObject* o = e.Get()) Destroy(o);
  ResetLevel();
}

// One enemy is enough. The bottom row starts at 0.5 and sinks about 0.3 per drop, so a full wave
// passes -1.8 during its eighth drop.
bool Invaders::WavePassedTheShip() const {
  for (const Ref<GameObject>& e : enemyObjs)
    if (const GameObject* o = e.Get())
      if (transform().InverseTransformPoint(o->transform().position()).y < kShipY) return true;
  return false;
}

void Invaders::DropDownSwitchDir() {
  // Calls during a drop are ignored, so several enemies touching the wall together turn the wave
  // only once.
  if (!dropDownCR) dropDownCR = StartRoutine(DropDownSwitchDirCR());
}

Routine Invaders::DropDownSwitchDirCR() {
  // The opposite side is worked out before enemiesDir is overwritten with the way down.
  const Vector2 next = enemiesDir.x > 0.f ? Vector2(-1.f, 0.f) : Vector2(1.f, 0.f);
  enemiesDir = {0.f, -1.f};
  GameObject* h = enemyHolder.Get();
  // This routine moves nothing itself: MoveEnemies carries the holder down and the loop watches
  // how far it got. At the starting speed of 0.1 a drop of 0.3 takes about 3 seconds, after which
  // the wave marches back at 0.14.
  const float fromY = h ? h->transform().localPosition.y : 0.f;
  while (h && fromY - h->transform().localPosition.y < kDropDepth) co_await NextFrame();
  enemiesSpeed += kDropSpeedUp;
  enemiesDir = next;
  dropDownCR = {};
}

void Invaders::ShotEnemy(GameObject& enemyShotObj) {
  const auto it = std::find_if(enemyObjs.begin(), enemyObjs.end(), [&](const Ref<GameObject>& e) { return e.Get() == &enemyShotObj; });
  if (it == enemyObjs.end()) return;  // two bullets on one enemy: paid once
  if (++enemiesShotTrack == kWaveSize) {
    canSpawnPowerup = false;
    // The prizes are collected while their carrier still exists and is still listed; only then is
    // it erased and destroyed.
    CollectPowerups(enemyShotObj);
    enemyObjs.erase(it);
    Destroy(&enemyShotObj);
    // Done before the position is read, so the wave's points appear at the holder's starting place
    // and not where the last enemy was hit.
    if (GameObject* h = enemyHolder.Get()) h->transform().SetLocalPosition2D({0.f, 0.f});
    const Vector2 at = enemyHolder ? enemyHolder->transform().position2D() : transform().position2D();
    // Replaces the points for the kill instead of adding to them: a full wave brings 11 × 80 +
    // 1000 = 1880.
    frame::Score(*this, kWavePoints, at, {.colour = Color::white(), .showTime = 1.f, .numberFirst = true});
    PlaySound("shipexplode");
    ResetLevel();
    return;
  }
  frame::Score(*this, kKillPoints, enemyShotObj.transform().position2D(),
               {.colour = Color::white(), .showTime = 1.f, .numberFirst = true});
  CollectPowerups(enemyShotObj);
  enemyObjs.erase(it);
  Destroy(&enemyShotObj);
  PlaySound("shipexplode");
  // Eleven kills add 0.275, so the last enemy moves at 0.375 or more, depending on the drops made.
  enemiesSpeed += kKillSpeedUp;
}

// Returns null when the bullet prefab did not load, which callers must check before using the
// result.
GameObject* Invaders::MakeBullet(Vector3 at, Vector2 dir, const char* shooter) {
  if (!bulletPref) return nullptr;
  GameObject* b = Instantiate(*bulletPref, at, Quaternion::identity(), &transform());
  frame::PutOnScreenLayer(*this, *b);
  if (auto* s = b->GetComponent<ShipBullet>()) s->SetDir(dir, shooter);
  PlaySound("shipbullet");
  return b;
}

Routine Invaders::PlayerShootCR() {
  playerShooting = true;
  while (playerShooting) {
    if (GameObject* p = player.Get()) {
      const Transform* pos = p->transform().Find("BulletPos");
      MakeBullet(pos ? pos->position() : p->transform().position(), {0.f, 1.f}, "Player");
    }
    StopRoutine(reloadCR);
    // The bar fills in exactly the time between two shots, so a full bar means the next one is
    // due.
    reloadCR = StartRoutine(ReloadTimer(kFireEvery));
    co_await Wait(kFireEvery);
  }
}

Routine Invaders::ReloadTimer(float fullTime) {
  // Held as a reference and tested again after each wait, since the bar may be destroyed in
  // between.
  const Ref<GameObject> b = powerBar;
  if (!b) co_return;
  b->transform().localScale = {kBarWidth, 0.f, 1.f};
  // Height per second: a full height of 1 over 6 seconds gives about 0.17, so the bar is half full
  // after 3.
  const float rate = barFullY / fullTime;
  float height = 0.f;
  while (b && height <= barFullY) {
    co_await NextFrame();
    if (!b) co_return;
    height += rate * Time::deltaTime;
    b->transform().localScale = {kBarWidth, std::min(height, barFullY), 1.f};
  }
  if (b) b->transform().localScale = {kBarWidth, barFullY, 1.f};
  reloadCR = {};
}

Routine Invaders::EnemyShootCR() {
  enemyShooting = true;
  while (enemyShooting) {
    co_await Wait(kEnemyFireWait);
    Ref<GameObject> chosen;
    for (;;) {
      if (GameObject* p = player.Get()) {
        const Transform* pos = p->transform().Find("BulletPos");
        const Vector2 from = pos ? pos->position2D() : p->transform().position2D();
        // The ray leans against the march to find enemies that are still coming towards the ship:
        // with the wave going right it is (-0.5, 1). During a drop it points straight up.
        const Vector2 dir = Vector2(0.f, 1.f) - enemiesDir * 0.5f;
        for (const RaycastHit2D& hit : Physics2D::RaycastAll(from, dir, kAimRay)) {
          if (!hit.collider || !hit.collider->gameObject().CompareTag("Enemy")) continue;
          GameObject& e = hit.collider->gameObject();
          // The lowest enemy hit is taken, so that the shot comes from the front of the wave and
          // not from behind another ship.
          if (!chosen || e.transform().position().y < chosen->transform().position().y) chosen = &e;
        }
      }
      if (chosen) break;
      // With nobody on the ray the search repeats every second, without another nine-second wait
      // and without a warning.
      co_await Wait(kAimAgain);
    }
    frame::DangerWarning(*this, {.words = "Watch Out!"});
    co_await Wait(kWarnTime);
    // The chosen enemy may have been shot during the two seconds of warning. Then no bullet comes
    // and the full wait begins again, so two enemy shots are at least 11 seconds apart.
    if (GameObject* e = chosen.Get(); e && !e->IsDestroyed()) {
      const Transform* pos = e->transform().Find("BulletPos");
      if (GameObject* b = MakeBullet(pos ? pos->position() : e->transform().position(), {0.f, -1.f}, "Enemy"))
        if (auto* s = b->GetComponent<SpriteRenderer>()) s->color = Color::FromBytes(255, 120, 120);
    }
  }
}

// ---------------------------------------------------------------- prizes


void Invaders::CollectPowerups(GameObject& enemyObj) { frame::CollectRiders(*this, enemyObj, {"BulletPos"}); }

// LostLife calls this before taking the life, so the last hit costs the prizes too.
void Invaders::MissedPowerups() { frame::MissPrizes(*this); }

}  // namespace qv
