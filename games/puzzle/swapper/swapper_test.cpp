/*
 * Plays whole games of Swapper in a stepped test world and checks boards, scores, clock, lives and
 * prizes through the game's public methods and on-screen texts. Session builds the world, a screen
 * and the game. Start then lays a known board during the tutorial, ends the tutorial and waits
 * until taps are taken again. From there a test taps cells by their place on the screen and steps
 * frames until a condition holds or its time runs out. The boards are chosen so that it is known
 * beforehand which swaps line up a run, although the gems that refill a cleared board are not
 * fixed by the tests.
 */
#include "games/puzzle/swapper/swapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "games/puzzle/swapper/swap_square.h"
#include "games/puzzle/swapper/swapper_content.h"
#include "testing/run/prize_kinds.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

using Rows = std::array<const char*, Swapper::kSize>;  // the top row (y = 3) first

// No two neighbours along a row or a column share a colour.
constexpr Rows kCalm = {"YGOP", "GOPY", "OPYG", "PYGO"};
// The bottom row four yellows and the left column three of them sharing its corner.
constexpr Rows kRowAndColumn = {"GGOP", "YOPY", "YPYG", "YYYY"};
// Swapping the bottom row's last two gems lines up three yellows.
constexpr Rows kNearRun = {"YGOP", "GOPY", "OPYG", "YYGY"};

// Turns rows written as they look on the screen into the game's [x][y] order, where y counts up
// from the bottom. Row y is read from rows[3 - y], so for kCalm cell (0, 0) is the "P" and cell
// (1, 0) the "Y" of the last string, "PYGO".
Swapper::Board<std::string> Board(const Rows& rows) {
  Swapper::Board<std::string> b;
  for (int y = 0; y < Swapper::kSize; ++y)
    for (int x = 0; x < Swapper::kSize; ++x)
      b[static_cast<size_t>(x)][static_cast<size_t>(y)] = std::string(1, rows[static_cast<size_t>(Swapper::kSize - 1 - y)][x]);
  return b;
}

// The order of the members matters: rig is built from tw, and members are initialised in the order
// they are declared. The templates must be registered before Place asks for "Swapper". If Place
// gives no Swapper, game stays null, and Start reports that as a plain failure.
struct Session {
  explicit Session(uint32_t seed = 1, int screen = 2) : tw(seed), rig(tw, screen) {
    RegisterSwapperGame();
    rig.gl().tutorialTime = 0;
    game = dynamic_cast<Swapper*>(rig.Place("Swapper"));
  }

  bool Rest(float seconds = 5.f) { return StepUntil([this] { return game->CanClick(); }, seconds); }
  /// Play begun and the first settle over, on a board of our own.
  bool Start(const Rows& rows = kCalm) {
    if (!game) return false;
    // One frame passes before the board is replaced, and the tutorial ends only after that. The
    // first settle therefore runs on the given rows, and a board with runs in it scores at once.
    tw.StepFrames(1);
    game->SetGridCols(Board(rows));
    return rig.SkipTutorial() && Rest();
  }
  // The centre of a cell in the screen's own units, before the rig's WorldPoint is applied. The
  // 1.524 is one and a half pitches of 1.016, the way from the middle of four cells to the first
  // one. Cell (0, 0) is thus at (-2.874, -1.974).
  static Vector2 LocalOf(Point c) {
    return {swapper::kGridPosition.x + Swapper::kGridVal * static_cast<float>(c.X) - 1.524f,
            swapper::kGridPosition.y + Swapper::kGridVal * static_cast<float>(c.Y) - 1.524f};
  }
  void TapCell(Point c) { rig.Tap(LocalOf(c)); }
  void Swap(Point a, Point b) {
    TapCell(a);
    TapCell(b);
  }
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    // The time limit becomes a whole number of frames, with any fraction cut off.
    return tw.StepUntil(done, static_cast<int>(seconds / tw.frameStep()));
  }
  std::string TextAt(const char* path) const {
    Transform* t = game->transform().Find(path);
    Text* text = t ? t->gameObject().GetComponent<Text>() : nullptr;
    // A missing object and a missing Text both read as an empty string, so a wrong path shows up
    // as a failed comparison and not as a crash.
    return text ? text->text : "";
  }
  // Finds the cell whose gem has the prize somewhere below it in the hierarchy. The answer is
  // nullopt both for a prize that is gone and for one that hangs on no gem of the board.
  std::optional<Point> CarrierOf(const Ref<GameObject>& prize) const {
    if (!Game::Alive(prize)) return std::nullopt;
    for (int x = 0; x < Swapper::kSize; ++x)
      for (int y = 0; y < Swapper::kSize; ++y)
        if (GameObject* g = game->GemAt({x, y}); g && prize->transform().IsChildOf(g->transform())) return Point{x, y};
    return std::nullopt;
  }
  // Counts the gems' own HasPowerup flags, not the prize objects, so it also notices a flag left
  // set after its prize has gone.
  int CarryingGems() const {
    int n = 0;
    for (int x = 0; x < Swapper::kSize; ++x)
      for (int y = 0; y < Swapper::kSize; ++y)
        if (GameObject* g = game->GemAt({x, y}); g && g->GetComponent<SwapSquare>()->HasPowerup()) ++n;
    return n;
  }

  TestWorld tw;
  ScreenRig rig;
  Swapper* game = nullptr;
};

