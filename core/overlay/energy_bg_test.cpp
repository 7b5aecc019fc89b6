// The game-over overlay in the play scene: the coin count-up, Collect and the page switch, the high
// score with the leaderboard and the sign-in offer, energy, play again, videos and the way to the menu.
#include "core/overlay/energy_bg_test_support.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "services/services.h"

namespace qv {
namespace {

using namespace overlay_layout;

/// Names a table's cases after their `name`.
struct ByName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& param) const {
    // The outer param is the test library's info object, the inner one the table row. Test names
    // take only letters and digits and must differ within a suite, so each row's name has to keep
    // to that.
    return param.param.name;
  }
};

// ---------------------------------------------------------------- the count-up

struct CountCase {
  const char* name;
  int coins;
  bool doubled;
  // The texts expected on the coin counter, in order, from the first one to the total.
  std::vector<std::string> shown;
};

struct CountUp : OverlayFixture, ::testing::WithParamInterface<CountCase> {};

// The step is a tenth of the total, at least 1, and the remainder is added at the end. For 25 the
// step is 2 and the remainder 1: the loop shows 0, 2 and so on to 22, then 24 + 1 gives 25, so 24
// is never seen. Seven doubled is 14, with step 1 and no remainder. With no coins the loop is
// skipped and 0 is shown once.
TEST_P(CountUp, ShowsEachStepUpToTheRunsTotal) {
  const CountCase& c = GetParam();
  Start({.doubleCoins = c.doubled});
  EndRun(c.coins);
  EXPECT_EQ(Record([] { return CoinShown(); }), c.shown);
  EXPECT_EQ(OverText("MainPage/Page1/CoinFoundText"),
            c.doubled ? EnergyBG::kCoinsCaptionDoubled : EnergyBG::kCoinsCaption);
  EXPECT_EQ(OverText("MainPage/Page1/CoinFoundText/Fill"), OverText("MainPage/Page1/CoinFoundText"));
  EXPECT_EQ(OverText("MainPage/Page1/CoinHolder/CoinAmount/CoinAmountFill"), CoinShown());
  // A run whose coins are doubled from the start has nothing left for a video to double, so its
  // button is off.
  EXPECT_EQ(OverButton("MainPage/Page1/AdButton")->interactable(), !c.doubled);
  EXPECT_FALSE(overlay().CountingUp());
}

INSTANTIATE_TEST_SUITE_P(Runs, CountUp,
                         ::testing::Values(CountCase{"NoCoins", 0, false, Counts({0})},
                                           CountCase{"TwentyFive", 25, false, CountsFrom(0, 22, 2, 25)},
                                           CountCase{"SevenDoubled", 7, true, CountsFrom(0, 13, 1, 14)}),
                         ByName());

// ---------------------------------------------------------------- Collect and the page switch

struct CollectCase {
  const char* name;
  int coins;
  /// Frames after the game over at which the press comes (-1: after the count-up).
  int collectAfter;
  /// Frames after the game over at which a "coins" video finishes (-1: none).
  int videoAfter;
  // What the player must gain on top of the 40 coins they start with.
  int total;
};

struct Collect : OverlayFixture, ::testing::WithParamInterface<CollectCase> {};

TEST_P(Collect, MovesExactlyTheRunsTotalToThePlayerThenTurnsThePage) {
  const CollectCase& c = GetParam();
  Start({.coins = 40});
  EndRun(c.coins);
  EnergyBG& e = overlay();
  int frame = 0;
  // Steps to a frame counted from the game over, not by a number of frames, so the video and the
  // Collect press share one origin.
  auto until = [&](int target) {
    for (; frame < target; ++frame) tw->StepFrames(1);
  };
  if (c.videoAfter >= 0) {
    until(c.videoAfter);
    Press(kAdButton);
    // The press counts as a frame too. With the video at 3 and Collect at 12, the frame is now 4
    // and eight more are stepped before Collect.
    ++frame;
  }
  if (c.collectAfter >= 0) {
    until(c.collectAfter);
  } else {
    ASSERT_TRUE(StepUntil([&] { return !e.CountingUp(); }, 5.f));
  }
  Press(kCollectButton);
  EXPECT_TRUE(e.CollectingCoins());
  // Page two is switched on only after AddCoinsToUser has saved the coins and page one has faded,
  // so waiting for it covers the whole transfer. CountDownShownCoins takes the same number of
  // steps, so the counter has reached 0 by then.
  ASSERT_TRUE(StepUntil([&] { return Shown(Over("MainPage/Page2")); }, 5.f));
  EXPECT_EQ(e.UserCoins(), 40 + c.total);
  EXPECT_EQ(profile().GetCoins(), 40 + c.total);
  EXPECT_EQ(CoinBarShown(), std::to_string(40 + c.total));
  EXPECT_EQ(CoinShown(), "0");
  EXPECT_FALSE(Shown(Over("MainPage/Page1")));
  // A second press and a late video change nothing.
  e.CollectCoins();
  e.DoubleCoins();
  // Collecting is still marked as under way after the page switch, which makes both calls return
  // at once. The extra second would bring out any transfer they had started.
  tw->AdvanceSeconds(1.f);
  EXPECT_EQ(e.UserCoins(), 40 + c.total);
  // Page two faded in to its own colours; page one has its own colours back for the next game over.
  EXPECT_EQ(Over("MainPage/Page2/PlayAgainButton")->GetComponent<Image>()->color.a, 1.f);
  // A fade-out ends by putting back the colour it began from, so the hidden page's fill must be
  // white here and not clear.
  EXPECT_EQ(Over("MainPage/Page1/ScoreText/Fill")->GetComponent<Text>()->color, Color::white());
}

