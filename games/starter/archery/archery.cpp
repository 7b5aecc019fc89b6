/*
 * Plays archery as a loop of shots run by coroutines. StartLevel starts the wandering reticle and
 * the shot clock; a tap stops both and starts a flight and its wind, while an expired clock costs
 * a life instead. Every outcome meets again in ArrowReset, which starts the reticle and the clock
 * afresh. The routines share the current arrow, the routine handles and a few flags, so whoever
 * ends a phase must stop or clear its handles before the next one starts. A life has to be taken
 * before a broken arrow is parked, because the new lives count picks the slot.
 */
#include "games/starter/archery/archery.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"
#include "games/starter/archery/archery_content.h"

namespace qv {

namespace {

constexpr float kArcHeight = 1.1f;        // how far above the reticle the arrow tops its arc
constexpr float kApproachWindow = 0.15f;  // a flight phase ends once this close to its goal
constexpr float kBrokenSpeed = 5.f;       // units per second of a broken arrow on its way to a slot
constexpr float kMaxWind = 3.f;
// ApplyWind moves the arrow by wind / 3.5 * timeScale * 0.015 each frame, so the strongest wind of
// 3 shifts it by about 0.0129 units a frame at a time scale of 1.
constexpr float kWindDivisor = 3.5f;
constexpr float kWindPerFrame = 0.015f;
constexpr float kWindShownScale = 10.f;   // the wind texts show 0..10
constexpr float kStickTime = 0.5f;        // a scored arrow stays in the target this long
constexpr float kFadeRate = 2.f;
constexpr float kAfterScoreTime = 1.5f;
constexpr float kBreakDelay = 0.0001f;
constexpr float kBeforeBrokenFlight = 0.5f;
constexpr float kPointTextDrop = 0.3f;
constexpr float kPrizeApart = 0.3f;
constexpr int kHurryAt = 8;
constexpr float kPointShowTime = 1.f;

// Each number on screen is a pair of texts, a face and a fill, that must show the same string. A
// text that was not found is skipped.
void SetBoth(const Ref<Text>& a, const Ref<Text>& b, const std::string& value) {
  if (Text* t = a.Get()) t->text = value;
  if (Text* t = b.Get()) t->text = value;
}

void SetVisible(const Ref<GameObject>& o, bool visible) {
  if (GameObject* g = o.Get()) g->SetActive(visible);
}

/// One frame of an approach along a line: from `pos` toward `goal` by `step`. A measured distance
/// inside the window makes the step and ends the phase after this frame. A step that would reach or
/// pass the goal from outside the window (a long frame at a high game speed) lands on the goal and
/// ends the phase too, so no flight can jump its window and go on for ever.
struct ApproachStep {
  float next = 0.f;
  bool last = false;
  bool landed = false;  // put onto the goal
};

/// `dir` is the phase's fixed way (+1 or -1); `ahead` the distance still to go along it.
ApproachStep StepToward(float pos, float goal, float dir, float step) {
  const float d = std::fabs(goal - pos);
  const float ahead = (goal - pos) * dir;
  // The window is tested first, so the closing step may end a little past the goal: from 1.9
  // toward 2.0 with a step of 0.2 it gives 2.1. From 1.0 a step of 0.2 just moves on to 1.2, while
  // a step of 1.5 is cut to land on 2.0.
  if (d <= kApproachWindow) return {pos + dir * step, true, false};
  if (step >= ahead) return {goal, true, true};
  return {pos + dir * step, false, false};
}

}  // namespace

// Tests run from the outermost ring inward and are strict, so a distance equal to a radius counts
// for the ring inside it: 1.33 still earns 20, and 0.6 fails the first three tests and earns 80.
// Past the white ring the default result stands, whose 0 points mean a broken arrow. PaintTarget
// draws with the same radii, so the picture and the points agree.
ArcheryRing ArcheryRingAt(float d) {
  if (d > Archery::kRingWhite) return {};
  if (d > Archery::kRingGrey) return {20, Color::white(), false};
  if (d > Archery::kRingBlue) return {40, HtmlColor("#DEDEDE"), false};
  if (d > Archery::kRingRed) return {80, HtmlColor("#84E2F3"), false};
  if (d > Archery::kRingYellow) return {160, HtmlColor("#FF857A"), true};
  return {250, HtmlColor("#FFFF7F"), true};
}

Archery::Archery() : clock(frame::GameClock::Settings{.maximum = 20.f, .warningAt = kHurryAt}) {}

// ---------------------------------------------------------------- creation

void Archery::InitColours() {
  lGrey = HtmlColor("#DEDEDE");
  lBlue = HtmlColor("#84E2F3");
  lRed = HtmlColor("#FF857A");
  lYellow = HtmlColor("#FFFF7F");
}

void Archery::Awake() {
  InitColours();
  InitTutorial();
  InitText();
  // The position in this vector is the frame number that the frame constants use, so the order of
  // the loaded sheet decides which picture a flight shows. Clearing first keeps a second run from
  // shifting or doubling the frames.
  arrowSprites_.clear();
  for (const Sprite* s : Resources::LoadAll<Sprite>(archery::kArrowSheet)) arrowSprites_.push_back(s);
  // Taps do nothing in this state, since canClick stays false until StartLevel sets it.
  SetGameState("Tutorial");

  const Transform& root = transform();
  aimerObj = root.FindChild("Aim");
  targetMid = root.FindChild("Target");
  flagObj = root.FindChild("Flag");
  windVal = root.FindComponent<Text>("Canvas/WindVal");
  windValFill = root.FindComponent<Text>("Canvas/WindValFill");
  countDownObj = root.FindChild("Canvas/CountDown");
  countText = root.FindComponent<Text>("Canvas/CountDown/Count");
  countFill = root.FindComponent<Text>("Canvas/CountDown/CountFill");
  countCircle = root.FindComponent<Image>("Canvas/CountDown/CountCircle");
  powerHighlight = root.FindChild("PowerHighlight");
  powerupPos = root.FindChild("PowerupPos");
  SetVisible(powerHighlight, false);
  SetBoth(windVal, windValFill, "");
  arrowPref = Resources::Load<Prefab>(archery::kArrowTemplate);

  // Each slot's name is its index: the lives display reads them by the lives count.
  if (Transform* slots = root.Find("BrokenTargets")) {
    for (int i = 0; i < slots->childCount(); ++i) {
      Transform* slot = slots->GetChild(i);
      const std::string& slotName = slot->gameObject().name;
      // Names other than a single digit below kSlotCount are passed over, which also keeps the
      // array index below in range.
      if (slotName.size() == 1 && slotName[0] >= '0' && slotName[0] < '0' + kSlotCount)
        brokenTargets[static_cast<size_t>(slotName[0] - '0')] = &slot->gameObject();
    }
  }
  // The clock draws through these references, so they have to be handed over after the lookups
  // above and before Countdown first ticks.
  clock.fillImage = countCircle;
  clock.countText = countText;
  clock.countTextFill = countFill;
  StartRoutine(SetLayers());
}

Routine Archery::SetLayers() {
  co_await frame::WaitForLayer(*this, [this] {
    // The game's parts are drawn on the screen's layer and clipped to it, as the overlay is; in this
    // engine a sprite off that layer would sit behind the screen's own picture.
    for (Transform* child : {transform().Find("Background"), transform().Find("Target"), transform().Find("Flag"),
                             transform().Find("BrokenTargets"), transform().Find("PowerHighlight"),
                             transform().Find("Aim")}) {
      if (!child) continue;
      frame::PutOnScreenLayer(*this, child->gameObject());
    }
    // The reticle was already put on the layer with the rest; this second call gives it its
    // sorting order, above the prizes at 4 and below the arrows at 8.
    if (GameObject* aim = aimerObj.Get()) frame::PutOnScreenLayer(*this, *aim, kAimOrder);
  });
}

// ---------------------------------------------------------------- the six operations

void Archery::Click(Vector2 /*pos*/) {
  // The arrow goes where the reticle stands, never where the finger went down.
  if (canClick) ShootArrow();
}

// The two handles are kept so that a tap or an expired clock can stop these routines. Prizes are
// held back until gameStarted is set here and an arrow is in the air.
void Archery::StartLevel() {
  gameStarted = true;
  canClick = true;
  countdownCR = StartRoutine(Countdown());
  aimerCR = StartRoutine(MoveAimerRandomly());
  SetRandomWind();
}

void Archery::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, Rules()); }

