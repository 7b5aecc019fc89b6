/*
 * Plays the boxing game on a test screen by tapping and stepping time, then checks the game's
 * accessors, the parts in the scene, the sounds played and the calls recorded by rig.gl(). Most
 * tests begin with UntilFight, since taps do nothing before the opponent has reached the middle.
 * From there Land wears the opponent down, GuardUntil lets time pass behind a raised guard, and
 * TakeAPunch lets a blow through. Blocks and wind-ups are drawn by the game, so the helpers wait
 * for a state with a time limit instead of counting on fixed moments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/sports/boxing/boxing.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

// Three and minus three lie well outside the 1.525 at which the TapZones cases start to punch, and
// zero lies between, so these taps mean punch left, punch right and guard.
constexpr Vector2 kLeft{-3.f, 0.f};
constexpr Vector2 kRight{3.f, 0.f};
constexpr Vector2 kMiddle{0.f, 0.f};

class BoxingTest : public GameOnScreenTest<Boxing> {
 protected:
  BoxingTest() : GameOnScreenTest(RegisterBoxingGame, "Boxing") {}

  std::string TextOf(std::string_view path) const { return Part(path).GetComponent<Text>()->text; }
  std::string PlayerState() const { return Part("Player").GetComponent<Animator>()->GetCurrentStateInfo(0).name; }
  std::string EnemyState() const { return Part("Enemy").GetComponent<Animator>()->GetCurrentStateInfo(0).name; }
  Vector3 EnemyAt() const { return Part("Enemy").transform().localPosition; }
  // The bars shrink by the vertical scale of their "Fill" child, so the value read here can be
  // compared directly with a health between 0 and 1.
  float FillOf(std::string_view bar) const { return Part(std::string(bar) + "/Fill").transform().localScale.y; }

  /// Play has started and the first opponent stands in the middle, the clock running.
  void UntilFight() {
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's later
    // checks still run and may fail as a consequence.
    ASSERT_TRUE(rig.SkipTutorial());
    ASSERT_TRUE(tw.StepUntil([this] { return game->canClickNow(); }, Frames(5.f)));
  }
  /// Steps until the opponent is open to a punch and the player's last punch has ended.
  bool UntilOpen(float maxSeconds = 10.f) {
    // Waiting for the player's own punch matters as much as waiting for the opponent: a side tap
    // made during a punch is dropped, so the next hit would be missing.
    return tw.StepUntil(
        [this] { return !game->enemyBlockingNow() && !game->enemyIsPunchingNow() && !game->isPunchingNow(); },
        Frames(maxSeconds));
  }
  /// Lands `count` punches, each while the opponent is open.
  void Land(int count) {
    // Even turns punch left and odd ones right, so Land(3) taps left, right, left. The opponent
    // must have health left for each punch, because every tap has to lower it.
    for (int i = 0; i < count; ++i) {
      ASSERT_TRUE(UntilOpen()) << "punch " << i;
      ASSERT_TRUE(game->canClickNow());
      const float before = game->enemyHealthNow();
      rig.Tap(i % 2 ? kRight : kLeft);
      // Health is read straight after the tap with no further step here, so the damage has to be
      // done by the time Tap returns, not at the end of the punch.
      ASSERT_LT(game->enemyHealthNow(), before) << "punch " << i;
    }
  }
  /// Keeps the guard up (each middle tap restarts it) until `done`.
  bool GuardUntil(const std::function<bool()>& done, float maxSeconds) {
    // Taps fall on the first frame and then every two seconds. That gap must stay shorter than
    // Boxing::kGuardTime, or the guard would drop between taps. The condition is tested before the
    // tap, so no extra tap follows once it holds.
    for (int f = 0; f < Frames(maxSeconds); ++f) {
      if (done()) return true;
      if (f % Frames(2.f) == 0) rig.Tap(kMiddle);
      tw.StepFrames(1);
    }
    // The last pass steps a frame after its own check, so the condition is asked once more to
    // count a change made by that frame.
    return done();
  }
  /// Steps through the opponent's next punch with the guard down.
  void TakeAPunch() {
    // A lower life count is the only sign watched, so a timeout would end the wait as well as a
    // punch.
    const int lives = game->GetLives();
    ASSERT_TRUE(tw.StepUntil([&] { return game->GetLives() < lives; }, Frames(30.f)));
  }
};

// ---------------------------------------------------------------- the bout's phases

TEST_F(BoxingTest, TheOpponentWaitsHiddenUntilTheLayerThenWalksInAfterTheTutorial) {
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GameState(), "Tutorial");
  EXPECT_FALSE(Part("EnemyHealth").activeSelf());
  EXPECT_FALSE(Part("Canvas/CountDown").activeSelf());
  // The opponent is shown only after its sorting layer is known, so the checks on it come after
  // these steps and not right after setup.
  tw.StepFrames(2);
  EXPECT_TRUE(Part("Enemy").activeSelf()) << "shown once the screen's layer is known";
  EXPECT_EQ(Part("Enemy").GetComponent<SpriteRenderer>()->sortingLayerName, "TV2");
  EXPECT_FLOAT_EQ(EnemyAt().x, Boxing::kEnemyEntryX);

  ASSERT_TRUE(rig.SkipTutorial());
  EXPECT_TRUE(game->gameStartedNow());
  EXPECT_FALSE(game->canClickNow());
  rig.AdvanceSeconds(1.f);
  // One second of walking takes kWalkSpeed off the entry position, as this opponent comes in from
  // the positive side; the 0.1 absorbs the rounding to whole frames.
  EXPECT_NEAR(EnemyAt().x, Boxing::kEnemyEntryX - Boxing::kWalkSpeed, 0.1f);
  rig.Tap(kLeft);
  EXPECT_FALSE(game->isPunchingNow()) << "no taps during the walk-in";

  ASSERT_TRUE(tw.StepUntil([this] { return game->canClickNow(); }, Frames(2.f)));
  // The comparison is exact, so the walk has to finish on the middle itself and not a fraction of
  // a step beside it.
  EXPECT_EQ(EnemyAt(), Vector3(0.f, 0.f, 0.f));
  EXPECT_TRUE(Part("EnemyHealth").activeSelf());
  EXPECT_TRUE(Part("Canvas/CountDown").activeSelf());
  EXPECT_EQ(TextOf("Canvas/CountDown/Count"), "45");
  EXPECT_TRUE(game->canSpawnPowerupNow());
  EXPECT_TRUE(game->enemyBlockRoutine()) << "an opponent always blocks at least twice before it punches";
  EXPECT_GE(game->blocksDrawn(), 2);
  EXPECT_LE(game->blocksDrawn(), 3);
}

// One row of the tap table: where to tap and the animator state expected. The label becomes part
// of the test's name, so it must be unique and made of letters and digits.
struct TapCase {
  const char* label;
  float x;
  const char* state;
};
// The parameter interface is mixed in beside BoxingTest because the fixture already brings the
// test base class; TestWithParam would bring a second one.
class TapZones : public BoxingTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapZones, PunchOnTheSidesGuardBetween) {
  UntilFight();
  // The height of -2 differs from the zero used by the shared tap points; the expected state
  // changes with x alone.
  rig.Tap({GetParam().x, -2.f});
  tw.StepFrames(1);
  EXPECT_EQ(PlayerState(), GetParam().state);
  // Wrapping the state in std::string makes this compare the text; two plain char pointers would
  // compare addresses.
  EXPECT_EQ(game->isBlockingNow(), std::string(GetParam().state) == "Block");
}

// The rows pin the border from both sides: 1.525 itself still punches, while 1.52 already guards,
// and the left side mirrors it.
INSTANTIATE_TEST_SUITE_P(Tables, TapZones,
                         ::testing::Values(TapCase{"LeftEdge", -1.525f, "PunchLeft"}, TapCase{"FarLeft", -4.5f, "PunchLeft"},
                                           TapCase{"RightEdge", 1.525f, "PunchRight"},
                                           TapCase{"JustInsideLeft", -1.52f, "Block"}, TapCase{"Middle", 0.f, "Block"},
                                           TapCase{"JustInsideRight", 1.52f, "Block"}),
                         [](const auto& p) { return p.param.label; });

// ---------------------------------------------------------------- the player's punches and guard

TEST_F(BoxingTest, TenLandedPunchesKnockTheOpponentOutAndTheNextOneComesIn) {
  UntilFight();
  Land(9);
  // Nine equal hits that leave 0.091 take 0.101 each, as 1 - 9 * 0.101 = 0.091. A tenth would
  // reach -0.01, which is why the health is later expected to be exactly 0.
  EXPECT_NEAR(game->enemyHealthNow(), 0.091f, 1e-4f);
  EXPECT_NEAR(FillOf("EnemyHealth"), 0.091f, 1e-4f);
  // A hit may sound as either cry, so only the sum is fixed.
  EXPECT_EQ(Sounded("ouchone") + Sounded("ouchtwo"), 9);
  Land(1);
  // Read right after the knockout, so that the frozen clock can be compared with it half a second
  // later.
  const std::string countBefore = TextOf("Canvas/CountDown/Count");
  EXPECT_EQ(game->enemyHealthNow(), 0.f);
  EXPECT_EQ(rig.gl().Count("AddScore(700)"), 1);
  EXPECT_FALSE(game->canClickNow());
  EXPECT_FALSE(game->clockRoutine());
  rig.AdvanceSeconds(0.5f);
  EXPECT_TRUE(Part("Canvas/CountDown").activeSelf()) << "the clock stays shown, frozen";
  EXPECT_EQ(TextOf("Canvas/CountDown/Count"), countBefore);
  EXPECT_LT(Part("Enemy").GetComponent<SpriteRenderer>()->color.a, 0.6f) << "fading";

  rig.AdvanceSeconds(0.55f);
  // The absolute value accepts an entry from either side, and the 0.2 allows for the steps walked
  // since the opponent was put there.
  EXPECT_GT(std::abs(EnemyAt().x), Boxing::kEnemyEntryX - 0.2f) << "a fresh opponent at a side";
  EXPECT_EQ(Part("Enemy").GetComponent<SpriteRenderer>()->color, Color::white());
  EXPECT_FALSE(Part("EnemyHealth").activeSelf());
  EXPECT_FLOAT_EQ(game->enemyHealthNow(), 1.f);
  ASSERT_TRUE(tw.StepUntil([this] { return game->canClickNow(); }, Frames(3.f)));
  EXPECT_EQ(TextOf("Canvas/CountDown/Count"), "45");
  EXPECT_FLOAT_EQ(FillOf("EnemyHealth"), 1.f);
  EXPECT_EQ(game->GetLives(), 3);
}

TEST_F(BoxingTest, APunchIntoABlockOrAWindUpOnlyThuds) {
  UntilFight();
  ASSERT_TRUE(tw.StepUntil([this] { return game->enemyBlockingNow(); }, Frames(5.f)));
  rig.Tap(kLeft);
  EXPECT_FLOAT_EQ(game->enemyHealthNow(), 1.f);
  EXPECT_EQ(Sounded("thud"), 1);
  // The wait stops when the wind-up begins, before that punch can meet the guard, so the thud
  // count is still 1 until the tap below adds the second.
  ASSERT_TRUE(GuardUntil([this] { return game->enemyIsPunchingNow(); }, 30.f));
  EXPECT_EQ(TextOf("Canvas/MainText/Text"), "Watch out!");
  tw.StepUntil([this] { return !game->isPunchingNow(); }, Frames(1.f));
  rig.Tap(kRight);
  EXPECT_TRUE(game->isPunchingNow());
  EXPECT_FLOAT_EQ(game->enemyHealthNow(), 1.f);
  EXPECT_EQ(Sounded("thud"), 2);
}

TEST_F(BoxingTest, ASideTapLowersTheGuardAndPunchesButNeverQueuesAPunch) {
  UntilFight();
  rig.Tap(kMiddle);
  tw.StepFrames(1);
  ASSERT_TRUE(game->isBlockingNow());
  rig.Tap(kLeft);
  EXPECT_FALSE(game->isBlockingNow());
  EXPECT_FALSE(game->guardRoutine());
  EXPECT_TRUE(game->isPunchingNow());
  // This tap falls within the first punch. If it were kept, a second punch would be running when
  // the first one's time is over, and the state would not be "Idle".
  rig.Tap(kRight);
  rig.AdvanceSeconds(Boxing::kPunchTime + 0.05f);
  EXPECT_FALSE(game->isPunchingNow()) << "the second tap did not queue a punch";
  EXPECT_EQ(PlayerState(), "Idle");
}

TEST_F(BoxingTest, AGuardTappedDuringAPunchGoesUpWhenThePunchEnds) {
  UntilFight();
  rig.Tap(kLeft);
  rig.AdvanceSeconds(0.2f);
  rig.Tap(kMiddle);
  EXPECT_FALSE(game->isBlockingNow());
  // Together with the 0.2 seconds already passed this makes kPunchTime + 0.05, just beyond the
  // punch. Unlike a side tap, the middle tap is remembered until then.
  rig.AdvanceSeconds(Boxing::kPunchTime - 0.2f + 0.05f);
  EXPECT_TRUE(game->isBlockingNow());
  EXPECT_EQ(PlayerState(), "Block");
}

TEST_F(BoxingTest, ANewerGuardReplacesTheRunningOneSoItIsNotLoweredEarly) {
  UntilFight();
  rig.Tap(kMiddle);
  rig.AdvanceSeconds(3.f);
  // The handle is kept so that the first guard can still be asked about after the second tap has
  // replaced it.
  const RoutineHandle first = game->guardRoutine();
  rig.Tap(kMiddle);
  EXPECT_FALSE(game->IsRunning(first));
  rig.AdvanceSeconds(1.5f);
  EXPECT_TRUE(game->isBlockingNow()) << "the first guard's end does not lower the second";
  // Counted from the second tap this is 1.5 + kGuardTime - 1.5 + 0.05, so the second guard runs
  // its full time from its own start.
  rig.AdvanceSeconds(Boxing::kGuardTime - 1.5f + 0.05f);
  EXPECT_FALSE(game->isBlockingNow());
  EXPECT_FALSE(game->guardRoutine());
}

// ---------------------------------------------------------------- the opponent's punches

TEST_F(BoxingTest, APunchMetByTheGuardScoresAndOneThatGetsThroughCostsALifeAndThePrizes) {
  UntilFight();
  ASSERT_TRUE(GuardUntil([this] { return rig.gl().Count("AddScore(200)") == 1; }, 30.f));
  EXPECT_EQ(game->GetLives(), 3);
  EXPECT_EQ(Sounded("thud"), 1);
  EXPECT_FLOAT_EQ(game->playerHealthNow(), 1.f);

  game->SpawnCoin("");
  game->SpawnPowerup("Slow");
  // The last guard tap may have been a moment ago, and TakeAPunch needs the guard down, so a whole
  // guard time is let pass first.
  rig.AdvanceSeconds(Boxing::kGuardTime);
  TakeAPunch();
  EXPECT_EQ(game->GetLives(), 2);
  // One punch through the guard takes 0.34 off a full bar.
  EXPECT_NEAR(game->playerHealthNow(), 0.66f, 1e-5f);
  EXPECT_NEAR(FillOf("PlayerHealth"), 0.66f, 1e-5f);
  EXPECT_EQ(rig.gl().missedCoins, 1);
  EXPECT_EQ(rig.gl().missedPowerups, 1);
  EXPECT_FALSE(game->spawnedCoin);
  EXPECT_EQ(Sounded("lostlife"), 1);
}

TEST_F(BoxingTest, ThreePunchesEmptyTheBarAndEndTheRunOnce) {
  UntilFight();
  for (int i = 0; i < 3; ++i) TakeAPunch();
  EXPECT_EQ(game->GetLives(), 0);
  // Exact zero is expected for health and fill alike, so no rounding remainder may be left in the
  // bar.
  EXPECT_EQ(game->playerHealthNow(), 0.f);
  EXPECT_EQ(FillOf("PlayerHealth"), 0.f);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  // The game plays on until the run removes it; later punches and timeouts end nothing again.
  rig.AdvanceSeconds(60.f);
  // The sixty seconds outlast a full 45-second clock, leaving room for a timeout as well as
  // further punches.
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_EQ(game->GetLives(), 0);
}

// ---------------------------------------------------------------- the clock

TEST_F(BoxingTest, ATimeoutCostsALifeWinsThePrizesAndBringsAFreshOpponent) {
  UntilFight();
  game->SpawnCoin("fake");
  game->SpawnPowerup("Points");
  tw.StepFrames(1);
  ASSERT_TRUE(game->spawnedCoin);
  bool hurried = false;
  // Guarding all the way keeps punches from costing lives, so the one life missing afterwards is
  // the timeout's.
  ASSERT_TRUE(GuardUntil(
      [&] {
        // The message may be replaced before the clock ends, so having seen it once is remembered
        // across frames.
        hurried = hurried || TextOf("Canvas/MainText/Text") == "Hurry Up";
        return !game->clockRoutine();
      },
      Boxing::kClockMaximum + 1.f));
  EXPECT_TRUE(hurried);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(rig.gl().Count("AddScore(700)"), 0);
  // The coin asked for as "fake" is counted apart from the ordinary ones, so this checks which
  // kind was won as well as that it was won.
  EXPECT_EQ(rig.gl().fakeCollects, 1);
  EXPECT_EQ(rig.gl().powerupsStarted, std::vector<std::string>{"Points"});
  EXPECT_FALSE(Part("Canvas/CountDown").activeSelf());
  EXPECT_EQ(TextOf("Canvas/CountDown/Count"), "0");
  EXPECT_EQ(Part("Canvas/CountDown/CountCircle").GetComponent<Image>()->fillAmount, 0.f);
  EXPECT_FALSE(game->canClickNow());
  EXPECT_FLOAT_EQ(game->playerHealthNow(), 1.f) << "a timeout leaves the bar";
  ASSERT_TRUE(tw.StepUntil([this] { return game->canClickNow(); }, Frames(4.f)));
  EXPECT_TRUE(Part("Canvas/CountDown").activeSelf());
  EXPECT_EQ(TextOf("Canvas/CountDown/Count"), "45");
}

// ---------------------------------------------------------------- prizes and lives

TEST_F(BoxingTest, PrizesRideTheOpponentAndAreWonAtTheKnockout) {
  // Asked for during the tutorial, the coin has to be held back and placed once the opponent
  // stands in the middle.
  game->SpawnCoin("");
  tw.StepFrames(2);
  EXPECT_FALSE(game->spawnedCoin) << "nothing is placed before the first opponent arrives";
  UntilFight();
  tw.StepFrames(1);
  ASSERT_TRUE(game->spawnedCoin);
  game->SpawnPowerup("CoinBag");
  // These references are good only while the prizes exist; the knockout below removes both, so
  // nothing may use them after it.
  GameObject& coin = *game->spawnedCoin.Get();
  GameObject& power = *game->spawnedPower.Get();
  EXPECT_EQ(coin.transform().parent()->gameObject().name, "PowerPos");
  EXPECT_EQ(coin.GetComponent<SpriteRenderer>()->sortingOrder, Boxing::kPrizeOrder);
  EXPECT_EQ(coin.GetComponent<SpriteRenderer>()->sortingLayerName, "TV2");
  // Two prizes share the opponent 0.6 apart, the later one above the middle and the earlier one
  // below it.
  EXPECT_FLOAT_EQ(power.transform().localPosition.y, 0.3f);
  EXPECT_FLOAT_EQ(coin.transform().localPosition.y, -0.3f);
  EXPECT_EQ(Sounded("coinspawn"), 1);
  EXPECT_EQ(Sounded("powerup"), 1);
  Land(10);
  EXPECT_EQ(rig.gl().coinsCollected, 1);
  EXPECT_EQ(rig.gl().powerupsStarted, std::vector<std::string>{"CoinBag"});
  EXPECT_FALSE(game->spawnedCoin);
  EXPECT_FALSE(game->spawnedPower);
}

TEST_F(BoxingTest, AnExtraLifeRefillsTheBarAndStopsTheLastLifeFlash) {
  UntilFight();
  TakeAPunch();
  TakeAPunch();
  // Two punches leave one life of three, which is when the warning flash runs.
  EXPECT_TRUE(game->IsRunning(game->flashLifeWarningCR));
  game->SpawnPowerup("Life");
  Land(10);
  EXPECT_EQ(game->GetLives(), 2);
  // Two lives show the same 0.66 as after a single punch, so the refill brings the bar back in
  // line with the lives.
  EXPECT_NEAR(game->playerHealthNow(), 0.66f, 1e-5f);
  EXPECT_FALSE(game->flashLifeWarningCR);
}

TEST_F(BoxingTest, ACycleCutShortGoesOnWithTheNextOpponent) {
  UntilFight();
  Land(9);
  // The knockout must interrupt a cycle that has made at least one block and is still running, or
  // no remainder would be carried over.
  ASSERT_TRUE(tw.StepUntil([this] { return game->blocksMade() >= 1 && game->enemyBlockRoutine(); }, Frames(20.f)));
  ASSERT_TRUE(UntilOpen());
  const int drawn = game->blocksDrawn();
  const int made = game->blocksMade();
  Land(1);
  ASSERT_EQ(game->enemyHealthNow(), 0.f);
  EXPECT_EQ(game->blocksDrawn(), drawn);
  EXPECT_EQ(game->blocksMade(), made);
  EXPECT_FALSE(game->enemyBlockRoutine());
  EXPECT_FALSE(game->enemyPunchRoutine());
  ASSERT_TRUE(tw.StepUntil([this] { return game->canClickNow(); }, Frames(4.f)));
  // The new opponent makes only the blocks left over before it winds up.
  int blocks = 0;
  bool wasBlocking = false;
  ASSERT_TRUE(GuardUntil(
      [&] {
        // Only the change from not blocking to blocking counts, since a block spans many frames:
        // off, on, on, off, on makes two. With three drawn and one made, two must be seen.
        if (game->enemyBlockingNow() && !wasBlocking) ++blocks;
        wasBlocking = game->enemyBlockingNow();
        return game->enemyIsPunchingNow();
      },
      20.f));
  EXPECT_EQ(blocks, drawn - made);
}

// ---------------------------------------------------------------- two screens and a picture

TEST_F(BoxingTest, APictureOfTheBoutIsWritten) {
  rig.DrawThisScreen();
  UntilFight();
  game->SpawnCoin("");
  // The picture is taken with the opponent winding up and the player's punch just begun, so both
  // are caught in action.
  ASSERT_TRUE(GuardUntil([this] { return game->enemyIsPunchingNow(); }, 30.f));
  rig.Tap(kLeft);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "boxing.png"), "");
}

TEST_F(BoxingTest, TwoBoutsOnStackedScreensKeepToThemselves) {
  ScreenRig below(rig, 3);
  // The cast does not check the type; the assertion after it catches only a null result, so the
  // name placed must be that of a Boxing game.
  auto* other = static_cast<Boxing*>(below.Place("Boxing"));
  ASSERT_NE(other, nullptr);
  UntilFight();
  // Both screens advance with the same steps, so the lower bout needs only a short further wait.
  ASSERT_TRUE(tw.StepUntil([&] { return other->canClickNow(); }, Frames(3.f)));
  game->SpawnCoin("");
  rig.Tap(kLeft);
  EXPECT_TRUE(game->isPunchingNow());
  EXPECT_FALSE(other->isPunchingNow());
  below.Tap(kMiddle);
  tw.StepFrames(1);
  EXPECT_TRUE(other->isBlockingNow());
  EXPECT_FALSE(game->isBlockingNow());
  EXPECT_FLOAT_EQ(other->enemyHealthNow(), 1.f);
  EXPECT_EQ(game->spawnedCoin->GetComponent<SpriteRenderer>()->sortingLayerName, "TV2");
  EXPECT_FALSE(other->spawnedCoin);
}

}  // namespace
}  // namespace qv
