/*
 * Plays whole runs of Time To Skate on a rigged screen, by stepping frames and tapping, and checks
 * speed, score, lives, sprites and prizes. The fixture's step helpers carry a run from the
 * countdown to a wall, to the bottom or past a landing. UntilRide comes first, since the others
 * wait on a ride already under way. Each helper gives up after a limited number of frames, so a
 * ride that hangs fails its test. The last fixture repeats the jumps and the slow fall at other
 * frame lengths and time scales.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "games/sports/time_to_skate/time_to_skate.h"
#include "games/sports/time_to_skate/skater.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

class SkateTest : public GameOnScreenTest<Halfpipe> {
 protected:
  explicit SkateTest(float frameStep = World::kFrameStep)
      : GameOnScreenTest(RegisterTimeToSkateGame, "Time To Skate", 0, 1, frameStep) {}

  std::string MainText() const { return Part("Canvas/MainText/Text").GetComponent<Text>()->text; }
  // The place is local to the game's root, the same space as the clips' keys and the Halfpipe
  // constants it is compared with.
  Vector3 At() const { return Part("Skater").transform().localPosition; }

  /// Play has started and the countdown has run: the ride is on.
  void UntilRide() {
    // ASSERT needs a function that returns void, and a failure leaves only this helper: the
    // calling test still goes on to its next line.
    ASSERT_TRUE(rig.SkipTutorial());
    ASSERT_TRUE(tw.StepUntil([this] { return game->canClickNow(); }, Frames(6.f)));
  }
  /// Steps until the skater is up on a wall within this pass's tap window.
  bool UntilOnWall() {
    return tw.StepUntil(
        [this] {
          const Vector3 p = At();
          // A "left" pass runs from the left wall to the right lip, so its window closes once x
          // has grown to kLeftWindowX; a "right" pass is the mirror case. The height is checked as
          // well, because the bottom also lies inside the window, and a tap there is a fall.
          const bool window = game->pass() == "left" ? p.x < Halfpipe::kLeftWindowX : p.x > Halfpipe::kRightWindowX;
          return game->canClickNow() && window && p.y > Halfpipe::kBottomY + 0.2f;
        },
        Frames(8.f));
  }
  bool UntilInBottom() {
    // Stays 0.2 under the line, as UntilOnWall stays 0.2 over it, so neither helper stops on the
    // boundary, which has a test of its own.
    return tw.StepUntil([this] { return game->canClickNow() && At().y < Halfpipe::kBottomY - 0.2f; }, Frames(8.f));
  }
  /// Steps until the current jump has landed and the next pass has begun.
  bool UntilLanded() {
    // The first frame whose pass differs from the one at the call counts as the landing, so call
    // this before the skater comes down.
    const std::string from = game->pass();
    return tw.StepUntil([&] { return game->pass() != from; }, Frames(12.f));
  }
  /// One pass with a trick ordered on the wall.
  void Trick() {
    ASSERT_TRUE(UntilOnWall());
    rig.Tap({0.f, 0.f});
    // Checked at once: an ignored tap would still end in a plain landing, and the mistake would
    // only show later as a wrong score or speed.
    ASSERT_TRUE(game->tapTakenNow());
    ASSERT_TRUE(UntilLanded());
  }
};

// ---------------------------------------------------------------- the ride

TEST_F(SkateTest, TheCountdownStartsTheRideFromTheDeck) {
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GameState(), "Tutorial");
  EXPECT_EQ(At(), Halfpipe::kStartPos);
  ASSERT_TRUE(rig.SkipTutorial());
  // Seeded with the text already showing, so "3" must be up as soon as the tutorial is skipped.
  std::vector<std::string> texts{MainText()};
  tw.StepUntil(
      [&] {
        // Only changes are recorded: a number that stays up for many frames makes one entry.
        if (MainText() != texts.back()) texts.push_back(MainText());
        return game->canClickNow();
      },
      Frames(6.f));
  EXPECT_EQ(texts, (std::vector<std::string>{"3", "2", "1", "Skate!"}));
  EXPECT_FALSE(Part("Canvas/MainText/Text").activeSelf());
  EXPECT_TRUE(game->skaterNow()->IsSkating()) << "the drop-in counts as a pass, so no spin at once";
  // Still by the deck on a "left" pass: a tap is ignored until the skater is below x 2.
  EXPECT_GT(At().x, Halfpipe::kLeftWindowX);
  rig.Tap({0.f, 0.f});
  EXPECT_FALSE(game->tapTakenNow());
  tw.StepFrames(30);
  // The drop-in starts on the right deck and rolls left, so x must fall.
  EXPECT_LT(At().x, Halfpipe::kStartPos.x);
}

TEST_F(SkateTest, ATrickOnTheWallScoresAtTheLipAndSpeedsTheRide) {
  UntilRide();
  ASSERT_TRUE(UntilOnWall());
  rig.Tap({0.f, 0.f});
  EXPECT_FALSE(game->canClickNow());
  rig.Tap({0.f, 0.f});  // a second tap in the same pass does nothing
  ASSERT_TRUE(UntilLanded());
  EXPECT_EQ(rig.gl().Count("AddScore(100)"), 1);
  EXPECT_FLOAT_EQ(game->speedNow(), 1.3f);
  EXPECT_EQ(game->pass(), "right");
  // Frame 4 is the riding pose mirrored.
  EXPECT_EQ(game->spriteIndexNow(), 4) << "a left pass's trick lands facing left";
  // All three clips scale their playback by the animator's "Speed", so the game's own number has
  // no effect on the ride unless it is passed on.
  EXPECT_FLOAT_EQ(game->skaterNow()->anim()->GetFloat("Speed"), 1.3f);
  EXPECT_TRUE(game->canClickNow());
}

TEST_F(SkateTest, TricksSpeedTheRideUpToTwoAndNoFurther) {
  UntilRide();
  std::vector<float> speeds;
  for (int i = 0; i < 4; ++i) {
    Trick();
    speeds.push_back(game->speedNow());
  }
  ASSERT_EQ(speeds.size(), 4u);
  // Each trick multiplies the speed by 1.3 up to a ceiling of 2: 1.3, then 1.69, then 2.197 cut to
  // 2, where it stays.
  EXPECT_FLOAT_EQ(speeds[0], 1.3f);
  EXPECT_FLOAT_EQ(speeds[1], 1.69f);
  EXPECT_FLOAT_EQ(speeds[2], 2.f);
  EXPECT_FLOAT_EQ(speeds[3], 2.f);
  EXPECT_EQ(rig.gl().Count("AddScore(100)"), 4);
  EXPECT_EQ(game->GetLives(), 3);
}

TEST_F(SkateTest, PassesWithoutATapSlowTheRideWarnThenTheSkaterFallsInTheMiddle) {
  UntilRide();
  ASSERT_TRUE(UntilLanded());
  // Each pass without a tap multiplies the speed by 0.85: 0.85, 0.7225, 0.614125. The second
  // brings the warning and the third the fall.
  EXPECT_FLOAT_EQ(game->speedNow(), 0.85f);
  EXPECT_NE(MainText(), "Hurry up!");
  ASSERT_TRUE(UntilLanded());
  EXPECT_FLOAT_EQ(game->speedNow(), 0.7225f);
  EXPECT_EQ(MainText(), "Hurry up!");
  EXPECT_TRUE(game->canClickNow());
  ASSERT_TRUE(UntilLanded());
  EXPECT_NEAR(game->speedNow(), 0.614125f, 1e-5f);
  EXPECT_FALSE(game->canClickNow()) << "taps stay off through the slow fall";
  // The third landing costs nothing yet; the life goes only when the skater falls later in that
  // pass.
  EXPECT_EQ(game->GetLives(), 3);
  ASSERT_TRUE(tw.StepUntil([this] { return game->GetLives() == 2; }, Frames(10.f)));
  EXPECT_EQ(rig.gl().Count("AddScore(100)"), 0);
  // Hearts are named from 1, so with two lives left the third is the one switched off.
  EXPECT_FALSE(Part("Hearts/3").activeSelf());
  // After the fade the ride restarts from the deck at speed 1, a "left" pass again.
  ASSERT_TRUE(tw.StepUntil([this] { return At() == Halfpipe::kStartPos; }, Frames(3.f)));
  EXPECT_FLOAT_EQ(game->speedNow(), 1.f);
  EXPECT_EQ(game->pass(), "left");
  // A restart runs the countdown again before the ride.
  EXPECT_EQ(MainText(), "3");
}

TEST_F(SkateTest, ATapInTheBottomMakesTheSkaterFallAndMissesThePrizes) {
  UntilRide();
  ASSERT_TRUE(UntilLanded());  // a plain jump; a prize waits at the next lip
  game->SpawnCoin("");
  ASSERT_TRUE(UntilInBottom());
  rig.Tap({0.f, 0.f});
  EXPECT_FALSE(game->canClickNow());
  EXPECT_EQ(game->spriteIndexNow(), Halfpipe::kFallRight) << "a right pass falls its own way";
  ASSERT_TRUE(tw.StepUntil([this] { return game->GetLives() == 2; }, Frames(3.f)));
  EXPECT_EQ(Sounded("lostlife"), 1);
  // The coin was asked for after the landing and the fall came before another jump, so it was
  // never placed and can't count as missed.
  EXPECT_EQ(rig.gl().missedCoins, 0) << "no coin yet: prizes are placed only during a jump";
  // The restart takes the "left" rules whatever pass the fall ended.
  ASSERT_TRUE(tw.StepUntil([this] { return At() == Halfpipe::kStartPos; }, Frames(3.f)));
  EXPECT_EQ(game->pass(), "left");
  EXPECT_EQ(game->spriteIndexNow(), 0);
  EXPECT_EQ(Part("Skater").GetComponent<SpriteRenderer>()->color, Color::white());
}

TEST_F(SkateTest, ATapExactlyOnTheLineOrdersTheTrick) {
  UntilRide();
  ASSERT_TRUE(UntilOnWall());
  // With the animator running, the next frame's clip would overwrite the position set by hand
  // below.
  game->skaterNow()->anim()->SetEnabled(false);
  // Exactly kBottomY must count as the wall, not the bottom; x 0 is inside the window of the
  // first, "left" pass.
  Part("Skater").transform().localPosition = {0.f, Halfpipe::kBottomY, 0.f};
  rig.Tap({0.f, 0.f});
  tw.StepFrames(1);
  EXPECT_TRUE(game->tapTakenNow());
  EXPECT_NE(game->spriteIndexNow(), Halfpipe::kFallLeft);
  EXPECT_EQ(game->GetLives(), 3);
}

// ---------------------------------------------------------------- prizes

TEST_F(SkateTest, APrizeWaitsAtTheNextLipALeftOverJumpLeavesItATrickThereWinsIt) {
  UntilRide();
  game->SpawnCoin("fake");
  game->SpawnPowerup("Points");
  EXPECT_FALSE(game->spawnedCoin) << "placed only during a jump";
  ASSERT_TRUE(tw.StepUntil([this] { return Game::Alive(game->spawnedCoin); }, Frames(8.f)));
  GameObject& coin = *game->spawnedCoin.Get();
  // The holders are named for the pass that ends at them: "LeftPower" hangs over the right lip and
  // "RightPower" over the left. During the jump that ends a "left" pass, prizes go to
  // "RightPower", where the next pass ends.
  EXPECT_EQ(coin.transform().parent()->gameObject().name, "RightPower");
  EXPECT_EQ(game->spawnedPower->transform().parent()->gameObject().name, "RightPower");
  // A coin and a power-up placed together stand 0.3 to either side of their holder.
  EXPECT_FLOAT_EQ(coin.transform().localPosition.x, -0.3f);
  EXPECT_FLOAT_EQ(game->spawnedPower->transform().localPosition.x, 0.3f);
  EXPECT_EQ(coin.GetComponent<SpriteRenderer>()->sortingLayerName, "TV1");
  ASSERT_TRUE(UntilLanded());
  Trick();  // the right pass ends at the lip that holds them
  EXPECT_EQ(rig.gl().fakeCollects, 1);
  EXPECT_EQ(rig.gl().powerupsStarted, std::vector<std::string>{"Points"});
  EXPECT_FALSE(game->spawnedCoin);
  EXPECT_EQ(game->coinFake, "");
}

TEST_F(SkateTest, AFallMissesEveryPlacedPrize) {
  UntilRide();
  game->SpawnCoin("");
  ASSERT_TRUE(UntilLanded());
  ASSERT_TRUE(game->spawnedCoin);
  ASSERT_TRUE(UntilInBottom());
  rig.Tap({0.f, 0.f});
  ASSERT_TRUE(tw.StepUntil([this] { return game->GetLives() == 2; }, Frames(3.f)));
  // This coin was placed during the jump, so unlike one still waiting to be placed it counts as
  // missed.
  EXPECT_EQ(rig.gl().missedCoins, 1);
  EXPECT_FALSE(game->spawnedCoin);
}

// ---------------------------------------------------------------- lives

TEST_F(SkateTest, TheLastFallEndsTheRunOnlyAfterItsFade) {
  UntilRide();
  game->SetLives(1);
  ASSERT_TRUE(UntilInBottom());
  rig.Tap({0.f, 0.f});
  ASSERT_TRUE(tw.StepUntil([this] { return game->GetLives() == 0; }, Frames(3.f)));
  EXPECT_EQ(rig.gl().gameOvers, 0);
  // Stops 0.1 seconds short of the fade's end; the 0.2 after it goes 0.1 past, so the two checks
  // bracket the moment the run ends.
  rig.AdvanceSeconds(Halfpipe::kFadeTime - 0.1f);
  EXPECT_EQ(rig.gl().gameOvers, 0);
  rig.AdvanceSeconds(0.2f);
  EXPECT_EQ(rig.gl().gameOvers, 1);
}

TEST_F(SkateTest, AnExtraLifeShowsItsHeartAndNoneIsAddedAtFullLives) {
  UntilRide();
  game->ExtraLife();
  EXPECT_EQ(game->GetLives(), 3);
  game->SetLives(1);
  // The hearts are switched off by hand to match one life, so that the second can be seen coming
  // back.
  Part("Hearts/2").SetActive(false);
  Part("Hearts/3").SetActive(false);
  game->flashLifeWarningCR = game->StartRoutine(game->FlashLifeWarning());
  game->ExtraLife();
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_TRUE(Part("Hearts/2").activeSelf());
  EXPECT_FALSE(Part("Hearts/3").activeSelf());
  // Gaining a life must also end the low-life warning started above and clear its handle.
  EXPECT_FALSE(game->flashLifeWarningCR);
}

// ---------------------------------------------------------------- jumps at any frame rate

struct RateCase {
  const char* label;
  float frameStep;
  // Scales game time but not the number of frames, so the step limits below are divided by it: 20
  // becomes 40 at 0.5 and 12.5 at 1.6.
  float timeScale;
};
class SkateAtRate : public SkateTest, public ::testing::WithParamInterface<RateCase> {
 protected:
  SkateAtRate() : SkateTest(GetParam().frameStep) {}
};

TEST_P(SkateAtRate, EveryJumpLands) {
  UntilRide();
  Time::timeScale = GetParam().timeScale;
  // A plain jump, then a trick: both come down on their landing points.
  ASSERT_TRUE(tw.StepUntil([this] { return game->pass() == "right"; }, Frames(20.f / GetParam().timeScale)));
  // Written out here because the limit inside UntilOnWall takes no account of the time scale.
  ASSERT_TRUE(tw.StepUntil([this] { return game->canClickNow() && At().x > Halfpipe::kRightWindowX && At().y > 0.f; },
                           Frames(20.f / GetParam().timeScale)));
  rig.Tap({0.f, 0.f});
  ASSERT_TRUE(tw.StepUntil([this] { return game->pass() == "left"; }, Frames(30.f / GetParam().timeScale)));
  // The plain jump scores nothing, so the trick's award is the only one.
  EXPECT_EQ(rig.gl().Count("AddScore(100)"), 1);
}

TEST_P(SkateAtRate, TheSlowFallComesWhateverTheFramesSkip) {
  UntilRide();
  Time::timeScale = GetParam().timeScale;
  const float scale = GetParam().timeScale;
  ASSERT_TRUE(tw.StepUntil([this] { return game->speedNow() < Halfpipe::kFallBelow; }, Frames(40.f / scale)));
  // A long frame can carry the skater across the middle without ever showing it there, so the fall
  // must come from having passed the middle, not from standing on it.
  EXPECT_TRUE(tw.StepUntil([this] { return game->GetLives() == 2; }, Frames(12.f / scale)));
}

// A frame covers from 0.0005 seconds of game time (0.001 at scale 0.5) to 0.4 (0.25 at 1.6). The
// label becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Tables, SkateAtRate,
                         ::testing::Values(RateCase{"SlowAtAThousandFramesASecond", 1.f / 1000.f, 0.5f},
                                           RateCase{"QuarterSecondFrames", 0.25f, 1.f},
                                           RateCase{"QuarterSecondFramesAtALevelsSpeed", 0.25f, 1.6f}),
                         [](const auto& p) { return p.param.label; });

// ---------------------------------------------------------------- two screens and a picture

TEST_F(SkateTest, APictureOfATrickIsWritten) {
  rig.DrawThisScreen();
  UntilRide();
  ASSERT_TRUE(UntilLanded());
  game->SpawnCoin("");
  ASSERT_TRUE(UntilOnWall());
  rig.Tap({0.f, 0.f});
  ASSERT_TRUE(tw.StepUntil([this] { return !game->skaterNow()->IsSkating(); }, Frames(5.f)));
  // Lets the jump run on from the lip, so the picture shows the skater in the air.
  rig.AdvanceSeconds(0.35f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "time_to_skate.png"), "");
}

TEST_F(SkateTest, TwoRidesOnStackedScreensKeepToThemselves) {
  ScreenRig below(rig, 2);
  auto* other = static_cast<Halfpipe*>(below.Place("Time To Skate"));
  ASSERT_NE(other, nullptr);
  UntilRide();
  ASSERT_TRUE(UntilInBottom());
  rig.Tap({0.f, 0.f});
  ASSERT_TRUE(tw.StepUntil([this] { return game->GetLives() == 2; }, Frames(3.f)));
  EXPECT_EQ(other->GetLives(), 3);
  // The other ride may be in its drop-in or already taking taps; either way the fall on the first
  // screen hasn't stopped it.
  EXPECT_TRUE(other->canClickNow() || other->skaterNow()->IsSkating());
  EXPECT_EQ(other->speedNow(), 1.f);
}

}  // namespace
}  // namespace qv
