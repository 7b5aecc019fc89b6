/*
 * Plays the ice cream game on a simulated screen and checks orders, scoring, the waiting clock,
 * lives, prizes and tap routing. Tests run in game time: they skip the tutorial, wait until taps
 * are accepted, tap at points worked out from the content constants, then advance the clock.
 * Outcomes are read from the rig's records of scores, calls and sounds, and from the game's
 * private state through a probe. Serving or spoiling an order stops taps at once, but the score or
 * lost life lands about a second later, so many tests advance 1.05 seconds before checking it.
 */
#include "games/puzzle/ice_cream_van/ice_cream_van.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/puzzle/ice_cream_van/ice_cream.h"
#include "games/puzzle/ice_cream_van/ice_cream_van_content.h"
#include "testing/run/screen_rig.h"

namespace qv {

/// The tests' window on the private state of the game.
class IceCreamVanProbe {
 public:
  // Holds only a reference, so a probe is cheap to make afresh for each question but must not
  // outlive the game.
  explicit IceCreamVanProbe(IceCreamServer& g) : g_(g) {}
  bool canClick() const { return g_.canClick; }
  bool mayHost() const { return g_.canSpawnPowerup; }
  GameObject* customer() const { return g_.customerObj.Get(); }
  // Dereferences the customer, so call it only while one exists; there is none during the
  // tutorial.
  Vector2 customerPos() const { return customer()->transform().localPosition2D(); }
  // Returns a copy, and an empty list when there is no demand, so callers need no null check but
  // must not index it blindly.
  std::vector<std::string> order() const {
    const IceCream* d = g_.Demand();
    return d ? d->GetToppings() : std::vector<std::string>{};
  }
  std::vector<std::string> built() const { return g_.PlayerIceCream()->GetToppings(); }
  IceCream& mine() const { return *g_.PlayerIceCream(); }
  GameObject& mineObj() const { return *g_.iceCreamObj.Get(); }
  bool clock() const { return g_.IsRunning(g_.customerTimerCR); }
  // The fill belongs to the Image on "Timer" itself, not to its "Rim" child: 1 is a full clock,
  // and it falls as the customer waits.
  float clockFill() const { return customer()->transform().FindComponent<Image>("Timer")->fillAmount; }
  bool shown(const char* part) const { return customer()->transform().FindChild(part)->activeSelf(); }
  // Runs the comparison directly, without a tap, so a test can repeat it while taps are off.
  void Compare() { g_.PerformComparison(); }
  // Counts from zero, so life(2) is the third icon, the first to turn red.
  Color life(int k) const { return g_.livesObjs[static_cast<size_t>(k)]->GetComponent<SpriteRenderer>()->color; }

