#include "games/starter/colour_match/colour_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/game/screen_geometry.h"
#include "engine/core/time.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/starter/colour_match/colour_match_content.h"
#include "games/starter/colour_match/puzzle_square.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

// Not the first screen: the game must play the same under an offset screen.
constexpr int kScreen = 2;

// Boards written as they look: the top row (y = 4) first, columns x = 0..6 left to right.
using Rows = std::array<const char*, kPuzzleRows>;

// No two side-by-side squares share a colour: no move at all.
constexpr Rows kNoMoves = {"BRYGBRY", "YGBRYGB", "BRYGBRY", "YGBRYGB", "BRYGBRY"};
// One group of three, the red run at the top right, and nothing else joined.
constexpr Rows kOneTriple = {"BRYGRRR", "YGBRYGB", "BRYGBRY", "YGBRYGB", "BRYGBRY"};
// The top-right triple and a second red triple along the bottom right.
constexpr Rows kTwoTriples = {"BRYGRRR", "YGBRYGB", "BRYGBRY", "YGBRYGB", "BRYGRRR"};

PuzzleBoard<std::string> Board(const Rows& rows) {
  PuzzleBoard<std::string> b;
  for (int y = 0; y < kPuzzleRows; ++y)
    for (int x = 0; x < kPuzzleCols; ++x)
      b[static_cast<size_t>(x)][static_cast<size_t>(y)] = std::string(1, rows[static_cast<size_t>(kPuzzleRows - 1 - y)][x]);
  return b;
}

// One game on one screen, with a short tutorial.
struct Session {
  explicit Session(uint32_t seed = 1) : tw(seed), rig(tw, kScreen) {
    RegisterColourMatchGame();
    rig.gl().tutorialTime = 0;
    game = dynamic_cast<Puzzle*>(rig.Place("Colour Match"));
  }

  bool Play() { return game && rig.SkipTutorial(); }
  void SetBoard(const Rows& rows) { game->SetGridCols(Board(rows)); }
  /// Play begun on a board of our own.
  bool Start(const Rows& rows) {
    if (!Play()) return false;
    SetBoard(rows);
    return true;
  }
  /// A coin asked for and placed; "fake" for a bonus coin.
  bool PlaceCoin(const char* fake) {
    game->SpawnCoin(fake);
    return Placed(game->spawnedCoin);
  }
  bool PlacePowerup(const std::string& name) {
    game->SpawnPowerup(name);
    return Placed(game->spawnedPower);
  }

  // Where a cell lies in the screen's own units, from the layout the template follows.
  static Vector2 LocalOf(Point c) {
    return {kGridPosition.x + kGridScale * Puzzle::kGridVal * static_cast<float>(c.X - kGridColumnOffset),
            kGridPosition.y + kGridScale * Puzzle::kGridVal * static_cast<float>(c.Y - kGridRowOffset)};
  }
  void TapCell(Point c) { rig.Tap(LocalOf(c)); }
  bool FinishMove() {
    return tw.StepUntil([this] { return !game->MoveRunning() && game->CanClick(); }, 120);
  }
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    return tw.StepUntil(done, static_cast<int>(seconds / tw.frameStep()));
  }

  Text* TextAt(const char* path) const {
    Transform* t = game->transform().Find(path);
    return t ? t->gameObject().GetComponent<Text>() : nullptr;
  }
  std::string ClockShown() const { return TextAt("Canvas/PuzzleTimer/TimerText")->text; }
  std::string LivesShown() const { return TextAt("Canvas/PuzzleTimer/LivesText")->text; }
  bool MainTextShown(const std::string& s) const {
    Text* t = TextAt("Canvas/MainText/Text");
    return t && t->gameObject().activeSelf() && t->text == s;
  }
  int Sounded(const std::string& name) const {
    const auto& s = rig.sounds()->sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), name));
  }
  // The cell whose square carries `prize`, if one does.
  std::optional<Point> CarrierOf(const Ref<GameObject>& prize) const {
    if (!Game::Alive(prize)) return std::nullopt;
    for (int x = 0; x < kPuzzleCols; ++x)
      for (int y = 0; y < kPuzzleRows; ++y)
        if (GameObject* sq = game->SquareAt({x, y}); sq && prize->parent() == sq) return Point{x, y};
    return std::nullopt;
  }
  std::string PrizeNamedOn(Point c) const { return game->SquareAt(c)->GetComponent<PuzzleSquare>()->hasPowerup; }
  bool Placed(const Ref<GameObject>& prize, float seconds = 5.f) {
    return StepUntil([&] { return Game::Alive(prize); }, seconds);
  }
  // Lets the move clock run out once.
  bool Lapse(float seconds = 17.f) {
    const int lives = game->GetLives();
    return StepUntil([&] { return game->GetLives() < lives; }, seconds);
  }

  TestWorld tw;
  ScreenRig rig;
  Puzzle* game = nullptr;
};

