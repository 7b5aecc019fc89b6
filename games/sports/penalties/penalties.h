// Penalties: one penalty kick after another, each aimed with three taps (an aim marker that
// sweeps across the goal, then up and down, then a power bar), while the keeper dives a way drawn
// at the kick. A ball that ends its flight inside the frame and clear of the keeper scores; one
// wide, over the bar or on the keeper costs a life, and so does a kick's 20-second clock running
// out. Prizes sit inside the goal and go to a goal whose ball meets them.
#pragma once

#include <array>
#include <string>

#include "core/game/game.h"
#include "engine/math/vector.h"
#include "games/frame/game_clock.h"
#include "games/frame/prize_slots.h"

namespace qv {

class Animator;
class Goalie;

/// Registers the template "Prefabs/Games/Penalties", the keeper's animations, art and sounds.
/// Idempotent.
void RegisterPenaltiesGame();

class Football final : public Game {
 public:
  // The fixed places of the play, in the game's local units.
  static constexpr Vector2 kAimRest{-2.2f, 0.66f};
  static constexpr float kAimMinX = -3.16f, kAimMaxX = 3.16f;
  static constexpr float kAimMinY = -0.24f, kAimMaxY = 2.12f;
  static constexpr Vector2 kBallSpot{0.f, -2.f};
  static constexpr float kPostX = 2.65f;
  static constexpr float kCrossbarY = 1.569f;
  static constexpr Vector2 kReboundPoint{0.f, -3.17f};
  static constexpr float kPrizeX = 2.5f;
  static constexpr float kPrizeMaxY = 1.4f;

  static constexpr float kShotIndSpeed = 1.5f;
  static constexpr float kPowerRate = 2.f;
  static constexpr float kPowerMax = 2.0315f;
  static constexpr float kMinPower = 0.35f;
  static constexpr float kBallSpeed = 5.5f;
  static constexpr float kRedBelow = 0.6f;    // power at or below: red
  static constexpr float kGreenFrom = 1.4f;   // power at or above: green
  static constexpr float kFarScale = 0.7f;    // the ball's size at its aim point
  static constexpr float kFlightEnd = 0.02f;  // |scale - 0.7| that ends the flight (D/15)
  static constexpr float kNearScale = 1.5f;   // the ball's size back at the rebound point
  static constexpr float kReboundEnd = 0.1f;  // D/8
  static constexpr float kClockMaximum = 20.f;
  static constexpr int kHurryAt = 8;
  static constexpr int kGoalPoints = 200;
  static constexpr float kGoalShow = 1.f, kGoalPause = 2.f;
  static constexpr float kMissPause = 3.f;
  static constexpr int kBallOrder = 2;
  static constexpr int kBehindNetOrder = -1;

  static const Color kBarRed, kBarYellow, kBarGreen;

  Football();

  void Awake() override;
  void Start() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  // ---- Read by tests.
  bool angleMovingNow() const { return angleMoving; }
  bool heightMovingNow() const { return heightMoving; }
  bool powerMovingNow() const { return powerMoving; }
  bool isShootingNow() const { return isShooting; }
  bool shotFlying() const { return IsRunning(takeShotCR); }
  Vector2 aimPoint() const { return {shotIndX, shotIndY}; }
  float power() const { return powerY; }
  const frame::GameClock& clock() const { return countdown; }
  RoutineHandle clockRoutine() const { return countDownCR; }
  /// How the last finished flight was judged: "goal", "save", "wide", "timeout" or "".
  const std::string& lastKick() const { return lastKickResult; }
  /// For tests of the judgement at the end of a flight: the ball where it stops.
  void JudgeBallAt(Vector2 local);
  /// For tests of the sweeps: the power the bar stands at.
  void SetPowerForTest(float p) { powerY = p; }

 private:
  Routine SetMaskLayers();
  void ResetValues();
  Routine MoveAngle();
  Routine MoveHeight();
  Routine MovePower();
  void CheckBarColourUp();
  void CheckBarColourDown();
  Routine TakeShot();
  /// The ball's flight toward `target`: its size goes from `fromScale` to `toScale` with the way
  /// done, and the flight ends within `within` of `toScale`.
  Routine FlyBall(Vector2 target, float fromScale, float toScale, float within);
  void RandomSave();
  void CheckIfGoal();
  bool GoalieSaving() const;
  void CheckPowerHit();
  void CheckCoinHit();
  Routine GoalScored();
  Routine ReboundBall();
  Routine SaveBall();
  Routine MissedGoal();
  Routine Countdown();
  void SetFillColour(const Color& c);
  void NextKick();
  Vector2 BallAt() const;
  void PutBall(Vector2 local);
  void SetBallScale(float s);

  Ref<Text> countFill;
  Ref<Text> countText;
  Ref<GameObject> countCircle;
  Ref<GameObject> countDownObj;  // "Canvas/CountDown"
  std::array<Ref<GameObject>, 3> livesList;
  RoutineHandle ballAngleCR, ballHeightCR, ballPowerCR;
  RoutineHandle takeShotCR;
  bool angleMoving = false, heightMoving = false, powerMoving = false;
  Ref<GameObject> powerBarFill;
  Ref<GameObject> football;
  Ref<GameObject> shotInd;
  float shotIndX = kAimRest.x, shotIndY = kAimRest.y;
  float powerY = 0.f;
  Ref<GameObject> goalie;
  Ref<Goalie> goalieScr;
  Ref<Animator> goalieAnim;
  bool isShooting = false;
  bool powerHit = false;
  RoutineHandle countDownCR;
  frame::GameClock countdown;
  bool gameStarted = false;
  std::string lastKickResult;
  frame::PrizeRules prizeRules;
};

}  // namespace qv
