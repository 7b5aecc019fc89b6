/*
 * Runs a turnip's thirst through two components that hold one state between them. Plant steps the
 * animator's "State"; on reaching a thirsty state it tells its parent SoilTile, which starts the
 * blue flash and the water clock. If the clock runs out, the tile calls KillPlant; if the farmhand
 * waters first, WaterTile calls Watered and the turnip steps on. Either way Plant reports back
 * through NeedsWatering(false), which removes clock and flash, so a change to that path affects
 * both classes.
 */
#include "games/starter/turnip_farmer/field.h"

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "games/starter/turnip_farmer/plant.h"
#include "games/starter/turnip_farmer/turnip_farmer.h"
#include "games/starter/turnip_farmer/turnip_farmer_content.h"

namespace qv {

namespace {

constexpr float kPulseTime = 1.f;  // one way of the blue flash, clear to blue or back
const Color kClockRed{1.f, 0.f, 0.f, 1.f};

SpriteRenderer* FlashOf(const Transform& t) {
  Transform* f = t.Find("Flash");
  return f ? f->gameObject().GetComponent<SpriteRenderer>() : nullptr;
}

void SetFlashOn(const Ref<SpriteRenderer>& r, bool on) {
  if (SpriteRenderer* s = r.Get()) s->SetEnabled(on);
}

/// One pulse of a flash: clear to `colour` over a second and back. Routine-local state only.
Routine Pulse(Ref<SpriteRenderer> flash, Color colour) {
  // The first way ramps u up and the second ramps it down: at t = 0.25, u is 0.25 and then 0.75.
  // The renderer is fetched again after each frame because it may have gone during the wait.
  for (int way = 0; way < 2; ++way) {
    for (float t = 0.f; t < kPulseTime; t += Time::deltaTime) {
      SpriteRenderer* s = flash.Get();
      if (!s) co_return;
      const float u = way == 0 ? t : kPulseTime - t;
      s->color = Color::Lerp(Color::clear(), colour, u / kPulseTime);
      co_await NextFrame();
    }
  }
  if (SpriteRenderer* s = flash.Get()) s->color = Color::clear();
}

}  // namespace

// ---------------------------------------------------------------- SoilTile

void SoilTile::Awake() {
  flashObjRend = FlashOf(transform());
  blueFlash = HtmlColor(blueStr);
  flashColour = HtmlColor(blueStr);
  indBlueCol = HtmlColor(indBlue);
  // The tile's grandparent is the game's root.
  if (Transform* tiles = transform().parent())
    if (Transform* root = tiles->parent()) plantIndHolder = root->FindChild("Canvas/PlantIndHolder");
  plantIndPref = Resources::Load<Prefab>(turnip::kPlantIndTemplate);
}

// Climbs the ancestors to the nearest Farming, so each tile answers to the game it stands in even
// when several fields exist.
Farming* SoilTile::GetFarming() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (Farming* f = t->gameObject().GetComponent<Farming>()) return f;
  return nullptr;
}

Plant* SoilTile::GetPlant() const {
  for (int i = 0; i < transform().childCount(); ++i)
    if (Plant* p = transform().GetChild(i)->gameObject().GetComponent<Plant>()) return p;
  return nullptr;
}

void SoilTile::NeedsWatering(bool needsWateringBool) {
  needsWatering = needsWateringBool;
  if (needsWatering) {
    if (flashCR) return;  // the previous flash is still fading out
    flashCR = StartRoutine(WaterFlash());
    StartRoutine(ShowIndicator());
    return;
  }
  // The clock may hang under the canvas holder and not under the tile, so it is destroyed by its
  // own reference. The flash is hidden at once, while WaterFlash still finishes its current pulse
  // unseen.
  if (waterInd) {
    if (GameObject* clock = waterInd.Get()) Destroy(clock);
    waterInd.Reset();
    SetFlashOn(flashObjRend, false);
  }
}

void SoilTile::WaterTile() {
  NeedsWatering(false);
  if (Plant* plant = GetPlant()) plant->Watered();
}

// Zero time ends ShowIndicator's countdown when it next resumes, and indPaused makes it return
// before the kill. The clock face keeps the fill it last drew.
void SoilTile::PauseInd() {
  currTime = 0.f;
  indPaused = true;
}

bool SoilTile::HasPowerup() const { return Game::Alive(spawnedPowerObj); }

void SoilTile::CollectPowerup() {
  Farming* game = GetFarming();
  GameObject* prize = spawnedPowerObj.Get();
  spawnedPowerObj.Reset();
  if (game && prize) game->CollectPowerup(prize->name);
}

void SoilTile::CancelPowerup() {
  Farming* game = GetFarming();
  GameObject* prize = spawnedPowerObj.Get();
  spawnedPowerObj.Reset();
  if (game && prize) game->CancelPowerup(prize->name);
}

Routine SoilTile::WaterFlash() {
  SetFlashOn(flashObjRend, true);
  while (needsWatering) co_await Pulse(flashObjRend, flashColour);
  // Cleared only once the last pulse has ended; NeedsWatering reads this handle to avoid running
  // two flashes on one renderer.
  flashCR = {};
}

