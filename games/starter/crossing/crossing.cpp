/*
 * Runs a road-crossing game: taps pick a lane, the walker moves there step by step, and waves of
 * vehicles drive across with an alert at the edge they enter from. Update moves the walker first,
 * then decides on a new wave, then checks for danger, so warnings use the lane reached in the same
 * frame. The walker's lane is held by currRoadInt together with onLane, which is false between
 * lanes. Timed work (off-lane delay, waves, alerts, hit reset, heart fades) runs in routines that
 * meet Update only through shared flags and handles, so the order in which those are set matters.
 */
#include "games/starter/crossing/crossing.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/prize_slots.h"
#include "games/frame/scoring.h"
#include "games/starter/crossing/crossing_content.h"
#include "games/starter/crossing/crossing_player.h"
#include "games/starter/crossing/vehicle.h"

namespace qv {

namespace crossing {

int LaneForTapY(float y) {
  int lane = 0;
  for (float floor : kTapBandFloors)
    if (y >= floor) ++lane;
  return lane;
}

// Lane 0 at -2.41 gets -2.205 and lane 4 at 1.28 gets -0.36, so a lower spot has the smaller z.
float DepthForHeight(float y) { return y * 0.5f - 1.f; }

// An out-of-range lane is clamped to the nearest edge lane instead of indexing past the table. x
// is 0 for each lane, so the walker only ever moves up and down.
Vector3 LaneSpot(int lane) {
  const float y = kRoadFloats[static_cast<size_t>(std::clamp(lane, 0, kLaneCount - 1))];
  return {0.f, y, DepthForHeight(y)};
}

}  // namespace crossing

namespace {

using crossing::DepthForHeight;
using crossing::kLaneCount;
using crossing::LaneSpot;

// Two points count as one when they lie closer than this (squared distance), the tolerance the
// platform's vector comparison uses; a straight move that stops at its goal always reaches it.
constexpr float kSamePointSqr = 1e-10f;
// The limit is on the squared distance, so it stands for 0.00001 units.
bool SamePoint(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < kSamePointSqr; }

constexpr float kLanePassTolerance = 0.1f;   // how near a lane's height counts as passing it
constexpr float kOffLaneDelay = 0.1f;        // a lane left or passed still counts for this long
constexpr float kWarningDistance = 4.f;      // a coming vehicle nearer than this in x warns
constexpr float kWarningRest = 5.f;          // seconds between two warnings
constexpr float kWaveRest = 5.f;             // seconds after a wave before the next may start
constexpr int kWaveWaitMin = 1, kWaveWaitEnd = 3;  // a wave waits a whole 1 or 2 seconds
constexpr float kVehicleStartX = 8.f;        // off the screen's edge
constexpr float kAlertX = 3.72f;             // inside the screen's edge
// Measured along world x only, see WaitAlertDist.
constexpr float kAlertReach = 1.f;           // world distance at which the vehicle takes the alert's place
constexpr int kVehiclePoints = 100;
constexpr float kPointTextTime = 1.f;
constexpr float kFadeTime = 1.f;
constexpr float kHiddenTime = 2.f;
constexpr float kHeartsShownAfterReset = 1.f;
constexpr float kPrizesBackAfterHearts = 2.f;
constexpr float kHeartsShownForLife = 1.f;
constexpr Vector3 kResetSpot{0.f, -0.34f, -1.17f};  // a little above lane 2's spot
constexpr int kResetLane = 2;
constexpr int kAlertOrder = 5;
constexpr int kPrizeOrder = 0;
const Color kHeartRed{1.f, 0.f, 0.f, 1.f};

}  // namespace

Crossing::Crossing() = default;

// Looks up the walker, its components and hearts once; later code goes through these references
// and checks each one, so a template without one of them still runs. Taps stay blocked until
// StartLevel sets canClick.
void Crossing::Awake() {
  if (Transform* p = transform().Find("Player")) {
    player = &p->gameObject();
    playerSprite = p->gameObject().GetComponent<SpriteRenderer>();
    playerCollider = p->gameObject().GetComponent<BoxCollider2D>();
    playerAnimator = p->gameObject().GetComponent<Animator>();
  }
  lorryPref = Resources::Load<Prefab>("Prefabs/Crossing/Lorry");
  carPref = Resources::Load<Prefab>("Prefabs/Crossing/Car");
  bikePref = Resources::Load<Prefab>("Prefabs/Crossing/Bike");
  alertPref = Resources::Load<Prefab>("Prefabs/Earth/Alert");
  if (GameObject* p = player.Get()) {
    p->transform().localPosition = LaneSpot(kResetLane);
    // The walker stands on its spot, so a tap on its own lane leaves it there.
    playerTarget = p->transform().localPosition;
    if (Transform* h = p->transform().Find("Hearts")) {
      heartHolder = &h->gameObject();
      // The heart children are named "1" to "3", while heartObjs counts from 0.
      for (size_t i = 0; i < heartObjs.size(); ++i)
        if (Transform* heart = h->Find(std::to_string(i + 1))) heartObjs[i] = &heart->gameObject();
    }
  }
  UpdateHearts();
  StartRoutine(SetLayers());
  InitText();
  InitTutorial();
  SetGameState("Tutorial");
}

void Crossing::Update() {
  if (playerMoving) MovePlayerToTarget();
  CheckVehicleSpawn();
  if (onLane) CheckForWarning();
}

// ---- Taps and walking.

void Crossing::Click(Vector2 pos) {
  // canClick is false before the level starts and from a hit until the walker is back on the road.
  if (!canClick) return;
  GameObject* p = player.Get();
  if (!p) return;
  // The band floors are heights in the game's own frame, so the tap is converted before it is
  // compared.
  const Vector3 local = transform().InverseTransformPoint({pos.x, pos.y, 0.f});
  const int lane = crossing::LaneForTapY(local.y);
  const Vector3 at = p->transform().localPosition;
  // currRoadInt is the last lane reached or passed, not the target, so this branch covers both a
  // walker standing there and one that has just left it.
  if (lane == currRoadInt) {
    if (SamePoint(at, playerTarget)) return;
    // Walking away from this lane: turn back to it.
    onLane = false;
    WalkTo(lane);
    // The direction comes from the height here, because the lane numbers are equal and cannot tell
    // which side the walker is on.
    playerDir = at.y < roadFloats[static_cast<size_t>(lane)] ? 1 : -1;
    return;
  }
  WalkTo(lane);
  // Started after WalkTo, which sets playerMoving: the routine takes the walker off its lane only
  // if it is still moving when the delay ends.
  StartRoutine(WaitForOffLane());
  playerDir = currRoadInt < lane ? 1 : -1;
}

void Crossing::WalkTo(int lane) {
  targetRoadInt = lane;
  playerTarget = LaneSpot(lane);
  PlayAnim("Walking");
  playerMoving = true;
}

// MoveTowards does not overshoot, so the last step lands on the target and the arrival test holds.
// Arrival is the only place where the target lane becomes the current one; lanes on the way are
// handled by CheckLane.
void Crossing::MovePlayerToTarget() {
  GameObject* p = player.Get();
  if (!p) return;
  Transform& t = p->transform();
  t.localPosition = Vector3::MoveTowards(t.localPosition, playerTarget, kPlayerSpeed * Time::deltaTime);
  CheckLane();
  if (SamePoint(t.localPosition, playerTarget)) {
    playerMoving = false;
    PlayAnim("Idle");
    onLane = true;
    currRoadInt = targetRoadInt;
  }
}

// Makes a lane that the walker merely crosses count as its lane for a moment. Walking from 0 to 3,
// lane 1 becomes current at about y = -1.51, then the off-lane delay runs and lane 2 is next in
// turn.
void Crossing::CheckLane() {
  GameObject* p = player.Get();
  if (!p) return;
  const int next = std::clamp(currRoadInt + playerDir, 0, kLaneCount - 1);
  // The target lane is left to MovePlayerToTarget, so the walker counts as on it at arrival and
  // not 0.1 earlier.
  if (next == targetRoadInt) return;
  // The window is 0.2 high in all, so a single step has to be shorter than that to be sure of
  // landing in it. At 1.5 units per second and 60 frames per second a step is 0.025; keep this in
  // mind when changing kPlayerSpeed.
  if (std::fabs(p->transform().localPosition.y - roadFloats[static_cast<size_t>(next)]) < kLanePassTolerance &&
      !onLane) {
    onLane = true;
    currRoadInt = next;
    StartRoutine(WaitForOffLane());
  }
}

Routine Crossing::WaitForOffLane() {
  co_await Wait(kOffLaneDelay);
  // A walker that already stands on a lane again (it turned back within the delay) stays on it.
  if (playerMoving) onLane = false;
}

void Crossing::PlayAnim(const char* state) {
  if (Animator* a = playerAnimator.Get()) a->Play(state);
}

// ---- Danger warnings.

bool Crossing::CheckBehind(const Vehicle& vehicle) const {
  // True while the vehicle has yet to reach the walker. A vehicle with dir +1 starts at x = +8 and
  // comes from the right, so it is still coming while its x is the greater; for -1 the comparison
  // is reversed.
  const GameObject* p = player.Get();
  if (!p) return false;
  const float vx = vehicle.transform().localPosition.x;
  const float px = p->transform().localPosition.x;
  if (std::fabs(vehicle.GetDir() - 1.f) <= Mathf::Epsilon) return vx > px;
  return vx < px;
}

void Crossing::CheckForWarning() {
  GameObject* p = player.Get();
  if (!p) return;
  // References to destroyed vehicles are dropped before the loop reads them.
  PruneLists();
  for (const Ref<GameObject>& ref : vehicleObjs) {
    GameObject* v = ref.Get();
    Vehicle* vehicle = v ? v->GetComponent<Vehicle>() : nullptr;
    if (!vehicle || vehicle->GetLane() != currRoadInt) continue;
    // isWarning is set by the first match, so several vehicles close at once give one warning, and
    // the next can come only after AfterWarning clears the flag.
    if (std::fabs(v->transform().localPosition.x - p->transform().localPosition.x) < kWarningDistance && !isWarning &&
        CheckBehind(*vehicle)) {
      isWarning = true;
      // The main text stays as the template holds it; the handle is not kept.
      frame::DangerWarning(*this);
      StartRoutine(AfterWarning());
    }
  }
}

Routine Crossing::AfterWarning() {
  co_await Wait(kWarningRest);
  isWarning = false;
}

// ---- Waves of vehicles.

void Crossing::PruneLists() {
  std::erase_if(vehicleObjs, [](const Ref<GameObject>& r) { return !Alive(r); });
  std::erase_if(alertObjs, [](const Ref<GameObject>& r) { return !Alive(r); });
}

bool Crossing::VehicleInLane(int laneCheck) const {
  for (const Ref<GameObject>& ref : vehicleObjs) {
    if (!Alive(ref)) continue;
    if (const Vehicle* v = ref.Get()->GetComponent<Vehicle>(); v && v->GetLane() == laneCheck) return true;
  }
  return false;
}

std::vector<GameObject*> Crossing::vehicles() const {
  std::vector<GameObject*> out;
  for (const Ref<GameObject>& r : vehicleObjs)
    if (Alive(r)) out.push_back(r.Get());
  return out;
}

std::vector<GameObject*> Crossing::alerts() const {
  std::vector<GameObject*> out;
  for (const Ref<GameObject>& r : alertObjs)
    if (Alive(r)) out.push_back(r.Get());
  return out;
}

// Called each frame. The draw is 0 or 1 and must equal the number of vehicles left, so a wave can
// start on a road with none or one, at even odds per frame, and not with two or more. The flag
// stays false until a first wave has run its rest, so nothing starts here before StartLevel.
void Crossing::CheckVehicleSpawn() {
  PruneLists();
  const int draw = Random::Range(0, 2);
  if (draw == static_cast<int>(vehicleObjs.size()) && !vehicleSpawnCR && vehicleSpawnTimeout) {
    vehicleSpawnTimeout = false;
    vehicleSpawnCR = StartRoutine(SpawnVehicles(true));
  }
}

void Crossing::PutOnLayer(GameObject& object, std::optional<int> sortingOrder) const {
  frame::PutOnScreenLayer(*this, object, sortingOrder);
}

// dir has to be +1 or -1, since it is multiplied into the start positions of both vehicle and
// alert. A kind that is neither bike nor lorry uses the car template. Returns null, with nothing
// created, for a bad lane, an occupied lane or an absent template.
GameObject* Crossing::PlaceVehicle(const std::string& kind, int lane, int dir) {
  if (lane < 0 || lane >= kLaneCount || VehicleInLane(lane)) return nullptr;
  const Prefab* prefab = kind == kBikeKind.name ? bikePref : kind == kLorryKind.name ? lorryPref : carPref;
  if (!prefab) {
    Debug::LogWarning(Str("While placing a vehicle in: ", gameObject().name, " no template for ", kind));
    return nullptr;
  }
  const float y = roadFloats[static_cast<size_t>(lane)];
  GameObject* made = Instantiate(*prefab, &transform());
  made->transform().localPosition = {static_cast<float>(dir) * kVehicleStartX, y, DepthForHeight(y)};
  PutOnLayer(*made, std::nullopt);
  Vehicle* vehicle = made->GetComponent<Vehicle>();
  if (vehicle) vehicle->SetDir(dir, kind, lane);
  vehicleObjs.push_back(made);

  if (alertPref) {
    const float ay = alertFloats[static_cast<size_t>(lane)];
    GameObject* alert = Instantiate(*alertPref, &transform());
    alert->transform().localPosition = {static_cast<float>(dir) * kAlertX, ay,
                                        kind == kBikeKind.name ? 0.f : DepthForHeight(ay)};
    PutOnLayer(*alert, kAlertOrder);
    alertObjs.push_back(alert);
    // The alert is tied to this one vehicle and is removed when the vehicle comes near it or is
    // gone.
    StartRoutine(WaitAlertDist(alert, made));
  }
  return made;
}

// Builds one wave: a bike on an outer lane, a lorry and a car on two different inner lanes, and a
// second car if fewer than three were placed. Lanes still holding a vehicle from an earlier wave
// are skipped, so a wave may place fewer.
Routine Crossing::SpawnVehicles(bool waitForSpawn) {
  if (waitForSpawn) co_await Wait(static_cast<float>(Random::Range(kWaveWaitMin, kWaveWaitEnd)));
  // Maps the draw 0 or 1 to -1 or +1.
  const auto randomDir = [] { return 2 * Random::Range(0, 2) - 1; };
  int placed = 0;

  // Bikes use only the outer lanes 0 and 4.
  const int bikeLane = Random::value() > 0.5f ? kLaneCount - 1 : 0;
  if (!VehicleInLane(bikeLane) && PlaceVehicle(kBikeKind.name, bikeLane, randomDir())) ++placed;

  // The upper bound is excluded, so the inner lanes 1 to 3 are drawn.
  const int lorryLane = Random::Range(1, 4);
  if (!VehicleInLane(lorryLane) && PlaceVehicle(kLorryKind.name, lorryLane, randomDir())) ++placed;

  int carLane = Random::Range(1, 4);
  while (carLane == lorryLane) carLane = Random::Range(1, 4);
  if (!VehicleInLane(carLane) && PlaceVehicle(kCarKind.name, carLane, randomDir())) ++placed;

  if (placed <= 2) {
    // Lorry and car lanes differ, so exactly one inner lane is left and the loop ends on it: with
    // the lorry in 2 and the car in 1 it is 3.
    int secondLane = Random::Range(1, 4);
    while (secondLane == lorryLane || secondLane == carLane) secondLane = Random::Range(1, 4);
    if (!VehicleInLane(secondLane)) PlaceVehicle(kCarKind.name, secondLane, randomDir());
  }

  // The rest is counted from here, and clearing the handle below opens the other gate in
  // CheckVehicleSpawn. With 5 seconds of rest and a wait of 1 or 2, that method's next wave
  // appears 6 seconds later at the soonest.
  StartRoutine(WaitForSpawnTimeout());
  vehicleSpawnCR = {};
}

Routine Crossing::WaitForSpawnTimeout() {
  co_await Wait(kWaveRest);
  vehicleSpawnTimeout = true;
}

Routine Crossing::WaitAlertDist(Ref<GameObject> aObj, Ref<GameObject> alertVehicle) {
  // Both objects can be destroyed while this waits, so they are checked again each frame. If the
  // vehicle goes first, the loop ends and the alert is removed too.
  while (Alive(aObj) && Alive(alertVehicle) &&
         std::fabs(aObj.Get()->transform().position().x - alertVehicle.Get()->transform().position().x) > kAlertReach)
    co_await NextFrame();
  if (Alive(aObj)) {
    GameObject* a = aObj.Get();
    std::erase_if(alertObjs, [a](const Ref<GameObject>& r) { return r.Get() == a; });
    Destroy(a);
  }
}

void Crossing::RemoveVehicle(GameObject* removeObj) {
  if (!removeObj) return;
  // Taken off the list before it is destroyed, so the lane and the vehicle count are free at once.
  std::erase_if(vehicleObjs, [removeObj](const Ref<GameObject>& r) { return r.Get() == removeObj; });
  Destroy(removeObj);
}

void Crossing::ScoreVehicle(Vehicle& vehicleScore) {
  Transform* points = vehicleScore.transform().Find("Points");
  // The score text appears at the "Points" child if the vehicle has one, otherwise at the vehicle
  // itself.
  const Vector3 at = points ? points->position() : vehicleScore.transform().position();
  frame::Score(*this, kVehiclePoints, {at.x, at.y},
               frame::ScoreShow{.colour = Color::white(), .showTime = kPointTextTime, .numberFirst = true});
}

// ---- Hits and lives.

bool Crossing::CanBeHit() const { return !hitPending && Lives > 0; }

// hitPending is set before anything else, so a second vehicle touching the walker in the same step
// costs no further life. It is cleared in FadeAndResetPlayer once the walker is back.
void Crossing::PlayerHit() {
  if (!CanBeHit()) return;
  hitPending = true;
  canClick = false;
  playerMoving = false;
  canSpawnPowerup = false;
  // A walker that is fading out is on no lane: nothing warns it until it is back.
  onLane = false;
  LostLife();
  StartRoutine(FadeAndResetPlayer());
}

// The hearts are brought up when the walker comes back, not at the hit.
void Crossing::LostLife() { frame::LoseLife(*this); }

void Crossing::ExtraLife() {
  frame::GainLife(*this);
  StartRoutine(UpdateHeartCR());
}

void Crossing::SetPlayerColor(Color c) {
  if (SpriteRenderer* s = playerSprite.Get()) s->color = c;
}

// Runs the whole return after a hit: 1 second of fading, 2 hidden, then the walker is back and can
// be moved and hit. The hearts show for 1 second more, and 2 seconds after their fade begins
// prizes are allowed and a wave starts, about 6 seconds after the hit.
Routine Crossing::FadeAndResetPlayer() {
  if (BoxCollider2D* c = playerCollider.Get()) c->SetEnabled(false);
  for (float t = 0.f; t < kFadeTime;) {
    SetPlayerColor(Color::Lerp(Color::white(), Color::clear(), t / kFadeTime));
    t += Time::deltaTime;
    co_await NextFrame();
  }
  // The loop ends before painting the full fade, so the last colour is set here.
  SetPlayerColor(Color::clear());
  if (GameObject* p = player.Get()) p->SetActive(false);
  co_await Wait(kHiddenTime);

  // Moved while inactive, so the walker is not seen jumping. playerTarget is left as it was, and
  // since this spot is no lane's spot, a tap on lane 2 walks the walker down onto it.
  if (GameObject* p = player.Get()) p->transform().localPosition = kResetSpot;
  currRoadInt = targetRoadInt = kResetLane;
  playerMoving = false;
  SetPlayerColor(Color::white());
  if (GameObject* p = player.Get()) p->SetActive(true);
  PlayAnim("Idle");
  if (BoxCollider2D* c = playerCollider.Get()) c->SetEnabled(true);
  hitPending = false;
  // A fade still running from an earlier showing would recolour and hide the hearts that are about
  // to appear.
  StopRoutine(heartsFadeCR);
  heartsFadeCR = {};
  SetHeartsColor(kHeartRed);
  if (GameObject* h = heartHolder.Get()) h->SetActive(true);
  UpdateHearts();
  canClick = true;
  co_await Wait(kHeartsShownAfterReset);

  StartHeartsFade();
  co_await Wait(kPrizesBackAfterHearts);

  canSpawnPowerup = true;
  // This wave skips the count and rest checks of CheckVehicleSpawn but still waits its 1 or 2
  // seconds.
  vehicleSpawnCR = StartRoutine(SpawnVehicles(true));
  vehicleSpawnTimeout = false;
  onLane = true;
}

// ---- Hearts.

void Crossing::UpdateHearts() {
  // More lives than heart objects show as a full row, and a negative count as none.
  const int shown = std::clamp(Lives, 0, static_cast<int>(heartObjs.size()));
  for (size_t i = 0; i < heartObjs.size(); ++i) {
    GameObject* h = heartObjs[i].Get();
    if (!h) continue;
    const int index = static_cast<int>(i);
    h->SetActive(index < shown);
    Vector3& at = h->transform().localPosition;
    // The position depends on how many hearts are shown, so the row is laid out again whenever the
    // count changes.
    if (index < shown) at.x = crossing::HeartX(index, shown);
  }
}

void Crossing::SetHeartsColor(Color c) {
  for (const Ref<GameObject>& h : heartObjs)
    if (GameObject* heart = h.Get())
      if (auto* s = heart->GetComponent<SpriteRenderer>()) s->color = c;
}

void Crossing::StartHeartsFade() {
  StopRoutine(heartsFadeCR);
  heartsFadeCR = StartRoutine(FadeHearts());
}

Routine Crossing::FadeHearts() {
  for (float t = 0.f; t < kFadeTime;) {
    SetHeartsColor(Color::Lerp(kHeartRed, Color::clear(), t / kFadeTime));
    t += Time::deltaTime;
    co_await NextFrame();
  }
  if (GameObject* h = heartHolder.Get()) h->SetActive(false);
  // Back to full red once hidden, so that the next showing does not start transparent.
  SetHeartsColor(kHeartRed);
  heartsFadeCR = {};
}

Routine Crossing::UpdateHeartCR() {
  StopRoutine(heartsFadeCR);
  heartsFadeCR = {};
  SetHeartsColor(kHeartRed);
  if (GameObject* h = heartHolder.Get()) h->SetActive(true);
  UpdateHearts();
  co_await Wait(kHeartsShownForLife);
  StartHeartsFade();
}

// ---- Prizes.

void Crossing::StartLevel() {
  gameStarted = true;
  canClick = true;
  // The first wave comes without the wait.
  vehicleSpawnCR = StartRoutine(SpawnVehicles(false));
  vehicleSpawnTimeout = false;
  StartHeartsFade();
  canSpawnPowerup = true;
}

frame::PrizeRules Crossing::PrizeRulesOfTheRoad() {
  frame::PrizeRules rules;
  // The hooks capture this game by pointer, so the rules must not be used after it is destroyed.
  rules.mayHost = [this] { return canSpawnPowerup && gameStarted; };
  // Both prizes lie on the road, in the middle of a lane.
  rules.place = [this](GameObject& prize, GameObject&, GameObject* other) {
    PutOnLayer(prize, kPrizeOrder);
    // Prizes lie at the alert height, not the feet height. In lane 2 that gives z = -1.115 against
    // the walker's -1.27, so the walker is drawn in front.
    const float y = alertFloats[static_cast<size_t>(DrawPrizeLane(other))];
    prize.transform().localPosition = {0.f, y, DepthForHeight(y)};
  };
  rules.sortingOrder = kPrizeOrder;
  rules.sound = frame::PrizeSound::BeforeCreating;
  return rules;
}

void Crossing::SpawnPowerup(const std::string& powerupName) {
  frame::RequestPowerup(*this, powerupName, PrizeRulesOfTheRoad());
}

void Crossing::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, PrizeRulesOfTheRoad()); }

