/*
 * Plays the sliding puzzle on a test screen and checks shuffling, slides, solving, the clock,
 * prizes and a second screen beside it. The fixture takes the game through its stages in order:
 * the tutorial is skipped, then it waits until tiles take taps, and then until the clock runs. A
 * search turns whatever board the shuffle left into a list of taps, so tests solve it through
 * ordinary play. The probe reads private state through a reference and, for boards a shuffle would
 * not give, rewrites objects and grid together.
 */
#include "games/puzzle/slider/slider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/puzzle/slider/slider_content.h"
#include "games/puzzle/slider/slider_square.h"
#include "testing/run/prize_kinds.h"
#include "testing/run/screen_rig.h"

namespace qv {

/// The tests' window on the private state of the game.
class SliderProbe {
 public:
  explicit SliderProbe(SliderScr& g) : g_(g) {}
  bool canClick() const { return g_.canClick; }
  bool mayHost() const { return g_.canSpawnPowerup; }
  bool clockRunning() const { return g_.IsRunning(g_.startTimerCR); }
  // Returned by value, so a board saved before a tap can be compared with the one after it.
  SliderScr::Grid grid() const { return g_.currGrid; }
  int picture() const { return g_.currPuzzInt; }
  SliderSquare* at(int x, int y) const { return g_.gridObjs[x][y].Get(); }
  std::string clockText() const { return g_.clock.countText ? g_.clock.countText->text : ""; }
  // -1 lies outside a fill's range of 0 to 1, so a missing image can't pass for an empty clock.
  float clockFill() const { return g_.clock.fillImage ? g_.clock.fillImage->fillAmount : -1.f; }
  std::string livesText() const { return g_.livesText ? g_.livesText->text : ""; }
  const Text* main() const { return g_.transform().FindComponent<Text>("Canvas/MainText/Text"); }
  std::string mainText() const { return main() ? main()->text : ""; }
  bool mainShown() const { return main() && main()->gameObject().activeInHierarchy(); }
  const Sprite* pieceOf(int x, int y) const { return at(x, y)->GetComponent<SpriteRenderer>()->sprite; }
  const std::vector<const Sprite*>& pieces() const { return g_.puzzSprites; }
  /// The board in the solved layout, the numbers shown, as a shuffle could leave it.
  void SetSolved() {
    // The empty cell's object goes to its corner first; otherwise the loop would give it a number.
    // SetInd changes index and text but not the sprite, so each tile keeps the piece of the
    // picture it had.
    MoveEmptyTo(2, 2);
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y)
        if (x + 3 * y < 8) at(x, y)->SetInd(x + 3 * y, true);
    g_.currGrid = SliderScr::SolvedGrid();
  }
  void Reshuffle() {
    // Cleared first, or a test waiting for canClick would see the old value and go on before the
    // shuffle is done.
    g_.canClick = false;
    g_.StartRoutine(g_.RandomiseGrid());
  }
  /// Moves the empty cell's object to [x, y] at once, as a finished slide of the tile there would.
  void MoveEmptyTo(int x, int y) {
    for (int ex = 0; ex < 3; ++ex)
      for (int ey = 0; ey < 3; ++ey)
        if (g_.currGrid[ex][ey] == -1) {
          // Both references are taken before the slots are written. Position, cell, slot and grid
          // entry then change together, so that they keep agreeing.
          Ref<SliderSquare> empty = g_.gridObjs[ex][ey], tile = g_.gridObjs[x][y];
          std::swap(empty->transform().localPosition, tile->transform().localPosition);
          empty->SetLoc(x, y);
          tile->SetLoc(ex, ey);
          g_.gridObjs[x][y] = empty;
          g_.gridObjs[ex][ey] = tile;
          g_.currGrid[ex][ey] = tile->GetInd();
          g_.currGrid[x][y] = -1;
          return;
        }
  }

 private:
  SliderScr& g_;
};

