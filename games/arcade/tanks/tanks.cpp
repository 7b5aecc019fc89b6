/*
 * Runs one round of Tanks on one screen. Taps are stored as a drive goal or an aim goal, which
 * Update works off a little per frame, while routines carry what takes longer: the recoil, the
 * arrival of enemy pairs and the pause between warnings. The list of spawned enemies ties the rest
 * together: SpawnEnemies fills it, the prize rules pick carriers from it, and HitEnemy removes
 * from it and starts the next pair after the second kill. Awake must come first, since it finds
 * the parts and loads the prefabs that the others use.
 */
#include "games/arcade/tanks/tanks.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/arcade/tanks/shell_scr.h"
#include "games/arcade/tanks/tank_scr.h"
#include "games/arcade/tanks/tanks_content.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"

namespace qv {

bool AngleReached(float current, float target) { return std::fabs(Mathf::DeltaAngle(current, target)) < 1e-3f; }

// atan2 measures from the x axis while the turret's picture points up, so a quarter turn comes
// off: straight right is 0 - 90 = -90. Results run from -270 to 90, and so need a comparison that
// ignores whole turns.
float TurretAngleFor(Vector2 dir) { return std::atan2(dir.y, dir.x) * Mathf::Rad2Deg - 90.f; }

namespace {

void PlayState(GameObject* o, const char* state) {
  if (!o) return;
  if (auto* a = o->GetComponent<Animator>()) a->Play(state);
}

// The sandbags of this game alone: the same game on another screen has its own.
void FindTagged(const Transform& t, const char* tag, std::vector<Ref<GameObject>>& out) {
  // Goes depth first and appends its matches, so the caller empties the list beforehand.
  for (int i = 0; i < t.childCount(); ++i) {
    Transform& c = *t.GetChild(i);
    if (c.gameObject().CompareTag(tag)) out.emplace_back(&c.gameObject());
    FindTagged(c, tag, out);
  }
}

}  // namespace

void Tanks::Awake() {
  InitTutorial();
  InitText();
  SetGameState("Tutorial");
  tank = transform().FindChild("Tank");
  if (GameObject* t = tank.Get()) tankTop = t->transform().FindChild("Top");
  shellPref = Resources::Load<Prefab>(tanks::kShellTemplate);
  enemyPref = Resources::Load<Prefab>(tanks::kEnemyTemplate);
  sandbagObjs.clear();
  FindTagged(transform(), "Sandbag", sandbagObjs);
  if (GameObject* t = tank.Get()) {
    barHolder = t->transform().FindChild("Health");
    healthBar_ = t->transform().FindChild("Health/Green");
  }
  // The template's own scale stands for a full bar; ShowHealth multiplies it by the health left.
  if (GameObject* fill = healthBar_.Get()) initHealthScale = fill->transform().localScale.x;
  if (GameObject* bar = barHolder.Get()) bar->SetActive(false);
  spawnedEnemies.clear();

  auto rulesFor = [this](bool isCoin) {
    frame::PrizeRules r;
    r.mayHost = [this] { return gameStarted && canSpawnPowerup; };
    r.chooseCarrier = [this](bool) { return frame::RandomCarrier(spawnedEnemies); };
    // A size smaller than the prizes' own, so that the carrier under them still shows.
    r.place = frame::ScaledOnCarrier(kPrizeScale, frame::CoinLeftPowerupRight(kPrizeApart, isCoin));
    return r;
  };
  coinRules = rulesFor(true);
  powerRules = rulesFor(false);

  StartRoutine(frame::WaitForLayer(*this, [this] {
    for (const Ref<GameObject>& bag : sandbagObjs)
      if (GameObject* b = bag.Get()) frame::PutOnScreenLayer(*this, *b);
    if (GameObject* t = tank.Get()) frame::PutOnScreenLayer(*this, *t);
  }));
}

// ---------------------------------------------------------------- the six operations

void Tanks::Click(Vector2 pos) {
  const Vector3 local = transform().InverseTransformPoint({pos.x, pos.y, 0.f});
  // A tap on the lane's edge aims, also when the trip from the screen's frame and back leaves it a
  // hair inside.
  const float lane = kDriveColumn - kEdgeSlack;
  // With a lane of 0.9999, a tap at x = 0.99 drives and one at 1 aims. The two goals are
  // independent, so the tank can drive while its turret turns.
  if (local.x > -lane && local.x < lane) {
    playerYTarget = local.y;
    playerMoving = true;
    PlayState(tank.Get(), "Move");
  } else {
    playerShootTarget = {local.x, local.y};
    playerShooting = true;
  }
}

void Tanks::StartLevel() {
  gameStarted = true;
  StartRoutine(SpawnEnemies(kFirstPairWait));
}

void Tanks::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, powerRules); }

void Tanks::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, coinRules); }

void Tanks::ExtraLife() {
  frame::GainLife(*this);
  overallHealth += kHitHealth;
  ShowHealth();
}

void Tanks::LostLife() { frame::LoseLife(*this); }

void Tanks::ShowHealth() {
  // Held within the bar: a hit at no health left must not draw the fill mirrored past its edge.
  overallHealth = Mathf::Clamp(overallHealth, 0.f, 1.f);
  if (GameObject* fill = healthBar_.Get()) fill->transform().localScale.x = overallHealth * initHealthScale;
}

// ---------------------------------------------------------------- play

void Tanks::Update() {
  Drive();
  Aim();
}

