// Vaulter: a pole vaulter runs on the spot while the track, with the bar on it, scrolls toward
// him. The first tap plants the pole and starts the vault; the second lets go, and he flies on
// under physics, pushed along the way the vault has carried him. Passing well over the bar scores
// and wins the prizes above it; running past it, holding the pole too long, coming down before it
// or passing it too low each cost a life. After each attempt the scene fades and the track starts
// again.
#pragma once

#include <array>
#include <string>

#include "core/game/game.h"
#include "engine/math/vector.h"
#include "games/frame/prize_slots.h"

namespace qv {

class Animator;
class Rigidbody2D;
class SpriteRenderer;

/// Registers the template "Prefabs/Games/Vaulter", its animations and art. Idempotent.
void RegisterVaulterGame();

class Vaulter final : public Game {
 public:
  static constexpr Vector3 kRunnerStart{-3.52f, -0.47f, 0.f};
  static constexpr Vector3 kMatStart{12.7f, 0.f, 0.f};
  static constexpr float kPromptFrom = 2.8f;  // the prompt shows while the mat's x is in [from, to)
  static constexpr float kPromptTo = 9.3f;
  static constexpr float kReleaseForce = 700.f;
  static constexpr float kBarWindow = 0.5f;   // world units either side of the bar
  static constexpr float kClearance = 1.05f;  // world units over the bar
  static constexpr float kResetUntilX = 1.5f;
  static constexpr float kRunSpeed = 0.6f;
  static constexpr float kResetSpeed = 1.5f;
  static constexpr float kPauseTime = 1.f;
  static constexpr float kFadeTime = 1.f;
  static constexpr int kClearPoints = 200;
  static constexpr Vector2 kPointsAbove{0.f, 1.f};  // world units over the runner
  static constexpr Vector2 kDirAhead{0.2f, 0.f};     // world units ahead of the runner
  static constexpr Vector2 kPrizePairOffset{0.f, 0.3f};
  static constexpr int kBarOrder = 1;
  static constexpr int kBarOverRunnerOrder = 7;

  void Awake() override;
  void Update() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  /// FinishedVault calls it with false: the pole's animation ended without a release.
  void SetVaulting(bool newBool);

  // ---- Read by tests.
  bool gameStartedNow() const { return gameStarted; }
  bool canClickNow() const { return canClick; }
  bool isVaultingNow() const { return isVaulting; }
  bool isJumpingNow() const { return isJumping; }
  bool levelMovingNow() const { return levelMoving; }
  bool warningArmed() const { return warningReset; }
  bool canSpawnPowerupNow() const { return canSpawnPowerup; }
  float levelSpeedNow() const { return levelMoveSpeed; }
  Vector2 releaseDirection() const { return currVaulterDir; }

 private:
  Routine SetLayers();
  Routine CheckJump();
  Routine CheckEarlyJump();
  Routine WaitForLand(bool madeJumpBool);
  Routine ResetLevel(bool madeJumpBool);
  void MoveLevel();
  void CheckClickWarning();
  void CheckRunPast();
  void CheckPoleText();
  void UpdateHearts();
  void CollectPowerups();
  void MissedPowerups();
  /// What every failed attempt does: a life, the prizes missed, and the reset.
  void FailureSteps();
  void StopRunner();
  void SetPromptVisible(bool visible);
  void TintScene(Color c);
  Vector3 RunnerWorld() const;
  float LandY() const;

  bool gameStarted = false;
  Ref<GameObject> matObj;
  Ref<GameObject> vaulterObj;
  Ref<GameObject> vaultBar;
  Ref<GameObject> clickLine;
  Ref<GameObject> landPos;
  Ref<GameObject> prompt;  // the click line's "Text"
  Ref<Animator> runnerAnim;
  Ref<Rigidbody2D> runnerBody;
  Vector2 currVaulterDir;
  Vector2 prevVaulterDir;
  bool canClick = false;
  bool levelMoving = false;
  bool moveLevelPlayer = false;
  float levelMoveSpeed = kRunSpeed;
  std::array<Ref<GameObject>, 3> heartObjs;
  Color heartCol;
  Color heartGoneCol;
  bool canSpawnPowerup = true;
  bool warningReset = true;
  bool isVaulting = false;
  bool isJumping = false;
  RoutineHandle earlyJumpCR;
  RoutineHandle checkJumpCR;
  frame::PrizeRules prizeRules;
};

}  // namespace qv
