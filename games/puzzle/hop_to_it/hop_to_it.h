// Hop To It: a frog jumps from lily pad to lily pad while the pond drifts to the left. The first
// tap stops a swinging arrow (the angle), the second a sliding one (the strength) while a marker
// shows where the jump would come down. Landing on the next pad scores and brings a new pad, at
// times with a fish leaping between; the water, a fish, or either edge of the screen costs a life.
// Prizes ride on the next pad and are won by landing on it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/game/game.h"
#include "engine/math/vector.h"
#include "games/frame/prize_slots.h"

namespace qv {

class Rigidbody2D;
class Sprite;
struct Prefab;

/// Registers the template "Prefabs/Games/Hop To It", the pad and fish templates, the fish's
/// animation, the art and the sounds. Idempotent.
void RegisterHopToItGame();

class FrogHop final : public Game {
 public:
  static constexpr float kDriftSpeed = 0.2f;
  static constexpr float kSlideSpeed = 3.f;
  static constexpr float kRightEdge = 4.7f;
  static constexpr float kLeftEdge = -4.7f;
  static constexpr float kWaterLine = -2.f;
  static constexpr float kHurryX = -3.25f;
  static constexpr float kHurryGap = 8.f;
  static constexpr float kSlideBackX = -1.f;
  static constexpr float kPadRemoveX = -10.f;
  static constexpr float kPadY = -1.1f;
  static constexpr float kFrogY = -0.54f;
  static constexpr float kFirstPadX = -1.f;
  static constexpr float kSecondPadX = 3.28f;
  static constexpr float kPowerHalf = 0.363f;  // the power arrow slides between -0.363 and +0.363
  static constexpr float kMaxPower = 1.3f;
  static constexpr float kJumpSpeed = 8.f;
  static constexpr float kMarkerScale = 61.f;
  static constexpr float kMarkerY = -0.55f;
  static constexpr float kCrouchTime = 0.3f;
  static constexpr float kFishChance = 0.4f;
  static constexpr float kFishY = -1.84f;
  static constexpr int kLandPoints = 200;
  static constexpr float kPairApart = 0.3f;

  void Awake() override;
  void Update() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  // ---- For the frog and the fish.
  void FrogLanded(GameObject& lilyOn);
  void HitByFish();
  void CollectPowerups(GameObject& lily);
  void MissedPowerups();
  void PlaySplash() { PlaySound("splash"); }

  /// The ballistic range of a jump at `angleRadians` with the strength of the power arrow at `arrowY`.
  static float TargetDist(float angleRadians, float arrowY, float g);
  /// tri(x, L): rises from 0 to L and falls back over 2L, and repeats.
  static float Tri(float x, float l);

 private:
  friend class HopToItProbe;  // the tests' window on the private state

  Routine SetLayers();
  GameObject* MakePad(float x);
  void MakeFirstPads();
  void MoveLevel(float dt);
  void CheckFrogPos();
  void CheckLilyPadPos();
  void SetPose(int pose);
  /// Sitting on its pad ready for the next jump: the drift, the prizes and the angle phase on.
  void ReadyOnPad();
  void FrogReset();
  void StopPhases();
  Routine ResetTimer();
  Routine MoveReset();
  Routine AngleCR();
  Routine PowerCR();
  Routine JumpFrog();
  frame::PrizeRules Rules(bool isCoin);
  Rigidbody2D* FrogBody() const;
  void HoldFrog();

  Ref<GameObject> frog;
  Ref<GameObject> angleHolder;
  Ref<GameObject> angleArrow;
  Ref<GameObject> powerHolder;
  Ref<GameObject> powerArrow;
  Ref<GameObject> jumpTarget;
  const Prefab* lilyPref = nullptr;
  const Prefab* fishPref = nullptr;
  bool gameStarted = false;
  bool levelMoving = false;
  std::vector<Ref<GameObject>> lilyPadObjs;
  std::vector<Ref<GameObject>> fishObjs;
  RoutineHandle angleMovingCR;
  RoutineHandle powerMovingCR;
  RoutineHandle frogJumpingCR;
  Vector2 frogJumpDir;
  float frogJumpPower = 0.f;
  float targetDist = 0.f;
  std::vector<Sprite*> frogSprites;
  std::vector<Sprite*> lilySprites;
  Vector2 levelMoveDir{-1.f, 0.f};
  float levelMoveSpeed = kDriftSpeed;
  int padOnIndex = 0;
  std::array<Ref<GameObject>, 3> heartObjs;
  Color heartCol;
  Color heartGoneCol;
  bool canSpawnPowerup = false;
  bool timerReset = true;
  bool slidingBack = false;  // the left-edge loss is taken once per slide
};

}  // namespace qv
