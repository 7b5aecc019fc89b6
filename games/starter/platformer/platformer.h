// Platformer: a runner walks on the spot while holes, hills and clouds scroll past; a tap jumps,
// a hole passed scores, a fall into one costs a life. `Platformer` runs the game on the template's
// root; `PlatformPlayer` on the child "Player" reports the runner's contacts and sets its animation.
#pragma once

#include <string>

#include "core/game/game.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace qv {

class Animator;
class PlatformPlayer;
struct Prefab;
class Rigidbody2D;

/// Registers "Prefabs/Games/Platformer", "Prefabs/Platformer/Hole", the runner's animation, the
/// game's sprites and sounds, and the shared game content they use. Idempotent.
void RegisterPlatformerGame();

class Platformer final : public Game {
 public:
  // ---- Tuning: positions are local to the game's root.
  static constexpr float kHoleSpeed = 1.f;
  static constexpr float kPrizeSpeed = 1.f;
  static constexpr float kHillSpeed = 0.4f;
  static constexpr float kCloudSpeed = 0.15f;
  static constexpr float kHoleScoreX = -3.68f;
  static constexpr float kHoleWarnX = 1.5f;
  static constexpr int kHolePoints = 100;
  static constexpr float kPointTextRise = 0.8f;
  static constexpr float kMinHoleWait = 6.f;
  static constexpr float kMaxHoleWait = 9.f;
  static constexpr Vector2 kHoleSpawnPos{5.06f, -1.65208f};
  static constexpr Vector2 kStripEnd{-17.79f, 0.f};
  static constexpr Vector2 kStripRestart{35.47f, 0.f};
  static constexpr Vector2 kPlayerStart{-3.247f, -0.44f};
  static constexpr Vector2 kJumpForce{0.f, 120.f};
  static constexpr float kLevelStartWait = 1.f;
  static constexpr float kDeathWait = 1.f;
  static constexpr float kResetWait = 1.5f;
  static constexpr int kMaxLives = 3;

  /// Sorting orders on the screen's layer, back to front.
  static constexpr int kSkyOrder = 0;
  static constexpr int kCloudOrder = 1;
  static constexpr int kHillOrder = 2;
  static constexpr int kGroundOrder = 3;
  static constexpr int kHoleOrder = 4;
  static constexpr int kPrizeOrder = 5;
  static constexpr int kPlayerOrder = 6;
  static constexpr int kHeartOrder = 7;

  /// The runner's animation states, by the value of its parameter "State".
  enum RunnerState { kStanding = 0, kWalking = 1, kJumping = 2, kLanding = 3 };

  Platformer();

  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- The six operations of a game.
  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  // ---- Reached from the runner's contacts and clips.
  void Jump();
  void PlayerFalling();
  /// The clip event: the runner is on the ground again.
  void PlayerOnGround();
  /// The clip event that ends a fall; the kill zone calls StartPlayerDeath the same way.
  void PlayerDeath();
  /// Starts the death routine for the current fall, once however many reports of it arrive.
  void StartPlayerDeath();
  void CollectPowerup(const std::string& prizeName);
  /// Sets the runner's animation parameter "State".
  void SetPlayerState(int state);
  int PlayerState() const;

  Routine SetLayers();
  Routine LevelStart();
  Routine SpawnHole();
  Routine PlayerDeathCR();
  Routine ResetPlayer();

  // ---- Read by the runner and by tests.
  GameObject* playerObject() const { return player.Get(); }
  GameObject* hole() const { return spawnedHole.Get(); }
  GameObject* hill(int i) const { return hillObjs[i].Get(); }
  GameObject* cloud(int i) const { return cloudObjs[i].Get(); }
  GameObject* heart(int i) const { return heartObjs[i].Get(); }
  Rigidbody2D* playerBody() const;
  bool GameStarted() const { return gameStarted; }
  bool PlayerIsFalling() const { return isPlayerFalling; }
  bool LevelMoving() const { return levelMoving; }
  bool SpawningHole() const { return spawningHole; }
  bool PointScored() const { return pointScored; }
  bool IsWarning() const { return isWarning; }
  Color HeartColour() const { return heartCol; }
  Color HeartGoneColour() const { return heartGoneCol; }

  bool playerJumping = false;

 private:
  void UpdateHearts();
  void MoveStrip(GameObject* strip, float speed);
  /// Moves a placed prize toward its exit; true when it got there this frame.
  bool MovePrize(GameObject* prize);

  bool gameStarted = false;
  bool pointScored = false;
  bool isWarning = false;
  bool isPlayerFalling = false;
  Vector2 powerupSpawnPos{4.62f, 0.82f};
  Vector2 powerupTarget{-4.62f, 0.82f};
  Color heartCol;
  Color heartGoneCol;
  Ref<GameObject> player;
  Ref<GameObject> spawnedHole;
  Ref<GameObject> hillObjs[2];
  Ref<GameObject> cloudObjs[2];
  Ref<GameObject> heartObjs[kMaxLives];
  Ref<Rigidbody2D> pBody;
  const Prefab* holePrefab = nullptr;
  bool spawningHole = false;
  bool levelMoving = true;
  Vector2 holeTarget{-4.63f, -1.65208f};
  // A fall is ended by whichever of the kill zone and the clip event reports it first; the
  // other report finds this set and costs nothing.
  bool deathStarted = false;
  Ref<GameObject> groundObj;
};

}  // namespace qv
