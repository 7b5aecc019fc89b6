/*
 * Runs a three-lane flying game from Update once StartLevel has been called. Update keeps one wave
 * going at a time: SpawnObstacle starts a routine that creates clouds or ducks, waits, then sets
 * the moving flag; from then on MoveClouds or MoveDucks shifts, scores and removes them until the
 * list is empty and the wave's flags are reset. Contacts arrive through HitCloud, HitDuck and
 * CollectPowerup, and the hit and score flags decide between a lost life and points. Prize
 * routines wait for canSpawnPower and hold the next wave back with their interrupt flags.
 */
#include "games/arcade/take_flight/take_flight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/arcade/take_flight/take_flight_content.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"

namespace qv {

namespace {

void DestroyAll(std::vector<Ref<GameObject>>& list) {
  for (Ref<GameObject>& o : list)
    if (Game::Alive(o)) Destroy(o.Get());
  list.clear();
}

float LocalY(const Ref<GameObject>& o) { return o->transform().localPosition.y; }

void MoveY(GameObject& o, float dy) { o.transform().localPosition.y += dy; }

}  // namespace

void Bird::Awake() {
  const Transform& root = transform();
  bg1 = root.FindChild("BG1");
  bg2 = root.FindChild("BG2");
  bird = root.FindChild("Bird");
  for (Prefab* p : Resources::LoadAll<Prefab>(take_flight::kCloudPrefabFolder)) cloudPrefs.push_back(p);
  bigCloudPref = Resources::Load<Prefab>(take_flight::kBigCloudTemplate);
  duckPref = Resources::Load<Prefab>(take_flight::kDuckTemplate);
  spawnedClouds.clear();
  spawnedDucks.clear();
  alertPref = Resources::Load<Prefab>(take_flight::kAlertTemplate);
  alertList.clear();
  // The order matters: TintEgg is given a life count as its index, so a gain at two lives whitens
  // eggList[2], which is Egg1.
  eggList = {root.FindChild("Eggs/Egg3"), root.FindChild("Eggs/Egg2"), root.FindChild("Eggs/Egg1")};
  InitTutorial();
  InitText();
  StartRoutine(SetLayers());
  SetGameState("Tutorial");
}

Routine Bird::SetLayers() {
  return frame::WaitForLayer(*this, [this] {
    for (GameObject* bg : {bg1.Get(), bg2.Get()})
      if (bg) frame::PutOnScreenLayer(*this, *bg);
    if (GameObject* b = bird.Get()) frame::PutOnScreenLayer(*this, *b);
    for (Ref<GameObject>& e : eggList)
      if (GameObject* o = e.Get()) frame::PutOnScreenLayer(*this, *o);
  });
}

// ---------------------------------------------------------------- the six operations

void Bird::Click(Vector2 pos) {
  const float x = transform().InverseTransformPoint({pos.x, pos.y, 0.f}).x;
  // Local x maps to -1, 0 or 1, and MoveBird adds 1 to index kLaneX: a tap at x = 2 lies beyond
  // 1.4066666 and gives 1, the lane at 2.9.
  birdPos = x < -kLaneEdge ? -1 : (x > kLaneEdge ? 1 : 0);
  // prevBirdPos is the lane last asked for, not where the bird is, so a second tap on the same
  // lane lets a flight under way go on.
  if (birdPos == prevBirdPos) return;
  // Two MoveBird routines would pull the same x towards different lanes, so the old one is stopped
  // first. The new one starts from wherever the bird has got to.
  if (IsRunning(moveBirdCR)) {
    StopRoutine(moveBirdCR);
    birdSpeed = initBirdSpeed;
  }
  moveBirdCR = StartRoutine(MoveBird());
  prevBirdPos = birdPos;
}

void Bird::StartLevel() { gameStarted = true; }

void Bird::SpawnPowerup(const std::string& powerupName) {
  if (!AcceptPowerupRequest()) return;
  spawnPowerCR = StartRoutine(SpawnPowerupCR(powerupName));
}

void Bird::SpawnCoin(const std::string& fake) {
  if (!AcceptCoinRequest(fake)) return;
  spawnCoinCR = StartRoutine(SpawnCoinCR());
}

void Bird::ExtraLife() {
  // The run never sends a life at three; a forced one has no egg to give back.
  if (Lives >= kFullLives) return;
  // Taken before the gain, since the count before it is the index of the egg to whiten, and Lives
  // may differ by the time the callback runs.
  const int restored = Lives;
  frame::GainLife(*this, [this, restored] { TintEgg(restored, Color::white()); });
}

void Bird::LostLife() {
  frame::LoseLife(*this, [this] { TintEgg(Lives, whiteFadeCol); });
}

void Bird::TintEgg(int index, Color c) {
  if (index < 0 || index >= static_cast<int>(eggList.size())) return;
  if (GameObject* e = eggList[static_cast<size_t>(index)].Get())
    if (auto* s = e->GetComponent<SpriteRenderer>()) s->color = c;
}

// ---------------------------------------------------------------- every frame

void Bird::Update() {
  if (!gameStarted) return;
  MoveLevel();
  CheckBGs();
  // A new wave needs the last one ended and no prize holding it back. Clearing canSpawnPower makes
  // waiting prizes sit out the new wave's own delay.
  if (!spawningObstacle && !coinInterrupt && !powerInterrupt) {
    spawningObstacle = true;
    canSpawnPower = false;
    SpawnObstacle();
  }
  if (!spawnedClouds.empty() && cloudsMoving) {
    MoveClouds();
    if (!cloudWarning) CheckDuckSeeCloud();
  }
  if (!spawnedDucks.empty() && ducksMoving) MoveDucks();
  MovePowers();
}

void Bird::MoveLevel() {
  const float dy = -levelMoveSpeed * Time::deltaTime;
  for (GameObject* bg : {bg1.Get(), bg2.Get()})
    if (bg) MoveY(*bg, dy);
}

void Bird::CheckBGs() {
  // Each tile wraps by itself: at -9.58 or lower it is put at 18.54, a jump of about 28.12 units.
  for (GameObject* bg : {bg1.Get(), bg2.Get()})
    if (bg && bg->transform().localPosition.y <= kBgResetBelow) bg->transform().localPosition = {0.f, kBgResetTo, 0.f};
}

void Bird::SpawnObstacle() {
  const int m = Random::Range(4, 6);
  const int r = Random::Range(2, 4);
  // The upper bound is exclusive, so m is 4 or 5 and r is 2 or 3, drawn anew for each wave. With
  // spawnInt at 0 or 1 no draw matches, so at least two cloud waves come before ducks; at 2 the
  // chance is one half, at 4 it is nil.
  if (spawnInt % m == r) {
    StartRoutine(DuckSpawn());
    spawnInt = 0;
  } else {
    StartRoutine(CloudSpawn());
    ++spawnInt;
  }
}

// ---------------------------------------------------------------- clouds

Routine Bird::CloudSpawn() {
  // The clouds stand at the top for 3 s before they move. Prizes are let in 4 s later and fall at
  // cloudSpeed too, so they trail the clouds by at least about 0.3 * 4 = 1.2 units.
  SpawnClouds();
  co_await Wait(kCloudStandTime);
  cloudsMoving = true;
  co_await Wait(kCloudPrizeDelay);
  canSpawnPower = true;
}

GameObject* Bird::MakeCloud(const Prefab& pref, float x) {
  GameObject* cloud = Instantiate(pref, &transform());
  frame::PutOnScreenLayer(*this, *cloud);
  cloud->transform().localPosition = {x, kTopY, 0.f};
  spawnedClouds.emplace_back(cloud);
  return cloud;
}

void Bird::SpawnClouds() {
  // Two waves in three are small clouds: one for certain, and a second when n is 1 to 3, three
  // times in four. The rest are a single big cloud.
  if (Random::Range(0, 3) != 0) {
    const int n = Random::Range(0, 4);
    const int kinds = std::min(static_cast<int>(cloudPrefs.size()), take_flight::kCloudKinds);
    if (kinds == 0) return;
    const auto small = [&](int lane) {
      const Prefab* pref = cloudPrefs[static_cast<size_t>(Random::Range(0, kinds))];
      GameObject* cloud = Instantiate(*pref, &transform());
      frame::PutOnScreenLayer(*this, *cloud);
      cloud->transform().SetLocalAngle(static_cast<float>(Random::Range(0, 180)));
      cloud->transform().localPosition = {kLaneX[static_cast<size_t>(lane)], kTopY, 0.f};
      spawnedClouds.emplace_back(cloud);
    };
    const int c = Random::Range(0, 3);
    small(c);
    if (n >= 1) {
      // Drawn again until it differs from the first lane, so two small clouds never share a lane
      // and one of the three stays empty.
      int lane = Random::Range(0, 3);
      while (lane == c) lane = Random::Range(0, 3);
      small(lane);
    }
  } else if (bigCloudPref) {
    // A big cloud is centred on a lane edge, 1.4066666 to the left or right, between the middle
    // lane and a side lane.
    GameObject* cloud = MakeCloud(*bigCloudPref, bigCloudPositions[static_cast<size_t>(Random::Range(0, 2))]);
    cloud->transform().localScale = {1.f, Random::Range(0, 2) == 0 ? -1.f : 1.f, 1.f};
  }
}

void Bird::MoveClouds() {
  const float dy = -cloudSpeed * Time::deltaTime;
  for (Ref<GameObject>& c : spawnedClouds)
    if (Alive(c)) MoveY(*c, dy);
  // The first cloud below -3 scores for the whole wave, and cloudScore stops the others from
  // scoring again. The line lies above kBottomY, where clouds are removed, and a wave that has hit
  // the bird earns nothing.
  for (Ref<GameObject>& c : spawnedClouds) {
    if (!Alive(c) || LocalY(c) >= kCloudScoreY || cloudScore || cloudsHit) continue;
    cloudScore = true;
    ScoreWave(kCloudPoints);
  }
  // Clouds destroyed elsewhere are dropped here as well, or the list would never empty and the
  // wave would never end. erase returns the next element, so the iterator advances only when
  // nothing was removed.
  for (auto it = spawnedClouds.begin(); it != spawnedClouds.end();) {
    if (!Alive(*it) || LocalY(*it) < kBottomY) {
      if (Alive(*it)) Destroy(it->Get());
      it = spawnedClouds.erase(it);
    } else {
      ++it;
    }
  }
  if (spawnedClouds.empty()) EndCloudWave();
}

void Bird::EndCloudWave() {
  // Lets Update start another wave. The other flags must be cleared with it, or the next clouds
  // would move at once or count as already hit or scored.
  spawningObstacle = false;
  cloudWarning = false;
  cloudsHit = false;
  cloudsMoving = false;
  cloudScore = false;
}

void Bird::CheckDuckSeeCloud() {
  GameObject* b = bird.Get();
  if (!b) return;
  // The ray covers the stretch from 1 to 2.75 world units above the bird. All hits are looked
  // through, so another collider in front does not hide a cloud.
  const Vector2 from = b->transform().position2D() + Vector2{0.f, kWarningRayStart};
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(from, {0.f, 1.f}, kWarningRayLength)) {
    if (!hit.collider || !hit.collider->gameObject().CompareTag("Cloud")) continue;
    cloudWarning = true;
    frame::DangerWarning(*this, {.words = "Watch Out!"});
    return;
  }
}