namespace {

using namespace slider;
using Grid = SliderScr::Grid;

constexpr float kFrame = 1.f / 60.f;

// Cells count y downward and the screen counts it upward, hence 1 - y. Cell [1, 1] is the origin,
// and [2, 1] lies one pitch to its right.
Vector2 CellPoint(int x, int y) { return {SliderScr::kGridVal * static_cast<float>(x - 1), SliderScr::kGridVal * static_cast<float>(1 - y)}; }

/// The shortest list of cells to tap that solves `start`, by a breadth-first search over boards.
std::vector<SliderSquare::Point> Solve(const Grid& start) {
  const Grid goal = SliderScr::SolvedGrid();
  // Holds for each board reached the board before it and the cell tapped, and so also serves as
  // the list of boards already seen.
  std::map<Grid, std::pair<Grid, SliderSquare::Point>> from;
  std::queue<Grid> open;
  open.push(start);
  from[start] = {start, {-1, -1}};
  while (!open.empty()) {
    const Grid g = open.front();
    open.pop();
    // Boards come off the queue in order of distance, so the first arrival at the goal is by a
    // shortest path.
    if (g == goal) break;
    int ex = 0, ey = 0;
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y)
        if (g[x][y] == -1) ex = x, ey = y;
    for (const SliderSquare::Point d : {SliderSquare::Point{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int tx = ex + d.x, ty = ey + d.y;
      if (tx < 0 || tx > 2 || ty < 0 || ty > 2) continue;
      Grid n = g;
      std::swap(n[ex][ey], n[tx][ty]);
      // emplace refuses a board already there, which keeps its first and shortest way and stops
      // the search from going in circles.
      if (from.emplace(n, std::make_pair(g, SliderSquare::Point{tx, ty})).second) open.push(n);
    }
  }
  std::vector<SliderSquare::Point> taps;
  // The list is empty for a board that can't be solved and also for one already solved.
  if (!from.count(goal)) return taps;
  // Follows the links back from the goal, so the taps come out last first and are reversed below.
  for (Grid g = goal; g != start; g = from[g].first) taps.push_back(from[g].second);
  std::reverse(taps.begin(), taps.end());
  return taps;
}

class SliderFixture : public GameOnScreenTest<SliderScr> {
 protected:
  SliderFixture() : GameOnScreenTest(RegisterSliderGame, "Slider", 2, 4) {}  // "TV3": an offset screen, bottom left

  SliderProbe probe() { return SliderProbe(*game); }
  /// Through the tutorial, the introduction and the shuffle, until the tiles take taps.
  void PlayToShuffle() {
    ASSERT_TRUE(rig.SkipTutorial());
    // The introduction takes about 5 seconds, 2 for the message and 3 for the countdown, and the
    // limit leaves about 2 for the shuffle. ASSERT_TRUE leaves only this helper when it fails, not
    // the test that called it.
    ASSERT_TRUE(Until([&] { return probe().canClick(); }, 7.f));
  }
  /// ... and until the clock runs.
  void PlayToClock() {
    PlayToShuffle();
    ASSERT_TRUE(Until([&] { return probe().clockRunning(); }, 1.5f));
  }
  /// Taps one tile and waits for its slide to end.
  void Slide(SliderSquare::Point cell) {
    rig.Tap(CellPoint(cell.x, cell.y));
    // The slide that solves the board ends with taps still closed, so waiting for canClick alone
    // would run out of time there.
    ASSERT_TRUE(Until([&] { return probe().canClick() || probe().mainText() == "Well done!"; }, 1.f));
  }
  void SolveBoard() {
    for (const SliderSquare::Point& cell : Solve(probe().grid())) Slide(cell);
  }
  int Sounded(std::string_view name) {
    rig.sounds()->Scan();
    const auto& s = rig.sounds()->sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), name));
  }
  /// The clock's whole run at ten times the speed, until it has cost a life.
  void RunClockOut() {
    const int lives = game->GetLives();
    // The 140 seconds take 14 at this speed, within the limit of 15. The scale is global, so it
    // goes back to 1 for the steps that follow.
    Time::timeScale = 10.f;
    ASSERT_TRUE(Until([&] { return game->GetLives() < lives; }, 15.f));
    Time::timeScale = 1.f;
  }
};