INSTANTIATE_TEST_SUITE_P(Presses, Collect,
                         ::testing::Values(CollectCase{"NoCoins", 0, -1, -1, 0},
                                           CollectCase{"AfterTheCount", 25, -1, -1, 25},
                                           CollectCase{"DuringTheCount", 100, 3, -1, 100},
                                           CollectCase{"FiftyDoubledDuringTheCount", 50, -1, 2, 100},
                                           CollectCase{"HundredDoubledThenCollectedMidway", 100, 12, 3, 200}),
                         ByName());

// With 25 coins the step is 2 and the remainder 1. Twelve steps take the bar from 10 to 34 and the
// last coin makes it 35. The first step is added before the first wait, so the bar already reads
// 12 when recording starts.
TEST_F(OverlayFixture, CollectMovesTwentyFiveInStepsOfTwoAndALastOne) {
  Start({.coins = 10});
  EndRun(25);
  ASSERT_TRUE(StepUntil([&] { return !overlay().CountingUp(); }, 5.f));
  Press(kCollectButton);
  std::vector<std::string> bar = Record([] { return CoinBarShown(); });
  EXPECT_EQ(bar, CountsFrom(12, 34, 2, 35));
}

// CoinCollectCR shows a value and then adds the step, so coinAmount is one step ahead of the text
// when a video stops it. If 4 is shown, coinAmount is 6; toward 50 there are 44 left, the new step
// is 4, and the count goes 6, 10 and on to 46, then 50.
TEST_F(OverlayFixture, DoublingCountsOnFromWhatIsShownToTheDoubledTotal) {
  Start({});
  EndRun(25);
  tw->StepFrames(3);
  const int shown = std::stoi(CoinShown());
  // Makes sure the video arrives in the middle of a count and not before it has moved.
  EXPECT_GT(shown, 0);
  Press(kAdButton);
  ASSERT_EQ(fakes->video.shows, std::vector<std::string>{"rewardedVideo"});
  tw->StepFrames(2);
  EXPECT_EQ(overlay().CoinTarget(), 50);
  EXPECT_FALSE(OverButton("MainPage/Page1/AdButton")->interactable());
  EXPECT_EQ(OverText("MainPage/Page1/CoinFoundText"), EnergyBG::kCoinsCaptionDoubled);
  ASSERT_TRUE(StepUntil([&] { return !overlay().CountingUp(); }, 5.f));
  EXPECT_EQ(CoinShown(), "50");
  // A second video of the same run doubles nothing more, and is not even shown.
  overlay().WatchAdToDoubleCoins();
  overlay().DoubleCoins();
  tw->StepFrames(3);
  EXPECT_EQ(fakes->video.shows.size(), 1u);
  EXPECT_EQ(overlay().CoinTarget(), 50);
}

// ---------------------------------------------------------------- score and high score

struct ScoreCase {
  const char* name;
  int highScore;
  int points;
  bool isNew;
};

// The equal case guards the edge: matching the old high score is not a new one, so nothing is
// stored, reported or announced.
struct HighScore : OverlayFixture, ::testing::WithParamInterface<ScoreCase> {};

TEST_P(HighScore, OnlyAGreaterScoreIsStoredAndReported) {
  const ScoreCase& c = GetParam();
  Start({.highScore = c.highScore});
  // With the player signed in, a new high score goes straight to the leaderboard, and the sign-in
  // prompt must stay away.
  fakes->games.authenticated = true;
  EndRun(0, c.points);
  EXPECT_EQ(OverText("MainPage/Page1/ScoreText"), "Score: " + std::to_string(c.points));
  EXPECT_EQ(OverText("MainPage/Page1/ScoreText/Fill"), "Score: " + std::to_string(c.points));
  EXPECT_EQ(Shown(Over("MainPage/Page1/NewScore")), c.isNew);
  EXPECT_EQ(profile().GetHighScore(), c.isNew ? c.points : c.highScore);
  EXPECT_EQ(fakes->games.reportedScores.size(), c.isNew ? 1u : 0u);
  EXPECT_FALSE(Shown(Popup("SignInPrompt")));
}

INSTANTIATE_TEST_SUITE_P(Scores, HighScore,
                         ::testing::Values(ScoreCase{"Equal", 500, 500, false}, ScoreCase{"Lower", 900, 500, false},
                                           ScoreCase{"Greater", 500, 510, true}),
                         ByName());

struct SubmitCase {
  const char* name;
  Scripted report;
  const char* shown;
};

struct SignedInSubmit : OverlayFixture, ::testing::WithParamInterface<SubmitCase> {};

