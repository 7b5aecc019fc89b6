/*
 * Drives a running Invaders game on a test screen and checks the wave, the ship, the shots, the
 * lives and the prizes through the game's accessors. The fixture's helpers bring play to a known
 * state: Start ends the tutorial, ClearBullets removes what is in flight, and Kill reports a hit
 * straight to the game. The tests step frames or seconds themselves, so an expected value follows
 * from the time advanced before it. Prize outcomes run as a parameterised suite, and a separate
 * fixture runs two copies of the game together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/ui/text.h"
#include "games/arcade/invaders/invaders.h"
#include "games/arcade/invaders/invaders_parts.h"
#include "testing/run/prize_kinds.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

class InvadersTest : public GameOnScreenTest<Invaders> {
 protected:
  InvadersTest() : GameOnScreenTest(RegisterInvadersGame, "Invaders") {}

  Vector2 ShipAt() const { return game->ship()->transform().localPosition2D(); }
  // Searches the whole tree under the game and compares the shooter's name, so a bullet whose
  // SetDir has not run matches neither side.
  std::vector<ShipBullet*> Bullets(const char* side) const {
    std::vector<ShipBullet*> out;
    for (ShipBullet* b : game->gameObject().GetComponentsInChildren<ShipBullet>())
      if (b->shooterSide() == side) out.push_back(b);
    return out;
  }
  // A failed ASSERT here returns from Start alone; the calling test is marked failed but runs on.
  void Start() { ASSERT_TRUE(rig.SkipTutorial()); }
  /// The ship's bullets leave the field; the ship stands far to the side so nothing reaches a wave.
  void ClearBullets() {
    // Removes bullets of both sides. The ship's reload goes on regardless, so a test that then
    // runs for six seconds or more sees new shots.
    for (ShipBullet* b : game->gameObject().GetComponentsInChildren<ShipBullet>()) Destroy(&b->gameObject());
    tw.StepFrames(1);
  }
  /// Kills an enemy as a bullet of the ship does.
  void Kill(size_t index) {
    // The index counts in the current list, which shrinks with each kill, so repeated Kill(0)
    // works through the wave from the front. Killing the last enemy refills the list to twelve.
    GameObject* e = game->enemies()[index].Get();
    game->ShotEnemy(*e);
    tw.StepFrames(1);
  }
};

// The list runs down a column before going on to the next: index 2 is the third row at 1.7 - 2 *
// 0.6 = 0.5, and index 11 is in the fourth column at -3.3 + 3 * 1.0 = -0.3.
TEST_F(InvadersTest, TheFirstWaveStandsStillInFourColumnsOfThreeThroughTheTutorial) {
  EXPECT_EQ(game->GameState(), "Tutorial");
  tw.StepFrames(2);
  ASSERT_EQ(game->enemies().size(), 12u);
  EXPECT_NEAR(game->enemies()[0]->transform().localPosition.x, -3.3f, 1e-4f);
  EXPECT_NEAR(game->enemies()[0]->transform().localPosition.y, 1.7f, 1e-4f);
  EXPECT_NEAR(game->enemies()[2]->transform().localPosition.y, 0.5f, 1e-4f);
  EXPECT_NEAR(game->enemies()[11]->transform().localPosition.x, -0.3f, 1e-4f);
  for (const Ref<GameObject>& e : game->enemies()) EXPECT_EQ(e->transform().parent(), &game->holder()->transform());
  rig.Tap({3.f, 0.f});
  EXPECT_FALSE(game->canClickNow());
  EXPECT_EQ(ShipAt(), Vector2(0.f, -1.8f)) << "no taps before play";
  rig.AdvanceSeconds(1.f);
  // After a second without play the holder must still be at the origin, which shows that the march
  // waits for the tutorial to end.
  EXPECT_EQ(game->holder()->transform().localPosition2D(), Vector2(0.f, 0.f));
}

TEST_F(InvadersTest, TheShipFiresAtOnceAndEverySixSecondsAndMovesOnlyToTaps) {
  Start();
  EXPECT_EQ(Bullets("Player").size(), 1u);
  EXPECT_EQ(Sounded("shipbullet"), 1);
  rig.Tap({5.f, 0.f});
  // The goal is held to 3.6, short of the wall at 4.3, though the tap was at 5.
  EXPECT_FLOAT_EQ(game->shipGoal(), 3.6f);
  rig.AdvanceSeconds(0.5f);
  // Half a second from x = 0 brings the ship to about 1, so it moves at two units a second; the
  // way back from 1 to -1 then fits easily into the next two seconds.
  EXPECT_NEAR(ShipAt().x, 1.f, 0.05f);
  rig.Tap({-1.f, 2.f});  // redirected mid-move
  rig.AdvanceSeconds(2.f);
  EXPECT_NEAR(ShipAt().x, -1.f, 1e-4f);
  EXPECT_FLOAT_EQ(ShipAt().y, -1.8f);
  // The bar fills over the six seconds.
  EXPECT_NEAR(game->bar()->transform().localScale.y, game->fullBar() * 2.5f / 6.f, 0.05f);
  EXPECT_FLOAT_EQ(game->bar()->transform().localScale.x, 0.1562515f);
  // 0.5 + 2 + 3.6 = 6.1 seconds since the first shot, just past the reload of six.
  rig.AdvanceSeconds(3.6f);
  EXPECT_EQ(Sounded("shipbullet"), 2);
}

TEST_F(InvadersTest, KillsScoreAndSpeedUpAndTheTwelfthScoresAThousandAtTheHolderAndResets) {
  Start();
  ClearBullets();
  for (int k = 0; k < 5; ++k) Kill(0);
  // Five kills at 0.025 each raise the speed from 0.1 to 0.225.
  EXPECT_NEAR(game->waveSpeed(), 0.1f + 5 * 0.025f, 1e-5f);
  EXPECT_EQ(Sounded("shipexplode"), 5);
  while (game->enemies().size() > 1) Kill(0);
  // The loop stops at one enemy because the twelfth kill brings a new wave, and the size would
  // never settle at zero. Eleven kills give eleven scores of 80.
  EXPECT_EQ(rig.gl().scores, std::vector<int>(11, 80));
  // Lets the wave march off the origin first, so that the check of the holder below can tell a
  // reset from a wave that never moved.
  rig.AdvanceSeconds(0.5f);
  Kill(0);
  EXPECT_EQ(rig.gl().scores.back(), 1000);
  EXPECT_EQ(game->enemies().size(), 12u) << "a fresh wave";
  EXPECT_FLOAT_EQ(game->waveSpeed(), 0.1f);
  EXPECT_EQ(game->waveDir(), Vector2(1.f, 0.f));
  EXPECT_NEAR(game->holder()->transform().localPosition.x, 0.f, 0.01f) << "back at the origin one frame ago";
  // The first bullet was cleared and fewer than six seconds have passed, so this one can only come
  // from the reset.
  EXPECT_EQ(Bullets("Player").size(), 1u) << "the ship fires again at once";
}

TEST_F(InvadersTest, TheWaveDropsAndTurnsAtAWallAndSpeedsUp) {
  Start();
  ClearBullets();
  rig.Tap({3.6f, 0.f});  // out from under the wave
  // At 0.1 units a second the right column needs over 40 seconds to reach the wall. The higher
  // time scale shortens the approach, and the drop itself is measured at normal speed.
  Time::timeScale = 8.f;
  ASSERT_TRUE(tw.StepUntil([&] { return game->dropping(); }, Frames(60.f)));
  Time::timeScale = 1.f;
  EXPECT_EQ(game->waveDir(), Vector2(0.f, -1.f));
  // Read when the drop has already begun, hence the tolerance on the 0.3 below.
  const float fromY = game->holder()->transform().localPosition.y;
  game->DropDownSwitchDir();  // ignored during a drop
  ASSERT_TRUE(tw.StepUntil([&] { return !game->dropping(); }, Frames(4.f)));
  EXPECT_NEAR(fromY - game->holder()->transform().localPosition.y, 0.3f, 0.03f) << "less the first frame's fall";
  EXPECT_EQ(game->waveDir(), Vector2(-1.f, 0.f));
  // The ship keeps firing during the approach and may hit something, so the expected speed counts
  // the kills: with two it is 0.1 + 0.04 + 0.05 = 0.19.
  const int kills = 12 - static_cast<int>(game->enemies().size());
  EXPECT_NEAR(game->waveSpeed(), 0.1f + 0.04f + 0.025f * static_cast<float>(kills), 1e-5f);
}

TEST_F(InvadersTest, AnEnemyShotIsAnnouncedTwoSecondsAheadAndFallsFromItsEnemy) {
  Start();
  ClearBullets();
  rig.Tap({0.5f, 0.f});  // the aiming ray, leaning left, finds the wave from here
  rig.AdvanceSeconds(8.9f);
  EXPECT_TRUE(Bullets("Enemy").empty());
  EXPECT_NE(MainText(), "Watch Out!");
  ASSERT_TRUE(tw.StepUntil([&] { return MainText() == "Watch Out!"; }, Frames(4.f)));
  // The warning has just appeared. No shot may exist 1.9 seconds later, and one must within the
  // next 0.2, which brackets the two seconds.
  rig.AdvanceSeconds(1.9f);
  EXPECT_TRUE(Bullets("Enemy").empty());
  ASSERT_TRUE(tw.StepUntil([&] { return !Bullets("Enemy").empty(); }, Frames(0.2f)));
  EXPECT_EQ(Bullets("Enemy")[0]->direction(), Vector2(0.f, -1.f));
  // It reaches the ship that stands under it: a life, the damaged look.
  rig.Tap({Bullets("Enemy")[0]->transform().localPosition.x, 0.f});
  ASSERT_TRUE(tw.StepUntil([&] { return game->GetLives() == 2; }, Frames(4.f)));
  EXPECT_EQ(game->ship()->GetComponent<SpriteRenderer>()->sprite, game->shipSprite(1));
  EXPECT_EQ(Sounded("explode"), 1);
}

TEST_F(InvadersTest, ThreeHitsEndTheRunOnceAndALifeWonBackMendsTheShip) {
  Start();
  // The sprite index follows the lives lost: two losses show look 2, and each life won back steps
  // it down by one until it rests at 0.
  game->LostLife();
  game->LostLife();
  EXPECT_EQ(game->ship()->GetComponent<SpriteRenderer>()->sprite, game->shipSprite(2));
  game->ExtraLife();
  EXPECT_EQ(game->ship()->GetComponent<SpriteRenderer>()->sprite, game->shipSprite(1));
  game->ExtraLife();
  game->ExtraLife();  // one beyond full: the look stays the intact one, never out of the sheet
  EXPECT_EQ(game->ship()->GetComponent<SpriteRenderer>()->sprite, game->shipSprite(0));
  EXPECT_EQ(game->shipLook(), 0);
  // Four losses reach zero whether or not the life beyond full was counted. The fifth, below, must
  // not end the run a second time.
  for (int i = 0; i < 4; ++i) game->LostLife();
  EXPECT_EQ(game->GetLives(), 0);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  game->LostLife();
  EXPECT_EQ(rig.gl().gameOvers, 1);
}

TEST_F(InvadersTest, AWavePastTheShipCostsALifeMissesItsPrizesAndComesAgain) {
  Start();
  ClearBullets();
  game->SpawnCoin("");
  tw.StepFrames(2);
  ASSERT_TRUE(Game::Alive(game->spawnedCoin));
  // Down to just above the ship's row, then one step more.
  game->holder()->transform().SetLocalPosition2D({0.5f, -2.25f});
  tw.StepFrames(1);
  EXPECT_EQ(game->GetLives(), 3);
  game->holder()->transform().SetLocalPosition2D({0.5f, -2.35f});
  tw.StepFrames(2);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(rig.gl().missedCoins, 1);
  EXPECT_EQ(game->enemies().size(), 12u);
  EXPECT_EQ(game->holder()->transform().localPosition2D().y, 0.f);
  EXPECT_EQ(game->holder()->transform().childCount(), 12) << "the old wave went";
  // The reload bar has one timer: it fills smoothly from the reset.
  const float h0 = game->bar()->transform().localScale.y;
  // Three of the six seconds must add half a bar; a second timer running beside the first would
  // add more.
  rig.AdvanceSeconds(3.f);
  EXPECT_NEAR(game->bar()->transform().localScale.y - h0, game->fullBar() * 0.5f, 0.05f);
}

// ---------------------------------------------------------------- prizes

class InvadersPrize : public InvadersTest, public ::testing::WithParamInterface<PrizeOutcome> {};

TEST_P(InvadersPrize, RidesAnEnemyWonWithItAndLostAtAHit) {
  const PrizeOutcome& c = GetParam();
  // The slot is held by reference, so it shows the prize that the game puts there later. The copy
  // taken below keeps pointing at this prize even if the slot changes.
  const Ref<GameObject>& slot = AskAndStep(rig, c.kind, 2);
  EXPECT_FALSE(Game::Alive(slot)) << "not before play";
  Start();
  ClearBullets();
  tw.StepFrames(1);
  ASSERT_TRUE(Game::Alive(slot));
  const Ref<GameObject> prize = slot;
  EXPECT_EQ(prize->name, PrizeName(c.kind));
  GameObject& carrier = prize->transform().parent()->gameObject();
  EXPECT_TRUE(carrier.CompareTag("Enemy"));
  EXPECT_EQ(prize->transform().localPosition, Vector3(0.f, 0.f, 0.f));
  EXPECT_TRUE(DrawnOn(*prize, "TV2"));
  // Forgets the calls made so far, so that Settled judges the ones that the hit or the lost life
  // causes.
  rig.gl().calls.clear();
  if (c.won) {
    game->ShotEnemy(carrier);
  } else {
    game->LostLife();
  }
  tw.StepFrames(1);
  EXPECT_FALSE(Game::Alive(prize));
  EXPECT_TRUE(Settled(rig, c));
}

INSTANTIATE_TEST_SUITE_P(Kinds, InvadersPrize, ::testing::ValuesIn(AllPrizeOutcomes()), PrizeLabel);

TEST_F(InvadersTest, ACoinAndAPowerupOnOneEnemySitApartAndGoTogether) {
  Start();
  ClearBullets();
  while (game->enemies().size() > 1) Kill(0);
  // With a single enemy left both prizes have to ride it. They sit 0.2 to either side of its
  // centre, where a lone prize sits in the middle.
  game->SpawnCoin("");
  tw.StepFrames(1);
  game->SpawnPowerup("Points");
  tw.StepFrames(1);
  ASSERT_TRUE(Game::Alive(game->spawnedCoin));
  ASSERT_TRUE(Game::Alive(game->spawnedPower));
  EXPECT_EQ(game->spawnedCoin->transform().localPosition2D(), Vector2(-0.2f, 0.f));
  EXPECT_EQ(game->spawnedPower->transform().localPosition2D(), Vector2(0.2f, 0.f));
  rig.gl().calls.clear();
  Kill(0);
  EXPECT_EQ(rig.gl().PrizeCalls(), (std::vector<std::string>{"CollectCoin", "StartPowerup(Points)"}));
}

// ---------------------------------------------------------------- two screens

class InvadersScreens : public SameGameOnTwoScreensTest<Invaders> {
 protected:
  InvadersScreens() : SameGameOnTwoScreensTest(RegisterInvadersGame, "Invaders", 0, 2, 4) {}
};

TEST_F(InvadersScreens, TheSameGameOnTwoScreensAimsAndHitsOnlyItsOwn) {
  ASSERT_TRUE(upper.SkipTutorial());
  // The lower ship stands far right, out from under its wave, its first bullet taken away; the
  // upper one under its wave.
  for (ShipBullet* s : b->gameObject().GetComponentsInChildren<ShipBullet>()) Destroy(&s->gameObject());
  // In 13 seconds a wave at 0.1 a second moves about 1.3 units, which leaves its right column near
  // x = 1. Later bullets of the lower ship, fired from 3.6, therefore miss its own wave, and a
  // loss there could only come from the other game.
  lower.Tap({3.6f, 0.f});
  upper.Tap({-1.3f, 0.f});
  upper.AdvanceSeconds(13.f);
  EXPECT_EQ(b->enemies().size(), 12u) << "no bullet of the upper game reached the lower wave";
  EXPECT_LT(a->enemies().size(), 12u);
  EXPECT_EQ(Physics2D::ScreenOf(*a->ship()), 1);
  EXPECT_EQ(Physics2D::ScreenOf(*b->ship()), 3);
}

// ---------------------------------------------------------------- the picture

TEST_F(InvadersTest, PicturesOfPlayAreWritten) {
  rig.DrawThisScreen();
  // Both prizes are asked for during the tutorial and appear once play begins. The test checks
  // only what WritePicture returns, not how the picture looks.
  game->SpawnCoin("");
  game->SpawnPowerup("Life");
  Start();
  rig.Tap({-1.f, 0.f});
  rig.AdvanceSeconds(11.5f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "invaders.png"), "");
}

}  // namespace
}  // namespace qv
