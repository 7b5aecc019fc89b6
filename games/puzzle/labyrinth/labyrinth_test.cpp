/*
 * Checks the board's rules on plain data first, then the whole game on a rigged screen. The probe
 * reads the game's private state, and can rebuild a board from the objects on the screen, so that
 * the same path search judges both the data and what was built. Most screen tests skip the
 * tutorial, put the ball straight on a cell and wait for the contact to be noticed; a few steer it
 * there by taps alone. Waits are bounded, so a reaction that does not come fails the test instead
 * of hanging it.
 */
#include "games/puzzle/labyrinth/labyrinth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "games/puzzle/labyrinth/labyrinth_content.h"
#include "games/puzzle/labyrinth/labyrinth_maze.h"
#include "testing/run/prize_kinds.h"
#include "testing/run/screen_rig.h"

namespace qv {

/// The tests' window on the private state of the game.
class LabyrinthProbe {
 public:
  explicit LabyrinthProbe(Labyrinth& g) : g_(g) {}
  bool canClick() const { return g_.canClick; }
  bool mayHost() const { return g_.canSpawnPowerup; }
  bool inPlay() const { return g_.ballInPlay; }
  bool clockRunning() const { return g_.IsRunning(g_.countdownCR); }
  // Gives an empty text when the clock has no count to show, so a check on the words fails plainly
  // instead of reading through null.
  std::string clockText() const { return g_.clock.countText ? g_.clock.countText->text : ""; }
  // Asks for activity in the whole hierarchy, so a dial under a hidden parent counts as hidden
  // too.
  bool dialShown() const { return g_.countDownObj && g_.countDownObj->activeInHierarchy(); }
  GameObject& grid() const { return *g_.gridHolder.Get(); }
  GameObject& ball() const { return *g_.ballObj.Get(); }
  Rigidbody2D& body() const { return *g_.BallBody(); }
  GameObject* cell(int i, int j) const { return g_.Cell(i, j); }
  const labyrinth::Board& board() const { return g_.board; }
  const Ref<GameObject>& heart(int k) const { return g_.heartObjs[static_cast<size_t>(k)]; }
  std::string mainText() const {
    const Text* t = g_.transform().FindComponent<Text>("Canvas/MainText/Text");
    return t ? t->text : "";
  }
  Vector3 tilt() const {
    const Vector3 e = grid().transform().localRotation.eulerAngles();
    // Euler angles read back from 0 to 360, so a tilt of -30 arrives as 330; folding it gives 330
    // - 360 = -30, which the tests can compare with the sign of the tap.
    auto s = [](float a) { return a > 180.f ? a - 360.f : a; };
    return {s(e.x), s(e.y), s(e.z)};
  }
  /// The ball's place on the board, in the board's units.
  Vector2 ballAt() const { return ball().transform().localPosition2D(); }
  /// Its speed on the board, in the board's units a second.
  Vector2 ballSpeed() const { return body().velocity() / labyrinth::kGridScale; }
  /// Puts the ball on cell [i, j] at once, as a roll that got there would.
  void PutBall(int i, int j) const {
    // The position is local to the board, so it holds whatever the board's tilt. The speed is
    // cleared as well, or an earlier push would carry the ball out of the cell before the contact
    // is seen.
    const Vector2 at = Labyrinth::CellPosition(i, j);
    ball().transform().localPosition = {at.x, at.y, 0.f};
    body().SetVelocity(Vector2::zero());
  }
  /// The board as its objects stand: the standing wall pieces and the holes of every cell.
  labyrinth::Board BoardOfObjects() const {
    labyrinth::Board b;
    for (int i = 0; i < labyrinth::kCells; ++i)
      for (int j = 0; j < labyrinth::kCells; ++j) {
        GameObject* c = cell(i, j);
        if (!c) continue;
        for (int k = 0; k < c->transform().childCount(); ++k) {
          GameObject& part = c->transform().GetChild(k)->gameObject();
          // A destroyed part can still be listed among the children, and counting it would show a
          // wall or hole that is already gone.
          if (part.IsDestroyed()) continue;
          if (part.name == "Hole") {
            b.at(i, j).hole = true;
          } else if (part.GetComponent<BoxCollider2D>()) {
            // This undoes WallRot: a piece turned by -90 reads as 270 and becomes 'R', -270 reads
            // as 90 and becomes 'L'. The margins of 45 degrees keep rounding from changing the
            // edge, and 'U' needs both ends of the circle.
            const float turn = part.transform().localAngle();
            b.at(i, j).walls += turn < 45.f || turn > 315.f ? 'U' : turn < 135.f ? 'L' : turn < 225.f ? 'D' : 'R';
          }
        }
      }
    return b;
  }
  /// The cell a placed prize lies on, or {-1, -1}.
  labyrinth::CellIndex CellOf(const Ref<GameObject>& prize) const {
    // A prize has no cell index of its own; the cell it lies on is the one it is parented to. A
    // dead prize matches none and falls through to {-1, -1}.
    for (int i = 0; i < labyrinth::kCells; ++i)
      for (int j = 0; j < labyrinth::kCells; ++j)
        if (Game::Alive(prize) && cell(i, j) && prize->transform().parent() == &cell(i, j)->transform()) return {i, j};
    return {-1, -1};
  }
  void LevelComplete() { g_.LevelComplete(); }