bool InGroup(Point p, std::initializer_list<Point> cells) { return std::find(cells.begin(), cells.end(), p) != cells.end(); }

// ---------------------------------------------------------------- life cycle

TEST(ColourMatch, TutorialHandsOverToPlayAndTapsWaitForIt) {
  Session s;
  ASSERT_NE(s.game, nullptr);
  s.tw.StepFrames(1);  // the state is set just before the first frame
  EXPECT_EQ(s.game->GameState(), "Tutorial");
  EXPECT_EQ(s.LivesShown(), "Lives:\n3/3");
  EXPECT_EQ(s.ClockShown(), "15");
  s.SetBoard(kTwoTriples);
  s.TapCell({5, 0});
  s.tw.StepFrames(10);
  EXPECT_FALSE(s.game->MoveRunning());
  EXPECT_TRUE(s.rig.gl().scores.empty());

  ASSERT_TRUE(s.Play());
  EXPECT_TRUE(s.game->GameStarted());
  EXPECT_TRUE(s.game->ClockRunning());
  EXPECT_EQ(s.game->GetLives(), 3);
}

TEST(ColourMatch, EveryCellHasItsSquareUnderTheOffsetScreen) {
  Session s;
  ASSERT_TRUE(s.Play());
  for (int x = 0; x < kPuzzleCols; ++x)
    for (int y = 0; y < kPuzzleRows; ++y) {
      GameObject* square = s.game->SquareAt({x, y});
      ASSERT_NE(square, nullptr);
      EXPECT_EQ(s.game->GetTouchedSquare(s.rig.WorldPoint(Session::LocalOf({x, y}))), square) << x << "," << y;
      const Vector2 pos = square->GetComponent<PuzzleSquare>()->gridPos;
      EXPECT_EQ(pos.x, static_cast<float>(x));
      EXPECT_EQ(pos.y, static_cast<float>(y));
    }
  // The whole board lies inside the screen.
  const float half = 0.5f * kGridScale * Puzzle::kGridVal;
  for (Point corner : {Point{0, 0}, Point{6, 4}, Point{0, 4}, Point{6, 0}}) {
    const Vector2 local = Session::LocalOf(corner);
    EXPECT_LT(std::abs(local.x) + half, kScreenHalfWidth);
    EXPECT_LT(std::abs(local.y) + half, kScreenHalfHeight);
  }
}

TEST(ColourMatch, ScriptedTapsPlay) {
  Session s;
  ASSERT_TRUE(s.Start(kTwoTriples));
  s.TapCell({0, 0});  // a lone square: nothing
  ASSERT_TRUE(s.FinishMove());
  const Ref<GameObject> before = s.game->SquareAt({5, 0});
  s.TapCell({5, 0});
  ASSERT_TRUE(s.FinishMove());
  EXPECT_FALSE(Game::Alive(before));  // cleared
  EXPECT_NE(s.game->SquareAt({5, 0}), nullptr);  // and refilled
  s.TapCell({4, 4});
  ASSERT_TRUE(s.FinishMove());
  EXPECT_EQ(s.rig.gl().scores, (std::vector<int>{18, 18}));
  EXPECT_EQ(s.Sounded("basicclick"), 2);
}

TEST(ColourMatch, ATapBesideTheBoardOpensTapsAgainAtOnce) {
  Session s;
  ASSERT_TRUE(s.Play());
  s.rig.Tap({4.5f, -3.4f});
  EXPECT_TRUE(s.game->CanClick());
  EXPECT_FALSE(s.game->MoveRunning());
}

// ---------------------------------------------------------------- groups

struct GroupCase {
  const char* name;
  Rows board;
  Point tap;
  int points;  // 0: nothing happens
};

