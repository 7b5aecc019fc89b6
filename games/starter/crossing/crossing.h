// Crossing: a walker on a road of five lanes dodges the bikes, cars and lorries that drive across
// from either edge; a tap picks the lane to walk to, every vehicle that gets past scores, a touch
// costs a life. Prizes lie in the lanes and are taken by walking into them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/game/game.h"
#include "engine/math/vector.h"
#include "engine/routine/routine.h"
#include "games/frame/prize_slots.h"

namespace qv {

class Animator;
class BoxCollider2D;
class CrossingPlayer;
struct Prefab;
class SpriteRenderer;

/// Registers "Prefabs/Games/Crossing", the vehicle templates "Prefabs/Crossing/Bike", "Lorry" and
/// "Car", the edge alert "Prefabs/Earth/Alert" (unless another game registered it first), the
/// walker's animations and the painted art. Idempotent.
void RegisterCrossingGame();

/// Lane geometry shared by the game, its template and its art.
namespace crossing {
inline constexpr int kLaneCount = 5;
/// Feet height of the walker and the vehicles in lanes 0 to 4.
inline constexpr std::array<float, kLaneCount> kRoadFloats{-2.41f, -1.41f, -0.54f, 0.31f, 1.28f};
/// Height of the alerts and prizes of lanes 0 to 4.
inline constexpr std::array<float, kLaneCount> kAlertFloats{-1.89f, -1.09f, -0.23f, 0.61f, 1.62f};
/// Lower edges of the tap bands of lanes 1 to 4 (a band includes its lower edge).
inline constexpr std::array<float, kLaneCount - 1> kTapBandFloors{-1.48f, -0.66f, 0.195f, 1.02f};
/// The lane a tap at height y (in the game's frame) chooses.
int LaneForTapY(float y);
/// A lane's spot: depth follows height so that lower lanes draw in front.
Vector3 LaneSpot(int lane);
float DepthForHeight(float y);
}  // namespace crossing

class Vehicle;

class Crossing final : public Game {
 public:
  Crossing();

  void Awake() override;
  void Update() override;

  // ---- Game.
  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  // ---- Called by the walker's and the vehicles' contacts.
  /// Whether a vehicle's touch costs a life now: once per reset, and not after the last life.
  bool CanBeHit() const;
  void PlayerHit();
  void RemoveVehicle(GameObject* removeObj);
  void ScoreVehicle(Vehicle& vehicleScore);
  /// A vehicle ran over the prize object `prize` named `powerupName`.
  void MissedPowerup(const std::string& powerupName, const GameObject* prize = nullptr);
  void CollectCoin(const GameObject* prize = nullptr);
  void CollectPowerup(const GameObject* prize = nullptr);

  // ---- Queries.
  bool VehicleInLane(int laneCheck) const;
  bool CheckBehind(const Vehicle& vehicle) const;
  bool OnLaneBool() const { return onLane; }
  bool PlayerOnLane(int onLaneTest) const { return onLaneTest == currRoadInt && onLane; }

  // ---- Read by tests and the screenshot.
  int currentLane() const { return currRoadInt; }
  int targetLane() const { return targetRoadInt; }
  bool isMoving() const { return playerMoving; }
  bool clickable() const { return canClick; }
  bool prizesAllowed() const { return canSpawnPowerup; }
  bool warning() const { return isWarning; }
  bool waveTimeoutDone() const { return vehicleSpawnTimeout; }
  bool waveRunning() const { return static_cast<bool>(vehicleSpawnCR); }
  GameObject* playerObject() const { return player.Get(); }
  /// The vehicles on the road, oldest first.
  std::vector<GameObject*> vehicles() const;
  std::vector<GameObject*> alerts() const;
  /// Places one vehicle of `kind` ("Bike", "Lorry", "Car") in `lane` entering on side `dir` (+1 the
  /// right edge, -1 the left), with its alert, as a wave does; null when the lane holds a vehicle.
  GameObject* PlaceVehicle(const std::string& kind, int lane, int dir);
  /// The walker's walking speed, units per scaled second.
  static constexpr float kPlayerSpeed = 1.5f;

 private:
  void CheckLane();
  void CheckForWarning();
  void CheckVehicleSpawn();
  void MovePlayerToTarget();
  void UpdateHearts();
  void WalkTo(int lane);
  void PlayAnim(const char* state);
  void SetPlayerColor(Color c);
  /// Puts every sprite of `object` on the screen's layer, clipped to it; `sortingOrder` if given.
  void PutOnLayer(GameObject& object, std::optional<int> sortingOrder) const;
  /// Draws the lane of a prize: another prize on the road keeps it off that prize's lane and the
  /// walker's lane; a lone prize keeps off the walker's lane too.
  int DrawPrizeLane(const GameObject* other) const;
  /// How this game's prizes are placed (the shared prize slots' hooks).
  frame::PrizeRules PrizeRulesOfTheRoad();
  void StartHeartsFade();
  void SetHeartsColor(Color c);
  void PruneLists();

  Routine SetLayers();
  Routine SpawnVehicles(bool waitForSpawn);
  Routine WaitForSpawnTimeout();
  Routine WaitAlertDist(Ref<GameObject> aObj, Ref<GameObject> alertVehicle);
  Routine WaitForOffLane();
  Routine AfterWarning();
  Routine FadeAndResetPlayer();
  Routine FadeHearts();
  Routine UpdateHeartCR();

  bool gameStarted = false;
  bool canClick = false;
  bool playerMoving = false;
  Ref<GameObject> player;
  Vector3 playerTarget;
  int currRoadInt = 2;
  int targetRoadInt = 0;
  std::array<float, crossing::kLaneCount> roadFloats = crossing::kRoadFloats;
  std::array<float, crossing::kLaneCount> alertFloats = crossing::kAlertFloats;
  const Prefab* lorryPref = nullptr;
  const Prefab* carPref = nullptr;
  const Prefab* bikePref = nullptr;
  const Prefab* alertPref = nullptr;
  Ref<GameObject> heartHolder;
  std::array<Ref<GameObject>, 3> heartObjs;
  bool onLane = true;
  int playerDir = 0;
  std::vector<Ref<GameObject>> vehicleObjs;
  std::vector<Ref<GameObject>> alertObjs;
  bool canSpawnPowerup = false;
  bool isWarning = false;
  bool vehicleSpawnTimeout = false;
  RoutineHandle vehicleSpawnCR;

  // Beside the named fields: a hit already counted since the last reset (two vehicles can touch the
  // walker in one physics step), and the running hearts fade (a new showing of the hearts stops it,
  // so that an older fade does not hide them early).
  bool hitPending = false;
  RoutineHandle heartsFadeCR;
  Ref<SpriteRenderer> playerSprite;
  Ref<BoxCollider2D> playerCollider;
  Ref<Animator> playerAnimator;
};

/// Speeds (units per scaled second) and score distances of the three vehicle kinds.
struct VehicleKind {
  const char* name;
  float speed;
  float scoreX;
};
inline constexpr VehicleKind kBikeKind{"Bike", 0.45f, 1.6f};
inline constexpr VehicleKind kLorryKind{"Lorry", 0.3f, 3.41f};
inline constexpr VehicleKind kCarKind{"Car", 0.6f, 2.37f};

}  // namespace qv