// ---------------------------------------------------------------- ducks

Routine Bird::DuckSpawn() {
  // The ducks wait at the bottom edge while the alerts show for 3 s, then 0.5 s more. Prizes are
  // let in 1 s after they set off, 4.5 s after the spawn.
  SpawnDucks();
  frame::DangerWarning(*this, {.words = "Watch Out!"});
  co_await Wait(kAlertTime);
  DestroyAll(alertList);
  co_await Wait(kDuckDelay);
  ducksMoving = true;
  co_await Wait(kDuckPrizeDelay);
  canSpawnPower = true;
}

void Bird::SpawnDucks() {
  // Skipping one random lane leaves two ducks, and each alert takes the same x as its duck.
  const int freeLane = Random::Range(0, 3);
  for (int i = 0; i < 3; ++i) {
    if (i == freeLane) continue;
    const float x = kLaneX[static_cast<size_t>(i)];
    if (duckPref) {
      GameObject* duck = Instantiate(*duckPref, &transform());
      frame::PutOnScreenLayer(*this, *duck);
      duck->transform().localPosition = {x, kBottomY, 0.f};
      spawnedDucks.emplace_back(duck);
    }
    if (alertPref) {
      // Under the game rather than the screen, so a game removed during the warning takes its
      // alerts with it. The game stands at the screen's origin: the place is the same.
      GameObject* alert = Instantiate(*alertPref, &transform());
      alert->transform().localPosition = {x, kAlertY, 0.f};
      frame::PutOnScreenLayer(*this, *alert);
      alertList.emplace_back(alert);
    }
  }
}