TEST_P(SignedInSubmit, ReportsToTheFirstLeaderboardAndSaysHowItWent) {
  const SubmitCase& c = GetParam();
  Start({.highScore = 100});
  fakes->games.authenticated = true;
  // The answer is held back by 3, so the waiting text can be checked first; the four frames
  // stepped below go past it.
  fakes->games.reportScore = {c.report, 3};
  EndRun(0, 300);
  ASSERT_EQ(fakes->games.reportedScores.size(), 1u);
  EXPECT_EQ(fakes->games.reportedScores[0].score, 300);
  // The signed-in path has its own leaderboard setting. The sign-in prompt reports to a different
  // one, checked in its own test.
  EXPECT_EQ(fakes->games.reportedScores[0].leaderboardId, Services::Config().highScoreLeaderboardId);
  EXPECT_TRUE(Shown(Over("MainPage/Page1/ScoreHolder/SubmittingScores")));
  EXPECT_EQ(OverText("MainPage/Page1/ScoreHolder/SubmittingScores"), "Submitting scores..");
  EXPECT_EQ(OverText("MainPage/Page1/ScoreHolder/SubmittingScores/Fill"), "Submitting scores..");
  tw->StepFrames(4);
  EXPECT_EQ(OverText("MainPage/Page1/ScoreHolder/SubmittingScores"), c.shown);
  EXPECT_EQ(OverText("MainPage/Page1/ScoreHolder/SubmittingScores/Fill"), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Answers, SignedInSubmit,
                         ::testing::Values(SubmitCase{"Taken", Scripted::Success, EnergyBG::kSubmitted},
                                           SubmitCase{"Refused", Scripted::Failure, EnergyBG::kSubmitFailed}),
                         ByName());

struct PromptCase {
  const char* name;
  Scripted signIn;
  Scripted report;
  bool refuse;
  /// What the prompt says last, or "" when it closes at once.
  const char* last;
  // How many scores must reach the leaderboard service. A report that fails still counts as 1; a
  // failed sign-in or a refusal gives 0.
  size_t reports;
};

struct SignInPrompt : OverlayFixture, ::testing::WithParamInterface<PromptCase> {};

// The table covers the ways out of the prompt: submitted, report failed, sign-in failed and
// refused. Whichever is taken, the prompt closes and the buttons it held work again, since a
// button left off would keep the player on page one.
TEST_P(SignInPrompt, SignsInSilentlyAndSubmitsOrClosesAndGivesTheButtonsBack) {
  const PromptCase& c = GetParam();
  Start({.highScore = 100});
  fakes->games.silentSignIn = {c.signIn, 2};
  fakes->games.reportScore = {c.report, 2};
  EndRun(0, 300);
  GameObject* prompt = Popup("SignInPrompt");
  ASSERT_TRUE(Shown(prompt));
  EXPECT_EQ(TextOf(Popup("SignInPrompt/MessageText")), EnergyBG::kSignInOffer);
  EXPECT_EQ(TextOf(Popup("SignInPrompt/MessageText/Fill")), EnergyBG::kSignInOffer);
  EXPECT_FALSE(OverButton("MainPage/Page1/CollectButton")->interactable());
  EXPECT_FALSE(OverButton("MainPage/Page1/AdButton")->interactable());
  // Of the four rows only the one that succeeds throughout meets this condition, so the picture is
  // taken once.
  if (c.report == Scripted::Success && !c.refuse && c.signIn == Scripted::Success) Shot("overlay-sign-in-offer");
  if (c.refuse) {
    Press(kNoThanksButton);
    EXPECT_FALSE(Shown(prompt));
  } else {
    Press(kSignInButton);
    overlay().SignInAndSubmit();  // a second press while the first is under way
    EXPECT_EQ(TextOf(Popup("SignInPrompt/MessageText")), EnergyBG::kSigningIn);
    // A single entry shows that the second call above started no sign-in of its own.
    EXPECT_EQ(fakes->games.authenticateCalls, std::vector<bool>{true});
    EXPECT_TRUE(fakes->games.debugLog);
    EXPECT_TRUE(fakes->games.activated);
    ASSERT_TRUE(fakes->games.initializedWith.has_value());
    EXPECT_TRUE(fakes->games.initializedWith->savedGamesEnabled);
    // Sign-in and report are each delayed by 2, one after the other, so six frames are enough for
    // the final message.
    tw->StepFrames(6);
    EXPECT_EQ(TextOf(Popup("SignInPrompt/MessageText")), c.last);
    EXPECT_EQ(TextOf(Popup("SignInPrompt/MessageText/Fill")), c.last);
    // The last message has to stay up long enough to be read: it is still there after 1.2 seconds
    // and gone by 1.7.
    tw->AdvanceSeconds(1.2f);
    EXPECT_TRUE(Shown(prompt));
    tw->AdvanceSeconds(0.5f);
    EXPECT_FALSE(Shown(prompt));
  }
  ASSERT_EQ(fakes->games.reportedScores.size(), c.reports);
  if (c.reports) {
    // This is the prompt's own leaderboard setting, not highScoreLeaderboardId, which a player
    // already signed in reports to.
    EXPECT_EQ(fakes->games.reportedScores[0].leaderboardId, Services::Config().promptLeaderboardId);
  }
  EXPECT_TRUE(OverButton("MainPage/Page1/CollectButton")->interactable());
  EXPECT_TRUE(OverButton("MainPage/Page1/AdButton")->interactable());
  // Signing in from this prompt leaves the profile's own mark unset, even when it succeeds.
  EXPECT_FALSE(profile().HasSignedIn());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SignInPrompt,
    ::testing::Values(
        PromptCase{"Submitted", Scripted::Success, Scripted::Success, false, EnergyBG::kPromptSubmitted, 1},
        PromptCase{"ReportFails", Scripted::Success, Scripted::Failure, false, EnergyBG::kPromptSubmitFailed, 1},
        PromptCase{"SignInFails", Scripted::Failure, Scripted::Success, false, EnergyBG::kCantSignIn, 0},
        PromptCase{"Refused", Scripted::Success, Scripted::Success, true, "", 0}),
    ByName());

// The prompt holds both buttons, but closing it must not simply turn both on: the video button
// depends on whether the coins are already doubled. The 4 coins of this run count up to 8.
TEST_F(OverlayFixture, ClosingThePromptLeavesTheVideoButtonOffOnceCoinsAreDoubled) {
  Start({.highScore = 100, .doubleCoins = true});
  EndRun(4, 300);
  ASSERT_TRUE(Shown(Popup("SignInPrompt")));
  Press(kNoThanksButton);
  EXPECT_TRUE(OverButton("MainPage/Page1/CollectButton")->interactable());
  EXPECT_FALSE(OverButton("MainPage/Page1/AdButton")->interactable());
  // Called directly, past the disabled button, to check that the overlay itself also refuses to
  // show a video.
  overlay().WatchAdToDoubleCoins();
  EXPECT_TRUE(fakes->video.shows.empty());
  ASSERT_TRUE(StepUntil([&] { return !overlay().CountingUp(); }, 5.f));
  EXPECT_EQ(CoinShown(), "8");
}

// ---------------------------------------------------------------- energy

TEST(EnergyTimerText, MinutesAndSecondsNeverSixty) {
  // Minutes are rounded down and seconds to the nearest. 1200.5 is 20 minutes and 0.5, which
  // rounds to 1 and reads 20:01; one frame less leaves about 0.48 and reads 20:00. For 119.6 the
  // 59.6 rounds to 60 and is held at 59, so it reads 01:59 and not 01:60. For -0.7 the minutes
  // come out negative and read 00, and the -1 second is raised to 0.
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{1200.5f - 1.f / 60.f, "20:00"}, {1200.5f, "20:01"}, {59.5f, "00:59"}, {59.4f, "00:59"},
               {58.5f, "00:59"},                {119.6f, "01:59"}, {61.f, "01:01"},  {0.f, "00:00"},
               {-0.3f, "00:00"},                {-0.7f, "00:00"},  {59.6f, "00:59"}, {119.7f, "01:59"},
               {65.49f, "01:05"},               {0.4f, "00:00"}};
  // One test walks the whole table, so the input is printed to tell which row failed.
  for (const auto& c : cases) EXPECT_EQ(EnergyBG::TimerText(c.seconds), c.text) << c.seconds;
}

