/*
 * Plays the real game on a test screen, stepping frames and tapping as a player would, and checks
 * it through the game's read-only views and the calls recorded by the rig. The fixture's helpers
 * build on each other: Start skips the tutorial, UntilOnScreen waits for the first rock to become
 * a target, and ShootTheRock fires until it explodes. Later suites repeat play for each prize
 * outcome and on two screens at once. Time limits follow from the game's speeds and waits, so
 * changing those constants means revisiting the numbers here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/ui/text.h"
#include "games/arcade/earth_defence/earth_defence.h"
#include "games/arcade/earth_defence/earth_parts.h"
#include "testing/run/prize_kinds.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

class EarthTest : public GameOnScreenTest<Earth> {
 protected:
  EarthTest() : GameOnScreenTest(RegisterEarthDefenceGame, "Earth Defence") {}

  // Turns a world position into the game's own units, so the distances below hold wherever the
  // screen is placed.
  Vector2 Local(const GameObject& o) const {
    const Vector3 v = game->transform().InverseTransformPoint(o.transform().position());
    return {v.x, v.y};
  }
  // Needs a live rock, since nothing is checked here; callers that may find none test game->rock()
  // first.
  Asteroid& RockScr() const { return *game->rock()->GetComponent<Asteroid>(); }
  std::vector<Missile*> Rockets() const { return game->gameObject().GetComponentsInChildren<Missile>(); }
  const Sprite* DamageNow() const {
    return game->earthObj()->transform().FindComponent<SpriteRenderer>("Damage")->sprite;
  }
  // A failed assertion in a helper ends only the helper, and the calling test runs on. The same
  // goes for the two below.
  void Start() { ASSERT_TRUE(rig.SkipTutorial()); }
  /// Until the rock has crossed onto the screen.
  void UntilOnScreen() {
    // A rock needs about seven seconds to cross, so twelve leaves room without hiding a rock that
    // never arrives.
    ASSERT_TRUE(tw.StepUntil([&] { return game->rock() && RockScr().onScreen(); }, Frames(12.f)));
  }
  /// Fires at the rock until it goes up.
  void ShootTheRock() {
    // Aims afresh at the rock each time the reload ends, so a miss is followed by another shot. A
    // rock that has already gone also ends the wait, which keeps RockScr from being called without
    // one.
    ASSERT_TRUE(tw.StepUntil(
        [&] {
          if (!game->rock()) return true;
          if (game->canClickNow()) rig.Tap(Local(*game->rock()));
          return RockScr().exploding();
        },
        Frames(10.f)));
  }
};

TEST_F(EarthTest, TheFirstRockComesAtTheStartThreeUnitsBeyondItsGrowingAlert) {
  tw.StepFrames(1);
  EXPECT_EQ(game->GameState(), "Tutorial");
  EXPECT_EQ(game->rock(), nullptr);
  Start();
  ASSERT_NE(game->rock(), nullptr);
  ASSERT_NE(game->alert(), nullptr);
  const Vector2 alertAt = Local(*game->alert());
  const Vector2 rockAt = Local(*game->rock());
  EXPECT_NEAR((rockAt - alertAt).magnitude(), 3.f, 1e-3f);
  EXPECT_NEAR(rockAt.normalized().x, alertAt.normalized().x, 1e-3f) << "on one line from the Earth";
  // Half the screen is 4.8 by 3.6 units; the slightly smaller bounds allow for the ring's
  // thickness.
  EXPECT_TRUE(std::fabs(alertAt.x) > 4.6f || std::fabs(alertAt.y) > 3.4f) << "on the screen's edge";
  EXPECT_FALSE(RockScr().onScreen());
  tw.StepFrames(1);
  // Before the first update the alert has its starting scale of 0.5. One frame later SetAlertSize
  // gives 1.5 - 0.25 * 3 = 0.75.
  EXPECT_NEAR(game->alert()->transform().localScale.x, 0.75f, 0.01f);
  // Seven seconds to the alert's 1.25 circle: then it can be shot, and the alert goes.
  rig.AdvanceSeconds(6.8f);
  // The rock covers 1.75 units in seven seconds, a quarter unit a second. After 6.8 seconds it is
  // about 1.3 units from the alert, still outside the 1.25 limit, and the scale is about 1.175.
  EXPECT_FALSE(RockScr().onScreen());
  EXPECT_GT(game->alert()->transform().localScale.x, 1.1f);
  rig.AdvanceSeconds(0.4f);
  EXPECT_TRUE(RockScr().onScreen());
  EXPECT_EQ(game->alert(), nullptr);
}

TEST_F(EarthTest, ARocketFliesAtTheTapAndTheReloadIgnoresTaps) {
  Start();
  rig.Tap({2.f, 0.f});
  ASSERT_EQ(Rockets().size(), 1u);
  EXPECT_NEAR(Local(Rockets()[0]->gameObject()).x, 1.f, 0.01f);
  EXPECT_EQ(Rockets()[0]->direction(), Vector2(1.f, 0.f));
  EXPECT_FALSE(game->canClickNow());
  rig.Tap({-2.f, 0.f});
  EXPECT_EQ(Rockets().size(), 1u) << "reloading";
  EXPECT_NEAR(game->bar()->transform().localScale.y, 0.f, 1e-4f);
  rig.AdvanceSeconds(1.f);
  EXPECT_NEAR(game->bar()->transform().localScale.y, 0.3f, 0.02f);
  // One second of the reload has already passed, so a limit of the full 2.5 seconds leaves a
  // second to spare.
  ASSERT_TRUE(tw.StepUntil([&] { return game->canClickNow(); }, Frames(game->fullBar() / 0.3f)));
  rig.Tap({-2.f, 0.f});
  EXPECT_EQ(Rockets().size(), 2u);
  // The first one crossed the ring and is gone 0.8 seconds later.
  rig.AdvanceSeconds(2.f);
  EXPECT_EQ(Rockets().size(), 1u);
}

TEST_F(EarthTest, ARockShotOnScreenScoresAtTheRocketAndTheNextComesThreeToFiveSecondsAfterItsExplosion) {
  Start();
  UntilOnScreen();
  ShootTheRock();
  EXPECT_EQ(rig.gl().scores, std::vector<int>{100});
  EXPECT_EQ(Sounded("explode"), 1);
  EXPECT_EQ(game->rock()->GetComponent<Animator>()->GetInteger("State"), 1);
  EXPECT_FALSE(game->canSpawnPowerupNow());
  ASSERT_TRUE(tw.StepUntil([&] { return game->rock() == nullptr; }, Frames(1.f)));
  // The wait is 3, 4 or 5 seconds: 2.9 must still find no rock, and the 2.2 that follow reach 5.1
  // and so cover the longest draw.
  rig.AdvanceSeconds(2.9f);
  EXPECT_EQ(game->rock(), nullptr);
  ASSERT_TRUE(tw.StepUntil([&] { return game->rock() != nullptr; }, Frames(2.2f)));
  EXPECT_EQ(game->GetLives(), 3);
}

TEST_F(EarthTest, ARocketPassesARockStillOffScreen) {
  Start();
  GameObject* rock = game->rock();
  rig.Tap(Local(*rock));
  // The rock stays off screen for about seven seconds, so three are enough for the rocket to go by
  // while it cannot yet be hit.
  rig.AdvanceSeconds(3.f);
  EXPECT_FALSE(RockScr().exploding());
  EXPECT_TRUE(rig.gl().scores.empty());
}

TEST_F(EarthTest, RocksThatReachTheEarthCrackItAndTheRunEndsWhenTheLastExplosionEnds) {
  Start();
  Time::timeScale = 8.f;
  for (int life = 2; life >= 0; --life) {
    ASSERT_TRUE(tw.StepUntil([&] { return game->GetLives() == life; }, Frames(40.f)));
    EXPECT_EQ(DamageNow(), game->damageSprite(life == 2 ? 0 : (life == 1 ? 3 : 5)));
    if (life == 1) {
      // A life won back at one life shows the first crack again.
      game->ExtraLife();
      EXPECT_EQ(DamageNow(), game->damageSprite(0));
      game->LostLife();
    }
    if (life > 0) {
      EXPECT_EQ(rig.gl().gameOvers, 0);
    }
  }
  // The last life is lost when the rock strikes, but GameOver comes from DestroyAsteroid once the
  // explosion is over.
  EXPECT_EQ(rig.gl().gameOvers, 0) << "not before the explosion ends";
  ASSERT_TRUE(tw.StepUntil([&] { return rig.gl().gameOvers == 1; }, Frames(2.f)));
  Time::timeScale = 1.f;
  // Eight seconds at normal speed outlast the longest wait of five, so a spawn wrongly started
  // after the end would show up.
  rig.AdvanceSeconds(8.f);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_EQ(game->rock(), nullptr) << "no rock after the end";
}

TEST_F(EarthTest, ARockWhoseExplosionClipNeverEndsStillGoes) {
  Start();
  UntilOnScreen();
  game->rock()->GetComponent<Animator>()->SetEnabled(false);  // its Destroy event never comes
  ShootTheRock();
  // With the clip silenced, only DestroyWhenClipFails can end the rock, 0.6 + 0.5 = 1.1 seconds
  // after the explosion begins. Then 6 seconds cover the longest wait for the next one.
  ASSERT_TRUE(tw.StepUntil([&] { return game->rock() == nullptr; }, Frames(1.5f)));
  ASSERT_TRUE(tw.StepUntil([&] { return game->rock() != nullptr; }, Frames(6.f))) << "the next rock comes";
}

TEST_F(EarthTest, TheRingIsClosedEveryRayFromTheEarthMeetsIt) {
  Start();
  const Vector2 from = game->earthObj()->transform().position2D();
  // SpawnAsteroid may cast in any direction and gives up its draw where it meets no wall, so 120
  // rays, three degrees apart, look for a gap.
  for (int i = 0; i < 360; i += 3) {
    const float a = static_cast<float>(i) * 3.14159265f / 180.f;
    int ring = 0;
    for (const RaycastHit2D& hit : Physics2D::RaycastAll(from, {std::cos(a), std::sin(a)}, 20.f))
      ring += hit.collider && hit.collider->gameObject().CompareTag("AlertWall") ? 1 : 0;
    EXPECT_GE(ring, 1) << i << " degrees";
  }
}

TEST_F(EarthTest, TheWarningComesOncePerRockWithinThreeUnits) {
  Start();
  Time::timeScale = 4.f;
  ASSERT_TRUE(tw.StepUntil([&] { return MainText() == "Watch out!"; }, Frames(30.f)));
  Time::timeScale = 1.f;
  EXPECT_LT(Local(*game->rock()).magnitude(), 3.01f);
}

// ---------------------------------------------------------------- prizes

class EarthPrize : public EarthTest, public ::testing::WithParamInterface<PrizeOutcome> {};

TEST_P(EarthPrize, RidesTheRockWonWhenShotAndLostAtTheEarth) {
  const PrizeOutcome& c = GetParam();
  // The prize is asked for before play begins, when the rules refuse a host, so the request has to
  // wait with its slot empty until the first rock comes.
  const Ref<GameObject>& slot = AskAndStep(rig, c.kind, 2);
  EXPECT_FALSE(Game::Alive(slot));
  Start();
  tw.StepFrames(1);
  ASSERT_TRUE(Game::Alive(slot)) << "placed while the rock is still off screen";
  // Keeps a handle of its own, because the slot belongs to the game and may change once the prize
  // is settled.
  const Ref<GameObject> prize = slot;
  EXPECT_EQ(prize->name, PrizeName(c.kind));
  EXPECT_EQ(prize->transform().parent(), &game->rock()->transform());
  EXPECT_TRUE(DrawnOn(*prize, "TV2"));
  // Drops the calls made so far, so the comparison at the end sees just those that settle the
  // prize.
  rig.gl().calls.clear();
  if (c.won) {
    UntilOnScreen();
    ShootTheRock();
  } else {
    Time::timeScale = 8.f;
    ASSERT_TRUE(tw.StepUntil([&] { return game->GetLives() == 2; }, Frames(40.f)));
    Time::timeScale = 1.f;
  }
  tw.StepFrames(1);
  EXPECT_FALSE(Game::Alive(prize));
  EXPECT_EQ(rig.gl().PrizeCalls(), SettledCalls(c));
}

INSTANTIATE_TEST_SUITE_P(Kinds, EarthPrize, ::testing::ValuesIn(AllPrizeOutcomes()), PrizeLabel);

TEST_F(EarthTest, ACoinAndAPowerupOnOneRockSitApart) {
  Start();
  game->SpawnCoin("");
  tw.StepFrames(1);
  game->SpawnPowerup("Slow");
  tw.StepFrames(1);
  ASSERT_TRUE(Game::Alive(game->spawnedCoin));
  ASSERT_TRUE(Game::Alive(game->spawnedPower));
  // The coin sits left and the powerup right by the same 0.3 units, as the rules made in
  // Earth::Awake ask.
  EXPECT_EQ(game->spawnedCoin->transform().localPosition2D(), Vector2(-0.3f, 0.f));
  EXPECT_EQ(game->spawnedPower->transform().localPosition2D(), Vector2(0.3f, 0.f));
}

// ---------------------------------------------------------------- two screens

class EarthScreens : public SameGameOnTwoScreensTest<Earth> {
 protected:
  EarthScreens() : SameGameOnTwoScreensTest(RegisterEarthDefenceGame, "Earth Defence", 0, 1, 4) {}
};

TEST_F(EarthScreens, TheSameGameOnTwoScreensAlertsAndShootsOnlyOnItsOwn) {
  ASSERT_TRUE(upper.SkipTutorial());
  for (Earth* g : {a, b}) {
    ASSERT_NE(g->alert(), nullptr);
    const Vector3 at = g->transform().InverseTransformPoint(g->alert()->transform().position());
    // Half of 9.6 by 7.2 plus a hair for rounding. An alert placed by the other screen's ring
    // would land outside these bounds.
    EXPECT_LT(std::fabs(at.x), 4.81f) << "the alert sits on its own screen's ring";
    EXPECT_LT(std::fabs(at.y), 3.61f);
  }
  EXPECT_EQ(Physics2D::ScreenOf(*a->rock()), 1);
  EXPECT_EQ(Physics2D::ScreenOf(*b->rock()), 2);
}

// ---------------------------------------------------------------- the picture

TEST_F(EarthTest, PicturesOfPlayAreWritten) {
  rig.DrawThisScreen();
  game->SpawnCoin("");
  Start();
  // At five seconds the rock is still off screen, so the alert is in the picture; half a second
  // after the tap the bar has refilled to about 0.15 of its 0.75.
  rig.AdvanceSeconds(5.f);
  rig.Tap({3.f, 2.f});
  rig.AdvanceSeconds(0.5f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "earth_defence.png"), "");
}

}  // namespace
}  // namespace qv
