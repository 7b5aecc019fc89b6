#include "games/starter/platformer/platform_player.h"
#include "games/starter/platformer/platformer.h"
#include "games/starter/platformer/platformer_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/backends.h"
#include "engine/render/software_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/ui/text.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

constexpr int kScreen = 2;  // "TV3": an offset screen, away from the world's origin
constexpr float kJumpAtHoleX = -2.45f;
constexpr float kJumpAtPrizeX = -2.3f;

class PlatformerTest : public ::testing::Test {
 protected:
  PlatformerTest() {
    RegisterPlatformerGame();
    Time::timeScale = 1.f;
    rig.gl().tutorialTime = 0;
  }
  ~PlatformerTest() override { Time::timeScale = 1.f; }

  Platformer* Place() {
    game = static_cast<Platformer*>(rig.Place("Platformer"));
    return game;
  }
  /// Placed, the tutorial over, and playing.
  Platformer* Play() {
    Place();
    EXPECT_TRUE(rig.SkipTutorial());
    EXPECT_TRUE(tw.StepUntil([this] { return game->GameState() == "Playing"; }, 200));
    rig.StepFrames(2);
    return game;
  }
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    return tw.StepUntil(done, static_cast<int>(seconds / tw.frameStep()));
  }
  bool WaitForHole() { return StepUntil([this] { return game->hole() != nullptr; }, 10.f); }
  bool WaitForHoleAt(float x) {
    return StepUntil([this, x] { return game->hole() && game->hole()->transform().localPosition2D().x <= x; }, 20.f);
  }
  /// Lets the hole come and the runner walk into it; true once the runner is falling.
  bool FallIntoNextHole() {
    if (!game->hole() && !WaitForHole()) return false;
    return StepUntil([this] { return game->PlayerIsFalling(); }, 25.f);
  }
  /// Waits until the fall has cost its life and the reset is over (or the run ended).
  void FinishFall() {
    StepUntil([this] { return !game->PlayerIsFalling() || rig.gl().gameOvers > 0; }, 8.f);
    rig.StepFrames(2);
  }
  std::vector<std::string> Sounds() {
    rig.sounds()->Scan();
    return rig.sounds()->sounds();
  }
  int SoundCount(const std::string& name) {
    const auto s = Sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), name));
  }
  Color HeartColour(int i) { return game->heart(i)->GetComponent<SpriteRenderer>()->color; }
  Collider2D* GroundCollider() { return game->transform().FindComponent<Collider2D>("Ground"); }

  TestWorld tw;
  ScreenRig rig{tw, kScreen};
  Platformer* game = nullptr;
};

// ---------------------------------------------------------------- set-up and the tutorial

TEST_F(PlatformerTest, TheTemplateHoldsEveryPartItsGameLooksFor) {
  Place();
  ASSERT_NE(game, nullptr);
  for (const char* path : {"Hills", "Hills2", "Clouds", "Clouds1", "Hearts/Heart1", "Hearts/Heart2", "Hearts/Heart3",
                           "Player", "Ground", "KillZone", "Tutorial", "Canvas/MainText/Text"})
    EXPECT_NE(game->transform().Find(path), nullptr) << path;
  EXPECT_EQ(game->transform().FindChild("Ground")->tag, "Ground");
  EXPECT_EQ(game->transform().FindChild("KillZone")->tag, "GameOver");
  EXPECT_NE(game->playerObject()->GetComponent<PlatformPlayer>(), nullptr);
  EXPECT_NE(game->playerBody(), nullptr);
  // The second strip of each pair lies to the right of the first, both at height 0.
  EXPECT_GT(game->hill(1)->transform().localPosition2D().x, game->hill(0)->transform().localPosition2D().x);
  EXPECT_GT(game->cloud(1)->transform().localPosition2D().x, game->cloud(0)->transform().localPosition2D().x);
  EXPECT_EQ(game->hill(1)->transform().localPosition2D().y, 0.f);
}