struct GainCase {
  const char* name;
  int energy;
  bool watchAd;
  int after;
  float timer;  // < 0: left as it was
};

struct Gain : OverlayFixture, ::testing::WithParamInterface<GainCase> {};

// Calls GainEnergy directly, without a video service, to check its arithmetic and what it does to
// the timer in each branch.
TEST_P(Gain, OneUnitOrTwoForAVideoNeverAboveFive) {
  const GainCase& c = GetParam();
  Start({.energy = c.energy, .timer = 600.f});
  // Read after the start and not taken as 600, because the countdown may already have used some of
  // it.
  const float before = overlay().EnergyTimer();
  overlay().GainEnergy(c.watchAd);
  EXPECT_EQ(overlay().UserEnergy(), c.after);
  if (c.timer < 0.f) {
    EXPECT_NEAR(overlay().EnergyTimer(), before, 0.05f);
  } else {
    EXPECT_NEAR(overlay().EnergyTimer(), c.timer, 0.05f);
  }
  EXPECT_EQ(overlay().TimerRunning(), c.after < 5);
}

// A unit gained below full starts a whole wait of 1200.5, and reaching full that way sets 0. A
// video leaves the wait alone unless units are cut off: 3 + 2 is exactly 5 and keeps the timer, 4
// + 2 is over and clears it.
INSTANTIATE_TEST_SUITE_P(Energies, Gain,
                         ::testing::Values(GainCase{"ThreeToFour", 3, false, 4, 1200.5f},
                                           GainCase{"FourToFull", 4, false, 5, 0.f},
                                           GainCase{"TwoByVideo", 2, true, 4, -1.f},
                                           GainCase{"ThreeByVideo", 3, true, 5, -1.f},
                                           GainCase{"FourByVideo", 4, true, 5, 0.f}),
                         ByName());

TEST_F(OverlayFixture, PlayAgainFromFullEnergySpendsOneAndStartsTheTimer) {
  Start({.energy = 5});
  EndRun(0);
  EXPECT_FALSE(Shown(Over("BarButtons/EnergyBar/DropDown")));
  EXPECT_EQ(OverText("BarButtons/EnergyBar/EnergyText"), "5/5");
  CollectToPageTwo();
  tw->AdvanceSeconds(0.6f);
  Press(kPlayAgainButton);
  // The second press must cost nothing: PlayAgain returns while its routine is still waiting,
  // before it reaches LoseEnergy.
  Press(kPlayAgainButton);
  EXPECT_EQ(overlay().UserEnergy(), 4);
  EXPECT_NEAR(overlay().EnergyTimer(), 1200.5f, 0.1f);
  EXPECT_TRUE(Shown(Over("BarButtons/EnergyBar/DropDown")));
  // The wait starts at 1200.5, which alone would read 20:01. The countdown has already taken a
  // little off, so the text is 20:00.
  EXPECT_EQ(OverText("BarButtons/EnergyBar/DropDown/TimeText"), "20:00");
  EXPECT_EQ(OverText("BarButtons/EnergyBar/DropDown/TimeText/TimeTextFill"), "20:00");
  EXPECT_EQ(OverText("BarButtons/EnergyBar/EnergyText"), "4/5");
  // Four of five units give 4 / 5 = 0.8 of the width the bar started with.
  EXPECT_FLOAT_EQ(Over("BarButtons/EnergyBar/EnergySq")->transform().localScale.x, 0.8f);
  tw->AdvanceSeconds(0.5f);
  // Half a second on, the overlay is still up and PlayAgainCR still waiting, so this press must
  // not spend a unit either.
  Press(kPlayAgainButton);
  EXPECT_EQ(overlay().UserEnergy(), 4);
  ASSERT_TRUE(StepUntil([&] { return !gl().IsGameOver(); }, 2.f));
  EXPECT_FALSE(Shown(Over("")));
  EXPECT_TRUE(overlay().GameOverOff());
  EXPECT_EQ(overlay().UserEnergy(), 4);
  // Nothing is written until the energy goes back to the profile.
  EXPECT_EQ(profile().GetEnergy(), 5);
}

