// Rugby: the pitch from above, three lanes, two runners of the player's side running up it and two
// defenders standing near the try line, so that one lane is free. The carrier picks up the ball
// lying ahead of him; a tap on a lane next to his sidesteps him into it, a tap on the teammate's lane
// passes, and the teammate who catches becomes the carrier. Over the try line with the ball is a try;
// into a defender with it is a tackle and a life. Every play that ends, a dropped pass or a ball left
// behind too, fades out and is set up again in new lanes.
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
class RugbyPlayer;

/// Registers the template "Prefabs/Games/Rugby", the runner's, defender's and marker's templates,
/// the animations, art and sounds. Idempotent.
void RegisterRugbyGame();

class Rugby final : public Game {
 public:
  static constexpr std::array<float, 3> kLaneX{-2.78f, 0.f, 2.78f};
  static constexpr float kLaneEdge = 1.8f;  // a tap's x beyond +-this picks an outer lane
  static constexpr float kCarrierY = -2.1f;
  static constexpr float kTeammateY = -2.65f;
  static constexpr float kDefenderY = 1.164f;
  static constexpr float kBallAhead = 1.5f;
  static constexpr float kTryLineY = 1.64f;
  static constexpr float kPrizeY = 1.63f;
  static constexpr float kRunSpeed = 0.35f;
  static constexpr float kStepSpeed = 5.f;
  static constexpr float kStepArrive = 0.2f;
  static constexpr Vector2 kHeldBall{0.18f, 0.24f};
  static constexpr float kPassAngle = 45.f;
  static constexpr float kPassForce = 500.f;
  static constexpr float kLongPass = 4.f;
  static constexpr Vector2 kLongPassLift{0.f, 1.95f};
  static constexpr Vector2 kPassLift{0.f, 0.8f};
  static constexpr float kBallFreeApart = 2.f;  // in the game's units, sideways from the carrier
  static constexpr float kWarnReach = 1.5f;     // in the game's units, straight up from the carrier
  static constexpr float kWarnDelay = 2.f;
  static constexpr int kTryPoints = 200;
  static constexpr Vector2 kTryTextBelow{0.f, -0.5f};
  static constexpr float kWhistleWait = 0.8f;
  static constexpr float kGoTime = 1.f;
  static constexpr float kTryTextTime = 1.f;
  static constexpr float kFadeTime = 1.f;
  static constexpr float kResetWait = 1.f;
  static constexpr float kTeammatePause = 3.5f;
  static constexpr Vector2 kPrizePairOffset{0.3f, 0.f};
  static constexpr int kPrizeOrder = -1;
  /// A pass no runner has caught after this long, or that has left the pitch, is dead.
  static constexpr float kPassDeadTime = 2.5f;
  static constexpr float kPitchHalfWidth = 4.8f;
  static constexpr float kPitchHalfHeight = 3.6f;
  /// A loose ball this far behind a runner can no longer be run into by him.
  static constexpr float kBallBehind = 0.6f;

  void Awake() override;
  void Update() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  /// A runner met the ball.
  void CatchBall(GameObject& catchObj);
  /// A runner met a defender for the first time since its last reset.
  void PlayerHit(GameObject& rugbyPlayerObj);
  void CollectPowerups();
  void MissedPowerups();

  // ---- Read by tests.
  bool gameStartedNow() const { return gameStarted; }
  bool canClickNow() const { return canClick; }
  bool settlingNow() const { return tryReset; }
  bool passWarningNow() const { return passWarning; }
  bool teammateCanCatchNow() const { return teammateCanCatch; }
  bool canSpawnPowerupNow() const { return canSpawnPowerup; }
  bool playerMovingNow() const { return playerMoving; }
  bool teammateMovingNow() const { return teammateMoving; }
  int carrierLane() const { return playerLoc; }
  int teammateLane() const { return teammateLoc; }
  int secondDefenderLane() const { return enemyTwoLoc; }
  int freeLane() const { return mainTryLoc; }
  GameObject* carrier() const { return playerObj.Get(); }
  GameObject* teammate() const { return teammateObj.Get(); }
  GameObject* ball() const { return ballObj.Get(); }
  GameObject* marker() const { return indObj.Get(); }
  GameObject* defender(int which) const { return (which == 0 ? enemyOneObj : enemyTwoObj).Get(); }
  /// The force the last pass gave the ball.
  Vector2 lastPassForce() const { return passForce; }
  /// Lays the play out in the given lanes, as a reset would draw them (for tests that need a layout).
  void ArrangeLanes(int carrierLane, int teammateLane, int secondDefender);

 private:
  void ClickLane(int laneClicked);
  Routine SideStepToLane(int targetLaneInt);
  void PassToTeammate();
  Routine BallCollidable();
  void SpawnPlayer();
  void SpawnTeammate();
  void SpawnEnemies();
  Routine InitWhistle();
  void SwitchActivePlayer();
  Routine TeammateMovingAgain();
  void MovePlayers();
  void CheckTryScored();
  void ScoreTry();
  Routine TryText();
  /// `settles`: the fade ends the play (a dead ball); otherwise it does when the faded runner is the
  /// carrier with the ball.
  Routine FadePlayer(Ref<GameObject> playerToFade, bool settles = false);
  Routine ResetRugbyPlayers();
  void CheckNearEnemy();
  Routine WarningDelay();
  void UpdateHearts();
  void CheckDeadBall();
  void SettleDeadBall();

  void RemoveMarker();
  void PlaceRunner(GameObject& runner, int lane, float y);
  void TintRunner(GameObject& runner, Color body, Color hair, Color skin);
  void MirrorTeammate();
  void DrawFreeLane();
  RugbyPlayer* Runner(const Ref<GameObject>& runner) const;
  bool BallHeld() const;
  float LocalX(const GameObject& o) const;
  float LocalY(const GameObject& o) const;
  /// A distance in the game's units as world units.
  float ToWorld(float units) const;

  bool gameStarted = false;
  bool canClick = false;
  const Prefab* playerPref = nullptr;
  const Prefab* enemyPref = nullptr;
  const Prefab* indPref = nullptr;
  Ref<GameObject> playerObj;
  Ref<GameObject> teammateObj;
  Ref<GameObject> ballObj;
  Ref<GameObject> enemyOneObj;
  Ref<GameObject> enemyTwoObj;
  Ref<GameObject> indObj;
  int playerLoc = 0;
  int teammateLoc = 0;
  int enemyTwoLoc = 0;
  bool playerMoving = false;
  bool teammateMoving = false;
  Color lightSkinCol;
  Color darkSkinCol;
  Color blondeCol;
  Color darkHair;
  Color heartCol;
  Color heartGoneCol;
  bool canSpawnPowerup = false;
  int mainTryLoc = 0;
  std::array<Ref<GameObject>, 3> heartObjs;
  bool passWarning = false;
  bool passWarningDelay = false;
  bool tryReset = false;
  std::vector<RoutineHandle> fadePlayerCRs;
  bool teammateCanCatch = true;

  frame::PrizeRules coinRules;
  frame::PrizeRules powerRules;
  Vector2 passForce;
  float passAirTime = -1.f;
  bool runEnded = false;  // scaled seconds since the pass left, -1 while none is in the air
};

}  // namespace qv
