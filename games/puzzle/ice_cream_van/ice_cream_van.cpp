/*
 * Runs the game as a chain of routines, one customer after another. StartLevel starts NewCustomer,
 * which walks a customer in, builds a random order and opens it to taps and to CustomerTimer.
 * Click adds the tapped item to the player's ice cream and has PerformComparison check the two
 * lists. A mistake, a finished order or a timeout settles the order, and each of these paths ends
 * in SatisfiedCustomer, which walks the customer out and starts the next NewCustomer. The flags
 * orderOpen, canClick and canSpawnPowerup tell the steps what is still allowed.
 */
#include "games/puzzle/ice_cream_van/ice_cream_van.h"

#include <algorithm>
#include <charconv>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "games/frame/layers.h"
#include "games/frame/lives.h"
#include "games/frame/scoring.h"
#include "games/puzzle/ice_cream_van/ice_cream.h"
#include "games/puzzle/ice_cream_van/ice_cream_van_content.h"

namespace qv {

namespace {

// Accepts null, so the result of FindChild can be passed straight in.
void Show(GameObject* o, bool visible) {
  if (o) o->SetActive(visible);
}

void Tint(GameObject* o, const char* html) {
  auto* sr = o ? o->GetComponent<SpriteRenderer>() : nullptr;
  // A colour string that does not parse falls back to white.
  if (sr) sr->color = ParseHtmlColor(html).value_or(Color::white());
}

template <size_t N>
const char* Pick(const std::array<const char*, N>& list) {
  return list[static_cast<size_t>(Random::Range(0, static_cast<int>(N)))];
}

}  // namespace

// ---------------------------------------------------------------- creation

void IceCreamServer::Awake() {
  customerPref = Resources::Load<Prefab>(icecream::kCustomerTemplate);
  hairSprites = Resources::LoadAll<Sprite>(icecream::kHairSheet);
  iceCreamObj = transform().FindChild("IceCream");
  iceCreamPref = Resources::Load<Prefab>(icecream::kIceCreamTemplate);
  if (const GameObject* lives = transform().FindChild("Lives")) {
    for (const auto& child : lives->children()) {
      int number = 0;
      const std::string& childName = child->name;
      const auto [end, err] = std::from_chars(childName.data(), childName.data() + childName.size(), number);
      // Only "1".."3" name a lives icon.
      if (err == std::errc() && end == childName.data() + childName.size() && number >= 1 && number <= 3)
        livesObjs[static_cast<size_t>(number - 1)] = child.get();
    }
  }
  StartRoutine(SetLayers());
  InitText();
  InitTutorial();
  SetGameState("Tutorial");
}

Routine IceCreamServer::SetLayers() {
  co_await frame::WaitForLayer(*this, [this] {
    if (GameObject* van = transform().FindChild("Van")) frame::PutOnScreenLayer(*this, *van);
    for (const Ref<GameObject>& icon : livesObjs)
      if (GameObject* i = icon.Get()) frame::PutOnScreenLayer(*this, *i);
  });
}

IceCream* IceCreamServer::PlayerIceCream() const { return iceCreamObj ? iceCreamObj->GetComponent<IceCream>() : nullptr; }

IceCream* IceCreamServer::Demand() const { return iceCreamDemandObj ? iceCreamDemandObj->GetComponent<IceCream>() : nullptr; }

// ---------------------------------------------------------------- taps

GameObject* IceCreamServer::GetTouchedTopping(Vector2 pos) const {
  GameObject* touched = nullptr;
  // A zero direction and zero length turn the ray into a test of the single point.
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(pos, Vector2{}, 0.f))
    if (hit.collider && hit.collider->gameObject().CompareTag("Topping")) touched = &hit.collider->gameObject();
  return touched;
}

void IceCreamServer::Click(Vector2 pos) {
  if (!canClick) return;
  const GameObject* button = GetTouchedTopping(pos);
  IceCream* mine = PlayerIceCream();
  if (!button || !mine) return;
  if (button->name == "Cone" || button->name == "Tub") {
    mine->AddCone(button->name);
  } else {
    mine->AddTopping(button->name);
  }
  // Runs even when the item was ignored: a topping tapped before the base leaves the list empty,
  // which still counts as right so far.
  PerformComparison();
}

// Returns true only to the first caller after an order opens. A tap and the timer can both reach
// the end of an order, and the loser must not charge a life or score again.
bool IceCreamServer::SettleOrder() {
  if (!orderOpen) return false;
  orderOpen = false;
  return true;
}