TEST(Swapper, TheTutorialHandsOverAndTapsWaitForTheBoardToRest) {
  Session s;
  ASSERT_NE(s.game, nullptr);
  s.tw.StepFrames(1);
  EXPECT_EQ(s.game->GameState(), "Tutorial");
  EXPECT_EQ(s.TextAt("Canvas/PuzzleTimer/LivesText"), "Lives:\n3/3");
  s.game->SetGridCols(Board(kCalm));
  s.TapCell({0, 0});
  EXPECT_EQ(s.game->Selected(), nullptr) << "no tap in the tutorial";
  ASSERT_TRUE(s.rig.SkipTutorial());
  // Leaving the tutorial starts the first settle, so taps are still refused here even on a board
  // without runs.
  EXPECT_FALSE(s.game->CanClick());
  EXPECT_FALSE(s.game->ClockRunning()) << "the clock waits for the first rest";
  ASSERT_TRUE(s.Rest());
  EXPECT_TRUE(s.game->ClockRunning());
  for (int x = 0; x < Swapper::kSize; ++x)
    for (int y = 0; y < Swapper::kSize; ++y)
      EXPECT_EQ(s.game->GetTouchedSquare(s.rig.WorldPoint(Session::LocalOf({x, y}))), s.game->GemAt({x, y}));
}

TEST(Swapper, SelectingDeselectingAndMovingTheSelection) {
  Session s;
  ASSERT_TRUE(s.Start());
  GameObject* a = s.game->GemAt({0, 0});
  s.TapCell({0, 0});
  EXPECT_EQ(s.game->Selected(), a);
  EXPECT_TRUE(a->transform().FindChild("Selected")->activeSelf());
  s.TapCell({0, 0});
  EXPECT_EQ(s.game->Selected(), nullptr);
  EXPECT_FALSE(a->transform().FindChild("Selected")->activeSelf());
  s.TapCell({0, 0});
  s.TapCell({2, 0});  // two cells away: the selection moves
  EXPECT_EQ(s.game->Selected(), s.game->GemAt({2, 0}));
  EXPECT_FALSE(a->transform().FindChild("Selected")->activeSelf());
  EXPECT_TRUE(s.game->CanClick());
}

TEST(Swapper, ADiagonalSwapWithoutARunStaysAndTapsComeBackWhenTheLoopEnds) {
  Session s;
  ASSERT_TRUE(s.Start());
  GameObject* a = s.game->GemAt({1, 0});
  GameObject* b = s.game->GemAt({0, 1});
  s.Swap({1, 0}, {0, 1});
  EXPECT_FALSE(s.game->CanClick());
  // The swap counts as done when the grid hands out the first gem at the second cell. The letters
  // are compared next because they are kept apart from the gems and have to move with them.
  ASSERT_TRUE(s.StepUntil([&] { return s.game->GemAt({0, 1}) == a; }, 2.f));
  EXPECT_EQ(s.game->GemAt({1, 0}), b);
  EXPECT_EQ(s.game->GridCols()[1][0], "O");
  EXPECT_EQ(s.game->GridCols()[0][1], "Y");
  EXPECT_EQ(a->GetComponent<SpriteRenderer>()->sortingOrder, 3);
  // The clock restarts at rest, 0.25 s on; taps come back only when the loop ends, 0.5 s later.
  s.rig.AdvanceSeconds(0.4f);
  // This moment lies between the two events: the clock has restarted and run for about 0.15 s, so
  // it still shows 15, while the loop has some 0.35 s to go.
  EXPECT_EQ(s.TextAt("Canvas/PuzzleTimer/TimerText"), "15");
  EXPECT_FALSE(s.game->CanClick());
  EXPECT_EQ(s.game->SettleLoops(), 1);
  ASSERT_TRUE(s.Rest(0.5f));
  EXPECT_EQ(s.game->SettleLoops(), 0);
  EXPECT_TRUE(s.rig.gl().scores.empty());
}

