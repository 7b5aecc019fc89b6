/*
 * Runs the Turnip Farmer game around its tiles and farmhand. A tap is resolved to a thirsty tile
 * of this game, handed to the farmhand as a watering routine, and stops that tile's clock. Lives
 * index the spots for dead turnips, so LostLife, ExtraLife and DeadTarget must agree on the count.
 * Turnips loaded in the truck are counted by SortGrownPlants, and a full load starts DriveTruck,
 * with truckFull held until the truck is back. Prizes are placed over free tiles and bob in their
 * own routines until a tile reports them collected or cancelled.
 */
#include "games/starter/turnip_farmer/turnip_farmer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "games/frame/layers.h"
#include "games/frame/scoring.h"
#include "games/starter/turnip_farmer/farmer.h"
#include "games/starter/turnip_farmer/field.h"
#include "games/starter/turnip_farmer/turnip_farmer_content.h"

namespace qv {

// ---------------------------------------------------------------- creation

void Farming::Awake() {
  const Transform& root = transform();
  farmerObj = root.FindChild("Farmer");
  // Stored in reverse because the index follows Lives: with three lives DeadTarget picks index 2,
  // "Dead/1", and with one life index 0, "Dead/3".
  deadTargets[0] = root.FindChild("Dead/3");
  deadTargets[1] = root.FindChild("Dead/2");
  deadTargets[2] = root.FindChild("Dead/1");
  truckObj = root.FindChild("Truck");
  truckTarget = root.FindChild("TruckTarget");
  // Kept in world space, as DriveTruck compares world x to know when the truck is home.
  if (GameObject* truck = truckObj.Get()) initialTruckPos = truck->transform().position2D();
  soilTiles.clear();
  for (SoilTile* tile : gameObject().GetComponentsInChildren<SoilTile>(true)) soilTiles.emplace_back(tile);
  InitTutorial();
  InitText();
  SetGameState("Tutorial");
  StartRoutine(SetLayers());
}

Routine Farming::SetLayers() {
  co_await frame::WaitForLayer(*this, [this] {
    if (GameObject* f = farmerObj.Get()) frame::PutOnScreenLayer(*this, *f);
    if (GameObject* t = truckObj.Get()) frame::PutOnScreenLayer(*this, *t);
  });
}

// ---------------------------------------------------------------- taps

SoilTile* Farming::GetTouchedTile(Vector2 clickPos) const {
  GameObject* touched = nullptr;
  // A ray of no length tests just the point. A hit tagged "rt" stands for its parent tile, and
  // when several colliders match, the last one in the list wins.
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(clickPos, Vector2{})) {
    if (!hit.collider) continue;
    GameObject& o = hit.collider->gameObject();
    if (o.CompareTag("Soil")) {
      touched = &o;
    } else if (o.CompareTag("rt") && o.parent()) {
      touched = o.parent();
    }
  }
  if (!touched) return nullptr;
  // Only a tile of this game answers; another screen's field never does.
  SoilTile* tile = touched->GetComponent<SoilTile>();
  return tile && tile->GetFarming() == this ? tile : nullptr;
}

bool Farming::CheckTouchValid(const SoilTile* tile) const { return tile && !tile->IsWatered(); }

// Taps on watered tiles or outside the field do nothing. The clock is stopped even if no farmhand
// is found, so a tapped turnip does not die of this thirst while it waits.
void Farming::Click(Vector2 pos) {
  SoilTile* tile = GetTouchedTile(pos);
  if (!CheckTouchValid(tile)) return;
  Farmer* farmer = farmerObj ? farmerObj->GetComponent<Farmer>() : nullptr;
  if (farmer) StartRoutine(farmer->WaterTile(&tile->gameObject()));
  tile->PauseInd();
}

void Farming::StartLevel() {
  // This flag also opens the field to prizes, through mayHost in Rules.
  gameStarted = true;
  if (Farmer* farmer = farmerObj ? farmerObj->GetComponent<Farmer>() : nullptr) farmer->GameStarted();
}

// ---------------------------------------------------------------- lives

GameObject* Farming::DeadSpot(int index) const {
  if (index < 0 || index >= kDeadSpots) return nullptr;
  return deadTargets[static_cast<size_t>(index)].Get();
}

GameObject* Farming::DeadTarget() const {
  // More lives than spots (a Life won at full lives) or none left (a turnip that dies after the
  // run is lost) still lay the turnip on a spot that exists.
  return DeadSpot(std::clamp(Lives - 1, 0, kDeadSpots - 1));
}

