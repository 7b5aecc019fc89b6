/*
 * These tests play the whole game on a simulated screen: a fixture places it, skips the tutorial,
 * taps and steps frames, then checks what the field, the sounds and the score calls show.
 * ExcavatorProbe reads the private state and also sets it, so a test can put the machine at an
 * exact spot or lift the field at once, not wait for it. Which tiles hold jewels or prizes isn't
 * assumed; tests look it up and adapt. Positions are compared in the game's own coordinates, so
 * the offset of the screen doesn't matter. The shape table is tested alone, without a screen.
 */
#include "games/puzzle/excavator/excavator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "games/puzzle/excavator/dig_tile.h"
#include "games/puzzle/excavator/excavator_content.h"
#include "testing/run/screen_rig.h"

namespace qv {

using namespace excavator;

/// The tests' window on the private state of the game.
class ExcavatorProbe {
 public:
  // Keeps a reference, so a probe must not outlive its game. The fixture makes a new one for each
  // call.
  explicit ExcavatorProbe(Digger& g) : g_(g) {}
  DigTile* tile(int column, int row) const { return g_.TileAt(column, row); }
  int rows() const { return static_cast<int>(g_.digTiles.size()); }
  bool soil() const { return g_.initTilesBool; }
  bool digging() const { return g_.digging; }
  // Separate from digging(): the flag and the coroutine handle could disagree, and a handle left
  // behind would be a dig still waiting.
  bool diggingHandle() const { return static_cast<bool>(g_.diggingCR); }
  GameObject& machine() const { return *g_.digger.Get(); }
  Vector2 machinePos() const { return g_.Local(machine()); }
  float machineY() const { return machinePos().y; }
  float speed() const { return g_.diggerSpeed; }
  /// Puts the machine at x driving in `dir`.
  void DriveAt(float x, float dir) {
    // Position, direction, turning point and mirroring are set together, so the machine doesn't
    // turn at once or drive backwards. dir must be 1 or -1 because it also becomes the x scale.
    // The height is left alone.
    machine().transform().localPosition.x = x;
    g_.diggerDir = {dir, 0.f};
    g_.diggerXTarget = dir * Digger::kTurnX;
    machine().transform().localScale = {dir, 1.f, 1.f};
  }
  /// Lifts the whole field (soil, machine, enemy, works) as the rise would over time.
  void Raise(float dy) { g_.MoveSoilUp(dy); }
  float holderY() const { return g_.tileHolder->transform().localPosition.y; }
  GameObject* enemy() const { return g_.enemyObj.Get(); }
  int enemyRowNo() const { return g_.enemyRowNo; }
  bool falling() const { return g_.IsRunning(g_.fallCR); }
  int diggerJ() const { return g_.diggerJ; }
  void SetDiggerJ(int j) { g_.diggerJ = j; }
  void ClearTopRow() { g_.ClearTopRow(); }
  GameObject* refinery() const { return g_.refinery.Get(); }
  Color heart(int k) const { return g_.heartObjs[static_cast<size_t>(k)]->GetComponent<SpriteRenderer>()->color; }
  const Sprite* SoilSprite(int k) const { return g_.GetSoilSprite(k); }
  static Vector2 Centre(const DigTile& t, const Digger& g) { return g.Local(t.gameObject()); }
  Vector2 centre(const DigTile& t) const { return g_.Local(t.gameObject()); }
  /// The tile holding a prize, or null.
  DigTile* TileWithPrize() const {
    // Goes row by row from the top and returns the first match. Slots may be empty, hence the test
    // of t before it is used.
    for (const auto& row : g_.digTiles) {
      for (const auto& t : row) {
        if (t && !t->HasPowerup().empty()) return t.Get();
      }
    }
    return nullptr;
  }

 private:
  Digger& g_;
};

namespace {

int Occurrences(const std::vector<std::string>& list, std::string_view item) {
  return static_cast<int>(std::count(list.begin(), list.end(), item));
}

class ExcavatorFixture : public GameOnScreenTest<Digger> {
 protected:
  // "TV3": an offset screen, bottom left
  ExcavatorFixture() : GameOnScreenTest(RegisterExcavatorGame, "Excavator", 2, 7) {}

