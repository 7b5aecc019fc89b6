/*
 * Runs a loop of one rock at a time. StartLevel or Update starts SpawnAsteroid, which finds a
 * random point on the ring and places an alert there and a rock beyond it; Update then watches the
 * distances until the rock is on screen or near the Earth. However the rock ends, DestroyAsteroid
 * is the single exit: it clears the flags that let Update start the next spawn, or ends the run
 * when no lives are left. Taps run beside this, with canClick shut from a shot until ReloadTimer
 * has refilled the bar.
 */
#include "games/arcade/earth_defence/earth_defence.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/arcade/earth_defence/earth_content.h"
#include "games/arcade/earth_defence/earth_parts.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"

namespace qv {

void Earth::Awake() {
  InitTutorial();
  InitText();
  rockPref = Resources::Load<Prefab>(earth::kRockTemplate);
  earth = transform().FindChild("Earth");
  for (Sprite* s : Resources::LoadAll<Sprite>(earth::kDamageFolder)) dmgSprites.push_back(s);
  alertPref = Resources::Load<Prefab>(earth::kAlertTemplate);
  rocketPref = Resources::Load<Prefab>(earth::kRocketTemplate);
  powerBar = transform().FindChild("PowerBarBG/Bar");
  if (GameObject* b = powerBar.Get()) {
    // The full height is read from the template before any reload shrinks the bar, so it sets the
    // reload time: 0.75 at 0.3 a second takes 2.5 seconds.
    barFullY = b->transform().localScale.y;
    if (auto* s = b->GetComponent<SpriteRenderer>()) s->color = Color::green();
  }
  // Coin and powerup share their rules and differ only in the side of the rock they sit on, 0.3
  // units from its middle. Both wait until a live rock may carry them.
  auto rulesFor = [this](bool isCoin) {
    frame::PrizeRules r;
    r.mayHost = [this] { return gameStarted && canSpawnPowerup; };
    r.chooseCarrier = [this](bool) { return Alive(spawnedRock) ? spawnedRock.Get() : nullptr; };
    r.place = frame::ScaledOnCarrier(kPrizeScale, frame::CoinLeftPowerupRight({0.3f, 0.f}, isCoin));
    return r;
  };
  coinRules = rulesFor(true);
  powerRules = rulesFor(false);
}

void Earth::Start() { SetGameState("Tutorial"); }

// Gives null for an index outside the loaded looks; UpdateDamage uses -1 this way to show an
// uncracked Earth.
const Sprite* Earth::damageSprite(int index) const {
  return index >= 0 && index < static_cast<int>(dmgSprites.size()) ? dmgSprites[static_cast<size_t>(index)] : nullptr;
}

// ---------------------------------------------------------------- the six operations

void Earth::Click(Vector2 pos) {
  if (!canClick) return;
  const Vector3 local = transform().InverseTransformPoint({pos.x, pos.y, 0.f});
  SpawnRocket({local.x, local.y});
}

void Earth::StartLevel() {
  gameStarted = true;
  canClick = true;
  // Set before the first frame of play, so that Update does not start a second spawn beside this
  // one.
  isSpawning = true;
  StartRoutine(SpawnAsteroid(true));
}

void Earth::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, powerRules); }

void Earth::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, coinRules); }

void Earth::ExtraLife() { frame::GainLife(*this, [this] { UpdateDamage(); }); }

// ByTheGame leaves the end of the run to DestroyAsteroid, so the last explosion can play out
// before the game is over.
void Earth::LostLife() {
  frame::LoseLife(*this, [this] {
    UpdateDamage();
    MissedPowerups();
  }, frame::RunEnd::ByTheGame);
}

void Earth::UpdateDamage() {
  GameObject* e = earth.Get();
  const Transform* d = e ? e->transform().Find("Damage") : nullptr;
  auto* s = d ? d->gameObject().GetComponent<SpriteRenderer>() : nullptr;
  if (!s) return;
  // Three or more lives show no cracks, two show look 0, one shows look 3 and none shows look 5.
  // The jumps make each loss plain to see.
  const int look = Lives >= 3 ? -1 : (Lives == 2 ? 0 : (Lives == 1 ? 3 : 5));
  s->sprite = damageSprite(look);
}

// ---------------------------------------------------------------- play

void Earth::Update() {
  if (!gameStarted) return;
  // isSpawning stays true through the wait and the rock's whole life, until DestroyAsteroid clears
  // it. That is what keeps a second rock from coming.
  if (!isSpawning && !runEnded) {
    isSpawning = true;
    StartRoutine(SpawnAsteroid(false));
  }
  GameObject* r = spawnedRock.Get();
  if (r && Alive(spawnedAlert)) {
    if ((r->transform().localPosition2D() - spawnedAlert->transform().localPosition2D()).magnitude() < kOnScreenAt) {
      Destroy(spawnedAlert.Get());
      spawnedAlert = {};
      if (auto* a = r->GetComponent<Asteroid>()) a->SetOnScreen(true);
    } else {
      SetAlertSize();
    }
  }
  if (r && earth && !showWarning &&
      (r->transform().localPosition2D() - earth->transform().localPosition2D()).magnitude() < kWarnAt) {
    showWarning = true;
    frame::DangerWarning(*this, {.words = "Watch out!"});
    SetMainTextVisible(true);
  }
}

