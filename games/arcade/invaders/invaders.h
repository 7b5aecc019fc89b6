// Invaders: a wave of twelve enemy ships marches sideways above the player's ship, drops a step
// and turns at each side wall and speeds up with every kill and drop. The ship fires by itself
// every six seconds; a tap moves it sideways. Enemies aim shots at the ship, announced by a
// warning. A kill scores 80, the wave's last 1000 and a fresh wave; a hit costs a life and shows on
// the ship. Prizes ride on enemies, won with their carrier and lost at every hit.
#pragma once

#include <string>
#include <vector>

#include "core/game/game.h"
#include "engine/math/vector.h"
#include "games/frame/prize_slots.h"

namespace qv {

struct Prefab;
class Sprite;

/// Registers the template "Prefabs/Games/Invaders", the enemy and bullet templates, the art and
/// the sounds. Idempotent.
void RegisterInvadersGame();

class Invaders final : public Game {
 public:
  static constexpr int kWaveSize = 12;
  static constexpr int kColumns = 4;
  static constexpr int kRows = 3;
  static constexpr int kKillPoints = 80;
  static constexpr int kWavePoints = 1000;
  static constexpr float kShipY = -1.8f;
  static constexpr float kShipReach = 3.6f;
  static constexpr float kShipSpeed = 2.f;
  static constexpr float kFireEvery = 6.f;
  static constexpr float kStartSpeed = 0.1f;
  static constexpr float kKillSpeedUp = 0.025f;
  static constexpr float kDropSpeedUp = 0.04f;
  static constexpr float kDropDepth = 0.3f;
  static constexpr float kEnemyFireWait = 9.f;
  static constexpr float kAimAgain = 1.f;
  static constexpr float kWarnTime = 2.f;
  static constexpr float kAimRay = 7.f;
  static constexpr float kBarWidth = 0.1562515f;
  static constexpr float kPrizeScale = 0.6f;

  void Awake() override;
  void Update() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  void DropDownSwitchDir();
  void ShotEnemy(GameObject& enemyShotObj);
  void CollectPowerups(GameObject& enemyObj);
  void MissedPowerups();

  // ---- Read-only views for the game's checks.
  GameObject* ship() const { return player.Get(); }
  GameObject* holder() const { return enemyHolder.Get(); }
  GameObject* bar() const { return powerBar.Get(); }
  float fullBar() const { return barFullY; }
  const std::vector<Ref<GameObject>>& enemies() const { return enemyObjs; }
  float waveSpeed() const { return enemiesSpeed; }
  Vector2 waveDir() const { return enemiesDir; }
  float shipGoal() const { return xTarget; }
  bool canClickNow() const { return canClick; }
  bool dropping() const { return static_cast<bool>(dropDownCR); }
  int shipLook() const { return currPlayerSprite; }
  const Sprite* shipSprite(int look) const;

 private:
  void ResetLevel();
  void InitEnemies();
  void MovePlayer();
  void MoveEnemies();
  void ShowShip();
  /// An enemy below the ship's row can no longer be shot: the wave is lost.
  bool WavePassedTheShip() const;
  GameObject* MakeBullet(Vector3 at, Vector2 dir, const char* shooter);
  Routine PlayerShootCR();
  Routine ReloadTimer(float fullTime);
  Routine EnemyShootCR();
  Routine DropDownSwitchDirCR();

  bool gameStarted = false;
  bool canClick = false;
  const Prefab* enemyPref = nullptr;
  const Prefab* bulletPref = nullptr;
  Ref<GameObject> player;
  Ref<GameObject> enemyHolder;
  Ref<GameObject> powerBar;
  float barFullY = 1.f;
  float xTarget = 0.f;
  bool playerMoving = false;
  bool playerShooting = false;
  bool enemyShooting = false;
  bool enemiesMoving = false;
  Vector2 enemiesDir{1.f, 0.f};
  float enemiesSpeed = kStartSpeed;
  int enemiesShotTrack = 0;
  RoutineHandle playerShootCR, enemyShootCR, dropDownCR, reloadCR;
  std::vector<const Sprite*> playerSprites;
  int currPlayerSprite = 0;
  std::vector<Ref<GameObject>> enemyObjs;
  bool canSpawnPowerup = false;
  float iFloat = 1.f;
  float jFloat = -0.6f;
  frame::PrizeRules coinRules, powerRules;
};

}  // namespace qv
