/*
 * Plays Breakout on a test screen and checks its wall, countdown, paddle, rebounds, scoring, lives
 * and prizes, and two games side by side. Many tests first run to the serve, then either call
 * handlers such as Contact, Hit and HitBottom directly or steer with taps while frames are
 * stepped. A broken block scores, leaves the list and gives up its prize only after a fade of one
 * second, so checks come in pairs, before and after that moment, and waits of about 1.1 s recur.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "games/arcade/breakout/breakout.h"
#include "games/arcade/breakout/breakout_ball.h"
#include "games/arcade/breakout/breakout_block.h"
#include "testing/run/prize_kinds.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

constexpr float kRad = 3.14159265f / 180.f;
// Seconds from the first "3" to the serve. Waits for the serve add a margin to it.
constexpr float kCountdown = 4.f;

class BreakoutTest : public GameOnScreenTest<Breakout> {
 protected:
  BreakoutTest() : GameOnScreenTest(RegisterBreakoutGame, "Breakout") {}

  BreakoutBall& ball() const { return *game->ballScript(); }
  // Local positions are in the game's units, while Contact and GetCollisionRebound take world
  // points. The two differ by the screen's scale and must not be mixed.
  Vector2 BallAt() const { return ball().transform().localPosition2D(); }
  Vector2 PaddleAt() const { return game->paddle()->transform().localPosition2D(); }
  /// Through the tutorial and the first countdown, to the serve.
  void UntilServed() {
    // ASSERT macros return from the function they stand in, so this helper has to return void.
    ASSERT_TRUE(rig.SkipTutorial());
    ASSERT_TRUE(tw.StepUntil([&] { return ball().isMoving; }, Frames(kCountdown + 1.f)));
  }
  // The path must name a child of the game that has a collider, such as "WallLeft", because the
  // result is dereferenced straight away.
  Collider2D& ColliderOf(const char* path) const { return *game->transform().FindComponent<Collider2D>(path); }
  /// Breaks blocks straight away (their fades still take a second) until `left` stand.
  void BreakAllBut(size_t left) {
    // The doomed blocks are gathered before the first hit, so the hits do not walk a list that the
    // game shortens as blocks score. The ones kept are the first `left` of the list.
    std::vector<BreakoutBlock*> doomed;
    for (size_t i = left; i < game->blocks().size(); ++i) doomed.push_back(game->blocks()[i].Get());
    for (BreakoutBlock* b : doomed)
      while (b->livesLeft() > 0) b->Hit();
    // Longer than the one-second fade, so on return the game has scored these blocks and dropped
    // them from its list.
    rig.AdvanceSeconds(1.1f);
  }
};

// ---------------------------------------------------------------- the wall and the countdown

TEST_F(BreakoutTest, AWallOfFortyFiveStandsFromTheStartInColumnsTopRowFirst) {
  ASSERT_NE(game, nullptr);
  const auto& blocks = game->blocks();
  ASSERT_EQ(blocks.size(), 45u);
  EXPECT_NEAR(blocks[0]->transform().localPosition.x, -3.1251f, 1e-4f);
  EXPECT_NEAR(blocks[0]->transform().localPosition.y, 1.56333f, 1e-4f);
  // Index 1 lies one row below index 0, so the list runs down each column. Five rows of 0.31257
  // lead from 1.56333 to 1.56333 - 4 * 0.31257 = 0.31305, the height of index 44 in the last of
  // nine columns.
  EXPECT_NEAR(blocks[1]->transform().localPosition.y, 1.56333f - 0.31257f, 1e-4f);
  EXPECT_NEAR(blocks[44]->transform().localPosition.x, 3.1285f, 1e-3f);
  EXPECT_NEAR(blocks[44]->transform().localPosition.y, 0.31305f, 1e-4f);
  const std::vector<const Sprite*> looks = [] {
    std::vector<const Sprite*> v;
    for (Sprite* s : Resources::LoadAll<Sprite>("Sprites/Breakout/Block")) v.push_back(s);
    return v;
  }();
  // Index 0 is the one-hit look, 1 the two-hit look and 2 the cracked one, so a fresh block may
  // show only the first two.
  ASSERT_EQ(looks.size(), 3u);
  const std::vector<Color> covers{Color::green(), Color(1.f, 0.9215686f, 0.0156863f, 1.f), Color::blue(), Color::red()};
  const std::vector<Color> texts{HtmlColor("#9CFF9C"), HtmlColor("#FFF79D"), HtmlColor("#9C9CFF"), HtmlColor("#E78484")};
  int strong = 0;
  for (const Ref<BreakoutBlock>& b : blocks) {
    // The cover's place in its list picks the text colour to expect, so both lists must keep the
    // same order.
    const auto at = std::find(covers.begin(), covers.end(), b->coverColour());
    ASSERT_NE(at, covers.end());
    EXPECT_EQ(b->textColour(), texts[static_cast<size_t>(at - covers.begin())]) << "colour and text share one index";
    EXPECT_EQ(b->transform().FindComponent<SpriteRenderer>("Cover")->color, b->coverColour());
    EXPECT_EQ(b->gameObject().GetComponent<SpriteRenderer>()->sprite, looks[b->typeNow() == 1 ? 1 : 0]);
    EXPECT_EQ(b->livesLeft(), b->typeNow() == 1 ? 2 : 1);
    strong += b->typeNow();
  }
  // Adding up the types counts the two-hit blocks, as long as the other blocks' type is 0. The
  // bounds ask for a mix, 4 to 26 of the 45, and not for an exact number.
  EXPECT_GT(strong, 3);
  EXPECT_LT(strong, 27);
}

TEST_F(BreakoutTest, TheCountdownServesStraightDownAndTapsWaitForIt) {
  EXPECT_EQ(game->GameState(), "Tutorial");
  rig.Tap({-3.f, 0.f});
  ASSERT_TRUE(rig.SkipTutorial());
  std::vector<std::string> texts{MainText()};
  ASSERT_TRUE(tw.StepUntil(
      [&] {
        // Only changes are noted, so a text that stands for many frames counts once. The tap at
        // every poll shows that input is ignored all through the countdown.
        if (MainText() != texts.back()) texts.push_back(MainText());
        rig.Tap({-3.f, 0.f});
        return ball().isMoving;
      },
      Frames(kCountdown + 1.f)));
  EXPECT_EQ(texts, (std::vector<std::string>{"3", "2", "1", "Breakout!", ""}));
  EXPECT_EQ(Sounded("blip"), 3);
  EXPECT_EQ(PaddleAt(), Vector2(0.3f, -1.83f)) << "taps before the serve do nothing";
  EXPECT_EQ(ball().moveDir, Vector2(0.f, -1.f));
  EXPECT_TRUE(game->canClickNow());
  EXPECT_TRUE(game->canSpawnPowerupNow());
  rig.AdvanceSeconds(1.f);
  // One second at the ball's speed of 0.35 takes it from the serve height of -0.45 to about -0.8,
  // before it can reach the paddle at -1.83.
  EXPECT_NEAR(BallAt().y, -0.45f - 0.35f, 0.02f);
  EXPECT_FLOAT_EQ(BallAt().x, 0.f);
}

// One tap and the paddle goal it should give. Taps beyond the paddle's reach end at 3.6 units on
// that side.
struct PaddleCase {
  const char* label;
  float tapX;
  float goalX;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the label where it would
// otherwise dump the struct's bytes.
void PrintTo(const PaddleCase& c, std::ostream* os) { *os << c.label; }

class BreakoutPaddle : public BreakoutTest, public ::testing::WithParamInterface<PaddleCase> {};

TEST_P(BreakoutPaddle, ATapSendsThePaddleToItsXWithinReach) {
  const PaddleCase& c = GetParam();
  UntilServed();
  rig.Tap({c.tapX, 2.f});
  EXPECT_NEAR(game->paddleGoal().x, c.goalX, 1e-4f);
  EXPECT_FLOAT_EQ(game->paddleGoal().y, -1.83f);
  rig.AdvanceSeconds(0.1f);
  // In 0.1 s the paddle covers 0.5 units toward its goal: from 0.3 to -0.2 for the goal at -2, and
  // to 0.8 for the one at 3.6.
  EXPECT_NEAR(PaddleAt().x, 0.3f + std::copysign(0.5f, c.goalX - 0.3f), 0.02f) << "5 units a second";
  // The longest trip, from 0.3 to -3.6, is 3.9 units and takes 0.78 s at that speed, so the paddle
  // has arrived and must rest exactly on its goal.
  rig.AdvanceSeconds(2.f);
  EXPECT_EQ(PaddleAt(), game->paddleGoal());
}

INSTANTIATE_TEST_SUITE_P(Taps, BreakoutPaddle,
                         ::testing::Values(PaddleCase{"Inside", -2.f, -2.f}, PaddleCase{"BeyondRight", 4.5f, 3.6f},
                                           PaddleCase{"BeyondLeft", -4.7f, -3.6f}),
                         [](const auto& p) { return std::string(p.param.label); });

// ---------------------------------------------------------------- rebounds

struct ReboundCase {
  const char* label;
  float angle;  // degrees from the x axis, of the contact point seen from the ball
  Vector2 dir;
  Vector2 expected;
};
void PrintTo(const ReboundCase& c, std::ostream* os) { *os << c.label; }

class BreakoutRebound : public BreakoutTest, public ::testing::WithParamInterface<ReboundCase> {};

TEST_P(BreakoutRebound, TheContactAngleChoosesWhichSignsFlip) {
  const ReboundCase& c = GetParam();
  ball().moveDir = c.dir;
  const Vector2 at = ball().transform().position2D();
  // The point lies 0.1 from the ball along the case's angle. At 10 degrees the offset is about
  // (0.098, 0.017), nearly straight beside the ball, so only x flips.
  const Vector2 contact = at + Vector2{std::cos(c.angle * kRad), std::sin(c.angle * kRad)} * 0.1f;
  const Vector2 out = ball().GetCollisionRebound(contact);
  EXPECT_NEAR(out.x, c.expected.x, 1e-5f);
  EXPECT_NEAR(out.y, c.expected.y, 1e-5f);
}

// A contact counts as a corner between 35 and 65 degrees, with both borders left out. In the
// corner cases the parts heading toward the contact flip: at 50 degrees both do, while at -50 the
// point lies to the right and below, so 0.6 becomes -0.6 and the upward 0.8 stays.
INSTANTIATE_TEST_SUITE_P(
    Angles, BreakoutRebound,
    ::testing::Values(ReboundCase{"SideFace", 10.f, {0.6f, 0.8f}, {-0.6f, 0.8f}},
                      ReboundCase{"ExactlyThirtyFiveIsASide", 35.f, {0.6f, 0.8f}, {-0.6f, 0.8f}},
                      ReboundCase{"CornerAhead", 50.f, {0.6f, 0.8f}, {-0.6f, -0.8f}},
                      ReboundCase{"CornerBehind", -50.f, {0.6f, 0.8f}, {-0.6f, 0.8f}},
                      ReboundCase{"ExactlySixtyFiveIsAFace", 65.f, {0.6f, 0.8f}, {0.6f, -0.8f}},
                      ReboundCase{"TopFaceSeenLeftward", 100.f, {-0.6f, 0.8f}, {-0.6f, -0.8f}},
                      ReboundCase{"BottomFace", -90.f, {0.6f, -0.8f}, {0.6f, 0.8f}},
                      ReboundCase{"LeftSide", 180.f, {-0.6f, -0.8f}, {0.6f, -0.8f}}),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(BreakoutTest, APaddleHitAtTheCentreGoesStraightUpAndAtTheEndsTiltsWithoutFlattening) {
  UntilServed();
  Collider2D& paddle = ColliderOf("Player");
  const Vector2 p = game->paddle()->transform().position2D();
  // The ball stands right above the paddle's centre, so the distance that tilts the bounce is
  // zero.
  ball().transform().SetPosition({p.x, p.y + 0.2f, 0.f});
  ball().moveDir = {0.f, -1.f};
  ball().Contact(paddle, p);
  EXPECT_NEAR(ball().moveDir.x, 0.f, 1e-6f);
  EXPECT_NEAR(ball().moveDir.y, 1.f, 1e-6f);
  EXPECT_EQ(Sounded("ping"), 1);
  // Within the lockout the paddle is ignored.
  ball().moveDir = {0.f, -1.f};
  ball().Contact(paddle, p);
  EXPECT_EQ(ball().moveDir, Vector2(0.f, -1.f));
  // Hit after hit at the paddle's very end (ball and paddle edges just touching): the ball keeps
  // climbing steeply enough to reach the wall.
  const float reach = 0.5f + 0.12f;  // in the game's units
  // Starts at 1, the largest vertical part a direction of length 1 can have, and ends as the
  // flattest climb of the twelve hits.
  float slowest = 1.f;
  for (int i = 0; i < 12; ++i) {
    // Just beyond the paddle lockout of one second; after a shorter wait the next contact would be
    // ignored.
    rig.AdvanceSeconds(1.01f);
    ASSERT_FALSE(ball().paddleLocked());
    const Vector2 paddleWorld = game->paddle()->transform().position2D();
    // The scale of 0.6 turns the reach into world units: 0.62 * 0.6 = 0.372. Twice that, 0.744, is
    // the sideways part set against a vertical part of 1.
    ball().transform().SetPosition({paddleWorld.x + reach * 0.6f, paddleWorld.y + 0.1f, 0.f});
    // Keeps the sideways part of the last bounce and only turns the ball downward, so a tilt that
    // built up from hit to hit would show in `slowest`.
    ball().moveDir = {ball().moveDir.x, -std::fabs(ball().moveDir.y)};
    ball().Contact(paddle, paddleWorld);
    EXPECT_GT(ball().moveDir.x, 0.f);
    slowest = std::min(slowest, ball().moveDir.y);
  }
  // For a direction of length 1, an upward part of 0.6 is a tilt of about 53 degrees from the
  // vertical, a little more than the 50 or so that kPaddleSize allows for.
  EXPECT_GT(slowest, 0.6f) << "the climb after an end hit";
}

TEST_F(BreakoutTest, TheSameWallOrBlockIsIgnoredJustAfterItsRebound) {
  UntilServed();
  // With the ball at rest, its own movement brings no further contacts in between the staged ones.
  ball().isMoving = false;
  Collider2D& wall = ColliderOf("WallLeft");
  const Vector2 at = ball().transform().position2D();
  ball().moveDir = {-0.6f, 0.8f};
  // The point is straight to the left, at 180 degrees, so x flips and y stays.
  ball().Contact(wall, at + Vector2{-0.1f, 0.f});
  EXPECT_EQ(ball().moveDir, Vector2(0.6f, 0.8f));
  EXPECT_FALSE(ball().gateOpen());
  ball().Contact(wall, at + Vector2{-0.1f, 0.f});
  EXPECT_EQ(ball().moveDir, Vector2(0.6f, 0.8f)) << "the same wall again";
  // Another wall still counts at once; a block waits for the gate.
  ball().Contact(ColliderOf("WallRight"), at + Vector2{0.1f, 0.f});
  EXPECT_EQ(ball().moveDir, Vector2(-0.6f, 0.8f));
  BreakoutBlock& block = *game->blocks()[0];
  const int before = block.livesLeft();
  ball().Contact(*block.gameObject().GetComponent<Collider2D>(), at + Vector2{0.f, 0.1f});
  EXPECT_EQ(block.livesLeft(), before);
  // A single frame outlasts kGateTime, 0.0005 s, so the block that was just refused now takes its
  // hit.
  tw.StepFrames(1);
  EXPECT_TRUE(ball().gateOpen());
  ball().Contact(*block.gameObject().GetComponent<Collider2D>(), at + Vector2{0.f, 0.1f});
  EXPECT_EQ(block.livesLeft(), before - 1);
  EXPECT_EQ(ball().moveDir, Vector2(-0.6f, -0.8f));
  // Just over kSameColliderTime, 0.099 s, after which the left wall counts again.
  rig.AdvanceSeconds(0.11f);
  ball().Contact(wall, at + Vector2{-0.1f, 0.f});
  EXPECT_EQ(ball().moveDir, Vector2(0.6f, -0.8f)) << "the lockout has ended";
}

TEST_F(BreakoutTest, TheBottomRightAfterAReboundStillLosesTheBall) {
  UntilServed();
  const Vector2 at = ball().transform().position2D();
  ball().moveDir = {-0.6f, -0.8f};
  ball().Contact(ColliderOf("WallLeft"), at + Vector2{-0.1f, 0.f});
  ASSERT_FALSE(ball().gateOpen());
  // The closed gate holds back blocks but not the losing area. The contact costs a life at once,
  // puts the ball back at its serve point and starts the countdown anew.
  ball().Contact(ColliderOf("Bottom"), at + Vector2{0.f, -0.1f});
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_FALSE(ball().isMoving);
  EXPECT_EQ(BallAt(), Vector2(0.f, -0.45f));
  EXPECT_EQ(MainText(), "3");
}

// ---------------------------------------------------------------- blocks and points

TEST_F(BreakoutTest, ATwoHitBlockCracksFirstThenFadesAndScoresInItsColour) {
  UntilServed();
  BreakoutBlock* strong = nullptr;
  for (const Ref<BreakoutBlock>& b : game->blocks())
    if (b->typeNow() == 1) strong = b.Get();
  ASSERT_NE(strong, nullptr);
  // The block is destroyed when its fade ends. This Ref turns false then, while the raw pointer
  // would dangle, and the text colour is copied now for the check on the popup.
  const Ref<BreakoutBlock> keep(strong);
  const Color textColour = strong->textColour();
  strong->Hit();
  EXPECT_EQ(strong->gameObject().GetComponent<SpriteRenderer>()->sprite, game->GetBlockSprite());
  EXPECT_EQ(Sounded("blockcrack"), 1);
  EXPECT_TRUE(strong->gameObject().GetComponent<Collider2D>()->enabled());
  strong->Hit();
  EXPECT_FALSE(strong->gameObject().GetComponent<Collider2D>()->enabled()) << "the ball passes through it now";
  EXPECT_EQ(Sounded("block"), 1);
  // Halfway through the fade alpha has gone from 1 to about 0.5 and nothing is scored yet. The
  // next 0.55 s brings the total to 1.05 s, past the end.
  rig.AdvanceSeconds(0.5f);
  EXPECT_EQ(rig.gl().Count("AddScore(200)"), 0);
  EXPECT_NEAR(strong->gameObject().GetComponent<SpriteRenderer>()->color.a, 0.5f, 0.05f);
  rig.AdvanceSeconds(0.55f);
  EXPECT_EQ(rig.gl().Count("AddScore(200)"), 1);
  EXPECT_FALSE(keep);
  EXPECT_EQ(game->blocks().size(), 44u);
  Transform* canvas = game->transform().Find("Canvas");
  bool shown = false;
  for (int i = 0; i < canvas->childCount(); ++i) {
    const Transform* c = canvas->GetChild(i);
    const Text* label = c->gameObject().GetComponent<Text>();
    // The popup sits among the canvas's other children, so it is found by its text; its colour is
    // checked on the "Fill" child.
    if (!label || label->text != "+200") continue;
    shown = true;
    ASSERT_NE(c->FindComponent<Text>("Fill"), nullptr);
    EXPECT_EQ(c->FindComponent<Text>("Fill")->color, textColour);
  }
  EXPECT_TRUE(shown);
}

TEST_F(BreakoutTest, TheLastBlockClearsTheLevelAndANewWallComesAfterACountdown) {
  UntilServed();
  // Starting the new level with two lives tells lives that carry over from a count that is reset
  // to three.
  game->LostLife();
  BreakAllBut(1);
  ASSERT_EQ(game->blocks().size(), 1u);
  BreakoutBlock& last = *game->blocks()[0];
  while (last.livesLeft() > 0) last.Hit();
  rig.AdvanceSeconds(1.05f);
  EXPECT_EQ(rig.gl().Count("AddScore(1000)"), 1);
  EXPECT_EQ(MainText(), "Level clear!");
  EXPECT_EQ(Sounded("levelclear"), 1);
  EXPECT_FALSE(ball().isMoving);
  EXPECT_FALSE(game->canSpawnPowerupNow());
  // Taps still steer during the pause; the countdown puts the paddle back.
  rig.Tap({-2.f, 0.f});
  EXPECT_NEAR(game->paddleGoal().x, -2.f, 1e-4f);
  // Long enough for the clear pause to end and the new wall to stand, yet short enough for the
  // countdown still to show its first number.
  rig.AdvanceSeconds(2.f);
  EXPECT_EQ(game->blocks().size(), 45u);
  for (const Ref<BreakoutBlock>& b : game->blocks())
    for (const SpriteRenderer* r : b->gameObject().GetComponentsInChildren<SpriteRenderer>(true))
      ASSERT_EQ(r->sortingLayerName, "TV2") << "the new wall is drawn on the screen";
  EXPECT_EQ(MainText(), "3");
  EXPECT_EQ(PaddleAt(), Vector2(0.3f, -1.83f));
  ASSERT_TRUE(tw.StepUntil([&] { return ball().isMoving; }, Frames(kCountdown + 0.5f)));
  EXPECT_EQ(game->GetLives(), 2) << "lives carry over";
}

TEST_F(BreakoutTest, ABallLostWhileTheLastBlockFadesIsNotServedDuringTheClearPause) {
  UntilServed();
  BreakAllBut(1);
  BreakoutBlock& last = *game->blocks()[0];
  while (last.livesLeft() > 0) last.Hit();
  rig.AdvanceSeconds(0.5f);
  // The ball is lost halfway through the fade, so its countdown is already running when the level
  // clears.
  game->HitBottom();
  EXPECT_EQ(MainText(), "3");
  rig.AdvanceSeconds(0.6f);
  ASSERT_EQ(MainText(), "Level clear!");
  // Through the pause and into the new wall's countdown, the ball stays put until its serve.
  const float clearedAt = Time::time;
  ASSERT_TRUE(tw.StepUntil([&] { return ball().isMoving; }, Frames(10.f)));
  // The lost ball's countdown began 0.6 s before this measurement. Left to run on, it would serve
  // after about 4 - 0.6 = 3.4 s, not after the pause and a full new countdown.
  EXPECT_NEAR(Time::time - clearedAt, Breakout::kClearPause + kCountdown, 0.1f);
  EXPECT_EQ(game->blocks().size(), 45u);
}

// ---------------------------------------------------------------- play through the rig

TEST_F(BreakoutTest, AFollowingPaddleKeepsTheBallAndBreaksBlocks) {
  UntilServed();
  // Each frame now carries four times the game time, which shortens the run. The scale is static
  // and outlives the test, so it is set back to 1 below.
  Time::timeScale = 4.f;
  for (int frame = 0; frame < Frames(60.f); ++frame) {
    // A tap at the ball's own x every sixth frame keeps the paddle following it.
    if (frame % 6 == 0) rig.Tap({BallAt().x, 0.f});
    tw.StepFrames(1);
  }
  Time::timeScale = 1.f;
  EXPECT_EQ(game->GetLives(), 3);
  EXPECT_LT(game->blocks().size(), 45u);
  EXPECT_GE(rig.gl().Count("AddScore(100)") + rig.gl().Count("AddScore(200)"), 1);
  EXPECT_GE(Sounded("ping"), 1);
}

TEST_F(BreakoutTest, AnIdlePaddleLosesThreeBallsWithOneWarningEachAndEndsTheRunOnce) {
  UntilServed();
  // Each countdown brings the paddle back to the middle; the player moves it away again.
  const auto away = [&] {
    rig.Tap({-3.6f, 0.f});
    return game->GetLives() == 0;
  };
  Time::timeScale = 4.f;
  ASSERT_TRUE(tw.StepUntil(away, Frames(120.f)));
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_EQ(Sounded("lostlife"), 3);
  // The first ball warns; the later ones have had no paddle bounce since, so they do not.
  EXPECT_EQ(Sounded("Warning"), 1);
  // The run closes the screens later; meanwhile play goes on and a further lost ball costs nothing.
  tw.StepUntil([&] { return away() && false; }, Frames(20.f));
  Time::timeScale = 1.f;
  EXPECT_EQ(game->GetLives(), 0);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_EQ(Sounded("lostlife"), 3);
  for (const char* m : {"EPoints/1", "EPoints/2", "EPoints/3"})
    EXPECT_EQ(game->transform().FindComponent<SpriteRenderer>(m)->color, HtmlColor("#FF6161"));
}

TEST_F(BreakoutTest, AnExtraLifeTurnsItsMarkerWhiteAgain) {
  UntilServed();
  EXPECT_TRUE(WarnsAtTheLastLifeUntilOneIsWon(*game));
  // One life won on top of the last makes two, so marker 2 is white again while marker 3 stays
  // red.
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(game->transform().FindComponent<SpriteRenderer>("EPoints/2")->color, Color::white());
  EXPECT_EQ(game->transform().FindComponent<SpriteRenderer>("EPoints/3")->color, HtmlColor("#FF6161"));
  // Two more on top of two would make four, but the count stops at three.
  game->ExtraLife();
  game->ExtraLife();
  EXPECT_EQ(game->GetLives(), 3);
}

// ---------------------------------------------------------------- prizes

class BreakoutPrize : public BreakoutTest, public ::testing::WithParamInterface<PrizeOutcome> {};

TEST_P(BreakoutPrize, RidesOnABlockAndIsWonWhenItsFadeEnds) {
  const PrizeOutcome& c = GetParam();
  const Ref<GameObject>& slot = AskAndStep(rig, c.kind, 2);
  EXPECT_FALSE(Game::Alive(slot)) << "not before play";
  UntilServed();
  tw.StepFrames(1);
  ASSERT_TRUE(Game::Alive(slot));
  // `slot` refers to the game's own field, which may change later; this copy goes on naming the
  // same prize and turns false once it is destroyed.
  const Ref<GameObject> prize = slot;
  EXPECT_EQ(prize->name, PrizeName(c.kind));
  auto* carrier = prize->transform().parent()->gameObject().GetComponent<BreakoutBlock>();
  ASSERT_NE(carrier, nullptr);
  EXPECT_TRUE(carrier->HasPowerup());
  EXPECT_EQ(carrier->PowerupName(), PrizeName(c.kind));
  EXPECT_EQ(prize->transform().localPosition, Vector3(0.f, 0.f, 0.f));
  // The prize's world scale is 0.45: its 0.75 within the game times the 0.6 that turns the game's
  // units into world units.
  EXPECT_NEAR(prize->transform().lossyScale().x, 0.75f * 0.6f, 1e-4f);
  EXPECT_TRUE(DrawnOn(*prize, "TV2"));
  EXPECT_EQ(Sounded(c.kind.coin ? "coinspawn" : "powerup"), 1);
  // Drops the calls logged so far, so the checks below see only what the lost ball and the broken
  // block bring about.
  rig.gl().calls.clear();
  // A lost ball misses nothing.
  game->HitBottom();
  rig.AdvanceSeconds(1.f);
  EXPECT_TRUE(rig.gl().PrizeCalls().empty());
  while (carrier->livesLeft() > 0) carrier->Hit();
  rig.AdvanceSeconds(0.5f);
  EXPECT_TRUE(Game::Alive(prize)) << "won at the end of the fade";
  // With the 0.5 s before, this passes the one second of the fade, at whose end the prize is
  // settled and destroyed.
  rig.AdvanceSeconds(0.6f);
  EXPECT_FALSE(Game::Alive(prize));
  EXPECT_TRUE(Settled(rig, c));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BreakoutPrize, ::testing::ValuesIn(PrizesWon()), PrizeLabel);

TEST_F(BreakoutTest, APrizeNeverRidesAFadingBlockAndWaitsForTheNextWallWhenOneIsLeft) {
  UntilServed();
  // Two blocks left: the coin takes one, the other is fading; the power-up has nowhere to go.
  BreakAllBut(2);
  ASSERT_EQ(game->blocks().size(), 2u);
  game->SpawnCoin("");
  tw.StepFrames(1);
  ASSERT_TRUE(Game::Alive(game->spawnedCoin));
  // Which of the two blocks the coin takes is not assumed: its parent tells, and `other` becomes
  // the remaining one.
  BreakoutBlock* coinBlock = game->spawnedCoin->transform().parent()->gameObject().GetComponent<BreakoutBlock>();
  ASSERT_NE(coinBlock, nullptr);
  BreakoutBlock* other = game->blocks()[0].Get() == coinBlock ? game->blocks()[1].Get() : game->blocks()[0].Get();
  while (other->livesLeft() > 0) other->Hit();
  // The other block stays in the list while it fades, so the list's size alone does not show a
  // free place; a block with no lives left must be passed over.
  game->SpawnPowerup("Slow");
  tw.StepFrames(3);
  ASSERT_TRUE(Game::Alive(game->spawnedPower)) << "made at once, placed later";
  // A prize whose parent is the game itself has been made but does not ride on a block yet.
  EXPECT_EQ(game->spawnedPower->transform().parent(), &game->transform());
  EXPECT_TRUE(game->spawnPowerCR);
  // The fade ends: one block, the coin's, stands; still nowhere, and no endless redraw.
  rig.AdvanceSeconds(1.1f);
  ASSERT_EQ(game->blocks().size(), 1u);
  EXPECT_EQ(game->spawnedPower->transform().parent(), &game->transform());
  // The coin's block goes too: won; the level clears and the new wall takes the power-up.
  while (coinBlock->livesLeft() > 0) coinBlock->Hit();
  rig.AdvanceSeconds(1.1f);
  EXPECT_EQ(rig.gl().coinsCollected, 1);
  EXPECT_TRUE(game->blocks().empty());
  EXPECT_EQ(game->spawnedPower->transform().parent(), &game->transform());
  // The clear pause passes with the list empty, and the waiting routine has to live through it to
  // place the power-up on the new wall.
  ASSERT_TRUE(tw.StepUntil([&] { return game->blocks().size() == 45u; }, Frames(3.f)));
  tw.StepFrames(1);
  EXPECT_NE(game->spawnedPower->transform().parent(), &game->transform());
  EXPECT_FALSE(game->spawnPowerCR);
  EXPECT_EQ(rig.gl().missedPowerups, 0);
}

// ---------------------------------------------------------------- two screens

class BreakoutScreens : public SameGameOnTwoScreensTest<Breakout> {
 protected:
  BreakoutScreens() : SameGameOnTwoScreensTest(RegisterBreakoutGame, "Breakout", 1, 3, 4) {}
};

TEST_F(BreakoutScreens, TheSameGameOnTwoScreensBouncesOnlyOffItsOwnParts) {
  ASSERT_TRUE(upper.SkipTutorial());
  // One paddle follows its ball, the other stands still: each ball meets only its own screen's
  // walls, blocks, paddle and bottom.
  Time::timeScale = 4.f;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    // The ball's local x is used as the tap's x, so the tap falls in line with the ball on the
    // upper screen.
    if (frame % 6 == 0) upper.Tap({a->ballScript()->transform().localPosition.x, 0.f});
    tw.StepFrames(1);
  }
  Time::timeScale = 1.f;
  EXPECT_EQ(a->GetLives(), 3) << "the followed ball stays in play";
  EXPECT_LT(b->GetLives(), 3) << "the unfollowed one is lost on its own screen";
  // Seen in the lower screen's own space, the bottom edge lies at -3.6, half the screen's height
  // of 7.2, so a ball above it has not dropped out past its losing area.
  const Vector3 ballB = lower.screen().transform().InverseTransformPoint(b->ballScript()->transform().position());
  EXPECT_GT(ballB.y, -3.6f);
  EXPECT_EQ(Physics2D::ScreenOf(a->ballScript()->gameObject()), 2);
  EXPECT_EQ(Physics2D::ScreenOf(b->ballScript()->gameObject()), 4);
}

// ---------------------------------------------------------------- the picture

TEST_F(BreakoutTest, PicturesOfPlayAreWritten) {
  rig.DrawThisScreen();
  // Both prizes are asked for before play and find their blocks after the serve, in time for the
  // picture.
  game->SpawnCoin("");
  game->SpawnPowerup("Life");
  UntilServed();
  // After the two seconds below, a two-hit block shows its crack, while a one-hit block has faded
  // and left a gap.
  game->blocks()[7]->Hit();
  rig.AdvanceSeconds(2.f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "breakout.png"), "");
}

}  // namespace
}  // namespace qv
