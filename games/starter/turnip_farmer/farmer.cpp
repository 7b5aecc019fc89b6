/*
 * Runs the farmhand, who tends the soil tiles by himself until a tap asks for water. While he is
 * idle in a started game, Update picks the nearest tile needing work, and a chain of routines
 * walks there, waits, then plants or carries the plant off. Each routine hands over by starting
 * the next, so the last one has to clear aiTask before Update can choose again. Taps enter through
 * WaterTile, which uses userTask to hold Update back and queues the tile for PerformUserTasks.
 * Walks move only the local x, measured in the space of the farmhand's parent.
 */
#include "games/starter/turnip_farmer/farmer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/frame/prize_slots.h"
#include "games/starter/turnip_farmer/field.h"
#include "games/starter/turnip_farmer/plant.h"
#include "games/starter/turnip_farmer/turnip_farmer.h"
#include "games/starter/turnip_farmer/turnip_farmer_content.h"

namespace qv {

namespace {

constexpr float kCentreClose = 0.1f;
constexpr float kAtCentre = 1e-4f;  // "approximately 0" for the farmhand's local x

SoilTile* TileOf(const Ref<GameObject>& o) { return o ? o->GetComponent<SoilTile>() : nullptr; }

void SetOrder(GameObject& o, int order) {
  for (SpriteRenderer* s : o.GetComponentsInChildren<SpriteRenderer>(true)) s->sortingOrder = order;
}

}  // namespace

// Tiles and truck are found through the parent, so the farmhand must already hang under the game's
// root; without a parent the tile list stays empty.
void Farmer::Awake() {
  userTaskTiles.clear();
  soilTiles.clear();
  if (Transform* root = transform().parent()) {
    if (Transform* tiles = root->Find("Tiles"))
      for (int i = 0; i < tiles->childCount(); ++i) soilTiles.emplace_back(&tiles->GetChild(i)->gameObject());
    truckTarget = root->FindChild("Truck/Back");
  }
  turnipPref = Resources::Load<Prefab>(turnip::kTurnipTemplate);
  holdPos = transform().FindChild("HoldPos");
  anim = gameObject().GetComponent<Animator>();
}

Farming* Farmer::Game() const {
  Transform* root = transform().parent();
  return root ? root->gameObject().GetComponent<Farming>() : nullptr;
}

// Converts through the root so that the result compares with the farmhand's local x wherever the
// game itself stands in the world.
float Farmer::GameX(const GameObject& o) const {
  Transform* root = transform().parent();
  const Vector3 p = o.transform().position();
  return root ? root->InverseTransformPoint(p).x : p.x;
}

void Farmer::Face(float direction) {
  transform().localScale = {direction < 0.f ? -1.f : 1.f, 1.f, 1.f};
}

void Farmer::SetWalking(bool walking) {
  if (Animator* a = anim.Get()) a->SetInteger("State", walking ? 1 : 0);
}

// Returns true while there is way left, so callers loop on it once a frame. The direction must
// point from the start towards the goal, as it is not worked out again here.
bool Farmer::StepToward(float goal, float direction) {
  const float x = MyX();
  if (std::fabs(x - goal) <= kArrived) return false;
  // The product is the distance left, positive for either direction: from x 2 to goal 1.5 with
  // direction -1 it is 0.5, so a step of 0.6 lands on the goal.
  const float step = farmerSpeed * Time::deltaTime;
  // A long frame could carry the farmhand past its goal; it stops there instead of walking on.
  if (step >= (goal - x) * direction) {
    transform().localPosition.x = goal;
    return false;
  }
  transform().localPosition.x = x + direction * step;
  return true;
}

// ---------------------------------------------------------------- the automatic choice

void Farmer::Update() {
  if (gameStarted && !aiTask && !userTask) GetTaskToPerform();
}

GameObject* Farmer::GetNearestTile() const {
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  Transform* root = transform().parent();
  const Vector3 me = transform().localPosition;
  for (const Ref<GameObject>& ref : soilTiles) {
    GameObject* tile = ref.Get();
    SoilTile* soil = TileOf(ref);
    if (!tile || !soil) continue;
    const Plant* plant = soil->GetPlant();
    // A plant that is neither dead nor grown needs nothing from the automatic choice, so its tile
    // is passed over.
    const bool candidate = soil->IsEmpty() || (plant && (plant->IsDead() || plant->IsGrown()));
    if (!candidate) continue;
    const Vector3 at = root ? root->InverseTransformPoint(tile->transform().position()) : tile->transform().position();
    const float d = (me - at).magnitude();
    // With equal distances the tile earlier in the list wins.
    if (d < bestDistance) {
      bestDistance = d;
      best = tile;
    }
  }
  return best;
}

void Farmer::GetTaskToPerform() {
  GameObject* tile = GetNearestTile();
  if (tile) {
    if (aiTask) return;
    // Claimed before the routine starts, so a later Update cannot begin a second job beside it.
    aiTask = true;
    SoilTile* soil = tile->GetComponent<SoilTile>();
    const Plant* plant = soil->GetPlant();
    std::string job;
    if (soil->IsEmpty()) {
      job = "Plant";
    } else if (plant && plant->IsDead()) {
      job = "Dead";
    } else {
      // Only the nearest tile is considered: a grown plant close by keeps him waiting for the
      // truck even if an empty tile lies further off.
      job = "Grown";
      const Farming* game = Game();
      if (game && game->TruckFull()) {
        aiTask = false;  // the truck is away: stand and ask again
        return;
      }
    }
    aiTaskCR = StartRoutine(GoToTile(tile, job));
    return;
  }
  // GoToCentre ends on exactly 0, so this test keeps it from starting again every frame.
  if (aiTask || std::fabs(MyX()) < kAtCentre) return;
  aiTask = true;
  aiTaskCR = StartRoutine(GoToCentre());
}

// ---------------------------------------------------------------- walks and jobs

Routine Farmer::GoToCentre() {
  float direction = -1.f;
  if (MyX() < 0.f) direction = 1.f;
  Face(direction);
  SetWalking(true);
  // From 0.35 with steps of 0.1 he passes 0.25 and 0.15, reaches 0.05, and is then set to 0.
  while (std::fabs(MyX()) > kCentreClose) {
    const float step = farmerSpeed * Time::deltaTime;
    if (step >= std::fabs(MyX())) break;  // a long frame lands on the middle
    transform().localPosition.x += direction * step;
    co_await NextFrame();
  }
  transform().localPosition.x = 0.f;
  SetWalking(false);
  aiTaskCR = {};
  aiTask = false;
}

Routine Farmer::GoToTile(Ref<GameObject> targetTile, std::string taskStr) {
  if (!targetTile) co_return;
  const float goal = GameX(*targetTile);
  const float direction = goal < MyX() ? -1.f : 1.f;
  Face(direction);
  SetWalking(true);
  while (targetTile && StepToward(goal, direction)) co_await NextFrame();
  transform().localPosition.x = goal;
  SetWalking(false);
  Face(1.f);
  if (taskStr != "Plant" && taskStr != "Water" && taskStr != "Dead" && taskStr != "Grown") co_return;
  co_await Wait(kJobWait);
  if (!targetTile) co_return;
  if (taskStr == "Plant") {
    // Kept in aiTaskCR, so a tap can still stop the planting.
    aiTaskCR = StartRoutine(PlantSeed(targetTile));
  } else if (taskStr == "Water") {
    StartRoutine(WaterPlant(targetTile));
  } else {
    // Kept in collectTaskCR instead, which WaterTile waits for rather than stops: a plant already
    // lifted is delivered and counted.
    collectTaskCR = StartRoutine(PickupPlant(targetTile, taskStr));
  }
}

Routine Farmer::PlantSeed(Ref<GameObject> soilTile) {
  SoilTile* soil = TileOf(soilTile);
  Farming* game = Game();
  if (soil && turnipPref) {
    GameObject* turnip = Instantiate(*turnipPref, &soilTile->transform());
    turnip->transform().localPosition = {0.f, 0.f, 0.f};
    if (game) frame::PutOnScreenLayer(*game, *turnip);
    soil->SeedPlanted();
  }
  co_await Wait(kJobWait);
  aiTaskCR = {};
  aiTask = false;
}

Routine Farmer::PickupPlant(Ref<GameObject> targetTile, std::string taskStr) {
  SoilTile* soil = TileOf(targetTile);
  Farming* game = Game();
  Plant* plant = soil ? soil->GetPlant() : nullptr;
  if (!soil || !plant || !game) {
    collectTaskCR = {};
    aiTask = false;
    co_return;
  }
  const bool grown = taskStr == "Grown";
  // The tile is free as soon as the plant is lifted, not when it is delivered.
  soil->SetIsEmpty(true);
  Ref<GameObject> turnip = &plant->gameObject();
  SetOrder(*turnip, kCarriedOrder);
  turnip->transform().SetParent(&transform(), true);
  // Grown plants go to the truck, dead ones to the game's dead target; with no target the goal is
  // his own x and he stays put.
  Ref<GameObject> goalObj = grown ? truckTarget.Get() : game->DeadTarget();
  const float goal = goalObj ? GameX(*goalObj) : MyX();
  const float direction = goal < MyX() ? -1.f : 1.f;
  Face(direction);
  SetWalking(true);
  if (grown) {
    if (soil->HasPowerup()) soil->CollectPowerup();
    plant->SetState(Plant::kCarried);
  }
  co_await Wait(kPickupWait);
  if (turnip && holdPos) turnip->transform().SetPosition(holdPos->transform().position());
  while (StepToward(goal, direction)) co_await NextFrame();
  transform().localPosition.x = goal;
  SetWalking(false);
  if (turnip) {
    if (grown) {
      if (Plant* p = turnip->GetComponent<Plant>()) p->SetState(Plant::kInTruck);
    }
    if (holdPos) turnip->transform().SetPosition(holdPos->transform().position());
    if (grown) SetOrder(*turnip, kLoadedOrder);
    if (goalObj) {
      turnip->transform().SetParent(&goalObj->transform(), true);
      turnip->transform().localPosition = {0.f, 0.f, 0.f};
    }
  }
  // The result is counted even if the plant object vanished on the way.
  if (Farming* g = Game()) {
    if (grown) {
      g->GrownPlant();
    } else {
      g->LostLife();
    }
  }
  collectTaskCR = {};
  aiTask = false;
}

Routine Farmer::WaterPlant(Ref<GameObject> targetTile) {
  if (SoilTile* soil = TileOf(targetTile)) soil->WaterTile();
  if (Farming* game = Game()) game->PlaySound("waterplant");
  co_await Wait(kJobWait);
  // Releases PerformUserTasks, which waits on this flag before taking the next tile.
  isUserTasking = false;
}

// ---------------------------------------------------------------- taps take over

Routine Farmer::WaterTile(Ref<GameObject> targetTile) {
  // Runs on the game's root; the farmhand is destroyed only with it.
  const Ref<Farmer> self = this;
  // Set before the wait below, so Update starts nothing new when the pickup clears aiTask.
  userTask = true;
  if (aiTaskCR) {
    StopRoutine(aiTaskCR);
    aiTaskCR = {};
  }
  while (self && collectTaskCR) co_await NextFrame();
  if (!self) co_return;
  // A tile stays queued until its watering ends, so tapping it again meanwhile adds nothing.
  if (std::find(userTaskTiles.begin(), userTaskTiles.end(), targetTile) == userTaskTiles.end())
    userTaskTiles.push_back(targetTile);
  if (!userTaskCR) userTaskCR = StartRoutine(PerformUserTasks());
}

Routine Farmer::PerformUserTasks() {
  for (;;) {
    if (userTaskTiles.empty()) {
      isUserTasking = false;
      // A routine stopped by WaterTile never reached its own reset, so the flag is cleared here.
      aiTask = false;
      userTask = false;
      userTaskCR = {};
      co_return;
    }
    isUserTasking = true;
    StartRoutine(GoToTile(userTaskTiles.front(), "Water"));
    while (isUserTasking) co_await NextFrame();
    userTaskTiles.erase(userTaskTiles.begin());
    co_await NextFrame();
  }
}

}  // namespace qv
