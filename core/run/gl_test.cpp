/*
 * The tests drive a whole play scene through the run controller and compare its getters, the
 * scene's objects and the shared clock with numbers worked out beforehand. A test stores any start
 * level first, calls Begin to build the world, then steps frames or seconds and reads the result
 * by object path. Score steps, swaps, effects and door closings are routines, so a check made too
 * early or too late in stepped time sees a different state. The time scale is shared by the whole
 * program and outlives a world, so tests that build several worlds take care to leave it at 1. The
 * long random session at the end checks one rule after each frame: the titles on the screens and
 * the run's list agree.
 */
#include "core/run/gl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "core/game/screen_geometry.h"
#include "core/profile/user_data.h"
#include "core/run/camera_width_scr.h"
#include "core/run/gl_test_support.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace qv {
namespace {

// Scans the active scene's top-level objects and returns the first with this name. Null entries
// are skipped, and the scene keeps ownership of the object returned.
GameObject* Root(std::string_view name) {
  for (const auto& root : SceneManager::GetActiveScene().roots())
    if (root && root->name == name) return root.get();
  return nullptr;
}

// Splits the path at its first slash: "Canvas/CentreScreen/Text" looks for the root "Canvas" and
// then for "CentreScreen/Text" below it. The path needs that slash. A missing root, child or Text
// gives "<missing>", so the comparison fails with a readable value instead of a crash.
std::string TextAt(std::string_view path) {
  const size_t slash = path.find('/');
  GameObject* root = Root(path.substr(0, slash));
  Transform* t = root ? root->transform().Find(path.substr(slash + 1)) : nullptr;
  Text* text = t ? t->gameObject().GetComponent<Text>() : nullptr;
  return text ? text->text : "<missing>";
}

GameObject* At(std::string_view path) {
  const size_t slash = path.find('/');
  GameObject* root = Root(path.substr(0, slash));
  // A path without a slash names the root itself. This return has to come before the substr below,
  // because npos + 1 wraps to 0 and the root's own name would then be looked up among its
  // children.
  if (slash == std::string_view::npos) return root;
  Transform* t = root ? root->transform().Find(path.substr(slash + 1)) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

// ---------------------------------------------------------------- the start level

struct StartLevelCase {
  int stored;  // what the key-value store holds (none for kAbsent)
  int level;   // the level the run applies
  // Expected in whole points; the test converts the same number to float to check the controller's
  // second copy of the requirement.
  int64_t levelReq;
  float mult;
  float speed;
  float pitch;
  int switchReq;
  const char* multText;
};
// Marks a case that stores no key at all. It must differ from every number the table really
// stores, or that case would silently run without its key.
constexpr int kAbsent = 1000;

class StartLevel : public PlayFixture, public ::testing::WithParamInterface<StartLevelCase> {};

TEST_P(StartLevel, SetsRequirementsMultiplierSpeedAndSwitchRequirement) {
  const StartLevelCase& c = GetParam();
  // The key has to be in the store before Begin, because a run takes its start level when it is
  // set up and does not follow later changes.
  if (c.stored != kAbsent) PlayerPrefs::SetInt(GL::kLevelKey, c.stored);
  Begin();
  GL& g = gl();
  EXPECT_EQ(g.LevelInt(), c.level);
  EXPECT_EQ(g.LevelUpReqInt(), c.levelReq);
  // The controller steps an integer and a float requirement side by side, the first for comparing
  // and the second for the bar's width. They must not drift apart.
  EXPECT_FLOAT_EQ(g.LevelUpReqFl(), static_cast<float>(c.levelReq));
  EXPECT_FLOAT_EQ(g.LevelUpMult(), c.mult);
  EXPECT_NEAR(Time::timeScale, c.speed, 1e-5f);
  EXPECT_NEAR(g.MusicPitch(), c.pitch, 1e-5f);
  // The pitch is read from the camera's audio source too, so a value that changed in the
  // controller but never reached the music would show.
  EXPECT_NEAR(Camera::main()->GetComponent<AudioSource>()->pitch, c.pitch, 1e-5f);
  EXPECT_EQ(g.SwitchReqInt(), c.switchReq);
  EXPECT_EQ(TextAt("Canvas/CentreScreen/Text"), c.multText);
  EXPECT_EQ(TextAt("Canvas/CentreScreen/TextFill"), c.multText);
}

// Level 1 is the base and CalculateLevelValues steps away from it. Level 3 takes two steps up:
// 4000 becomes 9000 and then 19000 (double plus 1000), the speed gains 0.12 twice and the switch
// requirement 4000 twice, giving 1.24 and 13000. Level -1 takes two steps down: 4000 is halved to
// 1000, the multiplier to 0.25, and the switch requirement loses 2000 twice, giving 1000.
INSTANTIATE_TEST_SUITE_P(
    Levels, StartLevel,
    ::testing::Values(StartLevelCase{-1, -1, 1000, 0.25f, 0.76f, 0.98f, 1000, "Score (X0.25)"},
                      StartLevelCase{0, 0, 2000, 0.5f, 0.88f, 0.99f, 3000, "Score (X0.5)"},
                      StartLevelCase{1, 1, 4000, 1.f, 1.f, 1.f, 5000, "Score (X1)"},
                      StartLevelCase{2, 2, 9000, 2.f, 1.12f, 1.01f, 9000, "Score (X2)"},
                      StartLevelCase{3, 3, 19000, 3.f, 1.24f, 1.02f, 13000, "Score (X3)"},
                      StartLevelCase{4, 4, 39000, 4.f, 1.36f, 1.03f, 17000, "Score (X4)"},
                      StartLevelCase{5, 5, 79000, 5.f, 1.48f, 1.04f, 21000, "Score (X5)"},
                      // No key: level 1. Stored values outside the offered levels read as level 1.
                      StartLevelCase{kAbsent, 1, 4000, 1.f, 1.f, 1.f, 5000, "Score (X1)"},
                      StartLevelCase{-7, 1, 4000, 1.f, 1.f, 1.f, 5000, "Score (X1)"},
                      StartLevelCase{40, 1, 4000, 1.f, 1.f, 1.f, 5000, "Score (X1)"}));

// ---------------------------------------------------------------- scoring

struct AddScoreCase {
  int startLevel;
  bool points;  // under the Points power-up
  int addScore;
  std::vector<int> expectedSteps;  // the score after each change, in order
};

class AddScoreSteps : public PlayFixture, public ::testing::WithParamInterface<AddScoreCase> {};

// Gives running totals, not step sizes: Repeat(7, 10, 5) is 7, 14 and so on to 70, then 75. A rest
// of 0 adds no entry, since a score that stays the same is not seen as a change.
std::vector<int> Repeat(int step, int count, int rest = 0) {
  std::vector<int> out;
  int s = 0;
  for (int i = 0; i < count; ++i) out.push_back(s += step);
  if (rest) out.push_back(s + rest);
  return out;
}

TEST_P(AddScoreSteps, AddsInTenthsEveryStepAndTheRestAtTheEnd) {
  const AddScoreCase& c = GetParam();
  PlayerPrefs::SetInt(GL::kLevelKey, c.startLevel);
  Begin();
  GL& g = gl();
  // The power-up has to be running before AddScore starts, because the routine reads the score
  // multiplier once, when it works out its total.
  if (c.points) g.StartPowerup("Points", *GameOn(0));
  std::vector<int> seen;
  RoutineHandle h = g.StartRoutine(g.AddScore(c.addScore));
  // Samples the score before stepping and records it when it differs from the last sample. The
  // sample comes before the IsRunning check, so the change made in the routine's last frame is
  // still recorded. The limit of 600 frames keeps a routine that never ends from hanging the test.
  for (int frame = 0; frame < 600; ++frame) {
    if (seen.empty() || seen.back() != g.GetScore()) seen.push_back(g.GetScore());
    if (!g.IsRunning(h)) break;
    tw->StepFrames(1);
  }
  // AddScore makes its first step as soon as it is started, so 0 is normally never sampled. A
  // leading 0 is dropped to keep the comparison about changes.
  if (seen.front() == 0 && !c.expectedSteps.empty()) seen.erase(seen.begin());
  if (c.expectedSteps.empty()) {
    EXPECT_EQ(seen, std::vector<int>{0});
  } else {
    EXPECT_EQ(seen, c.expectedSteps);
  }
  EXPECT_EQ(TextAt("Canvas/CentreScreen/MainScore"), std::to_string(g.GetScore()));
  EXPECT_EQ(TextAt("Canvas/CentreScreen/MainFill"), std::to_string(g.GetScore()));
  // Each step adds the same amount to the score and to the switch bar, and no swap empties the bar
  // in these cases, so the two must be equal.
  EXPECT_EQ(g.SwitchScore(), g.GetScore());
}

// At level 0, 150 points become 75; a tenth rounds down to 7, and 75 % 7 leaves 5, hence ten steps
// of 7 and a last one of 5. The Points power-up doubles the total after the step size is fixed, so
// 100 points give twenty steps of 10, not ten of 20.
INSTANTIATE_TEST_SUITE_P(Steps, AddScoreSteps,
                         ::testing::Values(AddScoreCase{1, false, 0, {}},                   // nothing, shown once
                                           AddScoreCase{1, false, 9, Repeat(1, 9)},         // step 0 becomes 1
                                           AddScoreCase{1, false, 6, Repeat(1, 6)},
                                           AddScoreCase{1, false, 100, Repeat(10, 10)},
                                           AddScoreCase{1, true, 100, Repeat(10, 20)},      // twice the steps
                                           AddScoreCase{0, false, 150, Repeat(7, 10, 5)},   // 75 at x0.5
                                           AddScoreCase{2, false, 55, Repeat(11, 10)}));    // x2

TEST_F(PlayFixture, AStepOverTheRequirementLevelsUpAndDropsTheExtraPoints) {
  Begin();
  GL& g = gl();
  Score(3995);
  ASSERT_EQ(g.LevelScore(), 3995);
  ASSERT_EQ(g.LevelUpReqInt(), 4000);
  RoutineHandle h = g.StartRoutine(g.AddScore(100));  // its first step of 10 is added at once
  // 3995 + 10 is 4005, which passes 4000. The bar restarts at 0 and the 5 points above the
  // requirement are not carried over.
  EXPECT_EQ(g.LevelScore(), 0);
  EXPECT_EQ(g.LevelUpReqInt(), 9000);
  EXPECT_FLOAT_EQ(g.LevelUpMult(), 2.f);
  EXPECT_EQ(TextAt("Canvas/CentreScreen/Text"), "Score (X2)");
  EXPECT_EQ(g.SwitchReqInt(), 5000);  // a level-up leaves the switch bar alone
  EXPECT_FLOAT_EQ(At("Canvas/CentreScreen/LevelBar")->transform().localScale.x, 0.f);
  StepUntil([&] { return !g.IsRunning(h); }, 5.f);
  // The nine steps left bring 9 x 10 = 90. The multiplier rose to 2 during this routine, but its
  // total was already worked out, so the remaining steps stay at 10.
  EXPECT_EQ(g.LevelScore(), 90);
  // The speed and pitch rise when the blinking ends, 2.6 scaled seconds later.
  EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
  // The blink table has thirteen entries of 0.2 s, and the new speed is set after the last of
  // them. Reading earlier would still find the old speed.
  tw->AdvanceSeconds(2.7f);
  EXPECT_NEAR(Time::timeScale, 1.12f, 1e-5f);
  EXPECT_NEAR(g.MusicPitch(), 1.01f, 1e-5f);
  EXPECT_FALSE(At("Canvas/CentreScreen/LevelUp")->activeSelf());
}

TEST_F(PlayFixture, BelowLevelOneTheFirstLevelUpsDoubleMultiplierAndRequirement) {
  PlayerPrefs::SetInt(GL::kLevelKey, 0);
  Begin();
  GL& g = gl();
  Score(4000);  // 2000 points at x0.5
  // The 2000 points reach the requirement of 2000 exactly, which counts as a level-up. With the
  // multiplier below 1, both it and the requirement double, to 1 and 4000, without the extra 1000.
  EXPECT_FLOAT_EQ(g.LevelUpMult(), 1.f);
  EXPECT_EQ(g.LevelUpReqInt(), 4000);
  Score(4000);
  EXPECT_FLOAT_EQ(g.LevelUpMult(), 2.f);
  // From a multiplier of 1 on, the other rule applies: the multiplier grows by 1 and the
  // requirement becomes 4000 x 2 + 1000 = 9000.
  EXPECT_EQ(g.LevelUpReqInt(), 9000);
}

TEST_F(PlayFixture, TheSwitchBarFillsUpwardAndLightsWhenFull) {
  Begin();
  GL& g = gl();
  Score(2500);
  // The requirement at level 1 is 5000, so 2500 points fill half of the square's height.
  EXPECT_NEAR(At("Canvas/CentreScreen/SwitchButton/FillSquare")->transform().localScale.y, 0.5f, 1e-5f);
  EXPECT_FALSE(At("Canvas/CentreScreen/SwitchButton/Highlight")->activeSelf());
  Score(2500);
  EXPECT_FLOAT_EQ(At("Canvas/CentreScreen/SwitchButton/FillSquare")->transform().localScale.y, 1.f);
  EXPECT_TRUE(At("Canvas/CentreScreen/SwitchButton/Highlight")->activeSelf());
  g.SwitchGame();
  EXPECT_TRUE(g.IsSwitchingGame());
  // Starting the choice spends the bar at once, before any screen has been picked.
  EXPECT_EQ(g.SwitchScore(), 0);
  EXPECT_TRUE(At("Canvas/CoinDisplay/CoinHighlight")->activeSelf());
}

TEST_F(PlayFixture, TheSwitchButtonDoesNothingWhileTheBarIsNotFull) {
  Begin();
  GL& g = gl();
  Score(1000);
  g.SwitchGame();
  EXPECT_FALSE(g.IsSwitchingGame());
  // A refused switch must also keep the points already gathered, not merely fail to start.
  EXPECT_EQ(g.SwitchScore(), 1000);
}

// ---------------------------------------------------------------- level-up swaps

TEST_F(PlayFixture, ALevelUpSwapsAScreenThatHoldsAGame) {
  Begin(Debug());
  GL& g = gl();
  // The wait matters: a loading screen is not eligible for a level-up swap, so a level-up before
  // the first game is placed would draw nothing.
  ASSERT_TRUE(StepUntil([&] { return TestGameOn(0) != nullptr; }, 3.f));
  Score(4000);
  EXPECT_TRUE(g.LevellingUpOn());
  // The draw covers as many screens as there are listed titles. With one title listed only the
  // first screen can be drawn, so the random choice has a certain result.
  EXPECT_EQ(g.LevellingUpScreen(), Screen(0));
  // The game goes, a loading screen chooses, and the next placement ends the swap's bookkeeping.
  ASSERT_TRUE(StepUntil([&] { return LoadingOn(0) != nullptr; }, 3.f));
  ASSERT_TRUE(StepUntil([&] { return TestGameOn(0) != nullptr; }, 15.f));
  EXPECT_FALSE(g.LevellingUpOn());
  EXPECT_EQ(g.LevellingUpScreen(), nullptr);
}

// The draw range is at least 1 even with no titles listed, so TV1 is still examined. It is
// rejected because it holds a loading screen, and LevelUp goes on to its blinking and speed-up
// without touching the swap state.
TEST_F(PlayFixture, ALevelUpWithNoScreenToSwapOnlySpeedsUp) {
  Begin();
  GL& g = gl();
  Score(4000);  // every screen still holds its loading screen
  EXPECT_FALSE(g.LevellingUpOn());
  EXPECT_EQ(g.LevellingUpScreen(), nullptr);
  tw->AdvanceSeconds(2.7f);
  EXPECT_NEAR(Time::timeScale, 1.12f, 1e-5f);
}

TEST_F(PlayFixture, ALevelUpNeverDrawsTheScreenThePlayerIsSwapping) {
  Begin(Debug());
  GL& g = gl();
  ASSERT_TRUE(StepUntil([&] { return TestGameOn(0) != nullptr; }, 3.f));
  Score(5000);  // a full switch bar and a level-up: the level-up takes TV1
  ASSERT_EQ(g.LevellingUpScreen(), Screen(0));
  // The first swap has to finish before the player's begins; otherwise TV1 could be refused for
  // being the level-up's screen.
  ASSERT_TRUE(StepUntil([&] { return !g.LevellingUpOn(); }, 15.f));
  // The player chooses TV1; a level-up in the middle of that swap has no other game to draw.
  g.SwitchGame();
  ASSERT_TRUE(g.IsSwitchingGame()) << g.SwitchScore() << " of " << g.SwitchReqInt();
  tw->Tap(PixelOf(kScreenCentres[0]));
  tw->StepFrames(2);
  ASSERT_EQ(g.SwitchingOutScreen(), Screen(0));
  Score(9000);
  EXPECT_FALSE(g.LevellingUpOn());
  // The multiplier is 2 by now, so the 9000 points count as 18000 in steps of 1800. They pass the
  // requirement of 9000 once, and it moves to 9000 x 2 + 1000 = 19000. This proves that a level-up
  // did happen, although no swap followed.
  EXPECT_EQ(g.LevelUpReqInt(), 19000);
}

// ---------------------------------------------------------------- the staggered starts

TEST_F(PlayFixture, ScreensStartChoosingInTheStaggeredOrder) {
  Begin();
  tw->AdvanceSeconds(0.35f);
  EXPECT_FALSE(LoadingOn(0)->IsChoosing());
  tw->AdvanceSeconds(0.1f);
  EXPECT_TRUE(LoadingOn(0)->IsChoosing());
  // The starts follow TV1's, at about 0.4 s, after gaps of 15, 30 and 30 seconds. Nothing scores
  // here, so no level-up changes the speed and the times stay exact.
  struct {
    int screen;
    float at;
  } const starts[] = {{1, 15.4f}, {2, 45.4f}, {3, 75.4f}};
  for (const auto& s : starts) {
    // Each start is bracketed by 0.1 s on both sides: not loading just before, loading just after.
    // A start that came too early would fail as surely as a late one.
    StepUntil([&] { return Time::time >= s.at - 0.1f; }, 100.f);
    EXPECT_FALSE(LoadingOn(s.screen)->IsLoading()) << "TV" << s.screen + 1;
    StepUntil([&] { return Time::time >= s.at + 0.1f; }, 100.f);
    ASSERT_NE(LoadingOn(s.screen), nullptr);
    EXPECT_TRUE(LoadingOn(s.screen)->IsLoading()) << "TV" << s.screen + 1 << " at " << Time::time;
  }
}

TEST_F(PlayFixture, WhileDebuggingTheFirstScreenGetsPlatformerAtOnceAndTheOthersFollowSooner) {
  Begin(Debug());
  tw->AdvanceSeconds(0.35f);
  EXPECT_NE(LoadingOn(0), nullptr);
  ASSERT_TRUE(StepUntil([&] { return TestGameOn(0) != nullptr; }, 1.f));
  EXPECT_EQ(TestGameOn(0)->gameObject().name, "Platformer");
  EXPECT_EQ(gl().GamesLoaded(), std::vector<std::string>{"Platformer"});
  // While debugging the gaps shrink to 3, 18 and 18 seconds, again counted from about 0.4 s.
  struct {
    int screen;
    float at;
  } const starts[] = {{1, 3.4f}, {2, 21.4f}, {3, 39.4f}};
  for (const auto& s : starts) {
    StepUntil([&] { return Time::time >= s.at - 0.1f; }, 60.f);
    EXPECT_FALSE(LoadingOn(s.screen)->IsLoading()) << "TV" << s.screen + 1;
    StepUntil([&] { return Time::time >= s.at + 0.1f; }, 60.f);
    ASSERT_NE(LoadingOn(s.screen), nullptr);
    EXPECT_TRUE(LoadingOn(s.screen)->IsLoading()) << "TV" << s.screen + 1;
  }
}

TEST_F(PlayFixture, WithoutStaggerOnlyTheFirstScreenEverGetsAGame) {
  GLSettings s = Debug();
  s.debugStagger = false;
  Begin(s);
  // A minute is well past 39.4 s, when the last screen would have started with the stagger on.
  tw->AdvanceSeconds(60.f);
  EXPECT_NE(TestGameOn(0), nullptr);
  for (int i = 1; i < 4; ++i) {
    ASSERT_NE(LoadingOn(i), nullptr);
    EXPECT_FALSE(LoadingOn(i)->IsLoading());
    EXPECT_FALSE(LoadingOn(i)->IsChoosing());
  }
}

// ---------------------------------------------------------------- placing games

TEST_F(PlayFixture, ATitleWithoutATemplateIsSkippedForOneThatHasOne) {
  Begin();
  GL& g = gl();
  // The capture has to exist before PickGame runs, since it is the search in it below that shows
  // the title was reported.
  LogCapture log;
  const std::string title = g.PickGame("Crossing");
  EXPECT_NE(std::find(TestTitles().begin(), TestTitles().end(), title), TestTitles().end()) << title;
  EXPECT_TRUE(log.Contains("\"Crossing\""));
  // Only the title really chosen goes on the run's list. Listing the one asked for as well would
  // keep it taken with no game on any screen.
  EXPECT_EQ(g.GamesLoaded(), std::vector<std::string>{title});
}

TEST_F(PlayFixture, ATitleAlreadyOnAScreenIsReplacedByAnotherAndEachIsListedOnce) {
  Begin();
  GL& g = gl();
  // PickGame also lists the title it returns, so the same request made again just below finds it
  // taken and gets another.
  EXPECT_EQ(g.PickGame("Archery"), "Archery");
  const std::string second = g.PickGame("Archery");
  EXPECT_NE(second, "Archery");
  EXPECT_EQ(g.GamesLoaded().size(), 2u);
  // Once every title with a template is on screen nothing more can be placed.
  for (size_t i = 2; i < TestTitles().size(); ++i) EXPECT_FALSE(g.PickGame("").empty());
  EXPECT_TRUE(g.PickGame("").empty());
}

TEST_F(PlayFixture, SwitchRequirementStepsAfterAPlayersSwap) {
  // From level 1 up, a player's swap adds 4000 to the requirement; from a lower start level it
  // adds 2000. The values before the swap are those of the start-level table.
  struct {
    int level;
    int before;
    int after;
  } const cases[] = {{1, 5000, 9000}, {0, 3000, 5000}, {-1, 1000, 3000}, {2, 9000, 13000}};
  for (const auto& c : cases) {
    PlayerPrefs::SetInt(GL::kLevelKey, c.level);
    Begin(Debug());
    GL& g = gl();
    ASSERT_EQ(g.SwitchReqInt(), c.before);
    ASSERT_TRUE(StepUntil([&] { return TestGameOn(0) != nullptr; }, 3.f));
    // The second argument marks a swap the player asked for. LevelUp passes false for its own
    // swaps.
    RoutineHandle h = g.StartRoutine(g.SwitchOutGame(Screen(0), true));
    ASSERT_TRUE(StepUntil([&] { return !g.IsRunning(h); }, 3.f));
    EXPECT_EQ(g.SwitchReqInt(), c.after) << "level " << c.level;
    EXPECT_FLOAT_EQ(g.SwitchReqFl(), static_cast<float>(c.after));
    EXPECT_NE(LoadingOn(0), nullptr);
    EXPECT_TRUE(g.GamesLoaded().empty());  // the outgoing title is off the list once the swap is done
    // The old world is dropped before the next Begin builds another. The time scale does not
    // belong to the world, so it is put back by hand.
    tw.reset();
    Time::timeScale = 1.f;
  }
}

TEST_F(PlayFixture, TutorialColoursAreNeverSharedAndComeBackWhenFreed) {
  Begin();
  GL& g = gl();
  std::vector<Color> given;
  for (int i = 0; i < 8; ++i) given.push_back(g.GetNewBGColor());
  std::vector<std::string> held = g.CurrentBGColors();
  std::sort(held.begin(), held.end());
  // std::unique finds equal neighbours only, hence the sort before it. It returns the end iterator
  // when no colour was handed out twice.
  EXPECT_EQ(std::unique(held.begin(), held.end()), held.end());
  EXPECT_EQ(held.size(), 8u);
  g.RemoveCol(given[3]);
  EXPECT_EQ(g.CurrentBGColors().size(), 7u);
  g.RemoveCol(Color::FromBytes(1, 2, 3));  // not held: nothing changes
  EXPECT_EQ(g.CurrentBGColors().size(), 7u);
  // A ninth colour with all eight held does not hang.
  g.GetNewBGColor();
  g.GetNewBGColor();
  // Seven are held after the removal. The first of the two calls brings the list back to eight,
  // and the second is still listed although all eight were taken.
  EXPECT_EQ(g.CurrentBGColors().size(), 9u);
}

// ---------------------------------------------------------------- taps

TEST_F(PlayFixture, ATapReachesTheGameUnderItAtItsWorldPoint) {
  Begin(Debug());
  ASSERT_TRUE(StepUntil([&] { return TestGameOn(0) != nullptr; }, 3.f));
  TestGame* game = TestGameOn(0);
  // A point off the centre, by different amounts on the two axes, shows a swapped axis or a wrong
  // sign that the centre would hide. The tap goes from world to pixel and back, so the check below
  // allows 0.02 of rounding.
  const Vector2 point = kScreenCentres[0] + Vector2{1.f, -0.5f};
  tw->Tap(PixelOf(point));
  tw->StepFrames(2);
  ASSERT_EQ(game->clicks.size(), 1u);
  EXPECT_NEAR(game->clicks[0].x, point.x, 0.02f);
  EXPECT_NEAR(game->clicks[0].y, point.y, 0.02f);
  // Between the screens (the heads-up column) nothing is hit.
  EXPECT_EQ(gl().GetTouchingTV(PixelOf({0.f, 0.f})), nullptr);
  tw->Tap(PixelOf({0.f, 2.f}));
  tw->StepFrames(2);
  EXPECT_EQ(game->clicks.size(), 1u);
  EXPECT_EQ(gl().GetTouchingTV(PixelOf(kScreenCentres[3])), Screen(3));
}

TEST_F(PlayFixture, DragsAndLongPressesAreNotTaps) {
  // The cases bracket the limits: 19 pixels is a tap and 25 is not, 20 frames is a tap and 26 is
  // not. The hold limit stays the same at speed 2, so the length of a press must not be measured
  // in scaled time.
  struct {
    float movePixels;
    int heldFrames;
    float speed;
    bool click;
  } const cases[] = {{0.f, 1, 1.f, true},   {19.f, 2, 1.f, true},  {25.f, 2, 1.f, false},
                     {0.f, 20, 1.f, true},  {0.f, 26, 1.f, false}, {0.f, 20, 2.f, true},
                     {0.f, 26, 2.f, false}};
  Begin(Debug());
  ASSERT_TRUE(StepUntil([&] { return TestGameOn(0) != nullptr; }, 3.f));
  TestGame* game = TestGameOn(0);
  for (const auto& c : cases) {
    Time::timeScale = c.speed;
    // Clicks pile up on one game across the cases, so each case compares with the count before its
    // own press.
    const size_t before = game->clicks.size();
    const Vector2 p = PixelOf(kScreenCentres[0]);
    const Vector2 to = p + Vector2{c.movePixels, 0.f};
    tw->Press(p, to, c.heldFrames);
    tw->StepFrames(1);
    EXPECT_EQ(game->clicks.size() > before, c.click) << c.movePixels << " px, " << c.heldFrames << " frames at "
                                                     << c.speed;
  }
  Time::timeScale = 1.f;
}

TEST_F(PlayFixture, WhileChoosingASwitchATapPicksTheScreenButNotTheLevelUpOne) {
  Begin(Debug());
  GL& g = gl();
  ASSERT_TRUE(StepUntil([&] { return TestGameOn(0) != nullptr; }, 3.f));
  ASSERT_TRUE(StepUntil([&] { return TestGameOn(1) != nullptr; }, 30.f));
  Score(5000);  // full bar and a level-up swapping one of the two games
  ASSERT_TRUE(g.LevellingUpOn());
  // Two titles are listed, so the level-up may draw either screen. The test reads which one was
  // taken and works with the other instead of assuming an order.
  const int levelUpIndex = g.LevellingUpScreen() == Screen(0) ? 0 : 1;
  const int other = 1 - levelUpIndex;
  TestGame* otherGame = TestGameOn(other);
  ASSERT_NE(otherGame, nullptr);
  g.SwitchGame();
  ASSERT_TRUE(g.IsSwitchingGame());
  tw->Tap(PixelOf(kScreenCentres[levelUpIndex]));
  tw->StepFrames(2);
  // The refused tap leaves the choice open, so the player can still pick another screen.
  EXPECT_TRUE(g.IsSwitchingGame());
  EXPECT_FALSE(g.SwitchingOutOn());
  tw->Tap(PixelOf(kScreenCentres[other]));
  tw->StepFrames(2);
  EXPECT_FALSE(g.IsSwitchingGame());
  EXPECT_TRUE(g.SwitchingOutOn());
  EXPECT_EQ(g.SwitchingOutScreen(), Screen(other));
  // The tap that picks a screen is used up by the choice. The game on that screen must not get it
  // as a move.
  EXPECT_TRUE(otherGame->clicks.empty());
}

TEST_F(PlayFixture, TapsDoNotReachGamesWhilePausedOrAfterGameOver) {
  Begin(Debug());
  GL& g = gl();
  ASSERT_TRUE(StepUntil([&] { return TestGameOn(0) != nullptr; }, 3.f));
  TestGame* game = TestGameOn(0);
  g.PauseGame();
  tw->Tap(PixelOf(kScreenCentres[0]));
  tw->StepFrames(2);
  EXPECT_TRUE(game->clicks.empty());
  g.PauseGame();
  tw->Tap(PixelOf(kScreenCentres[0]));
  tw->StepFrames(2);
  EXPECT_EQ(game->clicks.size(), 1u);
  // GameOver marks the run as ended at once, while isGameOver follows only after the slow-motion
  // wait. This tap comes at the very start of that span and must already be ignored.
  g.GameOver();
  tw->Tap(PixelOf(kScreenCentres[0]));
  tw->StepFrames(2);
  EXPECT_EQ(game->clicks.size(), 1u);
}

// ---------------------------------------------------------------- prizes

TEST(PowerupDraw, FollowsTheThresholdsAndSparesFullLives) {
  // The draw falls into bands, and the cases sit on their edges: 0.66 is Slow, 0.65 and 0.31 are
  // Points, 0.30 and 0.16 are Life, 0.15 and below are CoinBag. With 3 lives the Life band gives
  // one of a pair instead, 0 for Slow and 1 for Points.
  struct {
    float r;
    int lives;
    int pair;
    const char* name;
  } const cases[] = {{1.f, 1, 0, "Slow"},     {0.66f, 3, 0, "Slow"},    {0.65f, 1, 0, "Points"},
                     {0.31f, 2, 0, "Points"}, {0.30f, 2, 0, "Life"},    {0.16f, 1, 0, "Life"},
                     {0.30f, 3, 0, "Slow"},   {0.16f, 3, 1, "Points"},  {0.15f, 3, 0, "CoinBag"},
                     {0.15f, 1, 0, "CoinBag"}, {0.f, 2, 0, "CoinBag"}};
  for (const auto& c : cases) EXPECT_EQ(GL::DrawPowerupName(c.r, c.lives, c.pair), c.name) << c.r << " " << c.lives;
}

TEST_F(PlayFixture, NoPrizeComesBeforeTheFirstWaitAndOnlyToScreensWithTitles) {
  Begin();
  GL& g = gl();
  tw->AdvanceSeconds(15.9f);
  EXPECT_FALSE(g.FirstGameSpawnedFlag());
  EXPECT_FALSE(g.CoinSpawning());
  tw->AdvanceSeconds(0.2f);
  EXPECT_TRUE(g.FirstGameSpawnedFlag());
  // The first-wait flag is up by now, but the spawning flags are expected one frame later, so the
  // test gives them that frame.
  tw->StepFrames(1);
  EXPECT_TRUE(g.CoinSpawning());
  EXPECT_TRUE(g.PowerupSpawning());
}

TEST_F(PlayFixture, CoinsAndPowerupsComeToTheGamesAndAreCounted) {
  Begin(Debug("CoinBag"));
  GL& g = gl();
  ASSERT_TRUE(StepUntil([&] { return TestGameOn(0) != nullptr; }, 3.f));
  TestGame* game = TestGameOn(0);
  // The first coin 20 to 24 s after the first wait (3 s while debugging); a power-up 15 to 24 s.
  ASSERT_TRUE(StepUntil([&] { return !game->requests.empty(); }, 30.f));
  ASSERT_TRUE(StepUntil([&] { return g.GetCoinsCollected() >= 3; }, 40.f));
  const auto& r = game->requests;
  // The waits are random and overlap, so either prize may come first. The requests are searched
  // for, not compared in order.
  EXPECT_NE(std::find(r.begin(), r.end(), "power:CoinBag"), r.end());
  EXPECT_NE(std::find(r.begin(), r.end(), "coin:fake"), r.end());  // the bag's bonus coin
  EXPECT_NE(std::find(r.begin(), r.end(), "coin:"), r.end());
  EXPECT_EQ(TextAt("Canvas/CoinDisplay/CoinText"), std::to_string(g.GetCoinsCollected()));
}

TEST_F(PlayFixture, SlowHalvesTheSpeedForTwentySecondsAndDoublesItBack) {
  PlayerPrefs::SetInt(GL::kLevelKey, 2);
  Begin();
  GL& g = gl();
  g.StartPowerup("Slow", *GameOn(0));
  // Level 2 runs at 1.12, so half is 0.56. The end doubles the speed back to 1.12, not to a plain
  // 1.
  EXPECT_NEAR(Time::timeScale, 0.56f, 1e-5f);
  EXPECT_TRUE(g.PowerupActive());
  EXPECT_TRUE(At("PowerSides")->activeSelf());
  EXPECT_TRUE(At("Canvas/CentreScreen/SlowPower")->activeSelf());
  // The prize was taken on TV1, yet the overlay is checked on TV3: the effect shows beyond the
  // screen that earned it.
  EXPECT_TRUE(At("TV3/PowerupOverlay")->activeSelf());
  tw->AdvanceSeconds(19.5f);
  EXPECT_TRUE(g.PowerupActive());
  const float y = At("Canvas/CentreScreen/TimeLeftSquare")->transform().localScale.y;
  EXPECT_GT(y, 0.f);
  // With 19.5 of the 20 seconds gone, 0.5 / 20 or 2.5 percent of the time is left, well under the
  // 10 percent allowed here.
  EXPECT_LT(y, GL::kTimeLeftInitScaleY * 0.1f);
  tw->AdvanceSeconds(1.f);
  EXPECT_FALSE(g.PowerupActive());
  EXPECT_NEAR(Time::timeScale, 1.12f, 1e-5f);
  EXPECT_FALSE(g.PowerupSpawning());
  EXPECT_FALSE(At("PowerSides")->activeSelf());
  EXPECT_FALSE(At("TV3/PowerupOverlay")->activeSelf());
  EXPECT_FLOAT_EQ(At("Canvas/CentreScreen")->transform().localScale.x, 1.f);
  EXPECT_FLOAT_EQ(At("Canvas/CentreScreen/TimeLeftSquare")->transform().localScale.y, GL::kTimeLeftInitScaleY);
}

TEST_F(PlayFixture, PointsDoublesScoringUntilItEnds) {
  Begin();
  GL& g = gl();
  g.StartPowerup("Points", *GameOn(0));
  EXPECT_EQ(g.ScoreMult(), 2);
  EXPECT_FLOAT_EQ(g.GetScoreMult(), 2.f);
  // The label shows the level multiplier alone, so it stays at X1 while the power-up doubles the
  // points.
  EXPECT_EQ(TextAt("Canvas/CentreScreen/Text"), "Score (X1)");
  Score(100);
  EXPECT_EQ(g.GetScore(), 200);
  // The centre display pulses within its bounds while the clock runs.
  float top = 0.f;
  for (int f = 0; f < 300; ++f) {
    tw->StepFrames(1);
    top = std::max(top, At("Canvas/CentreScreen")->transform().localScale.x);
  }
  EXPECT_GT(top, 1.05f);
  EXPECT_LE(top, GL::kPulseTop);
  tw->AdvanceSeconds(16.f);
  EXPECT_EQ(g.ScoreMult(), 1);
  Score(100);
  EXPECT_EQ(g.GetScore(), 300);
}

TEST_F(PlayFixture, APowerupTakenAtSpeedZeroRunsItsClockAsAtSpeedOne) {
  Begin();
  GL& g = gl();
  // A clock worked out by dividing by the speed would become infinite here, which is why the bar's
  // height is tested for being finite below.
  Time::timeScale = 0.f;
  g.StartPowerup("Points", *GameOn(0));
  tw->StepFrames(5);
  EXPECT_TRUE(g.PowerupActive());
  EXPECT_TRUE(std::isfinite(At("Canvas/CentreScreen/TimeLeftSquare")->transform().localScale.y));
  EXPECT_FLOAT_EQ(At("Canvas/CentreScreen")->transform().localScale.x, 1.f);
  Time::timeScale = 1.f;
  tw->AdvanceSeconds(20.5f);
  EXPECT_FALSE(g.PowerupActive());
}

// ---------------------------------------------------------------- pause and the end of a run

TEST_F(PlayFixture, PauseStopsTimeAndResumeRestoresTheExactSpeed) {
  PlayerPrefs::SetInt(GL::kLevelKey, 4);
  Begin();
  GL& g = gl();
  const float speeds[] = {Time::timeScale, 0.5f};
  for (float speed : speeds) {
    Time::timeScale = speed;
    g.PauseGame();
    EXPECT_TRUE(g.IsPaused());
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_TRUE(At("OverCanvas/Pause")->activeSelf());
    g.PauseGame();
    EXPECT_FALSE(g.IsPaused());
    // Compared exactly, not within a tolerance: PauseGame stores the speed and writes the same
    // value back, with no arithmetic between.
    EXPECT_EQ(Time::timeScale, speed);
    EXPECT_FALSE(At("OverCanvas/Pause")->activeSelf());
  }
}

TEST_F(PlayFixture, ThePauseScreenShowsTheSwitchesAndTheyAreSaved) {
  Begin();
  GL& g = gl();
  tw->StepFrames(2);
  // Switched off before the pause screen is first opened, so the toggle can show the right state
  // only if PauseGame copies it there.
  g.SetEffectMusicBool(false);
  g.PauseGame();
  Toggle* effects = At("OverCanvas/Pause/Holder/Effects/Toggle")->GetComponent<Toggle>();
  Toggle* music = At("OverCanvas/Pause/Holder/BGMusic/Toggle")->GetComponent<Toggle>();
  EXPECT_FALSE(effects->isOn());
  EXPECT_TRUE(music->isOn());
  // SetIsOn tells its listeners, unlike the SetIsOnWithoutNotify that PauseGame uses to show the
  // switches. This is the path a player's change takes to the profile and the music.
  music->SetIsOn(false);
  EXPECT_FALSE(GameObject::Find("GL")->GetComponent<UserData>()->IsBGMusicEnabled());
  AudioSource* source = Camera::main()->GetComponent<AudioSource>();
  EXPECT_FALSE(source->isPlaying());
  music->SetIsOn(true);  // on while paused: the music starts at once
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(GameObject::Find("GL")->GetComponent<UserData>()->IsEffectsEnabled());
}

TEST_F(PlayFixture, OneGameOverPerRunAndItEndsWhatTheRunLeftRunning) {
  Begin(Debug());
  GL& g = gl();
  ASSERT_TRUE(StepUntil([&] { return TestGameOn(0) != nullptr; }, 3.f));
  g.StartPowerup("Slow", *GameOn(0));
  Score(4000);  // a level-up blinking and swapping
  g.GameOver();
  // The second call must return at once. Otherwise it would count another run and start a second
  // closing over the first.
  g.GameOver();
  EXPECT_TRUE(g.RunEnded());
  // StartRoutine runs GameOverCR up to its first wait, so the slow-motion speed is already set
  // when GameOver returns, with the level-up's and the power-up's changes undone.
  EXPECT_NEAR(Time::timeScale, GL::kGameOverSpeed, 1e-6f);
  ASSERT_TRUE(StepUntil([&] { return g.IsGameOver(); }, 3.f));
  EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
  EXPECT_TRUE(At("OverCanvas/GameOver")->activeSelf());
  ASSERT_TRUE(StepUntil([&] {
    for (int i = 0; i < 4; ++i)
      if (!LoadingOn(i)) return false;
    return true;
  }, 3.f));
  tw->AdvanceSeconds(25.f);  // long past the effect's and the level-up's ends
  EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
  EXPECT_FLOAT_EQ(g.MusicPitch(), 1.f);
  EXPECT_FALSE(g.PowerupActive());
  EXPECT_FALSE(At("PowerSides")->activeSelf());
  EXPECT_TRUE(g.GamesLoaded().empty());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(LoadingOn(i)->IsChoosing());
  g.GameOver();  // a late call of the same run changes nothing
  EXPECT_TRUE(g.IsGameOver());
  EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
}

TEST_F(PlayFixture, TheRunsCoinsDrainWhenItEnds) {
  struct {
    int coins;
    int changes;
  } const cases[] = {{0, 0}, {5, 5}, {25, 13}};
  // The counter drops by a tenth of the coins, at least 1, and the remainder goes last. For 25
  // coins the step is 2 and the remainder 1: twelve drops of 2 and one of 1 make 13 changes. For 5
  // coins the step is 1, so 5 changes.
  for (const auto& c : cases) {
    Begin();
    GL& g = gl();
    for (int i = 0; i < c.coins; ++i) g.FakeCollect();
    g.GameOver();
    int changes = 0;
    int last = g.GetCoinsCollected();
    StepUntil([&] {
      if (g.GetCoinsCollected() != last) ++changes;
      last = g.GetCoinsCollected();
      return g.IsGameOver() && last == 0 && changes >= c.changes;
    }, 5.f);
    // The extra frames would show a counter that went on below zero.
    tw->StepFrames(30);
    EXPECT_EQ(g.GetCoinsCollected(), 0);
    EXPECT_EQ(changes, c.changes) << c.coins;
    // The overlay has counted the run's coins up meanwhile.
    EXPECT_EQ(TextAt("OverCanvas/GameOver/MainPage/Page1/CoinHolder/CoinAmount"), std::to_string(c.coins));
    tw.reset();
  }
}

TEST_F(PlayFixture, ANewRunStartsAfreshAtTheSameStartLevel) {
  PlayerPrefs::SetInt(GL::kLevelKey, 2);
  Begin(Debug());
  GL& g = gl();
  ASSERT_TRUE(StepUntil([&] { return TestGameOn(0) != nullptr; }, 3.f));
  Score(3000);
  g.GameOver();
  ASSERT_TRUE(StepUntil([&] { return g.IsGameOver(); }, 3.f));
  // The stored level changes during the run's end, and ResetGame must not pick it up: the new run
  // repeats level 2, with 4000 x 2 + 1000 = 9000 as its requirement rebuilt from the base value.
  PlayerPrefs::SetInt(GL::kLevelKey, 5);
  g.ResetGame();
  EXPECT_FALSE(g.IsGameOver());
  EXPECT_FALSE(g.RunEnded());
  EXPECT_EQ(g.GetScore(), 0);
  EXPECT_EQ(g.LevelInt(), 2);
  EXPECT_EQ(g.LevelUpReqInt(), 9000);
  EXPECT_NEAR(Time::timeScale, 1.12f, 1e-5f);
  EXPECT_EQ(TextAt("Canvas/CentreScreen/MainScore"), "0");
  ASSERT_TRUE(StepUntil([&] { return TestGameOn(0) != nullptr; }, 3.f));
}

// The debug run's first game, with an AddScore of `points` started on it as a game starts one.
TestGame* ScoringFirstGame(PlayFixture& f, int points) {
  f.Begin(PlayFixture::Debug());
  if (!f.StepUntil([&] { return f.TestGameOn(0) != nullptr; }, 3.f)) return nullptr;
  TestGame* game = f.TestGameOn(0);
  // Started on the game and not on the controller, so the routine ends when that game is
  // destroyed. Callers depend on this ownership.
  game->StartRoutine(f.gl().AddScore(points));
  return game;
}

// A game scores in the frame of its last life: its points still being added belong to the run.
TEST_F(PlayFixture, PointsStillBeingAddedAtGameOverAreInTheFinalScore) {
  TestGame* game = ScoringFirstGame(*this, 1000);
  ASSERT_NE(game, nullptr);
  GL& g = gl();
  ASSERT_EQ(g.GetScore(), 100);
  g.GameOver();
  // The first step brought 100 and 900 were still owed. GameOver adds the 900 itself and moves on
  // the run count, so the waiting routine finds its run gone and stops without paying them again.
  EXPECT_EQ(g.GetScore(), 1000) << "the run's final score";
  EXPECT_EQ(TextAt("Canvas/CentreScreen/MainScore"), "1000");
  game->StartRoutine(g.AddScore(500));  // after the end: the run's score is final
  ASSERT_TRUE(StepUntil([&] { return g.IsGameOver(); }, 3.f));
  tw->AdvanceSeconds(2.f);
  EXPECT_EQ(g.GetScore(), 1000) << "nothing added twice, nothing after the end";
  EXPECT_EQ(TextAt("OverCanvas/GameOver/MainPage/Page1/ScoreText"), "Score: 1000");
  EXPECT_EQ(GameObject::Find("GL")->GetComponent<UserData>()->GetHighScore(), 1000);

  // The next run starts from 0, whatever the last one's routines were doing.
  g.ResetGame();
  EXPECT_EQ(g.GetScore(), 0);
  ASSERT_TRUE(StepUntil([&] { return TestGameOn(0) != nullptr; }, 3.f));
  Score(100);
  EXPECT_EQ(g.GetScore(), 100);
}

TEST_F(PlayFixture, AScoreRoutineWhoseGameGoesLosesItsRestButNotTheRunsScore) {
  TestGame* game = ScoringFirstGame(*this, 1000);
  ASSERT_NE(game, nullptr);
  GL& g = gl();
  Destroy(&game->gameObject());
  tw->StepFrames(2);
  g.GameOver();
  // Destroying the game destroys its score routine and the debt object inside it, whose destructor
  // takes the unpaid 900 off what the run is owed. GameOver then has nothing to add to the 100
  // already scored.
  EXPECT_EQ(g.GetScore(), 100);
}

// Once the run is over nothing new starts behind the overlay: no level-up (speed, swap), no game
// placed by a loading screen still choosing.
TEST_F(PlayFixture, NoLevelUpSwapOrPlacementStartsOnceTheRunIsOver) {
  ASSERT_NE(ScoringFirstGame(*this, 8000), nullptr);  // would cross the requirement of 4000 in its fifth step
  GL& g = gl();
  g.GameOver();
  EXPECT_EQ(g.GetScore(), 8000);
  ASSERT_TRUE(StepUntil([&] { return g.IsGameOver(); }, 3.f));
  g.PlaceChosenGame(*Screen(1), "Archery");  // a loading screen's late choice
  tw->AdvanceSeconds(6.f);
  // GameOver adds the owed points to the score alone and not to the level bar, so the requirement
  // stays at 4000 although the final score is twice that.
  EXPECT_EQ(g.LevelUpReqInt(), 4000);
  EXPECT_FALSE(g.LevellingUpOn());
  EXPECT_FALSE(At("Canvas/CentreScreen/LevelUp")->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
  EXPECT_TRUE(g.GamesLoaded().empty());
  for (int i = 0; i < 4; ++i) EXPECT_NE(LoadingOn(i), nullptr) << "a game placed on screen " << i + 1;
}

TEST(CameraWidth, KeepsTheWidthOnNarrowerScreens) {
  EXPECT_FLOAT_EQ(CameraWidthScr::SizeForAspect(1334.f / 750.f), 5.f);
  EXPECT_FLOAT_EQ(CameraWidthScr::SizeForAspect(2.f), 5.f);
  // On a narrower screen the size grows to keep the width: 5 x (1334 / 750) / (4 / 3) is about
  // 6.67. Wider screens keep 5, and so does an aspect of 0, which could not be divided by.
  EXPECT_NEAR(CameraWidthScr::SizeForAspect(4.f / 3.f), 6.67f, 0.01f);
  EXPECT_FLOAT_EQ(CameraWidthScr::SizeForAspect(0.f), 5.f);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// ---------------------------------------------------------------- a long random session

/// Every screen holds exactly one game that is not leaving, and the titles on the screens are the
/// run's list, each once.
std::string ScreensAgreeWithTheList(const PlayFixture& f) {
  std::vector<std::string> onScreens;
  for (int i = 0; i < 4; ++i) {
    int present = 0;
    for (Game* g : f.Screen(i)->GetComponentsInChildren<Game>(true)) {
      bool leaving = g->IsDestroyed();
      // Destroyed objects can still be found under the screen for a while, and a game may be
      // leaving because a parent was destroyed and not the game itself. The walk therefore checks
      // each object up to the screen.
      for (const GameObject* o = &g->gameObject(); o && o != f.Screen(i) && !leaving; o = o->parent())
        leaving = o->IsDestroyed();
      if (leaving) continue;
      ++present;
      // A loading screen is a Game too, so it counts as the screen's one occupant, but it has no
      // title on the run's list.
      if (!dynamic_cast<NoGame*>(g)) onScreens.push_back(g->gameObject().name);
    }
    if (present != 1) return "TV" + std::to_string(i + 1) + " holds " + std::to_string(present) + " games";
  }
  std::vector<std::string> listed = f.gl().GamesLoaded();
  std::sort(onScreens.begin(), onScreens.end());
  std::sort(listed.begin(), listed.end());
  // Finds equal neighbours only, so it relies on the sort above. Duplicates are checked first to
  // give them their own message.
  if (std::adjacent_find(listed.begin(), listed.end()) != listed.end()) return "a title is listed twice";
  if (onScreens != listed) return "the list does not match the screens";
  return "";
}

TEST_F(PlayFixture, RandomPlayKeepsScreensAndListsConsistent) {
  for (uint32_t seed : {3u, 11u, 29u}) {
    // The same seed drives the world and the test's own choices, so a failure can be replayed from
    // the seed and frame it reports.
    Begin(Debug(), seed);
    GL& g = gl();
    std::mt19937 rng(seed);
    // The argument is a chance per frame in thousandths: 20 means a tap in about one frame out of
    // fifty.
    auto chance = [&](int perThousand) { return static_cast<int>(rng() % 1000) < perThousand; };
    int gameOvers = 0;
    for (int frame = 0; frame < 60 * 600; ++frame) {
      if (chance(20)) tw->Tap({static_cast<float>(rng() % 1334), static_cast<float>(rng() % 750)});
      if (chance(10))
        if (TestGame* t = TestGameOn(static_cast<int>(rng() % 4))) t->StartRoutine(g.AddScore(static_cast<int>(rng() % 3000)));
      if (chance(3)) g.SwitchGame();
      if (chance(1)) g.PauseGame();
      // A paused run makes no progress, so it is resumed after about 33 frames on average (30 in
      // 1000 per frame).
      if (g.IsPaused() && chance(30)) g.PauseGame();
      if (chance(1))
        if (TestGame* t = TestGameOn(static_cast<int>(rng() % 4))) t->LostLife();
      // At 50 in 1000 the reset comes some 20 frames after the overlay on average, so it often
      // meets doors still closing or coins still draining, which ResetGame has to cope with.
      if (g.IsGameOver() && chance(50)) {
        ++gameOvers;
        g.ResetGame();
      }
      tw->StepFrames(1);
      const std::string fault = ScreensAgreeWithTheList(*this);
      ASSERT_EQ(fault, "") << "seed " << seed << ", frame " << frame;
    }
    // Without a finished run the session would never have tried ResetGame, and the rule checked
    // above would have proved less than it seems.
    EXPECT_GT(gameOvers, 0) << seed;
    EXPECT_GT(g.GetScore() + gameOvers, 0);
    tw.reset();
    Time::timeScale = 1.f;
  }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST_F(PlayFixture, OfTwoScreensUnderATouchTheNewerColliderWins) {
  Begin();
  // TV2's collider is made after TV1's; moved over TV1 it is the one a touch finds.
  Screen(1)->transform().localPosition = Screen(0)->transform().localPosition;
  EXPECT_EQ(gl().GetTouchingTV(PixelOf(kScreenCentres[0])), Screen(1));
}

TEST_F(PlayFixture, ClearingTheScreensKeepsTheirBackgroundsAndRemovesAnythingElseInFront) {
  // The extra objects have to be there before the run clears its screens at the start, so they are
  // built into a scene of their own instead of being added after Begin.
  SceneManager::RegisterScene("PlayJunk", [] {
    BuildPlayScene();
    for (const char* name : {"TV1", "TV2"})
      for (const auto& root : SceneManager::GetActiveScene().roots())
        if (root->name == name) GameObject::Create("Junk", root.get())->transform().SetAsFirstSibling();
    // TV2's junk goes behind its own background instead, where clearing does not look.
    for (const auto& root : SceneManager::GetActiveScene().roots())
      if (root->name == "TV2") root->transform().Find("Junk")->SetSiblingIndex(1);
  });
  tw = std::make_unique<TestWorld>();
  ASSERT_TRUE(tw->LoadScene("PlayJunk"));
  tw->StepFrames(1);
  EXPECT_EQ(Screen(0)->transform().Find("Junk"), nullptr);
  // With the object in front removed, the background is the first child again, which is the place
  // clearing looks at.
  EXPECT_EQ(Screen(0)->children().front()->name, "Gradient");
  EXPECT_NE(Screen(1)->transform().Find("Junk"), nullptr);
  EXPECT_NE(Screen(2)->transform().Find("Gradient"), nullptr);
}

}  // namespace
}  // namespace qv