// Treats the player's list as a prefix of the order. If {"Tub", "2", "0"} is wanted, {"Tub", "2"}
// goes on, {"Tub", "2", "1"} fails at index 2, and the full list is served. A "Cone" fails at
// index 0, since NewCustomer orders only tubs.
void IceCreamServer::PerformComparison() {
  const IceCream* mine = PlayerIceCream();
  const IceCream* order = Demand();
  if (!mine || !order) return;
  const std::vector<std::string>& built = mine->GetToppings();
  const std::vector<std::string>& wanted = order->GetToppings();
  bool mismatch = false;
  for (size_t i = 0; i < built.size(); ++i) {
    // Past the order's end counts as wrong, though a closed order takes no taps to get there.
    if (i >= wanted.size() || built[i] != wanted[i]) {
      mismatch = true;
      break;
    }
  }
  if (mismatch) {
    if (!SettleOrder()) return;
    MissedPowerups();
    StartRoutine(IncorrectIceCream());
  } else if (built.size() == wanted.size()) {
    if (!SettleOrder()) return;
    CollectPowerups();
    StartRoutine(ScoreIceCream());
  } else {
    return;  // right so far: the player goes on building
  }
  // With the order settled, no new prize may join this customer, and the clock stops before the
  // settling wait begins.
  canSpawnPowerup = false;
  StopRoutine(customerTimerCR);
  customerTimerCR = {};
}

void IceCreamServer::StartLevel() {
  gameStarted = true;
  StartRoutine(NewCustomer());
}

// ---------------------------------------------------------------- customers

Routine IceCreamServer::WalkTo(Vector2 target) {
  for (;;) {
    // Looked up again on each pass, because the customer may be gone after a frame's wait.
    GameObject* c = customerObj.Get();
    if (!c) co_return;
    const Vector2 p = c->transform().localPosition2D();
    const Vector2 to = target - p;
    const float step = kWalkSpeed * Time::deltaTime;
    // Landing exactly on the target when less than one step remains prevents overshooting, and
    // keeps a zero distance from being normalized. The walk from 4.53 to -1.81 is 6.34 units,
    // about 3.2 seconds at speed 2.
    if (to.magnitude() <= step) {
      c->transform().SetLocalPosition2D(target);
      co_return;
    }
    c->transform().SetLocalPosition2D(p + to.normalized() * step);
    co_await NextFrame();
  }
}

Routine IceCreamServer::NewCustomer() {
  if (!customerPref) co_return;
  GameObject* customer = Instantiate(*customerPref, &transform());
  customer->transform().SetLocalPosition2D(kArrive);
  customerObj = customer;
  frame::PutOnScreenLayer(*this, *customer);
  GameObject* speech = customer->transform().FindChild("Speech");
  GameObject* timer = customer->transform().FindChild("Timer");
  if (Canvas* c = timer ? timer->GetComponent<Canvas>() : nullptr; c && !maskLayerStr.empty()) c->sortingLayerName = maskLayerStr;
  Show(speech, false);
  Tint(customer->transform().FindChild("Skin"), Pick(skinCols));
  GameObject* hair = customer->transform().FindChild("Hair");
  Tint(hair, Pick(hairCols));
  if (auto* sr = hair ? hair->GetComponent<SpriteRenderer>() : nullptr; sr && !hairSprites.empty())
    sr->sprite = hairSprites[static_cast<size_t>(Random::Range(0, static_cast<int>(hairSprites.size())))];
  Tint(customer->transform().FindChild("Body"), Pick(shirtCols));
  Show(timer, false);
  // Set before the walk, so a prize can already join the customer on its way in.
  canSpawnPowerup = true;

  co_await WalkTo(kCounterSpot);
  // The plain pointers speech and timer lead to the customer's children, so they may be used only
  // if it survived the walk.
  if (!customerObj) co_return;
  if (Image* fill = timer ? timer->GetComponent<Image>() : nullptr) fill->fillAmount = 1.f;
  Show(timer, true);
  Show(speech, true);

  if (iceCreamPref && speech) {
    GameObject* order = Instantiate(*iceCreamPref, &speech->transform());
    order->transform().localPosition = kOrderInBubble;
    iceCreamDemandObj = order;
    if (IceCream* ic = order->GetComponent<IceCream>()) {
      // The scale comes first because AddCone and AddTopping read it, and the base comes before
      // the items because AddTopping ignores them without one.
      ic->SetScale(kOrderScale);
      ic->AddCone("Tub");
      // The upper bound is exclusive: one to three scoops of kinds 0 to 2, then perhaps one
      // decoration of kind 3 or 4. The longest order has five entries with its tub.
      const int scoops = Random::Range(1, 4);
      for (int i = 0; i < scoops; ++i) ic->AddTopping(std::to_string(Random::Range(0, 3)));
      // The decoration is added when the draw is above 0.35, so about 65% of the time for an even
      // draw from 0 to 1.
      if (Random::value() > kDecorationChance) ic->AddTopping(std::to_string(Random::Range(3, 5)));
      ic->FinishToppings();
    }
  }
  canClick = true;
  orderOpen = true;
  customerTimerCR = StartRoutine(CustomerTimer());
}

