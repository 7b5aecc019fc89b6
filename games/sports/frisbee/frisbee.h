// Frisbee: a dog walks to a spot and barks for the frisbee; a tap throws it there from the
// thrower at the left, on a rising and falling path. A frisbee that comes by the dog's mouth near
// its end is caught (the prizes riding on it are won); one that lands costs a life and is parked
// on a life marker, and so does a dog left barking twice without a throw.
#pragma once

#include <array>
#include <string>

#include "core/game/game.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "games/frame/prize_slots.h"

namespace qv {

class Animator;
class Sprite;
struct Prefab;

/// Registers the template "Prefabs/Games/Frisbee", the thrown frisbee "Prefabs/Frisbee/Frisbee",
/// the animations, art and sounds. Idempotent.
void RegisterFrisbeeGame();

class Frisbee final : public Game {
 public:
  // The dog's places, in the game's local units.
  static constexpr Vector2 kReturnPos{-2.53f, -0.57f};
  static constexpr float kSpotMinX = 0.f, kSpotMaxX = 3.63f;
  static constexpr float kSpotMinY = -1.5f, kSpotMaxY = 0.27f;
  static constexpr float kDogSpeed = 1.f;
  static constexpr float kLookDelay = 0.3f;
  // The bark and the patience: three bubble stages, then a wait, a warning bark and a wait.
  static constexpr float kBubbleStep = 0.3f;
  static constexpr float kBubbleHold = 1.f;
  static constexpr float kPatience = 6.f;
  static constexpr float kTakeFrisbee = 0.5f;
  // The flight, in world units; the factors apply once a frame.
  static constexpr float kThrowSpeed = 2.f;
  static constexpr float kRestSpeed = 2.5f;
  static constexpr float kArcStart = 0.8f;   // of the throw's length still to go
  static constexpr float kRise = 0.1f;       // of LX per second
  static constexpr float kRiseGrowth = 1.005f;
  static constexpr float kGlideFrom = 0.5f, kLevelFrom = 0.2f, kDropFrom = 0.1f;  // of LX still to go
  static constexpr float kDrop = 0.45f;      // of LX per second
  static constexpr float kDropGrowth = 1.02f;
  static constexpr float kSlowing = 0.985f;
  static constexpr float kHomeWithin = 0.15f;
  static constexpr float kHomeBoost = 5.f;
  static constexpr float kHomeSlowing = 0.99f;
  static constexpr float kLanded = 0.05f;
  /// The homing's least speed, so that it always reaches the target.
  static constexpr float kMinHomingSpeed = 1.5f;
  static constexpr float kCatchNear = 1.3f;  // of the target and of the mouth
  static constexpr float kCatchReach = 1.7f;
  static constexpr float kParkRate = 2.f;    // of the way per second
  static constexpr int kCatchPoints = 150;
  static constexpr Vector2 kPointRise{0.f, 0.4f};
  static constexpr Vector2 kSecondPrize{0.f, 0.5f};

  Frisbee();

  void Awake() override;
  void Start() override;
  void Update() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  /// The frisbee leaves the thrower's hand at the world point `spawnPos`.
  void ThrowFrisbee(Vector2 spawnPos);
  /// The dog has the frisbee.
  void DogCatch();

  // ---- Read by tests.
  bool canClickNow() const { return canClick; }
  bool throwing() const { return throwingFrisbee; }
  bool homing() const { return nearlyAtTarget; }
  bool dogCatchingNow() const { return dogCatching; }
  bool playerHasFrisbeeNow() const { return playerhasFrisbee; }
  Vector2 dogSpotNow() const { return dogSpot; }
  Color colour() const { return randColour; }
  GameObject* thrownFrisbee() const { return spawnedFrisbee.Get(); }
  Vector2 target() const { return frisbeeTarget; }
  RoutineHandle timeoutRoutine() const { return timeoutCR; }
  RoutineHandle bubbleWarningRoutine() const { return bubbleWarningCR; }
  RoutineHandle speechRoutine() const { return speechCR; }

 private:
  void RandomFrisbeeColour();
  Routine PlayerHasFrisbee();
  void SwitchDogDir(const std::string& dir);
  Routine DogLookingForSpotCR();
  Routine SpeechBubble(bool warning);
  void HideBubble();
  Routine SpeechBubbleWarning();
  Routine TimeoutThrow();
  void MoveFrisbee();
  void StartHoming();
  Routine FrisbeeUpCR();
  void CheckCatching();
  void CheckDogCatch();
  void ResetFrisbee();
  Routine ReturnFrisbeeToPlayer();
  Routine MoveFrisbeeToTarget();
  GameObject* MakeFrisbee(Vector2 world);
  void StopPending();
  void PlayDog(const char* state);
  void PlayPlayer(const char* state);
  Vector2 FrisbeeAt() const;
  void MoveFrisbeeBy(Vector2 delta);
  Vector2 MouthAt() const;

  Ref<GameObject> dog;
  Ref<Animator> dogAnim;
  const Prefab* frisbeePref = nullptr;
  Ref<GameObject> dogPlayer;
  Ref<Animator> playerAnim;
  std::vector<const Sprite*> speechBubbleSprites;
  std::array<Ref<GameObject>, 3> livePositions;
  std::array<const char*, 3> frisbbeeColours{"#FF5B5B", "#567BFF", "#C469EA"};
  Color randColour = Color::clear();
  bool throwingFrisbee = false;
  Ref<GameObject> spawnedFrisbee;
  Vector2 frisbeeTarget;
  float throwLength = 0.f;
  float throwLengthX = 0.f;
  Vector2 frisbeeDir;
  float frisbeeSpeed = kRestSpeed;
  bool frisbeeUp = false;
  RoutineHandle upCR;
  bool slowing = false;
  bool nearlyAtTarget = false;
  Vector2 dogSpot;
  float dogSpeed = kDogSpeed;
  bool dogLookingForSpot = false;
  bool dogCatchChecking = false;
  bool dogCatching = false;
  RoutineHandle bubbleWarningCR;
  RoutineHandle timeoutCR;
  RoutineHandle speechCR;  // the bubble that is showing, cancelled by a throw
  bool canClick = false;
  bool gameStarted = false;
  bool playerhasFrisbee = false;
  frame::PrizeRules prizeRules;
};

}  // namespace qv