void Archery::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, Rules()); }

void Archery::ExtraLife() {
  // At full lives there is no parked arrow to take back (possible with the debug power-up).
  if (Lives >= kSlotCount) return;
  // The slot to empty is the one at the count before the gain. With 2 lives left the last broken
  // arrow is parked in slot 2, so that one goes and the count then rises to 3. An arrow still on
  // its way to the slot is not yet its child, and then nothing is destroyed.
  if (GameObject* slot = SlotFor(Lives); slot && slot->transform().childCount() > 0)
    Destroy(&slot->transform().GetChild(0)->gameObject());
  frame::GainLife(*this);
}

// The run's end is left to this game: BreakArrow and SpawnLostArrow call GameOver themselves once
// the arrow is parked, so the last loss is seen on the rack first.
void Archery::LostLife() {
  frame::LoseLife(*this, {}, frame::RunEnd::ByTheGame);
}

// ---------------------------------------------------------------- aiming

void Archery::SetRandomWind() {
  randomWindVal = Random::Range(-kMaxWind, kMaxWind);
  ShowWind();
}

void Archery::ShowWind() {
  if (GameObject* flag = flagObj.Get()) {
    // Negative wind mirrors the flag to the left; zero counts as rightward. The wave speed keeps
    // its sign and lies between -1 and 1.
    flag->transform().localScale = {randomWindVal < 0.f ? -1.f : 1.f, 1.f, 1.f};
    if (auto* animator = flag->GetComponent<Animator>()) {
      animator->SetFloat("WaveSpeed", randomWindVal / kMaxWind);
      animator->Play("Wave");
    }
  }
  // The texts show strength only, as the flag gives the direction: a wind of -1.5 reads 5. A weak
  // wind such as 0.12 rounds to 0 yet still pushes the arrow.
  const int shown = Mathf::RoundToInt(std::fabs(randomWindVal / kMaxWind * kWindShownScale));
  SetBoth(windVal, windValFill, std::to_string(shown));
}