  ExcavatorProbe probe() { return ExcavatorProbe(*game); }
  // A failed ASSERT in a helper only leaves the helper, so the test itself would carry on.
  void Play() { ASSERT_TRUE(rig.SkipTutorial()); }
  std::vector<std::string> Sounds() {
    // The scan has to come first so that the list includes sounds started since the last look.
    rig.sounds()->Scan();
    return rig.sounds()->sounds();
  }
  /// Taps and waits for the dig and its drop to end.
  bool DigDown(float seconds = 12.f) {
    // Where the tap lands doesn't choose the tile; the machine's position does, so the middle of
    // the screen serves for each dig. False means either that no dig began or that it didn't end
    // in time.
    rig.Tap({0.f, 0.f});
    if (!probe().digging()) return false;
    return Until([&] { return !probe().digging(); }, seconds);
  }
  /// The tile under the machine's drill.
  DigTile* Below() { return game->GetTouchedTile(probe().machinePos() + Vector2{0.f, -0.3f - Digger::kProbeDown}); }
};

// ---------------------------------------------------------------- set-up and tutorial

TEST_F(ExcavatorFixture, TheSoilIsLaidOnceTheLayerIsKnownAndNothingMovesInTheTutorial) {
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GameState(), "Tutorial");
  // Straight after placing there is no soil yet; it is laid within the two frames stepped below.
  EXPECT_FALSE(probe().soil());
  // A tap before the soil exists digs nothing and leaves no dig waiting.
  rig.Tap({0.f, 0.f});
  EXPECT_FALSE(probe().digging());
  EXPECT_FALSE(probe().diggingHandle());
  tw.StepFrames(2);
  ASSERT_TRUE(probe().soil());
  ASSERT_EQ(probe().rows(), kStartRows);
  for (int r = 0; r < kStartRows; ++r) {
    int jewels = 0;
    for (int c = 0; c < kColumns; ++c) {
      DigTile* t = probe().tile(c, r);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->Location(), (Point{c, r}));
      EXPECT_EQ(t->GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
      // Columns run to the right and rows downwards from the first tile's centre. Column 5 is at x
      // 3.5158, and row 5 at y -8.28, well below the screen's lower edge at -3.6.
      EXPECT_NEAR(probe().centre(*t).x, kFirstColumnX + kTilePitch * static_cast<float>(c), 1e-4f);
      EXPECT_NEAR(probe().centre(*t).y, kFirstRowY - kTilePitch * static_cast<float>(r), 1e-4f);
      jewels += t->HasJewels() ? 1 : 0;
    }
    // Each ordinary row hides exactly one jewel, in whichever column.
    EXPECT_EQ(jewels, 1) << "row " << r;
  }
  EXPECT_EQ(probe().machine().GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
  const Vector2 start = probe().machinePos();
  const float holder = probe().holderY();
  rig.AdvanceSeconds(1.f);
  // Exact equality on purpose: during the tutorial a whole second must not move the machine or the
  // soil at all. After Play() the same second is checked against both speeds.
  EXPECT_EQ(probe().machinePos(), start);
  EXPECT_EQ(probe().holderY(), holder);
  Play();
  rig.AdvanceSeconds(1.f);
  EXPECT_NEAR(probe().machinePos().x, start.x + Digger::kDriveSpeed * 1.f, 0.05f);
  EXPECT_NEAR(probe().holderY(), holder + Digger::kRiseSpeed * 1.f, 0.01f);
}

// ---------------------------------------------------------------- digging

TEST_F(ExcavatorFixture, ATapDigsTheTileUnderTheDrillDropsIntoItAndScoresItsJewel) {
  Play();
  // x is about -1.20 and column 2's centre about -0.70, so that centre is the next one ahead when
  // driving right.
  probe().DriveAt(kFirstColumnX + kTilePitch * 2.f - 0.5f, 1.f);  // short of column 2's centre
  DigTile* target = probe().tile(2, 0);
  ASSERT_NE(target, nullptr);
  // Read before the dig, because digging takes the jewel. Its column isn't fixed, so the expected
  // sound and score depend on this.
  const bool jewel = target->HasJewels();
  ASSERT_TRUE(DigDown());
  EXPECT_TRUE(target->IsDug());
  // Dug from above, so only side 0, the top, is open, and that gives shape 7.
  EXPECT_EQ(target->SidesDug(), std::vector<int>{0});
  EXPECT_EQ(target->GetComponent<SpriteRenderer>()->sprite, probe().SoilSprite(7));
  EXPECT_NEAR(probe().machineY(), probe().centre(*target).y - Digger::kDropBelowCentre, 0.06f);
  EXPECT_EQ(probe().diggerJ(), 0);
  EXPECT_FALSE(probe().diggingHandle());
  const std::vector<std::string> sounds = Sounds();
  EXPECT_EQ(Occurrences(sounds, "newdrill"), 1);
  EXPECT_EQ(Occurrences(sounds, "gem"), jewel ? 1 : 0);
  EXPECT_EQ(rig.gl().scores, jewel ? std::vector<int>{100} : std::vector<int>{});
}

TEST_F(ExcavatorFixture, TapsDuringADigOrFromDeepDownAreIgnored) {
  Play();
  probe().DriveAt(0.f, 1.f);
  rig.Tap({0.f, 0.f});
  ASSERT_TRUE(probe().digging());
  rig.StepFrames(5);
  rig.Tap({0.f, 0.f});  // a second tap while the first dig runs
  ASSERT_TRUE(Until([&] { return !probe().digging(); }, 10.f));
  // The second tap must not have queued or restarted a dig, so the drill was heard once.
  EXPECT_EQ(Occurrences(Sounds(), "newdrill"), 1);
  // One row down the machine may dig again; two rows down it may not.
  ASSERT_GT(probe().machineY(), Digger::kDeepestTapY);
  ASSERT_TRUE(DigDown());
  // Reaching kDeepestTapY exactly already counts as too deep, hence LE here and GT above.
  ASSERT_LE(probe().machineY(), Digger::kDeepestTapY);
  rig.Tap({0.f, 0.f});
  EXPECT_FALSE(probe().digging());
}

TEST_F(ExcavatorFixture, ATapJustPastATilesCentreDigsTheNextTileAhead) {
  Play();
  // Only 0.05 past the centre, yet column 2 is behind the machine now. The dig goes to the next
  // centre in the driving direction and not to the nearest one.
  probe().DriveAt(kFirstColumnX + kTilePitch * 2.f + 0.05f, 1.f);  // just past column 2's centre
  ASSERT_TRUE(DigDown());
  EXPECT_FALSE(probe().tile(2, 0)->IsDug());
  EXPECT_TRUE(probe().tile(3, 0)->IsDug());
}

TEST_F(ExcavatorFixture, InsideTheSoilTheMachineDigsSidewaysAndTheTunnelShapesFollow) {
  Play();
  probe().DriveAt(kFirstColumnX + kTilePitch * 1.f - 0.6f, 1.f);
  ASSERT_TRUE(DigDown());
  DigTile* down = probe().tile(1, 0);
  DigTile* ahead = probe().tile(2, 0);
  ASSERT_TRUE(down->IsDug());
  // It drives right and digs the tile ahead by itself.
  ASSERT_TRUE(Until([&] { return ahead->IsDug(); }, 8.f));
  // The sides are listed in the order they were opened: the top by the drop, then the right by the
  // sideways dig. The tile ahead was entered from the left, so it has side 3 alone.
  EXPECT_EQ(down->SidesDug(), (std::vector<int>{0, 1}));
  EXPECT_EQ(down->GetComponent<SpriteRenderer>()->sprite, probe().SoilSprite(11));
  EXPECT_EQ(ahead->SidesDug(), std::vector<int>{3});
  EXPECT_EQ(ahead->GetComponent<SpriteRenderer>()->sprite, probe().SoilSprite(9));
  // Digging changes the speed, so the test makes sure the driving speed is back afterwards.
  EXPECT_FLOAT_EQ(probe().speed(), Digger::kDriveSpeed);
  EXPECT_EQ(probe().diggerJ(), 0);
}

TEST_F(ExcavatorFixture, WithNothingAheadTheSidewaysCheckRepeatsWithoutDigging) {
  Play();
  // On the surface nothing lies ahead at the drill's height.
  rig.AdvanceSeconds(3.f);
  // Three seconds without a tap must leave the first row whole and the driving speed unchanged.
  for (int c = 0; c < kColumns; ++c) EXPECT_FALSE(probe().tile(c, 0)->IsDug());
  EXPECT_FLOAT_EQ(probe().speed(), Digger::kDriveSpeed);
}

struct ShapeCase {
  // Sides in the order they were opened: 0 top, 1 right, 2 bottom, 3 left. The shape is an index
  // in the tile sheet, or -1 when there is none.
  std::vector<int> sides;
  int shape;
};

TEST(DigTileShapes, FollowTheOpenedSides) {
  // The order of two sides makes no difference: {0, 1} and {1, 0} both give 11. The bottom alone,
  // a side opened twice and an empty list have no shape. Four entries give 13 even when they
  // repeat, and five give -1. The indices here must stay in step with SidesOf in the art.
  const ShapeCase cases[] = {{{0}, 7},        {{1}, 8},        {{3}, 9},           {{2}, -1},          {{0, 1}, 11},
                             {{1, 0}, 11},    {{0, 3}, 12},    {{3, 1}, 10},       {{1, 3}, 10},       {{2, 1}, 16},
                             {{2, 3}, 15},    {{0, 2}, 20},    {{1, 1}, -1},       {{2, 3, 1}, 19},    {{2, 3, 0}, 18},
                             {{2, 1, 0}, 17}, {{0, 1, 3}, 14}, {{0, 1, 2, 3}, 13}, {{0, 0, 0, 0}, 13}, {{0, 1, 2, 3, 0}, -1},
                             {{}, -1}};
  for (const ShapeCase& c : cases) {
    std::string label;
    for (int s : c.sides) label += std::to_string(s);
    EXPECT_EQ(DigTile::ShapeFor(c.sides), c.shape) << "sides " << label;
  }
}

// ---------------------------------------------------------------- rows and enemies

TEST_F(ExcavatorFixture, ARowAtTheTopLeavesAndTheFirstNewRowIsAnEnemyTunnel) {
  Play();
  // 2.9 + 1.2502 + 0.01 is about 4.16 units, which carries the first row's centre just past the
  // top limit.
  probe().Raise(kTopY - kFirstRowY + 0.01f);
  rig.StepFrames(1);
  // The machine went up with the soil, far past the line, and lost a life; the row left first.
  ASSERT_EQ(probe().rows(), kStartRows);
  // The rows are numbered anew after one leaves, so the new top row is 0 and the added one is 5.
  // The number of rows stays the same.
  EXPECT_EQ(probe().tile(0, 0)->Location(), (Point{0, 0}));
  EXPECT_EQ(probe().tile(0, kStartRows - 1)->Location(), (Point{0, kStartRows - 1}));
  for (int c = 0; c < kColumns; ++c) {
    DigTile* t = probe().tile(c, kStartRows - 1);
    EXPECT_TRUE(t->IsDug());
    EXPECT_FALSE(t->HasJewels());
    // The tunnel is closed at both ends: the first tile opens only to the right (8), the last only
    // to the left (9), and those between to both sides (10).
    EXPECT_EQ(t->GetComponent<SpriteRenderer>()->sprite, probe().SoilSprite(c == 0 ? 8 : c == kColumns - 1 ? 9 : 10));
  }
  ASSERT_NE(probe().enemy(), nullptr);
  EXPECT_EQ(probe().enemy()->GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
  EXPECT_NEAR(probe().enemy()->transform().localPosition.y, probe().centre(*probe().tile(0, kStartRows - 1)).y, 1e-3f);
  EXPECT_EQ(probe().enemyRowNo(), 1);
  EXPECT_EQ(probe().refinery(), nullptr);
  // While the enemy is about, added rows are ordinary.
  probe().ClearTopRow();
  // A second row added while the enemy lives has its one jewel again, which an enemy tunnel lacks.
  int jewels = 0;
  for (int c = 0; c < kColumns; ++c) jewels += probe().tile(c, kStartRows - 1)->HasJewels() ? 1 : 0;
  EXPECT_EQ(jewels, 1);
}

TEST_F(ExcavatorFixture, TheEnemyDrivesLeftTurnsAndCostsALifeOnContact) {
  Play();
  // Adds the enemy's row directly, without raising the field, so the machine keeps its lives and
  // stays where it was.
  probe().ClearTopRow();
  GameObject* enemy = probe().enemy();
  ASSERT_NE(enemy, nullptr);
  const float x0 = enemy->transform().localPosition.x;
  rig.AdvanceSeconds(1.f);
  EXPECT_LT(enemy->transform().localPosition.x, x0);
  // Bring the machine onto the enemy.
  probe().machine().transform().SetPosition(enemy->transform().position());
  ASSERT_TRUE(Until([&] { return game->GetLives() == 2; }, 1.f));
  rig.StepFrames(1);
  EXPECT_EQ(probe().enemy(), nullptr);
  // Meeting the enemy costs a life but doesn't start the fall; only being carried above the line
  // does.
  EXPECT_FALSE(probe().falling());
  EXPECT_EQ(probe().enemyRowNo(), 1) << "an enemy met by the machine leaves the counter alone";
}

TEST_F(ExcavatorFixture, AnEnemyRisingOutAtTheTopSetsTheCounterToThree) {
  Play();
  probe().ClearTopRow();
  ASSERT_NE(probe().enemy(), nullptr);
  // Lifts the enemy alone, so the machine stays below the line and its own loss of a life can't
  // blur the result.
  probe().enemy()->transform().localPosition.y = kDiggerTopY + 0.1f;
  rig.StepFrames(2);
  EXPECT_EQ(probe().enemy(), nullptr);
  EXPECT_EQ(probe().enemyRowNo(), Digger::kEnemyCounterAfterEscape);
}

// ---------------------------------------------------------------- rising too high

TEST_F(ExcavatorFixture, CarriedAboveTheLineTheMachineLosesOneLifeAndTheFieldFallsBack) {
  Play();
  rig.sounds()->Clear();
  // Adding the machine's own distance puts it 0.05 above the warning line wherever it stood. From
  // its start at -0.1 that means a rise of 1.15.
  probe().Raise(kWarningLineY - probe().machineY() + 0.05f);
  rig.StepFrames(1);
  EXPECT_TRUE(game->timerWarningCR) << "the warning when the machine passes the warning line";
  probe().Raise(kDiggerTopY - probe().machineY() + 0.05f);
  rig.StepFrames(1);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_TRUE(probe().falling());
  ASSERT_TRUE(Until([&] { return !probe().falling(); }, 5.f));
  EXPECT_EQ(game->GetLives(), 2) << "one life per rise, however long the fall takes";
  // The fall may end a little above its target, by kFallClose at most, but not below it; the 1e-4
  // only allows for rounding.
  EXPECT_LE(probe().machineY(), Digger::kFallTargetY + Digger::kFallClose);
  EXPECT_GE(probe().machineY(), Digger::kFallTargetY - 1e-4f);
  EXPECT_EQ(Occurrences(Sounds(), "lostlife"), 1);
  // Hearts go out from the highest index down: with two lives left, heart 2 is grey and heart 1
  // still red.
  EXPECT_EQ(probe().heart(2), ParseHtmlColor("#857B7B").value());
  EXPECT_EQ(probe().heart(1), ParseHtmlColor("#E23B3B").value());
}

TEST_F(ExcavatorFixture, ALongFrameDoesNotCarryTheFallPastItsTarget) {
  Play();
  probe().Raise(kDiggerTopY - probe().machineY() + 0.05f);
  rig.StepFrames(1);
  ASSERT_TRUE(probe().falling());
  Time::timeScale = 30.f;  // frames of half a second: a fall step of 1.5 units
  rig.StepFrames(3);
  // The scale is shared by everything that uses the clock, so it is put back before the test ends.
  Time::timeScale = 1.f;
  rig.StepFrames(1);
  EXPECT_FALSE(probe().falling());
  // A step of 1.5 units that wasn't limited could land well below the target.
  EXPECT_GE(probe().machineY(), Digger::kFallTargetY - 1e-4f);
  EXPECT_EQ(game->GetLives(), 2);
}

TEST_F(ExcavatorFixture, ThreeRisesEndTheRunOnceAsTheLastFallStarts) {
  Play();
  for (int i = 0; i < 3; ++i) {
    probe().Raise(kDiggerTopY - probe().machineY() + 0.05f);
    rig.StepFrames(1);
    ASSERT_TRUE(probe().falling());
    // The third fall isn't waited for, because the end of the run is expected as soon as that fall
    // starts. The checks after the loop then make sure its end doesn't report the game over again.
    if (i < 2) {
      ASSERT_TRUE(Until([&] { return !probe().falling(); }, 5.f));
    }
  }
  EXPECT_EQ(game->GetLives(), 0);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  ASSERT_TRUE(Until([&] { return !probe().falling(); }, 5.f));
  EXPECT_EQ(rig.gl().gameOvers, 1);
}

TEST_F(ExcavatorFixture, ADigWhoseTileLeavesWithTheTopRowIsCancelled) {
  Play();
  probe().DriveAt(0.f, 1.f);
  rig.Tap({0.f, 0.f});
  ASSERT_TRUE(probe().digging());
  rig.StepFrames(2);  // the drill is at its tile
  // Removes row 0 while the drill works on one of its tiles, so the dig loses its target halfway.
  probe().ClearTopRow();
  ASSERT_TRUE(Until([&] { return !probe().digging(); }, 3.f));
  EXPECT_FLOAT_EQ(probe().speed(), Digger::kDriveSpeed);
  EXPECT_NEAR(probe().machineY(), Digger::kFallTargetY, 0.01f) << "no drop into a tile that is gone";
  // One more second shows that the cancelled dig doesn't come back.
  rig.AdvanceSeconds(1.f);
  EXPECT_FALSE(probe().digging());
}

// ---------------------------------------------------------------- prizes

TEST_F(ExcavatorFixture, PrizesAreBuriedOneOrTwoRowsBelowAndWaitForPlay) {
  tw.StepFrames(2);
  // Asked for during the tutorial, the coin has to wait: no object exists until play begins, and
  // the request isn't lost.
  game->SpawnCoin("");
  rig.StepFrames(3);
  EXPECT_EQ(game->spawnedCoin.Get(), nullptr) << "nothing is buried before play";
  Play();
  rig.StepFrames(1);
  ASSERT_NE(game->spawnedCoin.Get(), nullptr);
  DigTile* tile = probe().TileWithPrize();
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->HasPowerup(), "Coin");
  // A prize takes a tile without a jewel, so one dig doesn't give both.
  EXPECT_FALSE(tile->HasJewels());
  EXPECT_TRUE(tile->Location().Y == 1 || tile->Location().Y == 2);
  // As a child of its tile the coin rises with the soil and needs no movement of its own.
  EXPECT_EQ(game->spawnedCoin->transform().parent(), &tile->transform());
  EXPECT_EQ(game->spawnedCoin->GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
  EXPECT_EQ(game->spawnedCoin->name, "Coin");
  EXPECT_EQ(Occurrences(Sounds(), "coinspawn"), 1);
}

struct PrizeCase {
  const char* label;
  const char* fake;  // the coin request's argument, or null for a power-up
  bool dig;          // dug out, otherwise lost with its row
  std::vector<std::string> calls;
};

class ExcavatorPrize : public ExcavatorFixture, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(ExcavatorPrize, IsWonByDiggingItsTileAndLostWithItsRow) {
  const PrizeCase& c = GetParam();
  Play();
  // Drops whatever starting the game has reported, so the list holds only calls made from here on.
  rig.gl().calls.clear();
  if (c.fake) {
    game->SpawnCoin(c.fake);
  } else {
    game->SpawnPowerup("Slow");
  }
  DigTile* tile = probe().TileWithPrize();
  ASSERT_NE(tile, nullptr);
  if (c.dig) {
    // Dig straight down onto it: first the row above, then the prize's own tile.
    const int column = tile->Location().X;
    const float x = probe().centre(*tile).x;
    for (int row = 0; row <= tile->Location().Y; ++row) {
      // Placed short of the column's centre, so that the tile picked ahead is in the prize's
      // column.
      probe().DriveAt(x - 0.4f, 1.f);
      // One pitch above the row to be dug, less 0.15, which is 0.15 below the centre of the row
      // over it. Setting the place before each dig keeps driving and sideways digs from leading
      // the machine away.
      probe().machine().transform().localPosition.y = probe().centre(*probe().tile(column, row)).y + kTilePitch - 0.15f;
      if (row == 0) probe().machine().transform().localPosition.y = Digger::kFallTargetY;
      ASSERT_TRUE(DigDown()) << "row " << row;
    }
    EXPECT_TRUE(tile->IsDug());
  } else {
    for (int i = 0; i <= tile->Location().Y + 1 && probe().TileWithPrize(); ++i) probe().ClearTopRow();
  }
  rig.StepFrames(1);
  std::vector<std::string> calls;
  // Jewels met on the way add scores, and clearing rows can end the run; neither is about the
  // prize. The score call is matched by its beginning because the arguments follow the name.
  for (const std::string& s : rig.gl().calls)
    if (s.rfind("AddScore", 0) != 0 && s != "GameOver") calls.push_back(s);
  EXPECT_EQ(calls, c.calls);
  EXPECT_EQ(game->spawnedCoin.Get(), nullptr);
  EXPECT_EQ(game->spawnedPower.Get(), nullptr);
  EXPECT_EQ(game->coinFake, "");
  // Whatever comes next, the prize is never reported again.
  for (int i = 0; i < 3; ++i) probe().ClearTopRow();
  rig.StepFrames(1);
  calls.clear();
  for (const std::string& s : rig.gl().calls)
    if (s.rfind("AddScore", 0) != 0 && s != "GameOver") calls.push_back(s);
  EXPECT_EQ(calls, c.calls);
}

// Each kind of prize is both dug out and lost. Losing a bonus coin is the one case that reports
// nothing. The labels become parts of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, ExcavatorPrize,
                         ::testing::Values(PrizeCase{"CoinDug", "", true, {"CollectCoin"}},
                                           PrizeCase{"CoinLost", "", false, {"MissedCoin"}},
                                           PrizeCase{"BonusCoinDug", "fake", true, {"FakeCollect"}},
                                           PrizeCase{"BonusCoinLost", "fake", false, {}},
                                           PrizeCase{"PowerupDug", nullptr, true, {"StartPowerup(Slow)"}},
                                           PrizeCase{"PowerupLost", nullptr, false, {"MissedPowerup"}}),
                         [](const auto& p) { return p.param.label; });

TEST_F(ExcavatorFixture, ALifeWonAtOneLifeStopsTheWarningFlash) {
  Play();
  EXPECT_TRUE(WarnsAtTheLastLifeUntilOneIsWon(*game));
  // The helper goes down to one life and wins one back, so heart 1 must be red again while heart 2
  // stays grey.
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(probe().heart(1), ParseHtmlColor("#E23B3B").value());
  EXPECT_EQ(probe().heart(2), ParseHtmlColor("#857B7B").value());
}

// ---------------------------------------------------------------- two screens

TEST_F(ExcavatorFixture, ATapDigsOnlyItsOwnScreensSoilWhateverTheScreenAboveHasFallenTo) {
  // The same game on the screen above, placed later so its tiles are the newer colliders, with its
  // field fallen so far that its deep rows lie over this screen.
  ScreenRig above(rig, 0);
  auto* upper = static_cast<Digger*>(above.Place("Excavator"));
  ASSERT_NE(upper, nullptr);
  ASSERT_TRUE(rig.SkipTutorial());
  ExcavatorProbe upperProbe(*upper);
  // A negative rise lowers the upper field by 4 units, so its deep rows reach down over the lower
  // screen.
  upperProbe.Raise(-4.f);
  probe().DriveAt(0.f, 1.f);
  upperProbe.DriveAt(3.f, 1.f);
  const Vector2 probeWorld = rig.WorldPoint(probe().machinePos() + Vector2{0.f, -0.3f - Digger::kProbeDown});
  // Checks the set-up itself: the drill's point is taken from this game to the world and from
  // there into the upper game. Without an upper tile at that place, the test would pass and prove
  // nothing.
  ASSERT_NE(upper->GetTouchedTile(Vector2(upper->transform().InverseTransformPoint({probeWorld.x, probeWorld.y, 0.f}))),
            nullptr)
      << "the upper field must reach down over this screen's probe point";
  DigTile* own = probe().tile(2, 0);
  ASSERT_TRUE(DigDown());
  // Starting from x 0 between the centres of columns 2 and 3, either tile may be the one dug; what
  // matters is that it belongs to this screen.
  EXPECT_TRUE(own->IsDug() || probe().tile(3, 0)->IsDug());
  // The tap must not start a dig in the upper game, and the loop makes sure that none of its tiles
  // was opened.
  EXPECT_FALSE(upperProbe.digging());
  for (int r = 0; r < upperProbe.rows(); ++r)
    for (int c = 0; c < kColumns; ++c) EXPECT_FALSE(upperProbe.tile(c, r)->IsDug()) << c << "," << r;
}

// ---------------------------------------------------------------- the picture

TEST_F(ExcavatorFixture, APictureOfPlayIsWritten) {
  rig.DrawThisScreen();
  Play();
  // Column 2's centre is the next one to the right of -1.6, so the picture has a tunnel left of
  // the middle.
  probe().DriveAt(-1.6f, 1.f);
  ASSERT_TRUE(DigDown());
  game->SpawnCoin("");
  game->SpawnPowerup("Points");
  rig.AdvanceSeconds(3.f);
  probe().Raise(1.2f);
  rig.AdvanceSeconds(0.5f);
  // Only the writing is checked; how the picture looks is left to whoever opens it.
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "excavator.png"), "");
}

}  // namespace
}  // namespace qv
