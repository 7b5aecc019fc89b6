// Archery: a reticle wanders over a ringed target; a tap looses an arrow at wherever it stands, the
// arrow arcs up from the bottom of the screen, drifts with the wind of the shot and falls back to the
// reticle's height, and the ring it lands in gives the points. Broken arrows cost lives and are
// parked on three slots, which are the game's lives display.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/game/game.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "games/frame/game_clock.h"
#include "games/frame/prize_slots.h"

namespace qv {

class Image;
class Sprite;
class Text;

/// Registers the template "Prefabs/Games/Archery", the arrow template, the art and the sounds.
/// Idempotent.
void RegisterArcheryGame();

/// What a landing at distance `d` from the target's middle is worth: 0 for a broken arrow, else the
/// points of the ring, the colour of their pop-up, and whether the prizes on the carrier are won.
struct ArcheryRing {
  int points = 0;
  Color colour = Color::white();
  bool winsPrizes = false;
};
ArcheryRing ArcheryRingAt(float d);

class Archery final : public Game {
 public:
  // ---- Layout and tuning shared with the template.
  static constexpr float kArrowStartY = -2.29f;  // where every arrow is loosed from
  static constexpr float kAimMinX = -2.5f, kAimMaxX = 2.5f;
  static constexpr float kAimMinY = -0.15f, kAimMaxY = 1.24f;
  /// Ring radii around the target's middle, innermost first, and the mid-fall miss limit.
  static constexpr float kRingYellow = 0.312f;
  static constexpr float kRingRed = 0.547f;
  static constexpr float kRingBlue = 0.781f;
  static constexpr float kRingGrey = 1.015f;
  static constexpr float kRingWhite = 1.33f;
  static constexpr float kMidFallLimit = 1.25f;
  /// Sorting orders on the screen's layer.
  static constexpr int kPrizeOrder = 4;
  static constexpr int kAimOrder = 6;
  static constexpr int kArrowOrder = 8;
  /// Pictures of the arrow sheet.
  static constexpr int kRiseFrames[4] = {1, 2, 3, 4};
  static constexpr int kTopFrame = 5;
  static constexpr int kFallFrames[2] = {6, 7};
  static constexpr int kFirstLandingFrame = 8, kLandingFrameEnd = 11;
  static constexpr int kBrokenFrame = 11;
  static constexpr int kSlotCount = 3;

  Archery();

  void Awake() override;

  void Click(Vector2 pos) override;
  void StartLevel() override;
  void SpawnPowerup(const std::string& powerupName) override;
  void SpawnCoin(const std::string& fake) override;
  void ExtraLife() override;
  void LostLife() override;

  // ---- Read by tests.
  bool canClickNow() const { return canClick; }
  bool firing() const { return isFiring; }
  float wind() const { return randomWindVal; }
  GameObject* arrow() const { return currentArrow.Get(); }
  GameObject* aim() const { return aimerObj.Get(); }
  GameObject* target() const { return targetMid.Get(); }
  GameObject* slot(int i) const { return brokenTargets[static_cast<size_t>(i)].Get(); }
  GameObject* carrier() const { return powerupPos.Get(); }
  GameObject* highlight() const { return powerHighlight.Get(); }
  GameObject* flag() const { return flagObj.Get(); }
  const std::vector<const Sprite*>& arrowSprites() const { return arrowSprites_; }
  /// This shot's wind, shown on the flag and the texts as a new shot shows it.
  void SetWind(float w);
  /// Ends the current flight by hand with the arrow at `local`, and judges it as a landing.
  void LandAt(Vector2 local);
  /// The arrow at `local` and the mid-fall test: false when that test broke the arrow.
  bool MidFallTest(Vector2 local);

 private:

  void InitColours();
  Routine SetLayers();
  void SetRandomWind();
  /// The flag and the wind texts for the wind of this shot.
  void ShowWind();
  Routine MoveAimerRandomly();
  Routine Countdown();
  void ShootArrow();
  Routine FireArrow();
  Routine ApplyWind();
  bool CheckArrowMissed();
  void CheckArrowScore();
  Routine ScoreArrow(int score, Color scoreColour);
  Routine BreakArrow();
  void SpawnLostArrow();
  void ArrowReset();
  void CheckPowerups();
  void PowerupsMissed();

  /// The frame shown while an arrow rises or falls, chosen from the measured distance d of the
  /// total D; the fall also runs the mid-fall test. False when that test broke the arrow.
  void ShowRiseFrame(float d, float total);
  bool FallMeasured(float d, float total, int landingFrame);
  void SetArrowFrame(int index);
  void SetFrameOn(GameObject* arrow, int index);
  void StopRoutineIn(RoutineHandle& handle);
  GameObject* MakeArrow(int frame);
  /// The slot whose index is the lives count, held within the slots.
  GameObject* SlotFor(int lives) const;
  Vector2 ArrowPosition() const;
  frame::PrizeRules Rules();

  bool canClick = false;
  bool isFiring = false;
  bool gameStarted = false;
  bool movingAimer = true;
  Ref<GameObject> aimerObj;
  const Prefab* arrowPref = nullptr;
  Ref<GameObject> targetMid;
  RoutineHandle aimerCR;
  RoutineHandle countdownCR;
  RoutineHandle fireArrowCR;
  RoutineHandle windCR;
  float aimerSpeed = 1.4f;
  Ref<GameObject> currentArrow;
  Vector2 arrowTarget;
  float arrowSpeed = 3.75f;
  bool targetCheck = false;
  std::array<Ref<GameObject>, kSlotCount> brokenTargets;
  Ref<Text> windVal;
  Ref<Text> windValFill;
  float randomWindVal = 0.f;
  Ref<Text> countText;
  Ref<Text> countFill;
  Ref<Image> countCircle;
  Ref<GameObject> countDownObj;
  Ref<GameObject> powerHighlight;
  Ref<GameObject> powerupPos;
  Ref<GameObject> flagObj;
  std::vector<const Sprite*> arrowSprites_;
  Color lGrey, lBlue, lRed, lYellow;
  float countDownFloat = 20.f;
  int countDownInt = 20;
  frame::GameClock clock;
};

}  // namespace qv