class Groups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(Groups, ClearOnlyFromThreeUp) {
  const GroupCase& c = GetParam();
  Session s;
  ASSERT_TRUE(s.Play());
  s.tw.AdvanceSeconds(2.f);
  s.SetBoard(c.board);
  const Ref<GameObject> tapped = s.game->SquareAt(c.tap);
  s.TapCell(c.tap);
  EXPECT_FALSE(s.game->CanClick());
  ASSERT_TRUE(s.FinishMove());
  if (c.points == 0) {
    EXPECT_TRUE(s.rig.gl().scores.empty());
    EXPECT_EQ(s.Sounded("basicclick"), 0);
    EXPECT_EQ(s.game->SquareAt(c.tap), tapped.Get());
    EXPECT_EQ(s.ClockShown(), "13");  // the clock ran on
  } else {
    EXPECT_EQ(s.rig.gl().scores, std::vector<int>{c.points});
    EXPECT_EQ(s.Sounded("basicclick"), 1);
    EXPECT_FALSE(Game::Alive(tapped));
    EXPECT_NE(s.game->SquareAt(c.tap), nullptr);
    EXPECT_EQ(s.ClockShown(), "15");  // a fresh clock
  }
}

INSTANTIATE_TEST_SUITE_P(
    ColourMatch, Groups,
    ::testing::Values(
        GroupCase{"Single", kOneTriple, {0, 0}, 0},
        GroupCase{"Pair", {"BRYGRRR", "YGBRYGB", "BRYGBRY", "YGBRYGB", "BBYGBRY"}, {0, 0}, 0},
        // Two red pairs touching only at a corner stay two groups.
        GroupCase{"CornersDoNotJoin", {"BRYGRRR", "YGBRYGB", "BRYGBRY", "YGRRYGB", "RRYGBRY"}, {0, 0}, 0},
        GroupCase{"Three", kTwoTriples, {5, 0}, 18},
        // Ten red squares winding round the column of other colours.
        GroupCase{"TenWinding", {"RRRBYBY", "RGRYBYB", "RBRBYBY", "RGRYBYB", "RYGBYBY"}, {2, 1}, 60}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ColourMatch, TapsDuringAMoveOrAReshuffleDoNothing) {
  Session s;
  ASSERT_TRUE(s.Start(kTwoTriples));
  s.TapCell({5, 0});
  s.TapCell({4, 4});  // while the first move's fill runs
  ASSERT_TRUE(s.FinishMove());
  s.tw.StepFrames(10);
  EXPECT_EQ(s.rig.gl().scores, std::vector<int>{18});

  s.SetBoard(kNoMoves);
  ASSERT_TRUE(s.StepUntil([&] { return s.game->IsResetting(); }, 3.f));
  GameObject* square = s.game->SquareAt({0, 0});
  s.TapCell({0, 0});
  s.tw.StepFrames(5);
  EXPECT_FALSE(s.game->MoveRunning());
  EXPECT_EQ(s.game->SquareAt({0, 0}), square);
}

// ---------------------------------------------------------------- the move clock

TEST(ColourMatch, ClockCountsDownAndHurries) {
  Session s;
  ASSERT_TRUE(s.Start(kTwoTriples));
  struct Reading {
    float at;  // seconds since play began
    const char* shown;
  };
  float elapsed = 0.f;
  for (const Reading r : {Reading{0.5f, "15"}, Reading{1.5f, "14"}, Reading{9.5f, "6"}, Reading{10.5f, "5"}}) {
    s.tw.AdvanceSeconds(r.at - elapsed);
    elapsed = r.at;
    EXPECT_EQ(s.ClockShown(), r.shown) << r.at;
  }
  auto* fill = s.game->transform().FindComponent<Image>("Canvas/PuzzleTimer");
  EXPECT_NEAR(fill->fillAmount, (15.f - 10.5f) / 15.f, 0.02f);
  EXPECT_TRUE(s.game->timerWarningCR);
  EXPECT_EQ(s.Sounded("Warning"), 1);

  // A clearing move during the warning stops it and starts a fresh clock.
  s.TapCell({5, 0});
  ASSERT_TRUE(s.FinishMove());
  EXPECT_FALSE(s.game->timerWarningCR);
  EXPECT_FALSE(s.MainTextShown("Hurry Up"));
  EXPECT_EQ(s.ClockShown(), "15");
  EXPECT_EQ(s.game->GetLives(), 3);
}

TEST(ColourMatch, ThreeLapsesEndInOneGameOver) {
  Session s;
  ASSERT_TRUE(s.Start(kTwoTriples));
  struct Step {
    const char* lives;
    bool lastLifeFlash;
  };
  int lapse = 0;
  for (const Step step : {Step{"Lives:\n2/3", false}, Step{"Lives:\n1/3", true}, Step{"Lives:\n0/3", false}}) {
    ++lapse;
    ASSERT_TRUE(s.Lapse()) << lapse;
    EXPECT_EQ(s.LivesShown(), step.lives);
    EXPECT_EQ(s.Sounded("lostlife"), lapse);
    // (At 0 the last-life flash ends by itself at the end of its cycle.)
    if (lapse < 3) {
      EXPECT_EQ(static_cast<bool>(s.game->flashLifeWarningCR), step.lastLifeFlash) << lapse;
    }
    EXPECT_EQ(s.rig.gl().gameOvers, lapse == 3 ? 1 : 0);
  }
  EXPECT_FALSE(s.game->ClockRunning());
  // Nothing more is lost, and a move no longer restarts the clock.
  s.TapCell({5, 0});
  s.tw.AdvanceSeconds(20.f);
  EXPECT_EQ(s.game->GetLives(), 0);
  EXPECT_EQ(s.rig.gl().gameOvers, 1);
}

TEST(ColourMatch, LapseAfterTheClockShowedOne) {
  Session s;
  ASSERT_TRUE(s.Start(kTwoTriples));
  ASSERT_TRUE(s.StepUntil([&] { return s.ClockShown() == "1"; }, 16.f));
  EXPECT_EQ(s.game->GetLives(), 3);
  ASSERT_TRUE(s.Lapse());
  EXPECT_EQ(s.ClockShown(), "15");  // the next clock starts again
  EXPECT_TRUE(s.game->ClockRunning());
}

struct LifeCase {
  const char* name;
  int lapses;
  const char* shown;
};

class LifePowerup : public ::testing::TestWithParam<LifeCase> {};

TEST_P(LifePowerup, AddsALifeAndEndsTheLastLifeFlash) {
  Session s;
  ASSERT_TRUE(s.Start(kTwoTriples));
  for (int i = 0; i < GetParam().lapses; ++i) ASSERT_TRUE(s.Lapse());
  // Taken by clearing its square: the run starts it, and its effect is this game's ExtraLife.
  ASSERT_TRUE(s.PlacePowerup("Life"));
  s.TapCell(*s.CarrierOf(s.game->spawnedPower));
  ASSERT_TRUE(s.FinishMove());
  EXPECT_EQ(s.rig.gl().powerupsStarted, std::vector<std::string>{"Life"});
  EXPECT_EQ(s.LivesShown(), GetParam().shown);
  EXPECT_FALSE(s.game->flashLifeWarningCR);
  EXPECT_EQ(s.rig.lifeWarning()->color, Color::clear());
}

INSTANTIATE_TEST_SUITE_P(ColourMatch, LifePowerup,
                         ::testing::Values(LifeCase{"AtTwo", 1, "Lives:\n3/3"}, LifeCase{"AtOne", 2, "Lives:\n2/3"}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- reshuffle

TEST(ColourMatch, NoMoveLeftReshufflesTheBoard) {
  Session s;
  ASSERT_TRUE(s.Start(kNoMoves));
  ASSERT_TRUE(s.StepUntil([&] { return s.game->IsResetting(); }, 3.f));
  s.tw.StepFrames(1);
  EXPECT_TRUE(s.MainTextShown("No more moves"));
  EXPECT_EQ(s.Sounded("reset"), 1);
  EXPECT_FALSE(s.game->ClockRunning());
  std::vector<GameObject*> squares;
  for (int x = 0; x < kPuzzleCols; ++x)
    for (int y = 0; y < kPuzzleRows; ++y) squares.push_back(s.game->SquareAt({x, y}));

  s.tw.AdvanceSeconds(2.4f);
  EXPECT_EQ(s.game->GridCols(), Board(kNoMoves));  // still showing the stuck board
  s.tw.AdvanceSeconds(0.3f);
  EXPECT_FALSE(s.MainTextShown("No more moves"));
  ASSERT_TRUE(s.StepUntil([&] { return !s.game->IsResetting(); }, 1.5f));
  EXPECT_NE(s.game->GridCols(), Board(kNoMoves));
  EXPECT_TRUE(s.game->ClockRunning());
  EXPECT_EQ(s.ClockShown(), "15");
  EXPECT_TRUE(s.game->CanClick());
  // The squares are re-tinted, not made again.
  size_t i = 0;
  for (int x = 0; x < kPuzzleCols; ++x)
    for (int y = 0; y < kPuzzleRows; ++y) EXPECT_EQ(s.game->SquareAt({x, y}), squares[i++]);
}

// ---------------------------------------------------------------- prizes

TEST(ColourMatch, CoinLandsOnAGroupOfThreeAndIsCollectedByClearingIt) {
  Session s;
  ASSERT_TRUE(s.Start(kOneTriple));
  ASSERT_TRUE(s.PlaceCoin(""));
  const std::optional<Point> on = s.CarrierOf(s.game->spawnedCoin);
  ASSERT_TRUE(on);
  EXPECT_TRUE(InGroup(*on, {{4, 4}, {5, 4}, {6, 4}}));
  EXPECT_EQ(s.PrizeNamedOn(*on), "Coin");
  EXPECT_EQ(s.game->spawnedCoin->name, "Coin");
  EXPECT_FALSE(s.game->spawnCoinCR);
  EXPECT_EQ(s.Sounded("coinspawn"), 1);

  s.TapCell(*on);
  ASSERT_TRUE(s.FinishMove());
  EXPECT_EQ(s.rig.gl().Count("CollectCoin"), 1);
  EXPECT_FALSE(Game::Alive(s.game->spawnedCoin));
}

struct CoinCase {
  const char* name;
  const char* fake;
  const char* collected;  // the report when its square is cleared
  const char* missed;     // the report when a life is lost; "" none
};

class Coins : public ::testing::TestWithParam<CoinCase> {};

TEST_P(Coins, CollectedOrMissed) {
  const CoinCase& c = GetParam();
  {
    Session s;
    ASSERT_TRUE(s.Start(kOneTriple));
    ASSERT_TRUE(s.PlaceCoin(c.fake));
    s.TapCell(*s.CarrierOf(s.game->spawnedCoin));
    ASSERT_TRUE(s.FinishMove());
    EXPECT_EQ(s.rig.gl().Count(c.collected), 1);
    EXPECT_EQ(s.rig.gl().coinsCollected + s.rig.gl().fakeCollects, 1);
    EXPECT_EQ(s.game->coinFake, "");
  }
  {
    Session s;
    ASSERT_TRUE(s.Start(kOneTriple));
    ASSERT_TRUE(s.PlaceCoin(c.fake));
    const Point on = *s.CarrierOf(s.game->spawnedCoin);
    ASSERT_TRUE(s.Lapse());
    s.tw.StepFrames(1);
    EXPECT_FALSE(Game::Alive(s.game->spawnedCoin));
    EXPECT_EQ(s.PrizeNamedOn(on), "");
    EXPECT_EQ(s.rig.gl().missedCoins, std::string(c.missed).empty() ? 0 : 1);
    EXPECT_EQ(s.rig.gl().coinsCollected + s.rig.gl().fakeCollects, 0);
    EXPECT_EQ(s.game->coinFake, "");
  }
}

INSTANTIATE_TEST_SUITE_P(ColourMatch, Coins,
                         ::testing::Values(CoinCase{"Real", "", "CollectCoin", "MissedCoin"},
                                           CoinCase{"Bonus", "fake", "FakeCollect", ""}),
                         [](const auto& p) { return std::string(p.param.name); });

class Powerups : public ::testing::TestWithParam<const char*> {};

TEST_P(Powerups, CollectedOrMissed) {
  const std::string name = GetParam();
  {
    Session s;
    ASSERT_TRUE(s.Start(kOneTriple));
    ASSERT_TRUE(s.PlacePowerup(name));
    EXPECT_EQ(s.game->spawnedPower->name, name);
    EXPECT_EQ(s.Sounded("powerup"), 1);
    const Point on = *s.CarrierOf(s.game->spawnedPower);
    EXPECT_EQ(s.PrizeNamedOn(on), name);
    s.TapCell(on);
    ASSERT_TRUE(s.FinishMove());
    EXPECT_EQ(s.rig.gl().powerupsStarted, std::vector<std::string>{name});
    EXPECT_EQ(s.rig.gl().missedPowerups, 0);
  }
  {
    Session s;
    ASSERT_TRUE(s.Start(kOneTriple));
    ASSERT_TRUE(s.PlacePowerup(name));
    ASSERT_TRUE(s.Lapse());
    s.tw.StepFrames(1);
    EXPECT_FALSE(Game::Alive(s.game->spawnedPower));
    EXPECT_EQ(s.rig.gl().missedPowerups, 1);
    EXPECT_TRUE(s.rig.gl().powerupsStarted.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(ColourMatch, Powerups, ::testing::Values("Life", "Slow", "Points", "CoinBag"));

TEST(ColourMatch, AReshuffleMissesThePlacedPrizes) {
  for (const char* fake : {"", "fake"}) {
    Session s;
    ASSERT_TRUE(s.Start(kOneTriple));
    s.game->SpawnCoin(fake);
    s.game->SpawnPowerup("Slow");
    ASSERT_TRUE(s.Placed(s.game->spawnedCoin));
    ASSERT_TRUE(s.Placed(s.game->spawnedPower));
    s.SetBoard(kNoMoves);
    ASSERT_TRUE(s.StepUntil([&] { return s.game->IsResetting(); }, 3.f));
    s.tw.StepFrames(1);
    EXPECT_FALSE(Game::Alive(s.game->spawnedCoin));
    EXPECT_FALSE(Game::Alive(s.game->spawnedPower));
    EXPECT_EQ(s.rig.gl().missedCoins, std::string(fake).empty() ? 1 : 0) << fake;
    EXPECT_EQ(s.rig.gl().missedPowerups, 1);
    EXPECT_EQ(s.game->coinFake, "");
  }
}

TEST(ColourMatch, APrizeAskedForDuringAReshuffleComesAfterIt) {
  Session s;
  ASSERT_TRUE(s.Start(kNoMoves));
  ASSERT_TRUE(s.StepUntil([&] { return s.game->IsResetting(); }, 3.f));
  s.game->SpawnCoin("");
  s.game->SpawnPowerup("Points");
  while (s.game->IsResetting()) {
    s.tw.StepFrames(1);
    ASSERT_FALSE(Game::Alive(s.game->spawnedCoin));
    ASSERT_FALSE(Game::Alive(s.game->spawnedPower));
  }
  // Placed on the new board once a group of three is on it (a stuck board reshuffles again).
  ASSERT_TRUE(s.Placed(s.game->spawnedCoin, 20.f));
  ASSERT_TRUE(s.Placed(s.game->spawnedPower, 20.f));
}

TEST(ColourMatch, PlacingStartsOverWhenAReshuffleInterrupts) {
  Session s;
  ASSERT_TRUE(s.Start(kNoMoves));
  s.game->SpawnCoin("");  // searching a board that has no group
  s.tw.StepFrames(2);
  ASSERT_TRUE(s.game->spawnCoinCR);
  ASSERT_TRUE(s.StepUntil([&] { return s.game->IsResetting(); }, 3.f));
  EXPECT_TRUE(s.game->spawnCoinCR);
  ASSERT_TRUE(s.Placed(s.game->spawnedCoin, 20.f));
  EXPECT_FALSE(s.game->spawnCoinCR);
}

// A square names one prize: the coin and the power-up never share one, whichever is placed first
// and even when both are asked for together and their searches pick the same square.
class PrizesApart : public ::testing::TestWithParam<uint32_t> {};

TEST_P(PrizesApart, NeverOnOneSquare) {
  for (bool together : {false, true}) {
    Session s(GetParam());
    ASSERT_TRUE(s.Start(kOneTriple));
    s.game->SpawnCoin("");
    if (!together) {
      ASSERT_TRUE(s.Placed(s.game->spawnedCoin));
    }
    s.game->SpawnPowerup("CoinBag");
    ASSERT_TRUE(s.Placed(s.game->spawnedCoin));
    ASSERT_TRUE(s.Placed(s.game->spawnedPower));
    const Point coinOn = *s.CarrierOf(s.game->spawnedCoin);
    const Point powerOn = *s.CarrierOf(s.game->spawnedPower);
    EXPECT_FALSE(coinOn == powerOn) << "together " << together;
    EXPECT_EQ(s.PrizeNamedOn(coinOn), "Coin");
    EXPECT_EQ(s.PrizeNamedOn(powerOn), "CoinBag");
    // Clearing the group settles both.
    s.TapCell(coinOn);
    ASSERT_TRUE(s.FinishMove());
    EXPECT_EQ(s.rig.gl().coinsCollected, 1);
    EXPECT_EQ(s.rig.gl().powerupsStarted, std::vector<std::string>{"CoinBag"});
  }
}

INSTANTIATE_TEST_SUITE_P(ColourMatch, PrizesApart, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

TEST(ColourMatch, RequestsWhileASlotIsBusyAreDropped) {
  Session s;
  ASSERT_TRUE(s.Start(kOneTriple));
  ASSERT_TRUE(s.PlaceCoin(""));
  const Ref<GameObject> first = s.game->spawnedCoin;
  s.game->SpawnCoin("");
  s.tw.StepFrames(30);
  EXPECT_EQ(s.game->spawnedCoin, first);
  EXPECT_FALSE(s.game->spawnCoinCR);
}

TEST(ColourMatch, APowerupWithoutATemplateIsHandedBack) {
  Session s;
  ASSERT_TRUE(s.Start(kOneTriple));
  s.game->SpawnPowerup("Nonsense");
  ASSERT_TRUE(s.StepUntil([&] { return !s.game->spawnPowerCR; }, 5.f));
  EXPECT_FALSE(Game::Alive(s.game->spawnedPower));
  EXPECT_EQ(s.rig.gl().missedPowerups, 1);
  for (int x = 0; x < kPuzzleCols; ++x)
    for (int y = 0; y < kPuzzleRows; ++y) EXPECT_EQ(s.PrizeNamedOn({x, y}), "");
  EXPECT_TRUE(s.game->AcceptPowerupRequest());
}

// ---------------------------------------------------------------- the picture

// A look at the game as a player sees it on one screen at its real size: under the tutorial
// overlay, in play with a coin and a power-up on the board, and stuck with no move. Written to the test's temporary
// folder, or to the folder QV_COLOUR_MATCH_PICTURES names.
TEST(ColourMatch, PicturesOfTheTutorialAndOfPlay) {
  Session s(11);
  s.rig.DrawThisScreen();
  const char* env = std::getenv("QV_COLOUR_MATCH_PICTURES");
  const std::string folder = env ? std::string(env) + "/" : ::testing::TempDir();
  const auto shoot = [&](const std::string& name) { return s.rig.WritePicture(folder + name); };

  s.tw.StepFrames(3);
  EXPECT_EQ(shoot("colour_match_tutorial.png"), "");
  ASSERT_TRUE(s.Play());
  s.game->SpawnCoin("");
  s.game->SpawnPowerup("Points");
  ASSERT_TRUE(s.Placed(s.game->spawnedCoin, 10.f));
  ASSERT_TRUE(s.Placed(s.game->spawnedPower, 10.f));
  s.tw.AdvanceSeconds(3.f);
  EXPECT_EQ(shoot("colour_match.png"), "");
  s.SetBoard(kNoMoves);
  ASSERT_TRUE(s.StepUntil([&] { return s.game->IsResetting(); }, 3.f));
  s.tw.StepFrames(2);
  EXPECT_EQ(shoot("colour_match_no_moves.png"), "");
}

// ---------------------------------------------------------------- game speed

// Waits meant in real seconds hold at any game speed; the move clock runs with it.
class GameSpeed : public ::testing::TestWithParam<float> {};

TEST_P(GameSpeed, RealWaitsHoldAndTheClockScales) {
  const float speed = GetParam();
  Session s;
  ASSERT_TRUE(s.Play());
  Time::timeScale = speed;
  s.SetBoard(kTwoTriples);
  s.TapCell({5, 0});
  ASSERT_TRUE(s.FinishMove());
  const float clockStart = Time::unscaledTime;
  ASSERT_TRUE(s.Lapse(15.f / speed + 2.f));
  EXPECT_NEAR(Time::unscaledTime - clockStart, 15.f / speed, 0.1f);

  s.SetBoard(kNoMoves);
  ASSERT_TRUE(s.StepUntil([&] { return s.game->IsResetting(); }, 3.f));
  const float shownFrom = Time::unscaledTime;
  ASSERT_TRUE(s.StepUntil([&] { return !s.MainTextShown("No more moves"); }, 4.f));
  EXPECT_NEAR(Time::unscaledTime - shownFrom, 2.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(ColourMatch, GameSpeed, ::testing::Values(0.5f, 1.36f, 2.f));

}  // namespace
}  // namespace qv