// The overlay hides its play-again button a second after the press, before the button's own hold
// of two seconds is over: the next game over's press still works, and a double press spends one unit.
TEST_F(OverlayFixture, ThePlayAgainHoldEndsWithTheOverlaySoTheNextGameOverPlaysAgain) {
  Start({.energy = 5});
  // Each round must end one unit lower. If the button's hold outlived the overlay, the press of
  // the second round would be lost and the energy would stay at 4.
  for (int expected : {4, 3}) {
    EndRun(0);
    CollectToPageTwo();
    tw->AdvanceSeconds(0.6f);
    Press(kPlayAgainButton);
    Press(kPlayAgainButton);
    EXPECT_EQ(overlay().UserEnergy(), expected);
    ASSERT_TRUE(StepUntil([&] { return !gl().IsGameOver(); }, 2.f));
  }
}

TEST_F(OverlayFixture, TheLastUnitGoesThenPlayAgainOpensTheEnergyShop) {
  // With 900 seconds on the timer no unit comes back during the test, so the 0 reached below stays
  // 0.
  Start({.energy = 1, .timer = 900.f});
  EndRun(0);
  CollectToPageTwo();
  overlay().PlayAgain();
  EXPECT_EQ(overlay().UserEnergy(), 0);
  ASSERT_TRUE(StepUntil([&] { return !gl().IsGameOver(); }, 2.f));
  EndRun(0);
  CollectToPageTwo();
  EXPECT_EQ(OverText("BarButtons/EnergyBar/EnergyText"), "0/5");
  Press(kPlayAgainButton);
  EXPECT_TRUE(Shown(Popup("EnergyShop")));
  Shot("overlay-energy-shop");
  EXPECT_EQ(overlay().UserEnergy(), 0);
  // Without energy PlayAgain opens the shop and returns before it starts its routine. Closing the
  // shop therefore leads back to the game over and not into a new run.
  EXPECT_FALSE(overlay().PlayAgainRunning());
  Press(kEnergyShopClose);
  EXPECT_FALSE(Shown(Popup("EnergyShop")));
  EXPECT_TRUE(gl().IsGameOver());
}

// The 0.2 seconds on the timer and the half second after it put the unit at about 0.7: not there
// at 0.4, there at 0.8.
TEST_F(OverlayFixture, ATimerRunningOutGivesAUnitHalfASecondLater) {
  Start({.energy = 4, .timer = 0.2f});
  EndRun(0);
  EXPECT_TRUE(Shown(Over("BarButtons/EnergyBar/DropDown")));
  tw->AdvanceSeconds(0.4f);
  EXPECT_EQ(overlay().UserEnergy(), 4);
  tw->AdvanceSeconds(0.4f);
  EXPECT_EQ(overlay().UserEnergy(), 5);
  EXPECT_EQ(overlay().EnergyTimer(), 0.f);
  EXPECT_FALSE(overlay().TimerRunning());
  EXPECT_FALSE(Shown(Over("BarButtons/EnergyBar/DropDown")));
  EXPECT_EQ(OverText("BarButtons/EnergyBar/EnergyText"), "5/5");
}

struct VideoCase {
  const char* name;
  int energy;
  int after;
  float timer;  // < 0: left as it was
};

struct EnergyVideo : OverlayFixture, ::testing::WithParamInterface<VideoCase> {};

// Takes the whole way from showing the video to its answer, where the Gain cases call GainEnergy
// themselves. The row that starts full matters as well: 5 + 2 is cut back to 5 and the timer
// becomes 0.
TEST_P(EnergyVideo, AFinishedVideoGivesTwoUnitsNeverAboveFive) {
  const VideoCase& c = GetParam();
  Start({.energy = c.energy, .timer = 600.f});
  EnergyBG& e = overlay();
  const float before = e.EnergyTimer();
  e.ShowRewardVideo(EnergyBG::kRewardEnergy);
  tw->StepFrames(2);
  EXPECT_EQ(e.UserEnergy(), c.after);
  if (c.timer < 0.f) {
    EXPECT_NEAR(e.EnergyTimer(), before, 0.1f);
  } else {
    // An exact match is possible here because a full bar runs no countdown. A timer that was left
    // alone needs the tolerance above.
    EXPECT_EQ(e.EnergyTimer(), c.timer);
  }
  // The pending reward is cleared once it is paid, so a later answer cannot pay it again.
  EXPECT_EQ(e.RewardType(), "");
  EXPECT_EQ(e.TimerRunning(), c.after < 5);
  // Nothing goes to the profile here.
  EXPECT_EQ(profile().GetEnergy(), c.energy);
}

INSTANTIATE_TEST_SUITE_P(Energies, EnergyVideo,
                         ::testing::Values(VideoCase{"FromTwo", 2, 4, -1.f}, VideoCase{"FromThree", 3, 5, -1.f},
                                           VideoCase{"FromFour", 4, 5, 0.f}, VideoCase{"FromFive", 5, 5, 0.f}),
                         ByName());

