/*
 * Plays the penalty game on a test screen, frame by frame, and checks what the player would see
 * and what the run's logic is told. A test normally ends the tutorial with UntilKick, lets Kick
 * stop the three moving stages by taps, waits with UntilJudged for the flight to end, and then
 * reads the verdict, the lives, the sounds and the recorded calls. The random dive is replaced by
 * a chosen one after the last tap, so the outcomes can be repeated. Edge cases skip the flight and
 * hand a point straight to JudgeBallAt.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/sports/penalties/goalie.h"
#include "games/sports/penalties/penalties.h"
#include "testing/run/prize_kinds.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

// Left has no clip of its own: ForceDive plays the Right clip on a mirrored keeper.
enum class Dive { Left, Up, Right };

class PenaltiesTest : public GameOnScreenTest<Football> {
 protected:
  // The lookup is guarded because the base may leave game null when placing fails; the first test
  // asserts that it did not.
  PenaltiesTest() : GameOnScreenTest(RegisterPenaltiesGame, "Penalties") {
    if (game) ball = game->transform().FindChild("Football");
  }

  std::string TextOf(std::string_view path) const { return Part(path).GetComponent<Text>()->text; }
  /// The ball, also while the keeper holds it.
  GameObject& BallObj() const { return *ball.Get(); }
  // The position is relative to the parent, so it is in the game's units while the ball hangs
  // under the game's root, and relative to SavePos while the keeper holds it.
  Vector3 Ball() const { return BallObj().transform().localPosition; }
  bool Shown(std::string_view path) const { return Part(path).activeSelf(); }

  // A failed ASSERT leaves this helper alone, not the test that called it; the test is marked as
  // failed but runs on.
  void UntilKick() {
    ASSERT_TRUE(rig.SkipTutorial());
    ASSERT_TRUE(game->angleMovingNow());
  }
  /// Stops the horizontal sweep at `x`, the vertical one at `y` and the bar at `power`, each as
  /// the sweep passes it; then the keeper is made to dive `dive` (the kick drew one at random).
  void Kick(float x, float y, float power, Dive dive) {
    // The window must be wider than one frame's movement, or the sweep could jump over it. The
    // vertical sweep covers about 1.5 units a second, 0.025 a frame at 60 frames a second, against
    // a window 0.06 wide. The limit of ten seconds leaves time for a value that is met only on the
    // way back.
    ASSERT_TRUE(tw.StepUntil([&] { return std::abs(game->aimPoint().x - x) < 0.03f; }, Frames(10.f)));
    rig.Tap({0.f, 0.f});
    ASSERT_TRUE(game->heightMovingNow());
    ASSERT_TRUE(tw.StepUntil([&] { return std::abs(game->aimPoint().y - y) < 0.03f; }, Frames(10.f)));
    rig.Tap({0.f, 0.f});
    ASSERT_TRUE(game->powerMovingNow());
    ASSERT_TRUE(tw.StepUntil([&] { return std::abs(game->power() - power) < 0.04f; }, Frames(10.f)));
    rig.Tap({0.f, 0.f});
    // This has to follow the third tap, since the kick starts a dive of its own that would replace
    // one forced earlier.
    ForceDive(dive);
  }
  void ForceDive(Dive dive) {
    GameObject& keeper = Part("GoalieObj");
    // The clips move the child Goalie, so the parent's scale stays free for mirroring. With -1 on
    // x, the Right clip's reach of 1.55 ends at -1.55 and its lean of -72 degrees turns the other
    // way.
    keeper.transform().localScale = {dive == Dive::Left ? -1.f : 1.f, 1.f, 1.f};
    keeper.GetComponent<Animator>()->Play(dive == Dive::Up ? "Up" : "Right", 0, 0.f);
  }
  bool UntilJudged() {
    // No shot is flying before a kick either, so this means something only after the third tap.
    return tw.StepUntil([&] { return !game->shotFlying(); }, Frames(5.f));
  }
  /// Until the next kick's horizontal sweep.
  bool UntilNextKick(float maxSeconds = 8.f) {
    // The sweep flag is also true before the current kick's first tap; call this once that kick
    // has been taken, or it finds the old sweep.
    return tw.StepUntil([&] { return game->angleMovingNow(); }, Frames(maxSeconds));
  }

  // Kept as a reference because a save moves the ball under the keeper's SavePos, where its path
  // from the root no longer finds it.
  Ref<GameObject> ball;
};

// ---------------------------------------------------------------- set-up and aiming

TEST_F(PenaltiesTest, TheKickWaitsForTheTutorialAndTapsBeforeItDoNothing) {
  ASSERT_NE(game, nullptr);
  tw.StepFrames(1);
  EXPECT_EQ(game->GameState(), "Tutorial");
  EXPECT_FALSE(Shown("Canvas/CountDown"));
  // Lives holds the red crosses and LifeSlots the balls beneath them, so a hidden entry here means
  // a life that is still there.
  for (const char* life : {"Lives/1", "Lives/2", "Lives/3"}) EXPECT_FALSE(Shown(life));
  // The template gives its sprites orders but names no layer. The layer comes with the screen the
  // game is placed on, and a second screen gets a different one.
  EXPECT_EQ(BallObj().GetComponent<SpriteRenderer>()->sortingLayerName, "TV2");
  EXPECT_EQ(Part("GoalieObj/Goalie").GetComponent<SpriteRenderer>()->sortingLayerName, "TV2");
  EXPECT_EQ(Part("ShotInd").GetComponent<SpriteRenderer>()->sortingLayerName, "TV2");
  rig.Tap({0.f, 0.f});
  EXPECT_FALSE(game->heightMovingNow());
  EXPECT_EQ(game->aimPoint(), Football::kAimRest);

  UntilKick();
  EXPECT_TRUE(Shown("Canvas/CountDown"));
  EXPECT_EQ(TextOf("Canvas/CountDown/Count"), "20");
  EXPECT_FALSE(game->isShootingNow());
}

TEST_F(PenaltiesTest, TheMarkerSweepsAcrossThenUpAndDownThenTheBarFillsAndEmpties) {
  UntilKick();
  rig.AdvanceSeconds(1.f);
  // One second of sweep covers kShotIndSpeed units; the tolerance allows for a frame more or less.
  EXPECT_NEAR(game->aimPoint().x, Football::kAimRest.x + Football::kShotIndSpeed, 0.05f);
  EXPECT_NEAR(Part("ShotInd").transform().localPosition.x, game->aimPoint().x, 0.03f);
  // Right to just past the far bound, then back.
  float highest = -10.f;
  // The sweep begins below 2, so that test alone would pass at once. Asking that the highest value
  // has passed 3 makes it wait for the return from the right.
  ASSERT_TRUE(tw.StepUntil([&] {
    highest = std::max(highest, game->aimPoint().x);
    return game->aimPoint().x < 2.f && highest > 3.f;
  }, Frames(10.f)));
  // The marker turns once it has crossed the bound, so its peak lies beyond kAimMaxX, but by no
  // more than a small step.
  EXPECT_GT(highest, Football::kAimMaxX);
  EXPECT_LT(highest, Football::kAimMaxX + 0.05f);

  // The taps land in opposite corners to show that their place does not matter: a tap ends the
  // stage and does not move the marker to the finger.
  rig.Tap({-4.f, 3.f});
  const float x = game->aimPoint().x;
  EXPECT_TRUE(game->isShootingNow());
  rig.AdvanceSeconds(0.5f);
  EXPECT_NEAR(game->aimPoint().y, Football::kAimRest.y + 0.75f, 0.05f);
  EXPECT_FLOAT_EQ(Part("ShotInd").transform().localPosition.x, x) << "the marker keeps its x";

  rig.Tap({4.f, -3.f});
  EXPECT_TRUE(game->powerMovingNow());
  const auto fillColour = [&] { return Part("PowerBar/Fill").GetComponent<SpriteRenderer>()->color; };
  // The colour is read 0.2, 0.5 and 0.8 seconds into the filling, one moment in each of the red,
  // yellow and green ranges.
  rig.AdvanceSeconds(0.2f);
  EXPECT_EQ(fillColour(), Football::kBarRed);
  rig.AdvanceSeconds(0.3f);
  EXPECT_EQ(fillColour(), Football::kBarYellow);
  // The fill's height scale is the power itself. The picture is 0.8 units high at scale 1, so a
  // power of 2 draws it 1.6 units high.
  EXPECT_NEAR(Part("PowerBar/Fill").transform().localScale.y, game->power(), 0.04f);
  rig.AdvanceSeconds(0.3f);
  EXPECT_EQ(fillColour(), Football::kBarGreen);
  float top = 0.f;
  // As with the sweep, the peak has to pass 2 first, so that a power below 1 is met on the way
  // down and not at the start.
  ASSERT_TRUE(tw.StepUntil([&] {
    top = std::max(top, game->power());
    return game->power() < 1.f && top > 2.f;
  }, Frames(3.f)));
  EXPECT_LT(top, Football::kPowerMax + 0.05f);
  EXPECT_EQ(fillColour(), Football::kBarYellow) << "the colours follow the bar down too";
}

TEST_F(PenaltiesTest, ABarStoppedNearlyEmptyStillKicksAtTheLeastPower) {
  UntilKick();
  rig.Tap({0.f, 0.f});
  rig.Tap({0.f, 0.f});
  // So little time in the power stage leaves the bar below the least power, and the third tap has
  // to raise it.
  rig.StepFrames(1);
  rig.Tap({0.f, 0.f});
  EXPECT_TRUE(game->shotFlying());
  EXPECT_FLOAT_EQ(game->power(), Football::kMinPower);
  EXPECT_FALSE(Shown("ShotInd"));
  rig.Tap({0.f, 0.f});
  EXPECT_FALSE(game->angleMovingNow()) << "taps during the flight do nothing";
  const Vector3 start = Ball();
  rig.StepFrames(30);
  const float travelled = Vector2::Distance(Vector2(Ball()), Vector2(start));
  // Thirty frames are half a second, hence the factor 0.5 on the speed.
  EXPECT_NEAR(travelled, Football::kMinPower * Football::kBallSpeed * 0.5f, 0.1f);
  EXPECT_LT(BallObj().transform().localScale.x, 1.f) << "it shrinks as it flies away";
}

// ---------------------------------------------------------------- the judgement

TEST_F(PenaltiesTest, AGoalScoresAndTheNextKickFollowsThreeSecondsLater) {
  UntilKick();
  // The keeper ends his dive at x 1.55, more than three units from a ball aimed at -1.8, so he
  // cannot reach it.
  Kick(-1.8f, 1.0f, 1.6f, Dive::Right);
  ASSERT_TRUE(UntilJudged());
  EXPECT_EQ(game->lastKick(), "goal");
  EXPECT_EQ(rig.gl().Count("AddScore(200)"), 1);
  EXPECT_EQ(Sounded("goal"), 1);
  EXPECT_EQ(TextOf("Canvas/MainText/Text"), "GOOOALLL!");
  // The net is drawn at order 0, so a lower order puts the ball inside the goal, behind the mesh.
  EXPECT_EQ(BallObj().GetComponent<SpriteRenderer>()->sortingOrder, Football::kBehindNetOrder);
  EXPECT_FALSE(game->clockRoutine());
  const std::string frozen = TextOf("Canvas/CountDown/Count");
  rig.Tap({0.f, 0.f});
  EXPECT_FALSE(game->heightMovingNow()) << "taps in the pause do nothing";
  // The ball is hidden, not destroyed: the same object is shown again, back on its spot and at
  // full size, for the next kick.
  rig.AdvanceSeconds(Football::kGoalShow + 0.1f);
  EXPECT_FALSE(BallObj().activeSelf());
  EXPECT_EQ(TextOf("Canvas/CountDown/Count"), frozen) << "the clock stays frozen in the pause";
  ASSERT_TRUE(UntilNextKick(2.f));
  EXPECT_TRUE(BallObj().activeSelf());
  EXPECT_EQ(Ball(), Vector3(Football::kBallSpot.x, Football::kBallSpot.y, 0.f));
  EXPECT_FLOAT_EQ(BallObj().transform().localScale.x, 1.f);
  EXPECT_NEAR(game->aimPoint().x, Football::kAimRest.x, 0.05f) << "the sweep starts again from the rest point";
  EXPECT_FLOAT_EQ(Part("PowerBar/Fill").transform().localScale.y, 0.f);
  EXPECT_EQ(TextOf("Canvas/CountDown/Count"), "20");
  EXPECT_EQ(game->GetLives(), 3);
}

TEST_F(PenaltiesTest, AKeeperWhoGetsToItHoldsTheBallAndALifeIsLost) {
  UntilKick();
  // The keeper's centre stands at -0.35 + 0.7 = 0.35 and the leap lifts it by 0.65 to 1.0, the
  // height aimed at. His box then spans 0.3 to 1.7, and the clip holds him there from 0.3 to 0.8
  // seconds.
  Kick(0.f, 1.0f, 1.8f, Dive::Up);
  ASSERT_TRUE(UntilJudged());
  EXPECT_EQ(game->lastKick(), "save");
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_TRUE(Shown("Lives/3")) << "the first lost life crosses out the third ball";
  EXPECT_EQ(BallObj().transform().parent()->gameObject().name, "SavePos");
  // The leap's clip lasts 1.15 seconds, so three are ample. The ball is handed back to the game's
  // root after he is idle, which is why one more frame follows.
  ASSERT_TRUE(tw.StepUntil([&] { return Part("GoalieObj").GetComponent<Goalie>()->isIdle; }, Frames(3.f)));
  rig.StepFrames(1);
  EXPECT_EQ(BallObj().transform().parent(), &game->transform());
  EXPECT_EQ(Sounded("miss"), 1);
  EXPECT_EQ(rig.gl().Count("AddScore(200)"), 0);
  ASSERT_TRUE(UntilNextKick(Football::kMissPause + 0.2f));
}

TEST_F(PenaltiesTest, AShotWideComesBackAtThePlayerAndCostsALife) {
  UntilKick();
  // At 3.05 the aim lies well outside the right post, so the verdict does not depend on the dive.
  Kick(3.05f, 0.5f, 1.2f, Dive::Up);
  ASSERT_TRUE(UntilJudged());
  EXPECT_EQ(game->lastKick(), "wide");
  EXPECT_EQ(Sounded("rebound"), 1);
  EXPECT_EQ(game->GetLives(), 2);
  // The rebound sounds at the verdict, the miss only when the ball has finished coming back; the
  // pause before the next kick is measured from there.
  ASSERT_TRUE(tw.StepUntil([&] { return Sounded("miss") == 1; }, Frames(3.f)));
  // It stops within an eighth of the way back.
  const float back = Vector2::Distance(Vector2(Ball()), Football::kReboundPoint);
  EXPECT_LT(back, 0.7f);
  EXPECT_GT(BallObj().transform().localScale.x, 1.35f) << "it grows as it comes back";
  ASSERT_TRUE(UntilNextKick(Football::kMissPause + 0.2f));
}

// One end point for the ball in the game's units, and whether it must count as wide.
struct EndCase {
  const char* label;
  Vector2 at;
  bool out;
};
class BallEnds : public PenaltiesTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(BallEnds, OnTheFrameIsOutAndJustInsideIsJudgedForTheKeeper) {
  UntilKick();
  // Judging the point directly avoids the inexact stop of a real flight. The keeper is standing,
  // so a point inside may be a goal or a save; the test asks only whether it was wide.
  game->JudgeBallAt(GetParam().at);
  EXPECT_EQ(game->lastKick() == "wide", GetParam().out) << game->lastKick();
}

// The cases come in pairs, one exactly on the frame and one just inside it. The other coordinate
// stays well clear of the remaining edges, so a single comparison decides each case. A point on
// the frame itself is out.
INSTANTIATE_TEST_SUITE_P(Tables, BallEnds,
                         ::testing::Values(EndCase{"OnTheBar", {-1.5f, Football::kCrossbarY}, true},
                                           EndCase{"UnderTheBar", {-1.5f, 1.568f}, false},
                                           EndCase{"OnTheLeftPost", {-Football::kPostX, 0.3f}, true},
                                           EndCase{"InsideTheLeftPost", {-2.649f, 0.3f}, false},
                                           EndCase{"OnTheRightPost", {Football::kPostX, 0.3f}, true},
                                           EndCase{"InsideTheRightPost", {2.649f, 0.3f}, false}),
                         [](const auto& p) { return p.param.label; });

TEST_F(PenaltiesTest, ABallWhoseBoxOnlyTouchesTheKeepersIsSaved) {
  UntilKick();
  // One frame lets the idle clip place the keeper. No frame may run between measuring and judging,
  // because he sways and the boxes would no longer just touch.
  rig.StepFrames(1);
  const Bounds keeper = Part("GoalieObj/Goalie").GetComponent<Collider2D>()->bounds();
  const Bounds ballBox = BallObj().GetComponent<Collider2D>()->bounds();
  // Side by side in the world, then back into the game's units.
  const Vector3 touching{keeper.max().x + ballBox.extents.x, keeper.center.y, 0.f};
  // Collider bounds are in world space while JudgeBallAt takes the game's own units. There the
  // centres are 0.4 + 0.26 = 0.66 apart across: the boxes share an edge and overlap nowhere.
  const Vector3 local = game->transform().InverseTransformPoint(touching);
  game->JudgeBallAt({local.x, local.y});
  EXPECT_EQ(game->lastKick(), "save");
}

// Kick accepts an aim from 2.65 to 2.71 here, and the full power makes the flight's last step long
// enough to matter. The dive goes left, out of the ball's way.
TEST_F(PenaltiesTest, AimingWideCanStillScoreWhenTheBallStopsShortInsideThePost) {
  UntilKick();
  // The flight ends up to a fifteenth of the way short: aimed a hair outside, it stops inside.
  Kick(2.68f, 0.2f, 2.f, Dive::Left);
  ASSERT_TRUE(UntilJudged());
  EXPECT_LT(Ball().x, Football::kPostX);
  EXPECT_EQ(game->lastKick(), "goal");
}

// ---------------------------------------------------------------- flights that would never end

TEST_F(PenaltiesTest, AFlightAtHighGameSpeedStopsOnItsAimPointAndIsJudgedOnce) {
  UntilKick();
  Kick(-1.8f, 1.0f, 2.f, Dive::Right);
  // The speed is raised only after the kick. At 30 times, a frame is half a game second, and the
  // vertical sweep would move about 0.75 units at once, past the window in which Kick taps.
  Time::timeScale = 30.f;  // a step of several units, longer than the whole way
  ASSERT_TRUE(UntilJudged());
  Time::timeScale = 1.f;
  EXPECT_NEAR(Ball().x, -1.8f, 0.05f);
  EXPECT_NEAR(Ball().y, 1.0f, 0.05f);
  EXPECT_EQ(game->lastKick(), "goal");
  EXPECT_EQ(rig.gl().Count("AddScore(200)"), 1);
}

TEST_F(PenaltiesTest, AReboundAtHighGameSpeedStillComesBackAndEnds) {
  UntilKick();
  Kick(3.05f, 1.9f, 2.f, Dive::Up);
  ASSERT_TRUE(UntilJudged());
  ASSERT_EQ(game->lastKick(), "wide");
  // The flight out has ended at normal speed, so only the way back is rushed. Ten frames are five
  // game seconds.
  Time::timeScale = 30.f;
  ASSERT_TRUE(tw.StepUntil([&] { return Sounded("miss") == 1; }, 10));
  Time::timeScale = 1.f;
  EXPECT_LT(Vector2::Distance(Vector2(Ball()), Football::kReboundPoint), 0.7f);
}

TEST_F(PenaltiesTest, ATimeoutDuringTheFlightSettlesTheKickOnceAsALostLife) {
  UntilKick();
  // The coin must come before the first tap, as prizes appear only while the aim sweeps across.
  game->SpawnCoin("");
  rig.StepFrames(1);
  ASSERT_TRUE(game->spawnedCoin);
  rig.Tap({0.f, 0.f});
  rig.Tap({0.f, 0.f});
  // Wait in the power stage until the last second, then a slow kick.
  ASSERT_TRUE(tw.StepUntil([&] { return game->clock().timeLeft() < 0.6f; }, Frames(Football::kClockMaximum)));
  // A power of zero is raised to the least one, which gives the slowest flight; the ball is then
  // still on its way when the remaining 0.6 seconds run out.
  game->SetPowerForTest(0.f);
  rig.Tap({0.f, 0.f});
  ForceDive(Dive::Up);
  ASSERT_TRUE(game->shotFlying());
  ASSERT_TRUE(tw.StepUntil([&] { return game->GetLives() < 3; }, Frames(1.f)));
  EXPECT_EQ(game->lastKick(), "timeout");
  EXPECT_FALSE(game->shotFlying()) << "the flight ends with the time";
  EXPECT_EQ(rig.gl().missedCoins, 1);
  EXPECT_TRUE(game->angleMovingNow()) << "the next kick begins at once";
  EXPECT_EQ(TextOf("Canvas/CountDown/Count"), "20");
  rig.StepFrames(10);
  EXPECT_EQ(Ball(), Vector3(Football::kBallSpot.x, Football::kBallSpot.y, 0.f)) << "the stopped flight moves the ball no more";
  // Four seconds are enough for a leftover flight to end and be judged, yet far less than the new
  // clock's twenty, so a second timeout cannot take the life instead.
  rig.AdvanceSeconds(4.f);
  EXPECT_EQ(game->GetLives(), 2) << "the stopped flight is never judged";
  EXPECT_EQ(Sounded("miss") + Sounded("rebound") + Sounded("goal"), 0);
  EXPECT_EQ(game->lastKick(), "timeout");
}

// ---------------------------------------------------------------- the clock

TEST_F(PenaltiesTest, AKickNotTakenInTwentySecondsCostsALifeAndTheNextOneBegins) {
  UntilKick();
  // One tap moves on to the vertical stage, so the timeout has to stop that stage and bring the
  // height back to rest as well.
  rig.Tap({0.f, 0.f});
  bool hurried = false;
  int warnings = 0;
  // Counts how often the warning appears, not the frames it stays: a frame adds one only if the
  // text was different the frame before.
  ASSERT_TRUE(tw.StepUntil([&] {
    if (TextOf("Canvas/MainText/Text") == "Hurry Up" && !hurried) ++warnings;
    hurried = TextOf("Canvas/MainText/Text") == "Hurry Up";
    return game->GetLives() < 3;
  }, Frames(Football::kClockMaximum + 1.f)));
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(Sounded("lostlife"), 1);
  EXPECT_EQ(game->lastKick(), "timeout");
  EXPECT_FALSE(game->heightMovingNow()) << "the stage that ran is stopped";
  EXPECT_TRUE(game->angleMovingNow());
  EXPECT_FALSE(game->isShootingNow());
  EXPECT_NEAR(game->aimPoint().x, Football::kAimRest.x, 0.05f);
  EXPECT_FLOAT_EQ(game->aimPoint().y, Football::kAimRest.y);
  EXPECT_EQ(TextOf("Canvas/CountDown/Count"), "20");
}

TEST_F(PenaltiesTest, ThreeLostKicksEndTheRunOnceAtTheThirdTimeout) {
  UntilKick();
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(tw.StepUntil([&] { return game->GetLives() == 2 - i; }, Frames(Football::kClockMaximum + 1.f)));
  }
  EXPECT_EQ(rig.gl().gameOvers, 1);
  for (const char* life : {"Lives/1", "Lives/2", "Lives/3"}) EXPECT_TRUE(Shown(life));
  EXPECT_FALSE(game->angleMovingNow());
  // Thirty seconds are longer than a whole clock, so a clock left running would time out again and
  // show up as a second game over.
  rig.AdvanceSeconds(30.f);
  EXPECT_EQ(rig.gl().gameOvers, 1);
}

TEST_F(PenaltiesTest, AfterTheLastMissTheRunEndsWhenThePauseIsOver) {
  UntilKick();
  for (int i = 0; i < 3; ++i) {
    Kick(3.05f, 0.5f, 2.f, Dive::Up);
    ASSERT_TRUE(UntilJudged());
    // No kick follows the third miss, so waiting for one would fail.
    if (i < 2) {
      ASSERT_TRUE(UntilNextKick());
    }
  }
  EXPECT_EQ(game->GetLives(), 0);
  ASSERT_TRUE(tw.StepUntil([&] { return Sounded("miss") == 3; }, Frames(3.f)));
  // The two checks enclose the end of the pause: 0.2 seconds before it the run still goes on, and
  // 0.1 seconds after it the run is over.
  rig.AdvanceSeconds(Football::kMissPause - 0.2f);
  EXPECT_EQ(rig.gl().gameOvers, 0);
  rig.AdvanceSeconds(0.3f);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_FALSE(game->angleMovingNow());
}

// ---------------------------------------------------------------- prizes and lives

TEST_F(PenaltiesTest, PrizesComeOnlyDuringTheSweepAndSitInsideThePostsBehindTheNet) {
  UntilKick();
  rig.Tap({0.f, 0.f});
  game->SpawnCoin("");
  rig.StepFrames(3);
  EXPECT_FALSE(game->spawnedCoin) << "not once the aim has left its first stage";
  // The timeout starts a new sweep, and the coin asked for earlier then appears without a second
  // request: the wish is kept until the first stage returns.
  ASSERT_TRUE(tw.StepUntil([&] { return game->GetLives() < 3; }, Frames(Football::kClockMaximum + 1.f)));
  rig.StepFrames(1);
  ASSERT_TRUE(game->spawnedCoin);
  game->SpawnPowerup("Slow");
  ASSERT_TRUE(game->spawnedPower);
  for (GameObject* prize : {game->spawnedCoin.Get(), game->spawnedPower.Get()}) {
    const Vector3 at = prize->transform().localPosition;
    // A prize may sit at either post, so only its distance from the middle is fixed.
    EXPECT_FLOAT_EQ(std::abs(at.x), Football::kPrizeX);
    EXPECT_GE(at.y, 0.f);
    EXPECT_LE(at.y, Football::kPrizeMaxY);
    EXPECT_EQ(prize->transform().parent(), &game->transform());
    EXPECT_EQ(prize->GetComponent<SpriteRenderer>()->sortingOrder, Football::kBehindNetOrder);
    EXPECT_EQ(prize->GetComponent<SpriteRenderer>()->sortingLayerName, "TV2");
  }
  EXPECT_EQ(Sounded("coinspawn"), 1);
  EXPECT_EQ(Sounded("powerup"), 1);
}

class PenaltiesPrize : public PenaltiesTest, public ::testing::WithParamInterface<PrizeOutcome> {};

TEST_P(PenaltiesPrize, SitsInTheGoalAndIsWonByAGoalThroughItOrLostByAShotWide) {
  const PrizeOutcome& c = GetParam();
  rig.gl().applyLife = false;
  UntilKick();
  AskFor(*game, c.kind);
  rig.StepFrames(1);
  // The reference is taken before the kick because the game empties its slot afterwards; through
  // it the test can tell that the object itself is gone.
  const Ref<GameObject> prize = SlotOf(*game, c.kind);
  ASSERT_TRUE(Game::Alive(prize));
  EXPECT_EQ(prize->name, PrizeName(c.kind));
  const Vector3 at = prize->transform().localPosition;
  // Calls made while the prize was appearing are dropped, so that Settled judges only what the
  // kick caused.
  rig.gl().calls.clear();
  if (c.won) {
    // The keeper is sent to the side away from the prize, so that he cannot save the ball on its
    // way there.
    Kick(at.x, at.y, 1.9f, at.x > 0.f ? Dive::Left : Dive::Right);
  } else {
    // The shot passes outside the post on the prize's own side and at its height, so coming close
    // does not win it.
    Kick(at.x > 0.f ? 3.1f : -3.1f, at.y, 1.9f, Dive::Up);
  }
  ASSERT_TRUE(UntilJudged());
  EXPECT_EQ(game->lastKick(), c.won ? "goal" : "wide");
  rig.StepFrames(1);
  EXPECT_FALSE(prize);
  EXPECT_TRUE(Settled(rig, c));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PenaltiesPrize, ::testing::ValuesIn(AllPrizeOutcomes()), PrizeLabel);

TEST_F(PenaltiesTest, AGoalThroughTheCoinWinsItAndLeavesThePowerupForLater) {
  UntilKick();
  game->SpawnCoin("");
  game->SpawnPowerup("Points");
  rig.StepFrames(1);
  ASSERT_TRUE(game->spawnedCoin && game->spawnedPower);
  // Keep the two apart: the power-up at the other post.
  const Vector3 coin = game->spawnedCoin->transform().localPosition;
  // Both prizes can appear at the same post, where one ball might touch the two of them. The
  // height of 0.7 is inside the goal.
  game->spawnedPower->transform().localPosition = {-coin.x, 0.7f, 0.f};
  Kick(coin.x, coin.y, 1.9f, coin.x > 0.f ? Dive::Left : Dive::Right);
  ASSERT_TRUE(UntilJudged());
  ASSERT_EQ(game->lastKick(), "goal");
  EXPECT_EQ(rig.gl().coinsCollected, 1);
  EXPECT_EQ(rig.gl().missedPowerups, 0);
  EXPECT_TRUE(game->spawnedPower) << "the other prize stays in the goal";
}

TEST_F(PenaltiesTest, AGoalThroughThePowerupStartsItAndLeavesTheCoinForLater) {
  UntilKick();
  game->SpawnCoin("");
  game->SpawnPowerup("CoinBag");
  rig.StepFrames(1);
  ASSERT_TRUE(game->spawnedCoin && game->spawnedPower);
  const Vector3 power = game->spawnedPower->transform().localPosition;
  // The coin takes the opposite post, so the ball through the power-up cannot touch it.
  game->spawnedCoin->transform().localPosition = {-power.x, 0.7f, 0.f};
  Kick(power.x, power.y, 1.9f, power.x > 0.f ? Dive::Left : Dive::Right);
  ASSERT_TRUE(UntilJudged());
  ASSERT_EQ(game->lastKick(), "goal");
  EXPECT_EQ(rig.gl().powerupsStarted, std::vector<std::string>{"CoinBag"});
  EXPECT_FALSE(game->spawnedPower);
  EXPECT_EQ(rig.gl().missedCoins, 0);
  EXPECT_TRUE(game->spawnedCoin);
}

TEST_F(PenaltiesTest, AGoalThroughABonusCoinReportsTheBonus) {
  UntilKick();
  game->SpawnCoin("fake");
  rig.StepFrames(1);
  ASSERT_TRUE(game->spawnedCoin);
  const Vector3 coin = game->spawnedCoin->transform().localPosition;
  Kick(coin.x, coin.y, 1.9f, coin.x > 0.f ? Dive::Left : Dive::Right);
  ASSERT_TRUE(UntilJudged());
  ASSERT_EQ(game->lastKick(), "goal");
  // A bonus coin has a count of its own and must not be added to the ordinary coins as well.
  EXPECT_EQ(rig.gl().fakeCollects, 1);
  EXPECT_EQ(rig.gl().coinsCollected, 0);
  EXPECT_EQ(game->coinFake, "");
}

TEST_F(PenaltiesTest, AGoalThatTouchesNeitherPrizeAndAMissBothLoseThem) {
  UntilKick();
  game->SpawnCoin("fake");
  game->SpawnPowerup("Life");
  rig.StepFrames(1);
  // Both prizes are put at x 2.5 while the ball goes to -1.5, four units away. A goal that touches
  // one prize spares the other, but a goal that touches none loses both.
  game->spawnedCoin->transform().localPosition = {2.5f, 1.3f, 0.f};
  game->spawnedPower->transform().localPosition = {2.5f, 0.1f, 0.f};
  Kick(-1.5f, 0.7f, 1.9f, Dive::Right);
  ASSERT_TRUE(UntilJudged());
  ASSERT_EQ(game->lastKick(), "goal");
  EXPECT_EQ(rig.gl().missedPowerups, 1);
  EXPECT_EQ(rig.gl().missedCoins, 0) << "a lost bonus coin reports nothing";
  EXPECT_FALSE(game->spawnedCoin);
  EXPECT_FALSE(game->spawnedPower);
  EXPECT_EQ(game->coinFake, "");

  // The second half repeats the loss with an ordinary coin and a shot wide, and this one is
  // reported as missed.
  ASSERT_TRUE(UntilNextKick());
  game->SpawnCoin("");
  rig.StepFrames(1);
  ASSERT_TRUE(game->spawnedCoin);
  const Vector3 coin = game->spawnedCoin->transform().localPosition;
  Kick(coin.x > 0.f ? 3.1f : -3.1f, coin.y, 1.9f, Dive::Up);
  ASSERT_TRUE(UntilJudged());
  ASSERT_EQ(game->lastKick(), "wide");
  EXPECT_EQ(rig.gl().missedCoins, 1);
}

TEST_F(PenaltiesTest, AnExtraLifeClearsTheNewestCrossAndStopsTheLastLifeFlash) {
  UntilKick();
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(tw.StepUntil([&] { return game->GetLives() == 2 - i; }, Frames(Football::kClockMaximum + 1.f)));
  }
  // Two timeouts leave one life, with crosses on balls 3 and 2. The crosses go on from the right,
  // so an extra life takes number 2 off first.
  EXPECT_TRUE(Shown("Lives/2"));
  EXPECT_TRUE(game->IsRunning(game->flashLifeWarningCR));
  game->ExtraLife();
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_FALSE(Shown("Lives/2"));
  EXPECT_TRUE(Shown("Lives/3"));
  EXPECT_FALSE(game->flashLifeWarningCR);
  game->ExtraLife();
  EXPECT_FALSE(Shown("Lives/3"));
}

// ---------------------------------------------------------------- two screens and a picture

TEST_F(PenaltiesTest, TwoGamesOnStackedScreensKeepToThemselves) {
  ScreenRig below(rig, 3);
  auto* other = static_cast<Football*>(below.Place("Penalties"));
  ASSERT_NE(other, nullptr);
  UntilKick();
  // The second game has a start of its own, so its sweep is awaited separately. The tap that
  // follows is made on the first screen and must leave this sweep running.
  ASSERT_TRUE(tw.StepUntil([&] { return other->angleMovingNow(); }, Frames(3.f)));
  rig.Tap({0.f, 0.f});
  EXPECT_TRUE(game->heightMovingNow());
  EXPECT_TRUE(other->angleMovingNow());
  // The other keeper stands in the same place on its own screen; this ball meets only its own.
  game->JudgeBallAt({0.f, 0.4f});
  // The standing keeper's body reaches from -0.35 to about 1.05 in height around the middle, so a
  // ball at (0, 0.4) is his.
  EXPECT_EQ(game->lastKick(), "save");
  // Even at the end of his sway the keeper reaches only 0.52 to the left, and the ball adds 0.26,
  // so x -2 is well clear of him.
  other->JudgeBallAt({-2.f, 1.2f});
  EXPECT_EQ(other->lastKick(), "goal");
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(other->GetLives(), 3);
  EXPECT_EQ(BallObj().GetComponent<SpriteRenderer>()->sortingLayerName, "TV2");
  EXPECT_EQ(other->transform().Find("Football")->gameObject().GetComponent<SpriteRenderer>()->sortingLayerName, "TV4");
}

TEST_F(PenaltiesTest, APictureOfAKickIsWritten) {
  rig.DrawThisScreen();
  UntilKick();
  // The prizes are asked for while the sweep still runs; after the tap below they would not
  // appear.
  game->SpawnCoin("");
  game->SpawnPowerup("Slow");
  rig.StepFrames(1);
  rig.Tap({0.f, 0.f});
  rig.AdvanceSeconds(0.4f);
  rig.Tap({0.f, 0.f});
  // The second tap leaves the marker raised, and these 0.6 seconds partly fill the bar, so the
  // picture shows both in use.
  rig.AdvanceSeconds(0.6f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "penalties.png"), "");
}

}  // namespace
}  // namespace qv
