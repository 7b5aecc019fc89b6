/*
 * Plays whole rallies on a test screen and checks the walk, the flight, the points, the lives, the
 * prizes and the walls. The fixture steps the world's time until the game reports a state, such as
 * a serve, a flight or a landing check, with a limit in seconds so that a stuck rally fails.
 * Landing places and the opponent's answers are forced, and must be forced before the hit that
 * uses them. A typical test goes to the serve's flight, stands the figure somewhere, waits for the
 * landing and then looks at score, lives and sounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "games/sports/volleyball/volleyball.h"
#include "engine/render/sprite_renderer.h"
#include "testing/run/prize_kinds.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

class VolleyballTest : public GameOnScreenTest<Volleyball> {
 protected:
  VolleyballTest() : GameOnScreenTest(RegisterVolleyballGame, "Volleyball", 0) {}

  static Vector3 Local(const GameObject* o) { return o->transform().localPosition; }
  Vector3 Ball() const { return Local(game->ballObject()); }
  Vector3 Figure() const { return Local(game->figure()); }
  Vector3 Opponent() const { return Local(game->opponent()); }
  // The marker is the cross over a life, numbered from 1. Shown means that this life is lost.
  bool Shown(int marker) const { return game->transform().Find("Lives/" + std::to_string(marker))->gameObject().activeSelf(); }

  /// Through the tutorial to the serve's throw toward the player, landing at `x`.
  bool UntilServeFlight(float x) {
    // The tutorial is skipped only when it still runs, so the helper serves for the first rally
    // and for later ones.
    if (game->GameState() == "Tutorial" && !rig.SkipTutorial()) return false;
    // Set before the throw, because the marker is already at the target when the ball flies.
    game->ForceNextTarget(x);
    return tw.StepUntil([this] { return game->flying(); }, Frames(12.f));
  }
  /// Walks the figure to `x` at once (as taps would, without the walk).
  void StandAt(float x) {
    // The place is set directly and the tap repeats it as the walk's target. Without the tap the
    // figure would walk off toward its former target.
    game->figure()->transform().localPosition.x = x;
    rig.Tap({x, 0.f});
  }
  /// Until the current flight's landing check has fired: a return, a fall or a spike.
  bool UntilLanded() {
    // The counter is read first, so landings of earlier flights do not count.
    const int before = game->landingChecks();
    return tw.StepUntil([&] { return game->landingChecks() > before; }, Frames(9.f));
  }
  /// Until the next serve has started.
  bool UntilNextServe() { return tw.StepUntil([this] { return game->serving(); }, Frames(25.f)); }
};

// ---------------------------------------------------------------- the figure

TEST_F(VolleyballTest, TapsSetTheWalkWithinTheHalfFromTheFirstFrameOn) {
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GameState(), "Tutorial");
  EXPECT_FALSE(game->gameStartedNow());
  EXPECT_FALSE(game->serving());
  EXPECT_EQ(Opponent(), Volleyball::kEnemyHome);
  EXPECT_EQ(Ball(), Volleyball::kServeSpot);
  struct Case {
    Vector2 tap;
    float x;
  };
  // The half reaches from -3.97 to -0.39. The taps try a place too near the net, one too far back,
  // one inside, which is kept, and one on the opponent's side, which becomes the place nearest the
  // net.
  for (const Case& c : {Case{{-0.2f, 3.f}, -0.39f}, Case{{-4.2f, -3.f}, -3.97f}, Case{{-2.f, 0.f}, -2.f}, Case{{3.f, 1.f}, -0.39f}}) {
    rig.Tap(c.tap);
    EXPECT_NEAR(game->walkTarget().x, c.x, 1e-4f) << c.tap.x;
    EXPECT_FLOAT_EQ(game->walkTarget().y, Volleyball::kWalkY) << "the tap's y never matters";
  }
  rig.Tap({-3.f, 0.f});
  rig.AdvanceSeconds(0.5f);
  // The figure starts at -2.2, so anything smaller shows that it has moved toward -3.
  EXPECT_LT(Figure().x, -2.2f) << "the figure walks during the tutorial";
  rig.AdvanceSeconds(2.f);
  EXPECT_NEAR(Figure().x, -3.f, 1e-4f);
  ASSERT_TRUE(rig.SkipTutorial());
  EXPECT_TRUE(game->gameStartedNow());
  // Either state is right, as the frames stepped while skipping may already have brought the
  // throw.
  EXPECT_TRUE(game->serving() || game->flying()) << "the overlay hands over to the first serve";
}

// ---------------------------------------------------------------- the flight


TEST_F(VolleyballTest, TheServeFliesToItsMarkerInTheSameTimeWhateverTheDistance) {
  // A near and a far target. The time of flight is the same, so the ball must be faster for the
  // far one.
  for (const float target : {-1.f, -3.5f}) {
    ASSERT_TRUE(UntilServeFlight(target));
    ASSERT_TRUE(game->landingMarker());
    EXPECT_FLOAT_EQ(Local(game->landingMarker()).x, target);
    EXPECT_FLOAT_EQ(Local(game->landingMarker()).y, Volleyball::kMarkerY);
    EXPECT_NEAR(Ball().y, Volleyball::kServeSpot.y + 0.15f, 0.03f) << "the throw starts on the toss's way down";
    const float startX = Ball().x;
    // Half of the 6.67 s flight. Both balls have to be midway in x at this moment, which holds
    // only if the time does not depend on the distance.
    rig.AdvanceSeconds(6.67f * 0.5f);
    EXPECT_NEAR(Ball().x, (startX + target) * 0.5f, 0.05f);
    StandAt(target);
    ASSERT_TRUE(UntilLanded());
    // The check fires when the ball is within the window around the target, not exactly on it.
    EXPECT_NEAR(Ball().x, target, Volleyball::kLandWindow);
    EXPECT_FALSE(game->playerCanMoveNow()) << "returned";
    ASSERT_TRUE(UntilNextServe());
  }
}

/// The highest point of the first serve, in a world stepping frames of `frameStep`.
float ServePeak(float frameStep) {
  // Each call has its own world and screen, because the frame step belongs to the world.
  TestWorld tw(1, frameStep);
  ScreenRig rig{tw, 0};
  RegisterVolleyballGame();
  rig.gl().tutorialTime = 0;
  auto* game = static_cast<Volleyball*>(rig.Place("Volleyball"));
  // A value far below any court height stands for failure. Two failed runs would agree with each
  // other, so the test also asks for a peak above 1.
  if (!rig.SkipTutorial()) return -100.f;
  game->ForceNextTarget(-2.f);
  if (!tw.StepUntil([&] { return game->flying(); }, 1000)) return -100.f;
  float peak = -100.f;
  // The peak is sampled every frame until the first landing check, which ends the flight.
  tw.StepUntil([&] {
    peak = std::max(peak, game->ballObject()->transform().localPosition.y);
    return game->landingChecks() > 0;
  }, 1000);
  return peak;
}

TEST(VolleyballArcTest, TheArcIsTheSameAtAnyFrameRate) {
  const float at60 = ServePeak(1.f / 60.f);
  const float at30 = ServePeak(1.f / 30.f);
  EXPECT_GT(at60, 1.f);
  EXPECT_NEAR(at30, at60, 0.05f);
}

// ---------------------------------------------------------------- returns and points

TEST_F(VolleyballTest, AReturnScoresAndTakesThePrizesOnTheBallAndADropCostsALife) {
  ASSERT_TRUE(rig.SkipTutorial());
  game->SpawnCoin("");
  game->SpawnPowerup("Slow");
  tw.StepFrames(2);
  ASSERT_TRUE(game->spawnedCoin && game->spawnedPower);
  EXPECT_EQ(game->spawnedCoin->transform().parent()->gameObject().name, "PowerupPos");
  // Two prizes share the carrier, 0.3 to each side. A prize that comes alone is at its middle, as
  // the prize tests below expect.
  EXPECT_FLOAT_EQ(game->spawnedCoin->transform().localPosition.x, -0.3f);
  EXPECT_FLOAT_EQ(game->spawnedPower->transform().localPosition.x, 0.3f);
  ASSERT_TRUE(UntilServeFlight(-2.f));
  StandAt(-2.f);
  ASSERT_TRUE(UntilLanded());
  EXPECT_EQ(rig.gl().Count("AddScore(200)"), 1);
  EXPECT_EQ(rig.gl().coinsCollected, 1);
  EXPECT_EQ(rig.gl().powerupsStarted, std::vector<std::string>{"Slow"});
  EXPECT_FALSE(game->playerCanMoveNow()) << "a second's freeze after the return";
  rig.Tap({-3.f, 0.f});
  // Together with the 0.6 s that follow this makes 1.1 s, just past the freeze of one second:
  // first the figure stands still, then it walks to the target tapped meanwhile.
  rig.AdvanceSeconds(0.5f);
  EXPECT_NEAR(Figure().x, -2.f, 1e-4f) << "a tap during the freeze only sets the target";
  rig.AdvanceSeconds(0.6f);
  EXPECT_LT(Figure().x, -2.f);
  // The next serve, with nobody under it: a life and the prizes go.
  game->ForceNextAnswer(false);
  ASSERT_TRUE(UntilNextServe());
  game->SpawnCoin("");
  ASSERT_TRUE(UntilServeFlight(-1.f));
  // Almost three units from the marker, so the ball cannot be returned.
  StandAt(-3.9f);
  ASSERT_TRUE(UntilLanded());
  EXPECT_TRUE(game->falling());
  // The life goes when the fall has ended, not at the landing check, so the test waits for it.
  ASSERT_TRUE(tw.StepUntil([this] { return game->GetLives() == 2; }, Frames(3.f)));
  EXPECT_EQ(rig.gl().missedCoins, 1);
  EXPECT_TRUE(Shown(3));
  EXPECT_FALSE(Shown(2));
  ASSERT_TRUE(UntilNextServe());
  EXPECT_EQ(Ball().x, Volleyball::kServeSpot.x);
}

TEST_F(VolleyballTest, TheReturnWindowReachesFurtherAheadOfTheFigureThanBehindIt) {
  ASSERT_TRUE(rig.SkipTutorial());
  struct Case {
    float offset;  // the ball's landing x from the figure
    bool returned;
  };
  // The figure faces right, toward the net. At -2 it reaches a ball that lands at -1.55, ahead of
  // it, but not one at -2.45, the same distance behind.
  for (const Case& c : {Case{0.45f, true}, Case{-0.45f, false}}) {
    // Score and lives are compared with their values before the rally, since the cases share one
    // game.
    const int points = rig.gl().Count("AddScore(200)");
    const int lives = game->GetLives();
    ASSERT_TRUE(UntilServeFlight(-2.f + c.offset));
    StandAt(-2.f);
    ASSERT_TRUE(UntilLanded());
    if (c.returned) {
      EXPECT_EQ(rig.gl().Count("AddScore(200)"), points + 1) << c.offset;
      // Let the opponent's answer drop out of its reach: 500 on its side.
      game->ForceNextAnswer(false);
    } else {
      ASSERT_TRUE(tw.StepUntil([&] { return game->GetLives() < lives; }, Frames(3.f))) << c.offset;
    }
    ASSERT_TRUE(UntilNextServe());
  }
}

TEST_F(VolleyballTest, ABallDownOnTheOpponentsSideOutOfItsReachScoresFiveHundred) {
  ASSERT_TRUE(UntilServeFlight(-2.f));
  StandAt(-2.f);
  // Both choices are made before the landing check, because the return sets off at that check and
  // takes them along.
  game->ForceNextAnswer(false);
  game->ForceNextTarget(1.f);  // near the net, further than the opponent walks in the flight's time
  ASSERT_TRUE(UntilLanded());
  ASSERT_EQ(rig.gl().Count("AddScore(200)"), 1);
  ASSERT_TRUE(game->flying());
  game->SpawnCoin("");
  // New prizes wait for the freeze after a return, so the coin appears on the ball only after a
  // second.
  rig.AdvanceSeconds(1.1f);
  ASSERT_TRUE(game->spawnedCoin) << "placed on the ball a second after the return";
  // The opponent is still on its way (it waits 3 to 5.5 s, then walks slowly): the ball drops.
  ASSERT_TRUE(tw.StepUntil([this] { return rig.gl().Count("AddScore(500)") == 1; }, Frames(10.f)));
  EXPECT_EQ(Sounded("pongscore"), 1);
  EXPECT_EQ(rig.gl().coinsCollected, 1);
  // A point on the opponent's side costs the player nothing.
  EXPECT_EQ(game->GetLives(), 3);
  ASSERT_TRUE(UntilNextServe());
  EXPECT_EQ(Opponent(), Volleyball::kEnemyHome);
}

TEST_F(VolleyballTest, ASpikeFliesStraightToTheBackOfThePlayersHalfAndCanBeReturned) {
  // A long return from the back of the court passes the net low enough to be met.
  ASSERT_TRUE(UntilServeFlight(-3.f));
  StandAt(-3.f);
  game->ForceNextAnswer(true);
  game->ForceNextTarget(3.f);
  ASSERT_TRUE(UntilLanded());
  // The spike is under way from the player's return on, while the opponent walks to the net. It
  // flies only after the opponent has met the ball.
  ASSERT_TRUE(game->spiking());
  ASSERT_TRUE(tw.StepUntil([this] { return game->spikeFlying(); }, Frames(8.f))) << "the opponent meets the ball at the net";
  // Not an exact count, because the hurry cue plays the same sound.
  EXPECT_GE(Sounded("Warning"), 1);
  ASSERT_TRUE(game->landingMarker());
  EXPECT_FLOAT_EQ(Local(game->landingMarker()).x, -3.63f);
  StandAt(-3.63f);
  ASSERT_TRUE(tw.StepUntil([this] { return !game->spikeFlying(); }, Frames(5.f)));
  // One return for the serve and one for the spike, 200 points each.
  EXPECT_EQ(rig.gl().Count("AddScore(200)"), 2);
}

// ---------------------------------------------------------------- prizes

class VolleyballPrize : public VolleyballTest, public ::testing::WithParamInterface<PrizeOutcome> {};

TEST_P(VolleyballPrize, RidesOnTheBallAndIsWonByAReturnOrLostWithThePoint) {
  const PrizeOutcome& c = GetParam();
  // The prize is asked for during the tutorial. The slot is a reference to the game's own field,
  // so it shows the prize as soon as the game places it.
  const Ref<GameObject>& slot = AskAndStep(rig, c.kind, 2);
  EXPECT_FALSE(Game::Alive(slot)) << "not before play starts";
  ASSERT_TRUE(rig.SkipTutorial());
  tw.StepFrames(1);
  ASSERT_TRUE(Game::Alive(slot));
  // A copy of its own, which keeps following this prize if the game's slot changes later.
  const Ref<GameObject> prize = slot;
  EXPECT_EQ(prize->name, PrizeName(c.kind));
  EXPECT_EQ(prize->transform().parent()->gameObject().name, "PowerupPos");
  EXPECT_EQ(Local(prize.Get()), Vector3{});
  EXPECT_TRUE(DrawnOn(*prize, "TV1"));
  EXPECT_EQ(Sounded(c.kind.coin ? "coinspawn" : "powerup"), 1);
  // The calls made so far are dropped, so the end of the test sees only those of this rally.
  rig.gl().calls.clear();
  ASSERT_TRUE(UntilServeFlight(-2.f));
  StandAt(c.won ? -2.f : -3.9f);
  ASSERT_TRUE(UntilLanded());
  // A return takes the prize at the landing check. A lost one stays on the ball until the fall has
  // settled the point.
  if (!c.won) {
    ASSERT_TRUE(tw.StepUntil([&] { return !Game::Alive(prize); }, Frames(3.f)));
  }
  EXPECT_FALSE(Game::Alive(prize));
  EXPECT_TRUE(Settled(rig, c));
}

// Each outcome, a kind of prize won or lost, becomes a test of its own with a readable label.
INSTANTIATE_TEST_SUITE_P(Kinds, VolleyballPrize, ::testing::ValuesIn(AllPrizeOutcomes()), PrizeLabel);

// ---------------------------------------------------------------- walls and the ends of rallies

TEST_F(VolleyballTest, AWallDuringTheFallSettlesThePointOnce) {
  ASSERT_TRUE(UntilServeFlight(-1.f));
  StandAt(-3.9f);
  ASSERT_TRUE(UntilLanded());
  ASSERT_TRUE(game->falling());
  // Calls what the ball's component calls on a wall, at a moment the test can choose.
  game->BallOutOfBounds();  // a wall met on the way down
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_FALSE(game->falling());
  // Long enough for the fall to have ended by itself, had it still been running.
  rig.AdvanceSeconds(3.f);
  EXPECT_EQ(game->GetLives(), 2) << "the fall does not take a second life";
  EXPECT_EQ(Sounded("lostlife"), 1);
  EXPECT_TRUE(game->serving() || game->flying());
}

TEST_F(VolleyballTest, AWildBallMeetsAWallOnEitherHalf) {
  ASSERT_TRUE(UntilServeFlight(-2.f));
  // Far out of its line, the ball runs into the left wall.
  game->ballObject()->transform().localPosition = {-4.6f, 0.f, 0.f};
  // A few frames for the physics to notice the overlap. The walls' inner faces are at 4.6 to
  // either side, so the ball's middle is right on one.
  tw.StepFrames(4);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_FALSE(game->flying());
  ASSERT_TRUE(UntilNextServe());
  ASSERT_TRUE(tw.StepUntil([this] { return game->flying(); }, Frames(4.f)));
  // The other side, during a flight toward the player: a wall costs a life there too.
  game->ballObject()->transform().localPosition = {4.6f, 0.f, 0.f};
  tw.StepFrames(4);
  EXPECT_EQ(game->GetLives(), 1);
}

TEST_F(VolleyballTest, TheResetStopsASpikeThatIsUnderWay) {
  ASSERT_TRUE(UntilServeFlight(-1.f));
  StandAt(-1.f);
  // Makes the opponent answer, so that there is a spike to interrupt.
  game->ForceNextAnswer(true);
  ASSERT_TRUE(UntilLanded());
  ASSERT_TRUE(game->spiking());
  game->BallOutOfBounds();
  EXPECT_FALSE(game->spiking());
  ASSERT_TRUE(UntilNextServe());
  const Vector3 home = Opponent();
  EXPECT_EQ(home, Volleyball::kEnemyHome);
  // Time for a leftover spike to show itself by moving the opponent away from home.
  rig.AdvanceSeconds(2.f);
  EXPECT_EQ(Opponent(), home) << "no old spike walks the server to the net";
}

TEST_F(VolleyballTest, HurryComesOncePerFlightTowardThePlayerOnlyWhenTheFigureIsFarFromTheMarker) {
  ASSERT_TRUE(UntilServeFlight(-3.5f));
  // Three units from the marker, far enough to be hurried. In the second rally the figure is at
  // the marker, and the count has to stay at one.
  StandAt(-0.5f);
  ASSERT_TRUE(UntilLanded());
  EXPECT_EQ(Sounded("Warning"), 1);
  ASSERT_TRUE(UntilNextServe());
  ASSERT_TRUE(UntilServeFlight(-3.5f));
  StandAt(-3.5f);
  ASSERT_TRUE(UntilLanded());
  EXPECT_EQ(Sounded("Warning"), 1) << "standing by the marker already";
}

// ---------------------------------------------------------------- lives, screens and a picture

TEST_F(VolleyballTest, LostLivesShowTheirMarkersFromTheLastAndThreeEndTheRunOnce) {
  game->LostLife();
  EXPECT_TRUE(Shown(3));
  game->LostLife();
  EXPECT_TRUE(Shown(2));
  EXPECT_TRUE(game->flashLifeWarningCR);
  // The life given back clears the cross set last, and with two lives left the warning stops as
  // well.
  game->ExtraLife();
  EXPECT_FALSE(Shown(2));
  EXPECT_TRUE(Shown(3));
  EXPECT_FALSE(game->flashLifeWarningCR);
  game->LostLife();
  game->LostLife();
  EXPECT_TRUE(Shown(1));
  EXPECT_EQ(rig.gl().gameOvers, 1);
  // One more loss after the end must not report the game over again.
  game->LostLife();
  EXPECT_EQ(rig.gl().gameOvers, 1);
}

TEST_F(VolleyballTest, TwoCourtsOnTwoScreensMeetOnlyTheirOwnWalls) {
  // A second court in the same physics world, so that a wall of one could touch the ball of the
  // other.
  ScreenRig beside(rig, 1);
  auto* other = static_cast<Volleyball*>(beside.Place("Volleyball"));
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(UntilServeFlight(-2.f));
  // This screen's left wall lies, in the world, near the other screen's court; only its own ball meets it.
  game->ballObject()->transform().localPosition = {-4.6f, 0.f, 0.f};
  tw.StepFrames(4);
  EXPECT_EQ(game->GetLives(), 2);
  // The neighbour keeps all its lives, so the touch reached the game above the ball and no other.
  EXPECT_EQ(other->GetLives(), 3);
}

TEST_F(VolleyballTest, APictureOfARallyIsWritten) {
  rig.DrawThisScreen();
  ASSERT_TRUE(rig.SkipTutorial());
  game->SpawnCoin("");
  ASSERT_TRUE(UntilServeFlight(-1.f));
  // A plain tap, not StandAt, so the figure walks to its place during the 2.5 s before the
  // picture.
  rig.Tap({-1.f, 0.f});
  rig.AdvanceSeconds(2.5f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "volleyball_flight.png"), "");
  StandAt(-1.f);
  game->ForceNextTarget(0.95f);
  ASSERT_TRUE(UntilLanded());
  rig.AdvanceSeconds(0.3f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "volleyball_return.png"), "");
  // The arrow exists only while the ball is above the view, so the test waits for it before the
  // last picture.
  ASSERT_TRUE(tw.StepUntil([this] { return game->arrow() != nullptr; }, Frames(4.f))) << "a short return flies over the view";
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "volleyball_arrow.png"), "");
}

}  // namespace
}  // namespace qv