Routine SoilTile::ShowIndicator() {
  // Forgets a tap from the turnip's earlier thirst; left set, it would spare the turnip when this
  // clock runs out.
  indPaused = false;
  Farming* game = GetFarming();
  GameObject* clock = plantIndPref ? Instantiate(*plantIndPref, &transform()) : nullptr;
  if (!clock) co_return;
  waterInd = clock;
  // Placed while still a child of the tile, so the offset is measured from the tile before the
  // clock moves under the holder.
  clock->transform().localPosition = kIndicatorPos;
  if (GameObject* holder = plantIndHolder.Get()) clock->transform().SetParent(&holder->transform(), true);
  const std::string layer = game ? game->maskLayerStr : std::string();
  auto giveCanvas = [&layer](GameObject& o, int order) {
    Canvas* c = o.GetComponent<Canvas>();
    if (!c) c = o.AddComponent<Canvas>();
    c->overrideSorting = true;
    if (!layer.empty()) c->sortingLayerName = layer;
    c->sortingOrder = order;
  };
  giveCanvas(*clock, kIndicatorOrder);
  if (Transform* behind = clock->transform().Find("Behind")) giveCanvas(behind->gameObject(), kIndicatorBehindOrder);
  Ref<Image> image = clock->GetComponent<Image>();
  if (Image* i = image.Get()) i->color = indBlueCol;

  bool warned = false;
  for (currTime = totalTime; currTime > 0.f;) {
    if (Image* i = image.Get()) i->fillAmount = currTime / totalTime;
    currTime -= Time::deltaTime;
    // With 40 seconds in all, the clock turns red once less than 13.3 remain. The warned flag
    // keeps the game's warning to one request per clock.
    if (!warned && currTime < totalTime / 3.f) {
      warned = true;
      if (Image* i = image.Get()) i->color = kClockRed;
      if (game) StartRoutine(game->ShowTimerWarning());
    }
    co_await NextFrame();
  }
  if (indPaused) co_return;  // a tap stopped it: it stays up until the farmhand waters
  // The dying turnip tells its tile it needs no more water, which takes the clock and flash away.
  if (Plant* plant = GetPlant()) plant->KillPlant();
  // KillPlant has already cleared a tile that holds a turnip; this call covers a tile without one,
  // whose clock must go too.
  NeedsWatering(false);
}

// ---------------------------------------------------------------- Plant

void Plant::Awake() {
  ExposeMethod("NextState", [this] { NextState(); });
  anim_ = gameObject().GetComponent<Animator>();
  flashObjRend = FlashOf(transform());
  NeedsWatering(false);
  blueFlash = HtmlColor(blueStr);
  flashColour = HtmlColor(blueStr);
  SetAnimTimes(gameObject().name);
}

SoilTile* Plant::Tile() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<SoilTile>() : nullptr;
}

Animator* Plant::anim() const { return anim_.Get(); }

// Without an animator the state is -1, which Advance rejects as below kSeed.
int Plant::State() const { return anim_ ? anim_->GetInteger("State") : -1; }

void Plant::SetState(int state) {
  if (Animator* a = anim_.Get()) a->SetInteger("State", state);
}

void Plant::SetAnimTimes(const std::string& /*plantName*/) {
  Animator* a = anim_.Get();
  if (!a) return;
  // Scales growth to turnipTime: a clip 3 seconds long gives 3 / 12 = 0.25. Both clips write the
  // same parameter, so the last match in the list decides it.
  for (const AnimationClip* clip : a->runtimeAnimatorController().animationClips) {
    if (!clip || (clip->name != "Watered1" && clip->name != "Watered2")) continue;
    growingClip = clip;
    a->SetFloat("GrowTime", clip->length / turnipTime);
  }
}

void Plant::NextState() {
  if (nextStateTimeout) return;
  Advance();
}

void Plant::Watered() {
  NeedsWatering(false);
  Advance();
}

// Steps 0 to 1 and 2 to 3 bring thirst, 1 to 2 and 3 to 4 end it, and 4 to 5 marks the turnip
// grown. The state is read once at the top, so every choice below is about the state being left.
void Plant::Advance() {
  const int s = State();
  if (s < kSeed || s > kGrowing2) return;  // grown, dead or harvested: nothing follows by steps
  nextStateTimeout = true;
  // A timer left from the previous step would drop the new guard too early.
  if (timeoutCR) StopRoutine(timeoutCR);
  timeoutCR = StartRoutine(NextStateTimeout());
  if (s == kSeed || s == kGrowing1) {
    NeedsWatering(true);
  } else {
    NeedsWatering(false);
    if (s == kGrowing2) isGrown = true;
  }
  SetState(s + 1);
}

Routine Plant::NextStateTimeout() {
  co_await Wait(kTimeout);
  nextStateTimeout = false;
  timeoutCR = {};
}

void Plant::NeedsWatering(bool needsWateringBool) {
  needsWatering = needsWateringBool;
  SoilTile* tile = Tile();
  if (!tile) return;  // carried, on a dead spot or in the truck
  tile->NeedsWatering(needsWatering);
  if (!needsWatering) {
    SetFlashOn(flashObjRend, false);
  } else {
    StartRoutine(WaterFlash());
  }
}

Routine Plant::WaterFlash() {
  SetFlashOn(flashObjRend, true);
  while (needsWatering) co_await Pulse(flashObjRend, flashColour);
}

// Thirst 1 becomes dead state 6 and thirst 3 becomes 7; from another state the picture stays but
// isDead is still set. Thirst is ended first so that the tile's clock and flash go with it.
void Plant::KillPlant() {
  NeedsWatering(false);
  const int s = State();
  if (s == kThirst1) SetState(kDead1);
  if (s == kThirst2) SetState(kDead2);
  isDead = true;
  // A prize over a dying turnip is lost, and the game books it as missed.
  if (SoilTile* tile = Tile(); tile && tile->HasPowerup()) tile->CancelPowerup();
}

}  // namespace qv