// A video that is cancelled or fails leaves its reward pending but unpaid. The finished one then
// pays once: 2 + 2 = 4, with nothing added for the two before it.
TEST_F(OverlayFixture, ASkippedVideoGivesNothingAndALaterFinishedOnePays) {
  Start({.energy = 2, .timer = 600.f});
  EnergyBG& e = overlay();
  for (Scripted outcome : {Scripted::Cancel, Scripted::Failure}) {
    fakes->video.show = {outcome, 1};
    e.ShowRewardVideo(EnergyBG::kRewardEnergy);
    tw->StepFrames(2);
    EXPECT_EQ(e.UserEnergy(), 2);
    EXPECT_EQ(e.RewardType(), EnergyBG::kRewardEnergy);
  }
  fakes->video.show = {Scripted::Success, 1};
  e.ShowRewardVideo(EnergyBG::kRewardEnergy);
  tw->StepFrames(2);
  EXPECT_EQ(e.UserEnergy(), 4);
  EXPECT_EQ(fakes->video.shows.size(), 3u);
  // Three videos were shown, but the service is set up only once.
  EXPECT_EQ(fakes->video.initializeCalls.size(), 1u);
  EXPECT_EQ(fakes->video.initializeCalls[0].gameId, Services::Config().adGameId);
  EXPECT_FALSE(fakes->video.initializeCalls[0].testMode);
}

TEST_F(OverlayFixture, NoVideoAnswerReachesAnOverlayThatIsGone) {
  Start({.energy = 2});
  EXPECT_EQ(fakes->video.listenerCount(), 1u);
  // The answer is delayed by 3, so the overlay is destroyed while the video is still under way,
  // and the five frames below carry the test past the moment of the answer.
  fakes->video.show = {Scripted::Success, 3};
  overlay().ShowRewardVideo(EnergyBG::kRewardEnergy);
  Destroy(&overlay());
  tw->StepFrames(5);
  // Only the component is destroyed; its object is still found in the scene, without an overlay on
  // it.
  EXPECT_EQ(GameObject::Find("GL")->GetComponent<EnergyBG>(), nullptr);
  EXPECT_EQ(fakes->video.listenerCount(), 0u);
}

TEST_F(OverlayFixture, RefillFillsAndWritesAtOnce) {
  Start({.energy = 1, .timer = 300.f, .coins = 50});
  EXPECT_TRUE(overlay().CanRefill());
  // The price may equal the balance: 50 coins pay for 50 but not for 51.
  EXPECT_TRUE(overlay().CanAfford(50));
  EXPECT_FALSE(overlay().CanAfford(51));
  overlay().RefillEnergy();
  // Read without a pause or a change of scene, because RefillEnergy saves by itself, unlike a unit
  // gained or spent.
  EXPECT_EQ(profile().GetEnergy(), 5);
  EXPECT_EQ(profile().GetTimer(), 0.f);
  EXPECT_FALSE(overlay().CanRefill());
  EXPECT_FALSE(overlay().TimerRunning());
}

// ---------------------------------------------------------------- the energy shop

Save SavedProfile() {
  // Reads the file and not the profile in memory, so a matching value proves it was written. A
  // file that is missing or cannot be read gives a default Save, and the checks then fail on its
  // values.
  auto bytes = ReadFileBytes(UserData::SavePath());
  if (!bytes) return Save{};
  auto r = DeserializeSave(*bytes);
  return r ? *r : Save{};
}

TEST_F(OverlayFixture, TheEnergyShopSellsARefillForTheOverlaysCoinsAndUsesIt) {
  Start({.energy = 1, .timer = 900.f, .coins = 100});
  PlayAgainWithoutEnergy();
  tw->StepFrames(1);
  auto usable = [](const char* path) { return Popup(path)->GetComponent<Button>()->interactable(); };
  constexpr const char* kUse = "EnergyShop/CoinHorizontal/CoinButton/UseButton";
  constexpr const char* kBuy = "EnergyShop/BuyOneRefill/Offer/BuyButton";
  constexpr const char* kVideo = "EnergyShop/WatchOneRefill/Offer/WatchButton";
  EXPECT_EQ(TextOf(Popup("EnergyShop/CoinHorizontal/RefillAmount")), "0");
  EXPECT_FALSE(usable(kUse));
  EXPECT_TRUE(usable(kBuy));
  EXPECT_TRUE(usable(kVideo));
  // Bought with the overlay's coins, paid at once and written with the refill in one go.
  Press(kEnergyShopBuy);
  // The first press took 80 of the 100 coins. The 20 left cannot pay again, so this one must
  // change neither the coins nor the refills.
  Press(kEnergyShopBuy);
  EXPECT_EQ(overlay().UserCoins(), 20);
  EXPECT_EQ(CoinBarShown(), "20");
  EXPECT_EQ(SavedProfile().coins, 20);
  EXPECT_EQ(SavedProfile().fullRefills, 1);
  EXPECT_EQ(TextOf(Popup("EnergyShop/CoinHorizontal/RefillAmount/RefillAmountFill")), "1");
  EXPECT_FALSE(usable(kBuy));
  EXPECT_TRUE(usable(kUse));
  Shot("overlay-energy-shop-bought");
  Press(kEnergyShopUse);
  EXPECT_EQ(overlay().UserEnergy(), 5);
  EXPECT_EQ(SavedProfile().energy, 5);
  EXPECT_EQ(SavedProfile().fullRefills, 0);
  EXPECT_FALSE(Shown(Over("BarButtons/EnergyBar/DropDown")));
  // The only refill is used and the bar is full, so there is nothing to use and nothing a video
  // could add.
  EXPECT_FALSE(usable(kUse));
  EXPECT_FALSE(usable(kVideo));
  Press(kEnergyShopClose);
  EXPECT_FALSE(Shown(Popup("EnergyShop")));
  tw->AdvanceSeconds(2.f);
  Press(kPlayAgainButton);
  EXPECT_EQ(overlay().UserEnergy(), 4);
}

