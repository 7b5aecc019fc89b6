/*
 * Plays Tanks on a test screen and checks it from outside, through taps, elapsed time and the
 * game's read-only views. The shared fixture can run up to the first enemy pair, silence the
 * enemies and place shells by hand, so that a test about hits does not depend on random patrols.
 * Most waits are worked out from the game's speeds and delays, so changing those constants means
 * revisiting the times here. Further fixtures repeat cases over taps and prize outcomes, and one
 * runs the same game on two screens to show that they stay apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/ui/text.h"
#include "games/arcade/tanks/shell_scr.h"
#include "games/arcade/tanks/tank_scr.h"
#include "games/arcade/tanks/tanks.h"
#include "testing/run/prize_kinds.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

class TanksTest : public GameOnScreenTest<Tanks> {
 protected:
  TanksTest() : GameOnScreenTest(RegisterTanksGame, "Tanks") {}

  Vector2 TankAt() const { return game->playerTank()->transform().localPosition2D(); }
  std::vector<ShellScr*> Shells(const char* side = "Player") const {
    std::vector<ShellScr*> out;
    // Shells are made as children of the game, so searching below it finds those of this screen
    // and no others.
    for (ShellScr* s : game->gameObject().GetComponentsInChildren<ShellScr>())
      if (s->TankType() == side) out.push_back(s);
    return out;
  }
  /// Through the tutorial to the first enemy pair.
  void UntilPair() {
    // A failed ASSERT leaves this helper but not the test that called it, which then runs on
    // without a pair.
    ASSERT_TRUE(rig.SkipTutorial());
    // The pair is due 2 seconds after the start; the other half second is slack.
    ASSERT_TRUE(tw.StepUntil([&] { return game->enemies().size() == 2u; }, Frames(2.5f)));
  }
  /// A shell of `side` made at the game's local `at`, flying along `dir`, fired by `shooter`.
  ShellScr& Fire(Vector2 at, Vector2 dir, const char* side, GameObject* shooter) {
    GameObject* s = Instantiate("Prefabs/Tanks/Shell", &game->transform());
    s->transform().SetLocalPosition2D(at);
    auto* shell = s->GetComponent<ShellScr>();
    shell->SetDir(dir, shooter, side);
    return *shell;
  }
  /// Keeps the enemies where they are and their guns quiet.
  void HoldEnemies() {
    // A disabled component gets no Update, so the tank neither drives nor aims. Tests call this
    // after UntilPair, since it reaches just the enemies already listed.
    for (const Ref<GameObject>& e : game->enemies()) e->GetComponent<TankScr>()->SetEnabled(false);
  }
};

// ---------------------------------------------------------------- driving and aiming

struct TapCase {
  const char* name;
  Vector2 at;
  bool drives;
};

class TanksTap : public TanksTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TanksTap, AMiddleTapDrivesAndAnyOtherAims) {
  const TapCase& c = GetParam();
  ASSERT_EQ(game->GameState(), "Tutorial");
  rig.Tap(c.at);  // taps act during the tutorial too
  EXPECT_EQ(game->drivingNow(), c.drives);
  EXPECT_EQ(game->aimingNow(), !c.drives);
  if (c.drives) {
    EXPECT_NEAR(game->driveTarget(), c.at.y, 1e-4f);
    rig.AdvanceSeconds(0.5f);
    EXPECT_NEAR(TankAt().y, 0.5f * (c.at.y > 0 ? 1.f : -1.f), 0.03f) << "one unit per second";
    // With the half second before, this allows 0.6 seconds more than the drive needs: a tap at
    // -3.55 takes 3.55 seconds and gets 4.15.
    rig.AdvanceSeconds(std::fabs(c.at.y) + 0.1f);
    EXPECT_NEAR(TankAt().y, c.at.y, 1e-4f);
    // The tap at x = 0.99 must not pull the tank out of its column, as a tap sets the height
    // alone.
    EXPECT_FLOAT_EQ(TankAt().x, 0.f);
    EXPECT_FALSE(game->drivingNow());
  } else {
    EXPECT_NEAR(game->aimTarget().x, c.at.x, 1e-4f);
    EXPECT_NEAR(game->aimTarget().y, c.at.y, 1e-4f);
    EXPECT_EQ(TankAt(), Vector2(0.f, 0.f));
  }
}

// The cases sit close around the lane's limit of 0.9999: 0.99 drives, while 1 and -1 already aim.
INSTANTIATE_TEST_SUITE_P(Taps, TanksTap,
                         ::testing::Values(TapCase{"JustInside", {0.99f, 1.2f}, true},
                                           TapCase{"OnTheEdge", {1.f, 1.2f}, false},
                                           TapCase{"LeftEdge", {-1.f, -2.f}, false},
                                           TapCase{"DownToTheScreensFoot", {0.f, -3.55f}, true},
                                           TapCase{"FarRight", {4.f, 3.f}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TanksAngles, TheTurretReachesItsAngleAcrossTheWrap) {
  // 90 and -270 are one whole turn apart, as are -180 and 180, so the remaining turn is zero. In
  // the last pair a single degree is left, far above the tolerance.
  EXPECT_TRUE(AngleReached(90.f, -270.f));
  EXPECT_TRUE(AngleReached(-180.f, 180.f));
  EXPECT_FALSE(AngleReached(90.f, 89.f));
  EXPECT_NEAR(TurretAngleFor({0.f, 1.f}), 0.f, 1e-4f);
  EXPECT_NEAR(TurretAngleFor({1.f, 0.f}), -90.f, 1e-4f);
}

TEST_F(TanksTest, EveryDirectionFiresOneShellPerTapWithARecoil) {
  // Down-left crosses the wrap of the angle: the turret must still see it has arrived.
  for (const Vector2 target : {Vector2(-3.f, -0.05f), Vector2(-3.f, 0.05f), Vector2(3.f, -3.f), Vector2(2.f, 3.f)}) {
    // The tank stays at the origin, so a target is also its direction. The first two lie either
    // side of the wrap: their turret angles are about -269 and 89, yet the turn between them is
    // under 2 degrees.
    SCOPED_TRACE(testing::Message() << target.x << "," << target.y);
    rig.Tap(target);
    // The turret turns 90 degrees a second, so even a half turn takes 2 seconds and fits in the 3
    // allowed.
    ASSERT_TRUE(tw.StepUntil([&] { return !Shells().empty(); }, Frames(3.f)));
    ASSERT_EQ(Shells().size(), 1u);
    const ShellScr& shell = *Shells()[0];
    EXPECT_NEAR(shell.direction().x, target.normalized().x, 1e-3f);
    EXPECT_NEAR(shell.direction().y, target.normalized().y, 1e-3f);
    EXPECT_FLOAT_EQ(shell.speed(), 0.7f);
    EXPECT_EQ(shell.TankType(), "Player");
    const Vector2 recoiled = game->playerTurret()->transform().localPosition2D();
    // The kick is a tenth of the unnormalized direction. The tolerance leaves room for the step
    // back that the turret may have made by the time the shell is seen.
    EXPECT_NEAR(recoiled.x, -0.1f * target.x, 0.05f);
    ASSERT_TRUE(tw.StepUntil([&] { return !game->firingNow(); }, Frames(1.f)));
    // Exact equality holds because the last step of the recoil lands on the remembered rest
    // position.
    EXPECT_EQ(game->playerTurret()->transform().localPosition2D(), Vector2(0.f, 0.f));
    EXPECT_FALSE(game->aimingNow());
    rig.AdvanceSeconds(1.f);
    EXPECT_EQ(Shells().size(), 1u) << "one tap, one shell";
    // Cleared away so that the next target's count starts from zero again.
    for (ShellScr* s : Shells()) Destroy(&s->gameObject());
    tw.StepFrames(1);
  }
}

// ---------------------------------------------------------------- enemies

TEST_F(TanksTest, PairsComeTwoSecondsAfterTheStartAndFiveAfterTheLastIsDestroyed) {
  ASSERT_TRUE(rig.SkipTutorial());
  rig.AdvanceSeconds(1.9f);
  EXPECT_TRUE(game->enemies().empty());
  rig.AdvanceSeconds(0.2f);
  // The second round repeats the checks on the pair that follows the first, which shows that the
  // hit counter starts over.
  for (int pair = 0; pair < 2; ++pair) {
    ASSERT_EQ(game->enemies().size(), 2u);
    EXPECT_TRUE(game->canSpawnPowerupNow());
    for (int i = 0; i < 2; ++i) {
      // SpawnEnemies makes the left tank first, so the index tells the side.
      const Transform& t = game->enemies()[static_cast<size_t>(i)]->transform();
      EXPECT_FLOAT_EQ(t.localPosition.x, i == 0 ? -3.4f : 3.4f);
      EXPECT_NEAR(std::fabs(t.localPosition.y), 3.f, 0.1f) << "driving in from there";
      EXPECT_EQ(t.gameObject().name, "Enemy");
    }
    // A copy, because HitEnemy erases from the game's own list and would shift the second tank
    // into the first place.
    const std::vector<Ref<GameObject>> pairNow = game->enemies();
    game->HitEnemy(*pairNow[0]);
    game->HitEnemy(*pairNow[0]);  // a second shell on the same tank pays nothing
    // One payment after the first kill of the first pair, and three after that of the second: 1 *
    // 2 + 1.
    EXPECT_EQ(rig.gl().scores, std::vector<int>(static_cast<size_t>(pair) * 2 + 1, 250));
    game->HitEnemy(*pairNow[1]);
    EXPECT_EQ(Sounded("explode"), pair * 2 + 2);
    EXPECT_FALSE(game->canSpawnPowerupNow());
    // 4.9 seconds and then 0.2 more close in on the 3 + 2 seconds that SpawnEnemies waits.
    rig.AdvanceSeconds(4.9f);
    EXPECT_TRUE(game->enemies().empty());
    rig.AdvanceSeconds(0.2f);
  }
}

TEST_F(TanksTest, AnEnemyPatrolsItsColumnAndFiresAtTheTankNoSoonerThanTwoSeconds) {
  UntilPair();
  GameObject* left = game->enemies()[0].Get();
  auto* scr = left->GetComponent<TankScr>();
  EXPECT_TRUE(scr->patrolling());
  EXPECT_FLOAT_EQ(scr->patrolTarget().x, -3.4f);
  EXPECT_LE(std::fabs(scr->patrolTarget().y), 2.f);
  rig.AdvanceSeconds(1.9f);
  EXPECT_EQ(Sounded("shot"), 0);
  EXPECT_FLOAT_EQ(left->transform().localPosition.x, -3.4f);
  ASSERT_TRUE(tw.StepUntil([&] { return Sounded("shot") > 0; }, Frames(4.f)));
  std::vector<ShellScr*> shells = Shells("Enemy");
  ASSERT_FALSE(shells.empty());
  EXPECT_EQ(shells[0]->TankType(), "Enemy");
  EXPECT_FLOAT_EQ(shells[0]->speed(), 0.3f);
  EXPECT_EQ(shells[0]->GetComponent<SpriteRenderer>()->color, Color::red());
  // Each enemy fires at most once in eight seconds.
  const int early = Sounded("shot");
  // Shorter than the 8 second reload, so the tank that has just fired cannot fire again and at
  // most the other one adds a shot.
  rig.AdvanceSeconds(7.5f);
  EXPECT_LE(Sounded("shot"), early + 1);
}

// ---------------------------------------------------------------- shells

TEST_F(TanksTest, ShellsOfTheTwoSidesDestroyEachOtherAndShellsPassTheirOwnSide) {
  UntilPair();
  HoldEnemies();
  GameObject* enemy = game->enemies()[0].Get();
  GameObject* other = game->enemies()[1].Get();
  // Head on between the lanes: both go, each with its thud.
  const Ref<GameObject> mine(&Fire({-0.6f, 1.f}, {-1.f, 0.f}, "Player", game->playerTank()).gameObject());
  const Ref<GameObject> theirs(&Fire({-1.2f, 1.f}, {1.f, 0.f}, "Enemy", enemy).gameObject());
  // The centres start 0.6 apart and close at 0.7 + 0.3 = 1 unit a second. With radii of 0.12 they
  // touch after about 0.36 seconds.
  rig.AdvanceSeconds(1.f);
  EXPECT_FALSE(mine.Get());
  EXPECT_FALSE(theirs.Get());
  EXPECT_EQ(Sounded("baghit"), 2);
  // An enemy shell through the other enemy tank, a player's shell through the player's tank.
  other->transform().SetLocalPosition2D({3.4f, 1.f});
  const Ref<GameObject> through(&Fire({3.f, 1.f}, {1.f, 0.f}, "Enemy", enemy).gameObject());
  const Ref<GameObject> own(&Fire({0.f, -0.6f}, {0.f, 1.f}, "Player", game->playerTank()).gameObject());
  // At 0.3 units a second the enemy shell gets from 3 to 3.75, past the other tank's centre. The
  // player's shell covers 1.75 and ends at 1.15, clear beyond the tank it was fired through.
  rig.AdvanceSeconds(2.5f);
  EXPECT_TRUE(Game::Alive(Ref<GameObject>(other)));
  EXPECT_GT(through->transform().localPosition.x, 3.7f) << "flew on";
  EXPECT_EQ(game->GetLives(), 3);
  EXPECT_TRUE(own.Get());
  // Sandbags and walls take shells.
  const Ref<GameObject> bagged(&Fire({1.3f, 0.f}, {1.f, 0.f}, "Player", game->playerTank()).gameObject());
  const Ref<GameObject> walled(&Fire({0.f, 3.4f}, {0.f, 1.f}, "Player", game->playerTank()).gameObject());
  const int thuds = Sounded("baghit");
  rig.AdvanceSeconds(1.f);
  EXPECT_FALSE(bagged.Get());
  EXPECT_FALSE(walled.Get());
  // Two shells are gone but one thud is added: the sandbag makes the sound and the wall takes its
  // shell silently.
  EXPECT_EQ(Sounded("baghit"), thuds + 1);
}

TEST_F(TanksTest, APlayersShellDestroysAnEnemyForTwoHundredFifty) {
  UntilPair();
  HoldEnemies();
  GameObject* right = game->enemies()[1].Get();
  right->transform().SetLocalPosition2D({3.4f, 1.f});
  // The reference turns empty once the tank is destroyed, while the plain pointer could no longer
  // be looked at.
  const Ref<GameObject> target(right);
  Fire({2.6f, 1.f}, {1.f, 0.f}, "Player", game->playerTank());
  // The shell has about 0.32 units to go before it touches the tank's box, which takes under half
  // a second at 0.7.
  rig.AdvanceSeconds(1.5f);
  EXPECT_FALSE(target.Get());
  EXPECT_EQ(game->enemies().size(), 1u);
  EXPECT_EQ(rig.gl().scores, std::vector<int>{250});
  EXPECT_EQ(Sounded("explode"), 1);
}

TEST_F(TanksTest, ThreeHitsEmptyTheBarAndEndTheRunOnceAndALifeGivesAThirdBack) {
  UntilPair();
  HoldEnemies();
  EXPECT_FALSE(game->healthBar()->activeSelf());
  GameObject* enemy = game->enemies()[0].Get();
  const float full = game->fullBarScale();
  // Health after each hit: 1 - 0.34, less 0.34 again, and then -0.02 held at 0.
  const float expected[] = {0.66f, 0.32f, 0.f};
  for (int hit = 0; hit < 3; ++hit) {
    Fire({-0.55f, 0.f}, {1.f, 0.f}, "Enemy", enemy);
    // The shell starts 0.55 from the tank's centre and touches at 0.36 + 0.12 = 0.48, so at 0.3
    // units a second it arrives well within the second.
    rig.AdvanceSeconds(1.f);
    EXPECT_TRUE(game->healthBar()->activeSelf());
    EXPECT_EQ(game->GetLives(), 2 - hit);
    EXPECT_NEAR(game->healthFill()->transform().localScale.x, expected[hit] * full, 1e-4f);
    if (hit == 1) {
      // The life brings 0.32 up to 0.66, and the direct hit afterwards takes it away again, so the
      // third round still starts from 0.32 and one life.
      game->ExtraLife();
      EXPECT_NEAR(game->healthFill()->transform().localScale.x, 0.66f * full, 1e-4f);
      EXPECT_EQ(game->GetLives(), 2);
      game->PlayerHit();
    }
  }
  EXPECT_EQ(rig.gl().gameOvers, 1);
  game->PlayerHit();  // one more after the end: the bar stays empty, not mirrored
  EXPECT_FLOAT_EQ(game->health(), 0.f);
  EXPECT_GE(game->healthFill()->transform().localScale.x, 0.f);
  EXPECT_EQ(rig.gl().gameOvers, 1);
}

TEST_F(TanksTest, ShellsHeadingForTheTankWarnOnceInFiveSecondsButNotFromBehindSandbags) {
  UntilPair();
  HoldEnemies();
  GameObject* enemy = game->enemies()[0].Get();
  // Behind the sandbag at (-1.9, 0): no warning.
  Fire({-2.5f, 0.f}, {1.f, 0.f}, "Enemy", enemy);
  // The pile's near face is at -2.15, so the shell is stopped after about 0.8 seconds and never
  // gets past it.
  rig.AdvanceSeconds(2.5f);
  EXPECT_FALSE(game->warningNow());
  EXPECT_NE(MainText(), "Incoming!");
  // In the open, twice within five seconds: one warning.
  Fire({-1.7f, 1.f}, {1.f, -0.5f}, "Enemy", enemy);
  // Both shells are on course for the tank: at x = 0 the first would be at y = 0.15 and this one
  // at -0.1, within its half height of 0.43.
  Fire({-1.8f, -1.f}, {1.f, 0.5f}, "Enemy", enemy);
  ASSERT_TRUE(tw.StepUntil([&] { return game->warningNow(); }, Frames(3.f)));
  EXPECT_EQ(MainText(), "Incoming!");
  // The pause is 5 seconds: after 4 the warning still holds, and after 5.2 it is over.
  // BulletWarning returns early meanwhile, so another shell cannot prolong it.
  rig.AdvanceSeconds(4.f);
  EXPECT_TRUE(game->warningNow());
  rig.AdvanceSeconds(1.2f);
  EXPECT_FALSE(game->warningNow());
}

// ---------------------------------------------------------------- prizes

class TanksPrize : public TanksTest, public ::testing::WithParamInterface<PrizeOutcome> {};

TEST_P(TanksPrize, RidesAnEnemyWonWithItAndLostAtAHit) {
  const PrizeOutcome& c = GetParam();
  // Asked for before there is a carrier: the request has to wait until SpawnEnemies allows prizes,
  // and is then served without a second call.
  const Ref<GameObject>& slot = AskAndStep(rig, c.kind, 2);
  EXPECT_FALSE(Game::Alive(slot)) << "not before a pair";
  UntilPair();
  HoldEnemies();
  tw.StepFrames(1);
  ASSERT_TRUE(Game::Alive(slot));
  // A copy that keeps to this very prize, whatever the game's own slot holds later.
  const Ref<GameObject> prize = slot;
  EXPECT_EQ(prize->name, PrizeName(c.kind));
  GameObject& carrier = prize->transform().parent()->gameObject();
  EXPECT_EQ(carrier.name, "Enemy");
  EXPECT_EQ(prize->transform().localPosition, Vector3(0.f, 0.f, 0.f));
  EXPECT_TRUE(DrawnOn(*prize, "TV2"));
  EXPECT_EQ(Sounded(c.kind.coin ? "coinspawn" : "powerup"), 1);
  // Forgets the calls made so far, so that the outcome is judged by what the hit causes.
  rig.gl().calls.clear();
  if (c.won) {
    game->HitEnemy(carrier);
  } else {
    game->PlayerHit();
  }
  tw.StepFrames(1);
  EXPECT_FALSE(Game::Alive(prize));
  EXPECT_TRUE(Settled(rig, c));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TanksPrize, ::testing::ValuesIn(AllPrizeOutcomes()), PrizeLabel);

TEST_F(TanksTest, ACoinAndAPowerupOnOneTankSitApartAndGoTogether) {
  UntilPair();
  HoldEnemies();
  // Only one enemy left: both prizes must ride it.
  game->HitEnemy(*game->enemies()[0]);
  game->SpawnCoin("");
  tw.StepFrames(1);
  game->SpawnPowerup("Slow");
  tw.StepFrames(1);
  ASSERT_TRUE(Game::Alive(game->spawnedCoin));
  ASSERT_TRUE(Game::Alive(game->spawnedPower));
  EXPECT_EQ(game->spawnedCoin->transform().parent(), game->spawnedPower->transform().parent());
  // Side by side, the coin goes left and the powerup right by kPrizeApart, whereas a prize riding
  // alone sits at the tank's centre.
  EXPECT_EQ(game->spawnedCoin->transform().localPosition2D(), Vector2(-0.2f, 0.f));
  EXPECT_EQ(game->spawnedPower->transform().localPosition2D(), Vector2(0.2f, 0.f));
  rig.gl().calls.clear();
  game->HitEnemy(*game->enemies()[0]);
  EXPECT_EQ(rig.gl().coinsCollected, 1);
  EXPECT_EQ(rig.gl().PrizeCalls(), (std::vector<std::string>{"CollectCoin", "StartPowerup(Slow)"}));
}

// ---------------------------------------------------------------- two screens

class TanksScreens : public SameGameOnTwoScreensTest<Tanks> {
 protected:
  TanksScreens() : SameGameOnTwoScreensTest(RegisterTanksGame, "Tanks", 0, 2, 4) {}
};

TEST_F(TanksScreens, TheSameGameOnTwoScreensMeetsOnlyItsOwnParts) {
  EXPECT_EQ(a->sandbags().size(), 6u);
  EXPECT_EQ(b->sandbags().size(), 6u);
  for (const Ref<GameObject>& bag : b->sandbags()) EXPECT_TRUE(bag->transform().IsChildOf(b->transform()));
  ASSERT_TRUE(upper.SkipTutorial());
  // Both fight for a while; only the upper player fires back. Each game's shells, warnings and
  // hits stay on its screen.
  Time::timeScale = 2.f;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    // Taps alternate between the two enemy columns, 90 frames apart, at the tank's own height.
    // They fall outside the lane, so they aim and do not drive.
    if (frame % 90 == 0) upper.Tap({frame % 180 == 0 ? -3.4f : 3.4f, a->playerTank()->transform().localPosition.y});
    tw.StepFrames(1);
    // Nobody taps on the lower screen, so a player's shell found there could only have come from
    // the upper game.
    for (ShellScr* s : b->gameObject().GetComponentsInChildren<ShellScr>()) ASSERT_EQ(s->TankType(), "Enemy");
  }
  Time::timeScale = 1.f;
  // The sums can be equal only if the lower screen has no scores at all.
  EXPECT_EQ(lower.gl().scores.size() + upper.gl().scores.size(), upper.gl().scores.size());
  EXPECT_EQ(Physics2D::ScreenOf(*a->playerTank()), 1);
  EXPECT_EQ(Physics2D::ScreenOf(*b->playerTank()), 3);
  EXPECT_EQ(b->enemies().size(), 2u) << "no shell of the upper game reached the lower one's enemies";
}

// ---------------------------------------------------------------- the picture

TEST_F(TanksTest, PicturesOfPlayAreWritten) {
  rig.DrawThisScreen();
  // Both prizes are requested before the pair exists, so they wait for it and can appear in the
  // picture together with the enemies.
  game->SpawnCoin("");
  game->SpawnPowerup("Life");
  UntilPair();
  rig.Tap({3.f, 2.f});
  rig.AdvanceSeconds(3.5f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "tanks.png"), "");
}

}  // namespace
}  // namespace qv
