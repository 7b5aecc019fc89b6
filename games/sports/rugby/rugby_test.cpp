/*
 * Plays whole rugby plays on a simulated screen and checks lanes, score, lives, sounds and prizes
 * through the game's read-only getters. A typical test skips the tutorial, waits until the runners
 * run, waits until the ball is held, taps a lane and then steps frames until the play settles.
 * Since a play's lanes are drawn anew, tests that need a known layout call ArrangeLanes first, and
 * the others work from the lanes the getters report. Every wait has a time limit, so a play that
 * hangs fails its test instead of blocking it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "games/sports/rugby/rugby.h"
#include "games/sports/rugby/rugby_player.h"
#include "testing/run/prize_kinds.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

class RugbyTest : public GameOnScreenTest<Rugby> {
 protected:
  RugbyTest() : GameOnScreenTest(RegisterRugbyGame, "Rugby", 0) {}

  // Local positions compare directly with Rugby's constants, wherever the screen stands. A held
  // ball is a child of its carrier, so its local position is then relative to him.
  static Vector2 Local(const GameObject* o) { return Vector2(o->transform().localPosition); }
  static RugbyPlayer& Runner(GameObject* o) { return *o->GetComponent<RugbyPlayer>(); }
  // False as well while there is no carrier, so it can be polled at any moment of a play.
  bool CarrierHolds() const { return game->carrier() && Runner(game->carrier()).HasBall(); }

  /// Through the tutorial and the whistle: the runners run and taps act.
  bool UntilRunning() {
    if (!rig.SkipTutorial()) return false;
    // Both conditions are needed: after a try, taps act again while the runners still stand
    // waiting for the whistle's text to go.
    return tw.StepUntil([this] { return game->canClickNow() && game->playerMovingNow(); }, Frames(3.f));
  }
  bool UntilHeld() { return tw.StepUntil([this] { return CarrierHolds(); }, Frames(5.f)); }
  /// Until the next play's runners are placed again and taps act.
  bool UntilNextPlay() {
    // The second wait runs only if the first times out, and it asks only that taps act again.
    return tw.StepUntil([this] { return !game->settlingNow() && game->canClickNow(); }, Frames(6.f)) ||
           tw.StepUntil([this] { return game->canClickNow(); }, Frames(6.f));
  }
  bool UntilSettling(float seconds = 16.f) { return tw.StepUntil([this] { return game->settlingNow(); }, Frames(seconds)); }
  // The outer lanes' centres at +-2.78 lie well beyond the 1.8 edge, so a tap on a lane's centre
  // picks that lane.
  void TapLane(int lane) { rig.Tap({Rugby::kLaneX[static_cast<size_t>(lane)], 0.f}); }
};

// ---------------------------------------------------------------- the kick-off

TEST_F(RugbyTest, TheKickOffWaitsForTheWhistleThenTheCarrierRunsIntoTheBall) {
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GameState(), "Tutorial");
  // The ball stays hidden through the tutorial.
  EXPECT_FALSE(game->ball()->activeSelf());
  ASSERT_TRUE(rig.SkipTutorial());
  GameObject* p = game->carrier();
  GameObject* t = game->teammate();
  ASSERT_TRUE(p && t);
  EXPECT_EQ(p->name, "Player");
  EXPECT_EQ(t->name, "Teammate");
  EXPECT_NE(game->carrierLane(), game->teammateLane());
  EXPECT_FLOAT_EQ(Local(p).y, Rugby::kCarrierY);
  EXPECT_FLOAT_EQ(Local(t).y, Rugby::kTeammateY);
  EXPECT_FLOAT_EQ(Local(game->ball()).y, Rugby::kCarrierY + Rugby::kBallAhead);
  // The first defender shares the carrier's lane, so running straight on ends in a tackle.
  EXPECT_FLOAT_EQ(Local(game->defender(0)).x, Rugby::kLaneX[static_cast<size_t>(game->carrierLane())]);
  // One lane is left free of defenders.
  EXPECT_NE(game->freeLane(), game->carrierLane());
  EXPECT_NE(game->freeLane(), game->secondDefenderLane());
  EXPECT_EQ(p->GetComponent<SpriteRenderer>()->sortingLayerName, "TV1");
  // Standing, and deaf to taps, until the whistle.
  EXPECT_FALSE(game->gameStartedNow());
  // After the whistle this tap would be a pass; the missing whoosh shows that it was ignored.
  TapLane(game->teammateLane());
  EXPECT_EQ(Sounded("throwball"), 0);
  ASSERT_TRUE(UntilRunning());
  EXPECT_EQ(Sounded("whistle"), 1);
  // The ball lies 1.5 units ahead of him, so he starts running without it.
  EXPECT_FALSE(CarrierHolds());
  ASSERT_TRUE(UntilHeld());
  ASSERT_TRUE(game->marker());
  EXPECT_EQ(game->marker()->transform().parent()->gameObject().name, "IndPos");
  // Being caught moves the ball under the carrier in the tree, which is how it travels with him.
  EXPECT_EQ(game->ball()->transform().parent(), &p->transform());
}

// ---------------------------------------------------------------- taps

TEST_F(RugbyTest, ATapPicksItsLaneAndOnlyANeighbouringFreeLaneSidesteps) {
  ASSERT_TRUE(UntilRunning());
  ASSERT_TRUE(UntilHeld());
  struct Case {
    float x;
    int carrier, mate;
    bool steps;
    int lane;  // where the carrier ends
  };
  // The taps fall on both sides of the +-1.8 edges: -1.8 still picks the middle lane while -1.81
  // picks the left one. No tap is on the teammate's lane, so none of them may pass.
  const Case cases[] = {
      {-1.8f, 0, 2, true, 1},   // the edge belongs to the middle lane
      {1.8f, 1, 0, true, 2},    // and this edge to the right lane
      {-1.81f, 1, 2, true, 0},
      {2.78f, 0, 1, false, 0},  // two lanes away: nothing
      {0.f, 1, 2, false, 1},    // his own lane
  };
  for (const Case& c : cases) {
    // The second defender goes to lane 2 when the carrier is in lane 0, and to lane 0 otherwise,
    // so he never shares the carrier's lane.
    game->ArrangeLanes(c.carrier, c.mate, c.carrier == 0 ? 2 : 0);
    rig.Tap({c.x, 0.f});
    // A sidestep blocks taps until it ends; a tap that does nothing leaves them on.
    EXPECT_EQ(game->canClickNow(), !c.steps) << c.x;
    // Returns at once if no step began. The result is not checked here, because a step that never
    // ends shows up in the lane and position below.
    tw.StepUntil([this] { return game->canClickNow(); }, Frames(2.f));
    EXPECT_EQ(game->carrierLane(), c.lane) << c.x;
    // He must end on the lane's exact centre, not merely close to it.
    EXPECT_FLOAT_EQ(Local(game->carrier()).x, Rugby::kLaneX[static_cast<size_t>(c.lane)]) << c.x;
    EXPECT_TRUE(CarrierHolds()) << c.x;
  }
  EXPECT_EQ(Sounded("throwball"), 0);
}

TEST_F(RugbyTest, APassIsCaughtOneOrTwoLanesAwayAndTheCatcherCarriesOn) {
  ASSERT_TRUE(UntilRunning());
  // The second round starts with the first round's catcher as the carrier, so the exchange of
  // roles is tested both ways.
  for (const int mate : {1, 2}) {
    ASSERT_TRUE(UntilHeld());
    game->ArrangeLanes(0, mate, 2);
    GameObject* passer = game->carrier();
    GameObject* catcher = game->teammate();
    TapLane(mate);
    // From the tap until the catch, further taps are ignored and no marker shows.
    EXPECT_FALSE(game->canClickNow());
    EXPECT_FALSE(game->marker());
    // |force| = |aim| x 500 / |d|, with the long pass aimed 1.95 higher.
    const Vector2 d = Local(catcher) - Local(passer);
    // Half the way to the catcher, lifted by 0.8. With d = (2.78, -0.55) the aim is (1.39, 0.525)
    // and the force about 262.
    Vector2 aim = d * 0.5f + Vector2{0.f, 0.8f};
    // Neighbouring lanes are 2.78 apart sideways, outer lanes 5.56, so the pass over two lanes is
    // past the limit of 4 and gets the extra lift.
    if (d.magnitude() > Rugby::kLongPass) aim += Vector2{0.f, 1.95f};
    EXPECT_NEAR(game->lastPassForce().magnitude(), aim.magnitude() * 500.f / d.magnitude(), 0.01f);
    ASSERT_TRUE(tw.StepUntil([&] { return Runner(catcher).HasBall(); }, Frames(2.f))) << "a pass over " << mate << " lanes";
    // The objects stay the same and only their roles change: the catcher takes over the carrier's
    // name and lane, and the passer becomes the teammate.
    EXPECT_EQ(game->carrier(), catcher);
    EXPECT_EQ(catcher->name, "Player");
    EXPECT_EQ(passer->name, "Teammate");
    EXPECT_EQ(game->carrierLane(), mate);
    EXPECT_EQ(game->teammateLane(), 0);
    // The receiving picture reaches out to the runner's left, so a teammate standing left of the
    // carrier is mirrored to reach toward him.
    EXPECT_FLOAT_EQ(passer->transform().localScale.x, -1.f) << "the passer, to the left, faces right";
    EXPECT_FALSE(game->teammateMovingNow()) << "the passer pauses";
    EXPECT_TRUE(game->canClickNow());
    rig.AdvanceSeconds(Rugby::kTeammatePause + 0.1f);
    EXPECT_TRUE(game->teammateMovingNow());
  }
}

// ---------------------------------------------------------------- the end of a play

TEST_F(RugbyTest, ATryWithTheBallScoresAndCollectsThePrizesFromAnotherLane) {
  ASSERT_TRUE(UntilRunning());
  // The powerup arrives first and lies alone on the free lane's centre; the coin a frame later
  // makes them a pair, 0.3 to either side. On the right lane that is 2.48 for the coin and 3.08
  // for the powerup.
  game->SpawnPowerup("Slow");
  tw.StepFrames(1);
  game->SpawnCoin("");
  tw.StepFrames(1);
  ASSERT_TRUE(game->spawnedCoin && game->spawnedPower);
  const float spot = Rugby::kLaneX[static_cast<size_t>(game->freeLane())];
  EXPECT_NEAR(Local(game->spawnedCoin.Get()).x, spot - 0.3f, 1e-4f);
  EXPECT_NEAR(Local(game->spawnedPower.Get()).x, spot + 0.3f, 1e-4f) << "the earlier prize moves aside";
  EXPECT_FLOAT_EQ(Local(game->spawnedCoin.Get()).y, Rugby::kPrizeY);
  ASSERT_TRUE(UntilHeld());
  // A sidestep into the free lane, the right one now, is the way through; the prizes are taken
  // wherever the try is.
  game->ArrangeLanes(1, 0, 0);
  // The first defender follows the carrier into lane 1 and the second takes lane 0, which leaves
  // lane 2.
  ASSERT_EQ(game->freeLane(), 2);
  TapLane(2);
  ASSERT_TRUE(UntilSettling());
  EXPECT_EQ(rig.gl().Count("AddScore(200)"), 1);
  EXPECT_EQ(Sounded("goal"), 1);
  EXPECT_EQ(rig.gl().coinsCollected, 1);
  EXPECT_EQ(rig.gl().powerupsStarted, std::vector<std::string>{"Slow"});
  EXPECT_FALSE(game->playerMovingNow());
  EXPECT_EQ(game->GetLives(), 3);
  // Re-placed a second after the fade, the runners stand until the whistle's text goes.
  ASSERT_TRUE(tw.StepUntil([this] { return game->canClickNow(); }, Frames(3.f)));
  EXPECT_FLOAT_EQ(Local(game->carrier()).y, Rugby::kCarrierY);
  EXPECT_FALSE(game->playerMovingNow());
  rig.AdvanceSeconds(Rugby::kGoTime);
  EXPECT_TRUE(game->playerMovingNow());
  EXPECT_EQ(game->carrier()->GetComponent<SpriteRenderer>()->color, Color::white()) << "the fade is undone";
}

TEST_F(RugbyTest, ATackleWithTheBallCostsALifeAndThePrizesThenThePlayStartsAgain) {
  ASSERT_TRUE(UntilRunning());
  game->SpawnCoin("fake");
  tw.StepFrames(1);
  // Nothing is tapped from here on, so the carrier keeps to the lane the first defender guards.
  ASSERT_TRUE(UntilHeld());
  // Straight on into the defender in his lane: one warning on the way.
  ASSERT_TRUE(UntilSettling());
  EXPECT_EQ(Sounded("Warning"), 1);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(rig.gl().missedCoins, 0) << "a missed bonus coin is not reported";
  EXPECT_FALSE(game->spawnedCoin);
  EXPECT_FALSE(game->canClickNow());
  // Another lane than the carrier's, wrapping from 2 to 0. While the play settles, not even a tap
  // on the teammate may pass.
  TapLane((game->carrierLane() + 1) % 3);
  EXPECT_EQ(Sounded("throwball"), 0);
  ASSERT_TRUE(UntilNextPlay());
  EXPECT_TRUE(game->playerMovingNow()) << "after a tackle they run on at once";
  EXPECT_FALSE(CarrierHolds());
  // The reset takes the ball off the tackled runner and puts it back under the game, lying free.
  EXPECT_EQ(game->ball()->transform().parent(), &game->transform());
  EXPECT_TRUE(game->ball()->activeSelf());
  EXPECT_EQ(rig.gl().gameOvers, 0);
}

TEST_F(RugbyTest, ThreeTacklesEndTheRunOnceAfterTheLastFade) {
  ASSERT_TRUE(UntilRunning());
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(UntilHeld()) << i;
    ASSERT_TRUE(UntilSettling()) << i;
    EXPECT_EQ(game->GetLives(), 2 - i);
    // After the third tackle there is no wait, so the checks below see the time between the lost
    // life and the end of the fade.
    if (i < 2) {
      ASSERT_TRUE(UntilNextPlay());
    }
  }
  EXPECT_EQ(rig.gl().gameOvers, 0) << "not before the fade";
  for (int i = 1; i <= 3; ++i) {
    // Grey is the colour of a lost heart; at zero lives all three have it.
    EXPECT_EQ(game->transform().Find("Hearts/Heart" + std::to_string(i))->gameObject().GetComponent<SpriteRenderer>()->color,
              HtmlColor("#857B7B"));
  }
  rig.AdvanceSeconds(Rugby::kFadeTime + 0.1f);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  // Play goes on until the run closes the screen; nothing ends it twice.
  ASSERT_TRUE(UntilNextPlay());
  ASSERT_TRUE(UntilHeld());
  ASSERT_TRUE(UntilSettling());
  rig.AdvanceSeconds(Rugby::kFadeTime + Rugby::kResetWait + 0.2f);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_EQ(game->GetLives(), 0);
}

TEST_F(RugbyTest, OverTheLineWithoutTheBallIsNoTryAndTheBallLeftBehindEndsThePlay) {
  ASSERT_TRUE(UntilRunning());
  // Sidestep away from the lying ball: the carrier runs on without it.
  const int from = game->carrierLane();
  const int mate = game->teammateLane();
  // From the middle he steps to the outer lane without the teammate, from an outer lane to the
  // middle.
  int to = from == 1 ? (mate == 0 ? 2 : 0) : 1;
  // A tap on the teammate's lane would pass. With the carrier in lane 2 and the teammate in lane
  // 1, the teammate moves to lane 0 and the middle is free to step into. The second defender moves
  // only if he would share the carrier's lane.
  if (to == mate) {
    game->ArrangeLanes(from, from == 0 ? 2 : 0, game->secondDefenderLane() == from ? (from + 1) % 3 : game->secondDefenderLane());
    to = 1;
  }
  // Read after any rearranging, so that only the sidestep lies between the two readings.
  const Vector2 ballAt = Local(game->ball());
  TapLane(to);
  ASSERT_TRUE(tw.StepUntil([this, to] { return game->canClickNow() && game->carrierLane() == to; }, Frames(2.f)));
  EXPECT_EQ(Local(game->ball()), ballAt) << "the ball stays in the old lane";
  ASSERT_TRUE(UntilSettling());
  EXPECT_FALSE(CarrierHolds());
  EXPECT_EQ(rig.gl().Count("AddScore(200)"), 0);
  EXPECT_EQ(game->GetLives(), 3) << "a dead ball costs no life";
  ASSERT_TRUE(UntilNextPlay());
  ASSERT_TRUE(UntilHeld()) << "the new play takes taps and the ball again";
}

TEST_F(RugbyTest, APassThatNobodyCatchesEndsThePlay) {
  ASSERT_TRUE(UntilRunning());
  // A pass of the lying ball from far ahead of the teammate flies over him.
  TapLane(game->teammateLane());
  EXPECT_EQ(Sounded("throwball"), 1);
  // A pass is dead after 2.5 seconds in the air, or sooner if it leaves the pitch; the half second
  // is margin.
  ASSERT_TRUE(UntilSettling(Rugby::kPassDeadTime + 0.5f));
  EXPECT_EQ(game->GetLives(), 3);
  ASSERT_TRUE(UntilNextPlay());
  EXPECT_TRUE(game->canClickNow());
  EXPECT_EQ(game->ball()->transform().parent(), &game->transform());
  ASSERT_TRUE(UntilHeld());
}

TEST_F(RugbyTest, ATackledTeammateCannotBePassedToAndIsOpenAgainOnlyAfterTheReset) {
  ASSERT_TRUE(UntilRunning());
  ASSERT_TRUE(UntilHeld());
  game->ArrangeLanes(0, 1, 2);
  GameObject* mate = game->teammate();
  // PlayerHit is called directly here, past the trigger handler that sets this flag before calling
  // it, so the test sets it by hand.
  Runner(mate).playerHit = true;  // as his contact with a defender does
  game->PlayerHit(*mate);
  EXPECT_FALSE(game->teammateCanCatchNow());
  // Only the carrier's tackle ends a play or costs a life; a tackled teammate just drops out of
  // it.
  EXPECT_FALSE(game->settlingNow());
  EXPECT_EQ(game->GetLives(), 3);
  TapLane(1);
  EXPECT_TRUE(game->canClickNow()) << "neither a pass nor a sidestep";
  EXPECT_EQ(Sounded("throwball"), 0);
  rig.AdvanceSeconds(0.5f);
  EXPECT_LT(mate->GetComponent<SpriteRenderer>()->color.a, 1.f) << "he fades";
  // The carrier's own tackle ends the play; the reset stops the teammate's fade and opens him again.
  ASSERT_TRUE(UntilSettling());
  ASSERT_TRUE(UntilNextPlay());
  EXPECT_TRUE(game->teammateCanCatchNow());
  // A fade still running would have dimmed him again by now, so white after this wait means it was
  // stopped.
  rig.AdvanceSeconds(0.2f);
  EXPECT_EQ(game->teammate()->GetComponent<SpriteRenderer>()->color, Color::white());
  // With the 0.2 seconds above, this passes the 1.5 seconds for which the hit flag outlives the
  // reset.
  rig.AdvanceSeconds(RugbyPlayer::kHitRearm);
  EXPECT_FALSE(Runner(game->teammate()).playerHit);
}

TEST_F(RugbyTest, TheWarningComesOncePerApproachAndAgainAfterASidestep) {
  ASSERT_TRUE(UntilRunning());
  ASSERT_TRUE(UntilHeld());
  // The first defender is in lane 0 with the carrier and the second in lane 1, so both the
  // straight run and the later sidestep lead up to a defender.
  game->ArrangeLanes(0, 2, 1);
  ASSERT_TRUE(tw.StepUntil([this] { return game->passWarningNow(); }, Frames(10.f)));
  EXPECT_EQ(Sounded("Warning"), 1);
  rig.AdvanceSeconds(0.5f);
  EXPECT_EQ(Sounded("Warning"), 1);
  // Together with the half second before, this outlasts the 2 second warning delay while the same
  // defender is still ahead.
  rig.AdvanceSeconds(Rugby::kWarnDelay);
  EXPECT_EQ(Sounded("Warning"), 1) << "no repeat while he stays in his lane";
  TapLane(1);  // into the second defender's lane
  ASSERT_TRUE(tw.StepUntil([this] { return game->canClickNow(); }, Frames(2.f)));
  tw.StepFrames(2);
  EXPECT_EQ(Sounded("Warning"), 2);
}

// ---------------------------------------------------------------- prizes

class RugbyPrize : public RugbyTest, public ::testing::WithParamInterface<PrizeOutcome> {};

TEST_P(RugbyPrize, LiesOnTheFreeLanesTryLineAndIsWonByATryOrLostInATackle) {
  const PrizeOutcome& c = GetParam();
  rig.gl().applyLife = false;
  // The prize is asked for before the tutorial is skipped, yet must not appear until play starts.
  AskFor(*game, c.kind);
  const Ref<GameObject>& slot = SlotOf(*game, c.kind);
  ASSERT_TRUE(rig.SkipTutorial());
  EXPECT_FALSE(Game::Alive(slot)) << "not before the whistle";
  ASSERT_TRUE(UntilRunning());
  tw.StepFrames(1);
  ASSERT_TRUE(Game::Alive(slot));
  // A copy, because the slot is a reference to the game's own field and may change when the play
  // ends; the check after settling needs this very prize.
  const Ref<GameObject> prize = slot;
  EXPECT_EQ(prize->name, PrizeName(c.kind));
  EXPECT_EQ(prize->transform().parent(), &game->transform());
  EXPECT_EQ(Local(prize.Get()), (Vector2{Rugby::kLaneX[static_cast<size_t>(game->freeLane())], Rugby::kPrizeY}));
  for (const SpriteRenderer* s : prize->GetComponentsInChildren<SpriteRenderer>(true)) {
    EXPECT_EQ(s->sortingLayerName, "TV1");
    EXPECT_EQ(s->sortingOrder, Rugby::kPrizeOrder);
  }
  EXPECT_EQ(Sounded(c.kind.coin ? "coinspawn" : "powerup"), 1);
  // Drops the calls logged so far, leaving those made from here to the end of the play.
  rig.gl().calls.clear();
  ASSERT_TRUE(UntilHeld());
  // A prize to be lost needs no set-up: without a tap the carrier runs into the defender in his
  // lane.
  if (c.won) {
    game->ArrangeLanes(1, 0, 0);
    TapLane(2);  // through the free lane
  }
  ASSERT_TRUE(UntilSettling());
  EXPECT_FALSE(Game::Alive(prize));
  EXPECT_TRUE(Settled(rig, c));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RugbyPrize, ::testing::ValuesIn(AllPrizeOutcomes()), PrizeLabel);

// ---------------------------------------------------------------- lives, screens and a picture

TEST_F(RugbyTest, AnExtraLifeAtOneStopsTheFlashAndRefillsAHeart) {
  game->LostLife();
  game->LostLife();
  // Two lost lives leave one, at which the life warning flashes.
  EXPECT_TRUE(game->flashLifeWarningCR);
  EXPECT_EQ(rig.gl().gameOvers, 0) << "the reset ends the run, not the lost life";
  game->ExtraLife();
  EXPECT_FALSE(game->flashLifeWarningCR);
  // Two lives again: the second heart is red and the third stays grey.
  EXPECT_EQ(game->transform().Find("Hearts/Heart2")->gameObject().GetComponent<SpriteRenderer>()->color, HtmlColor("#E23B3B"));
  EXPECT_EQ(game->transform().Find("Hearts/Heart3")->gameObject().GetComponent<SpriteRenderer>()->color, HtmlColor("#857B7B"));
}

TEST_F(RugbyTest, TwoRugbyGamesOnTwoScreensCatchOnlyTheirOwnBall) {
  ScreenRig below(rig, 2);
  auto* other = static_cast<Rugby*>(below.Place("Rugby"));
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(UntilRunning());
  ASSERT_TRUE(tw.StepUntil([&] { return other->canClickNow(); }, Frames(3.f)));
  // Both games get the same layout and make the same pass, so a catch credited to the wrong game
  // would leave a ball under a runner of the other screen.
  game->ArrangeLanes(0, 1, 2);
  other->ArrangeLanes(0, 1, 2);
  ASSERT_TRUE(UntilHeld());
  ASSERT_TRUE(Runner(other->carrier()).HasBall());
  EXPECT_EQ(other->ball()->transform().parent(), &other->carrier()->transform());
  rig.Tap({Rugby::kLaneX[1], 0.f});
  below.Tap({Rugby::kLaneX[1], 0.f});
  ASSERT_TRUE(tw.StepUntil([&] { return game->carrierLane() == 1 && other->carrierLane() == 1; }, Frames(2.f)));
  EXPECT_EQ(game->ball()->transform().parent(), &game->carrier()->transform());
  EXPECT_EQ(other->ball()->transform().parent(), &other->carrier()->transform());
}

// Checks only that both pictures can be written, one while carrying and one 0.3 seconds after a
// pass; what they show is not compared with anything.
TEST_F(RugbyTest, APictureOfAPlayIsWritten) {
  rig.DrawThisScreen();
  ASSERT_TRUE(UntilRunning());
  game->SpawnCoin("");
  ASSERT_TRUE(UntilHeld());
  rig.AdvanceSeconds(1.f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "rugby_carry.png"), "");
  TapLane(game->teammateLane());
  rig.AdvanceSeconds(0.3f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "rugby_pass.png"), "");
}

}  // namespace
}  // namespace qv