TEST_F(OverlayFixture, EveryChangeOfEnergyInThePlaySceneKeepsTheNotificationTrue) {
  Start({.energy = 5});
  // Full energy has no unit to wait for, so nothing is scheduled at the start.
  EXPECT_TRUE(fakes->notifications.sent.empty());
  // The time is read by the wall clock: bounded by the clock before and after, so a slow machine
  // does not move the window.
  const int64_t before = LocalClock::Now().utcMicros;
  EndRunAndPlayAgain();
  const int64_t after = LocalClock::Now().utcMicros;
  FakeNotificationCenter& notes = fakes->notifications;
  ASSERT_EQ(notes.sent.size(), 1u);
  const int64_t fireTime = notes.sent.back().notification.fireTime.utcMicros;
  // Measured from the later clock reading the delay comes out at its shortest, so it is held
  // against the upper limit; measured from the earlier one it is at its longest and is held
  // against the lower. Dividing by 1e6 turns microseconds into seconds.
  EXPECT_LE(static_cast<double>(fireTime - after) / 1e6, 1200.5 + 1.0);
  EXPECT_GE(static_cast<double>(fireTime - before) / 1e6, 1200.5 - 1.0);
  EXPECT_EQ(profile().NotificationId(), notes.sent.back().id);
  // A finished video: energy full, the scheduled one goes and none comes.
  overlay().ShowRewardVideo(EnergyBG::kRewardEnergy);
  tw->StepFrames(2);
  ASSERT_EQ(overlay().UserEnergy(), 5);
  EXPECT_EQ(notes.CheckScheduledNotificationStatus(notes.sent.back().id), NotificationStatus::Unknown);
  EXPECT_EQ(notes.sent.size(), 1u);
  // An id of -1 in the profile stands for no notification, matching the one that was taken back.
  EXPECT_EQ(profile().NotificationId(), -1);
}

TEST_F(OverlayFixture, GoingToTheBackgroundSchedulesFromTheEnergyThereIsThen) {
  // The run's countdown follows the game speed; from the background on only the clock counts.
  Start({.energy = 3, .timer = 500.f});
  tw->Pause(true);
  FakeNotificationCenter& notes = fakes->notifications;
  ASSERT_EQ(notes.sent.size(), 1u);
  const double fireIn =
      static_cast<double>(notes.sent.back().notification.fireTime.utcMicros - LocalClock::Now().utcMicros) / 1e6;
  // The notification is for full energy, not for the next unit. From 3 of 5 two units are missing:
  // the first comes when the current timer ends and the second takes a whole wait of 1200.5, about
  // 1700 seconds in all.
  EXPECT_NEAR(fireIn, overlay().EnergyTimer() + 1200.5, 1.0);
  EXPECT_EQ(profile().NotificationId(), notes.sent.back().id);
}

// ---------------------------------------------------------------- game overs and leaving

TEST_F(OverlayFixture, AGameOverWhileTheOverlayShowsChangesNothing) {
  Start({});
  EndRun(6);
  ASSERT_TRUE(StepUntil([&] { return !overlay().CountingUp(); }, 5.f));
  // These calls repeat a game over by hand while one is on screen. The 99 differs from the run's
  // 6, so it would show up at once if it were accepted.
  overlay().ResetGameOver();
  overlay().CoinAmount(99);
  gl().GameOver();
  tw->AdvanceSeconds(1.5f);
  EXPECT_EQ(overlay().CoinTarget(), 6);
  EXPECT_EQ(CoinShown(), "6");
  CollectToPageTwo();
  EXPECT_EQ(overlay().UserCoins(), 6);
}

TEST_F(OverlayFixture, TheSecondGameOverShowsThatRunOnly) {
  Start({.highScore = 100});
  fakes->games.authenticated = true;
  EndRun(5, 300);
  EXPECT_TRUE(Shown(Over("MainPage/Page1/NewScore")));
  Press(kAdButton);
  tw->StepFrames(2);
  EXPECT_EQ(OverText("MainPage/Page1/CoinFoundText"), EnergyBG::kCoinsCaptionDoubled);
  CollectToPageTwo();
  EXPECT_EQ(overlay().UserCoins(), 10);
  overlay().PlayAgain();
  ASSERT_TRUE(StepUntil([&] { return !gl().IsGameOver(); }, 2.f));

  // A score of 100 is below the 300 just stored, so whatever the first game over left on screen
  // for its new high score must be gone.
  EndRun(3, 100);
  EXPECT_TRUE(Shown(Over("MainPage/Page1")));
  EXPECT_FALSE(Shown(Over("MainPage/Page2")));
  EXPECT_FALSE(Shown(Over("MainPage/Page1/NewScore")));
  EXPECT_FALSE(Shown(Over("MainPage/Page1/ScoreHolder/SubmittingScores")));
  // The label is hidden, yet its text must be back at the start too, or the next new high score
  // would open with the last run's answer.
  EXPECT_EQ(OverText("MainPage/Page1/ScoreHolder/SubmittingScores"), EnergyBG::kSubmitting);
  EXPECT_EQ(OverText("MainPage/Page1/ScoreText"), "Score: 100");
  EXPECT_EQ(OverText("MainPage/Page1/CoinFoundText"), EnergyBG::kCoinsCaption);
  // Doubling is allowed once per run and not once per scene, so the new run has its video button
  // back.
  EXPECT_TRUE(OverButton("MainPage/Page1/AdButton")->interactable());
  EXPECT_FALSE(overlay().GameOverOff());
  ASSERT_TRUE(StepUntil([&] { return !overlay().CountingUp(); }, 5.f));
  EXPECT_EQ(CoinShown(), "3");
  // Only the first run's 5 doubled coins are in the bar; the 3 of this run are added when they are
  // collected.
  EXPECT_EQ(CoinBarShown(), "10");
  EXPECT_EQ(overlay().UserEnergy(), 4);
}