// ---------------------------------------------------------------- the rules of the board

TEST(SliderRules, InversionsCountOutOfOrderPairsOfTilesOnly) {
  Grid g = SliderScr::SolvedGrid();
  EXPECT_EQ(SliderScr::InversionCount(g), 0);
  std::swap(g[0][0], g[1][0]);  // 1 0 2 / ...: one pair out of order
  EXPECT_EQ(SliderScr::InversionCount(g), 1);
  g = SliderScr::SolvedGrid();
  // Tile 7 and the empty cell change places; counting -1 as a tile would give 7 inversions here.
  std::swap(g[2][2], g[1][2]);  // the empty cell moved: still no tile pair out of order
  EXPECT_EQ(SliderScr::InversionCount(g), 0);
  // Reversed tiles, the empty cell first: all 28 pairs.
  int n = 7;
  // y is the outer loop, so 7 down to 0 are laid in reading order. Eight tiles make 8 * 7 / 2 = 28
  // pairs.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) g[x][y] = (x == 0 && y == 0) ? -1 : n--;
  EXPECT_EQ(SliderScr::InversionCount(g), 28);
}

TEST(SliderRules, PiecesAreReadInTheOrderOfTheirNamesNotOfTheSheet) {
  // A picture whose sheet holds its pieces last first.
  Resources::Register<Sprite>(std::string(kPictureFolder) + "9/Scrambled", Resources::GroupFactory<Sprite>([] {
                                std::vector<std::unique_ptr<Sprite>> v;
                                for (int i = 8; i >= 0; --i) v.push_back(std::make_unique<Sprite>("Scrambled_" + std::to_string(i), nullptr));
                                return v;
                              }));
  const std::vector<const Sprite*> pieces = SliderScr::LoadPieces(9);
  ASSERT_EQ(pieces.size(), 9u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(pieces[static_cast<size_t>(i)]->name, "Scrambled_" + std::to_string(i));
}

// ---------------------------------------------------------------- building and shuffling

TEST_F(SliderFixture, TheBoardIsBuiltSolvedDuringTheTutorialWithNumbersHidden) {
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GameState(), "Tutorial");
  rig.StepFrames(2);
  const std::vector<const Sprite*>& pieces = probe().pieces();
  ASSERT_GE(pieces.size(), 8u);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      SliderSquare* sq = probe().at(x, y);
      ASSERT_NE(sq, nullptr);
      const int index = x == 2 && y == 2 ? -1 : x + 3 * y;
      EXPECT_EQ(sq->GetInd(), index);
      EXPECT_EQ(sq->GetLoc(), (SliderSquare::Point{x, y}));
      EXPECT_FALSE(sq->NumberShown());
      EXPECT_LT(Vector2::Distance(sq->transform().localPosition2D(), CellPoint(x, y)), 1e-4f);
      if (index >= 0) {
        EXPECT_EQ(probe().pieceOf(x, y), pieces[static_cast<size_t>(index)]);
      }
      EXPECT_EQ(sq->GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
      EXPECT_EQ(sq->transform().FindComponent<Canvas>("Num")->sortingLayerName, "TV3");
    }
  EXPECT_EQ(probe().pieceOf(2, 2), Resources::Load<Sprite>(kBlank)) << "the empty slot keeps its own look";
  EXPECT_GE(probe().picture(), 1);
  EXPECT_LE(probe().picture(), 4);
  EXPECT_EQ(probe().clockText(), "140");
  EXPECT_FLOAT_EQ(probe().clockFill(), 1.f);
  EXPECT_EQ(probe().livesText(), "Lives:\n3/3");
  // This tile is next to the empty cell and would slide in play, so an unchanged board shows that
  // taps are closed.
  rig.Tap(CellPoint(2, 1));
  EXPECT_EQ(probe().grid(), SliderScr::SolvedGrid()) << "no taps in the tutorial";
}