// After a loss from three lives to two, the turnip lies at index 2, which is the present Lives, so
// the spot is looked up before the count rises. At three lives DeadSpot returns null and only the
// count changes.
void Farming::ExtraLife() {
  // The turnip of the latest loss goes; with no turnip lying there the life is still given.
  if (GameObject* spot = DeadSpot(Lives)) {
    for (int i = spot->transform().childCount() - 1; i >= 0; --i) Destroy(&spot->transform().GetChild(i)->gameObject());
  }
  ++Lives;
  // Two lives here means the count was one, the level at which LostLife started the lasting
  // warning.
  if (Lives == 2) StopFlashing();
}

void Farming::LostLife() {
  --Lives;
  if (Lives == 0 && GL) GL->GameOver();
  PlaySound("lostlife");
  if (Lives == 1) {
    flashLifeWarningCR = StartRoutine(FlashLifeWarning());
  } else {
    StartRoutine(FlashLifeSingle());
  }
}

Routine Farming::ShowTimerWarning() {
  // Several clocks may run low together. A request is dropped while a warning runs or within 5
  // seconds of the last accepted one, so a second tile asking 3 seconds later adds nothing.
  if (timerWarningCR || waterWarningShowing) co_return;
  waterWarningShowing = true;
  // Started on the game, so the handle it keeps is the game's.
  timerWarningCR = StartRoutine(TimerWarning(true, true));
  co_await Wait(kWaterWarningGap);
  waterWarningShowing = false;
}

// ---------------------------------------------------------------- the truck

void Farming::GrownPlant() { SortGrownPlants(); }

// Restacks the living turnips at heights 0, 0.2 and 0.4, closing gaps left by destroyed ones. The
// load must be exactly three to send the truck, and truckFull is set before the routine starts so
// that another call cannot send it twice.
void Farming::SortGrownPlants() {
  GameObject* truck = truckObj.Get();
  Transform* back = truck ? truck->transform().Find("Back") : nullptr;
  if (!back) return;
  int count = 0;
  for (int i = 0; i < back->childCount(); ++i) {
    Transform* t = back->GetChild(i);
    if (!Alive(Ref<GameObject>(&t->gameObject()))) continue;
    t->localPosition = {0.f, kLoadStep * static_cast<float>(count), 0.f};
    ++count;
  }
  if (count == kTruckLoad && !truckFull) {
    truckFull = true;
    StartRoutine(DriveTruck());
  }
}

Routine Farming::DriveTruck() {
  PlayLoop("truck");
  const Ref<GameObject> truck = truckObj;
  const Ref<GameObject> target = truckTarget;
  // Both helpers dereference the truck unchecked, so each loop tests it first, again after every
  // frame.
  auto x = [&truck] { return truck->transform().position().x; };
  auto moveBy = [&truck](float dx) {
    Vector3 p = truck->transform().position();
    p.x += dx;
    truck->transform().SetPosition(p);
  };
  // The game's units are the screen's; world steps scale with the screen.
  const float unitsToWorld = transform().lossyScale().x;
  // With no target the outward drive is skipped, but the load is still cleared and scored.
  while (truck && target && x() < target->transform().position().x) {
    moveBy(kTruckSpeed * unitsToWorld * Time::deltaTime);
    co_await NextFrame();
  }
  if (!truck) co_return;
  // Mirrors the truck so that it faces the way it drives home.
  truck->transform().localScale = {-1.f, 1.f, 1.f};
  if (Transform* back = truck->transform().Find("Back"))
    for (int i = back->childCount() - 1; i >= 0; --i) Destroy(&back->GetChild(i)->gameObject());
  const GameObject* scorePos = transform().FindChild("ScorePos");
  frame::Score(*this, kTruckPoints, (scorePos ? scorePos->transform() : transform()).position2D(),
               frame::ScoreShow{.colour = std::nullopt, .showTime = 1.f, .numberFirst = true});
  while (truck && x() > initialTruckPos.x) {
    moveBy(-kTruckSpeed * unitsToWorld * Time::deltaTime);
    co_await NextFrame();
  }
  StopLoop();
  if (truck) truck->transform().localScale = {1.f, 1.f, 1.f};
  // Released only at the end of the trip, since SortGrownPlants must not start another drive while
  // this one moves the truck.
  truckFull = false;
}

