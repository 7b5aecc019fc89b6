// Earth Defence: the Earth sits in the middle of the screen; one rock at a time drifts in from a
// random side, announced by an alert on the screen's edge that grows as the rock nears. A tap
// fires a rocket towards the tapped point once the reload bar is full. A rock shot down on screen
// scores 100 and wins its prizes; one that reaches the Earth costs a life, loses its prizes and
// cracks the Earth further. The run ends when the explosion of the last life's rock has ended.
#pragma once

#include <string>
#include <vector>

#include "core/game/game.h"
#include "engine/math/vector.h"
#include "games/frame/prize_slots.h"

namespace qv {

struct Prefab;
class Sprite;

/// Registers the template "Prefabs/Games/Earth Defence", the rock, alert, rocket and explosion
/// templates, the art and the sounds. Idempotent.
void RegisterEarthDefenceGame();

class Earth final : public Game {
 public:
  static constexpr int kRockPoints = 100;
  static constexpr float kAlertRay = 20.f;
  static constexpr float kBeyondAlert = 3.f;
  static constexpr float kOnScreenAt = 1.25f;
  static constexpr float kWarnAt = 3.f;
  static constexpr float kRocketFrom = 1.f;
  static constexpr float kReloadRate = 0.3f;
  static constexpr float kBarWidth = 0.1562515f;
  static constexpr float kPrizeScale = 0.6f;
  /// After the explosion's length and this much more, a rock whose clip never ended goes anyway.
  static constexpr float kExplodeSlack = 0.5f;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  // ---- Called by the rock.
  void AsteroidScore(Vector2 textPos);
  void CollectPowerups() { frame::CollectPrizes(*this); }
  void NoSpawnPowerups() { canSpawnPowerup = false; }
  void DestroyAsteroid();
  /// The rock began to explode: it goes by its clip's end, or after the clip's length at the latest.
  void AsteroidExploding(GameObject& rock);
  void UpdateDamage();
  void MissedPowerups() { frame::MissPrizes(*this); }

  // ---- Read-only views for the game's checks.
  GameObject* rock() const { return spawnedRock.Get(); }
  GameObject* alert() const { return spawnedAlert.Get(); }
  GameObject* earthObj() const { return earth.Get(); }
  GameObject* bar() const { return powerBar.Get(); }
  float fullBar() const { return barFullY; }
  bool canClickNow() const { return canClick; }
  bool canSpawnPowerupNow() const { return canSpawnPowerup; }
  const Sprite* damageSprite(int index) const;

 private:
  void SetAlertSize();
  void SpawnRocket(Vector2 clickPos);
  Routine SpawnAsteroid(bool initialSpawn);
  Routine ReloadTimer();
  Routine DestroyWhenClipFails(Ref<GameObject> rock);

  bool gameStarted = false;
  bool canClick = false;
  const Prefab* rockPref = nullptr;
  const Prefab* alertPref = nullptr;
  const Prefab* rocketPref = nullptr;
  Ref<GameObject> earth;
  std::vector<const Sprite*> dmgSprites;
  Ref<GameObject> powerBar;
  float barFullY = 1.f;
  bool isSpawning = false;
  Ref<GameObject> spawnedRock;
  Ref<GameObject> spawnedAlert;
  bool showWarning = false;
  bool canSpawnPowerup = false;
  bool runEnded = false;
  frame::PrizeRules coinRules, powerRules;
};

}  // namespace qv
