/*
 * Plays the vaulter game on a simulated screen, stepping frames and tapping as a player would, and
 * checks the run-up, the vault, failures, prizes, lives and two screens side by side. The
 * fixture's helpers carry most tests: one skips the tutorial, one waits for the click line to come
 * near, one taps to plant and taps again to release, and one watches lives and the recorded score
 * calls for the result. An attempt is followed by a reset, so a test that plays another one first
 * waits for the next run-up. Results are read from scene objects, the game's own state and the
 * rig's call record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "games/sports/vaulter/vaulter.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

class VaulterTest : public GameOnScreenTest<Vaulter> {
 protected:
  VaulterTest() : GameOnScreenTest(RegisterVaulterGame, "Vaulter", 0) {}

  Vector3 RunnerWorld() const { return Part("Vaulter").transform().position(); }
  Vector3 Runner() const { return Part("Vaulter").transform().localPosition; }
  float MatX() const { return Part("Mat").transform().localPosition.x; }
  bool PromptShown() const { return Part("Mat/ClickLine/Text").activeSelf(); }

  // ASSERT_TRUE can only stand in a function returning void, and on failure it leaves this helper,
  // not the test that called it; the test is marked failed but its body runs on.
  void UntilPlay() { ASSERT_TRUE(rig.SkipTutorial()); }
  /// Steps until the click line is `ahead` scaled seconds of scrolling from the runner.
  bool UntilLineIn(float ahead) {
    return tw.StepUntil(
        [&] {
          // The line is a child of the mat, so its local x is added to the mat's to compare it
          // with the runner's. With `ahead` at 0.3 the wait ends once the gap is 0.3 * kRunSpeed
          // or less; at 0 it ends when the line has reached him.
          const float gap = Part("Mat/ClickLine").transform().localPosition.x + MatX() - Runner().x;
          return gap <= ahead * Vaulter::kRunSpeed;
        },
        Frames(40.f));
  }
  /// The attempt's end: points or a lost life.
  enum class Outcome { Cleared, Failed, None };
  Outcome UntilOutcome(float maxSeconds = 6.f) {
    // Both baselines are taken on entry, so a life or score that changed before the call is not
    // noticed. Call this before the result can have happened, or check the lives directly.
    const int lives = game->GetLives();
    const int points = rig.gl().Count("AddScore(200)");
    Outcome o = Outcome::None;
    tw.StepUntil(
        [&] {
          if (game->GetLives() < lives) o = Outcome::Failed;
          // Tested after the lost life, so a frame that shows both counts as Cleared.
          if (rig.gl().Count("AddScore(200)") > points) o = Outcome::Cleared;
          return o != Outcome::None;
        },
        Frames(maxSeconds));
    return o;
  }
  /// Plants `plantEarly` seconds before the line reaches the runner and lets go `hold` seconds later.
  Outcome Vault(float plantEarly, float hold) {
    // None here means the line never came near enough within the time limit, so no tap was made; a
    // later None means neither result came in time.
    if (!UntilLineIn(plantEarly)) return Outcome::None;
    rig.Tap({0.f, 0.f});
    rig.AdvanceSeconds(hold);
    rig.Tap({0.f, 0.f});
    return UntilOutcome();
  }
  /// Waits until the next attempt's run-up has begun.
  bool UntilNextRunUp() {
    // All three conditions are needed: taps are accepted, the jump is over, and the mat is back
    // beyond x 12, far to the right, which leaves the whole approach still to come.
    return tw.StepUntil([this] { return game->canClickNow() && !game->isJumpingNow() && MatX() > 12.f; }, Frames(12.f));
  }
};

constexpr float kGoodEarly = 0.3f;  // a plant just before the line
constexpr float kGoodHold = 1.3f;   // let go near the top of the swing

// ---------------------------------------------------------------- the run-up

TEST_F(VaulterTest, TheTrackWaitsHiddenUntilTheLayerThenScrollsOnceThePlayStarts) {
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GameState(), "Tutorial");
  EXPECT_EQ(Runner(), Vaulter::kRunnerStart);
  tw.StepFrames(2);
  EXPECT_TRUE(Part("Mat").activeSelf());
  EXPECT_EQ(Part("Mat/VaultBar").GetComponent<SpriteRenderer>()->sortingLayerName, "TV1");
  const float before = MatX();
  UntilPlay();
  EXPECT_TRUE(game->canClickNow());
  rig.AdvanceSeconds(1.f);
  // The mat moves and the runner stays, so one second of play takes kRunSpeed off the mat's x. The
  // tolerance leaves room for a small difference in frame timing.
  EXPECT_NEAR(MatX(), before - Vaulter::kRunSpeed * 1.f, 0.05f);
  EXPECT_NEAR(game->releaseDirection().x, 1.f, 1e-4f) << "straight ahead while he runs on the spot";
}

TEST_F(VaulterTest, ThePromptShowsWhileTheLineComesAndOneWarningWhenItGoesByThenTheRunPastFails) {
  UntilPlay();
  // The mat's x falls as it scrolls, so kPromptTo, the upper bound, is met first and shows the
  // prompt; kPromptFrom is met later and hides it. The extra frame after each wait lets the game
  // react to the new position.
  ASSERT_TRUE(tw.StepUntil([this] { return MatX() < Vaulter::kPromptTo; }, Frames(20.f)));
  tw.StepFrames(1);
  EXPECT_TRUE(PromptShown());
  ASSERT_TRUE(UntilLineIn(0.f));
  tw.StepFrames(2);
  EXPECT_FALSE(game->warningArmed()) << "the line went by without a planted pole";
  EXPECT_EQ(Sounded("Warning"), 1);
  ASSERT_TRUE(tw.StepUntil([this] { return MatX() < Vaulter::kPromptFrom; }, Frames(5.f)));
  tw.StepFrames(1);
  EXPECT_FALSE(PromptShown());
  EXPECT_EQ(UntilOutcome(10.f), Outcome::Failed);
  EXPECT_TRUE(game->isJumpingNow());
  EXPECT_FALSE(game->canClickNow());
  EXPECT_EQ(Sounded("Warning"), 1) << "one warning per attempt";
  // A plant and a release during the reset would fail a second time at once.
  rig.Tap({0.f, 0.f});
  rig.Tap({0.f, 0.f});
  tw.StepFrames(2);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(Sounded("lostlife"), 1);
}

// ---------------------------------------------------------------- the vault

TEST_F(VaulterTest, APlantAndAReleaseAtTheTopClearTheBarAndScore) {
  UntilPlay();
  // Both prizes are requested before the plant and given a frame to be placed, so that they are
  // already hanging at the bar when he flies over it.
  game->SpawnCoin("");
  game->SpawnPowerup("Slow");
  tw.StepFrames(1);
  ASSERT_TRUE(game->spawnedCoin);
  EXPECT_EQ(game->spawnedCoin->transform().parent()->gameObject().name, "PowerPos");
  ASSERT_TRUE(UntilLineIn(kGoodEarly));
  rig.Tap({0.f, 0.f});
  EXPECT_TRUE(game->isVaultingNow());
  rig.AdvanceSeconds(kGoodHold);
  // Read before the second tap, while he is still on the pole, because that tap ends the swing.
  const Vector2 dir = game->releaseDirection();
  EXPECT_GT(dir.y, 0.7f) << "the swing has turned the release upward";
  rig.Tap({0.f, 0.f});
  EXPECT_TRUE(game->isJumpingNow());
  EXPECT_FALSE(game->canClickNow());
  EXPECT_FALSE(Part("Vaulter/Pole").activeSelf());
  // Physics carries him only between the release and the result: the body is dynamic in flight and
  // kinematic again once the clear is scored, which is checked below.
  EXPECT_EQ(Part("Vaulter").GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
  ASSERT_EQ(UntilOutcome(), Outcome::Cleared);
  EXPECT_EQ(game->GetLives(), 3);
  EXPECT_EQ(rig.gl().coinsCollected, 1) << "won as he passed over the bar";
  EXPECT_EQ(rig.gl().powerupsStarted, std::vector<std::string>{"Slow"});
  EXPECT_EQ(Part("Vaulter").GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_TRUE(game->canSpawnPowerupNow()) << "a clear keeps the prizes open";
  ASSERT_TRUE(UntilNextRunUp());
  // The reset has to undo the whole attempt: runner at his start, scrolling at full run speed,
  // pole visible again and the mat's colour back to white after the fade.
  EXPECT_EQ(Runner(), Vaulter::kRunnerStart);
  EXPECT_FLOAT_EQ(game->levelSpeedNow(), Vaulter::kRunSpeed);
  EXPECT_TRUE(Part("Vaulter/Pole").activeSelf());
  EXPECT_EQ(Part("Mat").GetComponent<SpriteRenderer>()->color, Color::white());
}

TEST_F(VaulterTest, AnEarlyReleaseOrAPoleHeldToTheEndFails) {
  UntilPlay();
  // The same plant as a good vault but released after 0.3 s instead of 1.3 s, so only the release
  // time can be the cause of the failure.
  EXPECT_EQ(Vault(kGoodEarly, 0.3f), Outcome::Failed) << "let go too low";
  ASSERT_TRUE(UntilNextRunUp());
  ASSERT_TRUE(UntilLineIn(kGoodEarly));
  // No second tap follows: the attempt has to end by itself when the swing runs out.
  rig.Tap({0.f, 0.f});
  EXPECT_EQ(UntilOutcome(), Outcome::Failed) << "held to the end of the swing";
  EXPECT_FALSE(game->isVaultingNow());
  EXPECT_EQ(game->GetLives(), 1);
}

TEST_F(VaulterTest, AReleaseBeforeTheRunnerIsUpFailsAtOnce) {
  UntilPlay();
  rig.Tap({0.f, 0.f});
  rig.Tap({0.f, 0.f});
  // The lives are read straight after the second tap. UntilOutcome would not do here, since it
  // would take its baseline after the life had already gone.
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_FALSE(game->canClickNow());
}

TEST_F(VaulterTest, TapsDuringAFailuresResetCannotFailASecondTime) {
  UntilPlay();
  ASSERT_TRUE(UntilLineIn(kGoodEarly));
  rig.Tap({0.f, 0.f});
  ASSERT_EQ(UntilOutcome(), Outcome::Failed);  // the pole held to the end
  // Taps all through the reset (its pause and fade take two seconds).
  for (int i = 0; i < Frames(Vaulter::kPauseTime + Vaulter::kFadeTime - 0.1f); ++i) {
    if (i % 10 == 0) rig.Tap({0.f, 0.f});
    tw.StepFrames(1);
    ASSERT_FALSE(game->isVaultingNow()) << "planted again during the reset";
    ASSERT_EQ(Part("Vaulter").GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
  }
  EXPECT_EQ(game->GetLives(), 2) << "one attempt, one life";
  ASSERT_TRUE(UntilNextRunUp());
  // A further second of the new run-up gives any check left from the failed attempt time to take a
  // second life.
  rig.AdvanceSeconds(1.f);
  EXPECT_EQ(game->GetLives(), 2) << "no check of the failed attempt outlives it";
  EXPECT_EQ(rig.gl().Count("AddScore(200)"), 0);
}

TEST_F(VaulterTest, AnAttemptThatCameDownEarlyLeavesTheNextOneToItsOwnChecks) {
  UntilPlay();
  // Planted six seconds ahead, he lands while the bar is still far off. The good vault that
  // follows must then be judged on its own, ending with a score and no further life lost.
  EXPECT_EQ(Vault(6.f, 0.9f), Outcome::Failed) << "planted far too soon: down before the bar";
  ASSERT_TRUE(UntilNextRunUp());
  EXPECT_EQ(Vault(kGoodEarly, kGoodHold), Outcome::Cleared);
  EXPECT_EQ(game->GetLives(), 2);
}

// ---------------------------------------------------------------- prizes and lives

TEST_F(VaulterTest, AFailureMissesThePrizesAndClosesThemUntilTheResetEnds) {
  UntilPlay();
  game->SpawnCoin("fake");
  tw.StepFrames(1);
  EXPECT_EQ(Vault(kGoodEarly, 0.3f), Outcome::Failed);
  EXPECT_EQ(rig.gl().missedCoins, 0) << "a missed bonus coin is not reported";
  EXPECT_FALSE(game->spawnedCoin);
  EXPECT_EQ(game->coinFake, "");
  // The request is made while prizes are closed and is held, not dropped: the coin appears after
  // the reset without a second call.
  game->SpawnCoin("");
  tw.StepFrames(2);
  EXPECT_FALSE(game->spawnedCoin) << "nothing is placed during a failure's reset";
  ASSERT_TRUE(UntilNextRunUp());
  tw.StepFrames(1);
  EXPECT_TRUE(game->spawnedCoin);
}

TEST_F(VaulterTest, PrizesPlacedDuringAClearsResetRideTheMatBackAndWait) {
  UntilPlay();
  ASSERT_EQ(Vault(kGoodEarly, kGoodHold), Outcome::Cleared);
  // After a clear prizes stay open, so this coin is placed during the reset. It has to survive the
  // mat's return and the fade, and be collected by the next vault.
  game->SpawnCoin("");
  tw.StepFrames(1);
  ASSERT_TRUE(game->spawnedCoin);
  ASSERT_TRUE(UntilNextRunUp());
  EXPECT_TRUE(game->spawnedCoin);
  EXPECT_EQ(game->spawnedCoin->GetComponent<SpriteRenderer>()->color, Color::white()) << "the fade leaves prizes";
  EXPECT_EQ(Vault(kGoodEarly, kGoodHold), Outcome::Cleared);
  EXPECT_EQ(rig.gl().coinsCollected, 1);
}

TEST_F(VaulterTest, LostHeartsTurnGreyFromTheLastAndAnExtraLifeRefillsTheLowest) {
  const auto colours = [this] {
    std::vector<std::string> out;
    for (int i = 1; i <= 3; ++i) {
      const Color c = Part("Hearts/Heart" + std::to_string(i)).GetComponent<SpriteRenderer>()->color;
      // An unexpected colour becomes "?", so a mismatch shows up in the compared lists.
      out.push_back(c == HtmlColor("#E23B3B") ? "red" : c == HtmlColor("#857B7B") ? "grey" : "?");
    }
    return out;
  };
  EXPECT_EQ(colours(), (std::vector<std::string>{"red", "red", "red"}));
  game->LostLife();
  EXPECT_EQ(colours(), (std::vector<std::string>{"red", "red", "grey"}));
  game->LostLife();
  EXPECT_EQ(colours(), (std::vector<std::string>{"red", "grey", "grey"}));
  EXPECT_TRUE(game->flashLifeWarningCR);
  game->ExtraLife();
  EXPECT_EQ(colours(), (std::vector<std::string>{"red", "red", "grey"}));
  EXPECT_FALSE(game->flashLifeWarningCR);
  // The extra life brought the count back to two, so these two calls reach zero and end the game
  // once; the call after them must change nothing.
  game->LostLife();
  game->LostLife();
  EXPECT_EQ(rig.gl().gameOvers, 1);
  game->LostLife();
  EXPECT_EQ(rig.gl().gameOvers, 1) << "nothing ends the run twice";
}

// ---------------------------------------------------------------- two screens and a picture

TEST_F(VaulterTest, TwoVaultersOnStackedScreensFlyEachOnTheirOwn) {
  ScreenRig below(rig, 2);
  auto* other = static_cast<Vaulter*>(below.Place("Vaulter"));
  ASSERT_NE(other, nullptr);
  UntilPlay();
  // The same vault on both screens at once comes out the same, each body meeting only its own world.
  ASSERT_TRUE(UntilLineIn(kGoodEarly));
  rig.Tap({0.f, 0.f});
  below.Tap({0.f, 0.f});
  // Only the first rig is advanced, yet both games move on, so the two plants and the two releases
  // happen at matching times and the flights can be compared.
  rig.AdvanceSeconds(kGoodHold);
  rig.Tap({0.f, 0.f});
  below.Tap({0.f, 0.f});
  rig.AdvanceSeconds(0.4f);
  const Vector3 a = Part("Vaulter").transform().localPosition;
  const Vector3 b = other->transform().Find("Vaulter")->localPosition;
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_EQ(UntilOutcome(), Outcome::Cleared);
  // Both screens record into the same place, and the wait stops at the first new score, so a count
  // of two means that both vaults scored by then.
  EXPECT_EQ(rig.gl().Count("AddScore(200)"), 2);
}

TEST_F(VaulterTest, APictureOfAVaultIsWritten) {
  rig.DrawThisScreen();
  UntilPlay();
  game->SpawnCoin("");
  ASSERT_TRUE(UntilLineIn(kGoodEarly));
  rig.Tap({0.f, 0.f});
  rig.AdvanceSeconds(0.8f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "vaulter_swing.png"), "");
  // The hold is split around the picture: 0.8 s, then 1.3 - 0.8 = 0.5 s, so the release still
  // comes at kGoodHold and the vault clears.
  rig.AdvanceSeconds(kGoodHold - 0.8f);
  rig.Tap({0.f, 0.f});
  rig.AdvanceSeconds(0.3f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "vaulter_flight.png"), "");
  ASSERT_EQ(UntilOutcome(), Outcome::Cleared);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "vaulter_landed.png"), "");
}

}  // namespace
}  // namespace qv
