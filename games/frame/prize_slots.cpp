/*
 * Fills and empties a game's two prize slots, one for a coin and one for a power-up. An accepted
 * request starts a placing routine, which waits until the game may host and a carrier is found,
 * builds the prize there and stores it in its slot. The collect and miss functions act only on a
 * live slot: they make any report due to GL, then destroy the prize and empty the slot.
 * CollectTouched leads from a touched object to the right slot. The last two functions put sprites
 * on the screen's layer.
 */
#include "games/frame/prize_slots.h"

#include <utility>

#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"

namespace qv::frame {

namespace {

bool MayHost(const PrizeRules& rules) { return !rules.mayHost || rules.mayHost(); }

// Waits for the game to host and for a carrier; the game's object when the rules name none.
// The routine runs on the game's object, so `game` outlives every wait.
Routine WaitForCarrier(Game& game, const PrizeRules& rules, bool isCoin, Ref<GameObject>& carrier) {
  for (;;) {
    while (!MayHost(rules)) co_await NextFrame();
    if (!rules.chooseCarrier) {
      carrier = &game.gameObject();
      co_return;
    }
    for (;;) {
      if (GameObject* c = rules.chooseCarrier(isCoin)) {
        carrier = c;
        co_return;
      }
      co_await NextFrame();
      // The break leaves only the inner loop, so the outer one waits for MayHost again. The test
      // comes before the next call of chooseCarrier, which is therefore not asked while hosting is
      // refused. Without the flag, hosting is not tested again once it has been granted.
      if (rules.retestMayHostWhileWaiting && !MayHost(rules)) break;
    }
  }
}

GameObject* MakePrize(Game& game, const Prefab& prefab, GameObject& carrier, const PrizeRules& rules,
                      const Ref<GameObject>& other, const std::string& name) {
  // Either way the prize ends under the carrier; the flag decides only which parent it has while
  // it is instantiated and put on its layer.
  GameObject* prize = Instantiate(prefab, rules.createUnderCarrier ? &carrier.transform() : &game.transform());
  PutOnScreenLayer(game, *prize, rules.sortingOrder);
  prize->transform().SetParent(&carrier.transform(), false);
  // The other prize counts as sharing only when it is alive and a direct child of this same
  // carrier; otherwise the place hook gets null and treats the new prize as alone.
  GameObject* sharing = Game::Alive(other) && other->transform().parent() == &carrier.transform() ? other.Get() : nullptr;
  if (rules.place) {
    // The hook runs before the prize is named and before the caller stores it in its slot, so it
    // must work from its arguments and not look the new prize up in the game.
    rules.place(*prize, carrier, sharing);
  } else {
    prize->transform().localPosition = {0.f, 0.f, 0.f};
  }
  // For a power-up this name is also data: CollectPowerup reads it back and passes it to
  // StartPowerup.
  prize->name = name;
  return prize;
}

void Remove(Ref<GameObject>& slot) {
  if (GameObject* o = slot.Get()) Destroy(o);
  // The slot is emptied at once, so a second contact with the same prize finds no live slot and is
  // not reported twice.
  slot.Reset();
}

}  // namespace

std::function<void(GameObject&, GameObject&, GameObject*)> PairApart(Vector2 offset) {
  return [offset](GameObject& prize, GameObject&, GameObject* other) {
    if (!other) {
      prize.transform().localPosition = {0.f, 0.f, 0.f};
      return;
    }
    // With offset (0.3, 0), the first prize sits at 0 while alone; when the second arrives it goes
    // to 0.3 and the first moves to -0.3.
    prize.transform().localPosition = {offset.x, offset.y, 0.f};
    other->transform().localPosition = {-offset.x, -offset.y, 0.f};
  };
}

std::function<void(GameObject&, GameObject&, GameObject*)> CoinLeftPowerupRight(Vector2 offset, bool isCoin) {
  return [offset, isCoin](GameObject& prize, GameObject&, GameObject* other) {
    if (!other) {
      prize.transform().localPosition = {0.f, 0.f, 0.f};
      return;
    }
    // The kind captured in `isCoin` sorts the pair, so coin rules and power-up rules each need
    // their own function. When a power-up joins a coin, `isCoin` is false, `other` is the coin and
    // it goes to -offset, whichever came first.
    GameObject& coin = isCoin ? prize : *other;
    GameObject& power = isCoin ? *other : prize;
    coin.transform().localPosition = {-offset.x, -offset.y, 0.f};
    power.transform().localPosition = {offset.x, offset.y, 0.f};
  };
}

void RequestCoin(Game& game, const std::string& fake, const PrizeRules& rules) {
  if (!game.AcceptCoinRequest(fake)) return;
  game.spawnCoinCR = game.StartRoutine(PlaceCoin(game, rules));
}

void RequestPowerup(Game& game, const std::string& powerupName, const PrizeRules& rules) {
  if (!game.AcceptPowerupRequest()) return;
  game.spawnPowerCR = game.StartRoutine(PlacePowerup(game, powerupName, rules));
}

// The rules are taken by value because the routine can wait many frames, long after the caller's
// own rules are gone. WaitForCarrier may borrow them by reference, since this routine stays
// suspended, and its copy alive, until that wait ends.
Routine PlaceCoin(Game& game, PrizeRules rules) {
  Ref<GameObject> carrier;
  co_await WaitForCarrier(game, rules, true, carrier);
  const Prefab* prefab = game.GetPowerupPref("Coin");
  if (prefab && carrier) {
    if (rules.sound == PrizeSound::BeforeCreating) game.PlaySound("coinspawn");
    game.spawnedCoin = MakePrize(game, *prefab, *carrier, rules, game.spawnedPower, "Coin");
    if (rules.sound == PrizeSound::AfterNaming) game.PlaySound("coinspawn");
  }
  game.spawnCoinCR = {};
}

Routine PlacePowerup(Game& game, std::string powerupName, PrizeRules rules) {
  Ref<GameObject> carrier;
  co_await WaitForCarrier(game, rules, false, carrier);
  const Prefab* prefab = game.GetPowerupPref(powerupName);
  if (prefab && carrier) {
    if (rules.sound == PrizeSound::BeforeCreating) game.PlaySound("powerup");
    game.spawnedPower = MakePrize(game, *prefab, *carrier, rules, game.spawnedCoin, powerupName);
    if (rules.sound == PrizeSound::AfterNaming) game.PlaySound("powerup");
  } else if (!prefab) {
    // A name without a template places nothing; the run must not wait for it.
    if (game.GL) game.GL->MissedPowerup();
  }
  game.spawnPowerCR = {};
}

void CollectCoin(Game& game) {
  if (!Game::Alive(game.spawnedCoin)) return;
  if (game.coinFake == "fake") {
    // Cleared before the report and even without a GL, so the mark does not outlast the coin it
    // belongs to.
    game.coinFake.clear();
    if (game.GL) game.GL->FakeCollect();
  } else if (game.GL) {
    game.GL->CollectCoin();
  }
  Remove(game.spawnedCoin);
}

void CollectPowerup(Game& game) {
  if (!Game::Alive(game.spawnedPower)) return;
  // A copy, so the name stays valid through StartPowerup whatever that call does to the slot.
  const std::string name = game.spawnedPower->name;
  if (game.GL) game.GL->StartPowerup(name, game);
  Remove(game.spawnedPower);
}

void MissCoin(Game& game) {
  if (!Game::Alive(game.spawnedCoin)) return;
  if (game.coinFake == "fake") {
    game.coinFake.clear();
  } else if (game.GL) {
    game.GL->MissedCoin();
  }
  Remove(game.spawnedCoin);
}

void MissPowerup(Game& game) {
  if (!Game::Alive(game.spawnedPower)) return;
  if (game.GL) game.GL->MissedPowerup();
  Remove(game.spawnedPower);
}

void CollectPrizes(Game& game) {
  CollectCoin(game);
  CollectPowerup(game);
}

void MissPrizes(Game& game) {
  MissCoin(game);
  MissPowerup(game);
}

bool CollectTouched(Game& game, const GameObject& touched) {
  // Climbs from the touched object through its parents, so touching a part nested inside a prize
  // counts as touching the prize. Since `o` is not null here, an empty slot cannot match.
  for (const GameObject* o = &touched; o; o = o->parent()) {
    if (o == game.spawnedCoin.Get()) {
      CollectCoin(game);
      return true;
    }
    if (o == game.spawnedPower.Get()) {
      CollectPowerup(game);
      return true;
    }
  }
  return false;
}

std::function<void(GameObject&, GameObject&, GameObject*)> ScaledOnCarrier(
    float scale, std::function<void(GameObject&, GameObject&, GameObject*)> place) {
  return [scale, place = std::move(place)](GameObject& prize, GameObject& carrier, GameObject* other) {
    prize.transform().localScale = {scale, scale, 1.f};
    // Without an inner `place` the prize keeps the position it was made with: MakePrize sets the
    // origin only when the rules have no hook, and this function is one.
    if (place) place(prize, carrier, other);
  };
}

void CollectRiders(Game& game, GameObject& carrier, std::initializer_list<std::string_view> parts) {
  std::vector<GameObject*> riders;  // collecting removes children
  for (int i = 0; i < carrier.transform().childCount(); ++i) {
    GameObject& child = carrier.transform().GetChild(i)->gameObject();
    bool part = false;
    for (std::string_view name : parts) part = part || child.name == name;
    if (!part) riders.push_back(&child);
  }
  // CollectTouched searches upwards only, so a prize has to be a direct child of the carrier; one
  // nested deeper inside a rider is not found.
  for (GameObject* r : riders) CollectTouched(game, *r);
}

GameObject* RandomCarrier(const std::vector<Ref<GameObject>>& carriers) {
  std::vector<GameObject*> live;
  // Dead entries are dropped before the draw, so it needs no second try. A carrier listed twice
  // takes two places and so two chances.
  for (const Ref<GameObject>& c : carriers)
    if (Game::Alive(c)) live.push_back(c.Get());
  if (live.empty()) return nullptr;
  return live[static_cast<size_t>(Random::Range(0, static_cast<int>(live.size())))];
}

void PutOnScreenLayer(const Game& game, GameObject& object, std::optional<int> sortingOrder) {
  for (SpriteRenderer* s : object.GetComponentsInChildren<SpriteRenderer>(true)) {
    // Without a layer name the sprites keep the layer they have, but they are still masked below.
    if (!game.maskLayerStr.empty()) s->sortingLayerName = game.maskLayerStr;
    if (sortingOrder) s->sortingOrder = *sortingOrder;
    // A game draws only inside its own screen.
    s->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  }
}

void PutGameOnScreenLayer(Game& game) {
  const Transform* overlay = game.transform().Find("Tutorial");
  const Transform* canvas = game.transform().Find("Canvas");
  // A missing Tutorial or Canvas gives false, so then no sprite is left out on its account.
  const auto under = [](const Transform& t, const Transform* part) { return part && t.IsChildOf(*part); };
  for (SpriteRenderer* s : game.gameObject().GetComponentsInChildren<SpriteRenderer>(true)) {
    if (under(s->transform(), overlay) || under(s->transform(), canvas)) continue;
    if (!game.maskLayerStr.empty()) s->sortingLayerName = game.maskLayerStr;
    s->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  }
}

}  // namespace qv::frame
