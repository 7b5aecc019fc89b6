/*
 * Plays the frog game on a simulated screen by taps and stepped frames, then compares its state
 * with the calls, scores and sounds recorded by the rig. A probe reads the private state, and the
 * fixture builds on it to stop the two gauges at a chosen angle and reach. A test that jumps first
 * ends the tutorial with Play, since taps do nothing before that, then aims and waits with a time
 * limit for the outcome. The cases go from set-up and aiming through landings, lost lives and
 * prizes to two screens sharing one world.
 */
#include "games/puzzle/hop_to_it/hop_to_it.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/ui/text.h"
#include "games/puzzle/hop_to_it/hop_to_it_content.h"
#include "testing/run/screen_rig.h"

namespace qv {

/// The tests' window on the private state of the game.
class HopToItProbe {
 public:
  // Keeps only a reference, so a probe must not outlive its game. It stores no copies, and each
  // getter reads the state of that moment.
  explicit HopToItProbe(FrogHop& g) : g_(g) {}
  GameObject& frog() const { return *g_.frog.Get(); }
  Vector2 frogPos() const { return frog().transform().localPosition2D(); }
  void SetFrogX(float x) { frog().transform().localPosition.x = x; }
  Rigidbody2D& body() const { return *g_.FrogBody(); }
  // Asks whether the routine runs, which is separate from whether its gauge is shown; the tests
  // check both, since one could be left on without the other.
  bool anglePhase() const { return g_.IsRunning(g_.angleMovingCR); }
  bool powerPhase() const { return g_.IsRunning(g_.powerMovingCR); }
  bool jumping() const { return g_.IsRunning(g_.frogJumpingCR); }
  bool angleShown() const { return g_.angleHolder->activeSelf(); }
  bool powerShown() const { return g_.powerHolder->activeSelf(); }
  float arrowAngle() const { return g_.angleArrow->transform().localAngle(); }
  float powerY() const { return g_.powerArrow->transform().localPosition.y; }
  GameObject& target() const { return *g_.jumpTarget.Get(); }
  float targetDist() const { return g_.targetDist; }
  size_t pads() const { return g_.lilyPadObjs.size(); }
  GameObject& pad(size_t i) const { return *g_.lilyPadObjs[i].Get(); }
  size_t fish() const { return g_.fishObjs.size(); }
  int padOn() const { return g_.padOnIndex; }
  bool drifting() const { return g_.levelMoving; }
  float driftSpeed() const { return g_.levelMoveSpeed; }
  bool mayHost() const { return g_.canSpawnPowerup; }
  const Sprite* pose() const { return frog().GetComponent<SpriteRenderer>()->sprite; }
  const Sprite* poseSprite(int i) const { return g_.frogSprites[static_cast<size_t>(i)]; }
  Color heart(int k) const { return g_.heartObjs[static_cast<size_t>(k)]->GetComponent<SpriteRenderer>()->color; }
  void FrogReset() { g_.FrogReset(); }
  // Puts a fish at a known place instead of waiting for the game's random one. It also goes into
  // the game's own list, so that a rebuilt level clears it away like any other.
  void AddFishAt(float x) {
    GameObject* fish = Instantiate(*g_.fishPref, &g_.transform());
    fish->transform().SetLocalPosition2D({x, FrogHop::kFishY});
    g_.fishObjs.emplace_back(fish);
  }

 private:
  FrogHop& g_;
};

namespace {

int Occurrences(const std::vector<std::string>& list, std::string_view item) {
  return static_cast<int>(std::count(list.begin(), list.end(), item));
}

class HopFixture : public GameOnScreenTest<FrogHop> {
 protected:
  HopFixture() : GameOnScreenTest(RegisterHopToItGame, "Hop To It", 2, 3) {}  // "TV3": an offset screen, bottom left