Routine Archery::MoveAimerRandomly() {
  while (movingAimer) {
    const Vector2 goal{Random::Range(kAimMinX, kAimMaxX), Random::Range(kAimMinY, kAimMaxY)};
    for (;;) {
      GameObject* aim = aimerObj.Get();
      if (!aim) co_return;
      const Vector3 p = aim->transform().localPosition;
      // The exact comparison works because MoveTowards returns the goal itself once a step can
      // reach it.
      if (p.x == goal.x && p.y == goal.y) break;
      const Vector2 next = Vector2::MoveTowards({p.x, p.y}, goal, aimerSpeed * Time::deltaTime);
      aim->transform().localPosition = {next.x, next.y, p.z};
      co_await NextFrame();
    }
    // This wait also keeps the outer loop from spinning within one frame when the new goal happens
    // to be where the reticle already stands.
    co_await NextFrame();
  }
}

// Runs only while no arrow is in the air, since ShootArrow stops it. Reaching the end means that
// the player did not shoot in time.
Routine Archery::Countdown() {
  SetVisible(countDownObj, true);
  clock.Reset();
  for (;;) {
    const frame::GameClock::Step step = clock.Tick(*this, Time::deltaTime);
    co_await NextFrame();
    if (step.expired) break;
  }
  // The reticle must stop here, because ArrowReset starts a new wandering routine and two of them
  // would pull it toward different goals.
  StopRoutineIn(aimerCR);
  SetVisible(aimerObj, false);
  SetBoth(countText, countFill, "0");
  if (Image* dial = countCircle.Get()) dial->fillAmount = 0.f;
  PowerupsMissed();
  // The life goes first, so that SpawnLostArrow reads the lowered count and picks the right slot.
  // SpawnLostArrow comes last because it starts the next countdown and puts that one in
  // countdownCR, the handle of this very routine.
  LostLife();
  SpawnLostArrow();
}