void Bird::MoveDucks() {
  const float dy = duckSpeed * Time::deltaTime;
  for (Ref<GameObject>& d : spawnedDucks)
    if (Alive(d)) MoveY(*d, dy);
  // Both marks act once per wave, on the first duck to pass them. At 4 units a second from -3.66,
  // the sound comes after about 0.29 s and the score after about 0.67 s, unless the bird was hit.
  for (Ref<GameObject>& d : spawnedDucks) {
    if (!Alive(d)) continue;
    if (!duckNoise && LocalY(d) > kDuckNoiseY) {
      duckNoise = true;
      StartRoutine(DuckNoiseCR());
    }
    if (!duckScore && !ducksHit && LocalY(d) > kDuckScoreY) {
      duckScore = true;
      ScoreWave(kDuckPoints);
    }
  }
  // Ducks leave through the top, so the test is the reverse of the clouds'. Dead entries go too,
  // and the wave ends once none are left.
  for (auto it = spawnedDucks.begin(); it != spawnedDucks.end();) {
    if (!Alive(*it) || LocalY(*it) > kTopY) {
      if (Alive(*it)) Destroy(it->Get());
      it = spawnedDucks.erase(it);
    } else {
      ++it;
    }
  }
  if (spawnedDucks.empty()) EndDuckWave();
}