TEST_F(SliderFixture, TheIntroductionCountsDownThenAShuffleIsShownAndTheClockFollows) {
  ASSERT_TRUE(rig.SkipTutorial());
  EXPECT_EQ(probe().mainText(), "Complete before the timer runs out!");
  EXPECT_TRUE(probe().mainShown());
  // The extra 0.05 puts each check just after a change of text; the steps of one second that
  // follow keep that margin.
  rig.AdvanceSeconds(2.05f);
  EXPECT_EQ(probe().mainText(), "3");
  rig.AdvanceSeconds(1.f);
  EXPECT_EQ(probe().mainText(), "2");
  rig.AdvanceSeconds(1.f);
  EXPECT_EQ(probe().mainText(), "1");
  EXPECT_EQ(probe().grid(), SliderScr::SolvedGrid());
  ASSERT_TRUE(Until([&] { return probe().canClick(); }, 4.f));
  EXPECT_EQ(probe().mainText(), "Slide!");
  const Grid g = probe().grid();
  // A sideways slide keeps the reading order and an up or down slide carries a tile past two
  // others, so on a board three wide the count stays odd or even. The solved board has 0, so only
  // even counts can be solved.
  EXPECT_EQ(SliderScr::InversionCount(g) % 2, 0);
  EXPECT_NE(g, SliderScr::SolvedGrid());
  EXPECT_EQ(g[2][2], -1);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      const int index = g[x][y];
      EXPECT_EQ(probe().at(x, y)->GetInd(), index);
      EXPECT_EQ(probe().at(x, y)->NumberShown(), index != -1);
      if (index >= 0) {
        EXPECT_EQ(probe().pieceOf(x, y), probe().pieces()[static_cast<size_t>(index)]);
      }
    }
  EXPECT_FALSE(probe().clockRunning());
  EXPECT_FALSE(probe().mayHost());
  rig.AdvanceSeconds(1.05f);
  EXPECT_TRUE(probe().clockRunning());
  EXPECT_TRUE(probe().mayHost());
  EXPECT_FALSE(probe().mainShown());
}

TEST_F(SliderFixture, EveryShuffleIsSolvableAndNotAlreadySolved) {
  PlayToShuffle();
  for (int round = 0; round < 20; ++round) {
    const Grid g = probe().grid();
    EXPECT_EQ(SliderScr::InversionCount(g) % 2, 0);
    EXPECT_NE(g, SliderScr::SolvedGrid());
    EXPECT_EQ(g[2][2], -1);
    // Lets the delayed start of this round's clock happen before the board is shuffled again.
    ASSERT_TRUE(Until([&] { return probe().clockRunning(); }, 1.5f));
    // The shuffle starts from the solved board, so one that changed nothing would fail the next
    // round's check.
    probe().SetSolved();
    probe().Reshuffle();
    ASSERT_TRUE(Until([&] { return probe().canClick(); }, 10.f));
  }
}

// ---------------------------------------------------------------- taps and slides

TEST_F(SliderFixture, ATapOnTheEmptyCellOrATileWithNoEmptyNeighbourMovesNothing) {
  PlayToClock();
  // The empty cell is at [2, 2]; [0, 0] has no empty neighbour.
  const Grid before = probe().grid();
  rig.Tap(CellPoint(2, 2));
  rig.Tap(CellPoint(0, 0));
  rig.Tap({4.2f, -3.f});  // beside the board
  // Half a second, in which a slide at 9 units a second would go far beyond one cell.
  rig.StepFrames(30);
  EXPECT_EQ(probe().grid(), before);
  EXPECT_TRUE(probe().canClick());
}