TEST_F(PlatformerTest, TheStripsWaitForTheScreensLayerThenEverySpriteGoesOnIt) {
  // Made under the screen as the run does, the layer not yet told.
  GameObject* made = Instantiate("Prefabs/Games/Platformer", &rig.screen().transform());
  ASSERT_NE(made, nullptr);
  made->name = "Platformer";
  game = made->GetComponent<Platformer>();
  rig.StepFrames(3);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(game->hill(i)->activeSelf());
    EXPECT_FALSE(game->cloud(i)->activeSelf());
  }
  game->SetMaskLayerStr(kScreen);
  rig.StepFrames(1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(game->hill(i)->activeSelf());
    EXPECT_TRUE(game->cloud(i)->activeSelf());
  }
  for (SpriteRenderer* s : game->gameObject().GetComponentsInChildren<SpriteRenderer>(true)) {
    EXPECT_EQ(s->sortingLayerName, "TV3") << s->gameObject().name;
    EXPECT_EQ(s->maskInteraction, SpriteMaskInteraction::VisibleInsideMask) << s->gameObject().name;
  }
  // Three full hearts to start with.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(HeartColour(i), game->HeartColour());
}

TEST_F(PlatformerTest, TheRunnerStaysOnItsScreenWhichStillAnswersTaps) {
  Play();
  rig.AdvanceSeconds(2.f);
  EXPECT_NEAR(game->playerObject()->transform().localPosition2D().x, Platformer::kPlayerStart.x, 1e-3f);
  EXPECT_NEAR(game->playerObject()->transform().localPosition2D().y, Platformer::kPlayerStart.y, 0.05f);
  bool screenHit = false;
  for (Collider2D* c : Physics2D::OverlapPointAll(rig.WorldPoint({0.f, 0.f})))
    screenHit = screenHit || &c->gameObject() == &rig.screen();
  EXPECT_TRUE(screenHit);
}

TEST_F(PlatformerTest, TheTutorialHandsOverToPlayAfterOneSecond) {
  Place();
  rig.StepFrames(1);
  EXPECT_EQ(game->GameState(), "Tutorial");
  game->Click({});  // a tap during the tutorial
  EXPECT_FALSE(game->playerJumping);
  ASSERT_TRUE(rig.SkipTutorial());
  EXPECT_TRUE(game->GameStarted());
  EXPECT_NE(game->GameState(), "Playing");
  game->Click({});  // in the second before play
  EXPECT_FALSE(game->playerJumping);
  ASSERT_TRUE(StepUntil([this] { return game->GameState() == "Playing"; }, 1.2f));
  rig.StepFrames(1);
  EXPECT_EQ(game->PlayerState(), Platformer::kWalking);
  EXPECT_TRUE(game->SpawningHole());
}

// ---------------------------------------------------------------- jumping

TEST_F(PlatformerTest, ATapJumpsOnceAndTheRunnerLandsAndWalksOn) {
  Play();
  const float groundY = game->playerObject()->transform().localPosition.y;
  rig.Tap({0.f, 0.f});
  EXPECT_TRUE(game->playerJumping);
  EXPECT_EQ(game->PlayerState(), Platformer::kJumping);
  EXPECT_EQ(SoundCount("jump"), 1);
  rig.StepFrames(3);
  const float rising = game->playerBody()->velocity().y;
  EXPECT_GT(rising, 0.f);
  rig.Tap({0.f, 0.f});  // in the air: nothing
  rig.StepFrames(3);
  EXPECT_LT(game->playerBody()->velocity().y, rising);
  EXPECT_EQ(SoundCount("jump"), 1);

  float top = groundY;
  ASSERT_TRUE(StepUntil(
      [&] {
        top = std::max(top, game->playerObject()->transform().localPosition.y);
        return !game->playerJumping;
      },
      7.f));
  EXPECT_GT(top - groundY, 1.2f);  // high enough to reach the prizes' height
  EXPECT_EQ(game->PlayerState(), Platformer::kLanding);
  rig.AdvanceSeconds(0.4f);
  EXPECT_EQ(game->PlayerState(), Platformer::kWalking);
  rig.Tap({0.f, 0.f});
  EXPECT_TRUE(game->playerJumping);  // and it can jump again
}

TEST_F(PlatformerTest, AJumpWhoseLandingWentUnnoticedEndsWithItsClip) {
  Play();
  // As if the landing contact had been missed: the runner stands, yet counts as in the air.
  game->playerJumping = true;
  game->SetPlayerState(Platformer::kJumping);
  rig.AdvanceSeconds(1.f);
  EXPECT_TRUE(game->playerJumping);
  rig.AdvanceSeconds(6.f);
  EXPECT_FALSE(game->playerJumping);
}

