/*
 * Drives a hopping game as a cycle of coroutine phases: a swinging angle arrow, a sliding power
 * arrow, then the jump. StartLevel begins the first phase, and Click freezes the running phase and
 * starts the next. The frog's own trigger contacts end the jump through FrogLanded or HitByFish,
 * and both lead back to the angle phase. Meanwhile Update shifts pads, frog and fish together and
 * checks the frog against the edges and the water. The phase handles, padOnIndex and
 * canSpawnPowerup tie these paths together, so each path that ends a jump has to restore them.
 */
#include "games/puzzle/hop_to_it/hop_to_it.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"
#include "games/puzzle/hop_to_it/hop_to_it_content.h"

namespace qv {

namespace {

// A reference with no object behind it is skipped, so callers need not check whether the scene
// holds that child.
void Show(const Ref<GameObject>& o, bool visible) {
  if (GameObject* g = o.Get()) g->SetActive(visible);
}

}  // namespace

float FrogHop::Tri(float x, float l) {
  if (!(l > 0.f)) return 0.f;
  const float m = std::fmod(x, 2.f * l);
  return l - std::fabs((m < 0.f ? m + 2.f * l : m) - l);
}

// Range of a throw that ends at the height it began, in units before kMarkerScale. The arrow's
// height maps linearly to speed: -kPowerHalf is 0, the middle is half of kMaxPower, +kPowerHalf is
// all of it. At 45 degrees the sine is 1 and the range is v² / g; flat or straight up it is about
// 0.
float FrogHop::TargetDist(float angleRadians, float arrowY, float g) {
  if (!(g > 0.f)) return 0.f;
  const float v = (arrowY + kPowerHalf) * kMaxPower / (2.f * kPowerHalf);
  // v² tan(a) cos²(a) / (g / 2), written as v² sin(2a) / g so that straight up stays finite.
  return v * v * std::sin(2.f * angleRadians) / g;
}

// ---------------------------------------------------------------- creation

void FrogHop::Awake() {
  InitTutorial();
  InitText();
  SetGameState("Tutorial");
  const Transform& root = transform();
  frog = root.FindChild("Frog");
  fishObjs.clear();
  frogSprites = Resources::LoadAll<Sprite>(hop::kFrogSheet);
  // The sprites and the pad prefab must be loaded before MakeFirstPads, because MakePad reads
  // both.
  lilySprites = Resources::LoadAll<Sprite>(hop::kLilySheet);
  if (GameObject* f = frog.Get()) {
    f->transform().SetLocalPosition2D({kFirstPadX, kFrogY});
    angleHolder = f->transform().FindChild("Angle");
    angleArrow = f->transform().FindChild("Angle/AngleArrow");
    powerHolder = f->transform().FindChild("Power");
    powerArrow = f->transform().FindChild("Power/PowerArrow");
    jumpTarget = f->transform().FindChild("JumpTarget");
  }
  // Held still from the start: a frog that fell during the tutorial would lose a life.
  HoldFrog();
  Show(angleHolder, false);
  lilyPref = Resources::Load<Prefab>(hop::kLilyTemplate);
  fishPref = Resources::Load<Prefab>(hop::kFishTemplate);
  MakeFirstPads();
  StartRoutine(SetLayers());
  // The heart children are numbered from 1, so slot 0 takes Heart1.
  for (size_t i = 0; i < heartObjs.size(); ++i) heartObjs[i] = root.FindChild("Hearts/Heart" + std::to_string(i + 1));
  heartCol = ParseHtmlColor("#E23B3B").value_or(Color::red());
  heartGoneCol = ParseHtmlColor("#857B7B").value_or(Color::black());
}

// The lists are read when the callback runs, not when the routine starts, so it covers whichever
// pads exist at that moment. Pads made later get their layer in MakePad.
Routine FrogHop::SetLayers() {
  co_await frame::WaitForLayer(*this, [this] {
    if (GameObject* f = frog.Get()) frame::PutOnScreenLayer(*this, *f);
    for (const Ref<GameObject>& pad : lilyPadObjs)
      if (GameObject* p = pad.Get()) frame::PutOnScreenLayer(*this, *p);
  });
}

// Returns null when the pad prefab did not load; callers then leave the pad out of the list.
GameObject* FrogHop::MakePad(float x) {
  if (!lilyPref) return nullptr;
  GameObject* pad = Instantiate(*lilyPref, &transform());
  pad->transform().SetLocalPosition2D({x, kPadY});
  // The bound is capped by the number of sprites loaded, so a sheet with fewer looks than
  // kLilyLooks is not indexed past its end.
  if (auto* sr = pad->GetComponent<SpriteRenderer>(); sr && !lilySprites.empty())
    sr->sprite =
        lilySprites[static_cast<size_t>(Random::Range(0, std::min<int>(hop::kLilyLooks, static_cast<int>(lilySprites.size()))))];
  frame::PutOnScreenLayer(*this, *pad);
  return pad;
}

// Empties the list without destroying the pads in it, so FrogReset destroys them first. The pad
// under the frog goes in first, which makes index 0 the starting pad.
void FrogHop::MakeFirstPads() {
  lilyPadObjs.clear();
  for (const float x : {kFirstPadX, kSecondPadX})
    if (GameObject* pad = MakePad(x)) lilyPadObjs.emplace_back(pad);
}

Rigidbody2D* FrogHop::FrogBody() const { return frog ? frog->GetComponent<Rigidbody2D>() : nullptr; }

// Kinematic takes the body out of gravity, but such a body still moves by its velocity, so that is
// zeroed too.
void FrogHop::HoldFrog() {
  if (Rigidbody2D* body = FrogBody()) {
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetVelocity({});
  }
}

// Pose 0 is sitting, 1 the crouch, 2 and 3 the later parts of the flight. An index beyond the
// loaded sprites leaves the current sprite in place.
void FrogHop::SetPose(int pose) {
  if (pose < 0 || static_cast<size_t>(pose) >= frogSprites.size() || !frog) return;
  if (auto* sr = frog->GetComponent<SpriteRenderer>()) sr->sprite = frogSprites[static_cast<size_t>(pose)];
}

// ---------------------------------------------------------------- the frame step

void FrogHop::Update() {
  // Moving comes first so that both checks judge this frame's positions.
  if (levelMoving) MoveLevel(Time::deltaTime);
  CheckFrogPos();
  CheckLilyPadPos();
}

// Frog, pads and fish get the same step, so their spacing is unchanged by the drift.
void FrogHop::MoveLevel(float dt) {
  const Vector2 step = levelMoveDir * (dt * levelMoveSpeed);
  const auto move = [step](const Ref<GameObject>& o) {
    if (GameObject* g = o.Get()) g->transform().SetLocalPosition2D(g->transform().localPosition2D() + step);
  };
  for (const Ref<GameObject>& pad : lilyPadObjs) move(pad);
  move(frog);
  for (const Ref<GameObject>& fish : fishObjs) move(fish);
}

void FrogHop::CheckFrogPos() {
  GameObject* f = frog.Get();
  if (!f) return;
  const Vector2 p = f->transform().localPosition2D();
  // The reset puts the frog back at kFirstPadX, so the same crossing does not cost a second life
  // on the next frame.
  if (p.x >= kRightEdge) {
    canSpawnPowerup = false;
    LostLife();
    FrogReset();
  } else if (p.x <= kLeftEdge) {
    // Once per slide: the frog stays past the edge for a frame or more as the slide begins.
    if (slidingBack) return;
    // This edge does not rebuild the pads: the whole level slides right with the frog until
    // MoveReset turns it round. The flag stays set until then.
    slidingBack = true;
    canSpawnPowerup = false;
    LostLife();
    levelMoving = true;
    levelMoveDir = {1.f, 0.f};
    levelMoveSpeed = kSlideSpeed;
    MissedPowerups();
    StartRoutine(MoveReset());
  } else if (p.y <= kWaterLine) {
    canSpawnPowerup = false;
    LostLife();
    FrogReset();
  } else if (p.x <= kHurryX && !timerWarningCR && timerReset) {
    // Cleared here and set again by ResetTimer after kHurryGap, which spaces the warnings out
    // while the frog lingers near the left edge.
    timerReset = false;
    frame::DangerWarning(*this, {.words = "Hurry Up!", .icon = true, .storeHandle = true});
    StartRoutine(ResetTimer());
  }
}

Routine FrogHop::ResetTimer() {
  co_await Wait(kHurryGap);
  timerReset = true;
}

// Waits for the slide to carry the frog back to kSlideBackX, then restores the leftward drift. A
// frog that no longer exists ends the wait as well.
Routine FrogHop::MoveReset() {
  while (frog && frog->transform().localPosition.x < kSlideBackX) co_await NextFrame();
  levelMoveSpeed = kDriftSpeed;
  levelMoveDir = {-1.f, 0.f};
  canSpawnPowerup = true;
  slidingBack = false;
}

void FrogHop::CheckLilyPadPos() {
  for (size_t i = 0; i < lilyPadObjs.size();) {
    GameObject* pad = lilyPadObjs[i].Get();
    if (pad && pad->transform().localPosition.x < kPadRemoveX) {
      Destroy(pad);
      // Later pads move down one place, so i stays put to visit the next one and padOnIndex drops
      // with them. With the frog on index 2, removing pad 0 leaves its pad at index 1.
      lilyPadObjs.erase(lilyPadObjs.begin() + static_cast<std::ptrdiff_t>(i));
      --padOnIndex;
    } else {
      ++i;
    }
  }
  std::erase_if(fishObjs, [](const Ref<GameObject>& fish) {
    if (fish && fish->transform().localPosition.x < kPadRemoveX) {
      Destroy(fish.Get());
      return true;
    }
    return false;
  });
}

// ---------------------------------------------------------------- the jump

void FrogHop::Click(Vector2) {
  // The handles tell which phase is running. With neither set, as before StartLevel or during a
  // jump, a click does nothing.
  if (angleMovingCR) {
    StopRoutine(angleMovingCR);
    angleMovingCR = {};
    if (angleArrow) {
      const Transform* end =
          angleArrow->transform().FindChild("End") ? &angleArrow->transform().FindChild("End")->transform() : nullptr;
      const Vector2 from = angleArrow->transform().position2D();
      const Vector2 d = (end ? end->position2D() : from + Vector2{1.f, 0.f}) - from;
      // The aim is the direction from the arrow's origin to its End child. Without that child, or
      // with both at one point, the jump aims straight right.
      frogJumpDir = d.magnitude() > 0.f ? d.normalized() : Vector2{1.f, 0.f};
    }
    Show(angleHolder, false);
    powerMovingCR = StartRoutine(PowerCR());
  } else if (powerMovingCR) {
    StopRoutine(powerMovingCR);
    powerMovingCR = {};
    const float y = powerArrow ? powerArrow->transform().localPosition.y : -kPowerHalf;
    // An arrow at y = 0 gives half of kMaxPower; a missing arrow counts as the bottom and gives 0.
    frogJumpPower = (y + kPowerHalf) / (2.f * kPowerHalf) * kMaxPower;
    // Taken off the frog so that the marker stays at the aimed spot while the frog flies.
    if (jumpTarget) jumpTarget->transform().SetParent(&transform(), true);
    Show(powerHolder, false);
    frogJumpingCR = StartRoutine(JumpFrog());
  }
}

void FrogHop::StartLevel() {
  gameStarted = true;
  levelMoving = true;
  angleMovingCR = StartRoutine(AngleCR());
  canSpawnPowerup = true;
}

// Swings the arrow from 0 to 90 in one second and back in the next: at 0.5 s and 1.5 s it stands
// at 45. The loop has no exit of its own, so Click or StopPhases must stop it.
Routine FrogHop::AngleCR() {
  Show(angleHolder, true);
  float t = 0.f;
  for (;;) {
    if (GameObject* a = angleArrow.Get()) a->transform().SetLocalAngle(Tri(t, 1.f) * 90.f);
    co_await NextFrame();
    t += Time::deltaTime;
  }
}

// Slides the power arrow and keeps the landing marker in step with it until stopped from outside.
// The marker returns to the frog first, since the previous jump may have left it under the game's
// root.
Routine FrogHop::PowerCR() {
  if (jumpTarget && frog) {
    jumpTarget->transform().SetParent(&frog->transform(), false);
    jumpTarget->transform().localPosition = {0.f, 0.f, 0.f};
  }
  Show(powerHolder, true);
  co_await Wait(0.001f);
  const Vector2 dir = frogJumpDir;
  // Only the x part is used, which suffices because the angle arrow stays between flat and
  // upright. The floor on the magnitude avoids dividing by zero, and the clamp keeps rounding from
  // pushing acos out of its domain.
  const float angle = std::acos(std::clamp(dir.x / std::max(dir.magnitude(), 1e-6f), -1.f, 1.f));
  const float g = Physics2D::gravity().magnitude();
  const auto arrowY = [this] { return powerArrow ? powerArrow->transform().localPosition.y : -kPowerHalf; };
  targetDist = TargetDist(angle, arrowY(), g);
  if (GameObject* target = jumpTarget.Get()) {
    target->transform().localPosition = {0.f, kMarkerY, 0.f};
    target->SetActive(true);
  }
  float t = 0.f;
  for (;;) {
    t += Time::deltaTime * 0.5f;
    targetDist = TargetDist(angle, arrowY(), g);
    if (GameObject* target = jumpTarget.Get()) target->transform().localPosition = {targetDist * kMarkerScale, kMarkerY, 0.f};
    // t runs at half speed, so the arrow needs 4 seconds from bottom to top. After 2 seconds t is
    // 1, Tri gives 1 and the arrow is in the middle.
    if (GameObject* a = powerArrow.Get()) a->transform().localPosition.y = (Tri(t, 2.f) - 1.f) * kPowerHalf;
    co_await NextFrame();
  }
}

Routine FrogHop::JumpFrog() {
  canSpawnPowerup = false;
  // With the drift stopped, the change in the frog's local x measures the flight alone.
  levelMoving = false;
  const float frogInit = frog ? frog->transform().localPosition.x : 0.f;
  SetPose(1);
  co_await Wait(kCrouchTime);
  if (Rigidbody2D* body = FrogBody()) {
    // The flight matches the marker: a world speed of 8 x power over the screen's scale, under a
    // gravity that carries it 61 / g local units per unit of squared power.
    const float scale = std::max(transform().lossyScale().x, 1e-4f);
    body->SetBodyType(RigidbodyType2D::Dynamic);
    // Launch speed is power x kJumpSpeed, so the world range is power² x kJumpSpeed² x sin(2a) /
    // (g x gravity scale). Putting in this scale cancels kJumpSpeed and leaves power² x sin(2a) x
    // kMarkerScale / g in local units, the marker's own distance. Changing kJumpSpeed alters the
    // pace of the flight, not where it ends.
    body->SetGravityScale(kJumpSpeed * kJumpSpeed / (kMarkerScale * scale));
    body->SetVelocity(frogJumpDir * (frogJumpPower * kJumpSpeed));
  }
  Show(jumpTarget, false);
  const float newDist = targetDist * kMarkerScale;
  PlaySound("frogjump");
  bool midway = false;
  // Poses follow distance covered, not time: for a jump of 4 units, pose 2 comes at 1.4 and pose 3
  // at 2.6. The routine ends there, ahead of the landing, which arrives through the trigger. A
  // distance of 0 passes both marks at once.
  for (;;) {
    const float currX = frog ? std::fabs(frog->transform().localPosition.x - frogInit) : newDist;
    if (!midway && currX >= newDist * 0.35f) {
      midway = true;
      SetPose(2);
    }
    if (currX >= newDist * 0.65f) {
      SetPose(3);
      frogJumpingCR = {};
      co_return;
    }
    co_await NextFrame();
  }
}

// ---------------------------------------------------------------- landing and resets

void FrogHop::ReadyOnPad() {
  // A landing before the 65% mark finds the jump routine still running; left alone, it would put a
  // flight pose over the sitting one.
  StopRoutine(frogJumpingCR);
  frogJumpingCR = {};
  canSpawnPowerup = true;
  SetPose(0);
  if (frog) frog->transform().localPosition.y = kFrogY;
  levelMoving = true;
  // Must precede the new AngleCR, or an older one could go on moving the same arrow with no handle
  // left to stop it.
  StopPhases();
  angleMovingCR = StartRoutine(AngleCR());
}

void FrogHop::FrogLanded(GameObject& lilyOn) {
  const auto it =
      std::find_if(lilyPadObjs.begin(), lilyPadObjs.end(), [&](const Ref<GameObject>& p) { return p.Get() == &lilyOn; });
  // A pad that is not in the list, such as one already dropped from it, counts for nothing.
  if (it == lilyPadObjs.end()) return;
  const int index = static_cast<int>(it - lilyPadObjs.begin());
  if (index == padOnIndex) {
    // Back down on the pad it left: ready to jump again, with nothing scored.
    ReadyOnPad();
    return;
  }
  PlaySound("castsplash");
  CollectPowerups(lilyOn);
  if (frog) {
    const Vector2 above = frog->transform().localPosition2D() + Vector2{0.f, 0.5f};
    frame::Score(*this, kLandPoints, Vector2(transform().TransformPoint({above.x, above.y, 0.f})),
                 frame::ScoreShow{.colour = Color::white(), .showTime = 1.f, .numberFirst = true});
  }
  ReadyOnPad();
  padOnIndex = index;
  // Reaching the last pad adds the next, so there is one ahead to jump to. From pads 0 and 1,
  // landing on 1 adds pad 2, between 3 and 4.5 units further right.
  if (padOnIndex == static_cast<int>(lilyPadObjs.size()) - 1) {
    const float lastX = lilyOn.transform().localPosition.x;
    if (GameObject* pad = MakePad(lastX + Random::Range(3.f, 4.5f))) {
      lilyPadObjs.emplace_back(pad);
      if (Random::value() <= kFishChance && fishPref) {
        GameObject* fish = Instantiate(*fishPref, &transform());
        frame::PutOnScreenLayer(*this, *fish);
        // Halfway between the two pads: with pads at 2 and 6 the fish is placed at 4.
        fish->transform().SetLocalPosition2D({(lastX + pad->transform().localPosition.x) * 0.5f, kFishY});
        fishObjs.emplace_back(fish);
      }
    }
  }
}

void FrogHop::HitByFish() {
  LostLife();
  FrogReset();
}

void FrogHop::StopPhases() {
  // A reset or a landing in the middle of a phase ends it: one phase runs at a time.
  StopRoutine(angleMovingCR);
  // Click picks its action from these handles, so a stopped phase must also have its handle
  // emptied.
  angleMovingCR = {};
  StopRoutine(powerMovingCR);
  powerMovingCR = {};
  Show(powerHolder, false);
}

void FrogHop::FrogReset() {
  // Prizes hang under a pad's PowerPos, so they are settled before the pads are destroyed below.
  MissedPowerups();
  StopRoutine(frogJumpingCR);
  frogJumpingCR = {};
  StopPhases();
  if (jumpTarget && frog) {
    // A jump cut short leaves the marker under the game's root; it goes back to the frog, hidden
    // until the next power phase.
    jumpTarget->transform().SetParent(&frog->transform(), false);
    jumpTarget->SetActive(false);
  }
  levelMoving = false;
  SetPose(0);
  if (frog) frog->transform().SetLocalPosition2D({kFirstPadX, kFrogY});
  HoldFrog();
  for (const Ref<GameObject>& pad : lilyPadObjs)
    if (pad) Destroy(pad.Get());
  for (const Ref<GameObject>& fish : fishObjs)
    if (fish) Destroy(fish.Get());
  // MakeFirstPads empties only the pad list, so the fish list is cleared here.
  fishObjs.clear();
  MakeFirstPads();
  levelMoving = true;
  padOnIndex = 0;
  angleMovingCR = StartRoutine(AngleCR());
  canSpawnPowerup = true;
}

// ---------------------------------------------------------------- lives

void FrogHop::LostLife() {
  // The hearts are recoloured in a callback handed to the lives code, the same one ExtraLife
  // passes.
  frame::LoseLife(*this, [this] { frame::TintLives(*this, heartObjs, heartCol, heartGoneCol); });
}

void FrogHop::ExtraLife() {
  frame::GainLife(*this, [this] { frame::TintLives(*this, heartObjs, heartCol, heartGoneCol); });
}

// ---------------------------------------------------------------- prizes

frame::PrizeRules FrogHop::Rules(bool isCoin) {
  frame::PrizeRules rules;
  // Both callbacks read the game when they are called, so a request is judged by the state at that
  // moment rather than when the rules were built.
  rules.mayHost = [this] { return canSpawnPowerup && gameStarted; };
  rules.chooseCarrier = [this](bool) -> GameObject* {
    // Prizes go on the last pad in the list, the newest and furthest right. An empty list or a pad
    // that is gone yields no carrier.
    if (lilyPadObjs.empty() || !lilyPadObjs.back()) return nullptr;
    return lilyPadObjs.back()->transform().FindChild("PowerPos");
  };
  rules.createUnderCarrier = true;
  rules.place = frame::CoinLeftPowerupRight({kPairApart, 0.f}, isCoin);
  rules.sortingOrder = hop::kPrizeOrder;
  rules.sound = frame::PrizeSound::BeforeCreating;
  return rules;
}

void FrogHop::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, Rules(true)); }

void FrogHop::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, Rules(false)); }

void FrogHop::CollectPowerups(GameObject& lily) {
  // Must name the same child that Rules picks as carrier, or landing would not find the prizes.
  const Transform* pos = lily.transform().FindChild("PowerPos") ? &lily.transform().FindChild("PowerPos")->transform() : nullptr;
  if (!pos) return;
  // Only what the game's slots still hold is settled, so nothing is reported twice.
  for (int i = 0; i < pos->childCount(); ++i) {
    GameObject* prize = &pos->GetChild(i)->gameObject();
    if (prize == spawnedCoin.Get()) frame::CollectCoin(*this);
    if (prize == spawnedPower.Get()) frame::CollectPowerup(*this);
  }
}

void FrogHop::MissedPowerups() { frame::MissPrizes(*this); }

}  // namespace qv