TEST_F(SliderFixture, ATappedTileSlidesIntoTheEmptyCellAtNineUnitsASecond) {
  PlayToClock();
  SliderSquare* tile = probe().at(2, 1);
  const int index = tile->GetInd();
  rig.Tap(CellPoint(2, 1));
  EXPECT_FALSE(probe().canClick()) << "one slide at a time";
  // [1, 2] is also next to the empty cell, so only the lock on taps holds it back.
  rig.Tap(CellPoint(1, 2));
  const float y = tile->transform().localPosition.y;
  // One frame at 9 units a second is 9 / 60 = 0.15 units, and down is negative y.
  EXPECT_NEAR(y, CellPoint(2, 1).y - 9.f * kFrame, 1e-3f);
  ASSERT_TRUE(Until([&] { return probe().canClick(); }, 0.5f));
  EXPECT_LT(Vector2::Distance(tile->transform().localPosition2D(), CellPoint(2, 2)), 1e-4f);
  EXPECT_EQ(probe().at(2, 2), tile);
  EXPECT_EQ(tile->GetLoc(), (SliderSquare::Point{2, 2}));
  EXPECT_EQ(probe().grid()[2][2], index);
  EXPECT_EQ(probe().grid()[2][1], -1);
  EXPECT_EQ(probe().grid()[1][2], probe().at(1, 2)->GetInd()) << "the tap during the slide was ignored";
}

// ---------------------------------------------------------------- solving

TEST_F(SliderFixture, ASolveScoresWinsThePrizesStopsTheClockAndBringsAnotherPicture) {
  PlayToClock();
  game->SpawnCoin("");
  game->SpawnPowerup("Points");
  rig.StepFrames(1);
  // Takes the clock off 140, so finding 140 again after the solve shows a reset.
  rig.AdvanceSeconds(2.f);
  const int first = probe().picture();
  // Drops what the arriving prizes recorded; the list then holds only what the solve caused.
  rig.gl().calls.clear();
  SolveBoard();
  EXPECT_EQ(probe().grid(), SliderScr::SolvedGrid());
  EXPECT_EQ(rig.gl().PrizeCalls(), (std::vector<std::string>{"CollectCoin", "StartPowerup(Points)"}));
  EXPECT_EQ(rig.gl().scores, std::vector<int>{2000});
  EXPECT_FALSE(probe().clockRunning());
  EXPECT_EQ(probe().clockText(), "140");
  EXPECT_FLOAT_EQ(probe().clockFill(), 1.f);
  EXPECT_EQ(probe().mainText(), "Well done!");
  EXPECT_FALSE(probe().canClick());
  EXPECT_FALSE(probe().mayHost());
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) EXPECT_FALSE(probe().at(x, y)->NumberShown());
  rig.AdvanceSeconds(2.6f);
  EXPECT_FALSE(probe().mainShown());
  EXPECT_NE(probe().picture(), first);
  EXPECT_EQ(probe().pieceOf(0, 0), probe().pieces()[0]);
  EXPECT_EQ(probe().pieceOf(2, 2), nullptr) << "the empty cell shows nothing from the second picture on";
  ASSERT_TRUE(Until([&] { return probe().canClick(); }, 9.f));
  EXPECT_EQ(probe().mainText(), "Slide!");
  EXPECT_EQ(game->GetLives(), 3);
}

TEST_F(SliderFixture, ConsecutivePicturesAlwaysDiffer) {
  // A free choice among four pictures would repeat the last about one time in four, so one round
  // would prove little.
  for (int round = 0; round < 3; ++round) {
    if (round == 0) {
      PlayToShuffle();
    } else {
      ASSERT_TRUE(Until([&] { return probe().canClick(); }, 12.f));
    }
    const int before = probe().picture();
    SolveBoard();
    rig.AdvanceSeconds(2.6f);
    EXPECT_NE(probe().picture(), before);
  }
}