// ---------------------------------------------------------------- holes

TEST_F(PlatformerTest, AHoleJumpedOverIsWarnedOfAndScoresOneHundred) {
  Play();
  ASSERT_TRUE(WaitForHole());
  EXPECT_EQ(game->hole()->transform().localPosition2D(), Platformer::kHoleSpawnPos);
  EXPECT_EQ(game->hole()->tag, "Hole");
  ASSERT_TRUE(WaitForHoleAt(1.5f));
  rig.StepFrames(1);
  EXPECT_TRUE(game->IsWarning());
  EXPECT_EQ(SoundCount("Warning"), 1);
  Text* mainText = game->transform().FindComponent<Text>("Canvas/MainText/Text");
  EXPECT_EQ(mainText->text, "Watch out");

  ASSERT_TRUE(WaitForHoleAt(kJumpAtHoleX));
  rig.Tap({0.f, 0.f});
  ASSERT_TRUE(WaitForHoleAt(Platformer::kHoleScoreX));
  rig.StepFrames(1);
  EXPECT_FALSE(game->PlayerIsFalling());
  EXPECT_TRUE(game->PointScored());
  EXPECT_EQ(rig.gl().Count("AddScore(100)"), 1);
  EXPECT_EQ(game->GetLives(), 3);

  // The hole leaves, and the next cycle starts in the frame after.
  ASSERT_TRUE(StepUntil([this] { return game->hole() == nullptr; }, 2.f));
  EXPECT_FALSE(game->PointScored());
  EXPECT_FALSE(game->IsWarning());
  rig.StepFrames(1);
  EXPECT_TRUE(game->SpawningHole());
  EXPECT_EQ(rig.gl().Count("AddScore(100)"), 1);
}

TEST_F(PlatformerTest, AHoleReachingTheWarningLineDuringAHurryWarningStartsNoSecond) {
  Play();
  ASSERT_TRUE(WaitForHoleAt(2.f));
  game->timerWarningCR = game->StartRoutine(game->TimerWarning(false, false));
  ASSERT_TRUE(WaitForHoleAt(1.5f));
  rig.StepFrames(1);
  EXPECT_TRUE(game->IsWarning());
  EXPECT_EQ(SoundCount("Warning"), 0);
  // Once that warning is over, no late one follows for this hole.
  rig.AdvanceSeconds(1.f);
  EXPECT_EQ(SoundCount("Warning"), 0);
}

TEST_F(PlatformerTest, AFallCostsOneLifeAndThePutBackRunnerStandsStillForANewCycle) {
  Play();
  ASSERT_TRUE(FallIntoNextHole());
  EXPECT_FALSE(game->LevelMoving());
  EXPECT_FALSE(GroundCollider()->enabled());
  EXPECT_EQ(SoundCount("fall"), 1);
  EXPECT_EQ(game->PlayerState(), Platformer::kStanding);
  const Vector2 holeAtFall = game->hole()->transform().localPosition2D();
  game->Click({});  // during the fall
  EXPECT_FALSE(game->playerJumping);

  // The runner sinks into the hole, head and all below the ground, while the world stands still.
  ASSERT_TRUE(StepUntil(
      [this] {
        return game->playerObject()->transform().localPosition2D().y + 0.5f * platformer::kRunnerHeight <
               platformer::kGroundTop;
      },
      3.f));
  EXPECT_EQ(game->hole()->transform().localPosition2D(), holeAtFall);
  EXPECT_EQ(game->GetLives(), 3);
  // A second after the kill zone it is hidden, the life goes once, and the reset puts it back.
  ASSERT_TRUE(StepUntil([this] { return game->GetLives() < 3; }, 2.f));
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(SoundCount("lostlife"), 1);
  EXPECT_EQ(HeartColour(0), game->HeartColour());
  EXPECT_EQ(HeartColour(1), game->HeartColour());
  EXPECT_EQ(HeartColour(2), game->HeartGoneColour());

  // Put back at its start, at rest, on a ground it stands on again.
  EXPECT_TRUE(game->playerObject()->activeSelf());
  EXPECT_EQ(game->hole(), nullptr);
  EXPECT_TRUE(GroundCollider()->enabled());
  EXPECT_EQ(game->playerBody()->velocity(), Vector2::zero());
  game->Click({});  // during the reset
  EXPECT_FALSE(game->playerJumping);
  rig.AdvanceSeconds(1.f);
  const Vector2 standing = game->playerObject()->transform().localPosition2D();
  EXPECT_NEAR(standing.x, Platformer::kPlayerStart.x, 1e-3f);
  EXPECT_NEAR(standing.y, Platformer::kPlayerStart.y, 0.05f);
  EXPECT_NEAR(game->playerBody()->velocity().y, 0.f, 0.05f);
  EXPECT_TRUE(game->PlayerIsFalling());

  FinishFall();
  EXPECT_TRUE(game->LevelMoving());
  EXPECT_TRUE(game->SpawningHole());
  EXPECT_EQ(game->PlayerState(), Platformer::kWalking);
  EXPECT_EQ(rig.gl().gameOvers, 0);
  EXPECT_EQ(game->GetLives(), 2);
}