// ---------------------------------------------------------------- the shot

GameObject* Archery::MakeArrow(int frame) {
  if (!arrowPref) return nullptr;
  GameObject* arrow = Instantiate(*arrowPref, &transform());
  frame::PutOnScreenLayer(*this, *arrow, kArrowOrder);
  SetFrameOn(arrow, frame);
  return arrow;
}

void Archery::ShootArrow() {
  PlaySound("loosearrow");
  // The goal is taken now and does not follow the reticle afterwards. The arrow starts straight
  // below it, so only wind moves the arrow sideways.
  if (GameObject* aim = aimerObj.Get()) arrowTarget = {aim->transform().localPosition.x, aim->transform().localPosition.y};
  currentArrow = MakeArrow(kRiseFrames[0]);
  if (GameObject* arrow = currentArrow.Get()) arrow->transform().localPosition = {arrowTarget.x, kArrowStartY, 0.f};
  isFiring = true;
  StopRoutineIn(countdownCR);
  fireArrowCR = StartRoutine(FireArrow());
  // Must follow the start of FireArrow: ApplyWind loops only while fireArrowCR holds a routine and
  // would otherwise end at once.
  windCR = StartRoutine(ApplyWind());
  canClick = false;
  StopRoutineIn(aimerCR);
  SetVisible(aimerObj, false);
}

// With a total of 4, frame 1 shows below 3.2 left to go, 2 below 2.4, 3 below 1.6 and 4 below 0.8.
// Later tests overwrite earlier ones, so their order matters. Above 3.2 the frame stays 0, which
// changes nothing, and the arrow keeps the picture it was made with.
void Archery::ShowRiseFrame(float d, float total) {
  int frame = 0;
  if (d < 0.8f * total) frame = kRiseFrames[0];
  if (d < 0.6f * total) frame = kRiseFrames[1];
  if (d < 0.4f * total) frame = kRiseFrames[2];
  if (d < 0.2f * total) frame = kRiseFrames[3];
  if (frame) SetArrowFrame(frame);
}

bool Archery::FallMeasured(float d, float total, int landingFrame) {
  if (d < 0.75f * total) SetArrowFrame(kFallFrames[0]);
  if (d < 0.5f * total) SetArrowFrame(kFallFrames[1]);
  if (d < 0.25f * total) {
    // The test runs once per shot, on entering the last quarter of the fall; ArrowReset arms it
    // again. Doing it here breaks a wide arrow in the air before it can take a landed picture.
    if (!targetCheck) {
      targetCheck = true;
      if (CheckArrowMissed()) return false;
    }
    SetArrowFrame(landingFrame);
  }
  return true;
}