Routine IceCreamServer::CustomerTimer() {
  GameObject* timer = customerObj ? customerObj->transform().FindChild("Timer") : nullptr;
  const Ref<Image> custTimer = timer ? timer->GetComponent<Image>() : nullptr;
  float timerFill = 1.f;
  float time = kWaitTime;
  while (timerFill >= 0.f) {
    co_await NextFrame();
    time -= Time::deltaTime;
    // The wait is 30 seconds but a full clock stands for 25, so the fill starts at 1.2 and shows
    // as full for the first 5 seconds. It drops to 0.33 with 8.25 seconds left.
    timerFill = time / kFillTime;
    if (Image* i = custTimer.Get()) i->fillAmount = std::clamp(timerFill, 0.f, 1.f);
    // Gives one warning per customer; SatisfiedCustomer sets the flag again.
    if (timerFill <= kHurryFill && timerReset) {
      timerReset = false;
      StartRoutine(TimerWarning(true, true));
    }
  }
  // The handle is dropped before SatisfiedCustomer starts, so that its StopRoutine does not aim at
  // this routine.
  customerTimerCR = {};
  if (!SettleOrder()) co_return;
  canClick = false;
  canSpawnPowerup = false;
  MissedPowerups();
  LostLife();
  ClearIceCream();
  StartRoutine(SatisfiedCustomer());
}

Routine IceCreamServer::IncorrectIceCream() {
  canClick = false;
  // The wait leaves the wrong item in view for a second before the ice cream is cleared and the
  // life goes.
  co_await Wait(kSettleWait);
  LostLife();
  ClearIceCream();
  StartRoutine(SatisfiedCustomer());
}

Routine IceCreamServer::ScoreIceCream() {
  canClick = false;
  co_await Wait(kSettleWait);
  const IceCream* mine = PlayerIceCream();
  // Counted before ClearIceCream empties the list, and with the base included: a tub with two
  // scoops is 3 entries, or 450 points.
  const int n = mine ? static_cast<int>(mine->GetToppings().size()) : 0;
  const Vector2 local = iceCreamObj ? iceCreamObj->transform().localPosition2D() + Vector2{0.f, 1.f} : Vector2{};
  const Vector2 where(transform().TransformPoint({local.x, local.y, 0.f}));
  StartRoutine(ShowPointText(n * kPointsPerItem, where, Color::white(), 1.f));
  PlaySound("lick");
  if (GL) StartRoutine(GL->AddScore(n * kPointsPerItem));
  ClearIceCream();
  StartRoutine(SatisfiedCustomer());
}

// Follows a mistake or a timeout as well as a served order. The old references are reset before
// NewCustomer starts, because it fills them again.
Routine IceCreamServer::SatisfiedCustomer() {
  StopRoutine(customerTimerCR);
  customerTimerCR = {};
  if (GameObject* c = customerObj.Get()) {
    Show(c->transform().FindChild("Speech"), false);
    Show(c->transform().FindChild("Timer"), false);
  }
  co_await WalkTo(kLeave);
  if (GameObject* c = customerObj.Get()) {
    // A prize still riding on the customer goes with it as missed, never silently.
    const auto on = [c](const Ref<GameObject>& prize) { return Alive(prize) && prize->transform().IsChildOf(c->transform()); };
    if (on(spawnedCoin)) frame::MissCoin(*this);
    if (on(spawnedPower)) frame::MissPowerup(*this);
    Destroy(c);
  }
  customerObj.Reset();
  iceCreamDemandObj.Reset();
  timerReset = true;
  StartRoutine(NewCustomer());
}

void IceCreamServer::ClearIceCream() {
  GameObject* mine = iceCreamObj.Get();
  if (!mine) return;
  for (const auto& child : mine->children()) {
    // Child "0" is kept for the next ice cream and only hidden, since AddCone looks it up and
    // shows it again; the numbered items are made anew each time.
    if (child->name == "0") {
      child->SetActive(false);
    } else {
      Destroy(child.get());
    }
  }
  if (IceCream* ic = mine->GetComponent<IceCream>()) ic->ClearIceCream();
}

// ---------------------------------------------------------------- lives

void IceCreamServer::UpdateHearts() { frame::TintLives(*this, livesObjs, Color::white(), Color::red()); }

void IceCreamServer::LostLife() {
  frame::LoseLife(*this, [this] { UpdateHearts(); });
}

void IceCreamServer::ExtraLife() {
  frame::GainLife(*this, [this] { UpdateHearts(); });
}

// ---------------------------------------------------------------- prizes

frame::PrizeRules IceCreamServer::Rules(bool isCoin) {
  frame::PrizeRules rules;
  // Passed as a function, so the flags are read when the question is asked and not when the rules
  // are built.
  rules.mayHost = [this] { return gameStarted && canSpawnPowerup; };
  rules.chooseCarrier = [this](bool) -> GameObject* {
    return customerObj ? customerObj->transform().FindChild("PowerPos") : nullptr;
  };
  rules.place = frame::CoinLeftPowerupRight({kPairApart, 0.f}, isCoin);
  rules.sortingOrder = kPrizeOrder;
  rules.sound = frame::PrizeSound::AfterNaming;
  return rules;
}

void IceCreamServer::SpawnCoin(const std::string& fake) { frame::RequestCoin(*this, fake, Rules(true)); }

void IceCreamServer::SpawnPowerup(const std::string& powerupName) { frame::RequestPowerup(*this, powerupName, Rules(false)); }

void IceCreamServer::CollectPowerups() { frame::CollectPrizes(*this); }

void IceCreamServer::MissedPowerups() { frame::MissPrizes(*this); }

}  // namespace qv