TEST_F(PlatformerTest, AfterALostLifeTheNextHoleIsWarnedOfAndScores) {
  Play();
  ASSERT_TRUE(FallIntoNextHole());
  FinishFall();
  rig.sounds()->Clear();
  ASSERT_TRUE(WaitForHoleAt(1.4f));
  EXPECT_EQ(SoundCount("Warning"), 1);
  ASSERT_TRUE(WaitForHoleAt(kJumpAtHoleX));
  rig.Tap({0.f, 0.f});
  ASSERT_TRUE(WaitForHoleAt(Platformer::kHoleScoreX - 0.05f));
  EXPECT_EQ(rig.gl().Count("AddScore(100)"), 1);
  EXPECT_EQ(game->GetLives(), 2);
}

// Whichever of the kill zone and the runner's clip event reports a fall first ends it; the fall
// still costs one life.
class BothReportsOfAFall : public PlatformerTest, public ::testing::WithParamInterface<float> {};

TEST_P(BothReportsOfAFall, CostOneLife) {
  Play();
  ASSERT_TRUE(FallIntoNextHole());
  rig.AdvanceSeconds(GetParam());
  // The clip event, as the runner's animator delivers it.
  game->playerObject()->GetComponent<PlatformPlayer>()->CallMethod("PlayerDeath");
  game->PlayerDeath();
  FinishFall();
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(SoundCount("lostlife"), 1);
  EXPECT_EQ(rig.gl().gameOvers, 0);
  // The next fall costs its own life again.
  ASSERT_TRUE(FallIntoNextHole());
  FinishFall();
  EXPECT_EQ(game->GetLives(), 1);
}

// Early in the fall (before the kill zone), and after the kill zone has started the death routine.
INSTANTIATE_TEST_SUITE_P(Moments, BothReportsOfAFall, ::testing::Values(0.1f, 1.5f));

TEST_F(PlatformerTest, ADeathReportWithoutAFallCostsNothing) {
  Play();
  game->playerObject()->GetComponent<PlatformPlayer>()->CallMethod("PlayerDeath");
  rig.AdvanceSeconds(1.5f);
  EXPECT_EQ(game->GetLives(), 3);
  EXPECT_TRUE(game->playerObject()->activeSelf());
}

TEST_F(PlatformerTest, TheThirdLostLifeEndsTheRunOnceAndStartsNoReset) {
  Play();
  for (int lives = 2; lives >= 0; --lives) {
    ASSERT_TRUE(FallIntoNextHole()) << lives;
    FinishFall();
    EXPECT_EQ(game->GetLives(), lives);
  }
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_EQ(rig.gl().Count("GameOver"), 1);
  rig.AdvanceSeconds(3.f);
  EXPECT_FALSE(game->playerObject()->activeSelf());
  EXPECT_FALSE(game->LevelMoving());
  EXPECT_TRUE(game->PlayerIsFalling());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(HeartColour(i), game->HeartGoneColour());
  // Nothing is lost below no lives, however it is reported.
  game->LostLife();
  game->PlayerDeath();
  rig.AdvanceSeconds(2.f);
  EXPECT_EQ(game->GetLives(), 0);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  // The world stays still.
  const Vector2 hill = game->hill(0)->transform().localPosition2D();
  rig.AdvanceSeconds(1.f);
  EXPECT_EQ(game->hill(0)->transform().localPosition2D(), hill);
}

