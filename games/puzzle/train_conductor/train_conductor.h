// Train Conductor: trains in waves of three, each of its own colour, come in from the left or the
// right after an alert marks where, and run their routes over four tracks to the station lines. A
// tap stops a train and another starts it again; when two trains touch, every train goes, a life is
// lost and a fresh wave comes 4 seconds on. A train that completes its run scores 200 and delivers
// the prize riding on its engine. The engines look ahead and warn when a running train is in the way.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/game/game.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "games/frame/prize_slots.h"

namespace qv {

struct Prefab;

/// Registers "Prefabs/Games/Train Conductor", the train and alert templates, the run clips, the art
/// and the sounds. Idempotent.
void RegisterTrainConductorGame();

class Train final : public Game {
 public:
  static constexpr float kAlertX = -3.91f;  // times the direction
  static constexpr float kEnterAfter = 2.f;
  static constexpr float kWaveRest = 0.75f * 49.f;
  static constexpr float kAlertReach = 0.5f;
  static constexpr float kNewWaveAfter = 4.f;
  static constexpr float kWarningRest = 5.f;
  static constexpr int kTrainPoints = 200;

  void Awake() override;
  void LateUpdate() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  /// The "Train" child of the train whose "Click" is the last hit tagged "TrainClick" at the point.
  GameObject* GetTouchedTrain(Vector2 pos) const;

  // ---- Called by the trains' components.
  void TrainWarning();
  void TrainCollision();
  void TrainScore(GameObject& trainScoreObj);
  void CollectPowerups(GameObject& trainObj);
  void MissedPowerups();

  /// One train: its alert at once, the train itself waitTime + 2 scaled seconds later.
  Routine SpawnTrain(std::string trainCol, int trainDir, float waitTime);

  static float GetTrainY(const std::string& trainCol, int trainDir);
  static float GetYOffset(const std::string& trainCol, int trainDir);
  const Prefab* GetTrainPref(const std::string& trainCol) const;

  // ---- Read by tests and tools.
  std::vector<GameObject*> Trains() const;
  std::vector<GameObject*> Alerts() const;
  bool IsColliding() const { return isColliding; }
  bool WaveTimerPending() const { return IsRunning(waitForTrainsCR); }
  bool CanSpawnPowerup() const { return canSpawnPowerup; }
  bool WarningResting() const { return timerWarningReset; }

 private:
  Routine SetLayers();
  void UpdateHearts();
  Routine TimerResetCR();
  void SpawnTrains();
  Routine WaitForNextTrains(float waitTime);
  Routine NewSpawns();
  Routine WaitForPassAlert(Ref<GameObject> passAlert, Ref<GameObject> passTrain);
  frame::PrizeRules Rules(bool isCoin);
  void KeepPrizeUpright(const Ref<GameObject>& prize) const;

  bool gameStarted = false;
  const Prefab* redTrainPref = nullptr;
  const Prefab* whiteTrainPref = nullptr;
  const Prefab* greenTrainPref = nullptr;
  const Prefab* pinkTrainPref = nullptr;
  const Prefab* alertPref = nullptr;
  RoutineHandle waitForTrainsCR;
  std::vector<Ref<GameObject>> spawnedTrains;
  std::vector<Ref<GameObject>> alertObjs;
  bool canSpawnPowerup = false;
  std::array<Ref<GameObject>, 3> heartObjs;
  Color heartCol;
  Color heartGoneCol;
  bool timerWarningReset = false;
  bool isColliding = false;
  std::array<float, 4> alertYs{1.64f, 0.55f, -0.54f, -1.64f};
};

}  // namespace qv