// Flies in two legs, both measured along y only: up to kArcHeight above the reticle, then down to
// its height. Any leg can end early if the arrow object is gone, and the fall also ends when
// FallMeasured reports a break, because CheckArrowMissed has by then handed the shot to
// BreakArrow.
Routine Archery::FireArrow() {
  // Rise to above the reticle.
  arrowTarget.y += kArcHeight;
  float total = std::fabs(arrowTarget.y - ArrowPosition().y);
  for (;;) {
    GameObject* arrow = currentArrow.Get();
    if (!arrow) co_return;
    Vector3 p = arrow->transform().localPosition;
    ShowRiseFrame(std::fabs(arrowTarget.y - p.y), total);
    const ApproachStep s = StepToward(p.y, arrowTarget.y, 1.f, arrowSpeed * Time::deltaTime);
    p.y = s.next;
    arrow->transform().localPosition = p;
    // A step that jumps onto the goal can skip the last quarters, so the picture for zero distance
    // is set by hand.
    if (s.landed) ShowRiseFrame(0.f, total);
    co_await NextFrame();
    if (s.last) break;
  }

  // The top of the arc, then the fall back to the reticle's height.
  arrowTarget.y -= kArcHeight;
  // Measured again rather than taken as kArcHeight, since the rise can stop slightly short of its
  // goal or past it.
  total = std::fabs(arrowTarget.y - ArrowPosition().y);
  SetArrowFrame(kTopFrame);
  // Picked once per flight. FallMeasured sets this picture on every frame of the last quarter, and
  // a fresh pick each time would make it flicker.
  const int landingFrame = Random::Range(kFirstLandingFrame, kLandingFrameEnd);
  for (;;) {
    GameObject* arrow = currentArrow.Get();
    if (!arrow) co_return;
    Vector3 p = arrow->transform().localPosition;
    if (!FallMeasured(std::fabs(arrowTarget.y - p.y), total, landingFrame)) co_return;
    const ApproachStep s = StepToward(p.y, arrowTarget.y, -1.f, arrowSpeed * Time::deltaTime);
    p.y = s.next;
    arrow->transform().localPosition = p;
    // A jump straight to the goal would otherwise pass by the mid-fall test and keep a falling
    // picture, so the same check runs once more at distance 0.
    if (s.landed && !FallMeasured(0.f, total, landingFrame)) co_return;
    co_await NextFrame();
    if (s.last) break;
  }
  // Clearing the handle ends the loop in ApplyWind, so the arrow stops drifting once it has
  // landed. The routine is not stopped through the handle, as it still has to judge the landing.
  fireArrowCR = {};
  CheckArrowScore();
}

Routine Archery::ApplyWind() {
  while (fireArrowCR) {
    if (GameObject* arrow = currentArrow.Get())
      arrow->transform().localPosition.x += randomWindVal / kWindDivisor * Time::timeScale * kWindPerFrame;
    co_await NextFrame();
  }
  windCR = {};
}

// Judges the arrow while it is still above its landing height, with a limit of 1.25 around the
// target's middle. On a miss it takes over the whole shot, stopping the very flight that called
// it, so the caller must return without touching the arrow again. Without a target nothing counts
// as a miss.
bool Archery::CheckArrowMissed() {
  const GameObject* target = targetMid.Get();
  if (!target) return false;
  const Vector3 t = target->transform().localPosition;
  if (Vector2::Distance({t.x, t.y}, ArrowPosition()) <= kMidFallLimit) return false;
  StopRoutineIn(fireArrowCR);
  StopRoutineIn(windCR);
  StopRoutineIn(countdownCR);
  PowerupsMissed();
  StartRoutine(BreakArrow());
  return true;
}

void Archery::CheckArrowScore() {
  const GameObject* target = targetMid.Get();
  const Vector3 t = target ? target->transform().localPosition : Vector3{};
  const float d = Vector2::Distance({t.x, t.y}, ArrowPosition());
  const ArcheryRing ring = ArcheryRingAt(d);
  if (ring.points == 0) {
    StartRoutine(BreakArrow());
  } else {
    StartRoutine(ScoreArrow(ring.points, ring.colour));
  }
  // Waiting prizes are settled by each landing: the two inner rings win them and anything further
  // out loses them. A landing at 0.5 scores 160 and wins; one at 0.6 scores 80 and loses.
  if (ring.winsPrizes) {
    CheckPowerups();
  } else {
    PowerupsMissed();
  }
}

Routine Archery::ScoreArrow(int score, Color scoreColour) {
  StopRoutineIn(countdownCR);
  PlaySound("arrowhit");
  co_await Wait(kStickTime);
  if (GameObject* arrow = currentArrow.Get()) {
    // The pop-up is placed in world space, while flight and judging use local positions.
    const Vector3 w = arrow->transform().position();
    frame::Score(*this, score, {w.x, w.y - kPointTextDrop}, frame::ScoreShow{scoreColour, kPointShowTime, true});
  }
  // At a rate of 2 the fade lasts half a second. With the waits around it, the next shot opens
  // about 2.5 seconds after the hit.
  for (float fade = 0.f; fade < 1.f; fade += kFadeRate * Time::deltaTime) {
    GameObject* arrow = currentArrow.Get();
    if (!arrow) break;
    if (auto* sr = arrow->GetComponent<SpriteRenderer>()) sr->color = Color::Lerp(Color::white(), Color::clear(), fade);
    co_await NextFrame();
  }
  if (GameObject* arrow = currentArrow.Get()) Destroy(arrow);
  currentArrow.Reset();
  co_await Wait(kAfterScoreTime);
  ArrowReset();
}

