/*
 * Runs a round of fishing: it spawns fish and rubbish, casts and reels in the hook, and keeps the
 * clock, the lives and the prizes. A tap plays the cast clip, CastRodToTarget then flies the hook,
 * and StringBobbing floats it until PullInFish resets the rod. Fish and rubbish test the hook
 * themselves and call back here to score, lose a life or reel in. The flags castingLine and
 * bobbing tie taps, routines and callbacks together. A catch or a lost life restarts the
 * countdown, and one that runs out throws a piece of rubbish at the player.
 */
#include "games/starter/fishing/fishing.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/spring_joint2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"
#include "games/starter/fishing/fish.h"
#include "games/starter/fishing/rubbish.h"

namespace qv {

namespace {

constexpr float kCastAbove = 0.2f;      // the hook flies to this far above the tapped point
// Must stay above kCastAbove: the hook eases toward a point 0.2 above the tap, so with a smaller
// landing distance it could hover there without ever landing.
constexpr float kCastArrive = 0.3f;     // and lands once this near the tapped point
constexpr float kCastRate = 10.f;       // share of the way per second while it flies
constexpr float kBobDepth = 0.3f;
// Must stay below kBobDepth, or both halves of the bob would count as finished before the hook
// moved.
constexpr float kBobArrive = 0.1f;
constexpr float kBobRest = 1.f;
constexpr float kReeledDistance = 0.15f;  // the spring's length once the hook is reeled in
// Whole seconds with the upper bound left out, so a fish follows the last one after 10 to 13
// seconds.
constexpr int kFishWaitMin = 10, kFishWaitEnd = 14;
constexpr float kFirstRubbishWait = 2.f;
constexpr int kRubbishWaitMin = 10, kRubbishWaitEnd = 12;
constexpr float kPointTextTime = 1.f;
constexpr Vector2 kPairOffset{0.3f, 0.f};  // the coin left of the carrier's origin, the power-up right
constexpr const char* kTextOrangeStr = "#FFBF5F";

}  // namespace

Fishing::Fishing()
    : clock(frame::GameClock::Settings{.maximum = fishing::kClockSeconds,
                                       .warningAt = fishing::kClockWarningAt,
                                       .warningText = std::nullopt,
                                       .expiry = frame::GameClock::Expiry::AtZero}) {}

void Fishing::Awake() {
  // A missing child gives null and leaves its reference empty, which is why later code tests each
  // reference before using it.
  const auto find = [this](const char* path) -> GameObject* {
    Transform* t = transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  };
  fisher = find("Player");
  rodHinge = find("Player/RodHinge");
  stringEnd = find("Player/StringEnd");
  if (GameObject* f = fisher.Get()) fisherAnimator = f->GetComponent<Animator>();
  if (GameObject* r = rodHinge.Get()) rodString = r->GetComponent<LineRenderer>();
  if (GameObject* h = stringEnd.Get()) {
    hookBody = h->GetComponent<Rigidbody2D>();
    hookSpring = h->GetComponent<SpringJoint2D>();
  }
  // Draws the line once now, because Update does not touch it until the level has started.
  UpdateRodString();

  fishPref = Resources::Load<Prefab>("Prefabs/Fishing/Fish");
  for (size_t i = 0; i < rubbishPrefs.size(); ++i)
    rubbishPrefs[i] = Resources::Load<Prefab>(std::string("Prefabs/Fishing/") + fishing::kRubbishKinds[i]);
  if (GameObject* y = find("YPos")) yClick = y->transform().position().y;

  countDownGroup = find("Canvas/CountDown");
  // Hidden until Countdown shows it, so no clock is seen during the tutorial.
  if (GameObject* g = countDownGroup.Get()) g->SetActive(false);
  if (GameObject* t = find("Canvas/CountDown/Count")) countText = t->GetComponent<Text>();
  if (GameObject* t = find("Canvas/CountDown/CountFill")) countFill = t->GetComponent<Text>();
  if (GameObject* c = find("Canvas/CountDown/CountCircle")) countCircle = c->GetComponent<Image>();
  clock.countText = countText;
  clock.countTextFill = countFill;
  clock.fillImage = countCircle;

  // The order matters: RubbishTarget reads index Lives - 1. With three lives the first loss takes
  // index 2, Lives/1, and the last loss takes index 0, Lives/3.
  livePositions = {find("Lives/3"), find("Lives/2"), find("Lives/1")};
  InitTutorial();
  InitText();
  spawnedFishes.clear();
  textOrange = ParseHtmlColor(kTextOrangeStr).value_or(Color::white());
  ExposeMethod("CastRodToTarget", [this] { CastRodToTarget(); });
  StartRoutine(SetLayers());
  SetGameState("Tutorial");
}

void Fishing::Update() {
  // StartLevel opens this gate; until then nothing spawns and the line is not redrawn.
  if (!gameStarted) return;
  UpdateRodString();
  // The spawn routines loop without end, so these flags let each one start only once.
  if (!isSpawningFishes) {
    isSpawningFishes = true;
    StartRoutine(SpawnFishes());
  }
  if (!isSpawningRubbish) {
    isSpawningRubbish = true;
    StartRoutine(SpawnRubbishes());
  }
}

void Fishing::UpdateRodString() {
  const GameObject* tip = rodHinge.Get();
  const GameObject* end = stringEnd.Get();
  if (!tip || !end) return;
  const Vector3 a = tip->transform().position(), b = end->transform().position();
  // Depth is flattened to 0 at both ends, so the line stays in one plane whatever the depth of the
  // rod and the hook.
  stringPositions = {Vector3{a.x, a.y, 0.f}, Vector3{b.x, b.y, 0.f}};
  if (LineRenderer* l = rodString.Get()) l->SetPositions({stringPositions[0], stringPositions[1]});
}

// ---- Layers.

void Fishing::PutOnLayer(GameObject& object) const { frame::PutOnScreenLayer(*this, object); }

Routine Fishing::SetLayers() {
  // The water, the jetty, the fisher, his line and the life slots go on the screen's layer,
  // clipped to it; the overlay and the texts are the base's.
  co_await frame::WaitForLayer(*this, [this] {
    frame::PutGameOnScreenLayer(*this);
    if (LineRenderer* l = rodString.Get()) l->sortingLayerName = maskLayerStr;
  });
}

// ---- Taps, casting and reeling in.

void Fishing::Click(Vector2 pos) {
  // The ceiling is read where the game stands now, so a game moved after it was made still casts
  // below its own marker.
  if (const Transform* y = transform().Find("YPos")) yClick = y->position().y;
  // castingLine stays set from the tap until PullInFish. A tap during the flight therefore does
  // nothing, and a tap while bobbing skips the cast below and only reels in, so no tap does both.
  const bool reel = bobbing;
  if (!castingLine && pos.y <= yClick) {
    castingLine = true;
    castTarget = pos;
    PlayFisher("CastRod");
  }
  if (reel) PullInFish();
}

void Fishing::PlayFisher(const char* state) {
  if (Animator* a = fisherAnimator.Get()) a->Play(state, 0, 0.f);
}

void Fishing::CastRodToTarget() {
  // Stops an earlier flight first, so two routines never move the hook at once.
  StopRoutine(castRoutine);
  castRoutine = StartRoutine(CastingRod());
}

Vector2 Fishing::HookPosition() const {
  const GameObject* h = stringEnd.Get();
  return h ? h->transform().position2D() : Vector2{};
}

void Fishing::SetHookPosition(Vector2 p) {
  if (GameObject* h = stringEnd.Get()) h->transform().SetPosition({p.x, p.y, h->transform().position().z});
}

Routine Fishing::CastingRod() {
  const Vector2 goal{castTarget.x, castTarget.y + kCastAbove};
  if (SpringJoint2D* s = hookSpring.Get()) s->autoConfigureDistance = true;
  // The flight is driven from here: a body left in the simulation would be pulled back by the
  // spring and gravity between frames, and arrive (if at all) with their speed.
  if (Rigidbody2D* b = hookBody.Get()) {
    b->SetVelocity({});
    b->SetSimulated(false);
  }
  while (stringEnd.Get() && Vector2::Distance(HookPosition(), castTarget) > kCastArrive) {
    // The step is a share of the way left: a frame of 0.02 seconds covers 0.2 of it. The cap at 1
    // keeps a frame longer than 0.1 seconds from overshooting the goal.
    SetHookPosition(Vector2::Lerp(HookPosition(), goal, std::min(1.f, kCastRate * Time::deltaTime)));
    co_await NextFrame();
  }
  // The loop also ends when the hook has gone, so a landing has to be told apart from a loss here.
  if (!stringEnd.Get()) {
    Debug::LogWarning(Str("While casting the rod, the hook was gone in: ", gameObject().name));
    co_return;
  }
  PlaySound("castsplash");
  // The spring stays off and the body stays out of the simulation while the hook bobs; PullInFish
  // turns both on again.
  if (SpringJoint2D* s = hookSpring.Get()) s->SetEnabled(false);
  bobRoutine = StartRoutine(StringBobbing());
}

Routine Fishing::StringBobbing() {
  bobbing = true;
  const Vector2 top = HookPosition();
  const Vector2 bottom = top - Vector2{0.f, kBobDepth};
  while (bobbing) {
    // Each half turns round 0.1 short of its end, so after the first dip the hook swings between
    // roughly 0.1 and 0.2 below where it landed.
    while (bobbing && Vector2::Distance(HookPosition(), bottom) > kBobArrive) {
      SetHookPosition(Vector2::Lerp(HookPosition(), bottom, Time::deltaTime));
      co_await NextFrame();
    }
    while (bobbing && Vector2::Distance(HookPosition(), top) > kBobArrive) {
      SetHookPosition(Vector2::Lerp(HookPosition(), top, Time::deltaTime));
      co_await NextFrame();
    }
    // The rest comes only at the upper end of the swing, and is skipped when the hook has been
    // reeled in meanwhile.
    if (bobbing) co_await Wait(kBobRest);
  }
}

void Fishing::PullInFish() {
  // The one way back to a rod at rest, shared by taps, bites and rubbish hits, and also run when
  // the clock runs out with no cast under way. The flag and both routines end before the body is
  // simulated again, or a routine would go on overwriting the position that physics sets.
  bobbing = false;
  StopRoutine(castRoutine);
  castRoutine = {};
  StopRoutine(bobRoutine);
  bobRoutine = {};
  PlayFisher("Idle");
  if (Rigidbody2D* b = hookBody.Get()) {
    b->SetVelocity({});
    b->SetSimulated(true);
  }
  if (SpringJoint2D* s = hookSpring.Get()) {
    // Turned off so that the fixed length set next is the one the spring keeps.
    s->autoConfigureDistance = false;
    s->distance = kReeledDistance;
    s->SetEnabled(true);
  }
  // Allows the next cast; without this, Click would ignore every later tap.
  castingLine = false;
}

// ---- Fish.

Routine Fishing::SpawnFishes() {
  SpawnFish();
  for (;;) {
    co_await Wait(static_cast<float>(Random::Range(kFishWaitMin, kFishWaitEnd)));
    SpawnFish();
  }
}

void Fishing::SpawnFish() {
  const int side = Random::Range(0, 2);
  const float y = Random::Range(fishing::kFishMinY, fishing::kFishMaxY);
  SpawnFishAt(side, y);
}

GameObject* Fishing::SpawnFishAt(int side, float y) {
  if (!fishPref) {
    Debug::LogWarning(Str("While spawning a fish, no fish template in: ", gameObject().name));
    return nullptr;
  }
  GameObject* fish = Instantiate(*fishPref, &transform());
  PutOnLayer(*fish);
  // The list serves the prizes, which pick their carrier from it; a fish leaves it when caught,
  // removed or pruned.
  spawnedFishes.push_back(fish);
  Transform& t = fish->transform();
  if (side == 1) {
    t.localPosition = {fishing::kFishStartX, y, t.localPosition.z};
    // Fish::Start reads this sign to choose its heading, so the mirroring also decides which way
    // the fish swims.
    t.localScale.x = -1.f;
  } else {
    t.localPosition = {-fishing::kFishStartX, y, t.localPosition.z};
  }
  return fish;
}

void Fishing::PruneFish() {
  // Drops references to fish that were destroyed without passing through RemoveFish or FishCaught.
  std::erase_if(spawnedFishes, [](const Ref<GameObject>& r) { return !Alive(r); });
}

LineRenderer* Fishing::line() const { return rodString.Get(); }

std::vector<GameObject*> Fishing::fishes() const {
  std::vector<GameObject*> out;
  for (const Ref<GameObject>& r : spawnedFishes)
    if (Alive(r)) out.push_back(r.Get());
  return out;
}

void Fishing::RemoveFish(GameObject& fishToRemove) {
  // Off the list before it is destroyed, so no prize can choose a fish that is about to go.
  std::erase_if(spawnedFishes, [&](const Ref<GameObject>& r) { return r.Get() == &fishToRemove; });
  Destroy(&fishToRemove);
}

void Fishing::FishCaught(GameObject& fishObj) {
  // Only the list entry goes here. The object lives on, because CatchFish still pulls it up and
  // fades it, and destroys it at the end.
  std::erase_if(spawnedFishes, [&](const Ref<GameObject>& r) { return r.Get() == &fishObj; });
  PlaySound("splash");
  ResetCountdown();
  frame::Score(*this, fishing::kCatchPoints, fishObj.transform().position2D(),
               frame::ScoreShow{.colour = textOrange, .showTime = kPointTextTime, .numberFirst = true});
}

// ---- Rubbish.

Routine Fishing::SpawnRubbishes() {
  co_await Wait(kFirstRubbishWait);
  SpawnRubbish();
  for (;;) {
    co_await Wait(static_cast<float>(Random::Range(kRubbishWaitMin, kRubbishWaitEnd)));
    SpawnRubbish();
  }
}

void Fishing::SpawnRubbish() { SpawnRubbishOf(Random::Range(0, 3)); }

GameObject* Fishing::SpawnRubbishOf(int kind) {
  // A kind outside 0 to 2 gives null like an unloaded template, and both end in the warning below.
  const Prefab* prefab = kind >= 0 && kind < 3 ? rubbishPrefs[static_cast<size_t>(kind)] : nullptr;
  if (!prefab) {
    Debug::LogWarning(Str("While spawning rubbish, no template for kind ", kind, " in: ", gameObject().name));
    return nullptr;
  }
  GameObject* piece = Instantiate(*prefab, &transform());
  PutOnLayer(*piece);
  return piece;
}

void Fishing::CatchRubbish() {
  // The penalty for letting the clock run out: QuickCatch treats the new piece as already hit,
  // which costs a life and restarts the clock through LostLife.
  GameObject* piece = SpawnRubbishOf(Random::Range(0, 3));
  if (!piece) return;
  if (Rubbish* r = piece->GetComponent<Rubbish>()) r->QuickCatch();
}

GameObject* Fishing::RubbishTarget() const {
  // One slot per life of the display: none for a hit after the last life or above three lives.
  if (Lives < 1 || Lives > static_cast<int>(livePositions.size())) return nullptr;
  return livePositions[static_cast<size_t>(Lives - 1)].Get();
}

GameObject* Fishing::LifeSlot(int number) const {
  if (number < 1 || number > 3) return nullptr;
  // Turns a slot's number into its index in the reversed list: slot 1 is index 2 and slot 3 is
  // index 0.
  return livePositions[static_cast<size_t>(3 - number)].Get();
}

// ---- Lives.

void Fishing::LostLife() {
  // After the last life the run is ending: a later hit costs nothing more.
  if (Lives <= 0) return;
  frame::LoseLife(*this);
  ResetCountdown();
}

void Fishing::ExtraLife() {
  // The life is added before the slot is looked up. Going from two lives to three, RubbishTarget
  // then gives index 2, the very slot that the loss from three to two had filled.
  frame::GainLife(*this);
  // The piece of the latest loss goes, parked on its slot or still flying to it.
  if (GameObject* slot = RubbishTarget()) {
    for (Rubbish* piece : gameObject().GetComponentsInChildren<Rubbish>(true))
      if (piece->target() == slot) Destroy(&piece->gameObject());
  }
}

// ---- The clock.

void Fishing::StartLevel() {
  // Lets Update begin spawning and lets fish carry prizes.
  gameStarted = true;
  countDownCR = StartRoutine(Countdown());
}

void Fishing::ResetCountdown() {
  // Two countdowns would both tick the shared clock and make it run twice as fast, so the old one
  // stops first.
  StopRoutine(countDownCR);
  countDownCR = StartRoutine(Countdown());
}

Routine Fishing::Countdown() {
  if (GameObject* g = countDownGroup.Get()) g->SetActive(true);
  clock.Reset();
  for (;;) {
    if (clock.Tick(*this, Time::deltaTime).expired) break;
    co_await NextFrame();
  }
  // The loop ends without another tick, so the display is set to zero by hand.
  for (const Ref<Text>& t : {countText, countFill})
    if (Text* text = t.Get()) text->text = "0";
  if (Image* c = countCircle.Get()) c->fillAmount = 0.f;
  // The lost life starts a fresh clock in this routine's place; this one ends here.
  CatchRubbish();
}

// ---- Prizes.

frame::PrizeRules Fishing::PrizeRulesOnFish() {
  // The functions below capture this game by pointer, so the rules must not be used after it is
  // gone.
  frame::PrizeRules rules;
  rules.mayHost = [this] {
    // Destroyed fish are cleared out first, since dead references would make an empty water look
    // able to host a prize.
    PruneFish();
    return !spawnedFishes.empty() && gameStarted;
  };
  rules.chooseCarrier = [this](bool) -> GameObject* {
    PruneFish();
    if (spawnedFishes.empty()) return nullptr;
    // The list is not empty here, so the range is valid. A fish without a PowerupPos child gives a
    // null carrier.
    GameObject* fish = spawnedFishes[static_cast<size_t>(Random::Range(0, static_cast<int>(spawnedFishes.size())))].Get();
    Transform* carrier = fish ? fish->transform().Find("PowerupPos") : nullptr;
    return carrier ? &carrier->gameObject() : nullptr;
  };
  // Fish come and go while a prize waits, so the answer given when it was requested may no longer
  // hold.
  rules.retestMayHostWhileWaiting = true;
  rules.place = [this](GameObject& prize, GameObject& carrier, GameObject* other) {
    PutOnLayer(prize);
    // A prize reads the right way round on a fish swimming left too.
    prize.transform().localScale.x = carrier.transform().lossyScale().x < 0.f ? -1.f : 1.f;
    if (!other) {
      prize.transform().localPosition = {0.f, 0.f, 0.f};
      return;
    }
    // The new prize is not yet stored in its slot: the other one tells which the new one is.
    const bool otherIsCoin = other == spawnedCoin.Get();
    // If the other prize is not the stored coin, the new one must be the coin. The coin then goes
    // to x = -0.3 and the power-up to x = 0.3 in the carrier's frame, whichever came first.
    GameObject* coin = otherIsCoin ? other : &prize;
    GameObject* power = otherIsCoin ? &prize : other;
    coin->transform().localPosition = {-kPairOffset.x, kPairOffset.y, 0.f};
    power->transform().localPosition = {kPairOffset.x, kPairOffset.y, 0.f};
  };
  rules.sound = frame::PrizeSound::AfterNaming;
  return rules;
}

void Fishing::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, PrizeRulesOnFish()); }

void Fishing::SpawnPowerup(const std::string& powerupName) {
  frame::RequestPowerup(*this, powerupName, PrizeRulesOnFish());
}

void Fishing::SpawnCoinLoop() {
  // Ends a coin still waiting to be placed, so this handle tracks a single routine; SpawnPowerLoop
  // does the same for power-ups.
  StopRoutine(spawnCoinCR);
  spawnCoinCR = StartRoutine(frame::PlaceCoin(*this, PrizeRulesOnFish()));
}

void Fishing::SpawnPowerLoop(const std::string& powerupName) {
  StopRoutine(spawnPowerCR);
  spawnPowerCR = StartRoutine(frame::PlacePowerup(*this, powerupName, PrizeRulesOnFish()));
}

void Fishing::CollectPowerups() { frame::CollectPrizes(*this); }

void Fishing::CancelPowerup(const std::string& powerupName) {
  // Fish::EdgeTest passes the names of the objects a leaving fish carried. Any name other than
  // exactly "Coin" counts as the power-up.
  if (powerupName == "Coin") {
    frame::MissCoin(*this);
  } else {
    frame::MissPowerup(*this);
  }
}

}  // namespace qv