TEST(Swapper, TapsDuringASettleNeverStartASecondLoop) {
  Session s;
  ASSERT_TRUE(s.Start(kNearRun));
  // This swap makes a run, so the taps below fall into clearing and refilling as well as into the
  // gems' movement.
  s.Swap({2, 0}, {3, 0});
  for (int frame = 0; frame < 200; ++frame) {
    // Tapping two neighbours every frame, as a quick player would.
    s.TapCell({0, 3});
    s.TapCell({1, 3});
    s.tw.StepFrames(1);
    ASSERT_LE(s.game->SettleLoops(), 1) << "frame " << frame;
  }
}

TEST(Swapper, AStartBoardWithRunsScoresARowOfFourOnceAndTheCrossingColumn) {
  Session s;
  s.tw.StepFrames(1);
  s.game->SetGridCols(Board(kRowAndColumn));
  ASSERT_TRUE(s.rig.SkipTutorial());
  s.tw.StepFrames(2);
  // The size is checked first because the next lines index the list.
  ASSERT_GE(s.rig.gl().scores.size(), 2u);
  // Each gem of a run counts 40: the row of four gives 160 and the column of three 120. The corner
  // gem counts in both. A row of four read as two overlapping threes would add a further score.
  EXPECT_EQ(s.rig.gl().scores[0], 160);
  EXPECT_EQ(s.rig.gl().scores[1], 120);
  EXPECT_EQ(s.rig.gl().scores.size(), 2u);
  // The refill may line up new runs, so the wait is far longer than for a single settle.
  ASSERT_TRUE(s.Rest(20.f));
  EXPECT_GE(s.rig.sounds()->Count("gem"), 1);
  // At rest the board's gems and letters agree again.
  for (int x = 0; x < Swapper::kSize; ++x)
    for (int y = 0; y < Swapper::kSize; ++y) {
      const SwapSquare* sq = s.game->GemAt({x, y})->GetComponent<SwapSquare>();
      EXPECT_EQ(sq->GetLoc(), (Point{x, y}));
      EXPECT_EQ(sq->GetCol(), s.game->GridCols()[x][y]);
    }
}

TEST(Swapper, ASwapThatLinesUpThreeScores120AndStopsTheClockUntilRest) {
  Session s;
  ASSERT_TRUE(s.Start(kNearRun));
  s.Swap({2, 0}, {3, 0});
  ASSERT_TRUE(s.StepUntil([&] { return !s.rig.gl().scores.empty(); }, 2.f));
  EXPECT_EQ(s.rig.gl().scores[0], 120);
  ASSERT_TRUE(s.StepUntil([&] { return !s.game->ClockRunning(); }, 1.f));
  ASSERT_TRUE(s.Rest(20.f));
  EXPECT_TRUE(s.game->ClockRunning());
}

TEST(Swapper, TheClockHurriesAtSixAndALapseCostsALifeOnTheSameBoard) {
  Session s;
  ASSERT_TRUE(s.Start());
  const auto before = s.game->GridCols();
  // From 15 down to 6 takes nine seconds, hence the limit of 11. The remaining six seconds fit
  // into the 7 allowed for the lapse.
  ASSERT_TRUE(s.StepUntil([&] { return s.TextAt("Canvas/PuzzleTimer/TimerText") == "6"; }, 11.f));
  EXPECT_TRUE(s.game->timerWarningCR);
  EXPECT_EQ(s.TextAt("Canvas/MainText/Text"), "Hurry Up");
  ASSERT_TRUE(s.StepUntil([&] { return s.game->GetLives() == 2; }, 7.f));
  EXPECT_EQ(s.TextAt("Canvas/PuzzleTimer/LivesText"), "Lives:\n2/3");
  EXPECT_EQ(s.game->GridCols(), before);
  EXPECT_TRUE(s.game->ClockRunning());
  EXPECT_TRUE(s.game->CanClick());
}

