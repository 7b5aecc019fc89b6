/*
 * Turns the prize table into test rows, asks a game for a prize, and checks what the run heard
 * afterwards. A test usually takes a row, calls AskAndStep, brings about the win or loss itself,
 * then calls Settled, which compares the fake run's recorded calls with those SettledCalls derives
 * from the row.
 */
#include "testing/run/prize_kinds.h"

#include <sstream>

namespace qv {

std::vector<PrizeOutcome> AllPrizeOutcomes() {
  std::vector<PrizeOutcome> out;
  // Each kind gives its won row, then its lost row, so six kinds make twelve rows.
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

// The result refers to the game's own field, so it shows later changes and must not outlive the
// game.
const Ref<GameObject>& SlotOf(const Game& game, const PrizeKind& kind) {
  return kind.coin ? game.spawnedCoin : game.spawnedPower;
}

std::string PrizeName(const PrizeKind& kind) { return kind.coin ? "Coin" : kind.name; }

// A lost bonus coin is due no call at all, while a lost real coin is due "MissedCoin". A won
// "Slow" gives "StartPowerup(Slow)".
std::vector<std::string> SettledCalls(const PrizeOutcome& o) {
  const bool fake = o.kind.coin && std::string(o.kind.name) == "fake";
  if (o.kind.coin && o.won) return {fake ? "FakeCollect" : "CollectCoin"};
  if (o.kind.coin) return fake ? std::vector<std::string>{} : std::vector<std::string>{"MissedCoin"};
  if (o.won) return {"StartPowerup(" + std::string(o.kind.name) + ")"};
  return {"MissedPowerup"};
}

const Ref<GameObject>& AskAndStep(ScreenRig& rig, const PrizeKind& kind, int frames) {
  rig.gl().applyLife = false;
  AskFor(*rig.game(), kind);
  rig.StepFrames(frames);
  return SlotOf(*rig.game(), kind);
}

namespace {
std::string Listed(const std::vector<std::string>& calls) {
  std::ostringstream out;
  out << "[";
  for (size_t i = 0; i < calls.size(); ++i) out << (i ? ", " : "") << calls[i];
  out << "]";
  return out.str();
}
}  // namespace

::testing::AssertionResult Settled(const ScreenRig& rig, const PrizeOutcome& outcome) {
  const std::vector<std::string> heard = rig.gl().PrizeCalls();
  const std::vector<std::string> due = SettledCalls(outcome);
  // Order and number count too: a prize reported twice fails.
  if (heard != due) return ::testing::AssertionFailure() << "the run heard " << Listed(heard) << ", not " << Listed(due);
  if (!rig.game()->coinFake.empty())
    return ::testing::AssertionFailure() << "a coin is still owed (coinFake \"" << rig.game()->coinFake << "\")";
  return ::testing::AssertionSuccess();
}

}  // namespace qv