void Bird::EndDuckWave() {
  spawningObstacle = false;
  duckNoise = false;
  ducksHit = false;
  ducksMoving = false;
  duckScore = false;
}

Routine Bird::DuckNoiseCR() {
  PlaySound("duck");
  co_await Wait(1.f);
  PlaySound("duck");
}

// ---------------------------------------------------------------- hits and points

void Bird::HitCloud() {
  // Whichever comes first, hit or score, settles the wave: touching two clouds costs one life, and
  // a touch after the points costs none.
  if (cloudsHit || cloudScore) return;
  cloudsHit = true;
  LostLife();
}

void Bird::HitDuck() {
  if (ducksHit || duckScore) return;
  ducksHit = true;
  LostLife();
}

void Bird::ScoreWave(int points) {
  Vector2 where;
  if (GameObject* b = bird.Get()) where = b->transform().position2D() + Vector2{0.f, kPointTextRise};
  frame::Score(*this, points, where, {.colour = Color::white(), .showTime = 1.f, .numberFirst = true});
}

// ---------------------------------------------------------------- the bird

Routine Bird::MoveBird() {
  // The target is fixed when the routine starts, which is why Click replaces the routine on a
  // change of lane. One lane's width of 2.9 at speed 2.5 takes about 1.16 s.
  const float target = kLaneX[static_cast<size_t>(birdPos + 1)];
  for (;;) {
    // Looked up again after every wait, since the bird may be gone by the next frame.
    GameObject* b = bird.Get();
    if (!b) co_return;
    Vector3& p = b->transform().localPosition;
    if (p.x == target) break;
    p.x = Mathf::MoveTowards(p.x, target, birdSpeed * Time::deltaTime);
    // The exact comparison is sound because MoveTowards returns the target itself once it is
    // within one step.
    if (p.x == target) break;
    co_await NextFrame();
  }
  moveBirdCR = {};
  birdSpeed = initBirdSpeed;
}

