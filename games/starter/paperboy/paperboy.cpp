// The paper round: the scrolling row of houses from a shuffle bag, the customer cycle with its
// warning and loss, the throw with its flight, bounce, drop and fade, and the customer's prizes.
#include "games/starter/paperboy/paperboy.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"
#include "games/starter/paperboy/paper_boy_rider.h"
#include "games/starter/paperboy/paperboy_content.h"

namespace qv {

namespace {

// Click plays "Throwing" and ReturnToIdle plays "ThrowIdle" on this same animator layer, so the
// idle clip takes the place of the throw. The two uses must stay on one layer.
constexpr int kThrowLayer = 1;
// A row never needs this many houses; the cap only keeps bad house templates from looping forever.
constexpr int kMaxRowHouses = 64;

// Writes the template indices 0 to kinds - 1 in order; the shuffle comes from DrawHouse, which
// takes a random entry each time. Whatever was left in the bag is dropped, and zero kinds leaves
// it empty, which makes DrawHouse return null.
void FillBag(std::vector<int>& bag, size_t kinds) {
  bag.clear();
  for (int i = 0; i < static_cast<int>(kinds); ++i) bag.push_back(i);
}

}  // namespace

// Gives the bag its full set before any template is loaded; Awake fills it again to match the
// templates it finds.
PaperBoy::PaperBoy() { FillBag(housesPicked, kHouseKinds); }

// A destroyed object reads as null here, so callers can test the pointer instead of checking Alive
// themselves.
GameObject* PaperBoy::customer() const { return Alive(spawnedPerson) ? spawnedPerson.Get() : nullptr; }
Collider2D* PaperBoy::target() const { return targetCollider.Get(); }
GameObject* PaperBoy::newspaper() const { return Alive(newspaperObj) ? newspaperObj.Get() : nullptr; }

std::vector<GameObject*> PaperBoy::houses() const {
  std::vector<GameObject*> out;
  for (const Ref<GameObject>& h : houseObjs)
    if (Alive(h)) out.push_back(h.Get());
  return out;
}

void PaperBoy::Awake() {
  for (const Prefab* p : Resources::LoadAll<Prefab>(paperboy::kHouseFolder)) housePrefs.push_back(p);
  if (housePrefs.size() < static_cast<size_t>(kHouseKinds))
    Debug::LogWarning(Str("PaperBoy has ", housePrefs.size(), " house templates of ", kHouseKinds, " in: ",
                          gameObject().name));
  // Only the first seven are drawn; with fewer the bag holds what there is.
  FillBag(housesPicked, std::min(housePrefs.size(), static_cast<size_t>(kHouseKinds)));
  waverPref = Resources::Load<Prefab>(paperboy::kWaverPath);
  paperPref = Resources::Load<Prefab>(paperboy::kNewspaperPath);

  const Transform& root = transform();
  houseHolder = root.FindChild("Houses");
  spawnPoint = root.FindChild("SpawnPt");
  despawnPoint = root.FindChild("DespawnPt");
  paperBoyObj = root.FindChild("PaperBoy");
  if (GameObject* lives = root.FindChild("Lives")) {
    for (int i = 0; i < lives->transform().childCount(); ++i) {
      GameObject& marker = lives->transform().GetChild(i)->gameObject();
      char* end = nullptr;
      // Only names that are entirely a number from 1 to 3 count: "2" fills livesObjs[1], while
      // "2b" stops the parse early and is skipped. UpdateLives relies on this order.
      const long n = std::strtol(marker.name.c_str(), &end, 10);
      if (end != marker.name.c_str() && *end == '\0' && n >= 1 && n <= 3) livesObjs[n - 1] = &marker;
    }
  }
  houseObjs.clear();

  // Both lambdas read the game's state when they are called, not now, so the answer follows the
  // customer's coming and going.
  prizeRules.mayHost = [this] { return canSpawnPowerup && gameStarted; };
  prizeRules.chooseCarrier = [this](bool) {
    GameObject* c = customer();
    return c ? c->transform().FindChild("PowerPos") : nullptr;
  };
  prizeRules.sortingOrder = kPrizeOrder;

  InitText();
  InitTutorial();
  SetGameState("Tutorial");
  // The houses are laid out inside this callback because DrawHouse puts each new house on the
  // screen layer at once.
  StartRoutine(frame::WaitForLayer(*this, [this] {
    PutOnLayer(*paperBoyObj);
    // The street scene and the life markers are clipped to the screen with the rest.
    if (GameObject* bg = transform().FindChild("BG")) PutOnLayer(*bg);
    if (GameObject* lives = transform().FindChild("Lives")) PutOnLayer(*lives);
    InitHouses();
  }));
}

void PaperBoy::PutOnLayer(GameObject& object) const { frame::PutOnScreenLayer(*this, object); }

float PaperBoy::WorldX(const Ref<GameObject>& object) const {
  return object ? object->transform().position().x : 0.f;
}

// The right edge of a house is its "End" child. Without one the house counts as having no length,
// the next would join at the same x, and only kMaxRowHouses or an empty bag would end the loop in
// InitHouses.
float PaperBoy::EndX(const GameObject& house) const {
  const Transform* end = house.transform().Find("End");
  return end ? end->position().x : house.transform().position().x;
}

// Takes a random index out of the bag, so no template repeats until the bag is refilled. Returns
// null for an empty bag, a missing holder or a missing template, and in the last case the index is
// already used up. The new house is appended to houseObjs, so a caller that needs the previous
// last house must fetch it before calling.
GameObject* PaperBoy::DrawHouse() {
  if (housesPicked.empty() || !houseHolder) return nullptr;
  const int i = Random::Range(0, static_cast<int>(housesPicked.size()));
  const int v = housesPicked[static_cast<size_t>(i)];
  housesPicked.erase(housesPicked.begin() + i);
  if (v < 0 || v >= static_cast<int>(housePrefs.size()) || !housePrefs[static_cast<size_t>(v)]) return nullptr;
  GameObject* house = Instantiate(*housePrefs[static_cast<size_t>(v)], &houseHolder->transform());
  PutOnLayer(*house);
  houseObjs.push_back(house);
  return house;
}

void PaperBoy::JoinRow(GameObject& house, const GameObject& last) {
  Transform& t = house.transform();
  Vector3 p = t.position();
  p.x = EndX(last);
  t.SetPosition(p);
  // Local y and z are written after SetPosition, which sets the whole position and would otherwise
  // overwrite them. Only x comes from the neighbour's world-space edge.
  t.localPosition.y = kRowY;
  t.localPosition.z = last.transform().localPosition.z - kDepthStep;
}

// Lays the starting row from kFirstHouseX rightwards, each house joined to the end of the one
// before, until the row's right edge reaches "SpawnPt". The bag is not refilled here, so running
// out also ends the row.
void PaperBoy::InitHouses() {
  GameObject* first = DrawHouse();
  if (!first) return;
  first->transform().localPosition = {kFirstHouseX, kRowY, 0.f};
  // The first row draws from the bag as filled at creation; seven houses reach "SpawnPt".
  for (int n = 0; n < kMaxRowHouses && !houseObjs.empty() && Alive(houseObjs.back()) &&
                  EndX(*houseObjs.back()) < WorldX(spawnPoint);
       ++n) {
    GameObject* last = houseObjs.back().Get();
    GameObject* house = DrawHouse();
    if (!house) break;
    JoinRow(*house, *last);
  }
}

// Scrolls every house by the same step so the row stays joined, drops those past "DespawnPt", then
// adds at most one house per frame at the right. An empty row returns early, since there is no
// last house to join to.
void PaperBoy::MoveLevel() {
  const float step = levelSpeed * Time::deltaTime;
  for (size_t i = 0; i < houseObjs.size();) {
    GameObject* house = houseObjs[i].Get();
    // After an erase the next house sits at index i, so the loop continues without advancing.
    if (!Alive(houseObjs[i])) {
      houseObjs.erase(houseObjs.begin() + static_cast<long>(i));
      continue;
    }
    Transform& t = house->transform();
    t.localPosition = Vector3::MoveTowards(t.localPosition, {kHouseStopX, kRowY, t.localPosition.z}, step);
    if (EndX(*house) < WorldX(despawnPoint)) {
      houseObjs.erase(houseObjs.begin() + static_cast<long>(i));
      Destroy(house);
      continue;
    }
    ++i;
  }
  if (houseObjs.empty() || EndX(*houseObjs.back()) >= WorldX(spawnPoint)) return;
  // Refilling only an empty bag makes every template appear once per round; the same house can
  // come twice in a row only where one bag ends and the next begins.
  if (housesPicked.empty()) FillBag(housesPicked, std::min(housePrefs.size(), static_cast<size_t>(kHouseKinds)));
  GameObject* last = houseObjs.back().Get();
  GameObject* house = DrawHouse();
  if (!house) return;
  JoinRow(*house, *last);
  // SpawnPerson reads this pair to recognise a house that joined this very frame, even if it
  // stands too far left for the position test.
  lastJoined = house;
  lastJoinFrame = Time::frameCount;
  // Each join lowers z by kDepthStep, so z would sink without end. A new house at about -7.1 moves
  // to about -0.1 and its left neighbour from -7.0 to 0.0: the whole row shifts together and the
  // order in depth is kept.
  if (house->transform().localPosition.z < -kDepthWrap)
    for (const Ref<GameObject>& h : houseObjs)
      if (GameObject* o = h.Get()) o->transform().localPosition.z += kDepthWrap;
}

void PaperBoy::Update() {
  if (levelMoving) MoveLevel();
  if (GameObject* person = customer()) {
    // Measured in the game's own space, after MoveLevel has moved the customer's house for this
    // frame, because kWarnX and kLostX are in those units.
    const float x = transform().InverseTransformPoint(person->transform().position()).x;
    if (x < kWarnX && timerReset && !hasScored) {
      timerReset = false;
      frame::DangerWarning(*this, {.icon = true, .storeHandle = true});
      StartRoutine(ResetTimer());
    }
    // A delivered customer stays in place until ThrowPaperCR has finished; hasScored keeps them
    // from being counted as lost meanwhile.
    if (x < kLostX && !hasScored) LoseCustomer();
  }
  // The aim point drifts with the street while a throw is under way, and the paper itself drifts
  // once it has landed, so both keep pace with the houses. ThrowPaperCR switches from one to the
  // other on arrival.
  const float scroll = levelSpeed * Time::deltaTime;
  if (isThrowing) paperTarget.x -= scroll;
  if (paperThrown)
    if (GameObject* paper = newspaper()) paper->transform().localPosition.x -= scroll;
}

// Stops the throw routine first, so it cannot go on with a paper and customer that are about to be
// destroyed. Its closing steps will then not run, so the flags it would have reset are reset here.
// During a wind-up there is no paper yet, and the flags are left alone so that FinishThrow can
// still release it.
void PaperBoy::LoseCustomer() {
  StopRoutine(throwPaperCR);
  throwPaperCR = {};
  if (GameObject* paper = newspaper()) {
    isThrowing = false;
    paperThrown = false;
    hasScored = false;
    canClick = true;
    Destroy(paper);
    newspaperObj.Reset();
  }
  LostLife();
  // The prizes ride on the customer: they are reported while they still exist.
  MissedPowerups();
  if (GameObject* person = customer()) Destroy(person);
  spawnedPerson.Reset();
  targetCollider.Reset();
  canSpawnPowerup = false;
  StartRoutine(SpawnPerson());
}

Routine PaperBoy::ResetTimer() {
  co_await Wait(kWarnPause);
  timerReset = true;
}

// Brings out one customer, and does not repeat itself: StartLevel, LoseCustomer and the end of a
// delivery each start it anew. After the random wait it checks the newest house every frame until
// one has just joined.
Routine PaperBoy::SpawnPerson() {
  co_await Wait(Random::Range(kPersonWaitMin, kPersonWaitMax));
  auto lastHouse = [this]() -> GameObject* {
    for (auto it = houseObjs.rbegin(); it != houseObjs.rend(); ++it)
      if (Alive(*it)) return it->Get();
    return nullptr;
  };
  Ref<GameObject> house = lastHouse();
  // The customer comes out of a house that has only just joined at the right edge: one within
  // the slack of "SpawnPt", or one that joined this frame (a long frame may carry a new house
  // past the slack before anyone looks).
  auto fresh = [this](const Ref<GameObject>& h) {
    // A new house starts at its neighbour's end, already up to one scroll step left of "SpawnPt".
    // With "SpawnPt" at x = 8, a house at 7.95 passes by position, while one at 7.8 passes only in
    // the frame it joined.
    return Alive(h) && (h->transform().position().x + kJoinSlack >= WorldX(spawnPoint) ||
                        (h.Get() == lastJoined.Get() && lastJoinFrame == Time::frameCount));
  };
  while (!fresh(house)) {
    co_await NextFrame();
    house = lastHouse();
  }
  GameObject* door = house->transform().FindChild("Door");
  if (!waverPref || !door) co_return;
  // As a child of the house the customer scrolls along with it, and ThrowPaperCR finds the door to
  // close through this parent.
  GameObject* person = Instantiate(*waverPref, &house->transform());
  Vector3 at = door->transform().position();
  at.x += kDoorOffset;
  person->transform().SetPosition(at);
  PutOnLayer(*person);
  spawnedPerson = person;
  door->transform().localScale = {-1.f, 1.f, 1.f};  // swung open
  // This collider is the area a paper must land in; while it is null a paper cannot score.
  targetCollider = house->GetComponent<Collider2D>();
  canSpawnPowerup = true;
  co_await Wait(kWhistleDelay);
  PlaySound("attentionwhistle");
}

// Starts the wind-up only; the paper appears when the clip's event reaches FinishThrow. canClick
// then stays false until the paper has faded or the customer is lost, so one tap gives one throw.
void PaperBoy::Click(Vector2 pos) {
  if (isThrowing || !canClick) return;
  canClick = false;
  isThrowing = true;
  // The aim point is kept in the game's local space, the same space as the paper's localPosition
  // in ThrowPaperCR.
  const Vector3 local = transform().InverseTransformPoint({pos.x, pos.y, 0.f});
  paperTarget = {local.x, local.y};
  if (GameObject* boy = paperBoyObj.Get())
    if (Animator* anim = boy->GetComponent<Animator>()) anim->Play("Throwing", kThrowLayer, 0.f);
}

void PaperBoy::FinishThrow() {
  // One paper per throw: a stray event outside a wind-up throws nothing.
  if (!isThrowing || newspaper() || !paperPref) return;
  GameObject* spawn = paperBoyObj.Get() ? paperBoyObj->transform().FindChild("PaperSpawn") : nullptr;
  Transform* from = spawn ? &spawn->transform() : &transform();
  GameObject* paper = Instantiate(*paperPref, from);
  paper->transform().localPosition = {0.f, 0.f, 0.f};
  // The paper is created at the hand, then moved under the game, so that its localPosition can be
  // compared with paperTarget and it no longer follows the paper boy.
  paper->transform().SetParent(&transform(), true);
  PutOnLayer(*paper);
  // Set before the routine starts, since ThrowPaperCR looks the paper up through newspaper() and
  // ends at once if there is none.
  newspaperObj = paper;
  PlaySound("throw");
  throwPaperCR = StartRoutine(ThrowPaperCR());
}

// Carries one paper from release to removal: flight, arrival test, bounce, drop, score and fade.
// The paper is looked up again after every wait because it may have been destroyed in between.
// LoseCustomer can stop the routine at any of those waits.
Routine PaperBoy::ThrowPaperCR() {
  // Flight. The aim point scrolls between frames, so the paper is judged as it stands after its
  // own step: a frame long enough to carry the target out of the window again cannot hold it.
  for (;;) {
    GameObject* paper = newspaper();
    if (!paper) co_return;
    Transform& t = paper->transform();
    const Vector2 at{t.localPosition.x, t.localPosition.y};
    if (Vector2::Distance(at, paperTarget) <= kNear) break;
    // At 5 units a second, a target 3 units away is reached in about 0.6 seconds, leaving aside
    // its drift.
    const Vector2 next = Vector2::MoveTowards(at, paperTarget, kPaperSpeed * Time::deltaTime);
    t.localPosition.x = next.x;
    t.localPosition.y = next.y;
    if (Vector2::Distance(next, paperTarget) <= kNear) break;
    co_await NextFrame();
  }

  // Arrival.
  hasScored = false;
  isThrowing = false;
  paperThrown = true;
  if (Collider2D* house = targetCollider.Get()) {
    if (GameObject* paper = newspaper()) {
      paper->transform().localPosition.z = house->transform().localPosition.z;
      const Vector3 w = paper->transform().position();
      // The test is made once, at the landing point and in world x and y, before the bounce moves
      // the paper. A miss leaves hasScored false, and the paper still bounces, drops and fades.
      if (house->bounds().Contains(Vector2{w.x, w.y})) {
        hasScored = true;
        canSpawnPowerup = false;
      }
    }
  }

  // Bounce and drop: each ends once its mark is reached or passed, whatever the frame step.
  if (GameObject* paper = newspaper()) {
    // The rise stops within kNear of the top, so a paper that lands at y = 1 climbs to about 1.2
    // rather than 1.3. The drop likewise ends at about -0.7.
    const float top = paper->transform().localPosition.y + kBounceHeight;
    while (GameObject* p = newspaper()) {
      if (p->transform().localPosition.y >= top - kNear) break;
      p->transform().localPosition.y += kBounceSpeed * Time::deltaTime;
      co_await NextFrame();
    }
    while (GameObject* p = newspaper()) {
      if (p->transform().localPosition.y <= kDropY + kNear) break;
      p->transform().localPosition.y -= kDropSpeed * Time::deltaTime;
      co_await NextFrame();
    }
  }

  // Delivery.
  if (hasScored) {
    if (GameObject* paper = newspaper()) {
      const Vector3 w = paper->transform().position();
      frame::Score(*this, kDeliveryPoints, {w.x, w.y + kPointTextRise}, {Color::white(), 1.f, true});
    }
    // The prizes hang on the customer, so they are collected here, before the customer is
    // destroyed at the end of the routine.
    CollectPowerups();
    PlaySound("delivered");
  }

  // Fade.
  for (float v = 0.f; v < 1.f; v += kFadeRate * Time::deltaTime) {
    // v grows by 2 a second, so the fade from white to clear takes about half a second.
    GameObject* paper = newspaper();
    if (!paper) break;
    for (SpriteRenderer* s : paper->GetComponentsInChildren<SpriteRenderer>(true))
      s->color = Color::Lerp(Color::white(), Color::clear(), v);
    co_await NextFrame();
  }

  // End.
  paperThrown = false;
  if (GameObject* paper = newspaper()) Destroy(paper);
  newspaperObj.Reset();
  // Only a delivery removes the customer, closes the door and sends for the next one. After a miss
  // the customer stays and can be thrown to again. hasScored is cleared last, as this branch
  // depends on it.
  if (GameObject* person = customer(); person && hasScored) {
    const Transform* house = person->transform().parent();
    if (GameObject* door = house ? house->FindChild("Door") : nullptr) door->transform().localScale = {1.f, 1.f, 1.f};
    targetCollider.Reset();
    Destroy(person);
    spawnedPerson.Reset();
    canSpawnPowerup = false;
    StartRoutine(SpawnPerson());
    hasScored = false;
  }
  canClick = true;
  throwPaperCR = {};
}

void PaperBoy::StartLevel() {
  gameStarted = true;
  levelMoving = true;
  canClick = true;
  StartRoutine(SpawnPerson());
}

namespace {

// The pair rule (the frame already clips the prize to the screen like the rest of the street).
std::function<void(GameObject&, GameObject&, GameObject*)> PlaceMasked(Vector2 offset) {
  return frame::PairApart(offset);
}

}  // namespace

void PaperBoy::SpawnPowerup(const std::string& powerupName) {
  // Works on a copy, so the placement and sound chosen for this request do not carry over into the
  // shared prizeRules.
  frame::PrizeRules rules = prizeRules;
  rules.place = PlaceMasked(kPrizeApart);
  rules.sound = frame::PrizeSound::AfterNaming;
  frame::RequestPowerup(*this, powerupName, rules);
}

void PaperBoy::SpawnCoin(const std::string& fake) {
  // A new coin takes the left place of a pair, the power-up the right.
  frame::PrizeRules rules = prizeRules;
  rules.place = PlaceMasked({-kPrizeApart.x, -kPrizeApart.y});
  rules.sound = frame::PrizeSound::BeforeCreating;
  frame::RequestCoin(*this, fake, rules);
}

void PaperBoy::CollectPowerups() { frame::CollectPrizes(*this); }

void PaperBoy::MissedPowerups() { frame::MissPrizes(*this); }

void PaperBoy::UpdateLives() {
  // The first Lives markers are shown: with 2 lives, "1" and "2" are on and "3" is off. A marker
  // that was not found is skipped.
  for (int i = 0; i < 3; ++i)
    if (GameObject* marker = livesObjs[i].Get()) marker->SetActive(Lives > i);
}

void PaperBoy::ExtraLife() { frame::GainLife(*this, [this] { UpdateLives(); }); }

void PaperBoy::LostLife() {
  frame::LoseLife(*this, [this] { UpdateLives(); });
}

void PaperBoyScr::Awake() {
  anim = GetComponent<Animator>();
  // The exposed names must match the event names in the throw clip, because the calls arrive by
  // name.
  ExposeMethod("FinishThrow", [this] { FinishThrow(); });
  ExposeMethod("ReturnToIdle", [this] { ReturnToIdle(); });
}

void PaperBoyScr::FinishThrow() {
  // The game is searched for among the parents at each event, and without one the event does
  // nothing.
  if (PaperBoy* game = gameObject().GetComponentInParent<PaperBoy>()) game->FinishThrow();
}

void PaperBoyScr::ReturnToIdle() {
  if (Animator* a = anim.Get()) a->Play("ThrowIdle", kThrowLayer);
}

}  // namespace qv
