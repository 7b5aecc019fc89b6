/*
 * Plays Snake from its template on a test screen: the tests tap, put the head or a fruit where
 * they need it, run frames until the step counter has moved on, and then compare positions, lives,
 * sounds and recorded calls. Steps begin only after the tutorial is skipped, so the tests do that
 * before they wait for one. A life is lost by placing the head on an outermost cell and letting it
 * step out. SnakePrize repeats one test over the prize outcomes, and SnakeScreens runs two games
 * at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "games/arcade/snake/snake.h"
#include "testing/run/prize_kinds.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

// Seconds from one step to the next; UntilSteps works out its time limit from it.
constexpr float kStep = Snake::kMoveTime;

// Positions are read and set in the game's local space, where the centre cell is (0, 0) wherever
// the screen stands in the world.
class SnakeTest : public GameOnScreenTest<Snake> {
 protected:
  SnakeTest() : GameOnScreenTest(RegisterSnakeGame, "Snake") {}

  Vector2 HeadAt() const { return game->head()->transform().localPosition2D(); }
  // Moves the head alone. The sections and the recorded moves stay as they were, so the body no
  // longer joins up with the head until the snake is rebuilt.
  void PutHead(Vector2 at) const { game->head()->transform().SetLocalPosition2D(at); }
  Vector2 SectionAt(size_t k) const { return game->sections()[k]->transform().localPosition2D(); }
  float EyesAngle() const {
    // DeltaAngle folds the angle into half a turn either way, so three quarter turns, 270, read as
    // -90.
    return Mathf::DeltaAngle(0.f, game->head()->transform().Find("Eyes")->localAngle());
  }
  /// Steps frames until the head has made `n` more steps.
  void UntilSteps(size_t n) {
    // Counts with stepsMade, which runs on through the whole game, and not with movesMade, which
    // starts over when a life is lost.
    const int to = game->stepsMade() + static_cast<int>(n);
    // The spare 2.5 seconds let a wait span a reset: for one step the limit is 1.65 + 2.5 = 4.15
    // seconds, and the first step after a loss comes at about 3.65. On a timeout the assertion
    // leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(tw.StepUntil([&] { return game->stepsMade() >= to; }, Frames(kStep * static_cast<float>(n) + 2.5f)));
  }
  /// Which fruit template the object was made from, by its sprite.
  int FruitKind(const GameObject* fruit) const {
    const std::vector<Prefab*> prefs = Resources::LoadAll<Prefab>("Prefabs/Snake/Fruit");
    // Compares names: a fruit made from "Cherry" is called "Cherry(Clone)". The result is the
    // template's index in the loaded list, or -1 when none fits.
    for (size_t i = 0; i < prefs.size(); ++i)
      if (fruit->name == prefs[i]->name + "(Clone)") return static_cast<int>(i);
    return -1;
  }
};

// ---------------------------------------------------------------- the start and the steps

TEST_F(SnakeTest, TheSnakeStartsAsALineAndItsBodyRepeatsTheHeadsPathOneCellApart) {
  EXPECT_TRUE(game->sections().empty()) << "the head stands alone until the layer is known";
  tw.StepFrames(2);
  ASSERT_EQ(game->sections().size(), 3u) << "built once the layer is known";
  EXPECT_EQ(HeadAt(), Vector2(0.f, 0.f));
  // The line trails to the right of a head that looks left: 0.625, 1.25 and 1.875. As 0.625 is
  // 5/8, such sums are exact in a float and positions can be compared with EXPECT_EQ.
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(SectionAt(k), Vector2(0.625f * static_cast<float>(k + 1), 0.f));
  for (const SpriteRenderer* r : game->head()->GetComponentsInChildren<SpriteRenderer>(true))
    EXPECT_EQ(r->sortingLayerName, "TV2");
  rig.Tap({0.f, 0.f});
  // Longer than one step of 1.65 seconds, so a snake that crawled during the tutorial would be
  // noticed.
  rig.AdvanceSeconds(2.f);
  EXPECT_EQ(HeadAt(), Vector2(0.f, 0.f)) << "nothing moves in the tutorial";
  EXPECT_EQ(game->heading(), Vector2(-1.f, 0.f)) << "nor turns";
  ASSERT_TRUE(rig.SkipTutorial());
  // The Part's example: one tap between steps 1 and 2.
  UntilSteps(1);
  EXPECT_EQ(HeadAt(), Vector2(-0.625f, 0.f));
  EXPECT_EQ(SectionAt(0), Vector2(0.f, 0.f));
  EXPECT_EQ(SectionAt(2), Vector2(1.25f, 0.f));
  // Left turned anticlockwise is down. The tap lies away from the centre and turns the snake just
  // as one at (0, 0) does, for the place of a tap has no part in it.
  rig.Tap({3.f, 3.f});
  UntilSteps(1);
  EXPECT_EQ(HeadAt(), Vector2(-0.625f, -0.625f));
  EXPECT_EQ(SectionAt(0), Vector2(-0.625f, 0.f));
  EXPECT_EQ(SectionAt(1), Vector2(0.f, 0.f));
  EXPECT_EQ(SectionAt(2), Vector2(0.625f, 0.f));
  EXPECT_FLOAT_EQ(EyesAngle(), 90.f);
  // From now on section k stands where the head stood k + 1 steps before.
  std::vector<Vector2> path{{0.f, 0.f}, {-0.625f, 0.f}, HeadAt()};
  // In the first pass the path holds four cells, so section 0 is compared with path[2] and section
  // 2 with path[0], the start. The tap in the second pass sends a corner down the body and keeps
  // the head inside: straight on, the third pass would reach y = -2.5, beyond the limit of -2.
  for (int i = 0; i < 4; ++i) {
    if (i == 1) rig.Tap({0.f, 0.f});
    UntilSteps(1);
    path.push_back(HeadAt());
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(SectionAt(k), path[path.size() - 2 - k]) << "step " << i << " section " << k;
  }
}

TEST_F(SnakeTest, OneTurnAStepAndThreeTurnsMakeOneClockwise) {
  ASSERT_TRUE(rig.SkipTutorial());
  rig.Tap({0.f, 0.f});
  // The first tap has already turned left into down. Were this one to count as well, the heading
  // would be right.
  rig.Tap({0.f, 0.f});
  EXPECT_EQ(game->heading(), Vector2(0.f, -1.f)) << "the second tap before the step is ignored";
  UntilSteps(1);
  rig.Tap({0.f, 0.f});
  UntilSteps(1);
  rig.Tap({0.f, 0.f});
  EXPECT_EQ(game->heading(), Vector2(0.f, 1.f)) << "left, down, right, up: 90 degrees clockwise of left";
  UntilSteps(1);
  EXPECT_FLOAT_EQ(EyesAngle(), -90.f) << "270";
}

// ---------------------------------------------------------------- the border

TEST_F(SnakeTest, AlongTheBorderNoWarningThenOneBeforeTheStepOutThatCostsALife) {
  ASSERT_TRUE(rig.SkipTutorial());
  // Left along the bottom row: no warning while the next step stays on the field.
  PutHead({0.f, -1.875f});
  // Row -3 lies at 3 * 0.625 = 1.875 below the centre, inside the limit of 2. A turn down would
  // lead out from here, yet only the step straight ahead counts for the warning.
  UntilSteps(3);
  EXPECT_EQ(HeadAt(), Vector2(-1.875f, -1.875f));
  EXPECT_EQ(Sounded("Warning"), 0);
  PutHead({-3.125f, -1.875f});
  // This step ends on the outermost column at -3.75. The next would reach -4.375, past -4, so the
  // warning sounds now, while the life is still there.
  UntilSteps(1);
  EXPECT_EQ(HeadAt(), Vector2(-3.75f, -1.875f));
  EXPECT_EQ(MainText(), "Watch out!");
  EXPECT_EQ(Sounded("Warning"), 1);
  EXPECT_EQ(game->GetLives(), 3);
  // In the corner the one turn (down) points out of the field too.
  rig.Tap({0.f, 0.f});
  // Down from -1.875 is -2.5, past the limit of -2, so the turn does not save the life.
  UntilSteps(1);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(Sounded("lostlife"), 1);
}

TEST_F(SnakeTest, AHeadThatCrossesItsOwnBodyLosesNothing) {
  ASSERT_TRUE(rig.SkipTutorial());
  // The steps go down, right, up and left: (0, -0.625), (0.625, -0.625), (0.625, 0), (0, 0). The
  // last two enter the cell where the third section stood until that very step.
  for (int i = 0; i < 4; ++i) {
    rig.Tap({0.f, 0.f});
    UntilSteps(1);
  }
  EXPECT_EQ(HeadAt(), Vector2(0.f, 0.f)) << "a square back onto the start cell, where a section lay";
  EXPECT_EQ(game->GetLives(), 3);
}

// ---------------------------------------------------------------- lives

TEST_F(SnakeTest, ALostLifeRebuildsAShorterSnakeAtTheCentreAndStepsLeftLater) {
  ASSERT_TRUE(rig.SkipTutorial());
  ASSERT_TRUE(tw.StepUntil([&] { return game->fruit() != nullptr; }, 3));
  // prevFruit starts at 0, the index of Cherry, and a new fruit differs in kind from the one
  // before, so a game opens with a lemon or a plum.
  EXPECT_NE(FruitKind(game->fruit()), 0) << "never the first template first";
  PutHead({-3.75f, 0.f});
  // From -3.75 the step ends at -4.375, outside the field. UntilSteps returns on that step, so the
  // time noted next is the moment of the loss.
  UntilSteps(1);
  const float lostAt = Time::time;
  ASSERT_EQ(game->GetLives(), 2);
  EXPECT_EQ(game->fruit(), nullptr);
  rig.Tap({0.f, 0.f});
  rig.AdvanceSeconds(0.9f);
  EXPECT_EQ(HeadAt(), Vector2(-4.375f, 0.f)) << "outside for a second";
  rig.AdvanceSeconds(0.2f);
  EXPECT_EQ(HeadAt(), Vector2(0.f, 0.f));
  ASSERT_EQ(game->sections().size(), 2u);
  EXPECT_EQ(SectionAt(1), Vector2(1.25f, 0.f));
  EXPECT_EQ(game->heading(), Vector2(-1.f, 0.f)) << "the turn made just after the loss is undone";
  rig.Tap({0.f, 0.f});
  EXPECT_EQ(game->heading(), Vector2(-1.f, 0.f)) << "taps wait for the first step";
  UntilSteps(1);
  // Two seconds of reset and then a full step of 1.65 make 3.65.
  EXPECT_NEAR(Time::time - lostAt, 3.65f, 0.05f);
  EXPECT_EQ(HeadAt(), Vector2(-0.625f, 0.f));
  // The loss empties the list of moves. A second routine left over from before it would have added
  // a move of its own.
  EXPECT_EQ(game->movesMade(), 1u) << "one stepping routine only";
  ASSERT_NE(game->fruit(), nullptr);
  EXPECT_NE(FruitKind(game->fruit()), 0);
}

TEST_F(SnakeTest, TheLastLifeEndsTheRunOnceAndLeavesAStillSnakeOfNoSections) {
  ASSERT_TRUE(rig.SkipTutorial());
  for (int lost = 1; lost <= 3; ++lost) {
    PutHead({-3.75f, 0.f});
    UntilSteps(1);
    EXPECT_EQ(game->GetLives(), 3 - lost);
    // Waits out the reset and the first step before the head is placed again; a head placed
    // earlier would be taken back to the centre. After the last loss no further step comes, so
    // there is nothing to wait for.
    if (lost < 3) UntilSteps(1);
  }
  EXPECT_EQ(rig.gl().gameOvers, 1);
  rig.AdvanceSeconds(2.1f);
  EXPECT_TRUE(game->sections().empty());
  EXPECT_EQ(HeadAt(), Vector2(0.f, 0.f));
  const size_t moves = game->movesMade();
  // Time enough for six steps of 1.65 seconds.
  rig.AdvanceSeconds(10.f);
  EXPECT_EQ(game->movesMade(), moves) << "no crawling off after the run has ended";
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_EQ(Sounded("lostlife"), 3);
}

TEST_F(SnakeTest, ALifeAddsASectionOnTheLastOnesTrailEvenBeforeItHasLeftTheStartLine) {
  ASSERT_TRUE(rig.SkipTutorial());
  rig.gl().applyLife = false;
  // Two losses leave one life and one section. The wait of 2.05 seconds ends just after the reset
  // and well before the first step, due 3.65 seconds after the loss.
  for (int lost = 0; lost < 2; ++lost) {
    PutHead({-3.75f, 0.f});
    UntilSteps(1);
    rig.AdvanceSeconds(2.05f);
  }
  ASSERT_EQ(game->GetLives(), 1);
  ASSERT_EQ(game->sections().size(), 1u);
  EXPECT_TRUE(game->flashLifeWarningCR);
  // Before the first step after the reset, and again on it: the new section trails on the line.
  game->ExtraLife();
  EXPECT_FALSE(game->flashLifeWarningCR);
  ASSERT_EQ(game->sections().size(), 2u);
  // No move has been made since the reset, so the last section has no trail yet. The new one goes
  // one cell further along the start line, behind the section at 0.625.
  EXPECT_EQ(SectionAt(1), Vector2(1.25f, 0.f));
  UntilSteps(1);
  // One step on, the sections stand at 0 and 0.625. The last one came from 1.25, its place on the
  // start line, and the new section takes that cell.
  game->ExtraLife();
  ASSERT_EQ(game->sections().size(), 3u);
  EXPECT_EQ(SectionAt(2), Vector2(1.25f, 0.f));
  // The cells where section 2, section 1, section 0 and the head stand now, oldest first, so that
  // the rule can be checked from the very next step.
  std::vector<Vector2> path{{1.25f, 0.f}, {0.625f, 0.f}, {0.f, 0.f}, HeadAt()};
  for (int i = 0; i < 5; ++i) {
    if (i == 1 || i == 2) rig.Tap({0.f, 0.f});
    UntilSteps(1);
    path.push_back(HeadAt());
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(SectionAt(k), path[path.size() - 2 - k]) << "step " << i << " section " << k;
  }
  // Later, mid-path: the new section goes where the last stood one step before.
  const Vector2 h = game->heading();
  // Puts the head on the outermost cell ahead of it, whichever way the taps above have left it
  // facing, so the next step leaves the field.
  PutHead(h.x != 0.f ? Vector2{3.75f * h.x, 0.f} : Vector2{0.f, 1.875f * h.y});
  UntilSteps(1);
  rig.AdvanceSeconds(2.05f);
  ASSERT_EQ(game->GetLives(), 2);
  UntilSteps(3);
  rig.Tap({0.f, 0.f});
  UntilSteps(2);
  // Three steps left and two down bring the head to (-1.875, -1.25) and the second, last section
  // to (-1.875, 0). That section came from (-1.25, 0), one cell to the right, where the new one
  // has to appear.
  const Vector2 lastBefore = SectionAt(game->sections().size() - 1);
  game->ExtraLife();
  ASSERT_EQ(game->sections().size(), 3u);
  EXPECT_EQ(SectionAt(2), lastBefore + Vector2(0.625f, 0.f)) << "the last one's latest move was left";
}

// ---------------------------------------------------------------- fruit

TEST_F(SnakeTest, CrawlingOverAFruitScoresAndTheNextFruitIsAnotherKindAwayFromTheHead) {
  ASSERT_TRUE(rig.SkipTutorial());
  ASSERT_TRUE(tw.StepUntil([&] { return game->fruit() != nullptr; }, 3));
  int previous = FruitKind(game->fruit());
  for (int eaten = 1; eaten <= 6; ++eaten) {
    // Fetched anew each round, because the fruit of the round before has been eaten and replaced.
    GameObject* fruit = game->fruit();
    ASSERT_NE(fruit, nullptr);
    // The fruit where the head steps next.
    fruit->transform().SetLocalPosition2D(HeadAt() + game->heading() * 0.625f);
    UntilSteps(1);
    // Leaves two frames after the step for the contact to be handled and the next fruit to be
    // placed.
    tw.StepFrames(2);
    EXPECT_EQ(rig.gl().Count("AddScore(150)"), eaten);
    EXPECT_EQ(Sounded("gulp"), eaten);
    ASSERT_NE(game->fruit(), nullptr);
    EXPECT_NE(game->fruit(), fruit);
    const int kind = FruitKind(game->fruit());
    EXPECT_NE(kind, previous);
    previous = kind;
    EXPECT_GE(Vector2::Distance(game->fruit()->transform().localPosition2D(), HeadAt()), 2.f);
    EXPECT_TRUE(Snake::InField(game->fruit()->transform().localPosition2D()));
    if (std::fabs(HeadAt().x) > 2.f) PutHead({0.f, HeadAt().y});
    // Turning after rounds 1, 3 and 5 makes the path one step left, two down, two right and one
    // up, which ends at (0.625, -0.625) and stays inside the field.
    if (eaten % 2) rig.Tap({0.f, 0.f});
  }
  EXPECT_EQ(game->GetLives(), 3);
}

// ---------------------------------------------------------------- prizes

class SnakePrize : public SnakeTest, public ::testing::WithParamInterface<PrizeOutcome> {};

TEST_P(SnakePrize, LiesOnAFreeCellIsTakenByTheHeadAndIsLostWithALife) {
  const PrizeOutcome& c = GetParam();
  // A reference to the game's own slot, empty at first: a prize asked for during the tutorial
  // waits there until play begins.
  const Ref<GameObject>& slot = AskAndStep(rig, c.kind, 2);
  EXPECT_FALSE(Game::Alive(slot)) << "not before play";
  ASSERT_TRUE(rig.SkipTutorial());
  tw.StepFrames(2);
  ASSERT_TRUE(Game::Alive(slot));
  // A handle of its own to this prize, so the check at the end asks about this object whatever the
  // slot holds by then.
  const Ref<GameObject> prize = slot;
  EXPECT_EQ(prize->name, PrizeName(c.kind));
  const Vector2 at = prize->transform().localPosition2D();
  EXPECT_TRUE(Snake::InField(at));
  EXPECT_NEAR(std::fmod(std::fabs(at.x), 0.625f), 0.f, 1e-4f) << "on a cell";
  EXPECT_GE(Vector2::Distance(at, HeadAt()), 2.f);
  if (game->fruit()) {
    EXPECT_GE(Vector2::Distance(at, game->fruit()->transform().localPosition2D()), 2.f);
  }
  for (const SpriteRenderer* s : prize->GetComponentsInChildren<SpriteRenderer>(true)) {
    EXPECT_EQ(s->sortingLayerName, "TV2");
    // Order 0 is that of the fruit: over the field, under the body at 1 and the head at 2.
    EXPECT_EQ(s->sortingOrder, 0);
  }
  EXPECT_EQ(Sounded(c.kind.coin ? "coinspawn" : "powerup"), 1);
  // Drops the calls recorded up to here, so that Settled judges only what winning or losing the
  // prize brings about.
  rig.gl().calls.clear();
  if (c.won) {
    prize->transform().SetLocalPosition2D(HeadAt() + game->heading() * 0.625f);
    UntilSteps(1);
    tw.StepFrames(2);
  } else {
    // The head steps out on the left without touching the prize, so it is the lost life that takes
    // the prize away.
    PutHead({-3.75f, 0.f});
    UntilSteps(1);
  }
  EXPECT_FALSE(Game::Alive(prize));
  EXPECT_TRUE(Settled(rig, c));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SnakePrize, ::testing::ValuesIn(AllPrizeOutcomes()), PrizeLabel);

TEST_F(SnakeTest, FruitAndPrizesKeepTwoApartAndNoPrizeIsPlacedDuringAReset) {
  ASSERT_TRUE(rig.SkipTutorial());
  for (int round = 0; round < 20; ++round) {
    game->SpawnCoin("");
    game->SpawnPowerup("Slow");
    tw.StepFrames(2);
    ASSERT_TRUE(Game::Alive(game->spawnedCoin) && Game::Alive(game->spawnedPower));
    const Vector2 coin = game->spawnedCoin->transform().localPosition2D();
    const Vector2 power = game->spawnedPower->transform().localPosition2D();
    EXPECT_GE(Vector2::Distance(coin, power), 2.f);
    ASSERT_NE(game->fruit(), nullptr);
    const Vector2 fruit = game->fruit()->transform().localPosition2D();
    EXPECT_GE(Vector2::Distance(coin, fruit), 2.f);
    EXPECT_GE(Vector2::Distance(power, fruit), 2.f);
    // Removes both prizes, so the next round places them anew.
    game->MissedPowerups();
  }
  PutHead({-3.75f, 0.f});
  UntilSteps(1);
  game->SpawnCoin("");
  // Stops just short of the two seconds a reset takes; the coin asked for meanwhile is put off,
  // not dropped, and lies on the field soon after.
  rig.AdvanceSeconds(1.9f);
  EXPECT_FALSE(Game::Alive(game->spawnedCoin));
  rig.AdvanceSeconds(0.2f);
  tw.StepFrames(2);
  EXPECT_TRUE(Game::Alive(game->spawnedCoin));
}

// ---------------------------------------------------------------- two screens

class SnakeScreens : public SameGameOnTwoScreensTest<Snake> {
 protected:
  SnakeScreens() : SameGameOnTwoScreensTest(RegisterSnakeGame, "Snake", 1, 3, 4) {}
};

TEST_F(SnakeScreens, AHeadEatsOnlyTheFruitOfItsOwnScreen) {
  ASSERT_TRUE(upper.SkipTutorial());
  tw.StepFrames(2);
  ASSERT_NE(a->fruit(), nullptr);
  ASSERT_NE(b->fruit(), nullptr);
  // The other screen's fruit lies exactly where this head steps next, in the world.
  const Vector3 next = a->transform().TransformPoint(Vector3(a->head()->transform().localPosition2D() + Vector2(-0.625f, 0.f)));
  // Set in world space, since the two games have different origins: both the fruit and the head's
  // next cell now share one place in the world.
  b->fruit()->transform().SetPosition(next);
  // Column 6, row 3, the far corner cell, so this head cannot score with its own fruit and blur
  // the result.
  a->fruit()->transform().SetLocalPosition2D({3.75f, 1.875f});
  // No life is lost here, so the list of moves only grows and can serve as the counter.
  const size_t to = a->movesMade() + 1;
  ASSERT_TRUE(tw.StepUntil([&] { return a->movesMade() >= to; }, 200));
  tw.StepFrames(3);
  EXPECT_EQ(upper.gl().Count("AddScore(150)"), 0);
  EXPECT_EQ(upper.sounds()->Count("gulp") + lower.sounds()->Count("gulp"), 0);
  ASSERT_NE(b->fruit(), nullptr);
}

TEST_F(SnakeTest, PicturesOfPlayAreWritten) {
  rig.DrawThisScreen();
  game->SpawnCoin("");
  game->SpawnPowerup("Life");
  ASSERT_TRUE(rig.SkipTutorial());
  UntilSteps(1);
  // The turn between the two steps puts a bend in the body for the picture.
  rig.Tap({0.f, 0.f});
  UntilSteps(1);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "snake.png"), "");
}

}  // namespace
}  // namespace qv