TEST(Swapper, ThreeLapsesEndTheRunOnce) {
  Session s;
  ASSERT_TRUE(s.Start());
  // Two full clocks of 15 s fit into 32 s.
  ASSERT_TRUE(s.StepUntil([&] { return s.game->GetLives() == 1; }, 32.f));
  EXPECT_TRUE(s.game->flashLifeWarningCR) << "the last life flashes";
  // The third clock lapses after 15 s. The five seconds left over would show a second game over if
  // one were reported.
  s.rig.AdvanceSeconds(20.f);
  EXPECT_EQ(s.game->GetLives(), 0);
  EXPECT_EQ(s.rig.gl().gameOvers, 1);
  EXPECT_FALSE(s.game->ClockRunning()) << "no clock after the last life";
}

TEST(Swapper, ALifeWonAtOneLifeShowsOnTheClockAndStopsTheWarningFlash) {
  Session s;
  ASSERT_TRUE(s.Start());
  s.game->LostLife();
  s.game->LostLife();
  EXPECT_EQ(s.TextAt("Canvas/PuzzleTimer/LivesText"), "Lives:\n1/3");
  EXPECT_TRUE(s.game->flashLifeWarningCR);
  s.game->ExtraLife();
  // The lives are written in two texts. The loss was read from LivesText, and the gain is read
  // from LivesTextFill, so both are covered.
  EXPECT_EQ(s.TextAt("Canvas/PuzzleTimer/LivesTextFill"), "Lives:\n2/3");
  EXPECT_FALSE(s.game->flashLifeWarningCR);
  EXPECT_EQ(s.rig.gl().gameOvers, 0);
}

class SwapperPrize : public ::testing::TestWithParam<PrizeOutcome> {};

