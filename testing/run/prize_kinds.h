// The prize kinds a game's tests go through, and what the run hears when one is settled: each
// kind asked for, then won or lost.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game/game.h"
#include "testing/run/screen_rig.h"

namespace qv {

struct PrizeKind {
  const char* label;
  bool coin;
  const char* name;  // the coin's "fake" flag, or the power-up's name
};

/// A real coin, a bonus coin and the four power-ups.
inline constexpr PrizeKind kPrizeKinds[] = {
    {"Coin", true, ""},          {"BonusCoin", true, "fake"},   {"Life", false, "Life"},
    {"Slow", false, "Slow"},     {"Points", false, "Points"}, {"CoinBag", false, "CoinBag"},
};

/// One kind, won or lost: a table row for parameterised tests.
struct PrizeOutcome {
  PrizeKind kind;
  bool won;
  std::string label() const { return std::string(kind.label) + (won ? "Won" : "Lost"); }
  friend void PrintTo(const PrizeOutcome& o, std::ostream* os) { *os << o.label(); }
};

/// Every kind, won and lost.
std::vector<PrizeOutcome> AllPrizeOutcomes();
/// Only the kinds won: for games in which a prize cannot be lost.
std::vector<PrizeOutcome> PrizesWon();

/// SpawnCoin or SpawnPowerup, as the run asks for the kind.
void AskFor(Game& game, const PrizeKind& kind);
/// The game's slot for the kind.
const Ref<GameObject>& SlotOf(const Game& game, const PrizeKind& kind);
/// The object name a placed prize of the kind carries.
std::string PrizeName(const PrizeKind& kind);
/// The run's calls when the prize is settled (FakeRunController::PrizeCalls).
std::vector<std::string> SettledCalls(const PrizeOutcome& outcome);
/// The test name of a prize outcome, for INSTANTIATE_TEST_SUITE_P.
inline std::string PrizeLabel(const ::testing::TestParamInfo<PrizeOutcome>& info) { return info.param.label(); }

/// Asks the rig's game for the kind as the run does, with the power-up "Life" not applied (so that
/// only the run's calls tell it was won), and steps `frames`: the slot, for the test to see what
/// came of the request.
const Ref<GameObject>& AskAndStep(ScreenRig& rig, const PrizeKind& kind, int frames);
/// Since the run's calls were last cleared it heard only the prize settled as `outcome` says, and
/// the rig's game owes no coin.
::testing::AssertionResult Settled(const ScreenRig& rig, const PrizeOutcome& outcome);

}  // namespace qv
