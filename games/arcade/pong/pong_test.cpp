/*
 * Plays Pong on a test screen: taps, time steps and contacts go in, and the paddles, ball,
 * markers, texts, sounds and recorded score calls are read back. Many tests wait for a serve and
 * then hand the ball's contact handler a real part of the court, so a hit or a goal comes at a
 * chosen moment without the flight there. A goal counts just while the ball is moving, so a test
 * that needs another point waits for the next serve first. The long plays raise the shared time
 * scale to 3 and put it back to 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "games/arcade/pong/pong.h"
#include "games/arcade/pong/pong_ball.h"
#include "testing/run/prize_kinds.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

class PongTest : public GameOnScreenTest<Pong> {
 protected:
  PongTest() : GameOnScreenTest(RegisterPongGame, "Pong") {}

  PongBall& ball() const { return *game->ballScript(); }
  Vector2 BallAt() const { return ball().transform().localPosition2D(); }
  float PlayerY() const { return game->playerPaddle()->transform().localPosition2D().y; }
  float EnemyY() const { return game->enemyPaddle()->transform().localPosition2D().y; }
  /// Through the tutorial and the first serve, to the ball in flight.
  void UntilServed() {
    // A failed ASSERT leaves just this helper, not the test that called it, so the calling test
    // runs on and reports its own failures as well.
    ASSERT_TRUE(rig.SkipTutorial());
    ASSERT_TRUE(tw.StepUntil([&] { return ball().isMoving; }, Frames(12.f)));
  }
  /// The ball in flight from `at` along `dir`, as a serve would send it.
  void Fly(Vector2 at, Vector2 dir) {
    // Placing and aiming is all this does: a warning already given, the last hitter and a running
    // paddle lockout stay as they were. A test that needs them fresh has to reset them itself.
    ball().transform().SetLocalPosition2D(at);
    ball().SetInitDir(dir);
  }
};

// ---------------------------------------------------------------- the player's paddle

TEST_F(PongTest, ATapInTheTutorialWaitsForPlayThenThePaddleStopsShortOrAtItsBound) {
  // The tap is made while the tutorial is up. It must be kept rather than dropped, since no second
  // tap is made before the paddle is expected near this height.
  rig.Tap({0.f, 1.f});
  rig.AdvanceSeconds(0.5f);
  EXPECT_FLOAT_EQ(PlayerY(), 0.f) << "nothing moves before play";
  ASSERT_TRUE(rig.SkipTutorial());
  rig.AdvanceSeconds(1.f);
  // The screen shows the game at its own scale: the paddle comes to rest within 0.15 world units.
  EXPECT_NEAR(game->playerPaddle()->transform().position().y, rig.WorldPoint({0.f, 1.f}).y, 0.151f);
  // The paddle starts at 0 and comes from below, so stopping short leaves it under the tapped
  // height; the near check above alone would also accept an overshoot.
  EXPECT_LT(game->playerPaddle()->transform().position().y, rig.WorldPoint({0.f, 1.f}).y);
  const float rest = PlayerY();
  // The screen is drawn at 0.6 of the game's units: 0.2 of them is 0.12 in the world.
  rig.Tap({0.f, rest + 0.2f});
  rig.AdvanceSeconds(0.5f);
  EXPECT_FLOAT_EQ(PlayerY(), rest) << "a tap within 0.15 moves nothing";
  rig.Tap({0.f, 3.5f});
  rig.AdvanceSeconds(2.f);
  // The tap at 3.5 lies far past the bound, so the resting height must be the bound exactly and
  // not a value that is merely close to it.
  EXPECT_FLOAT_EQ(PlayerY(), Pong::kBound);
  EXPECT_EQ(game->playerTarget(), game->playerPaddle()->transform().position2D()) << "the clamp resets the target";
  rig.Tap({0.f, -3.5f});
  rig.AdvanceSeconds(3.f);
  EXPECT_FLOAT_EQ(PlayerY(), -Pong::kBound);
}

// ---------------------------------------------------------------- the serve

struct TurnCase {
  // One step of the serve arrow's turn, in degrees: it stands at `from`, wants `to`, and after a
  // step of at most 1 must read `next`, with `there` telling whether it has arrived.
  const char* label;
  float from, to;
  float next;
  bool there;
};
// GoogleTest finds this overload through the argument's namespace and prints the label when a case
// fails; without it the struct would be shown as raw bytes.
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.label; }
class PongTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(PongTurn, TheArrowTurnsTheShortWayAndArrivesWhateverTurnItReads) {
  const TurnCase& c = GetParam();
  const auto [next, there] = Pong::TurnToward(c.from, c.to, 1.f);
  EXPECT_NEAR(next, c.next, 1e-4f);
  EXPECT_EQ(there, c.there);
}

// 300 and -60 are the same direction, so nothing is left to turn. From 310 to 20 the short way is
// 70 up, not 290 down, giving 311. From 10.5 to 10 just half a degree is left, less than one step,
// so the arrow lands on 10 itself.
INSTANTIATE_TEST_SUITE_P(Angles, PongTurn,
                         ::testing::Values(TurnCase{"ThreeHundredIsMinusSixty", 300.f, -60.f, -60.f, true},
                                           TurnCase{"UpFromBelowTheWrap", 310.f, 20.f, 311.f, false},
                                           TurnCase{"Down", 30.f, -10.f, 29.f, false},
                                           TurnCase{"WithinADegree", 10.5f, 10.f, 10.f, true}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(PongTest, EveryServeSweepsSettlesOnItsAngleBlinksGreenAndLeavesAlongTheArrow) {
  ASSERT_TRUE(rig.SkipTutorial());
  // The count so far is kept because skipping the tutorial may already have sounded it; the
  // serve's own go is the next one after this.
  const int tutorialGo = Sounded("go");
  GameObject* arrow = game->arrow();
  ASSERT_TRUE(arrow->activeSelf());
  EXPECT_EQ(arrow->GetComponent<SpriteRenderer>()->color, Color(1.f, 0.9215686f, 0.0156863f, 1.f));
  // The highest starts below anything DeltaAngle can return, so the first sample replaces it, and
  // a sweep that stayed negative could not pass by way of the starting value.
  float lowest = 0.f, highest = -360.f;
  ASSERT_TRUE(tw.StepUntil(
      [&] {
        // Sampling ends with the go, so the extremes come from the sweep and the settling before
        // it.
        if (Sounded("go") == tutorialGo) {
          // A local angle may read 300 where -60 is meant. Measured from 0 the short way it falls
          // within -180 to 180, and the two ends of the sweep can be compared as numbers.
          const float a = Mathf::DeltaAngle(0.f, arrow->transform().localAngle());
          lowest = std::min(lowest, a);
          highest = std::max(highest, a);
        }
        return ball().isMoving;
      },
      Frames(14.f)));
  EXPECT_LE(lowest, -59.f);
  EXPECT_GE(highest, 59.f);
  const int blips = Sounded("blip");
  EXPECT_TRUE(blips == 4 || blips == 5) << blips;
  EXPECT_EQ(Sounded("go"), tutorialGo + 1);
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_EQ(arrow->GetComponent<SpriteRenderer>()->color, Color(1.f, 0.9215686f, 0.0156863f, 1.f));
  const float angle = Mathf::DeltaAngle(0.f, arrow->transform().localAngle());
  EXPECT_LE(std::fabs(angle), 60.f);
  // The arrow's tip lies on the negative x axis of its own frame, so a rotation by a sends the
  // ball along (-cos a, -sin a). At 30 degrees that is about (-0.87, -0.5).
  EXPECT_NEAR(ball().moveDir.x, -std::cos(angle * Mathf::Deg2Rad), 1e-3f) << "at rotation 0 it points at the player";
  EXPECT_NEAR(ball().moveDir.y, -std::sin(angle * Mathf::Deg2Rad), 1e-3f);
  const Vector2 from = BallAt();
  rig.AdvanceSeconds(1.f);
  // The direction has length 1 and the speed is 0.75, so one second covers 0.75. From the centre
  // even a 60 degree serve climbs just 0.65 in that time, well short of a wall, so the path is
  // straight.
  EXPECT_NEAR(Vector2::Distance(from, BallAt()), 0.75f, 0.03f);
}

// ---------------------------------------------------------------- the ball

TEST_F(PongTest, APaddleHitAtTheCentreGoesBackLevelScoresAndLocksTheBallOutForASecond) {
  UntilServed();
  GameObject& player = Part("Player");
  // The ball stands level with the paddle's centre. The height difference is 0, so the bounce has
  // no vertical part and (-1, 0) becomes (1, 0).
  Fly({player.transform().localPosition2D().x + 0.2f, PlayerY()}, {-1.f, 0.f});
  ball().Contact(player);
  EXPECT_NEAR(ball().moveDir.x, 1.f, 1e-6f);
  EXPECT_NEAR(ball().moveDir.y, 0.f, 1e-6f);
  EXPECT_TRUE(ball().playerHit);
  EXPECT_EQ(rig.gl().Count("AddScore(100)"), 1);
  EXPECT_EQ(Sounded("ping"), 1);
  // Aimed left by hand so that a bounce would show: an unlocked paddle would turn this into a
  // positive x. The lockout returns before the hitter is looked at, so the player's hit also
  // stands.
  ball().moveDir = {-1.f, 0.f};
  ball().Contact(Part("Enemy"));
  EXPECT_EQ(ball().moveDir, Vector2(-1.f, 0.f)) << "a paddle within the lockout is passed through";
  EXPECT_TRUE(ball().playerHit);
  rig.AdvanceSeconds(1.05f);
  ball().Contact(Part("Enemy"));
  EXPECT_FALSE(ball().playerHit);
  EXPECT_GT(ball().moveDir.x, 0.f);
}

TEST_F(PongTest, HitAfterHitAtThePaddlesEndsKeepsTheBallCrossingTheCourt) {
  UntilServed();
  GameObject& player = Part("Player");
  const float reach = 0.25f + 0.1f;  // the paddle's half height and the ball's radius
  for (int i = 0; i < 12; ++i) {
    // With the ball stopped, its own Update leaves it where it is put, and the direction changes
    // through the contacts alone.
    ball().isMoving = false;
    // Positions here are in the world, where 0.35 of the game's units is 0.21, so each hit adds a
    // vertical part of 0.42. The steepest serve has an x of 0.5, and the first hit makes it 0.5 /
    // sqrt(0.25 + 0.1764), about 0.77. The sign alternates between the two ends of the paddle.
    ball().transform().SetPosition({player.transform().position().x + 0.1f,
                                    player.transform().position().y + reach * 0.6f * (i % 2 ? -1.f : 1.f), 0.f});
    // The ball is turned back towards the player with its x kept in size. Any loss from one hit is
    // thereby carried into the next, which is what the loop is looking for.
    ball().moveDir = {-std::fabs(ball().moveDir.x), ball().moveDir.y};
    ball().Contact(player);
    EXPECT_GT(std::fabs(ball().moveDir.x), 0.7f) << "hit " << i;
    // Just over the lockout of 1, or the next contact would be ignored and the same direction
    // measured twice.
    rig.AdvanceSeconds(1.01f);
  }
}

TEST_F(PongTest, TheWallsBounceTheBallAndAGoalRightAfterAPaddleHitLeavesThePaddlesSolid) {
  UntilServed();
  // A direction of length 1 with unequal parts shows that the wall flips y alone and leaves x as
  // it was.
  ball().moveDir = {-0.6f, 0.8f};
  ball().Contact(Part("WallTop"));
  EXPECT_EQ(ball().moveDir, Vector2(-0.6f, -0.8f));
  // The ball clips the player's paddle and reaches the goal in the same step.
  ball().Contact(Part("Player"));
  ASSERT_TRUE(ball().paddleLocked());
  ball().Contact(Part("EWin"));
  EXPECT_FALSE(ball().isMoving);
  EXPECT_FALSE(ball().paddleLocked());
  // The first goal contact stopped the ball, so this one returns before it reaches the score:
  // lives go from 3 to 2 and not to 1.
  ball().Contact(Part("EWin"));
  EXPECT_EQ(game->GetLives(), 2) << "settled once";
  ASSERT_TRUE(tw.StepUntil([&] { return ball().isMoving; }, Frames(16.f)));
  const Vector2 before = ball().moveDir;
  ball().Contact(Part("Enemy"));
  // The product is negative just when x has changed sign. Had the lock outlived the goal, the
  // direction would be untouched and the product positive.
  EXPECT_LT(ball().moveDir.x * before.x, 0.f) << "the next rally's paddles still bounce";
}

TEST_F(PongTest, TheWarningComesOncePerApproachOnlyWithNoPaddleInTheWay) {
  UntilServed();
  rig.Tap({0.f, 3.f});
  rig.AdvanceSeconds(1.f);
  // Heading for the player's goal on the paddle's old line: the paddle is high, the way is open.
  Fly({-1.f, -1.f}, {-1.f, 0.f});
  // The goal trigger begins 2.7 of the game's units ahead, which is 1.62 in the world and so
  // within the warning ray of 2.
  tw.StepFrames(1);
  EXPECT_TRUE(ball().ballWarning);
  EXPECT_EQ(MainText(), "Watch out!");
  EXPECT_EQ(Sounded("Warning"), 1);
  // The stored warning keeps the ball from casting its ray again, so further frames on the same
  // approach add no sound.
  tw.StepFrames(5);
  EXPECT_EQ(Sounded("Warning"), 1);
  // With the paddle in the ray's way there is none.
  ball().ballWarning = false;
  // From here the goal is 1.26 away in the world, still inside the ray. The missing warning is
  // therefore the paddle's doing and not the distance's.
  Fly({-1.6f, PlayerY()}, {-1.f, 0.f});
  tw.StepFrames(1);
  EXPECT_FALSE(ball().ballWarning);
}

// ---------------------------------------------------------------- the computer's paddle

TEST_F(PongTest, TheComputerPaddleFollowsTheBallNineTenthsOfASecondLateAtTheTimeScale) {
  UntilServed();
  // A stopped ball stays at the height it is given, so the heights recorded for the computer's
  // paddle are known.
  ball().isMoving = false;
  ball().transform().SetLocalPosition2D({0.f, 1.f});
  // Stops a little before the delay of 0.9 has passed; the next 0.1 carries the clock over it, and
  // the first movement must fall in between.
  rig.AdvanceSeconds(0.85f);
  const float start = EnemyY();
  rig.AdvanceSeconds(0.1f);
  EXPECT_GT(EnemyY(), start) << "the first records fall due";
  const float at = EnemyY();
  rig.AdvanceSeconds(0.5f);
  EXPECT_NEAR(EnemyY() - at, 0.5f, 0.03f) << "one unit a scaled second at scale 1";
  // Faster: once the heights recorded at the old scale have gone, 1.24 units a scaled second.
  Time::timeScale = 1.24f;
  ball().transform().SetLocalPosition2D({0.f, -3.f});
  // One real second at this scale is 1.24 scaled ones, longer than the delay, so the paddle is now
  // working from heights recorded after the change.
  rig.AdvanceSeconds(1.f);
  const float at2 = EnemyY();
  rig.AdvanceSeconds(0.2f);
  // The scale counts twice, once in the passing of time and once in the paddle's speed: 0.2 x 1.24
  // x 1.24 is about 0.31.
  EXPECT_NEAR(at2 - EnemyY(), 0.2f * 1.24f * 1.24f, 0.03f) << "real seconds x scale x speed";
  rig.AdvanceSeconds(5.f);
  EXPECT_FLOAT_EQ(EnemyY(), -Pong::kBound);
}

// ---------------------------------------------------------------- points and lives

TEST_F(PongTest, ABallPastTheComputerScoresThreeHundredAndServesAgain) {
  UntilServed();
  ball().Contact(Part("PWin"));
  EXPECT_EQ(rig.gl().Count("AddScore(300)"), 1);
  EXPECT_EQ(MainText(), "Nice Shot");
  EXPECT_EQ(Sounded("pongscore"), 1);
  // A goal hides the ball and puts it back at the centre at once, while the next serve waits for
  // the message to go.
  EXPECT_FALSE(ball().gameObject().activeSelf());
  EXPECT_EQ(BallAt(), Vector2(0.f, 0.f));
  EXPECT_FALSE(game->canSpawnPowerupNow());
  rig.AdvanceSeconds(1.55f);
  EXPECT_EQ(MainText(), "");
  EXPECT_TRUE(ball().gameObject().activeSelf());
  EXPECT_TRUE(game->serving());
  EXPECT_EQ(game->GetLives(), 3);
}

TEST_F(PongTest, ThreePointsLostTurnTheMarkersRedAndEndTheRunOnceWithNoFurtherServe) {
  UntilServed();
  for (int lost = 1; lost <= 3; ++lost) {
    ball().Contact(Part("EWin"));
    EXPECT_EQ(MainText(), "Watch Out");
    EXPECT_EQ(game->enemyScore(), lost);
    // The children are named from 1 while k counts from 0. With two points lost, markers 1 and 2
    // are red and 3 is still white.
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(game->transform().FindComponent<SpriteRenderer>("EPoints/" + std::to_string(k + 1))->color,
                k < lost ? HtmlColor("#FF6161") : Color::white());
    if (lost < 3) {
      EXPECT_EQ(rig.gl().gameOvers, 0);
      // Without a new serve the ball stays stopped and the next goal contact would be ignored,
      // leaving the count of lost points behind the loop.
      ASSERT_TRUE(tw.StepUntil([&] { return ball().isMoving; }, Frames(16.f)));
    }
  }
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_EQ(Sounded("lostlife"), 3);
  // Long enough for a pause like the one after a point to run out, so a serve or second ending
  // that was merely delayed would show up here.
  rig.AdvanceSeconds(4.f);
  EXPECT_FALSE(game->serving());
  EXPECT_FALSE(ball().gameObject().activeSelf());
  EXPECT_EQ(rig.gl().gameOvers, 1);
}

TEST_F(PongTest, ALifeAtTwoRedMarkersTurnsOneWhiteAndStopsTheFlash) {
  UntilServed();
  EXPECT_TRUE(WarnsAtTheLastLifeUntilOneIsWon(*game));
  // One life is still missing, so exactly one marker remains red: the lives left and the points
  // lost add up to 3.
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(game->enemyScore(), 1);
  EXPECT_EQ(game->transform().FindComponent<SpriteRenderer>("EPoints/1")->color, HtmlColor("#FF6161"));
  EXPECT_EQ(game->transform().FindComponent<SpriteRenderer>("EPoints/2")->color, Color::white());
}

// ---------------------------------------------------------------- prizes

class PongPrize : public PongTest, public ::testing::WithParamInterface<PrizeOutcome> {};

TEST_P(PongPrize, LiesOnTheCourtIsTakenOnlyAfterAReturnAndIsLostWithAPoint) {
  const PrizeOutcome& c = GetParam();
  const Ref<GameObject>& slot = AskAndStep(rig, c.kind, 2);
  EXPECT_FALSE(Game::Alive(slot)) << "not before play";
  ASSERT_TRUE(rig.SkipTutorial());
  tw.StepFrames(2);
  ASSERT_TRUE(Game::Alive(slot));
  // A copy of the reference, because the slot belongs to the game and may be emptied or refilled,
  // while the checks below must follow this one prize.
  const Ref<GameObject> prize = slot;
  EXPECT_EQ(prize->name, PrizeName(c.kind));
  EXPECT_EQ(prize->transform().parent(), &game->transform());
  const Vector2 at = prize->transform().localPosition2D();
  EXPECT_LE(std::fabs(at.x), Pong::kPrizeHalfWidth);
  EXPECT_LE(std::fabs(at.y), Pong::kPrizeHalfHeight);
  EXPECT_TRUE(DrawnOn(*prize, "TV2"));
  EXPECT_EQ(Sounded(c.kind.coin ? "coinspawn" : "powerup"), 1);
  ASSERT_TRUE(tw.StepUntil([&] { return ball().isMoving; }, Frames(12.f)));
  // Calls made up to now are dropped, so the outcome is judged on what the contacts below cause.
  rig.gl().calls.clear();
  ball().Contact(*prize);
  EXPECT_TRUE(Game::Alive(prize)) << "no return by the player yet";
  ball().Contact(Part("PWin"));
  rig.AdvanceSeconds(1.6f);
  EXPECT_TRUE(Game::Alive(prize)) << "a point won leaves it";
  ASSERT_TRUE(tw.StepUntil([&] { return ball().isMoving; }, Frames(12.f)));
  if (c.won) {
    ball().Contact(Part("Player"));
    ball().Contact(*prize);
  } else {
    ball().Contact(Part("Player"));
    // The player's hit has locked the paddles; until that runs out the computer's paddle would be
    // passed through and the player would still count as the last hitter.
    rig.AdvanceSeconds(1.05f);
    ball().Contact(Part("Enemy"));
    ball().Contact(*prize);
    EXPECT_TRUE(Game::Alive(prize)) << "the computer hit last";
    ball().Contact(Part("EWin"));
  }
  EXPECT_FALSE(Game::Alive(prize));
  EXPECT_TRUE(Settled(rig, c));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PongPrize, ::testing::ValuesIn(AllPrizeOutcomes()), PrizeLabel);

TEST_F(PongTest, TheTwoPrizesLieAtLeastOneApartAndNoneIsPlacedDuringAGoalPause) {
  ASSERT_TRUE(rig.SkipTutorial());
  // The places can differ from round to round, so the distance is checked over many placements
  // rather than one.
  for (int round = 0; round < 20; ++round) {
    game->SpawnCoin("");
    game->SpawnPowerup("Slow");
    tw.StepFrames(3);
    ASSERT_TRUE(Game::Alive(game->spawnedCoin) && Game::Alive(game->spawnedPower));
    EXPECT_GE(Vector2::Distance(game->spawnedCoin->transform().localPosition2D(),
                                game->spawnedPower->transform().localPosition2D()),
              Pong::kPrizeApart);
    // Both prizes are cleared so that the next round places two new ones instead of finding the
    // old pair.
    game->MissedPowerups();
  }
  ASSERT_TRUE(tw.StepUntil([&] { return ball().isMoving; }, Frames(12.f)));
  ball().Contact(Part("PWin"));
  const int goes = Sounded("go");
  game->SpawnCoin("");
  // Still inside the pause after the goal, so the request has to wait instead of being placed or
  // lost.
  rig.AdvanceSeconds(1.f);
  EXPECT_FALSE(Game::Alive(game->spawnedCoin));
  ASSERT_TRUE(tw.StepUntil([&] { return Game::Alive(game->spawnedCoin); }, Frames(14.f)));
  EXPECT_EQ(Sounded("go"), goes + 1) << "placed from the serve's go on";
}

// ---------------------------------------------------------------- play through the rig

TEST_F(PongTest, APaddleThatFollowsTheBallReturnsItAndAnIdleOneLosesTheRun) {
  UntilServed();
  Time::timeScale = 3.f;
  for (int frame = 0; frame < Frames(60.f); ++frame) {
    // The ball's world position is converted into the screen's own frame, the one taps are given
    // in.
    if (frame % 6 == 0) rig.Tap(Vector2(rig.screen().transform().InverseTransformPoint(ball().transform().position())));
    tw.StepFrames(1);
  }
  EXPECT_GE(rig.gl().Count("AddScore(100)"), 3);
  EXPECT_EQ(rig.gl().gameOvers, 0);
  const int lives = game->GetLives();
  EXPECT_GE(lives, 1);
  // Standing still at the top: every ball aimed low gets past.
  ASSERT_TRUE(tw.StepUntil(
      [&] {
        // Repeating the tap each frame holds the paddle at its upper bound.
        rig.Tap({0.f, 3.5f});
        return rig.gl().gameOvers > 0;
      },
      Frames(600.f)));
  Time::timeScale = 1.f;
  EXPECT_EQ(game->GetLives(), 0);
  EXPECT_EQ(rig.gl().gameOvers, 1);
}

// ---------------------------------------------------------------- two screens

class PongScreens : public SameGameOnTwoScreensTest<Pong> {
 protected:
  PongScreens() : SameGameOnTwoScreensTest(RegisterPongGame, "Pong", 1, 3, 4) {}
};

TEST_F(PongScreens, TheSameGameOnTwoScreensMeetsOnlyItsOwnCourt) {
  ASSERT_TRUE(upper.SkipTutorial());
  Time::timeScale = 3.f;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    // The upper screen's player follows its ball while the lower one idles at the top, so the two
    // games run differently, and a contact leaking from one to the other has a chance to show.
    if (frame % 6 == 0)
      upper.Tap(Vector2(upper.screen().transform().InverseTransformPoint(a->ballScript()->transform().position())));
    lower.Tap({0.f, 3.5f});
    tw.StepFrames(1);
  }
  Time::timeScale = 1.f;
  EXPECT_GE(upper.gl().Count("AddScore(100)"), 1);
  EXPECT_LT(b->GetLives(), 3) << "the idle screen loses its own points";
  for (Pong* g : {a, b}) {
    // Measured in each game's own frame, since the screens stand at different places in the world.
    // The limit of 1.8 leaves a little room past the walls' inner faces at 1.72.
    const Vector3 at = g->transform().InverseTransformPoint(g->ballScript()->transform().position());
    EXPECT_LT(std::fabs(at.y), 1.8f) << "each ball stays between its own walls";
  }
  EXPECT_EQ(Physics2D::ScreenOf(a->ballScript()->gameObject()), 2);
  EXPECT_EQ(Physics2D::ScreenOf(b->ballScript()->gameObject()), 4);
}

TEST_F(PongTest, PicturesOfPlayAreWritten) {
  rig.DrawThisScreen();
  game->SpawnCoin("");
  game->SpawnPowerup("Life");
  ASSERT_TRUE(rig.SkipTutorial());
  rig.AdvanceSeconds(2.f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "pong.png"), "");
}

}  // namespace
}  // namespace qv