// Redraws until the lane is allowed. At most two of the five lanes are ruled out, so the loops
// always have a lane to end on.
int Crossing::DrawPrizeLane(const GameObject* other) const {
  int lane = Random::Range(0, kLaneCount);
  if (other) {
    const float otherY = other->transform().localPosition.y;
    // The other prize's lane is recognised by its height, which works because prizes are placed at
    // exactly these values.
    while (Mathf::Approximately(alertFloats[static_cast<size_t>(lane)], otherY) || lane == currRoadInt)
      lane = Random::Range(0, kLaneCount);
  } else {
    // A lone prize in the walker's own lane would lie on the walker and be taken without a step.
    while (lane == currRoadInt) lane = Random::Range(0, kLaneCount);
  }
  return lane;
}

// Each prize is settled once: a second contact with it in the same step (or a contact with an
// object that is not this game's prize) reports nothing.
void Crossing::CollectCoin(const GameObject* prize) {
  // A null prize skips the check and settles whichever coin is out.
  if (prize && prize != spawnedCoin.Get()) return;
  frame::CollectCoin(*this);
}

void Crossing::CollectPowerup(const GameObject* prize) {
  if (prize && prize != spawnedPower.Get()) return;
  frame::CollectPowerup(*this);
}

void Crossing::MissedPowerup(const std::string& powerupName, const GameObject* prize) {
  // The name picks the slot to compare with: "Coin" is the coin's, any other name the power-up's.
  if (powerupName == "Coin") {
    if (prize && prize != spawnedCoin.Get()) return;
    frame::MissCoin(*this);
    return;
  }
  if (prize && prize != spawnedPower.Get()) return;
  frame::MissPowerup(*this);
}

// ---- Layers.

Routine Crossing::SetLayers() {
  // The road, the walker and its hearts go on the screen's layer, clipped to it; the overlay and
  // the texts are the base's.
  co_await frame::WaitForLayer(*this, [this] {
    frame::PutGameOnScreenLayer(*this);
  });
}

// ---- The walker's contacts.

void CrossingPlayer::OnTriggerEnter2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  // Coins and power-ups share this tag; the object's name tells them apart below.
  if (!o.CompareTag("Powerup")) return;
  Crossing* game = gameObject().GetComponentInParent<Crossing>();
  if (!game) return;
  if (o.name == "Coin") {
    game->CollectCoin(&o);
  } else {
    game->CollectPowerup(&o);
  }
}

}  // namespace qv
