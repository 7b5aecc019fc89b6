// Time To Skate: a skater rides a half-pipe by itself, pass after pass. One tap per pass, while the
// skater is up on a wall, orders a trick at the lip it heads for: points, and a faster ride. A pass
// without a tap ends in a plain spin that slows the ride; too slow, and the skater rolls to the
// middle and falls. A tap down in the bottom makes it fall at once. Each fall costs a life and the
// ride starts again from the deck. Prizes wait at the next pass's lip and are won by a trick there.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/game/game.h"
#include "engine/math/vector.h"
#include "games/frame/prize_slots.h"
#include "games/sports/time_to_skate/skater.h"

namespace qv {

class Animator;
class Sprite;
class SpriteRenderer;

/// Registers the template "Prefabs/Games/Time To Skate", its animations, art. Idempotent.
void RegisterTimeToSkateGame();

class Halfpipe final : public Game {
 public:
  static constexpr Vector3 kStartPos{3.17f, 1.3f, 0.f};
  static constexpr float kStartAngle = 20.f;
  static constexpr Vector2 kLandAfterLeft{2.67f, 0.67f};
  static constexpr Vector2 kLandAfterRight{-2.67f, 0.67f};
  static constexpr float kLeftWindowX = 2.f;    // a "left" pass takes taps at x < this
  static constexpr float kRightWindowX = -2.f;  // a "right" pass at x > this
  static constexpr float kBottomY = -0.65f;     // below it a tap makes the skater fall
  static constexpr float kMiddleX = 0.2f;       // a slow skater falls within this of the middle
  static constexpr float kMaxSpeed = 2.f;
  static constexpr float kTrickGain = 1.3f;
  static constexpr float kSpinLoss = 0.85f;
  static constexpr float kHurryBelow = 0.83f;
  static constexpr float kFallBelow = 0.7f;
  static constexpr int kTrickPoints = 100;
  static constexpr float kTrickRise = 2.f;      // rise rate per unit of speed, trick
  static constexpr float kSpinRise = 1.25f;     // and plain spin
  /// The rise slows and the fall quickens by these factors every 60th of a second of play.
  static constexpr float kRiseDecay = 0.99f;
  static constexpr float kFallGrowth = 1.01f;
  static constexpr float kReferenceFrame = 1.f / 60.f;
  static constexpr float kFallSlide = 1.5f;     // the fall slides this far per unit of speed
  static constexpr float kFallSpeed = 2.f;
  static constexpr float kFadeTime = 1.f;
  static constexpr float kPairOffset = 0.3f;
  static constexpr int kFullLives = 3;
  // Indices into the skater's sprites.
  static constexpr int kStartSprite = 0;
  static constexpr int kSpinFirst = 0, kSpinLast = 4;
  static constexpr int kFallLeft = 7, kFallenLeft = 8, kFallRight = 12, kFallenRight = 13;

  void Awake() override;
  void Update() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  // ---- Read by tests.
  bool gameStartedNow() const { return gameStarted; }
  bool canClickNow() const { return canClick; }
  const std::string& pass() const { return skateDir; }
  float speedNow() const { return currSpeed; }
  bool canSpawnPowerupNow() const { return canSpawnPowerup; }
  bool tapTakenNow() const { return hasClickedJump; }
  Skater* skaterNow() const { return skaterScr.Get(); }
  int spriteIndexNow() const { return spriteIndex; }

 private:
  Routine WaitToStart();
  Routine WaitToPerformJump(int initSpr, int flipSpr, int initJump, int revJump);
  Routine SpinJump();
  Routine WaitUntilSlowFall();
  Routine SkaterFall();
  void ResetSkater();
  void CollectPowerups();
  void MissedPowerups();
  /// The end of both jumps: the other pass begins.
  void FlipPass();
  Vector2 LandingPoint() const;
  void SetSprite(int index);
  void SetSkaterColour(Color c);
  void SetSpeedParameter();
  Animator* anim() const;
  Vector3& SkaterPos() const;

  Ref<GameObject> skater;
  Ref<Skater> skaterScr;
  Ref<SpriteRenderer> skaterSprite;
  bool gameStarted = false;
  bool canClick = false;
  std::string skateDir = "left";
  std::vector<Sprite*> skaterSprites;
  int spriteIndex = 0;
  float currSpeed = 1.f;
  std::array<Ref<GameObject>, 3> liveObjs;
  bool canSpawnPowerup = false;
  bool hasClickedJump = true;
  frame::PrizeRules coinRules;
  frame::PrizeRules powerRules;
};

}  // namespace qv
