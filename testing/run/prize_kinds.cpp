#include "testing/run/prize_kinds.h"

namespace qv {

std::vector<PrizeOutcome> AllPrizeOutcomes() {
  std::vector<PrizeOutcome> out;
  for (const PrizeKind& k : kPrizeKinds)
    for (bool won : {true, false}) out.push_back({k, won});
  return out;
}

std::vector<PrizeOutcome> PrizesWon() {
  std::vector<PrizeOutcome> out;
  for (const PrizeKind& k : kPrizeKinds) out.push_back({k, true});
  return out;
}

void AskFor(Game& game, const PrizeKind& kind) {
  if (kind.coin) {
    game.SpawnCoin(kind.name);
  } else {
    game.SpawnPowerup(kind.name);
  }
}

const Ref<GameObject>& SlotOf(const Game& game, const PrizeKind& kind) {
  return kind.coin ? game.spawnedCoin : game.spawnedPower;
}

std::string PrizeName(const PrizeKind& kind) { return kind.coin ? "Coin" : kind.name; }

std::vector<std::string> SettledCalls(const PrizeOutcome& o) {
  const bool fake = o.kind.coin && std::string(o.kind.name) == "fake";
  if (o.kind.coin && o.won) return {fake ? "FakeCollect" : "CollectCoin"};
  if (o.kind.coin) return fake ? std::vector<std::string>{} : std::vector<std::string>{"MissedCoin"};
  if (o.won) return {"StartPowerup(" + std::string(o.kind.name) + ")"};
  return {"MissedPowerup"};
}

}  // namespace qv