TEST_F(SliderFixture, ASolveInTheSecondAfterSlideStartsNoClock) {
  PlayToShuffle();
  ASSERT_FALSE(probe().clockRunning());
  // The board as it stands one slide before solved; the last slide ends within the second.
  probe().SetSolved();
  // Puts tile 7 in the corner and the gap at [1, 2], so the single tap on [2, 2] completes the
  // picture.
  probe().MoveEmptyTo(1, 2);
  Slide({2, 2});
  ASSERT_EQ(probe().mainText(), "Well done!");
  EXPECT_EQ(rig.gl().scores, std::vector<int>{2000});
  // Through the next picture's introduction: no clock, no prizes, and "Well done!" stays its time.
  rig.AdvanceSeconds(1.f);
  // By now the second after the first "Slide!" has passed, so a start left over from it would show
  // here.
  EXPECT_FALSE(probe().clockRunning());
  EXPECT_FALSE(probe().mayHost());
  EXPECT_TRUE(probe().mainShown());
  ASSERT_TRUE(Until([&] { return probe().canClick(); }, 12.f));
  EXPECT_FALSE(probe().clockRunning());
  // The next puzzle's own clock, and only it, runs out after 140 seconds.
  rig.AdvanceSeconds(1.05f);
  EXPECT_TRUE(probe().clockRunning());
  RunClockOut();
  EXPECT_EQ(game->GetLives(), 2);
}

// ---------------------------------------------------------------- the clock

TEST_F(SliderFixture, TheClockWarnsAtThirtyAndAtItsEndMissesThePrizesCostsALifeAndStartsAgain) {
  PlayToClock();
  rig.AdvanceSeconds(0.5f);
  EXPECT_EQ(probe().clockText(), "140") << "140 through the first second";
  rig.AdvanceSeconds(0.6f);
  EXPECT_EQ(probe().clockText(), "139");
  game->SpawnCoin("");
  game->SpawnPowerup("Slow");
  rig.StepFrames(1);
  ASSERT_TRUE(Game::Alive(game->spawnedCoin));
  const Grid board = probe().grid();
  rig.gl().calls.clear();
  rig.sounds()->Clear();
  Time::timeScale = 10.f;
  // From 139 down to 30 is 109 seconds, 10.9 at this speed. The scale goes back to 1 at once, so
  // the checks below run at the moment of the warning.
  ASSERT_TRUE(Until([&] { return probe().clockText() == "30"; }, 12.f));
  Time::timeScale = 1.f;
  EXPECT_EQ(probe().mainText(), "Hurry Up");
  EXPECT_TRUE(game->timerWarningCR);
  RunClockOut();
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(rig.gl().PrizeCalls(), (std::vector<std::string>{"MissedCoin", "MissedPowerup"}));
  EXPECT_EQ(probe().livesText(), "Lives:\n2/3");
  EXPECT_EQ(Sounded("lostlife"), 1);
  EXPECT_TRUE(probe().clockRunning());
  EXPECT_EQ(probe().clockText(), "140");
  // Running out of time costs a life but leaves the tiles where they were.
  EXPECT_EQ(probe().grid(), board);
  EXPECT_TRUE(probe().canClick());
}

TEST_F(SliderFixture, ThreeTimeoutsEndTheRunOnceAndStartNoFurtherClock) {
  PlayToClock();
  for (int i = 0; i < 3; ++i) RunClockOut();
  EXPECT_EQ(game->GetLives(), 0);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_FALSE(probe().clockRunning());
  EXPECT_EQ(probe().livesText(), "Lives:\n0/3");
}

TEST_F(SliderFixture, ALifeWonAtOneLifeStopsTheWarningFlashAndShowsInTheLivesText) {
  PlayToClock();
  EXPECT_TRUE(WarnsAtTheLastLifeUntilOneIsWon(*game));
  EXPECT_EQ(probe().livesText(), "Lives:\n2/3");
}

// ---------------------------------------------------------------- prizes

class SliderPrize : public SliderFixture, public ::testing::WithParamInterface<PrizeOutcome> {};