 private:
  Labyrinth& g_;
};

namespace {

using namespace labyrinth;

/// Where the tap on an arrow lands, in the screen's units.
Vector2 ArrowPoint(const std::string& dir) {
  // The directions mirror those the template places its arrows by: "Right" gives 3.22 + 0.98 = 4.2
  // across at height -1.15. Any name but the first three is taken as "Down".
  const Vector2 d = dir == "Right" ? Vector2{1.f, 0.f} : dir == "Left" ? Vector2{-1.f, 0.f} : dir == "Up" ? Vector2{0.f, 1.f} : Vector2{0.f, -1.f};
  return kPadCentre + d * kArrowApart;
}

std::vector<CellIndex> Holes(const Board& b) {
  std::vector<CellIndex> holes;
  // Columns go outermost, so the list is ordered by i and then j. Two boards with the same holes
  // therefore give equal lists, which the tests compare directly.
  for (int i = 0; i < kCells; ++i)
    for (int j = 0; j < kCells; ++j)
      if (b.at(i, j).hole) holes.push_back({i, j});
  return holes;
}

// The distance to the nearest edge of the board: 0 is the outer corridor, 1 to 3 are the walled
// rings and 4 is the finish. [1, 4] gives min(1, 4, 7, 4) = 1, and the {-1, -1} of an unplaced
// prize gives -1.
int Ring(CellIndex c) { return std::min({c.i, c.j, kCells - 1 - c.i, kCells - 1 - c.j}); }

// ---------------------------------------------------------------- the board's rules

TEST(LabyrinthMaze, TheWallLettersCloseThreeRingsAroundTheFinish) {
  EXPECT_EQ(WallLetters(1, 7), "UL");
  EXPECT_EQ(WallLetters(7, 1), "DR");
  EXPECT_EQ(WallLetters(4, 5), "U");
  EXPECT_EQ(WallLetters(3, 4), "L");
  EXPECT_EQ(WallLetters(4, 4), "F");
  EXPECT_EQ(WallLetters(0, 3), "F");
  EXPECT_EQ(WallLetters(-1, 3), "F") << "outside the board";
  EXPECT_EQ(WallLetters(9, 0), "F");
  for (const auto& [letter, turn] : std::vector<std::pair<char, float>>{{'U', 0.f}, {'R', -90.f}, {'D', -180.f}, {'L', -270.f}, {'F', 0.f}})
    EXPECT_EQ(WallRot(letter), turn) << letter;
  const Board closed = Board::Closed();
  EXPECT_FALSE(HasPath(closed));
  // Eight steps across and eight down make 16 moves, and the way counts both of its ends, hence 17
  // cells.
  EXPECT_EQ(WayTo(closed, {0, 8}, {8, 0}).size(), 17u) << "the outer corridor is open all round";
}

// One hand-made board for the path search. A piece is given by its place in the cell's letters, so
// {{2, 6}, 1} takes the "L" out of "UL" and leaves the "U" standing.
struct WayCase {
  const char* name;
  std::vector<std::pair<CellIndex, int>> openings;  // a cell and the piece taken out
  std::vector<CellIndex> holes;
  bool way;
};

class LabyrinthWay : public ::testing::TestWithParam<WayCase> {};

TEST_P(LabyrinthWay, TheSearchFindsAWayOnlyThroughOpeningsAndPastHoles) {
  const WayCase& c = GetParam();
  Board b = Board::Closed();
  // Starting from the closed board, these bits are the sole openings, so each case controls
  // exactly where the rings can be crossed.
  for (const auto& [cell, piece] : c.openings) b.at(cell.i, cell.j).removed |= 1u << piece;
  for (const CellIndex h : c.holes) b.at(h.i, h.j).hole = true;
  EXPECT_EQ(HasPath(b), c.way);
}

// One opening per ring on its top row, straight down to the finish: (4, 7) "U", (4, 6) "U", (4, 5) "U".
const std::vector<std::pair<CellIndex, int>> kStraightDown{{{4, 7}, 0}, {{4, 6}, 0}, {{4, 5}, 0}};

// In the fourth case the ball enters the middle ring at [2, 6] from the left, but the inner ring
// opens only above [4, 5], so it has to cross the hole on [4, 6]. In the fifth the hole is on [2,
// 4], down the other branch, and the way along the top stays free.
INSTANTIATE_TEST_SUITE_P(
    Boards, LabyrinthWay,
    ::testing::Values(WayCase{"StraightDownThroughThreeOpenings", kStraightDown, {}, true},
                      WayCase{"AHoleOnTheMiddleRingsOnlyWayIn", kStraightDown, {{4, 6}}, false},
                      WayCase{"AHoleBesideTheWayDoesNotBlockIt", kStraightDown, {{5, 6}}, true},
                      WayCase{"AHoleInFrontOfTheNextRingsOpening", {{{4, 7}, 0}, {{2, 6}, 1}, {{4, 5}, 0}}, {{4, 6}}, false},
                      WayCase{"AHoleRoundTheCornerIsPassedTheOtherWay", {{{4, 7}, 0}, {{2, 6}, 1}, {{4, 5}, 0}}, {{2, 4}}, true},
                      // Both openings of the outer ring on its corner [1, 7], which holds that ring's hole.
                      WayCase{"BothOpeningsOnTheCornerThatHoldsTheHole", {{{1, 7}, 0}, {{1, 7}, 1}, {{4, 6}, 0}, {{4, 5}, 0}}, {{1, 7}}, false},
                      WayCase{"ACornerOpeningFacingEitherWay", {{{1, 7}, 1}, {{2, 6}, 0}, {{4, 5}, 0}}, {}, true},
                      WayCase{"OneRingStillClosed", {{{4, 7}, 0}, {{4, 5}, 0}}, {}, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LabyrinthMaze, EveryBoardHasOneHolePerRingAndOneOrTwoOpenings) {
  TestWorld tw{7};
  int noWay = 0, cornerBoth = 0, singleOpening = 0;
  constexpr int kBoards = 3000;
  for (int n = 0; n < kBoards; ++n) {
    const Board b = DrawBoard();
    const std::vector<CellIndex> holes = Holes(b);
    ASSERT_EQ(holes.size(), 3u);
    std::vector<int> rings;
    for (const CellIndex h : holes) rings.push_back(Ring(h));
    std::sort(rings.begin(), rings.end());
    EXPECT_EQ(rings, (std::vector<int>{1, 2, 3})) << "never in the outer corridor or on the finish";
    for (int ring = 1; ring <= kRings; ++ring) {
      int removed = 0;
      for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
          // Each cell lies in a single ring, so the counts below belong to this ring alone.
          if (Ring({i, j}) != ring) continue;
          const Board::Cell& cell = b.at(i, j);
          const int gone = std::popcount(cell.removed);
          removed += gone;
          // Only corners hold two pieces, so two can go from one cell only where two neighbouring
          // sides picked the same corner and then different letters.
          if (gone == 2) ++cornerBoth;
          // Shifting by the number of pieces drops the valid bits. For a cell with just "U", a
          // mask of 1 leaves 0, while a stray second bit, mask 2, would leave 1 and fail.
          EXPECT_LE(cell.removed >> cell.walls.size(), 0u) << "only pieces that exist are taken out";
        }
      EXPECT_GE(removed, 1);
      EXPECT_LE(removed, 2);
      if (removed == 1) ++singleOpening;
    }
    if (!HasPath(b)) ++noWay;
  }
  // About one board in thirty has no way to the finish as drawn.
  EXPECT_GT(noWay, kBoards / 100);
  // The bounds are 30 and 250 boards out of 3000, set widely around the 100 that one in thirty
  // would give, so the test notices a changed way of drawing but not ordinary chance.
  EXPECT_LT(noWay, kBoards / 12);
  EXPECT_GT(cornerBoth, 0) << "both openings on one corner, one piece each";
  EXPECT_GT(singleOpening, 0) << "both picks on the same piece";
}

TEST(LabyrinthMaze, ABoardForPlayAlwaysHasAWay) {
  TestWorld tw{11};
  // With about one draw in thirty blocked, 500 boards should make the redraw happen some 17 times,
  // so the test does not pass on first draws alone.
  for (int n = 0; n < 500; ++n) ASSERT_TRUE(HasPath(DrawPassableBoard())) << "board " << n;
}

TEST(LabyrinthMaze, DrawingEndsEvenWhenEveryDrawIsBlocked) {
  // The same blocked board every time, as a stuck random source would give.
  int draws = 0;
  // The hole lies on the middle ring's one opening, so this board has no way. The openings
  // themselves line up, which is why taking the holes away is enough to make it passable.
  const Board b = DrawPassableBoard([&] {
    ++draws;
    Board blocked = Board::Closed();
    for (const auto& [cell, piece] : kStraightDown) blocked.at(cell.i, cell.j).removed |= 1u << piece;
    blocked.at(4, 6).hole = true;
    return blocked;
  });
  // The exact count shows that the draw is tried to its limit and no further before the holes are
  // given up.
  EXPECT_EQ(draws, kMaxDraws);
  EXPECT_TRUE(HasPath(b));
  EXPECT_TRUE(Holes(b).empty());
}

// ---------------------------------------------------------------- the game on a screen

class LabyrinthFixture : public GameOnScreenTest<Labyrinth> {
 protected:
  // "TV3": an offset screen, bottom left
  LabyrinthFixture() : GameOnScreenTest(RegisterLabyrinthGame, "Labyrinth", 2, 4) {}

  // A new probe is made at each call and holds just a reference to the game, so it reads the state
  // as it is now.
  LabyrinthProbe probe() { return LabyrinthProbe(*game); }
  void Play() { ASSERT_TRUE(rig.SkipTutorial()); }
  CellIndex AHole() { return Holes(probe().board()).front(); }
  /// Rolls the ball into a hole and waits for the reset to put it back at the start.
  void FallAndWait() {
    const CellIndex h = AHole();
    probe().PutBall(h.i, h.j);
    // The ball is still in play right after it is put down, so the fall has to be seen first.
    // Waiting straight for play would succeed at once, before anything had happened.
    ASSERT_TRUE(Until([&] { return !probe().inPlay(); }, 0.5f)) << "lives " << game->GetLives() << " at " << probe().ballAt().x << ", " << probe().ballAt().y << " hole " << h.i << ", " << h.j;
    ASSERT_TRUE(Until([&] { return probe().inPlay(); }, 1.5f));
    rig.StepFrames(3);  // physics sees it back at the start
  }
  void RunClockOut() {
    // Taken before the wait so the helper works at any number of lives above zero; at zero there
    // is no life left to lose and the wait would fail.
    const int lives = game->GetLives();
    // At ten times the speed a full clock of 50 seconds runs out in about 5, well inside the limit
    // of 10. The scale is put back afterwards so later waits keep their usual length.
    Time::timeScale = 10.f;
    ASSERT_TRUE(Until([&] { return game->GetLives() < lives; }, 10.f));
    Time::timeScale = 1.f;
  }
  void ExpectAtStart() {
    EXPECT_NEAR(probe().ballAt().x, Labyrinth::kStart.x, 1e-3f);
    EXPECT_NEAR(probe().ballAt().y, Labyrinth::kStart.y, 1e-3f);
  }

  /// Taps the arrows that steer the ball along `way` (cells), as a player watching it would, until
  /// `done` or the time runs out.
  bool Steer(const std::vector<CellIndex>& way, const std::function<bool()>& done, float seconds) {
    // The ball already stands on way[0], so the first cell to aim for is the second.
    size_t next = 1;
    int coolX = 0, coolY = 0;
    // With the push of 50 this is 50 * 0.02 / 0.6 / 1.3, about 1.28 board units a second. Dividing
    // by the grid's scale matches the unit of ballSpeed().
    const float kick = Labyrinth::kPush * 0.02f / kBallMass / kGridScale;  // one tap's change of speed
    for (int f = 0; f < Frames(seconds); ++f) {
      if (done()) return true;
      // No taps are made while the ball is being reset, when they would be ignored, but the frames
      // still pass.
      if (probe().inPlay() && probe().canClick() && next < way.size()) {
        const Vector2 at = probe().ballAt(), v = probe().ballSpeed();
        const Vector2 goal = Labyrinth::CellPosition(way[next].i, way[next].j);
        // The aim moves on once the ball is within 0.18 of a cell's middle, against a pitch of
        // about 0.47, so that it is in the corridor before it turns. The last cell is kept as the
        // aim, which holds the ball there.
        if (Vector2::Distance(at, goal) < 0.18f && next + 1 < way.size()) ++next;
        const Vector2 error = Labyrinth::CellPosition(way[next].i, way[next].j) - at;
        auto steer = [&](float e, float speed, int& cool, const char* plus, const char* minus) {
          // After a tap this axis rests for four frames. The push needs a physics step to show in
          // the speed, and judging the old speed again would tap twice for one correction.
          if (cool > 0) {
            --cool;
            return;
          }
          // The wanted speed falls as the ball nears its aim: a whole cell away 0.47 * 5 = 2.3 is
          // cut to 1.1, and 0.1 away it is 0.5. From rest, 1.1 exceeds the threshold of 0.6 * 1.28
          // = 0.77 and earns a tap; the resulting 1.28 is then close enough to be left alone.
          const float want = std::clamp(e * 5.f, -1.1f, 1.1f);
          if (want - speed > kick * 0.6f) {
            rig.Tap(ArrowPoint(plus));
            cool = 4;
          } else if (speed - want > kick * 0.6f) {
            rig.Tap(ArrowPoint(minus));
            cool = 4;
          }
        };
        steer(error.x, v.x, coolX, "Right", "Left");
        steer(error.y, v.y, coolY, "Up", "Down");
      }
      rig.StepFrames(1);
    }
    // Asked once more, because the last frame stepped may be the one that met the goal.
    return done();
  }
};

// Compares three views of one board, namely the data, the objects and the path search, before play
// starts, and then shows that the waiting game ignores a tap.
TEST_F(LabyrinthFixture, TheBoardIsBuiltDuringTheTutorialOnceTheLayerIsKnown) {
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GameState(), "Tutorial");
  rig.StepFrames(2);
  for (int i = 0; i < kCells; ++i)
    for (int j = 0; j < kCells; ++j) {
      GameObject* c = probe().cell(i, j);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->transform().parent(), &probe().grid().transform());
      EXPECT_LT(Vector2::Distance(c->transform().localPosition2D(), Labyrinth::CellPosition(i, j)), 1e-5f);
      EXPECT_TRUE(DrawnOn(*c, "TV3"));
    }
  // The middle cell [4, 4] is the board's origin, so the corners lie four pitches out: 4 *
  // 0.468764 = 1.875056.
  EXPECT_NEAR(Labyrinth::CellPosition(0, 0).x, -1.875056f, 1e-5f);
  EXPECT_NEAR(Labyrinth::CellPosition(8, 8).y, 1.875056f, 1e-5f);
  // The objects stand as the board says, and the board has a way to the finish.
  const Board& b = probe().board();
  const Board built = probe().BoardOfObjects();
  for (int i = 0; i < kCells; ++i)
    for (int j = 0; j < kCells; ++j) {
      // The letters left after the openings are what the objects should show; pieces taken out
      // must have no object at all.
      std::string standing;
      for (size_t k = 0; k < b.at(i, j).walls.size(); ++k)
        if (b.at(i, j).Stands(k)) standing += b.at(i, j).walls[k];
      std::string objects = built.at(i, j).walls;
      // The children's order need not follow the order of the letters, so both sides are sorted
      // before they are compared.
      std::sort(standing.begin(), standing.end());
      std::sort(objects.begin(), objects.end());
      EXPECT_EQ(objects, standing) << i << ", " << j;
      EXPECT_EQ(built.at(i, j).hole, b.at(i, j).hole);
    }
  EXPECT_TRUE(HasPath(b));
  EXPECT_NE(probe().cell(kFinishI, kFinishJ)->transform().FindChild("FinishSquare(Clone)"), nullptr);
  // The ball rides the board, at the start, a little under half a cell across, with no gravity.
  EXPECT_EQ(probe().ball().transform().parent(), &probe().grid().transform());
  ExpectAtStart();
  EXPECT_EQ(probe().ball().GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
  EXPECT_EQ(probe().body().gravityScale(), 0.f);
  // The local scale matters here. At a scale of 1 the ball is 0.26 across and passes the limit of
  // about 0.289; if the template's scale of 1.3 stayed on it under the scaled board, it would be
  // 0.338 and fail.
  const float across = 2.f * probe().ball().GetComponent<CircleCollider2D>()->radius * probe().ball().transform().localScale.x;
  EXPECT_LT(across, kGridDist - kWallThickness - 0.1f) << "the ball fits a corridor with room to spare";
  // Nothing moves or counts before play: hearts held, the clock hidden, taps ignored.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(probe().heart(k)->GetComponent<SpriteRenderer>()->color, HtmlColor("#E23B3B"));
  EXPECT_FALSE(probe().dialShown());
  // A tap during the tutorial must neither tilt the board nor store a push that is let loose
  // later, hence the 30 frames before the check.
  rig.Tap(ArrowPoint("Right"));
  rig.StepFrames(30);
  EXPECT_EQ(probe().tilt(), (Vector3{}));
  ExpectAtStart();
}

TEST_F(LabyrinthFixture, PlayStartsTheClockAtFiftyAndTheBallWaitsForAPush) {
  Play();
  EXPECT_TRUE(probe().canClick());
  EXPECT_TRUE(probe().mayHost());
  EXPECT_TRUE(probe().clockRunning());
  EXPECT_TRUE(probe().dialShown());
  EXPECT_EQ(probe().clockText(), "50");
  // Two seconds serve both checks: the count must go from 50 to 48 while the ball, with no push,
  // stays where it was.
  rig.AdvanceSeconds(2.f);
  ExpectAtStart();
  EXPECT_EQ(probe().body().velocity(), Vector2::zero()) << "no gravity pulls it";
  EXPECT_EQ(probe().clockText(), "48");
}

// ---------------------------------------------------------------- tilt and push

struct TiltCase {
  const char* name;
  std::vector<const char*> taps;
  Vector3 tilt;  // about x, about y
};

class LabyrinthTilt : public LabyrinthFixture, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(LabyrinthTilt, EachTapTurnsTheBoardThirtyDegreesWithinThirtyEachWay) {
  Play();
  // The board is turned by direct calls with no frame between them, so its easing back to flat
  // cannot alter the angles before they are read.
  for (const char* dir : GetParam().taps) game->TiltBoard(dir);
  const Vector3 t = probe().tilt();
  EXPECT_NEAR(t.x, GetParam().tilt.x, 1e-3f);
  EXPECT_NEAR(t.y, GetParam().tilt.y, 1e-3f);
  EXPECT_NEAR(t.z, 0.f, 1e-3f);
}

// The limit holds at each tap, not on a running sum: Right, Right, Left goes -30, -30, 0, and not
// -30, -60, -30. The last case shows that names are matched exactly, so "right" in small letters
// does nothing.
INSTANTIATE_TEST_SUITE_P(
    Taps, LabyrinthTilt,
    ::testing::Values(TiltCase{"Right", {"Right"}, {0.f, -30.f, 0.f}}, TiltCase{"RightTwice", {"Right", "Right"}, {0.f, -30.f, 0.f}},
                      TiltCase{"RightThenLeft", {"Right", "Right", "Left"}, {0.f, 0.f, 0.f}},
                      TiltCase{"RightThenLeftTwice", {"Right", "Right", "Left", "Left"}, {0.f, 30.f, 0.f}},
                      TiltCase{"LeftThrice", {"Left", "Left", "Left"}, {0.f, 30.f, 0.f}}, TiltCase{"Up", {"Up"}, {30.f, 0.f, 0.f}},
                      TiltCase{"DownTwice", {"Down", "Down"}, {-30.f, 0.f, 0.f}}, TiltCase{"DownThenUp", {"Down", "Up"}, {0.f, 0.f, 0.f}},
                      TiltCase{"BothAxesCombine", {"Up", "Left"}, {30.f, 30.f, 0.f}},
                      TiltCase{"BothAxesCombineTheOtherWay", {"Right", "Down", "Down"}, {-30.f, -30.f, 0.f}},
                      TiltCase{"AnyOtherNameDoesNothing", {"Sideways", "", "right"}, {0.f, 0.f, 0.f}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LabyrinthFixture, AnArrowTapPushesTheBallOnceAlongTheBoardWhateverItsTilt) {
  Play();
  rig.StepFrames(1);
  // The turn is set directly instead of by a tap, because a tap would also push the ball and hide
  // whether the tilt alone can move it.
  probe().grid().transform().localRotation = Quaternion::Euler(30.f, 0.f, 0.f);  // tilted about the horizontal axis
  rig.StepFrames(3);
  const Vector2 start = probe().ballAt();
  EXPECT_EQ(probe().ballSpeed(), Vector2::zero()) << "the tilt alone moves nothing";
  rig.Tap(ArrowPoint("Right"));
  EXPECT_NEAR(probe().tilt().y, -30.f, 1e-3f);
  // The tap turns the board at once, but the speed changes only when physics next steps, so the
  // test waits for it. The expected value is 50 * 0.02 / 0.6, about 1.67, and one step's drag
  // takes only some 0.03 of that.
  ASSERT_TRUE(Until([&] { return probe().body().velocity().x > 0.f; }, 0.1f));
  // A force of 50 over one physics step on the ball's mass: a change of speed, not a blow.
  EXPECT_NEAR(probe().body().velocity().x, Labyrinth::kPush * 0.02f / kBallMass, 0.05f);
  EXPECT_NEAR(probe().body().velocity().y, 0.f, 1e-5f);
  rig.StepFrames(20);
  // The ball rolls along its corridor on the board, however the board's picture turns meanwhile.
  EXPECT_GT(probe().ballAt().x, start.x + 0.2f);
  EXPECT_NEAR(probe().ballAt().y, start.y, 1e-4f);
  // The board eases back to flat by itself, never turning in its own plane.
  for (int f = 0; f < Frames(4.f); ++f) {
    // The turn in the board's own plane is checked on each frame, not just at the end, since
    // easing two angles together could bring in a roll that is gone again by the time the board is
    // flat.
    rig.StepFrames(1);
    ASSERT_NEAR(probe().tilt().z, 0.f, 1e-3f);
  }
  EXPECT_LT(std::fabs(probe().tilt().x) + std::fabs(probe().tilt().y), 1.f);
}

TEST_F(LabyrinthFixture, TheBallKeepsFacingTheViewerOnATiltedBoard) {
  Play();
  rig.Tap(ArrowPoint("Left"));
  rig.Tap(ArrowPoint("Down"));
  rig.StepFrames(1);
  const Vector3 board = probe().grid().transform().localRotation.eulerAngles();
  const Quaternion ball = probe().ball().transform().localRotation;
  EXPECT_LT(Quaternion::Angle(ball, Quaternion::Euler(-board.x, -board.y, 0.f)), 2.f) << "as the board stood before this frame's easing";
  // Guards the check above: if neither the board nor the ball had turned, the two would agree for
  // the wrong reason.
  EXPECT_GT(Quaternion::Angle(ball, Quaternion::identity()), 20.f);
  EXPECT_EQ(probe().ball().transform().localPosition.z, 0.f);
}

TEST_F(LabyrinthFixture, ATapOffTheArrowsDoesNothing) {
  Play();
  // The pad's centre lies in a gap: an arrow's middle is 0.98 away and its box reaches 0.46 back,
  // so the nearest edge is 0.52 from it. The other points are two on the board and one near the
  // screen's corner.
  for (const Vector2 p : {Vector2{0.f, 0.f}, Vector2{-1.62f, 0.f}, kPadCentre, Vector2{4.6f, 3.4f}}) rig.Tap(p);
  rig.StepFrames(10);
  EXPECT_EQ(probe().tilt(), (Vector3{}));
  EXPECT_EQ(probe().body().velocity(), Vector2::zero());
}

// ---------------------------------------------------------------- holes, the finish, the clock

TEST_F(LabyrinthFixture, AHoleCostsALifeMissesThePrizesAndStartsTheSameBoardAgain) {
  Play();
  game->SpawnCoin("");
  game->SpawnPowerup("Points");
  rig.StepFrames(1);
  ASSERT_TRUE(Game::Alive(game->spawnedCoin));
  // Tilts the board first, so that finding it flat after the fall proves that the fall levelled
  // it.
  rig.Tap(ArrowPoint("Up"));
  const Board before = probe().BoardOfObjects();
  // Clears what the spawns reported, so the list read below holds the fall's calls alone, with the
  // coin before the powerup.
  rig.gl().calls.clear();
  const CellIndex h = AHole();
  probe().PutBall(h.i, h.j);
  ASSERT_TRUE(Until([&] { return game->GetLives() == 2; }, 0.2f));
  EXPECT_EQ(rig.gl().PrizeCalls(), (std::vector<std::string>{"MissedCoin", "MissedPowerup"}));
  // Hearts go from the last to the first: with two lives left, heart 2 is grey and heart 1 is
  // still red.
  EXPECT_EQ(probe().heart(2)->GetComponent<SpriteRenderer>()->color, HtmlColor("#857B7B"));
  EXPECT_EQ(probe().heart(1)->GetComponent<SpriteRenderer>()->color, HtmlColor("#E23B3B"));
  EXPECT_EQ(rig.sounds()->Count("lostlife"), 1);
  EXPECT_FALSE(probe().canClick());
  EXPECT_FALSE(probe().mayHost());
  EXPECT_FALSE(probe().clockRunning());
  EXPECT_EQ(probe().tilt(), (Vector3{}));
  EXPECT_EQ(probe().body().velocity(), Vector2::zero());
  // After 0.9 seconds the ball must still be waiting, and 0.2 later it must be in play, which pins
  // the pause at about one second.
  rig.AdvanceSeconds(0.9f);
  EXPECT_LT(Vector2::Distance(probe().ballAt(), Labyrinth::CellPosition(h.i, h.j)), 0.05f) << "it waits where it stopped";
  ASSERT_TRUE(Until([&] { return probe().canClick(); }, 0.2f));
  ExpectAtStart();
  EXPECT_TRUE(probe().mayHost());
  EXPECT_TRUE(probe().clockRunning());
  EXPECT_EQ(probe().clockText(), "50");
  const Board after = probe().BoardOfObjects();
  // Only the standing pieces and the holes are compared, since a lost life must restart the very
  // same board and not draw another.
  for (int i = 0; i < kCells; ++i)
    for (int j = 0; j < kCells; ++j) EXPECT_EQ(after.at(i, j).walls, before.at(i, j).walls);
  EXPECT_EQ(Holes(after), Holes(before));
  EXPECT_EQ(game->GetLives(), 2);
}

TEST_F(LabyrinthFixture, TheFinishScoresMissesThePrizesAndBuildsANewBoard) {
  Play();
  game->SpawnCoin("fake");
  rig.StepFrames(1);
  ASSERT_TRUE(Game::Alive(game->spawnedCoin));
  // Off the finish, so it is not won on the way in.
  while (probe().CellOf(game->spawnedCoin) == (CellIndex{kFinishI, kFinishJ})) {
    // The slot is emptied along with the object, so the next request starts afresh. This repeats
    // until the coin lies on some other cell than the finish.
    Destroy(game->spawnedCoin.Get());
    game->spawnedCoin.Reset();
    game->SpawnCoin("fake");
    rig.StepFrames(1);
  }
  // Lets the clock run down from 50, so that reading "50" after the finish shows a real restart.
  rig.AdvanceSeconds(3.f);
  rig.gl().calls.clear();
  // Kept to tell the boards apart: this reference empties when its cell is destroyed, while
  // cell(0, 0) goes on to give the new one.
  const Ref<GameObject> oldCell = probe().cell(0, 0);
  probe().PutBall(kFinishI, kFinishJ);
  ASSERT_TRUE(Until([&] { return !rig.gl().scores.empty(); }, 0.2f));
  EXPECT_EQ(rig.gl().scores, std::vector<int>{1000});
  EXPECT_EQ(rig.gl().PrizeCalls(), std::vector<std::string>{}) << "a bonus coin missed is dropped without a word";
  EXPECT_FALSE(Game::Alive(game->spawnedCoin));
  EXPECT_TRUE(game->coinFake.empty());
  EXPECT_FALSE(probe().clockRunning());
  EXPECT_FALSE(probe().canClick());
  EXPECT_FALSE(probe().mayHost());
  EXPECT_EQ(game->GetLives(), 3);
  ASSERT_TRUE(Until([&] { return probe().canClick(); }, 1.2f));
  ExpectAtStart();
  EXPECT_TRUE(probe().mayHost());
  EXPECT_EQ(probe().clockText(), "50");
  EXPECT_TRUE(probe().clockRunning());
  rig.StepFrames(1);
  EXPECT_FALSE(oldCell) << "the old board is gone";
  EXPECT_NE(probe().cell(0, 0), nullptr);
  // Counting all the children catches old cells left behind as well as a lost rim or ball.
  EXPECT_EQ(probe().grid().transform().childCount(), 81 + 4 + 1) << "the new cells, the rim and the ball";
  EXPECT_TRUE(HasPath(probe().BoardOfObjects()));
}

TEST_F(LabyrinthFixture, EveryNewBoardHasAWayToTheFinish) {
  Play();
  for (int n = 0; n < 40; ++n) {
    // Called directly to skip the roll to the finish, so that 40 boards can be built quickly.
    probe().LevelComplete();
    ASSERT_TRUE(Until([&] { return probe().canClick(); }, 1.2f));
    rig.StepFrames(1);
    ASSERT_TRUE(HasPath(probe().BoardOfObjects())) << "board " << n;
    // Three holes also show that the board came from an ordinary draw: the fallback for a blocked
    // source would have left none.
    ASSERT_EQ(Holes(probe().BoardOfObjects()).size(), 3u);
  }
}

TEST_F(LabyrinthFixture, TheClockWarnsOnceAtEighteenAndItsEndCostsALifeButKeepsThePrizes) {
  Play();
  game->SpawnCoin("");
  rig.StepFrames(1);
  const Ref<GameObject> coin = game->spawnedCoin;
  ASSERT_TRUE(Game::Alive(coin));
  const std::string words = probe().mainText();
  rig.sounds()->Clear();
  Time::timeScale = 10.f;
  // From 50 to 19 takes 31 seconds of the clock, about 3.1 at ten times the speed. Stopping here
  // first shows that the warning has not started a second too early.
  ASSERT_TRUE(Until([&] { return probe().clockText() == "19"; }, 4.f));
  EXPECT_FALSE(game->timerWarningCR);
  ASSERT_TRUE(Until([&] { return probe().clockText() == "18"; }, 0.2f));
  EXPECT_TRUE(game->timerWarningCR);
  EXPECT_EQ(probe().mainText(), words) << "the game sets no words of its own";
  Time::timeScale = 1.f;
  RunClockOut();
  EXPECT_EQ(rig.sounds()->Count("Warning"), 1) << "once in a try";
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(probe().clockText(), "0");
  EXPECT_FALSE(probe().canClick());
  EXPECT_TRUE(probe().mayHost()) << "prizes may still be placed";
  EXPECT_TRUE(Game::Alive(coin)) << "a timeout misses nothing";
  ASSERT_TRUE(Until([&] { return probe().canClick(); }, 1.2f));
  ExpectAtStart();
  EXPECT_EQ(probe().clockText(), "50");
  // The coin waits for this try and is won on it.
  rig.gl().calls.clear();
  // The coin was not moved by the timeout, so its cell still tells where to put the ball on the
  // new try.
  const CellIndex c = probe().CellOf(coin);
  probe().PutBall(c.i, c.j);
  ASSERT_TRUE(Until([&] { return !Game::Alive(coin); }, 0.2f));
  EXPECT_EQ(rig.gl().PrizeCalls(), std::vector<std::string>{"CollectCoin"});
  // Each try warns again.
  game->StopTimerWarning();
  // The slot is cleared by hand after the stop, so that finding it filled again can only mean a
  // new warning has begun.
  game->timerWarningCR = {};
  Time::timeScale = 10.f;
  // This repeats the countdown on the second try: 32 seconds of the clock in about 3.2.
  ASSERT_TRUE(Until([&] { return probe().clockText() == "18"; }, 4.f));
  Time::timeScale = 1.f;
  EXPECT_TRUE(game->timerWarningCR);
}

TEST_F(LabyrinthFixture, ThreeLostLivesEndTheRunOnce) {
  Play();
  FallAndWait();
  RunClockOut();
  // The clock's end leaves the ball out of play for a while; a fall before play resumes would not
  // count.
  ASSERT_TRUE(Until([&] { return probe().inPlay(); }, 1.5f));
  EXPECT_EQ(rig.gl().gameOvers, 0);
  EXPECT_TRUE(game->flashLifeWarningCR);
  FallAndWait();
  EXPECT_EQ(game->GetLives(), 0);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(probe().heart(k)->GetComponent<SpriteRenderer>()->color, HtmlColor("#857B7B"));
  // Until the run closes the screens, another fall costs nothing more.
  FallAndWait();
  // The game goes on resetting the ball at zero lives, so the run's end must be reported once and
  // not again at each further fall.
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_EQ(game->GetLives(), 0);
}

TEST_F(LabyrinthFixture, ALifeWonAtOneLifeStopsTheWarningFlashAndTintsAHeart) {
  Play();
  EXPECT_TRUE(WarnsAtTheLastLifeUntilOneIsWon(*game));
  // With two lives again, the heart regained is the second one, and the third stays grey.
  EXPECT_EQ(probe().heart(1)->GetComponent<SpriteRenderer>()->color, HtmlColor("#E23B3B"));
  EXPECT_EQ(probe().heart(2)->GetComponent<SpriteRenderer>()->color, HtmlColor("#857B7B"));
}

// ---------------------------------------------------------------- what happens during a reset

TEST_F(LabyrinthFixture, NothingTheBallTouchesDuringAResetCounts) {
  Play();
  const CellIndex h = AHole();
  probe().PutBall(h.i, h.j);
  // The wait ends as soon as the life is lost, which leaves the reset still running for the
  // contacts tried below.
  ASSERT_TRUE(Until([&] { return game->GetLives() == 2; }, 0.2f));
  // Carried onto another hole, then the finish, while it waits to start again.
  const std::vector<CellIndex> holes = Holes(probe().board());
  rig.StepFrames(5);
  probe().PutBall(holes.back().i, holes.back().j);
  rig.StepFrames(10);
  probe().PutBall(kFinishI, kFinishJ);
  rig.StepFrames(10);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_TRUE(rig.gl().scores.empty());
  // After a timeout too.
  RunClockOut();
  // Makes sure the reset is under way; if the ball were in play, the hole below would rightly cost
  // a life and the test would prove nothing.
  ASSERT_FALSE(probe().inPlay());
  probe().PutBall(h.i, h.j);
  rig.StepFrames(10);
  EXPECT_EQ(game->GetLives(), 1);
  // After the finish: the same step's hole costs nothing.
  ASSERT_TRUE(Until([&] { return probe().inPlay(); }, 1.2f));
  probe().PutBall(kFinishI, kFinishJ);
  ASSERT_TRUE(Until([&] { return !rig.gl().scores.empty(); }, 0.2f));
  // The score has just come in, so the ball is out of play and this contact must change neither
  // the lives nor the score.
  probe().PutBall(h.i, h.j);
  rig.StepFrames(10);
  EXPECT_EQ(game->GetLives(), 1);
  EXPECT_EQ(rig.gl().scores, std::vector<int>{1000});
}

// ---------------------------------------------------------------- prizes

class LabyrinthPrize : public LabyrinthFixture, public ::testing::WithParamInterface<PrizeOutcome> {};

TEST_P(LabyrinthPrize, WaitsForPlayThenLiesOnAFreeInnerCellAndIsWonByRollingOverItOrLostInAHole) {
  const PrizeOutcome& c = GetParam();
  // Asked for during the tutorial, where the request has to be remembered rather than dropped. The
  // slot is a reference, so it shows the prize as soon as it is placed.
  const Ref<GameObject>& slot = AskAndStep(rig, c.kind, 5);
  EXPECT_FALSE(Game::Alive(slot)) << "not before play";
  Play();
  ASSERT_TRUE(Until([&] { return Game::Alive(slot); }, 0.5f));
  // A handle of its own, so the prize can still be followed after the game has emptied or refilled
  // its slot.
  const Ref<GameObject> prize = slot;
  EXPECT_EQ(prize->name, PrizeName(c.kind));
  const CellIndex at = probe().CellOf(prize);
  // This also fails for a prize that lies on no cell, since Ring gives -1 for {-1, -1}.
  EXPECT_GE(Ring(at), 1) << "never in the outer corridor";
  EXPECT_FALSE(probe().board().at(at.i, at.j).hole);
  EXPECT_EQ(prize->transform().localPosition, (Vector3{}));
  EXPECT_EQ(prize->transform().localScale, (Vector3{0.75f, 0.75f, 1.f}));
  EXPECT_TRUE(DrawnOn(*prize, "TV3"));
  EXPECT_EQ(rig.sounds()->Count(c.kind.coin ? "coinspawn" : "powerup"), 1);
  rig.gl().calls.clear();
  if (c.won) {
    probe().PutBall(at.i, at.j);
  } else {
    // Prizes are kept off cells with holes, so a fall here cannot touch the prize first, and it is
    // lost by the fall itself.
    const CellIndex h = AHole();
    probe().PutBall(h.i, h.j);
  }
  ASSERT_TRUE(Until([&] { return !Game::Alive(prize); }, 0.2f));
  EXPECT_TRUE(Settled(rig, c));
}

INSTANTIATE_TEST_SUITE_P(Kinds, LabyrinthPrize, ::testing::ValuesIn(AllPrizeOutcomes()), PrizeLabel);

TEST_F(LabyrinthFixture, APrizeIsWonOnlyFromItsOwnCellNeverThroughAWall) {
  Play();
  game->SpawnCoin("");
  rig.StepFrames(1);
  // The coin moved to a ring-one cell on the left side; the ball pressed against the wall beside it.
  GameObject* cell = probe().cell(1, 4);
  // The new parent alone would not centre the coin: its local place is kept as it was, so it is
  // set to zero on the next line.
  game->spawnedCoin->transform().SetParent(&cell->transform(), false);
  game->spawnedCoin->transform().localPosition = {};
  const Vector2 beside = Labyrinth::CellPosition(0, 4);
  probe().ball().transform().localPosition = {beside.x, beside.y, 0.f};
  rig.Tap(ArrowPoint("Right"));
  rig.Tap(ArrowPoint("Right"));
  // Held by the wall, the ball's middle stays 0.234 + 0.04 + 0.13 = 0.404 from the coin's. The two
  // touch only within 0.2 + 0.13 = 0.33, so the coin is out of reach even while the ball is
  // pressed against the bar.
  rig.StepFrames(60);
  EXPECT_TRUE(Game::Alive(game->spawnedCoin));
  // Half a pitch left of the cell's middle is the edge the two cells share, so the ball must have
  // stayed on its own side of it.
  EXPECT_LT(probe().ballAt().x, Labyrinth::CellPosition(1, 4).x - kGridDist * 0.5f) << "the wall held it";
}

TEST_F(LabyrinthFixture, APrizeOnTheFinishIsWonWithIt) {
  Play();
  game->SpawnCoin("");
  game->SpawnPowerup("Slow");
  rig.StepFrames(1);
  GameObject* finish = probe().cell(kFinishI, kFinishJ);
  // Both prizes are moved onto the finish with their own colliders switched off, so the finish is
  // left as the only thing there that can win them.
  for (const Ref<GameObject>* slot : {&game->spawnedCoin, &game->spawnedPower}) {
    (*slot)->transform().SetParent(&finish->transform(), false);
    (*slot)->transform().localPosition = {};
    // The finish's own contact comes first: the prize's is not what wins it.
    (*slot)->GetComponent<Collider2D>()->SetEnabled(false);
  }
  rig.gl().calls.clear();
  probe().PutBall(kFinishI, kFinishJ);
  ASSERT_TRUE(Until([&] { return !rig.gl().scores.empty(); }, 0.2f));
  EXPECT_EQ(rig.gl().PrizeCalls(), (std::vector<std::string>{"CollectCoin", "StartPowerup(Slow)"}));
}

TEST_F(LabyrinthFixture, TwoPrizesNeverShareACellOrLieOnAHole) {
  Play();
  // The cells are drawn at random, so one round could pass by luck; 60 rounds on the same board
  // give a shared cell or a hole many chances to turn up.
  for (int n = 0; n < 60; ++n) {
    game->SpawnCoin("");
    game->SpawnPowerup("Life");
    rig.StepFrames(1);
    ASSERT_TRUE(Game::Alive(game->spawnedCoin) && Game::Alive(game->spawnedPower));
    const CellIndex a = probe().CellOf(game->spawnedCoin), b = probe().CellOf(game->spawnedPower);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(probe().board().at(a.i, a.j).hole);
    EXPECT_FALSE(probe().board().at(b.i, b.j).hole);
    // Both slots are emptied before the next round, so each round places two new prizes instead of
    // finding the old ones.
    Destroy(game->spawnedCoin.Get());
    Destroy(game->spawnedPower.Get());
    game->spawnedCoin.Reset();
    game->spawnedPower.Reset();
    rig.StepFrames(1);
  }
}

TEST_F(LabyrinthFixture, APrizeStillLookingForACellWaitsThroughAResetBeforeItIsPlaced) {
  Play();
  // Every inner cell marked as holding a hole for now, so the placing keeps drawing.
  std::vector<GameObject*> marks;
  // The marks cover the 49 inner cells, the finish among them. They are bare objects with the name
  // the placing looks for and no collider, so the ball does not fall into them.
  for (int i = 1; i < kCells - 1; ++i)
    for (int j = 1; j < kCells - 1; ++j) marks.push_back(GameObject::Create("Hole", probe().cell(i, j)));
  game->SpawnCoin("");
  rig.StepFrames(5);
  ASSERT_FALSE(Game::Alive(game->spawnedCoin));
  ASSERT_TRUE(game->spawnCoinCR);
  // Read from the board's data, which the marks do not change, so this is a real hole that ends
  // the try.
  const CellIndex h = AHole();
  probe().PutBall(h.i, h.j);
  ASSERT_TRUE(Until([&] { return !probe().mayHost(); }, 0.2f));
  for (GameObject* m : marks) Destroy(m);
  // Free cells again, but the ball is being reset: nothing is placed until play goes on.
  for (int f = 0; f < Frames(0.85f); ++f) {
    rig.StepFrames(1);
    ASSERT_FALSE(Game::Alive(game->spawnedCoin)) << "frame " << f;
  }
  // Placing takes up again once the reset is over, without a second request: the one made before
  // the fall is still waiting.
  ASSERT_TRUE(Until([&] { return probe().mayHost(); }, 0.3f));
  ASSERT_TRUE(Until([&] { return Game::Alive(game->spawnedCoin); }, 0.1f));
  EXPECT_FALSE(game->spawnCoinCR);
}

// ---------------------------------------------------------------- play by taps alone

TEST_F(LabyrinthFixture, TapsRollTheBallThroughTheRingsToTheFinishBoardAfterBoard) {
  Play();
  for (size_t board = 1; board <= 8; ++board) {
    ASSERT_TRUE(Until([&] { return probe().canClick(); }, 1.5f));
    // The way is taken from the board's data, and the arrival is judged by the game, so this also
    // checks that the two agree on which edges are open.
    const std::vector<CellIndex> way = WayTo(probe().board(), {kStartI, kStartJ}, {kFinishI, kFinishJ});
    ASSERT_FALSE(way.empty());
    // One more score must come for each board. The limit of 45 seconds is below the clock's 50, so
    // a ball that gets stuck fails here and not through a timeout.
    ASSERT_TRUE(Steer(way, [&] { return rig.gl().scores.size() == board; }, 45.f))
        << "board " << board << ", at " << probe().ballAt().x << ", " << probe().ballAt().y;
  }
  EXPECT_EQ(rig.gl().scores, std::vector<int>(8, 1000));
  EXPECT_EQ(game->GetLives(), 3);
}

TEST_F(LabyrinthFixture, TapsThatRollTheBallIntoAHoleCostALife) {
  Play();
  const std::vector<CellIndex> holes = Holes(probe().board());
  // The outer walled ring has one hole on any board drawn normally, so the search finds one to
  // take. It is the first ring the ball can reach from the start.
  const CellIndex hole = *std::find_if(holes.begin(), holes.end(), [](CellIndex c) { return Ring(c) == 1; });
  // The search accepts a hole as its goal while still avoiding the others, so the ball is led to
  // this one and not into another on the way.
  const std::vector<CellIndex> way = WayTo(probe().board(), {kStartI, kStartJ}, hole);
  ASSERT_FALSE(way.empty());
  ASSERT_TRUE(Steer(way, [&] { return game->GetLives() == 2; }, 30.f));
  EXPECT_TRUE(rig.gl().scores.empty());
}

// ---------------------------------------------------------------- two screens

TEST_F(LabyrinthFixture, EachScreensBallMeetsOnlyItsOwnBoard) {
  ScreenRig above(rig, 0);
  auto* upper = static_cast<Labyrinth*>(above.Place("Labyrinth"));
  ASSERT_NE(upper, nullptr);
  Play();
  LabyrinthProbe other(*upper);
  rig.StepFrames(2);
  // The upper screen's ball brought over this screen's hole.
  const CellIndex h = AHole();
  const Vector3 holeAt = probe().cell(h.i, h.j)->transform().position();
  // Set in world space, so the two balls' boards overlap at this point and only the separation of
  // the screens keeps the hole from taking the ball.
  other.ball().transform().SetPosition(holeAt);
  rig.StepFrames(10);
  // Neither game may lose a life: this one must not count a foreign ball, and the upper one must
  // not count a foreign hole.
  EXPECT_EQ(game->GetLives(), 3);
  EXPECT_EQ(upper->GetLives(), 3);
  // A tap on this screen's arrows tilts only this board.
  rig.Tap(ArrowPoint("Left"));
  EXPECT_NEAR(probe().tilt().y, 30.f, 1e-3f);
  EXPECT_EQ(other.tilt(), (Vector3{}));
}

// ---------------------------------------------------------------- the picture

TEST_F(LabyrinthFixture, APictureOfPlayIsWritten) {
  rig.DrawThisScreen();
  Play();
  game->SpawnCoin("");
  game->SpawnPowerup("Slow");
  rig.StepFrames(1);
  // One tap on each axis, so the picture shows the board tilted both ways with the ball on the
  // move.
  rig.Tap(ArrowPoint("Right"));
  rig.Tap(ArrowPoint("Down"));
  rig.StepFrames(12);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "labyrinth.png"), "");
  // The hurry warning over the board.
  Time::timeScale = 10.f;
  ASSERT_TRUE(Until([&] { return probe().clockText() == "18"; }, 4.f));
  Time::timeScale = 1.f;
  // Some frames pass after the count reaches 18, so that the warning has time to appear before the
  // picture is taken.
  rig.StepFrames(20);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "labyrinth_hurry.png"), "");
}

}  // namespace
}  // namespace qv