 private:
  IceCreamServer& g_;
};

namespace {

using namespace icecream;

int Occurrences(const std::vector<std::string>& list, std::string_view item) {
  return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// Finds the button's place in kButtons and steps along the row: "Tub" is index 1, so x is -3.9 +
// 1.3 = -2.6. An unknown name ends at index 7, giving x = 5.2, past the screen's right edge at
// 4.8, so a misspelt button shows up as a tap that hits no button here.
Vector2 ButtonPoint(const std::string& name) {
  int i = 0;
  while (i < static_cast<int>(std::size(kButtons)) && name != kButtons[i]) ++i;
  return {kButtonFirstX + kButtonApart * static_cast<float>(i), kButtonY};
}

class VanFixture : public GameOnScreenTest<IceCreamServer> {
 protected:
  // "TV3": an offset screen, bottom left
  VanFixture() : GameOnScreenTest(RegisterIceCreamVanGame, "Ice Cream Van", 2, 4) {}

  IceCreamVanProbe probe() { return IceCreamVanProbe(*game); }
  /// Through the tutorial and until the first customer shows its order.
  void PlayToOrder() {
    // A failed ASSERT leaves just this helper, which has to return void for the macro to compile.
    // The walk takes about three seconds, so six is ample.
    ASSERT_TRUE(rig.SkipTutorial());
    ASSERT_TRUE(Until([&] { return probe().canClick(); }, 6.f));
  }
  void Press(const std::string& button) { rig.Tap(ButtonPoint(button)); }
  /// Taps the order's entries from `from` to the end.
  void Build(size_t from = 0) {
    // The order is copied before the first tap, because the last right tap settles it and the loop
    // must not depend on the customer's state after that.
    const std::vector<std::string> order = probe().order();
    for (size_t i = from; i < order.size(); ++i) Press(order[i]);
  }
  std::vector<std::string> Sounds() {
    // Scan has to come before the list is read, or sounds started since the last look would be
    // missing.
    rig.sounds()->Scan();
    return rig.sounds()->sounds();
  }
  /// The game's calls to the run, without the tutorial's and the points'.
  std::vector<std::string> PrizeCalls() const {
    std::vector<std::string> out;
    // rfind with position 0 is a prefix test, so a score call is dropped whatever follows its
    // name; the other two names must match exactly.
    for (const std::string& c : rig.gl().calls)
      if (c.rfind("AddScore", 0) != 0 && c != "GetNewBGColor" && c != "GameOver") out.push_back(c);
    return out;
  }
};

// ---------------------------------------------------------------- customers and orders

TEST_F(VanFixture, NoCustomerInTheTutorialThenOneWalksUpAndShowsItsOrder) {
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GameState(), "Tutorial");
  EXPECT_EQ(probe().customer(), nullptr);
  Press("Tub");
  EXPECT_TRUE(probe().built().empty());
  ASSERT_TRUE(rig.SkipTutorial());
  ASSERT_NE(probe().customer(), nullptr);
  // The tolerance allows for the customer having already taken a step or so from its starting
  // point when the tutorial ends.
  EXPECT_NEAR(probe().customerPos().x, IceCreamServer::kArrive.x, 0.1f);
  EXPECT_FALSE(probe().shown("Speech"));
  EXPECT_FALSE(probe().shown("Timer"));
  EXPECT_TRUE(probe().mayHost());
  EXPECT_EQ(probe().customer()->transform().FindComponent<SpriteRenderer>("Body")->sortingLayerName, "TV3");
  // About three seconds' walk at two units a second.
  rig.AdvanceSeconds(2.5f);
  EXPECT_FALSE(probe().canClick());
  ASSERT_TRUE(Until([&] { return probe().canClick(); }, 1.f));
  EXPECT_EQ(probe().customerPos(), IceCreamServer::kCounterSpot);
  EXPECT_TRUE(probe().shown("Speech"));
  EXPECT_TRUE(probe().shown("Timer"));
  EXPECT_TRUE(probe().clock());
  const std::vector<std::string> order = probe().order();
  ASSERT_GE(order.size(), 2u);
  ASSERT_LE(order.size(), 5u);
  EXPECT_EQ(order[0], "Tub");
  for (size_t i = 1; i < order.size(); ++i) {
    const bool last = i + 1 == order.size();
    // A decoration is accepted only as the last entry and with something between it and the tub:
    // Tub, 0, 3 passes, while Tub, 3 fails because i is 1.
    EXPECT_TRUE(order[i] == "0" || order[i] == "1" || order[i] == "2" || (last && i > 1 && (order[i] == "3" || order[i] == "4")))
        << i << ": " << order[i];
  }
}

TEST_F(VanFixture, TheRightIceCreamScoresByItsSizeAndTheCustomerMakesWayForTheNext) {
  PlayToOrder();
  const size_t n = probe().order().size();
  GameObject* first = probe().customer();
  Build();
  EXPECT_FALSE(probe().canClick());
  EXPECT_FALSE(probe().clock());
  EXPECT_FALSE(probe().mayHost());
  EXPECT_TRUE(rig.gl().scores.empty()) << "scored a second later";
  rig.AdvanceSeconds(1.05f);
  // The base counts towards the size: a tub with two scoops has three entries and scores 450.
  EXPECT_EQ(rig.gl().scores, std::vector<int>{static_cast<int>(n) * 150});
  EXPECT_EQ(Occurrences(Sounds(), "lick"), 1);
  EXPECT_TRUE(probe().built().empty());
  EXPECT_FALSE(probe().mineObj().transform().FindChild("0")->activeSelf());
  EXPECT_EQ(probe().mineObj().transform().childCount(), 1) << "only the base stays, hidden";
  // The old pointer is only compared, never followed, since that customer may be gone by now. The
  // wait also ends if there is briefly no customer at all.
  ASSERT_TRUE(Until([&] { return probe().customer() != first; }, 3.f));
  EXPECT_EQ(game->GetLives(), 3);
  ASSERT_TRUE(Until([&] { return probe().canClick(); }, 5.f));
}

TEST_F(VanFixture, AWrongItemCostsALifeAndSendsTheCustomerAway) {
  PlayToOrder();
  Press("Cone");  // every order is in a tub
  EXPECT_FALSE(probe().canClick());
  EXPECT_EQ(game->GetLives(), 3);
  rig.AdvanceSeconds(1.05f);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(probe().life(2), Color::red());
  EXPECT_EQ(probe().life(1), Color::white());
  EXPECT_TRUE(rig.gl().scores.empty());
  EXPECT_TRUE(probe().built().empty());
  Press("Tub");
  EXPECT_TRUE(probe().built().empty()) << "taps stay off while the customer leaves";
}

TEST_F(VanFixture, AnItemBeforeTheBaseOrASecondBaseAddsNothing) {
  PlayToOrder();
  // Entry 0 is the base, so entry 1 is the first item; tapped with no base set, it is ignored and
  // not counted as a mistake.
  Press(probe().order()[1]);
  EXPECT_TRUE(probe().built().empty());
  EXPECT_TRUE(probe().canClick());
  Press("Tub");
  Press("Tub");
  EXPECT_EQ(probe().built(), std::vector<std::string>{"Tub"});
  EXPECT_TRUE(probe().canClick());
  Press("Cone");  // a base once set stays
  EXPECT_EQ(probe().built(), std::vector<std::string>{"Tub"});
  EXPECT_EQ(game->GetLives(), 3);
  // Right so far and unfinished: nothing more, and the clock runs on.
  const float fill = probe().clockFill();
  // Six seconds outlasts the five for which the clock stays full, so the fill must have dropped.
  rig.AdvanceSeconds(6.f);
  EXPECT_TRUE(probe().canClick());
  EXPECT_LT(probe().clockFill(), fill);
  // Starts at entry 1 because the tub is already in place.
  Build(1);
  rig.AdvanceSeconds(1.05f);
  EXPECT_EQ(rig.gl().scores.size(), 1u);
}

TEST_F(VanFixture, TheItemsStackUpScoopsBehindDecorationsInFront) {
  PlayToOrder();
  Press("Tub");
  IceCream& mine = probe().mine();
  // Adding directly skips the comparison with the order, so these items need not match what the
  // customer wants.
  mine.AddTopping("0");
  mine.AddTopping("1");
  const Transform& t = mine.transform();
  ASSERT_NE(t.FindChild("1"), nullptr);
  ASSERT_NE(t.FindChild("2"), nullptr);
  const int baseOrder = t.FindComponent<SpriteRenderer>("0")->sortingOrder;
  // Children are named by position, and a scoop's sorting order is the base's less that position.
  // With the base at 40, the first scoop is at 39 and the second at 38, each behind the one below
  // it.
  EXPECT_EQ(t.FindComponent<SpriteRenderer>("1")->sortingOrder, baseOrder - 1);
  EXPECT_EQ(t.FindComponent<SpriteRenderer>("2")->sortingOrder, baseOrder - 2);
  EXPECT_FLOAT_EQ(t.FindChild("1")->transform().localPosition.y, IceCream::kFirstItemRise);
  EXPECT_FLOAT_EQ(t.FindChild("2")->transform().localPosition.y, IceCream::kFirstItemRise + IceCream::kScoopRise);
  EXPECT_EQ(t.FindComponent<SpriteRenderer>("2")->sortingLayerName, "TV3");
  // A decoration goes over the item below, in front of it.
  mine.AddTopping("3");
  EXPECT_FLOAT_EQ(t.FindChild("3")->transform().localPosition.y, t.FindChild("2")->transform().localPosition.y);
  // The scoop below is at base - 2, so the decoration comes one in front of it, at base - 1; a
  // third scoop would have gone to base - 3.
  EXPECT_EQ(t.FindComponent<SpriteRenderer>("3")->sortingOrder, baseOrder - 1);
  // A kind without a picture adds nothing.
  mine.AddTopping("9");
  mine.AddTopping("x");
  // The four are Tub, 0, 1 and 3.
  EXPECT_EQ(mine.GetToppings().size(), 4u);
}

TEST_F(VanFixture, AnOrderIsCentredInItsBubble) {
  rig.SkipTutorial();
  ASSERT_TRUE(Until([&] { return probe().canClick(); }, 6.f));
  GameObject* bubble = probe().customer()->transform().FindChild("Speech");
  ASSERT_EQ(bubble->transform().childCount(), 1);
  const Transform& order = bubble->transform().GetChild(0)->transform();
  // The base is child "0" and items follow in order, so the last index is also the name of the
  // topmost part.
  const int last = order.childCount() - 1;
  const float lastY = order.FindChild(std::to_string(last))->transform().localPosition.y;
  EXPECT_FLOAT_EQ(order.localPosition.x, 0.15f);
  // The taller the stack, the lower it is hung, by half its top item's height: with lastY at 0.6,
  // y is (0.4 - 0.85) / 2 = -0.225.
  EXPECT_NEAR(order.localPosition.y, ((1.f - lastY) - 0.85f) * 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(order.FindChild("0")->transform().localScale.x, IceCreamServer::kOrderScale);
}

// ---------------------------------------------------------------- the clock

TEST_F(VanFixture, TheClockWarnsOnceAndAtItsEndCostsALifeWithTapsOffUntilTheNextOrder) {
  PlayToOrder();
  rig.AdvanceSeconds(4.5f);
  EXPECT_FLOAT_EQ(probe().clockFill(), 1.f) << "full for the first five seconds";
  rig.sounds()->Clear();
  ASSERT_TRUE(Until([&] { return static_cast<bool>(probe().clockFill() <= 0.33f); }, 30.f));
  // One more frame lets the warning start once the fill has crossed the threshold.
  rig.StepFrames(1);
  EXPECT_EQ(Occurrences(Sounds(), "Warning"), 1);
  game->SpawnCoin("");
  ASSERT_NE(game->spawnedCoin.Get(), nullptr);
  // Clears the record so that only what happens when time runs out is compared.
  rig.gl().calls.clear();
  ASSERT_TRUE(Until([&] { return game->GetLives() == 2; }, 10.f));
  EXPECT_EQ(PrizeCalls(), std::vector<std::string>{"MissedCoin"});
  EXPECT_FALSE(probe().canClick());
  EXPECT_FALSE(probe().clock());
  EXPECT_EQ(Occurrences(Sounds(), "Warning"), 1);
  Press("Tub");
  EXPECT_TRUE(probe().built().empty());
  ASSERT_TRUE(Until([&] { return probe().canClick(); }, 8.f));
  EXPECT_EQ(game->GetLives(), 2);
}

TEST_F(VanFixture, ACustomerServedBeforeTheWarningGetsNone) {
  PlayToOrder();
  rig.sounds()->Clear();
  Build();
  // The next customer's own warning comes over twenty seconds after it shows its order.
  rig.AdvanceSeconds(20.f);
  EXPECT_EQ(Occurrences(Sounds(), "Warning"), 0);
}

TEST_F(VanFixture, ASettledOrderIsNeverSettledAgain) {
  PlayToOrder();
  Press("Cone");
  // The wrong base has already settled this order; two more comparisons within the delay must
  // still leave two lives, not none.
  probe().Compare();
  probe().Compare();
  rig.AdvanceSeconds(1.05f);
  EXPECT_EQ(game->GetLives(), 2);
  // Waits on to catch a second penalty arriving late.
  rig.AdvanceSeconds(3.f);
  EXPECT_EQ(game->GetLives(), 2);
}

TEST_F(VanFixture, ThreeMistakesEndTheRunOnce) {
  PlayToOrder();
  for (int i = 0; i < 3; ++i) {
    // Each round needs a new customer, as taps stay off after a mistake; the first round passes at
    // once.
    ASSERT_TRUE(Until([&] { return probe().canClick(); }, 8.f));
    Press("Cone");
    rig.AdvanceSeconds(1.05f);
  }
  EXPECT_EQ(game->GetLives(), 0);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_EQ(Occurrences(Sounds(), "lostlife"), 3);
}

// ---------------------------------------------------------------- prizes

TEST_F(VanFixture, PrizesRideWithTheCustomerSideBySideAndAreWonByServingIt) {
  game->SpawnCoin("");
  rig.StepFrames(2);
  EXPECT_EQ(game->spawnedCoin.Get(), nullptr) << "nothing before play";
  ASSERT_TRUE(rig.SkipTutorial());
  // The coin asked for during the tutorial is kept waiting and appears once a customer can carry
  // it, without a second request.
  rig.StepFrames(1);
  ASSERT_NE(game->spawnedCoin.Get(), nullptr);
  EXPECT_EQ(game->spawnedCoin->transform().parent(), &probe().customer()->transform().FindChild("PowerPos")->transform());
  EXPECT_EQ(game->spawnedCoin->GetComponent<SpriteRenderer>()->sortingOrder, IceCreamServer::kPrizeOrder);
  game->SpawnPowerup("CoinBag");
  ASSERT_NE(game->spawnedPower.Get(), nullptr);
  // A lone prize is moved aside when another joins it, so the two sit 0.6 apart around the spot.
  EXPECT_EQ(game->spawnedCoin->transform().localPosition, (Vector3{-0.3f, 0.f, 0.f}));
  EXPECT_EQ(game->spawnedPower->transform().localPosition, (Vector3{0.3f, 0.f, 0.f}));
  ASSERT_TRUE(Until([&] { return probe().canClick(); }, 6.f));
  rig.gl().calls.clear();
  Build();
  // No time passes after the last tap: prizes are won at once, unlike the score, and the coin is
  // reported before the powerup.
  EXPECT_EQ(PrizeCalls(), (std::vector<std::string>{"CollectCoin", "StartPowerup(CoinBag)"}));
}

// One kind of coin: the test name's suffix, the text given to SpawnCoin, and the calls expected,
// in order, when the customer is lost.
struct MistakeCase {
  const char* label;
  const char* fake;
  std::vector<std::string> calls;
};

// The fixture is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class VanMistake : public VanFixture, public ::testing::WithParamInterface<MistakeCase> {};

TEST_P(VanMistake, LosesThePrizesOnTheCustomer) {
  PlayToOrder();
  game->SpawnCoin(GetParam().fake);
  game->SpawnPowerup("Points");
  rig.gl().calls.clear();
  Press("Cone");
  rig.AdvanceSeconds(5.f);
  // A lost bonus coin reports nothing, while the powerup beside it is still reported as missed.
  EXPECT_EQ(PrizeCalls(), GetParam().calls);
  EXPECT_EQ(game->coinFake, "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, VanMistake,
                         ::testing::Values(MistakeCase{"RealCoin", "", {"MissedCoin", "MissedPowerup"}},
                                           MistakeCase{"BonusCoin", "fake", {"MissedPowerup"}}),
                         [](const auto& p) { return p.param.label; });

TEST_F(VanFixture, ABonusCoinServedIsAFakeCollect) {
  PlayToOrder();
  game->SpawnCoin("fake");
  rig.gl().calls.clear();
  Build();
  // The fake collect replaces the ordinary one, so CollectCoin must not appear as well.
  EXPECT_EQ(PrizeCalls(), std::vector<std::string>{"FakeCollect"});
}

TEST_F(VanFixture, ALifeWonAtOneLifeStopsTheWarningFlash) {
  PlayToOrder();
  EXPECT_TRUE(WarnsAtTheLastLifeUntilOneIsWon(*game));
  // Second icon white and third red means two lives are left after the win.
  EXPECT_EQ(probe().life(1), Color::white());
  EXPECT_EQ(probe().life(2), Color::red());
}

// ---------------------------------------------------------------- two screens

TEST_F(VanFixture, ATapMeetsOnlyItsOwnScreensButtons) {
  ScreenRig above(rig, 0);
  auto* upper = static_cast<IceCreamServer*>(above.Place("Ice Cream Van"));
  ASSERT_NE(upper, nullptr);
  // The upper game's "Cone" button, newer than this screen's, brought over this screen's "Tub".
  GameObject* cone = upper->transform().FindChild("Buttons/Cone");
  // SetPosition takes world coordinates and this screen is offset from the origin, so the button's
  // point has to be converted first.
  const Vector2 tub = rig.WorldPoint(ButtonPoint("Tub"));
  cone->transform().SetPosition({tub.x, tub.y, 0.f});
  PlayToOrder();
  Press("Tub");
  // Had the tap reached the other game's button, this tub would be missing here.
  EXPECT_EQ(probe().built(), std::vector<std::string>{"Tub"});
  EXPECT_EQ(game->GetLives(), 3);
}

// ---------------------------------------------------------------- the picture

TEST_F(VanFixture, APictureOfServingIsWritten) {
  rig.DrawThisScreen();
  ASSERT_TRUE(rig.SkipTutorial());
  game->SpawnCoin("");
  game->SpawnPowerup("Slow");
  ASSERT_TRUE(Until([&] { return probe().canClick(); }, 6.f));
  const std::vector<std::string> order = probe().order();
  // Stops one entry short, so the order stays unsettled and both the customer and the half-built
  // ice cream are still there to draw.
  for (size_t i = 0; i + 1 < order.size(); ++i) Press(order[i]);
  // Goes past the five full seconds so that the clock is drawn partly run down.
  rig.AdvanceSeconds(8.f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "ice_cream_van.png"), "");
}

}  // namespace
}  // namespace qv