// Serves both a mid-fall miss and a landing outside the rings. The arrow turns into its broken
// picture, hangs for half a second, then glides in a straight line to its slot.
Routine Archery::BreakArrow() {
  co_await Wait(kBreakDelay);
  SetArrowFrame(kBrokenFrame);
  // Has to come before SlotFor below: going from 3 lives to 2 parks the arrow in slot 2.
  LostLife();
  co_await Wait(kBeforeBrokenFlight);
  GameObject* slot = SlotFor(Lives);
  if (GameObject* arrow = currentArrow.Get(); arrow && slot) {
    // The way to the slot is worked out in the game's own frame, where its speed is given.
    const Vector3 g3 = transform().InverseTransformPoint(slot->transform().position());
    const Vector2 goal{g3.x, g3.y};
    const Vector2 start = ArrowPosition();
    const float length = Vector2::Distance(start, goal);
    // An arrow already at its slot has no direction. A zero vector avoids the division, and the
    // loop then ends after one frame without moving it.
    const Vector2 dir = length > 0.f ? (goal - start) * (1.f / length) : Vector2{};
    for (;;) {
      arrow = currentArrow.Get();
      if (!arrow) co_return;
      const Vector2 p = ArrowPosition();
      // Progress along the fixed direction: the approach is one-dimensional along it.
      const float along = (p.x - start.x) * dir.x + (p.y - start.y) * dir.y;
      const float d = Vector2::Distance(p, goal);
      ApproachStep s = d <= kApproachWindow ? ApproachStep{along + kBrokenSpeed * Time::deltaTime, true, false}
                                            : StepToward(along, length, 1.f, kBrokenSpeed * Time::deltaTime);
      // Only the progress made this frame is added, so the arrow stays on its line; a landed step
      // takes the goal itself and leaves no rounding error.
      const Vector2 next = s.landed ? goal : p + dir * (s.next - along);
      arrow->transform().localPosition = {next.x, next.y, arrow->transform().localPosition.z};
      co_await NextFrame();
      if (s.last) break;
    }
    // Looked up again, because the arrow may have been destroyed during the wait for the next
    // frame.
    if ((arrow = currentArrow.Get())) arrow->transform().SetParent(&slot->transform());
  }
  // The parked arrow belongs to the lives display now; no later shot may take it away.
  currentArrow.Reset();
  if (Lives == 0 && GL) GL->GameOver();
  ArrowReset();
}

// The ending for an expired clock. No arrow was loosed, so a new one is made already broken and
// put straight into the slot for the lowered lives count.
void Archery::SpawnLostArrow() {
  StopRoutineIn(fireArrowCR);
  StopRoutineIn(windCR);
  if (GameObject* arrow = currentArrow.Get()) Destroy(arrow);
  currentArrow.Reset();
  // Held in a local and not in currentArrow, so that the next shot cannot move or destroy the
  // parked arrow.
  GameObject* arrow = MakeArrow(kBrokenFrame);
  if (GameObject* slot = SlotFor(Lives); arrow && slot) {
    arrow->transform().SetPosition(slot->transform().position());
    arrow->transform().SetParent(&slot->transform());
  }
  ArrowReset();
  if (Lives == 0 && GL) GL->GameOver();
}

// The common end of a scored, a broken and an unshot arrow. It starts new routines without
// stopping old ones, so the reticle and the countdown must already have been stopped or be ending.
// Clearing isFiring closes the time in which prizes may appear.
void Archery::ArrowReset() {
  canClick = true;
  isFiring = false;
  targetCheck = false;
  SetVisible(aimerObj, true);
  SetRandomWind();
  aimerCR = StartRoutine(MoveAimerRandomly());
  countdownCR = StartRoutine(Countdown());
}

