// A game's two prize slots, told once: the request rules, the placing routine with the hooks in
// which games differ (the may-host test, the carrier, the pair rule, the sorting order and when
// the sound plays), and collecting and missing with their reports to the run.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/game.h"
#include "engine/math/vector.h"

namespace qv::frame {

enum class PrizeSound {
  BeforeCreating,  // in the placing frame, before the prize is made
  AfterNaming,     // once it is named and stored
  None,
};

/// How a game places its prizes. Every hook is optional.
struct PrizeRules {
  /// Whether the game can host a prize now; polled once a frame until it holds. None: always.
  std::function<bool()> mayHost;
  /// The carrier of the prize; null means none yet, and the routine asks again next frame.
  /// None: the game's own object.
  std::function<GameObject*(bool isCoin)> chooseCarrier;
  /// While waiting for a carrier, a may-host test that fails sends the routine back to waiting.
  bool retestMayHostWhileWaiting = false;
  /// Made directly under the carrier, rather than under the game and then moved onto it.
  bool createUnderCarrier = false;
  /// Places the new prize on its carrier; `other` is the game's other prize when it sits on the
  /// same carrier. None: at the carrier's origin.
  std::function<void(GameObject& prize, GameObject& carrier, GameObject* other)> place;
  /// A sorting order for the prize's sprites (their layer is always the screen's).
  std::optional<int> sortingOrder;
  PrizeSound sound = PrizeSound::AfterNaming;
};

/// A pair rule: the new prize at +offset from the carrier's origin, the earlier one moved to -offset.
std::function<void(GameObject&, GameObject&, GameObject*)> PairApart(Vector2 offset);

/// A pair rule by kind: with the other prize on the same carrier, the coin sits at -offset and the
/// power-up at +offset (the earlier one is moved); alone, a prize sits at the origin. `isCoin` tells
/// which kind the rules place.
std::function<void(GameObject&, GameObject&, GameObject*)> CoinLeftPowerupRight(Vector2 offset, bool isCoin);
/// `place`, with the prize first set to `scale` of its size on the carrier (prizes that ride small
/// carriers).
std::function<void(GameObject&, GameObject&, GameObject*)> ScaledOnCarrier(
    float scale, std::function<void(GameObject&, GameObject&, GameObject*)> place);
/// SpawnCoin as every game writes it: places a coin unless the slot is busy (see
/// Game::AcceptCoinRequest for the dropped real coin).
void RequestCoin(Game& game, const std::string& fake, const PrizeRules& rules);
/// SpawnPowerup likewise.
void RequestPowerup(Game& game, const std::string& powerupName, const PrizeRules& rules);

/// The placing routines, hosted on the game's object (RequestCoin/RequestPowerup start them).
Routine PlaceCoin(Game& game, PrizeRules rules);
Routine PlacePowerup(Game& game, std::string powerupName, PrizeRules rules);

/// The placed coin was taken: FakeCollect for a bonus coin, CollectCoin otherwise; it goes.
void CollectCoin(Game& game);
/// The placed power-up was taken: StartPowerup with its name; it goes.
void CollectPowerup(Game& game);
/// The placed coin was lost: nothing for a bonus coin, MissedCoin otherwise; it goes.
void MissCoin(Game& game);
/// The placed power-up was lost: MissedPowerup; it goes.
void MissPowerup(Game& game);
/// Both slots, coin first; an empty slot is skipped.
void CollectPrizes(Game& game);
void MissPrizes(Game& game);
/// A contact with `touched` (an object tagged "Powerup"): collects whichever slot holds it.
/// False when it is neither of the game's prizes.
bool CollectTouched(Game& game, const GameObject& touched);
/// A carrier's riders won with it: every child of `carrier` but its own parts (named in `parts`)
/// is collected as the slot it holds.
void CollectRiders(Game& game, GameObject& carrier, std::initializer_list<std::string_view> parts);
/// One of the live objects of `carriers`, drawn at random; null when none lives.
GameObject* RandomCarrier(const std::vector<Ref<GameObject>>& carriers);

/// Puts every sprite under `object` on the game's screen layer (optionally at an order), drawn only
/// inside the screen's mask.
void PutOnScreenLayer(const Game& game, GameObject& object, std::optional<int> sortingOrder = std::nullopt);
/// The same for every sprite of the game but the base's tutorial overlay and canvas, which keep theirs.
void PutGameOnScreenLayer(Game& game);

}  // namespace qv::frame