// ---------------------------------------------------------------- lives

TEST_F(PlatformerTest, ALifeTakenAtOneLifeShowsTwoHeartsAndStopsTheLastLifeFlash) {
  Play();
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(FallIntoNextHole());
    FinishFall();
  }
  ASSERT_EQ(game->GetLives(), 1);
  EXPECT_TRUE(game->flashLifeWarningCR);
  game->SpawnPowerup("Life");
  rig.StepFrames(1);
  ASSERT_TRUE(game->spawnedPower);
  // Jump into it as it comes by.
  ASSERT_TRUE(StepUntil([this] { return !game->spawnedPower || game->spawnedPower.Get()->transform().localPosition2D().x <= kJumpAtPrizeX; },
                        10.f));
  rig.Tap({0.f, 0.f});
  ASSERT_TRUE(StepUntil([this] { return !Game::Alive(game->spawnedPower); }, 3.f));
  EXPECT_EQ(rig.gl().Count("StartPowerup(Life)"), 1);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(HeartColour(0), game->HeartColour());
  EXPECT_EQ(HeartColour(1), game->HeartColour());
  EXPECT_EQ(HeartColour(2), game->HeartGoneColour());
  EXPECT_FALSE(game->flashLifeWarningCR);
  EXPECT_EQ(rig.lifeWarning()->color, Color::clear());
}

TEST_F(PlatformerTest, AnExtraLifeAtFullLivesAddsNothing) {
  Play();
  game->ExtraLife();
  EXPECT_EQ(game->GetLives(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(HeartColour(i), game->HeartColour());
}

// ---------------------------------------------------------------- prizes

struct PrizeCase {
  const char* name;
  const char* request;  // "Coin" for a coin, else the power-up
  const char* fake;
  const char* collectedCall;  // what the run hears when the runner takes it
  const char* missedCall;     // ... and when it leaves the screen; "" for nothing
  const char* sound;
};

std::string PrintPrize(const ::testing::TestParamInfo<PrizeCase>& info) { return info.param.name; }

class Prizes : public PlatformerTest, public ::testing::WithParamInterface<PrizeCase> {
 protected:
  void Request() {
    const PrizeCase& c = GetParam();
    if (std::string(c.request) == "Coin") {
      game->SpawnCoin(c.fake);
    } else {
      game->SpawnPowerup(c.request);
    }
  }
  GameObject* Placed() {
    const bool coin = std::string(GetParam().request) == "Coin";
    GameObject* o = coin ? game->spawnedCoin.Get() : game->spawnedPower.Get();
    return o && !o->IsDestroyed() ? o : nullptr;
  }
  int Heard(const char* call) { return *call ? rig.gl().Count(call) : 0; }
  int Reports() {
    auto& calls = rig.gl().calls;
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& s) {
      return s == "CollectCoin" || s == "FakeCollect" || s == "MissedCoin" || s == "MissedPowerup" ||
             s.rfind("StartPowerup", 0) == 0;
    }));
  }
};