TEST_F(OverlayFixture, TheMenuButtonWritesEnergyAndLoadsTheMainMenu) {
  static bool menuBuilt = false;
  // A static is initialised only once, so it is set again here in case the test is repeated in one
  // process. Being static, it can also be used in the lambda without a capture.
  menuBuilt = false;
  SceneManager::RegisterScene(EnergyBG::kMenuScene, [] {
    menuBuilt = true;
    GameObject::Create("ML");
  });
  Start({.energy = 2, .timer = 700.f});
  EndRun(0);
  overlay().ShowRewardVideo(EnergyBG::kRewardEnergy);
  tw->StepFrames(2);
  CollectToPageTwo();
  tw->AdvanceSeconds(0.6f);
  // Taken before the tap, as the overlay goes away with its scene.
  const float timer = overlay().EnergyTimer();
  tw->Tap(HudPixel(kMenuButton));
  tw->StepFrames(3);
  EXPECT_TRUE(menuBuilt);
  EXPECT_NE(GameObject::Find("ML"), nullptr);
  EXPECT_EQ(GameObject::Find("GL"), nullptr);
  auto bytes = ReadFileBytes(UserData::SavePath());
  ASSERT_TRUE(bytes.Ok());
  Result<Save> record = DeserializeSave(*bytes);
  ASSERT_TRUE(record);
  // The 2 units at the start and 2 from the video. The video itself writes nothing, so a 4 in the
  // file comes from leaving the scene.
  EXPECT_EQ(record->energy, 4);
  EXPECT_NEAR(record->energyTimer, timer, 0.1f);
}

TEST_F(OverlayFixture, ThePauseScreensMenuButtonTakesTheSameWay) {
  SceneManager::RegisterScene(EnergyBG::kMenuScene, [] { GameObject::Create("ML"); });
  Start({.energy = 3, .timer = 800.f});
  // Lifts the overlay's energy to 4 while the profile still has 3, so the file shows which of the
  // two was saved.
  overlay().GainEnergy(false);
  gl().PauseGame();
  tw->StepFrames(1);
  tw->Tap(HudPixel({0.f, -255.f}));
  tw->StepFrames(3);
  EXPECT_NE(GameObject::Find("ML"), nullptr);
  auto bytes = ReadFileBytes(UserData::SavePath());
  ASSERT_TRUE(bytes.Ok());
  Result<Save> record = DeserializeSave(*bytes);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->energy, 4);
}

// Loads the menu scene directly, without a menu button, so the saving must come from the overlay
// being left and not from a button's handler.
TEST_F(OverlayFixture, LeavingTheSceneAnyWayKeepsTheEnergyPlayAgainSpent) {
  SceneManager::RegisterScene(EnergyBG::kMenuScene, [] { GameObject::Create("ML"); });
  Start({.energy = 5});
  EndRunAndPlayAgain();
  EXPECT_EQ(profile().GetEnergy(), 5);
  SceneManager::LoadScene(EnergyBG::kMenuScene);
  tw->StepFrames(2);
  ASSERT_NE(GameObject::Find("ML"), nullptr);
  auto bytes = ReadFileBytes(UserData::SavePath());
  ASSERT_TRUE(bytes.Ok());
  Result<Save> record = DeserializeSave(*bytes);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->energy, 4);
  // Leaving full energy began a wait of 1200.5 seconds, and only a few have passed. Had the timer
  // of the full bar been written, it would not be near that.
  EXPECT_GT(record->energyTimer, 1190.f);
}

TEST_F(OverlayFixture, ReturningToMenuShowsItsPopupAndHoldsTheOverlayButtons) {
  Start({});
  // The overlay must be on screen first, because ReturningToMenu holds its buttons only while the
  // game over screen is active.
  EndRun(0);
  overlay().SaveEnergy();
  overlay().ReturningToMenu();
  EXPECT_TRUE(Shown(Popup("MenuReturn")));
  Shot("overlay-menu-return");
  EXPECT_FALSE(OverButton("MainPage/Page1/CollectButton")->interactable());
  EXPECT_FALSE(OverButton("MainPage/Page1/AdButton")->interactable());
}

TEST_F(OverlayFixture, GoingToTheBackgroundWritesTheWorkingCopies) {
  Start({.energy = 3, .timer = 500.f, .coins = 7});
  overlay().GainEnergy(false);
  tw->Pause(true);
  EXPECT_EQ(profile().GetEnergy(), 4);
  // The gain from 3 to 4 replaced the 500 seconds with a whole wait, so the new timer has to be
  // saved along with the new energy.
  EXPECT_NEAR(profile().GetTimer(), 1200.5f, 0.1f);
  EXPECT_EQ(profile().GetCoins(), 7);
  tw->Pause(false);
  tw->StepFrames(2);
  EXPECT_EQ(overlay().UserEnergy(), 4);
}

// After play again the overlay has 4 while the profile still has 5. A resume that copied the
// profile without a pause having written it first would hand the spent unit back.
TEST_F(OverlayFixture, AResumeWithoutAPauseRefundsNothingPlayAgainSpent) {
  Start({.energy = 5});
  EndRunAndPlayAgain();
  ASSERT_EQ(overlay().UserEnergy(), 4);
  tw->Pause(false);  // the window restored from maximised: the game never left
  tw->StepFrames(2);
  EXPECT_EQ(overlay().UserEnergy(), 4);
  // A real pause afterwards must still write the overlay's 4 over the profile's 5.
  tw->Pause(true);
  EXPECT_EQ(profile().GetEnergy(), 4);
}

}  // namespace
}  // namespace qv