TEST_P(SliderPrize, WaitsForPlayThenSitsOnThePlateAndIsWonBySolvingOrLostByTheClock) {
  const PrizeOutcome& c = GetParam();
  rig.gl().applyLife = false;
  // The prize is asked for during the tutorial, so it has to wait for the clock.
  AskFor(*game, c.kind);
  ASSERT_TRUE(rig.SkipTutorial());
  const Ref<GameObject>& slot = SlotOf(*game, c.kind);
  ASSERT_TRUE(Until([&] { return probe().canClick(); }, 7.f));
  EXPECT_FALSE(Game::Alive(slot)) << "not before the clock runs";
  ASSERT_TRUE(Until([&] { return Game::Alive(slot); }, 1.5f));
  EXPECT_TRUE(probe().clockRunning());
  // A copy, so the later check follows this very prize even if the slot comes to hold another;
  // slot itself is a reference and is read anew in each wait.
  const Ref<GameObject> prize = slot;
  EXPECT_EQ(prize->name, PrizeName(c.kind));
  EXPECT_EQ(prize->transform().parent(), &game->transform().FindChild("PowerupPos")->transform());
  EXPECT_EQ(prize->transform().localPosition, (Vector3{}));
  EXPECT_TRUE(DrawnOn(*prize, "TV3"));
  EXPECT_EQ(Sounded(c.kind.coin ? "coinspawn" : "powerup"), 1);
  rig.gl().calls.clear();
  if (c.won) {
    SolveBoard();
  } else {
    RunClockOut();
  }
  EXPECT_FALSE(Game::Alive(prize));
  EXPECT_TRUE(Settled(rig, c));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SliderPrize, ::testing::ValuesIn(AllPrizeOutcomes()), PrizeLabel);

TEST_F(SliderFixture, TwoPrizesSitSideBySideCoinLeft) {
  PlayToClock();
  game->SpawnPowerup("Life");
  rig.StepFrames(1);
  ASSERT_TRUE(Game::Alive(game->spawnedPower));
  EXPECT_EQ(game->spawnedPower->transform().localPosition, (Vector3{}));
  game->SpawnCoin("fake");
  rig.StepFrames(1);
  ASSERT_TRUE(Game::Alive(game->spawnedCoin));
  // The coin takes the left side though it came second, and the power-up moves over from the
  // middle: 0.3 each way.
  EXPECT_EQ(game->spawnedCoin->transform().localPosition, (Vector3{-0.3f, 0.f, 0.f}));
  EXPECT_EQ(game->spawnedPower->transform().localPosition, (Vector3{0.3f, 0.f, 0.f}));
  // A second coin asked for while the false one lies there changes nothing, as the solve still
  // reports FakeCollect.
  game->SpawnCoin("");
  rig.StepFrames(1);
  rig.gl().calls.clear();
  SolveBoard();
  EXPECT_EQ(rig.gl().PrizeCalls(), (std::vector<std::string>{"FakeCollect", "StartPowerup(Life)"}));
}

// ---------------------------------------------------------------- two screens

TEST_F(SliderFixture, ATapMeetsOnlyItsOwnScreensTiles) {
  ScreenRig above(rig, 0);
  auto* upper = static_cast<SliderScr*>(above.Place("Slider"));
  ASSERT_NE(upper, nullptr);
  PlayToClock();
  SliderProbe other(*upper);
  ASSERT_TRUE(Until([&] { return other.canClick(); }, 3.f));
  // The upper game's tile that could slide, brought over this screen's tile at [0, 0], which cannot.
  const Vector2 here = rig.WorldPoint(CellPoint(0, 0));
  // Only the object's position changes; the upper game's grid still has it beside the gap. A tap
  // matched by position alone would therefore slide it.
  other.at(2, 1)->transform().SetPosition({here.x, here.y, 0.f});
  const Grid mine = probe().grid(), theirs = other.grid();
  rig.Tap(CellPoint(0, 0));
  rig.StepFrames(40);
  EXPECT_EQ(probe().grid(), mine);
  EXPECT_EQ(other.grid(), theirs);
  EXPECT_TRUE(probe().canClick());
}

// ---------------------------------------------------------------- the picture

TEST_F(SliderFixture, APictureOfPlayIsWritten) {
  rig.DrawThisScreen();
  PlayToClock();
  game->SpawnCoin("");
  game->SpawnPowerup("Slow");
  rig.StepFrames(1);
  rig.Tap(CellPoint(2, 1));
  // Five frames carry the tile about 0.75 units, short of a full cell, so the picture shows a
  // slide under way.
  rig.StepFrames(5);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "slider.png"), "");
}

}  // namespace
}  // namespace qv