TEST_P(Prizes, APrizeIsPlacedAtTheRightAndTakenOnContact) {
  const PrizeCase& c = GetParam();
  Play();
  // A life taken at full lives must not hide the report.
  Request();
  GameObject* prize = Placed();
  ASSERT_NE(prize, nullptr);
  EXPECT_EQ(prize->name, c.request);
  EXPECT_EQ(prize->tag, "Powerup");
  EXPECT_EQ(prize->transform().localPosition2D(), (Vector2{4.62f, 0.82f}));
  EXPECT_EQ(prize->GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
  EXPECT_FALSE(game->spawnCoinCR);
  EXPECT_FALSE(game->spawnPowerCR);
  EXPECT_EQ(SoundCount(c.sound), 1);
  // A second request finds the slot busy.
  Request();
  EXPECT_EQ(Placed(), prize);

  // It drifts at one unit a second; the walking runner passes under it, a jump takes it.
  rig.AdvanceSeconds(1.f);
  EXPECT_NEAR(prize->transform().localPosition2D().x, 3.62f, 0.05f);
  ASSERT_TRUE(StepUntil([&] { return prize->transform().localPosition2D().x <= kJumpAtPrizeX; }, 10.f));
  rig.Tap({0.f, 0.f});
  ASSERT_TRUE(StepUntil([&] { return Placed() == nullptr; }, 3.f));
  EXPECT_EQ(Heard(c.collectedCall), 1);
  EXPECT_EQ(Reports(), 1);
  EXPECT_EQ(game->coinFake, "");
}

TEST_P(Prizes, APrizeNotTakenIsMissedWhenItLeavesTheScreen) {
  const PrizeCase& c = GetParam();
  Play();
  Request();
  GameObject* prize = Placed();
  ASSERT_NE(prize, nullptr);
  // The runner walks under it: it goes all the way across in 9.24 seconds.
  rig.AdvanceSeconds(9.f);
  ASSERT_NE(Placed(), nullptr);
  ASSERT_TRUE(StepUntil([&] { return Placed() == nullptr; }, 0.5f));
  EXPECT_EQ(Heard(c.missedCall), *c.missedCall ? 1 : 0);
  EXPECT_EQ(Reports(), *c.missedCall ? 1 : 0);
  EXPECT_EQ(game->coinFake, "");
}

TEST_P(Prizes, APrizeInFlightWhenTheRunnerFallsIsMissedWhenTheResetBegins) {
  const PrizeCase& c = GetParam();
  Play();
  ASSERT_TRUE(WaitForHoleAt(-1.5f));
  Request();
  ASSERT_NE(Placed(), nullptr);
  ASSERT_TRUE(FallIntoNextHole());
  EXPECT_NE(Placed(), nullptr);  // still there while the runner falls
  ASSERT_TRUE(StepUntil([&] { return Placed() == nullptr; }, 4.f));
  EXPECT_EQ(game->GetLives(), 2);  // gone as the reset began
  EXPECT_EQ(Heard(c.missedCall), *c.missedCall ? 1 : 0);
  EXPECT_EQ(Reports(), *c.missedCall ? 1 : 0);
}

TEST_P(Prizes, APrizeAskedForDuringAFallIsPlacedWhenTheRunnerIsBack) {
  Play();
  ASSERT_TRUE(FallIntoNextHole());
  Request();
  EXPECT_EQ(Placed(), nullptr);
  EXPECT_TRUE(game->spawnCoinCR || game->spawnPowerCR);
  ASSERT_TRUE(StepUntil([this] { return !game->PlayerIsFalling(); }, 6.f));
  rig.StepFrames(1);
  ASSERT_NE(Placed(), nullptr);
  EXPECT_EQ(Placed()->transform().localPosition2D(), (Vector2{4.62f, 0.82f}));
  EXPECT_FALSE(game->spawnCoinCR || game->spawnPowerCR);
}

TEST_P(Prizes, APrizeAskedForBeforePlayIsPlacedWhenPlayBegins) {
  Place();
  rig.StepFrames(1);
  Request();
  rig.StepFrames(5);
  EXPECT_EQ(Placed(), nullptr);
  ASSERT_TRUE(rig.SkipTutorial());
  rig.StepFrames(1);
  ASSERT_NE(Placed(), nullptr);
  // It waits where it was placed until the world scrolls.
  EXPECT_EQ(Placed()->transform().localPosition2D(), (Vector2{4.62f, 0.82f}));
}

INSTANTIATE_TEST_SUITE_P(
    Each, Prizes,
    ::testing::Values(PrizeCase{"Coin", "Coin", "", "CollectCoin", "MissedCoin", "coinspawn"},
                      PrizeCase{"BonusCoin", "Coin", "fake", "FakeCollect", "", "coinspawn"},
                      PrizeCase{"Life", "Life", "", "StartPowerup(Life)", "MissedPowerup", "powerup"},
                      PrizeCase{"Slow", "Slow", "", "StartPowerup(Slow)", "MissedPowerup", "powerup"},
                      PrizeCase{"Points", "Points", "", "StartPowerup(Points)", "MissedPowerup", "powerup"},
                      PrizeCase{"CoinBag", "CoinBag", "", "StartPowerup(CoinBag)", "MissedPowerup", "powerup"}),
    PrintPrize);

// ---------------------------------------------------------------- scenery

TEST_F(PlatformerTest, HillsAndCloudsScrollAtTheirOwnPaceAndWrapAround) {
  Play();
  const float hill = game->hill(0)->transform().localPosition2D().x, cloud = game->cloud(0)->transform().localPosition2D().x;
  rig.AdvanceSeconds(2.f);
  EXPECT_NEAR(hill - game->hill(0)->transform().localPosition2D().x, 0.8f, 0.05f);
  EXPECT_NEAR(cloud - game->cloud(0)->transform().localPosition2D().x, 0.3f, 0.05f);
  game->hill(1)->transform().localPosition = {-17.78f, 0.f, 0.f};
  rig.StepFrames(2);
  EXPECT_GT(game->hill(1)->transform().localPosition2D().x, 35.f);
}

/// A tap as the warning shows clears the hole, and so does one a little (or a lot) later, at the
/// speeds a run goes through: the jump and the hole both run on game time.
struct TapCase {
  float speed;
  float ahead;  // the hole's middle ahead of the runner at the tap; 0 taps in the warning's frame
};
class TapsOnTheWay : public PlatformerTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapsOnTheWay, ClearTheHole) {
  Play();
  Time::timeScale = GetParam().speed;
  ASSERT_TRUE(WaitForHole());
  if (GetParam().ahead == 0.f) {
    ASSERT_TRUE(StepUntil([this] { return game->IsWarning(); }, 10.f));
  } else {
    ASSERT_TRUE(WaitForHoleAt(Platformer::kPlayerStart.x + GetParam().ahead));
  }
  rig.Tap({0.f, 0.f});
  ASSERT_TRUE(game->playerJumping);
  ASSERT_TRUE(WaitForHoleAt(Platformer::kHoleScoreX));
  rig.StepFrames(1);
  EXPECT_FALSE(game->PlayerIsFalling());
  EXPECT_EQ(game->GetLives(), 3);
  EXPECT_EQ(rig.gl().Count("AddScore(100)"), 1);
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndMoments, TapsOnTheWay,
                         ::testing::Values(TapCase{1.f, 0.f}, TapCase{1.f, 4.f}, TapCase{1.f, 0.6f},
                                           TapCase{1.6f, 0.f}, TapCase{1.6f, 3.f}, TapCase{2.2f, 0.f},
                                           TapCase{2.2f, 3.5f}, TapCase{2.2f, 1.f}, TapCase{3.f, 0.f},
                                           TapCase{3.f, 2.f}));