// ---------------------------------------------------------------- prizes

frame::PrizeRules Bird::LaneRules() {
  frame::PrizeRules rules;
  rules.sound = frame::PrizeSound::BeforeCreating;
  // A lane of its own: never the one the other prize falls down. A clash draws again next frame.
  rules.chooseCarrier = [this](bool isCoin) -> GameObject* {
    const int lane = Random::Range(0, 3);
    const Ref<GameObject>& other = isCoin ? spawnedPower : spawnedCoin;
    // Exact equality works here: place sets x from the same kLaneX value, and MovePowers changes
    // only y.
    if (Alive(other) && other->transform().localPosition.x == kLaneX[static_cast<size_t>(lane)]) return nullptr;
    // Carries the drawn lane over to place, which runs later and is not given it.
    chosenLane = lane;
    return &gameObject();
  };
  rules.place = [this](GameObject& prize, GameObject&, GameObject*) {
    prize.transform().localPosition = {kLaneX[static_cast<size_t>(chosenLane)], kTopY, 0.f};
  };
  return rules;
}

Routine Bird::SpawnCoinCR() {
  while (!(canSpawnPower && gameStarted)) co_await NextFrame();
  // Raised before placing, so no new wave starts while a lane is being drawn or during the 2 s
  // after it.
  coinInterrupt = true;
  // The placing clears the handle; it stays set through the hold-back, as the routine still runs.
  const RoutineHandle self = spawnCoinCR;
  co_await frame::PlaceCoin(*this, LaneRules());
  spawnCoinCR = self;
  co_await Wait(kPrizeHoldBack);
  coinInterrupt = false;
  spawnCoinCR = {};
}

// The name is taken by value because the routine outlives the call that started it. No gameStarted
// test is needed: canSpawnPower is set by wave routines, which Update starts after StartLevel.
Routine Bird::SpawnPowerupCR(std::string powerupName) {
  while (!canSpawnPower) co_await NextFrame();
  powerInterrupt = true;
  const RoutineHandle self = spawnPowerCR;
  co_await frame::PlacePowerup(*this, powerupName, LaneRules());
  spawnPowerCR = self;
  co_await Wait(kPrizeHoldBack);
  powerInterrupt = false;
  spawnPowerCR = {};
}

void Bird::MovePowers() {
  // Prizes share the clouds' speed, so they keep their distance from a moving wave. From 3.66 down
  // to the miss line at -2.75 takes about 21 s.
  const float dy = -cloudSpeed * Time::deltaTime;
  if (Alive(spawnedCoin)) {
    MoveY(*spawnedCoin, dy);
    if (LocalY(spawnedCoin) < kPrizeMissY) frame::MissCoin(*this);
  }
  if (Alive(spawnedPower)) {
    MoveY(*spawnedPower, dy);
    if (LocalY(spawnedPower) < kPrizeMissY) frame::MissPowerup(*this);
  }
}

void Bird::CollectPowerup(const std::string& powerupName) {
  if (powerupName == "Coin") {
    // A coin is known by its name alone; any other prize must be the live one with the same name,
    // so a contact with a different object is ignored.
    frame::CollectCoin(*this);
  } else if (Alive(spawnedPower) && spawnedPower->name == powerupName) {
    frame::CollectPowerup(*this);
  }
}

}  // namespace qv