  HopToItProbe probe() { return HopToItProbe(*game); }
  void Play() { ASSERT_TRUE(rig.SkipTutorial()); }
  // Scans first so that sounds started since the last look are included, then returns the whole
  // list by value.
  std::vector<std::string> Sounds() {
    rig.sounds()->Scan();
    return rig.sounds()->sounds();
  }
  /// Stops the swinging arrow near `degrees`, then the power arrow where the marker lies `reach`
  /// ahead of the frog (or at its lowest for a reach of 0).
  void Aim(float degrees, float reach) {
    // A failed assertion in a helper leaves the helper only, so the calling test runs on and may
    // report further failures that follow from this one.
    ASSERT_TRUE(probe().anglePhase());
    // The arrow moves in steps from frame to frame and may never stand exactly on the wanted
    // angle, so a window of 1.6 degrees to either side is accepted.
    ASSERT_TRUE(Until([&] { return std::fabs(probe().arrowAngle() - degrees) < 1.6f; }, 3.f));
    rig.Tap({0.f, 0.f});
    ASSERT_TRUE(probe().powerPhase());
    rig.StepFrames(2);  // the first marker still reads where the arrow stood at the last jump
    if (reach > 0.f) {
      ASSERT_TRUE(Until([&] { return probe().target().transform().localPosition.x >= reach; }, 5.f));
    }
    rig.Tap({0.f, 0.f});
  }
  /// A jump onto the next pad: the marker put on its middle.
  void JumpToNextPad() {
    // The newest pad is last in the list and is the one to jump to. The distance can be measured
    // before aiming because frog and pads drift together; at the start it is 3.28 + 1 = 4.28.
    const float reach = probe().pad(probe().pads() - 1).transform().localPosition.x - probe().frogPos().x;
    Aim(45.f, reach);
  }
  // Both conditions are needed: the angle gauge must be running and the last jump's routine must
  // have ended before the next Aim.
  bool UntilReady(float seconds = 5.f) {
    return Until([&] { return probe().anglePhase() && !probe().jumping(); }, seconds);
  }
};

// ---------------------------------------------------------------- set-up and tutorial

TEST_F(HopFixture, TheFrogSitsStillOnItsPadThroughTheTutorialThenTheAnglePhaseStarts) {
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GameState(), "Tutorial");
  EXPECT_TRUE(probe().body().isKinematic());
  EXPECT_EQ(probe().pads(), 2u);
  EXPECT_FLOAT_EQ(probe().pad(0).transform().localPosition.x, -1.f);
  EXPECT_FLOAT_EQ(probe().pad(1).transform().localPosition.x, 3.28f);
  EXPECT_FALSE(probe().angleShown());
  // Ten frames give gravity or drift time to show, and the exact comparison after them allows no
  // movement at all.
  rig.StepFrames(10);
  EXPECT_EQ(probe().frogPos(), (Vector2{-1.f, -0.54f})) << "no fall and no drift in the tutorial";
  rig.Tap({0.f, 0.f});
  EXPECT_FALSE(probe().powerPhase());
  // The frog belongs to the game's tree while the pads come from a template of their own, so the
  // screen's layer is checked on each.
  EXPECT_EQ(probe().frog().GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
  EXPECT_EQ(probe().pad(1).GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
  Play();
  EXPECT_TRUE(probe().anglePhase());
  EXPECT_TRUE(probe().angleShown());
  const float x0 = probe().frogPos().x;
  // One second at 0.2 units per second moves the frog 0.2 to the left; the tolerance allows for
  // whole frames.
  rig.AdvanceSeconds(1.f);
  EXPECT_NEAR(probe().frogPos().x, x0 - FrogHop::kDriftSpeed, 0.01f);
  EXPECT_EQ(game->GetLives(), 3);
}

struct RangeCase {
  float degrees;
  float arrowY;
  float dist;  // times g
};

// These functions are static and need no screen, so this is a plain test without the fixture.
TEST(HopToItAim, TheGaugesFollowTheTriangleWaveAndTheMarkerTheBallisticRange) {
  EXPECT_FLOAT_EQ(FrogHop::Tri(0.f, 1.f), 0.f);
  EXPECT_FLOAT_EQ(FrogHop::Tri(0.5f, 1.f), 0.5f);
  EXPECT_FLOAT_EQ(FrogHop::Tri(1.f, 1.f), 1.f);
  EXPECT_FLOAT_EQ(FrogHop::Tri(1.5f, 1.f), 0.5f);
  EXPECT_NEAR(FrogHop::Tri(2.f, 1.f), 0.f, 1e-6f);
  // With a peak of 2 the wave repeats every 4, so 6 is one and a half rounds and lies on the peak
  // again.
  EXPECT_FLOAT_EQ(FrogHop::Tri(6.f, 2.f), 2.f);
  const float g = 9.81f;
  // The range goes with the square of the strength: 1.3 squared is 1.69 at the top of the bar, and
  // half strength gives 0.65 squared = 0.4225, a quarter of it. Flat and upright jumps have no
  // range, nor has the arrow at its lowest.
  const RangeCase cases[] = {
      {45.f, 0.363f, 1.69f}, {0.f, 0.363f, 0.f}, {90.f, 0.363f, 0.f}, {45.f, -0.363f, 0.f}, {45.f, 0.f, 0.4225f}};
  for (const RangeCase& c : cases)
    EXPECT_NEAR(FrogHop::TargetDist(c.degrees * 3.14159265f / 180.f, c.arrowY, g), c.dist / g, 1e-5f)
        << c.degrees << " " << c.arrowY;
}

// ---------------------------------------------------------------- jumping

TEST_F(HopFixture, AJumpWhereTheMarkerPointsLandsOnTheNextPadScoresAndBringsANewPad) {
  Play();
  JumpToNextPad();
  EXPECT_TRUE(probe().jumping());
  // Drift and prizes stop at the tap itself, before the frog leaves the pad, so the pad aimed at
  // stands still during the jump.
  EXPECT_FALSE(probe().drifting());
  EXPECT_FALSE(probe().mayHost());
  rig.StepFrames(1);
  EXPECT_EQ(probe().pose(), probe().poseSprite(1)) << "crouched before the leap";
  ASSERT_TRUE(Until([&] { return probe().padOn() == 1; }, 4.f)) << "the frog came down at " << probe().frogPos().x;
  // Comparing the whole list also shows that the landing scored once and not on several frames of
  // contact.
  EXPECT_EQ(rig.gl().scores, std::vector<int>{200});
  EXPECT_EQ(probe().pads(), 3u);
  const float gap = probe().pad(2).transform().localPosition.x - probe().pad(1).transform().localPosition.x;
  // The new pad's distance is random, so only its limits of 3 and 4.5 can be checked.
  EXPECT_GE(gap, 3.f);
  EXPECT_LE(gap, 4.5f);
  EXPECT_FLOAT_EQ(probe().frogPos().y, -0.54f);
  EXPECT_EQ(probe().pose(), probe().poseSprite(0));
  EXPECT_TRUE(probe().body().isKinematic());
  EXPECT_TRUE(probe().anglePhase());
  EXPECT_TRUE(probe().drifting());
  EXPECT_FALSE(probe().pad(1).GetComponent<Collider2D>()->enabled()) << "a pad landed on holds the frog no more";
  const auto sounds = Sounds();
  EXPECT_EQ(Occurrences(sounds, "frogjump"), 1);
  EXPECT_EQ(Occurrences(sounds, "castsplash"), 1);
}

// The first pad has not been landed on, so its trigger still works and catches a frog that comes
// straight down. It counts as a return: no points and no new pad, but drift and prizes resume.
TEST_F(HopFixture, ComingBackDownOnTheFirstPadOfALevelMakesTheFrogReadyAgainWithoutScoring) {
  Play();
  Aim(45.f, 0.f);  // no strength: straight down onto the pad it sits on
  ASSERT_TRUE(Until([&] { return !probe().jumping() && probe().anglePhase(); }, 3.f));
  EXPECT_EQ(game->GetLives(), 3);
  EXPECT_TRUE(rig.gl().scores.empty());
  EXPECT_EQ(probe().padOn(), 0);
  EXPECT_FLOAT_EQ(probe().frogPos().y, -0.54f);
  EXPECT_TRUE(probe().body().isKinematic());
  EXPECT_TRUE(probe().drifting());
  EXPECT_TRUE(probe().mayHost());
  // And it can jump on from there.
  JumpToNextPad();
  ASSERT_TRUE(Until([&] { return probe().padOn() == 1; }, 4.f));
}

TEST_F(HopFixture, NoStrengthOnAPadLandedOnDropsTheFrogIntoTheWaterAndRebuildsTheLevel) {
  Play();
  JumpToNextPad();
  ASSERT_TRUE(Until([&] { return probe().padOn() == 1; }, 4.f));
  ASSERT_TRUE(UntilReady());
  // The pad under the frog had its trigger switched off by the landing, so a jump without strength
  // falls through it to the water.
  Aim(30.f, 0.f);
  ASSERT_TRUE(Until([&] { return game->GetLives() == 2; }, 4.f));
  EXPECT_EQ(probe().frogPos(), (Vector2{-1.f, -0.54f}));
  EXPECT_EQ(probe().pads(), 2u);
  EXPECT_EQ(probe().padOn(), 0);
  EXPECT_TRUE(probe().body().isKinematic());
  // The hearts go out from the end of the row: with two lives left, the third one is grey.
  EXPECT_EQ(probe().heart(2), ParseHtmlColor("#857B7B").value());
}

TEST_F(HopFixture, AJumpPastTheRightEdgeCostsALifeBeforeItComesDown) {
  Play();
  // A reach of 9 from about x = -1 aims at 8, well beyond the right edge at 4.7, so the life is
  // lost in flight.
  Aim(45.f, 9.f);
  ASSERT_TRUE(Until([&] { return game->GetLives() == 2; }, 4.f));
  EXPECT_FLOAT_EQ(probe().frogPos().x, -1.f);
  EXPECT_EQ(probe().padOn(), 0);
  EXPECT_TRUE(rig.gl().scores.empty());
}

TEST_F(HopFixture, DriftingToTheLeftEdgeWarnsOnceThenCostsOneLifeAndSlidesTheLevelBack) {
  Play();
  // Placed 0.05 short of the warning line at -3.25, which the drift crosses in a quarter of a
  // second.
  probe().SetFrogX(-3.2f);
  ASSERT_TRUE(Until([&] { return static_cast<bool>(game->timerWarningCR); }, 1.f));
  EXPECT_EQ(game->transform().FindComponent<Text>("Canvas/MainText/Text")->text, "Hurry Up!");
  // Only 0.01 from the edge at -4.7, so the normal drift carries the frog over it and the loss
  // comes about as it would in play.
  probe().SetFrogX(-4.69f);
  ASSERT_TRUE(Until([&] { return game->GetLives() == 2; }, 1.f));
  EXPECT_FLOAT_EQ(probe().driftSpeed(), FrogHop::kSlideSpeed);
  EXPECT_FALSE(probe().mayHost());
  EXPECT_TRUE(probe().anglePhase()) << "the gauge goes on during the slide";
  // From -4.7 back to -1 is 3.7 units, about 1.2 seconds at the slide speed of 3, well within the
  // limit.
  ASSERT_TRUE(Until([&] { return probe().driftSpeed() == FrogHop::kDriftSpeed; }, 3.f));
  EXPECT_GE(probe().frogPos().x, -1.f);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_TRUE(probe().mayHost());
}

TEST_F(HopFixture, ALongFrameAtTheLeftEdgeStillCostsOneLife) {
  Play();
  // From -6 the frog needs about 0.43 seconds at slide speed just to get back inside the edge. The
  // edge check sees it outside on many frames, and still only one life may go.
  probe().SetFrogX(-6.f);  // far past the edge: the slide takes several frames to bring it back
  rig.StepFrames(10);
  EXPECT_EQ(game->GetLives(), 2);
  ASSERT_TRUE(Until([&] { return probe().driftSpeed() == FrogHop::kDriftSpeed; }, 3.f));
  EXPECT_EQ(game->GetLives(), 2);
}

TEST_F(HopFixture, AFishThatTouchesTheFrogCostsALifeAndRebuildsTheLevel) {
  Play();
  // The leap begins 1.8 seconds in and peaks at -1.84 + 1.35 = -0.49, about the height of the
  // sitting frog, with the middle of the arc at the fish's own x.
  probe().AddFishAt(probe().frogPos().x);
  // The fish leaps up under the frog sitting on its pad... the pad is moved aside so the frog
  // sits right above the leap.
  ASSERT_TRUE(Until([&] { return game->GetLives() == 2; }, 5.f));
  EXPECT_EQ(probe().fish(), 0u);
  // The rebuilt level may already have drifted for some frames when this is read, hence the
  // tolerance.
  EXPECT_NEAR(probe().frogPos().x, -1.f, 0.05f);
  EXPECT_GE(Occurrences(Sounds(), "splash"), 1);
}

TEST_F(HopFixture, AResetDuringThePowerPhaseEndsItSoOnlyOneGaugeRuns) {
  Play();
  rig.Tap({0.f, 0.f});
  ASSERT_TRUE(probe().powerPhase());
  rig.StepFrames(10);
  // Called directly to hit the middle of the power phase, whatever event would cause a reset there
  // in play.
  probe().FrogReset();
  EXPECT_FALSE(probe().powerPhase());
  EXPECT_FALSE(probe().powerShown());
  EXPECT_TRUE(probe().anglePhase());
  EXPECT_FALSE(probe().target().activeSelf());
  // With a power routine left over, this tap could act on the old gauge; it has to begin a fresh
  // power phase and end the angle phase.
  rig.Tap({0.f, 0.f});
  EXPECT_TRUE(probe().powerPhase());
  EXPECT_FALSE(probe().anglePhase());
}

TEST_F(HopFixture, ThreeLostLivesEndTheRunOnce) {
  Play();
  for (int i = 0; i < 3; ++i) {
    Aim(45.f, 9.f);
    // The lives expected after each jump are 2, 1 and 0.
    ASSERT_TRUE(Until([&] { return game->GetLives() == 2 - i; }, 4.f)) << "jump " << i << " at " << probe().frogPos().x;
    // Holds after the third loss as well: the level is rebuilt and the angle phase starts even
    // with no lives left, and the game over is still reported once.
    ASSERT_TRUE(UntilReady());
  }
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_EQ(Occurrences(Sounds(), "lostlife"), 3);
}

// ---------------------------------------------------------------- prizes

TEST_F(HopFixture, PrizesRideOnTheNextPadSideBySideAndAreWonByLandingThere) {
  game->SpawnCoin("");
  rig.StepFrames(2);
  EXPECT_EQ(game->spawnedCoin.Get(), nullptr) << "nothing before play";
  Play();
  // SpawnCoin is not called again here; the coin has to be there one frame after play begins.
  rig.StepFrames(1);
  // Clears the calls made so far, so that the list compared at the end holds only what the landing
  // caused.
  rig.gl().calls.clear();
  ASSERT_NE(game->spawnedCoin.Get(), nullptr);
  EXPECT_EQ(game->spawnedCoin->transform().parent()->gameObject().name, "PowerPos");
  EXPECT_EQ(game->spawnedCoin->transform().parent()->parent(), &probe().pad(1).transform());
  EXPECT_EQ(game->spawnedCoin->transform().localPosition, (Vector3{0.f, 0.f, 0.f}));
  // A lone prize sits in the middle of the pad. When the second arrives the first moves over,
  // leaving the two 0.3 to either side.
  game->SpawnPowerup("Points");
  ASSERT_NE(game->spawnedPower.Get(), nullptr);
  EXPECT_EQ(game->spawnedCoin->transform().localPosition, (Vector3{-0.3f, 0.f, 0.f}));
  EXPECT_EQ(game->spawnedPower->transform().localPosition, (Vector3{0.3f, 0.f, 0.f}));
  EXPECT_EQ(game->spawnedPower->GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
  JumpToNextPad();
  ASSERT_TRUE(Until([&] { return probe().padOn() == 1; }, 4.f));
  // The order is part of the check: coin, then power-up, then the points for the landing.
  EXPECT_EQ(rig.gl().calls, (std::vector<std::string>{"CollectCoin", "StartPowerup(Points)", "AddScore(200)"}));
}

TEST_F(HopFixture, ABonusCoinLandedOnIsAFakeCollect) {
  Play();
  // The text marks the coin as a bonus one. The landing then reports a fake collect instead of a
  // real coin, and the mark is emptied so the next coin does not inherit it.
  game->SpawnCoin("fake");
  ASSERT_NE(game->spawnedCoin.Get(), nullptr);
  rig.gl().calls.clear();
  JumpToNextPad();
  ASSERT_TRUE(Until([&] { return probe().padOn() == 1; }, 4.f));
  EXPECT_EQ(rig.gl().calls, (std::vector<std::string>{"FakeCollect", "AddScore(200)"}));
  EXPECT_EQ(game->coinFake, "");
}

// The label becomes part of the test's name, so it may hold only letters, digits and underscores.
// `calls` is the full list expected, in order.
struct MissCase {
  const char* label;
  const char* fake;
  std::vector<std::string> calls;
};

class HopMiss : public HopFixture, public ::testing::WithParamInterface<MissCase> {};

TEST_P(HopMiss, APrizeIsLostWhenTheLevelIsRebuiltAndReportedOnceEvenBesideALanding) {
  Play();
  rig.gl().calls.clear();
  game->SpawnCoin(GetParam().fake);
  game->SpawnPowerup("Slow");
  ASSERT_NE(game->spawnedCoin.Get(), nullptr);
  // Taken before the reset, so the landing below is reported for a pad of the old level, as can
  // happen when both fall in one frame.
  GameObject& next = probe().pad(1);
  // A landing and a reset in the same frame: the prizes are settled by the first alone.
  probe().FrogReset();
  game->FrogLanded(next);
  probe().FrogReset();
  rig.StepFrames(1);
  // Two resets and a landing must still give one report per prize, and a bonus coin gives none
  // when missed.
  EXPECT_EQ(rig.gl().calls, GetParam().calls);
  EXPECT_EQ(game->coinFake, "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, HopMiss,
                         ::testing::Values(MissCase{"RealCoin", "", {"MissedCoin", "MissedPowerup"}},
                                           MissCase{"BonusCoin", "fake", {"MissedPowerup"}}),
                         [](const auto& p) { return p.param.label; });

TEST_F(HopFixture, ALifeWonAtOneLifeStopsTheWarningFlash) {
  Play();
  EXPECT_TRUE(WarnsAtTheLastLifeUntilOneIsWon(*game));
  // The second heart is red again, which shows both that the life was given back and that the
  // warning left no other colour behind.
  EXPECT_EQ(probe().heart(1), ParseHtmlColor("#E23B3B").value());
}

// ---------------------------------------------------------------- two screens

TEST_F(HopFixture, AFrogFallingThroughTheScreenAboveMeetsNoneOfItsPads) {
  ScreenRig above(rig, 0);
  auto* upper = static_cast<FrogHop*>(above.Place("Hop To It"));
  ASSERT_NE(upper, nullptr);
  Play();
  HopToItProbe up(*upper);
  // This frog is carried up into the upper screen, right over its second pad, and let fall.
  const Vector3 padWorld = up.pad(1).transform().position();
  // At 0.3 above the pad's centre the frog's circle already overlaps the trigger, which reaches
  // 0.06 above that centre. The contact is certain, so the test cannot pass by a miss.
  probe().frog().transform().SetPosition({padWorld.x, padWorld.y + 0.3f, 0.f});
  probe().body().SetBodyType(RigidbodyType2D::Dynamic);
  rig.StepFrames(30);
  // A landing would have switched this trigger off, so its being on shows that the upper game
  // ignored the foreign frog.
  EXPECT_TRUE(up.pad(1).GetComponent<Collider2D>()->enabled());
  EXPECT_EQ(probe().padOn(), 0);
  EXPECT_EQ(up.padOn(), 0);
  EXPECT_TRUE(rig.gl().scores.empty());
}

// ---------------------------------------------------------------- the picture

TEST_F(HopFixture, APictureOfAimingIsWritten) {
  // Only the writing of the two pictures is checked, one while aiming and one in flight; no pixels
  // are compared, so how they look is left to the eye.
  rig.DrawThisScreen();
  Play();
  probe().AddFishAt(1.2f);
  game->SpawnCoin("");
  game->SpawnPowerup("Life");
  ASSERT_TRUE(Until([&] { return std::fabs(probe().arrowAngle() - 50.f) < 1.6f; }, 3.f));
  rig.Tap({0.f, 0.f});
  rig.AdvanceSeconds(2.2f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "hop_to_it.png"), "");
  rig.Tap({0.f, 0.f});
  rig.AdvanceSeconds(0.5f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "hop_to_it_jump.png"), "");
}

}  // namespace
}  // namespace qv