TEST_F(PlatformerTest, AJumpLongBeforeTheWarningLandsInFrontOfTheHole) {
  Play();
  ASSERT_TRUE(WaitForHoleAt(Platformer::kPlayerStart.x + 6.5f));
  rig.Tap({0.f, 0.f});
  ASSERT_TRUE(StepUntil([this] { return !game->playerJumping; }, 8.f));
  ASSERT_NE(game->hole(), nullptr);
  EXPECT_GT(game->hole()->transform().localPosition2D().x, Platformer::kPlayerStart.x + 0.5f);
  EXPECT_TRUE(StepUntil([this] { return game->PlayerIsFalling(); }, 4.f));
}

// ---------------------------------------------------------------- the picture

TEST_F(PlatformerTest, AHeadlessScreenshotShowsTheGameInPlay) {
  rig.DrawThisScreen();
  Play();
  ASSERT_TRUE(WaitForHoleAt(-1.2f));
  game->SpawnCoin("");
  game->SpawnPowerup("Life");
  game->spawnedPower->transform().localPosition = {1.8f, 0.82f, 0.f};
  rig.Tap({0.f, 0.f});
  rig.AdvanceSeconds(0.35f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "platformer.png"), "");

  // And a fall into the next hole, half-way down.
  ASSERT_TRUE(FallIntoNextHole());
  rig.AdvanceSeconds(0.6f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "platformer_fall.png"), "");
}

}  // namespace
}  // namespace qv