void Tanks::Drive() {
  GameObject* t = tank.Get();
  if (!playerMoving || !t) return;
  const Vector2 goal{0.f, playerYTarget};
  const Vector2 now = Vector2::MoveTowards(t->transform().localPosition2D(), goal, kDriveSpeed * Time::deltaTime);
  t->transform().SetLocalPosition2D(now);
  // MoveTowards lands exactly on a goal within reach, so the exact comparison does come true.
  if (now.y == playerYTarget) {
    playerMoving = false;
    PlayState(t, "Idle");
  }
}

void Tanks::Aim() {
  GameObject* t = tank.Get();
  GameObject* top = tankTop.Get();
  if (!playerShooting || !t || !top) return;
  // Taken anew on each frame, because the tank may be driving while it aims; the shot uses the
  // last value.
  viewDir = playerShootTarget - t->transform().localPosition2D();
  const float wanted = TurretAngleFor(viewDir);
  top->transform().SetLocalAngle(Mathf::MoveTowardsAngle(top->transform().localAngle(), wanted, kTurnSpeed * Time::deltaTime));
  // The turret stays on target throughout the recoil, so without the check of the running routine
  // another shell would leave on each frame.
  if (AngleReached(top->transform().localAngle(), wanted) && !shootAnimCR) shootAnimCR = StartRoutine(ShootAnim());
}

Routine Tanks::ShootAnim() {
  const Ref<GameObject> top = tankTop;
  if (!top || !shellPref) {
    playerShooting = false;
    shootAnimCR = {};
    co_return;
  }
  const Vector2 rest = top->transform().localPosition2D();
  // The direction is not normalized, so the kick grows with the distance aimed: a target 3 units
  // away pushes the turret back 0.3, which takes about 0.3 seconds to undo.
  top->transform().SetLocalPosition2D(rest - viewDir * kRecoil);
  const Transform* muzzle = top->transform().Find("ShellPos");
  const Vector3 at = muzzle ? muzzle->position() : top->transform().position();
  // Made under the game at once, so that its contacts belong to this screen from its first step.
  GameObject* shell = Instantiate(*shellPref, at, Quaternion::identity(), &transform());
  PlaySound("shot");
  frame::PutOnScreenLayer(*this, *shell);
  if (auto* s = shell->GetComponent<ShellScr>()) s->SetDir(viewDir, tank.Get(), "Player");
  for (;;) {
    // Looked at again after each wait, as the turret can be destroyed between frames.
    if (!top) co_return;
    const Vector2 back = Vector2::MoveTowards(top->transform().localPosition2D(), rest, kRecoilBack * Time::deltaTime);
    top->transform().SetLocalPosition2D(back);
    if (back == rest) break;
    co_await NextFrame();
  }
  playerShooting = false;
  shootAnimCR = {};
}

// The two waits add up: the first pair comes after 0 + 2 seconds, later ones after 3 + 2.
Routine Tanks::SpawnEnemies(float defaultTime) {
  co_await Wait(defaultTime);
  co_await Wait(kPairDelay);
  if (!enemyPref) co_return;
  for (const float x : {-kEnemyX, kEnemyX}) {
    GameObject* e = Instantiate(*enemyPref, &transform());
    const int k = Random::Range(0, 2);
    // k picks the end of the column: 0 gives -0.5 * 2 * 3 = -3 and 1 gives +3.
    e->transform().SetLocalPosition2D({x, (static_cast<float>(k) - 0.5f) * 2.f * kEnemyEnterY});
    frame::PutOnScreenLayer(*this, *e);
    if (auto* scr = e->GetComponent<TankScr>()) scr->SetType("Enemy");
    e->name = "Enemy";
    spawnedEnemies.emplace_back(e);
  }
  // Set after both tanks are listed, so that a prize finds a carrier.
  canSpawnPowerup = true;
}


void Tanks::HitEnemy(GameObject& enemyHit) {
  // Only an enemy still on the field counts: two shells on one tank pay once.
  const auto it = std::find_if(spawnedEnemies.begin(), spawnedEnemies.end(),
                               [&](const Ref<GameObject>& e) { return e.Get() == &enemyHit; });
  if (it == spawnedEnemies.end()) return;
  // Points and prizes need the tank's position and children, so both are dealt with before it is
  // destroyed.
  frame::Score(*this, kEnemyPoints, enemyHit.transform().position2D(), {.colour = Color::white(), .showTime = 1.f});
  CollectPowerups(enemyHit);
  PlaySound("explode");
  spawnedEnemies.erase(it);
  Destroy(&enemyHit);
  if (++enemiesHit == 2) {
    enemiesHit = 0;
    canSpawnPowerup = false;
    StartRoutine(SpawnEnemies(kNextPairWait));
  }
}

void Tanks::PlayerHit() {
  if (GameObject* bar = barHolder.Get()) bar->SetActive(true);
  overallHealth -= kHitHealth;
  ShowHealth();
  LostLife();
  MissedPowerups();
}

void Tanks::BulletWarning() {
  if (isWarning) return;
  isWarning = true;
  frame::DangerWarning(*this, {.words = "Incoming!", .icon = true});
  StartRoutine(WarningReset());
}

Routine Tanks::WarningReset() {
  co_await Wait(kWarningPause);
  isWarning = false;
}

void Tanks::CollectPowerups(GameObject& tankObj) { frame::CollectRiders(*this, tankObj, {"Top", "Body", "Health"}); }

void Tanks::MissedPowerups() { frame::MissPrizes(*this); }

}  // namespace qv
