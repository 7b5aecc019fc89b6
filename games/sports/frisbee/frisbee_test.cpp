/*
 * Plays whole rounds of Frisbee on a simulated screen and checks what a player would notice:
 * barks, lives, scores, prizes and where the frisbee ends up. The fixture steps the world frame by
 * frame; a test usually skips the tutorial, waits for the bark, taps, and then steps until the
 * throw is settled by a catch or a landing. Waits have a limit in seconds turned into frames, so a
 * flight that never ends fails its test instead of hanging it. Durations come from the game's own
 * constants where it has them, with a small margin for the frame step. Prizes and flight speeds
 * run as parameterised tables, and the last tests cover two games at once and written pictures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "games/sports/frisbee/frisbee.h"
#include "testing/run/prize_kinds.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

/// One Frisbee on one screen of a world stepped at `frameStep`.
class FrisbeeTest : public GameOnScreenTest<Frisbee> {
 protected:
  explicit FrisbeeTest(float frameStep = World::kFrameStep)
      : GameOnScreenTest(RegisterFrisbeeGame, "Frisbee", 1, 1, frameStep) {}

  // Taps through the rig are given in the game's own space, while transforms and Click use world
  // space, so a point read from a part passes through here before it is tapped.
  Vector2 Local(Vector2 world) const { return Vector2(game->transform().InverseTransformPoint({world.x, world.y, 0.f})); }
  // Read in local space, the space of kReturnPos and of the dog's spots.
  Vector2 DogAt() const { return Part("Dog").transform().localPosition2D(); }
  Vector2 MouthLocal() const { return Local(Part("Dog/Mouth").transform().position2D()); }
  std::string DogState() const { return Part("Dog").GetComponent<Animator>()->GetCurrentStateInfo(0).name; }
  // Counts children of the marker. The faint slot pictures live under LifeSlots and so do not add
  // to it.
  int ParkedOn(const char* marker) const { return Part(std::string("Lives/") + marker).transform().childCount(); }

  // Returns void because gtest's fatal assertions can only be used in such functions.
  void UntilPlay() { ASSERT_TRUE(rig.SkipTutorial()); }
  /// Until the dog's bubble takes a throw.
  bool UntilBark(float maxSeconds = 15.f) { return tw.StepUntil([&] { return game->canClickNow(); }, Frames(maxSeconds)); }
  // One second is ample, as the swing lets go 0.2 s into its clip.
  bool UntilThrown() { return tw.StepUntil([&] { return game->throwing(); }, Frames(1.f)); }
};

// ---------------------------------------------------------------- the bark cycle

TEST_F(FrisbeeTest, TheDogWaitsBesideTheThrowerThenWalksToASpotAndBarks) {
  ASSERT_NE(game, nullptr);
  tw.StepFrames(1);
  EXPECT_EQ(game->GameState(), "Tutorial");
  EXPECT_EQ(DogAt(), Frisbee::kReturnPos);
  EXPECT_FLOAT_EQ(Part("Dog").transform().localScale.x, -1.f) << "facing left";
  EXPECT_FALSE(Part("Dog/Frisbee").activeSelf());
  EXPECT_EQ(Part("Park").GetComponent<SpriteRenderer>()->sortingLayerName, "TV2");
  // A tap in the tutorial must not be taken as a throw.
  rig.Tap({0.f, 0.f});
  EXPECT_FALSE(game->canClickNow());

  UntilPlay();
  EXPECT_FALSE(game->playerHasFrisbeeNow());
  rig.AdvanceSeconds(Frisbee::kTakeFrisbee + 0.05f);
  EXPECT_TRUE(game->playerHasFrisbeeNow());
  EXPECT_TRUE(Part("DogPlayer/Frisbee").activeSelf());
  // The spot differs from round to round, so the test holds it to its limits and then uses the
  // value itself as the walk's goal.
  const Vector2 spot = game->dogSpotNow();
  EXPECT_GE(spot.x, Frisbee::kSpotMinX);
  EXPECT_LE(spot.x, Frisbee::kSpotMaxX);
  EXPECT_GE(spot.y, Frisbee::kSpotMinY);
  EXPECT_LE(spot.y, Frisbee::kSpotMaxY);
  rig.AdvanceSeconds(Frisbee::kLookDelay + 0.1f);
  EXPECT_EQ(DogState(), "Walk");
  EXPECT_FLOAT_EQ(Part("Dog").transform().localScale.x, 1.f) << "every spot is right of the thrower";

  // Compared exactly: the walk has to end on the spot itself, not just near it.
  ASSERT_TRUE(tw.StepUntil([&] { return DogAt() == spot; }, Frames(10.f)));
  EXPECT_EQ(DogState(), "Idle");
  EXPECT_FLOAT_EQ(Part("Dog").transform().localScale.x, -1.f);
  // The bubble's first stage is already showing here, but the sound belongs to the second, so no
  // bark is counted until the wait below is over.
  EXPECT_NE(Part("Dog/Speech").GetComponent<SpriteRenderer>()->sprite, nullptr);
  rig.Tap({0.f, 0.f});
  EXPECT_FALSE(game->throwing()) << "no throw before the bark";
  EXPECT_EQ(Sounded("bark"), 0);
  ASSERT_TRUE(UntilBark(1.f));
  EXPECT_EQ(Sounded("bark"), 1);
  EXPECT_TRUE(Part("Dog/Speech/Frisbee").activeSelf());
  EXPECT_EQ(Part("Dog/Speech/Frisbee").GetComponent<SpriteRenderer>()->color, game->colour());
}

TEST_F(FrisbeeTest, NoThrowBringsAWarningBarkThenALostLifeAndAFreshFrisbeeFliesToItsMarker) {
  UntilPlay();
  ASSERT_TRUE(UntilBark());
  const float firstBark = Time::time;
  // The warning bubble: 6 seconds after the first one ended, its bark in its second stage.
  ASSERT_TRUE(tw.StepUntil([&] { return Sounded("bark") == 2; }, Frames(10.f)));
  // Three stretches add up: the first bubble is held, the patience runs out, and one bubble step
  // brings the warning to the stage that barks.
  EXPECT_NEAR(Time::time - firstBark, Frisbee::kBubbleHold + Frisbee::kPatience + Frisbee::kBubbleStep, 0.05f);
  rig.AdvanceSeconds(Frisbee::kBubbleStep + 0.02f);
  EXPECT_TRUE(game->timerWarningCR) << "the hurry icon flashes";
  const float warnedAt = Time::time;
  ASSERT_TRUE(tw.StepUntil([&] { return game->GetLives() == 2; }, Frames(10.f)));
  // Measured from the warning's full bubble, so no bubble step is added this time: only its hold
  // and a second stretch of patience.
  EXPECT_NEAR(Time::time - warnedAt, Frisbee::kBubbleHold + Frisbee::kPatience, 0.05f);
  EXPECT_FALSE(game->canClickNow());
  // Parking takes about half a second, so the frisbee has just arrived on its marker.
  rig.AdvanceSeconds(0.55f);
  EXPECT_EQ(ParkedOn("1"), 1) << "the first lost frisbee goes to Lives/1";
  EXPECT_FALSE(game->timeoutRoutine());
}

TEST_F(FrisbeeTest, AThrowDuringTheWaitCancelsTheWarningBarkEvenWhenItFliesLong) {
  UntilPlay();
  ASSERT_TRUE(UntilBark());
  // Goes just past the bubble's hold, so that the wait for the warning is running and there is
  // something for the tap to cancel.
  rig.AdvanceSeconds(Frisbee::kBubbleHold + 0.2f);
  EXPECT_TRUE(game->bubbleWarningRoutine());
  ASSERT_TRUE(game->canClickNow()) << "taps are taken through the wait";
  rig.Tap({4.3f, -3.f});
  EXPECT_FALSE(game->bubbleWarningRoutine());
  ASSERT_TRUE(UntilThrown());
  // Past the moment the warning bark would have come, with the flight and the landing between.
  bool warned = false;
  // Looks at every frame instead of only at the end, since a warning that came and went in between
  // would otherwise be missed.
  for (int f = 0; f < Frames(Frisbee::kPatience + 2.f); ++f) {
    warned = warned || static_cast<bool>(game->timerWarningCR);
    tw.StepFrames(1);
  }
  EXPECT_FALSE(warned);
  EXPECT_EQ(game->GetLives(), 2) << "only the landing far from the dog cost a life";
  EXPECT_EQ(ParkedOn("1"), 1);
}

TEST_F(FrisbeeTest, AThrowDuringABubbleEndsItSoItArmsNothingAfterTheThrow) {
  UntilPlay();
  ASSERT_TRUE(UntilBark());
  // A short throw that lands before the bubble would have ended.
  rig.Tap(Local(Part("DogPlayer/FrisbeeSpawnPos").transform().position2D()) + Vector2{0.3f, -0.2f});
  EXPECT_FALSE(game->speechRoutine());
  EXPECT_EQ(Part("Dog/Speech").GetComponent<SpriteRenderer>()->sprite, nullptr);
  EXPECT_FALSE(Part("Dog/Speech/Frisbee").activeSelf());
  ASSERT_TRUE(tw.StepUntil([&] { return game->GetLives() == 2; }, Frames(3.f)));
  // Lets the bubble's full hold go by once more. Had its routine outlived the tap, it would by now
  // have armed the warning or the timeout.
  rig.AdvanceSeconds(Frisbee::kBubbleHold);
  EXPECT_FALSE(game->bubbleWarningRoutine());
  EXPECT_FALSE(game->timeoutRoutine());
}

TEST_F(FrisbeeTest, AThrowDuringTheWarningBarkEndsTheHurryWarningAndNoTimeoutFollows) {
  UntilPlay();
  ASSERT_TRUE(UntilBark());
  // Waits for the hurry warning itself and not for the second bark, which comes one bubble step
  // earlier.
  ASSERT_TRUE(tw.StepUntil([&] { return static_cast<bool>(game->timerWarningCR); }, Frames(10.f)));
  rig.Tap({4.3f, -3.f});
  EXPECT_FALSE(game->timerWarningCR);
  ASSERT_TRUE(tw.StepUntil([&] { return game->GetLives() == 2; }, Frames(10.f)));
  rig.AdvanceSeconds(Frisbee::kPatience + 1.f);
  EXPECT_LE(game->GetLives(), 2);
  EXPECT_FALSE(game->timeoutRoutine());
}

// ---------------------------------------------------------------- catches and landings

TEST_F(FrisbeeTest, ATapOnTheMouthIsCaughtForPointsAndBothPrizesAndTheDogBringsItBack) {
  UntilPlay();
  game->SpawnCoin("");
  game->SpawnPowerup("Slow");
  ASSERT_TRUE(UntilBark());
  ASSERT_TRUE(game->spawnedCoin && game->spawnedPower);
  // Kept for the end: a parked frisbee is followed by a new colour, but a caught one goes back to
  // the thrower unchanged.
  const Color colour = game->colour();
  // CheckCatching wants the frisbee near both its target and the mouth; a tap on the mouth makes
  // the two the same point.
  rig.Tap(MouthLocal());
  ASSERT_TRUE(UntilThrown());
  EXPECT_EQ(game->spawnedCoin->transform().parent()->gameObject().name, "Powerup");
  EXPECT_EQ(game->spawnedCoin->transform().parent()->parent()->gameObject().name, "Frisbee");
  ASSERT_TRUE(tw.StepUntil([&] { return game->dogCatchingNow(); }, Frames(6.f)));
  EXPECT_EQ(DogState(), "Jump");
  // The points arrive with the event at the end of the leap, half a second after the catch began,
  // so they are waited for and not expected at once.
  ASSERT_TRUE(tw.StepUntil([&] { return rig.gl().Count("AddScore(150)") == 1; }, Frames(1.f)));
  EXPECT_EQ(Sounded("catchbark"), 1);
  EXPECT_EQ(rig.gl().coinsCollected, 1);
  EXPECT_EQ(rig.gl().powerupsStarted, std::vector<std::string>{"Slow"});
  EXPECT_EQ(game->GetLives(), 3);
  EXPECT_EQ(DogState(), "WalkFrisbee");
  ASSERT_TRUE(tw.StepUntil([&] { return DogAt() == Frisbee::kReturnPos; }, Frames(10.f)));
  EXPECT_TRUE(game->playerHasFrisbeeNow());
  EXPECT_EQ(game->colour(), colour) << "a caught frisbee keeps its colour";
  // Two more frames show that the catch was not also counted as a landing.
  rig.StepFrames(2);
  EXPECT_EQ(game->GetLives(), 3);
  EXPECT_EQ(ParkedOn("1") + ParkedOn("2") + ParkedOn("3"), 0);
}

TEST_F(FrisbeeTest, AFarTapLandsOnTheTapPointCostsALifeAndLosesThePrizes) {
  UntilPlay();
  // A "fake" coin is the bonus kind: losing it adds nothing to missedCoins, while the lost
  // power-up is still reported, and coinFake has to be cleared for the next coin.
  game->SpawnCoin("fake");
  game->SpawnPowerup("Points");
  ASSERT_TRUE(UntilBark());
  const Vector2 tap{-1.f, 2.5f};
  rig.Tap(tap);
  ASSERT_TRUE(UntilThrown());
  ASSERT_TRUE(tw.StepUntil([&] { return !game->throwing(); }, Frames(10.f)));
  EXPECT_FALSE(game->dogCatchingNow());
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(rig.gl().missedPowerups, 1);
  EXPECT_EQ(rig.gl().missedCoins, 0) << "a lost bonus coin reports nothing";
  EXPECT_EQ(game->coinFake, "");
  EXPECT_EQ(rig.gl().Count("AddScore(150)"), 0);
  rig.AdvanceSeconds(0.55f);
  ASSERT_EQ(ParkedOn("1"), 1);
  // The flight ended on the tap point, and the parking carried it from there to the marker.
  EXPECT_NEAR(Local(Part("Lives/1/Frisbee").transform().position2D()).x, Part("Lives/1").transform().localPosition.x, 1e-4f);
}

TEST_F(FrisbeeTest, TheThirdLostFrisbeeEndsTheRunWhenItArrivesAndTheDogBarksNoMore) {
  UntilPlay();
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(UntilBark());
    rig.Tap({-1.f, 2.5f});
    ASSERT_TRUE(tw.StepUntil([&] { return game->GetLives() == 2 - i; }, Frames(10.f)));
  }
  EXPECT_EQ(rig.gl().gameOvers, 0);
  // The last life is already gone at the landing, but GameOver is called only when the frisbee
  // reaches its marker. The two looks, at 0.45 s and 0.55 s, enclose that moment.
  rig.AdvanceSeconds(0.45f);
  EXPECT_EQ(rig.gl().gameOvers, 0);
  rig.AdvanceSeconds(0.1f);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_EQ(ParkedOn("3"), 1);
  const int barks = Sounded("bark");
  // Long enough for several bark cycles, had one been left running.
  rig.AdvanceSeconds(30.f);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_EQ(Sounded("bark"), barks);
  EXPECT_EQ(game->GetLives(), 0);
}

TEST_F(FrisbeeTest, AnExtraLifeTakesBackTheNewestParkedFrisbee) {
  UntilPlay();
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(UntilBark());
    rig.Tap({-1.f, 2.5f});
    ASSERT_TRUE(tw.StepUntil([&] { return game->GetLives() == 2 - i; }, Frames(10.f)));
    // Gives the parking time to finish, so that the frisbee hangs from its marker before the next
    // round begins.
    rig.AdvanceSeconds(0.6f);
  }
  EXPECT_TRUE(game->IsRunning(game->flashLifeWarningCR));
  // Lives come back in the reverse order of their loss: marker 2 is emptied first, then marker 1.
  // The flashing warning, which runs at one life, stops with the first of them.
  game->ExtraLife();
  rig.StepFrames(1);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(ParkedOn("2"), 0);
  EXPECT_EQ(ParkedOn("1"), 1);
  EXPECT_FALSE(game->flashLifeWarningCR);
  game->ExtraLife();
  rig.StepFrames(1);
  EXPECT_EQ(ParkedOn("1"), 0);
}

class FrisbeePrize : public FrisbeeTest, public ::testing::WithParamInterface<PrizeOutcome> {};

// Runs once for each prize kind and outcome: a tap on the mouth wins the prize, and a far tap
// loses it.
TEST_P(FrisbeePrize, RidesTheFrisbeeAndIsWonByACatchOrLostByALanding) {
  const PrizeOutcome& c = GetParam();
  rig.gl().applyLife = false;
  UntilPlay();
  AskFor(*game, c.kind);
  ASSERT_TRUE(UntilBark());
  const Ref<GameObject> prize = SlotOf(*game, c.kind);
  ASSERT_TRUE(Game::Alive(prize));
  EXPECT_EQ(prize->name, PrizeName(c.kind));
  EXPECT_EQ(prize->transform().parent()->gameObject().name, "PowerupPos");
  // Forgets the calls made while waiting, so that the counts below belong to this throw alone.
  rig.gl().calls.clear();
  rig.Tap(c.won ? MouthLocal() : Vector2{-1.f, 2.5f});
  ASSERT_TRUE(UntilThrown());
  EXPECT_EQ(prize->transform().parent()->gameObject().name, "Powerup") << "it moves onto the frisbee";
  // The reference turns empty once the prize is gone, which marks the end for a win and a loss
  // alike.
  ASSERT_TRUE(tw.StepUntil([&] { return !prize; }, Frames(8.f)));
  EXPECT_EQ(rig.gl().Count("AddScore(150)"), c.won ? 1 : 0);
  EXPECT_TRUE(Settled(rig, c));
}

INSTANTIATE_TEST_SUITE_P(Kinds, FrisbeePrize, ::testing::ValuesIn(AllPrizeOutcomes()), PrizeLabel);

TEST_F(FrisbeeTest, PrizesWaitOverTheThrowerWhileHeHoldsTheFrisbee) {
  game->SpawnCoin("");
  tw.StepFrames(2);
  // A request made during the tutorial is kept, and the coin appears only when the thrower has
  // taken his frisbee.
  EXPECT_FALSE(game->spawnedCoin) << "nothing before play";
  UntilPlay();
  rig.AdvanceSeconds(Frisbee::kTakeFrisbee + 0.05f);
  ASSERT_TRUE(game->spawnedCoin);
  game->SpawnPowerup("Life");
  ASSERT_TRUE(game->spawnedPower);
  EXPECT_EQ(game->spawnedCoin->transform().parent()->gameObject().name, "PowerupPos");
  EXPECT_EQ(game->spawnedCoin->transform().localPosition2D(), Vector2{});
  // The coin already has the first place, so the later prize is moved aside.
  EXPECT_EQ(game->spawnedPower->transform().localPosition2D(), Frisbee::kSecondPrize);
  EXPECT_EQ(game->spawnedPower->GetComponent<SpriteRenderer>()->sortingLayerName, "TV2");
  EXPECT_EQ(Sounded("coinspawn"), 1);
  EXPECT_EQ(Sounded("powerup"), 1);
}

// ---------------------------------------------------------------- flights that would never land

TEST_F(FrisbeeTest, AThrowStraightUpFromTheHandStillComesDown) {
  UntilPlay();
  ASSERT_TRUE(UntilBark());
  // Almost no horizontal extent: the arc has nothing to lift and drop along.
  const Vector2 hand = Local(Part("DogPlayer/FrisbeeSpawnPos").transform().position2D());
  // With no width to the throw, each loop of FrisbeeUpCR compares a distance near zero with a
  // limit near zero. They end almost at once, and StartHoming has to bring the frisbee down.
  rig.Tap(hand + Vector2{0.f, 2.5f});
  ASSERT_TRUE(UntilThrown());
  ASSERT_TRUE(tw.StepUntil([&] { return !game->throwing(); }, Frames(8.f)));
  EXPECT_EQ(game->GetLives(), 2);
}

TEST_F(FrisbeeTest, AThrowOntoTheHandItselfComesDownAtOnce) {
  UntilPlay();
  ASSERT_TRUE(UntilBark());
  const Vector2 release = Part("DogPlayer/FrisbeeSpawnPos").transform().position2D();
  // Click takes the world point directly, so the throw has no length and no direction. The arc's
  // test, 0 < 0, fails; the check for being past the target, 0 <= 0, holds, and homing lands it.
  game->Click(release);
  ASSERT_TRUE(UntilThrown());
  ASSERT_TRUE(tw.StepUntil([&] { return !game->throwing(); }, Frames(1.f)));
  EXPECT_EQ(game->GetLives(), 2);
}

struct SpeedCase {
  const char* label;
  float timeScale;
};
// A higher time scale makes each frame's step longer, so a fast frisbee can leap over the arc's
// start or the target in one frame. MoveFrisbee then has to notice that it is past the target and
// turn it back.
class FlightAtSpeed : public FrisbeeTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(FlightAtSpeed, ALongThrowEndsInALanding) {
  UntilPlay();
  ASSERT_TRUE(UntilBark());
  // Set only after the bark, so that the waiting runs at normal speed and only the flight is
  // changed.
  Time::timeScale = GetParam().timeScale;
  rig.Tap({4.4f, 3.2f});
  ASSERT_TRUE(UntilThrown());
  ASSERT_TRUE(tw.StepUntil([&] { return !game->throwing(); }, Frames(30.f)));
  Time::timeScale = 1.f;
  EXPECT_EQ(game->GetLives(), 2);
}

INSTANTIATE_TEST_SUITE_P(Tables, FlightAtSpeed,
                         ::testing::Values(SpeedCase{"Half", 0.5f}, SpeedCase{"Normal", 1.f}, SpeedCase{"Fast", 4.f},
                                           SpeedCase{"VeryFast", 12.f}),
                         [](const auto& p) { return p.param.label; });

class FrisbeeShortFrames : public FrisbeeTest {
 protected:
  // The flight's slowing factors are applied once a frame, not once a second. At 600 frames a
  // second they bite far more often, and kMinHomingSpeed is what keeps the frisbee moving until it
  // lands.
  FrisbeeShortFrames() : FrisbeeTest(1.f / 600.f) {}
};

TEST_F(FrisbeeShortFrames, ALongThrowWithManyShortFramesStillLands) {
  UntilPlay();
  ASSERT_TRUE(UntilBark());
  Time::timeScale = 0.5f;  // as under the Slow power-up
  rig.Tap({4.4f, -3.2f});
  ASSERT_TRUE(UntilThrown());
  ASSERT_TRUE(tw.StepUntil([&] { return !game->throwing(); }, Frames(30.f)));
  EXPECT_EQ(game->GetLives(), 2);
}

// ---------------------------------------------------------------- two screens and a picture

TEST_F(FrisbeeTest, TwoGamesOnStackedScreensKeepToThemselves) {
  ScreenRig below(rig, 3);
  auto* other = static_cast<Frisbee*>(below.Place("Frisbee"));
  ASSERT_NE(other, nullptr);
  UntilPlay();
  ASSERT_TRUE(UntilBark());
  // Each dog keeps its own time, so the second game is given a few seconds to reach its bark too.
  ASSERT_TRUE(tw.StepUntil([&] { return other->canClickNow(); }, Frames(5.f)));
  rig.Tap({-1.f, 2.5f});
  EXPECT_FALSE(game->canClickNow());
  EXPECT_TRUE(other->canClickNow());
  ASSERT_TRUE(tw.StepUntil([&] { return game->GetLives() == 2; }, Frames(10.f)));
  EXPECT_EQ(other->GetLives(), 3);
  rig.AdvanceSeconds(0.6f);
  // The frisbee is made in play, after the screen's layer was handed out, so MakeFrisbee has to
  // put it on that layer itself.
  EXPECT_EQ(Part("Lives/1/Frisbee").GetComponent<SpriteRenderer>()->sortingLayerName, "TV2");
}

TEST_F(FrisbeeTest, APictureOfAThrowIsWritten) {
  rig.DrawThisScreen();
  UntilPlay();
  game->SpawnCoin("");
  ASSERT_TRUE(UntilBark());
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "frisbee_bark.png"), "");
  rig.Tap({-1.f, 2.5f});
  ASSERT_TRUE(tw.StepUntil([&] { return game->GetLives() == 2; }, Frames(10.f)));
  rig.AdvanceSeconds(0.6f);
  // The first coin was lost with the missed throw, so the second picture needs a new one.
  game->SpawnCoin("");
  ASSERT_TRUE(UntilBark());
  rig.Tap(MouthLocal() + Vector2{0.f, 0.3f});
  rig.AdvanceSeconds(0.9f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "frisbee.png"), "");
}

}  // namespace
}  // namespace qv