TEST_P(SwapperPrize, RidesOnAGemAndIsWonByClearingItOrLostWithALife) {
  const PrizeOutcome& c = GetParam();
  Session s;
  ASSERT_TRUE(s.Start());
  AskFor(*s.game, c.kind);
  const Ref<GameObject>& slot = SlotOf(*s.game, c.kind);
  ASSERT_TRUE(s.StepUntil([&] { return Game::Alive(slot); }, 2.f));
  // A copy of the reference, because slot is only an alias of the game's own field and may come to
  // refer to something else once the prize is settled.
  const Ref<GameObject> prize = slot;
  EXPECT_EQ(prize->name, PrizeName(c.kind));
  EXPECT_EQ(prize->transform().parent()->gameObject().name, "Power");
  const std::optional<Point> at = s.CarrierOf(prize);
  ASSERT_TRUE(at);
  EXPECT_EQ(s.CarryingGems(), 1);
  // Forgets the calls made while the prize was being placed, so that only those which settle it
  // are compared below.
  s.rig.gl().calls.clear();
  if (c.won) {
    // The carrier's row all one colour, then two of its gems swapped: the row clears.
    Rows rows = kCalm;
    // Rows holds bare pointers, so the text has to outlive every use of rows.
    static std::string row;
    row = "YYYY";
    rows[static_cast<size_t>(Swapper::kSize - 1 - at->Y)] = row.c_str();
    s.game->SetGridCols(Board(rows));
    // Both gems are yellow, so the swap changes no letter. It is there to start the settle that
    // finds the row of four.
    s.Swap({0, at->Y}, {1, at->Y});
    ASSERT_TRUE(s.StepUntil([&] { return !Game::Alive(prize); }, 3.f));
  } else {
    // Nothing is tapped, so the clock lapses within its 15 s and takes the prize with the life.
    ASSERT_TRUE(s.StepUntil([&] { return s.game->GetLives() == 2; }, 16.f));
    EXPECT_FALSE(Game::Alive(prize));
  }
  s.tw.StepFrames(1);
  EXPECT_EQ(s.rig.gl().PrizeCalls(), SettledCalls(c));
  EXPECT_TRUE(s.game->coinFake.empty());
  EXPECT_EQ(s.CarryingGems(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SwapperPrize, ::testing::ValuesIn(AllPrizeOutcomes()), PrizeLabel);

TEST(Swapper, PrizesWaitForRestAndNeverShareAGem) {
  // The gem for a prize is drawn at random, so several seeds are played to give the two prizes a
  // chance of meeting on one gem.
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    Session s(seed);
    ASSERT_TRUE(s.Start(kNearRun));
    s.Swap({2, 0}, {3, 0});
    s.game->SpawnCoin("");
    s.game->SpawnPowerup("Slow");
    s.tw.StepFrames(3);
    EXPECT_FALSE(Game::Alive(s.game->spawnedCoin)) << "not while the board settles";
    ASSERT_TRUE(s.StepUntil([&] { return Game::Alive(s.game->spawnedCoin) && Game::Alive(s.game->spawnedPower); }, 20.f));
    EXPECT_TRUE(s.game->CanClick());
    EXPECT_NE(s.CarrierOf(s.game->spawnedCoin), s.CarrierOf(s.game->spawnedPower));
    EXPECT_EQ(s.CarryingGems(), 2);
  }
}

TEST(Swapper, APlacingDrawMetByASwapWaitsForTheNextRest) {
  Session s;
  ASSERT_TRUE(s.Start());
  const auto carryAll = [&](bool carry) {
    for (int x = 0; x < Swapper::kSize; ++x)
      for (int y = 0; y < Swapper::kSize; ++y) s.game->GemAt({x, y})->GetComponent<SwapSquare>()->SetHasPowerup(carry);
  };
  // Every draw meets a carrying gem, so the placing routine draws again frame by frame.
  carryAll(true);
  s.game->SpawnCoin("");
  // The request stays open while every gem is marked as carrying, and no coin may appear.
  s.tw.StepFrames(2);
  EXPECT_FALSE(Game::Alive(s.game->spawnedCoin));
  // A swap begins between two draws; the next draw would find a free gem, but the board moves.
  s.Swap({1, 0}, {0, 1});
  carryAll(false);
  ASSERT_FALSE(s.game->CanClick());
  while (!s.game->CanClick()) {
    ASSERT_FALSE(Game::Alive(s.game->spawnedCoin)) << "placed while the board settled";
    s.tw.StepFrames(1);
  }
  ASSERT_TRUE(s.StepUntil([&] { return Game::Alive(s.game->spawnedCoin); }, 1.f));
  EXPECT_EQ(s.CarryingGems(), 1);
}

TEST(Swapper, TapsMeetOnlyTheirOwnScreensGems) {
  Session s(1, 2);
  // The second screen is built from the first rig, so both games live in one world and their gems'
  // colliders can lie over each other.
  ScreenRig other(s.rig, 0);
  auto* twin = dynamic_cast<Swapper*>(other.Place("Swapper"));
  ASSERT_NE(twin, nullptr);
  ASSERT_TRUE(s.Start());
  // The other game's gem, newer than ours, brought over our corner gem.
  const Vector2 here = s.rig.WorldPoint(Session::LocalOf({0, 0}));
  GameObject* intruder = twin->GemAt({0, 0});
  ASSERT_NE(intruder, nullptr);
  intruder->transform().SetPosition({here.x, here.y, 0.f});
  s.tw.StepFrames(1);
  s.TapCell({0, 0});
  EXPECT_EQ(s.game->Selected(), s.game->GemAt({0, 0}));
}

TEST(Swapper, APictureOfPlayIsWritten) {
  Session s(7);
  s.rig.DrawThisScreen();
  ASSERT_TRUE(s.Start());
  s.game->SpawnCoin("");
  s.game->SpawnPowerup("Points");
  s.TapCell({1, 1});
  s.rig.AdvanceSeconds(1.f);
  const char* env = std::getenv("QV_SWAPPER_PICTURES");
  // The picture goes to the folder named by the environment variable, or to the test framework's
  // temporary folder when it is not set.
  const std::string folder = env ? std::string(env) + "/" : ::testing::TempDir();
  EXPECT_EQ(s.rig.WritePicture(folder + "swapper.png"), "");
}

}  // namespace
}  // namespace qv