void Earth::SetAlertSize() {
  GameObject* a = spawnedAlert.Get();
  GameObject* r = spawnedRock.Get();
  if (!a || !r) return;
  // The alert grows as the rock nears: 0.75 at 3 units, and just under 1.19 at 1.25 units, where
  // Update removes it.
  const float s = 1.5f - 0.25f * (r->transform().localPosition2D() - a->transform().localPosition2D()).magnitude();
  a->transform().localScale = {s, s, 1.f};
}

Routine Earth::SpawnAsteroid(bool initialSpawn) {
  // The whole-number range leaves out its upper end, so the wait is 3, 4 or 5 seconds.
  if (!initialSpawn) co_await Wait(static_cast<float>(Random::Range(3, 6)));
  if (!earth || !rockPref || !alertPref) co_return;
  const Vector2 from = earth->transform().position2D();
  Vector2 dir;
  do {
    dir = {Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)};
  } while (dir.magnitude() < 1e-3f);
  dir = dir.normalized();
  const RaycastHit2D* ring = nullptr;
  const std::vector<RaycastHit2D> hits = Physics2D::RaycastAll(from, dir, kAlertRay);
  for (const RaycastHit2D& hit : hits)
    if (hit.collider && hit.collider->gameObject().CompareTag("AlertWall")) {
      ring = &hit;  // the nearest: at a corner the ray crosses two walls
      break;
    }
  if (!ring) {
    isSpawning = false;  // no ring in reach: draw again next frame rather than stall
    co_return;
  }
  GameObject* alertObj = Instantiate(*alertPref, {ring->point.x, ring->point.y, 0.f}, Quaternion::identity(), &transform());
  alertObj->transform().localScale = {0.5f, 0.5f, 1.f};
  // The rock's place in the game's frame (the screen's units), three units beyond the alert.
  const Vector2 earthAt = earth->transform().localPosition2D();
  // The ray hit is in world space. Reading the alert's place back in local units keeps the
  // distance right wherever the game stands: an alert 4.7 units from the Earth puts the rock 7.7
  // units away on the same line.
  const Vector2 offset = alertObj->transform().localPosition2D() - earthAt;
  const Vector2 at = earthAt + offset + offset.normalized() * kBeyondAlert;
  frame::PutOnScreenLayer(*this, *alertObj);
  spawnedAlert = alertObj;
  GameObject* rockObj = Instantiate(*rockPref, &transform());
  rockObj->transform().SetLocalPosition2D(at);
  frame::PutOnScreenLayer(*this, *rockObj);
  spawnedRock = rockObj;
  canSpawnPowerup = true;
}

void Earth::SpawnRocket(Vector2 clickPos) {
  if (clickPos.magnitude() < 1e-4f || !rocketPref) return;  // a tap on the centre has no direction
  const Vector2 dir = clickPos.normalized();
  GameObject* r = Instantiate(*rocketPref, &transform());
  r->transform().SetLocalPosition2D(dir * kRocketFrom);
  // The picture points up, hence the 90 degrees: a tap at (2, 0) has angle 0 and turns the rocket
  // to -90, nose to the right.
  r->transform().SetLocalAngle(std::atan2(dir.y, dir.x) * Mathf::Rad2Deg - 90.f);
  if (auto* m = r->GetComponent<Missile>()) m->SetMoveDir(dir);
  frame::PutOnScreenLayer(*this, *r);
  canClick = false;
  StartRoutine(ReloadTimer());
}

// Grows the bar frame by frame and gives the tap back at the end. The bar is checked again after
// each wait because it may be destroyed meanwhile; with no bar at all the tap returns at once.
Routine Earth::ReloadTimer() {
  const Ref<GameObject> b = powerBar;
  if (b) {
    b->transform().localScale = {kBarWidth, 0.f, 1.f};
    float height = 0.f;
    while (b && height <= barFullY) {
      co_await NextFrame();
      height += kReloadRate * Time::deltaTime;
      if (b) b->transform().localScale = {kBarWidth, std::min(height, barFullY), 1.f};
    }
    if (b) b->transform().localScale = {kBarWidth, barFullY, 1.f};
  }
  canClick = true;
}

// ---------------------------------------------------------------- the rock's end

void Earth::AsteroidScore(Vector2 textPos) { frame::Score(*this, kRockPoints, textPos, {.colour = std::nullopt, .showTime = 1.f}); }

void Earth::AsteroidExploding(GameObject& rockObj) {
  if (Alive(spawnedAlert)) {
    Destroy(spawnedAlert.Get());
    spawnedAlert = {};
  }
  StartRoutine(DestroyWhenClipFails(Ref<GameObject>(&rockObj)));
}

Routine Earth::DestroyWhenClipFails(Ref<GameObject> rockObj) {
  // Without this the next rock and the end of the run would hang on a clip event that never came.
  co_await Wait(earth::kExplodeTime + kExplodeSlack);
  // By now the clip may have removed this rock and a new one may have come, so only the rock that
  // began this wait may be ended here.
  if (rockObj && rockObj.Get() == spawnedRock.Get() && !rockObj->IsDestroyed()) DestroyAsteroid();
}

void Earth::DestroyAsteroid() {
  GameObject* r = spawnedRock.Get();
  if (!r || r->IsDestroyed()) return;  // the clip's event and the fallback: one end per rock
  canSpawnPowerup = false;
  Destroy(r);
  spawnedRock = {};
  // Clearing this lets Update begin the next wait. runEnded is set in the same call, so after the
  // last life no further rock is started.
  isSpawning = false;
  showWarning = false;
  if (Lives <= 0 && !runEnded) {
    runEnded = true;
    if (GL) GL->GameOver();
  }
}

}  // namespace qv