// ---------------------------------------------------------------- prizes

frame::PrizeRules Archery::Rules() {
  frame::PrizeRules rules;
  // A prize waits for the next arrow to be loosed.
  rules.mayHost = [this] { return isFiring && gameStarted; };
  // There is a single carrier, so the argument makes no difference to the choice.
  rules.chooseCarrier = [this](bool) { return powerupPos.Get(); };
  rules.createUnderCarrier = true;
  rules.place = [this](GameObject& prize, GameObject&, GameObject* other) {
    SetVisible(powerHighlight, true);
    if (!other) {
      prize.transform().localPosition = {0.f, 0.f, 0.f};
      return;
    }
    // Together, the coin always sits left and the power-up right.
    const bool prizeIsCoin = other == spawnedPower.Get();
    GameObject& coin = prizeIsCoin ? prize : *other;
    GameObject& power = prizeIsCoin ? *other : prize;
    coin.transform().localPosition = {-kPrizeApart, 0.f, 0.f};
    power.transform().localPosition = {kPrizeApart, 0.f, 0.f};
  };
  rules.sortingOrder = kPrizeOrder;
  rules.sound = frame::PrizeSound::BeforeCreating;
  return rules;
}

// With no prize under the carrier there is nothing to settle and the highlight is left alone.
// PowerupsMissed has the same guard, so it can be called on every failed shot.
void Archery::CheckPowerups() {
  const GameObject* carrier = powerupPos.Get();
  if (!carrier || carrier->transform().childCount() == 0) return;
  frame::CollectPrizes(*this);
  SetVisible(powerHighlight, false);
}

void Archery::PowerupsMissed() {
  const GameObject* carrier = powerupPos.Get();
  if (!carrier || carrier->transform().childCount() == 0) return;
  frame::MissPrizes(*this);
  SetVisible(powerHighlight, false);
}

// ---------------------------------------------------------------- helpers

void Archery::SetArrowFrame(int index) { SetFrameOn(currentArrow.Get(), index); }

// An index outside the loaded sheet leaves the current picture in place.
void Archery::SetFrameOn(GameObject* arrow, int index) {
  if (!arrow || index < 0 || index >= static_cast<int>(arrowSprites_.size())) return;
  if (auto* sr = arrow->GetComponent<SpriteRenderer>()) sr->sprite = arrowSprites_[static_cast<size_t>(index)];
}

// The handle is emptied as well as stopped, because ApplyWind reads fireArrowCR to learn whether a
// flight is still running.
void Archery::StopRoutineIn(RoutineHandle& handle) {
  StopRoutine(handle);
  handle = {};
}

// The clamp keeps the index inside the array: a full count of 3 gives slot 2, and anything below 0
// gives slot 0.
GameObject* Archery::SlotFor(int lives) const {
  return brokenTargets[static_cast<size_t>(std::clamp(lives, 0, kSlotCount - 1))].Get();
}

Vector2 Archery::ArrowPosition() const {
  const GameObject* arrow = currentArrow.Get();
  if (!arrow) return {};
  return {arrow->transform().localPosition.x, arrow->transform().localPosition.y};
}

void Archery::SetWind(float w) {
  randomWindVal = w;
  ShowWind();
}

// Needs an arrow in the air. The flight is stopped first, so that it cannot move the arrow on or
// judge the same shot again.
void Archery::LandAt(Vector2 local) {
  StopRoutineIn(fireArrowCR);
  StopRoutineIn(windCR);
  currentArrow->transform().localPosition = {local.x, local.y, 0.f};
  CheckArrowScore();
}

// Needs a current arrow. The result is that of CheckArrowMissed: true when the arrow was too far
// out and has been broken, false when it may fly on.
bool Archery::MidFallTest(Vector2 local) {
  currentArrow->transform().localPosition = {local.x, local.y, 0.f};
  return CheckArrowMissed();
}

}  // namespace qv
