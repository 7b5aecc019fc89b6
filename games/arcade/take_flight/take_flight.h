// Take Flight: a bird flies up the sky in one of three lanes. Waves come one at a time: storm
// clouds that drift down from the top, or two ducks that rise from below after a warning and leave
// one lane free. A tap sends the bird to the lane under it; a wave that misses the bird scores, one
// that touches it costs a life. Prizes fall down the lanes and are taken by flying into them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/game/game.h"
#include "games/frame/prize_slots.h"

namespace qv {

struct Prefab;

/// Registers the template "Prefabs/Games/Take Flight", the cloud, duck and alert templates, the
/// art and the sounds. Idempotent.
void RegisterTakeFlightGame();

class Bird final : public Game {
 public:
  static constexpr int kCloudPoints = 100;
  static constexpr int kDuckPoints = 200;
  static constexpr float kTopY = 3.66f;        // where clouds and prizes enter, ducks leave
  static constexpr float kBottomY = -3.66f;    // where ducks enter, clouds leave
  static constexpr float kCloudScoreY = -3.f;
  static constexpr float kDuckScoreY = -1.f;
  static constexpr float kDuckNoiseY = -2.5f;
  static constexpr float kPrizeMissY = -2.75f;
  static constexpr float kAlertY = -1.8f;
  static constexpr float kLaneEdge = 1.4066666f;  // taps beyond it choose a side lane
  static constexpr float kBgResetBelow = -9.58f;
  static constexpr float kBgResetTo = 18.54f;
  static constexpr float kCloudStandTime = 3.f;
  static constexpr float kCloudPrizeDelay = 4.f;
  static constexpr float kAlertTime = 3.f;
  static constexpr float kDuckDelay = 0.5f;
  static constexpr float kDuckPrizeDelay = 1.f;
  static constexpr float kPrizeHoldBack = 2.f;  // a placed prize holds the next wave back so long
  static constexpr float kWarningRayStart = 1.f;   // world units above the bird
  static constexpr float kWarningRayLength = 1.75f;  // world units
  static constexpr float kPointTextRise = 1.4f;    // world units above the bird
  static constexpr int kFullLives = 3;

  void Awake() override;
  void Update() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  // ---- Called by the bird's contacts.
  void HitCloud();
  void HitDuck();
  void CollectPowerup(const std::string& powerupName);

  // ---- Read-only views for the game's checks.
  bool gameStartedNow() const { return gameStarted; }
  bool canSpawnPowerNow() const { return canSpawnPower; }
  bool waveInProgress() const { return spawningObstacle; }
  bool cloudsMovingNow() const { return cloudsMoving; }
  bool ducksMovingNow() const { return ducksMoving; }
  bool holdingBackWaves() const { return coinInterrupt || powerInterrupt; }
  int cloudWavesSinceDucks() const { return spawnInt; }
  int laneChosen() const { return birdPos; }
  const std::vector<Ref<GameObject>>& clouds() const { return spawnedClouds; }
  const std::vector<Ref<GameObject>>& ducks() const { return spawnedDucks; }
  const std::vector<Ref<GameObject>>& alerts() const { return alertList; }
  GameObject* birdObject() const { return bird.Get(); }
  GameObject* egg(int i) const { return eggList[static_cast<size_t>(i)].Get(); }
  static constexpr std::array<float, 3> kLaneX{-2.9f, 0.f, 2.9f};

 private:
  Routine SetLayers();
  void MoveLevel();
  void CheckBGs();
  void SpawnObstacle();
  Routine CloudSpawn();
  void SpawnClouds();
  GameObject* MakeCloud(const Prefab& pref, float x);
  void MoveClouds();
  void CheckDuckSeeCloud();
  void EndCloudWave();
  Routine DuckSpawn();
  void SpawnDucks();
  void MoveDucks();
  void EndDuckWave();
  Routine DuckNoiseCR();
  Routine MoveBird();
  Routine SpawnCoinCR();
  Routine SpawnPowerupCR(std::string powerupName);
  void MovePowers();
  void ScoreWave(int points);
  void TintEgg(int index, Color c);
  /// The prize rules for the lane draw, once the game may host (see SpawnCoinCR).
  frame::PrizeRules LaneRules();

  Ref<GameObject> bg1, bg2, bird;
  std::vector<const Prefab*> cloudPrefs;
  const Prefab* bigCloudPref = nullptr;
  const Prefab* duckPref = nullptr;
  const Prefab* alertPref = nullptr;
  std::array<Ref<GameObject>, 3> eggList;

  bool spawningObstacle = false;
  int spawnInt = 0;
  std::vector<Ref<GameObject>> spawnedClouds;
  bool cloudsMoving = false;
  bool cloudWarning = false;
  bool cloudsHit = false;
  bool cloudScore = false;
  float cloudSpeed = 0.3f;
  std::vector<Ref<GameObject>> spawnedDucks;
  bool ducksMoving = false;
  bool ducksHit = false;
  bool duckScore = false;
  bool duckNoise = false;
  float duckSpeed = 4.f;
  std::vector<Ref<GameObject>> alertList;
  std::array<float, 2> bigCloudPositions{-kLaneEdge, kLaneEdge};
  float levelMoveSpeed = 0.2f;
  int birdPos = 0;
  int prevBirdPos = 0;
  RoutineHandle moveBirdCR;
  float birdSpeed = 2.5f;
  float initBirdSpeed = 2.5f;
  bool canSpawnPower = false;
  bool coinInterrupt = false;
  bool powerInterrupt = false;
  bool gameStarted = false;
  int chosenLane = 1;  // the lane the prize being placed drew
};

}  // namespace qv
