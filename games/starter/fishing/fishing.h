// Fishing: a fisher on a jetty casts a hook where the player taps and reels it in on the next tap;
// fish that come to the hook are caught for points, rubbish on the hook costs a life and is parked
// on one of three slots that show the lives, and a clock that runs out between catches hooks a
// piece of rubbish all the same. Coins and power-ups ride on fish.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/game/game.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/routine/routine.h"
#include "games/frame/game_clock.h"
#include "games/frame/prize_slots.h"

namespace qv {

class Animator;
class Collider2D;
class Fish;
class Fisher;
class Image;
class LineRenderer;
struct Prefab;
class Rigidbody2D;
class Rubbish;
class SpringJoint2D;
class SpriteRenderer;
class Text;

/// Registers "Prefabs/Games/Fishing", the fish and rubbish templates ("Prefabs/Fishing/Fish",
/// "Boot", "Can", "Bottle"), the fisher's animations, the painted art and the game's sounds.
/// Idempotent.
void RegisterFishingGame();

/// Numbers of the game shared by its parts, its template and its tests (the game's own units).
namespace fishing {
inline constexpr float kFishStartX = 4.8f;
inline constexpr float kFishMinY = -1.95f, kFishMaxY = -0.12f;
inline constexpr float kRubbishStartX = 4.7f;
inline constexpr float kRubbishMinY = -1.7f, kRubbishMaxY = 0.f;
inline constexpr float kRubbishTilt = 30.f;
inline constexpr float kQuickCatchMinX = -3.6f, kQuickCatchMaxX = -1.f, kQuickCatchY = 0.75f;
inline constexpr int kCatchPoints = 100;
/// World distances of the hook tests.
inline constexpr float kTurnToHook = 0.4f;
inline constexpr float kBiteDistance = 0.1f;
inline constexpr float kFishSpeed = 0.5f;
inline constexpr float kClockSeconds = 20.f;
inline constexpr int kClockWarningAt = 8;
/// Where the template puts its markers.
inline constexpr float kWaterLine = 0.55f;
inline constexpr float kCastCeiling = 0.35f;  // "YPos"
inline constexpr float kEdgeX = 5.4f;         // "Right" and "Left" at +-
inline constexpr const char* kRubbishKinds[3] = {"Boot", "Can", "Bottle"};
}  // namespace fishing

class Fishing final : public Game {
 public:
  Fishing();

  void Awake() override;
  void Update() override;

  // ---- Game.
  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  // ---- Used by the fish, the rubbish and the fisher.
  /// Reels the hook in: it springs back to the rod and a new cast is possible.
  void PullInFish();
  void FishCaught(GameObject& fishObj);
  /// Takes the game's coin and power-up, wherever they ride.
  void CollectPowerups();
  /// A prize named `powerupName` ("Coin" or a power-up's name) was carried off the screen.
  void CancelPowerup(const std::string& powerupName);
  void RemoveFish(GameObject& fishToRemove);
  /// The slot the piece of the next lost life parks on; null when the lives have no slot (none
  /// left, or more than the display shows).
  GameObject* RubbishTarget() const;
  void ResetCountdown();
  bool IsBobbing() const { return bobbing; }
  /// The clip event that sends the hook out to the tapped point.
  void CastRodToTarget();
  /// Starts a fresh placing routine without the slot tests of SpawnCoin / SpawnPowerup.
  void SpawnCoinLoop();
  void SpawnPowerLoop(const std::string& powerupName);

  // ---- Read by tests and the screenshot.
  bool started() const { return gameStarted; }
  bool casting() const { return castingLine; }
  Vector2 castPoint() const { return castTarget; }
  GameObject* hook() const { return stringEnd.Get(); }
  GameObject* rodTip() const { return rodHinge.Get(); }
  GameObject* fisherObject() const { return fisher.Get(); }
  LineRenderer* line() const;
  /// The fish now swimming, oldest first.
  std::vector<GameObject*> fishes() const;
  int shownCount() const { return clock.shownCount(); }
  float clockTimeLeft() const { return clock.timeLeft(); }
  bool clockRunning() const { return static_cast<bool>(countDownCR); }
  /// "Lives/1".."Lives/3".
  GameObject* LifeSlot(int number) const;
  Color pointColour() const { return textOrange; }
  /// A fish entering on `side` (1 the right edge, heading left; 0 the left edge) at height y, as
  /// the spawner makes them.
  GameObject* SpawnFishAt(int side, float y);
  /// A piece of rubbish of kind 0..2 ("Boot", "Can", "Bottle"), set up as the spawner makes it.
  GameObject* SpawnRubbishOf(int kind);

 private:
  void UpdateRodString();
  void PutOnLayer(GameObject& object) const;
  frame::PrizeRules PrizeRulesOnFish();
  void SetHookPosition(Vector2 p);
  Vector2 HookPosition() const;
  void PlayFisher(const char* state);
  void PruneFish();

  Routine SetLayers();
  Routine SpawnFishes();
  void SpawnFish();
  Routine SpawnRubbishes();
  void SpawnRubbish();
  Routine CastingRod();
  Routine StringBobbing();
  Routine Countdown();
  void CatchRubbish();

  Ref<GameObject> fisher;
  Ref<GameObject> rodHinge;
  Ref<LineRenderer> rodString;
  std::array<Vector3, 2> stringPositions{};
  Ref<GameObject> stringEnd;
  const Prefab* fishPref = nullptr;
  std::array<const Prefab*, 3> rubbishPrefs{};
  float yClick = 0.f;
  Ref<Text> countText;
  Ref<Text> countFill;
  Ref<Image> countCircle;
  Ref<GameObject> countDownGroup;
  std::array<Ref<GameObject>, 3> livePositions;
  std::vector<Ref<GameObject>> spawnedFishes;
  Color textOrange;
  bool gameStarted = false;
  bool isSpawningFishes = false;
  bool isSpawningRubbish = false;
  bool castingLine = false;
  Vector2 castTarget;
  RoutineHandle castRoutine;
  RoutineHandle bobRoutine;
  bool bobbing = false;
  RoutineHandle countDownCR;
  float countDownFloat = fishing::kClockSeconds;
  int countDownInt = static_cast<int>(fishing::kClockSeconds);

  frame::GameClock clock;
  Ref<Animator> fisherAnimator;
  Ref<Rigidbody2D> hookBody;
  Ref<SpringJoint2D> hookSpring;
};

}  // namespace qv