// ---------------------------------------------------------------- prizes

SoilTile* Farming::PickPrizeTile() const {
  if (soilTiles.empty()) return nullptr;
  const int n = static_cast<int>(soilTiles.size());
  // At most one coin and one power-up exist, so with two tiles or more a free one is drawn; a
  // field with none free places nothing rather than drawing for ever.
  if (std::none_of(soilTiles.begin(), soilTiles.end(), [](const Ref<SoilTile>& t) { return t && !t->HasPowerup(); }))
    return nullptr;
  // Redrawing until a free tile comes up gives every free tile the same chance; the check above
  // guarantees that the loop can end.
  for (;;) {
    SoilTile* tile = soilTiles[static_cast<size_t>(Random::Range(0, n))].Get();
    if (tile && !tile->HasPowerup()) return tile;
  }
}

void Farming::PlacePrize(GameObject& prize, bool isCoin) {
  SoilTile* tile = PickPrizeTile();
  if (!tile) return;
  Vector3 p = tile->transform().position();
  // Taking the difference of two world points carries the game's scale into the offset: at scale
  // 0.5 the raise of 0.6 becomes 0.3 in world units.
  const Vector3 raise = transform().TransformPoint({0.f, kPrizeRaise, 0.f}) - transform().position();
  prize.transform().SetPosition(p + raise);
  tile->SetPowerup(&prize);
  // Started after the prize is in position, because the bob takes its top from where the prize
  // stands.
  RoutineHandle h = StartRoutine(PrizeFloat(&prize, isCoin));
  (isCoin ? coinFloat : powerupFloat) = h;
}

frame::PrizeRules Farming::Rules(bool isCoin) {
  frame::PrizeRules rules;
  rules.mayHost = [this] { return gameStarted; };
  rules.place = [this, isCoin](GameObject& prize, GameObject&, GameObject*) { PlacePrize(prize, isCoin); };
  rules.sortingOrder = turnip::kPrizeOrder;
  return rules;
}

void Farming::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, Rules(true)); }

void Farming::SpawnPowerup(const std::string& powerupName) {
  frame::RequestPowerup(*this, powerupName, Rules(false));
}

Routine Farming::PrizeFloat(Ref<GameObject> prize, bool isCoin) {
  // The bob in the game's units: a tenth down and back at 0.05 a second.
  const float top = prize ? transform().InverseTransformPoint(prize->transform().position()).y : 0.f;
  const float bottom = top - kBobDepth;
  auto y = [&] { return transform().InverseTransformPoint(prize->transform().position()).y; };
  auto setY = [&](float v) {
    Vector3 local = transform().InverseTransformPoint(prize->transform().position());
    local.y = v;
    prize->transform().SetPosition(transform().TransformPoint(local));
  };
  for (;;) {
    if (!Alive(prize)) break;
    // Travels 0.09 in about 1.8 seconds, then snaps the last 0.01, so errors do not build up from
    // one bob to the next. Alive comes first in each test because y() dereferences the prize.
    while (Alive(prize) && y() - bottom > kBobClose) {
      setY(y() - kBobSpeed * Time::deltaTime);
      co_await NextFrame();
    }
    if (!Alive(prize)) break;
    setY(bottom);
    while (Alive(prize) && top - y() > kBobClose) {
      setY(y() + kBobSpeed * Time::deltaTime);
      co_await NextFrame();
    }
    if (!Alive(prize)) break;
    setY(top);
  }
  (isCoin ? coinFloat : powerupFloat) = {};
}

// The prize's object name, passed on by the tile, tells coin from power-up. A stopped float never
// reaches the line that clears its own handle, so the handle is cleared here.
void Farming::CollectPowerup(const std::string& powerStr) {
  if (powerStr == "Coin") {
    StopRoutine(coinFloat);
    coinFloat = {};
    frame::CollectCoin(*this);
  } else {
    StopRoutine(powerupFloat);
    powerupFloat = {};
    frame::CollectPowerup(*this);
  }
}

// Follows the same path as CollectPowerup but reports a miss to the frame.
void Farming::CancelPowerup(const std::string& powerStr) {
  if (powerStr == "Coin") {
    StopRoutine(coinFloat);
    coinFloat = {};
    frame::MissCoin(*this);
  } else {
    StopRoutine(powerupFloat);
    powerupFloat = {};
    frame::MissPowerup(*this);
  }
}

}  // namespace qv
