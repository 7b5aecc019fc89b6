#include "games/starter/archery/archery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/game/screen_geometry.h"
#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "testing/run/screen_rig.h"

namespace qv {

/// The tests' window on the game's private state: what it shows and a few set-ups (the wind of a
/// shot, the reticle's place at the moment of a tap, an arrow put down at a chosen point).
namespace {

constexpr float kFrame = 1.f / 60.f;

std::string TextAt(Game& g, std::string_view path) {
  Transform* t = g.transform().Find(path);
  const Text* text = t ? t->gameObject().GetComponent<Text>() : nullptr;
  return text ? text->text : "<none>";
}

int Occurrences(const std::vector<std::string>& list, std::string_view item) {
  return static_cast<int>(std::count(list.begin(), list.end(), item));
}

class ArcheryFixture : public GameOnScreenTest<Archery> {
 protected:
  // "TV3": the game is placed under an offset screen
  ArcheryFixture() : GameOnScreenTest(RegisterArcheryGame, "Archery", 2) {}

  void Play() { ASSERT_TRUE(rig.SkipTutorial()); }
  /// Looses an arrow with the reticle at `aimLocal` in calm air; the finger goes down elsewhere.
  void Shoot(Vector2 aimLocal, float wind = 0.f) {
    game->SetWind(wind);
    game->aim()->transform().localPosition = Vector3(aimLocal);
    rig.Tap({-4.f, -3.f});
  }
  Vector2 Middle() { return game->target()->transform().localPosition2D(); }
  /// Steps until the shot is re-armed (true), within `seconds` of frames at the current speed.
  bool UntilRearmed(float seconds = 10.f) {
    return tw.StepUntil([this] { return game->canClickNow(); }, static_cast<int>(seconds / kFrame));
  }
  std::vector<std::string> Sounds() {
    rig.sounds()->Scan();
    return rig.sounds()->sounds();
  }
  int ParkedOn(int slot) { return game->slot(slot)->transform().childCount(); }
};

// ---------------------------------------------------------------- rings

TEST(ArcheryRings, ABorderCountsForTheInnerRing) {
  struct Case {
    float d;
    int points;
    const char* colour;  // none for white
    bool prizes;
  } cases[] = {
      {0.f, 250, "#FFFF7F", true},     {0.312f, 250, "#FFFF7F", true}, {0.3121f, 160, "#FF857A", true},
      {0.547f, 160, "#FF857A", true},  {0.5471f, 80, "#84E2F3", false}, {0.781f, 80, "#84E2F3", false},
      {0.7811f, 40, "#DEDEDE", false}, {1.015f, 40, "#DEDEDE", false}, {1.0151f, 20, nullptr, false},
      {1.33f, 20, nullptr, false},     {1.3301f, 0, nullptr, false},    {4.f, 0, nullptr, false},
  };
  for (const Case& c : cases) {
    const ArcheryRing r = ArcheryRingAt(c.d);
    EXPECT_EQ(r.points, c.points) << c.d;
    EXPECT_EQ(r.winsPrizes, c.prizes) << c.d;
    if (c.points > 0) {
      EXPECT_EQ(r.colour, c.colour ? HtmlColor(c.colour) : Color::white()) << c.d;
    }
  }
}

// ---------------------------------------------------------------- tutorial and play

TEST_F(ArcheryFixture, TheTutorialHandsOverToAimingWithAWanderingReticleAndAClock) {
  EXPECT_EQ(game->GameState(), "Tutorial");
  const Vector3 before = game->aim()->transform().localPosition;
  rig.StepFrames(5);
  rig.Tap({0.f, 0.f});
  EXPECT_EQ(game->arrow(), nullptr);  // taps during the tutorial do nothing
  EXPECT_FALSE(game->canClickNow());
  EXPECT_EQ(game->aim()->transform().localPosition, before);  // the reticle stands still
  EXPECT_EQ(TextAt(*game, "Canvas/WindVal"), "");

  Play();
  EXPECT_TRUE(game->canClickNow());
  EXPECT_TRUE(game->transform().FindChild("Canvas/CountDown")->activeSelf());
  EXPECT_EQ(TextAt(*game, "Canvas/CountDown/Count"), "20");
  EXPECT_NE(TextAt(*game, "Canvas/WindVal"), "");
  EXPECT_EQ(TextAt(*game, "Canvas/WindVal"), TextAt(*game, "Canvas/WindValFill"));
  const Vector3 start = game->aim()->transform().localPosition;
  rig.AdvanceSeconds(0.5f);
  const Vector3 p = game->aim()->transform().localPosition;
  EXPECT_NE(p, start);
  EXPECT_GE(p.x, Archery::kAimMinX);
  EXPECT_LE(p.x, Archery::kAimMaxX);
  EXPECT_GE(p.y, Archery::kAimMinY);
  EXPECT_LE(p.y, Archery::kAimMaxY);
  // The reticle and the game's sprites are drawn on the screen's layer.
  EXPECT_EQ(game->aim()->GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
  EXPECT_EQ(game->aim()->GetComponent<SpriteRenderer>()->sortingOrder, Archery::kAimOrder);
  EXPECT_EQ(game->target()->GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
}

TEST_F(ArcheryFixture, ABullseyeScores250AndTheShotIsReArmedAfterTheResult) {
  Play();
  Shoot(Middle());
  GameObject* arrow = game->arrow();
  ASSERT_NE(arrow, nullptr);
  // Loosed from the bottom below the reticle, not from where the finger went down.
  EXPECT_FLOAT_EQ(arrow->transform().localPosition.x, Middle().x);
  // Its flight's first step is made in the frame of the tap.
  EXPECT_NEAR(arrow->transform().localPosition.y, Archery::kArrowStartY + 3.75f * kFrame, 1e-4f);
  EXPECT_EQ(arrow->GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
  EXPECT_EQ(arrow->GetComponent<SpriteRenderer>()->sortingOrder, Archery::kArrowOrder);
  EXPECT_TRUE(game->firing());
  EXPECT_FALSE(game->canClickNow());
  EXPECT_FALSE(game->aim()->activeSelf());

  // Taps during the flight change nothing.
  rig.StepFrames(10);
  EXPECT_GT(arrow->transform().localPosition.y, Archery::kArrowStartY);
  rig.Tap({0.f, 0.f});
  EXPECT_EQ(game->arrow(), arrow);

  // The arrow sticks for half a second before its points count.
  ASSERT_TRUE(tw.StepUntil([&] { return Occurrences(Sounds(), "arrowhit") == 1; }, 600));
  EXPECT_EQ(game->arrowSprites().size(), 12u);
  const Sprite* landed = arrow->GetComponent<SpriteRenderer>()->sprite;
  const auto& sheet = game->arrowSprites();
  EXPECT_NE(std::find(sheet.begin() + Archery::kFirstLandingFrame, sheet.begin() + Archery::kLandingFrameEnd, landed),
            sheet.begin() + Archery::kLandingFrameEnd);
  EXPECT_TRUE(rig.gl().scores.empty());
  rig.AdvanceSeconds(0.6f);
  EXPECT_EQ(rig.gl().scores, std::vector<int>{250});
  rig.Tap({0.f, 0.f});  // while the result shows
  EXPECT_FALSE(game->canClickNow());

  ASSERT_TRUE(UntilRearmed());
  EXPECT_FALSE(game->firing());
  EXPECT_TRUE(game->aim()->activeSelf());
  EXPECT_EQ(game->arrow(), nullptr);
  EXPECT_EQ(game->GetLives(), 3);
  EXPECT_EQ(Occurrences(Sounds(), "loosearrow"), 1);
  EXPECT_EQ(TextAt(*game, "Canvas/CountDown/Count"), "20");
}

TEST_F(ArcheryFixture, TheWindCarriesTheArrowSidewaysByAFixedStepPerFrame) {
  Play();
  Shoot(Middle(), 3.f);
  rig.StepFrames(60);
  // 3 / 3.5 x 0.015 per frame, starting in the frame of the shot.
  EXPECT_NEAR(game->arrow()->transform().localPosition.x - Middle().x, 61.f * 3.f / 3.5f * 0.015f, 1e-3f);
}

struct WindCase {
  float wind;
  const char* shown;
  float flagScale;
};

class ArcheryWind : public ArcheryFixture, public ::testing::WithParamInterface<WindCase> {};

TEST_P(ArcheryWind, TheFlagPointsWithTheWindAndTheTextsShowItsStrength) {
  Play();
  game->SetWind(GetParam().wind);
  EXPECT_EQ(TextAt(*game, "Canvas/WindVal"), GetParam().shown);
  EXPECT_EQ(TextAt(*game, "Canvas/WindValFill"), GetParam().shown);
  EXPECT_EQ(game->flag()->transform().localScale.x, GetParam().flagScale);
  EXPECT_EQ(game->flag()->transform().localScale.y, 1.f);
  auto* animator = game->flag()->GetComponent<Animator>();
  EXPECT_FLOAT_EQ(animator->GetFloat("WaveSpeed"), GetParam().wind / 3.f);
  EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Wave"));
}

INSTANTIATE_TEST_SUITE_P(Table, ArcheryWind,
                         ::testing::Values(WindCase{0.f, "0", 1.f}, WindCase{3.f, "10", 1.f}, WindCase{-3.f, "10", -1.f},
                                           WindCase{2.25f, "8", 1.f},   // 7.5 rounds to even
                                           WindCase{-0.75f, "2", -1.f},  // 2.5 rounds to even
                                           WindCase{-0.01f, "0", -1.f}));

// ---------------------------------------------------------------- landings

struct LandingCase {
  const char* name;
  float d;  // from the middle, sideways
  int points;
  int livesAfter;
};

class ArcheryLanding : public ArcheryFixture, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(ArcheryLanding, WhereTheArrowEndsDecidesThePointsOrBreaksIt) {
  const LandingCase& c = GetParam();
  Play();
  Shoot(Middle());
  rig.StepFrames(2);
  game->LandAt(Middle() + Vector2{c.d, 0.f});
  ASSERT_TRUE(UntilRearmed());
  EXPECT_EQ(rig.gl().scores, c.points ? std::vector<int>{c.points} : std::vector<int>{});
  EXPECT_EQ(game->GetLives(), c.livesAfter);
  EXPECT_EQ(ParkedOn(2), c.points ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ArcheryLanding,
                         ::testing::Values(LandingCase{"Middle", 0.f, 250, 3}, LandingCase{"YellowBorder", 0.312f, 250, 3},
                                           LandingCase{"RedBorder", 0.547f, 160, 3}, LandingCase{"Blue", 0.7f, 80, 3},
                                           LandingCase{"GreyBorder", 1.015f, 40, 3}, LandingCase{"WhiteBorder", 1.33f, 20, 3},
                                           LandingCase{"Beyond", 1.34f, 0, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ArcheryFixture, AnArrowWideOfTheMiddleWithAQuarterOfTheFallLeftBreaksThere) {
  Play();
  // 1.3 to the side: it would still have scored 20 on landing, but the mid-fall test comes first.
  Shoot(Middle() + Vector2{1.3f, 0.f});
  ASSERT_TRUE(tw.StepUntil([&] { return game->GetLives() == 2; }, 600));
  GameObject* arrow = game->arrow();
  ASSERT_NE(arrow, nullptr);
  EXPECT_GT(arrow->transform().localPosition.y, Middle().y);  // broken before it came down
  EXPECT_EQ(arrow->GetComponent<SpriteRenderer>()->sprite, game->arrowSprites()[Archery::kBrokenFrame]);
  EXPECT_EQ(Occurrences(Sounds(), "lostlife"), 1);
  ASSERT_TRUE(UntilRearmed());
  EXPECT_TRUE(rig.gl().scores.empty());
  // The broken arrow flew to slot 2, the first loss's place in the lives display.
  ASSERT_EQ(ParkedOn(2), 1);
  EXPECT_EQ(&game->slot(2)->transform().GetChild(0)->gameObject(), arrow);
  EXPECT_LE(arrow->transform().localPosition.magnitude(), 0.15f + 5.f * kFrame + 1e-4f);
  EXPECT_EQ(ParkedOn(1) + ParkedOn(0), 0);
}

TEST_F(ArcheryFixture, TheMidFallTestLetsACloseArrowThrough) {
  Play();
  Shoot(Middle());
  rig.StepFrames(2);
  EXPECT_FALSE(game->MidFallTest(Middle() + Vector2{1.25f, 0.f}));
  EXPECT_TRUE(game->MidFallTest(Middle() + Vector2{1.26f, 0.f}));
}

// ---------------------------------------------------------------- the shot clock

TEST_F(ArcheryFixture, TheHurryWarningComesOncePerClockWhenTheCountReachesEight) {
  Play();
  rig.AdvanceSeconds(11.9f);
  EXPECT_EQ(TextAt(*game, "Canvas/CountDown/Count"), "9");
  EXPECT_EQ(Occurrences(Sounds(), "Warning"), 0);
  rig.AdvanceSeconds(0.2f);
  EXPECT_EQ(TextAt(*game, "Canvas/CountDown/Count"), "8");
  EXPECT_EQ(TextAt(*game, "Canvas/MainText/Text"), "Hurry Up");
  EXPECT_EQ(Occurrences(Sounds(), "Warning"), 1);
  rig.AdvanceSeconds(7.5f);
  EXPECT_EQ(Occurrences(Sounds(), "Warning"), 1);
  EXPECT_EQ(game->GetLives(), 3);
  // The clock runs out: a life, a broken arrow on slot 2, and a fresh clock with its own warning.
  rig.AdvanceSeconds(0.5f);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(ParkedOn(2), 1);
  EXPECT_TRUE(game->canClickNow());
  EXPECT_TRUE(game->aim()->activeSelf());
  EXPECT_EQ(TextAt(*game, "Canvas/CountDown/Count"), "20");
  rig.AdvanceSeconds(12.5f);
  EXPECT_EQ(Occurrences(Sounds(), "Warning"), 2);
}

TEST_F(ArcheryFixture, TheClockStopsForAFlightAndStartsAfreshAfterIt) {
  Play();
  rig.AdvanceSeconds(5.f);
  const float fill = game->transform().FindComponent<Image>("Canvas/CountDown/CountCircle")->fillAmount;
  EXPECT_NEAR(fill, 0.75f, 0.01f);
  Shoot(Middle());
  rig.AdvanceSeconds(1.f);
  EXPECT_EQ(TextAt(*game, "Canvas/CountDown/Count"), "15");
  ASSERT_TRUE(UntilRearmed());
  EXPECT_EQ(TextAt(*game, "Canvas/CountDown/Count"), "20");
}

// ---------------------------------------------------------------- lives

struct LossCase {
  const char* name;
  bool byTimeout[3];
};

class ArcheryLosses : public ArcheryFixture, public ::testing::WithParamInterface<LossCase> {};

TEST_P(ArcheryLosses, ThreeLostArrowsFillTheSlotsAndEndTheRunOnce) {
  Play();
  for (int i = 0; i < 3; ++i) {
    if (GetParam().byTimeout[i]) {
      rig.AdvanceSeconds(20.1f);
    } else {
      Shoot({Archery::kAimMaxX, Archery::kAimMinY});
      ASSERT_TRUE(UntilRearmed()) << i;
    }
    EXPECT_EQ(game->GetLives(), 2 - i) << i;
    EXPECT_EQ(ParkedOn(2 - i), 1) << i;  // the loss that leaves n lives parks on slot n
    EXPECT_EQ(rig.gl().gameOvers, i == 2 ? 1 : 0) << i;
  }
  EXPECT_TRUE(game->canClickNow());  // re-armed as well
  for (int s = 0; s < 3; ++s) EXPECT_EQ(ParkedOn(s), 1) << s;
  EXPECT_EQ(Occurrences(Sounds(), "lostlife"), 3);
  rig.AdvanceSeconds(1.f);
  EXPECT_EQ(rig.gl().gameOvers, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ArcheryLosses,
                         ::testing::Values(LossCase{"Timeouts", {true, true, true}}, LossCase{"Breaks", {false, false, false}},
                                           LossCase{"BreakThenTimeouts", {false, true, true}},
                                           LossCase{"TimeoutsThenBreak", {true, true, false}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ArcheryFixture, ATimeoutAfterABreakKeepsTheParkedArrow) {
  Play();
  Shoot({Archery::kAimMaxX, Archery::kAimMinY});
  ASSERT_TRUE(UntilRearmed());
  ASSERT_EQ(ParkedOn(2), 1);
  rig.AdvanceSeconds(20.1f);
  EXPECT_EQ(ParkedOn(2), 1);
  EXPECT_EQ(ParkedOn(1), 1);
}

TEST_F(ArcheryFixture, AnExtraLifeTakesBackTheLatestBrokenArrow) {
  Play();
  rig.AdvanceSeconds(20.1f);
  rig.AdvanceSeconds(20.1f);
  ASSERT_EQ(game->GetLives(), 1);
  ASSERT_TRUE(game->flashLifeWarningCR);
  rig.AdvanceSeconds(0.5f);

  game->ExtraLife();  // at 1 life: the arrow on slot 1 goes and the last-life flash stops
  rig.StepFrames(1);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(ParkedOn(1), 0);
  EXPECT_EQ(ParkedOn(2), 1);
  EXPECT_FALSE(game->flashLifeWarningCR);
  EXPECT_EQ(rig.lifeWarning()->color, Color::clear());

  game->ExtraLife();  // at 2 lives: the arrow on slot 2 goes
  rig.StepFrames(1);
  EXPECT_EQ(game->GetLives(), 3);
  EXPECT_EQ(ParkedOn(2), 0);

  game->ExtraLife();  // at 3 lives there is nothing to take back: nothing changes
  rig.StepFrames(1);
  EXPECT_EQ(game->GetLives(), 3);
}

TEST_F(ArcheryFixture, LossesAfterTheRunIsLostCostNothingMore) {
  Play();
  for (int i = 0; i < 3; ++i) rig.AdvanceSeconds(20.1f);
  ASSERT_EQ(game->GetLives(), 0);
  // The run has not taken the game away yet: another timeout and a break find no life to lose.
  rig.AdvanceSeconds(20.1f);
  Shoot({Archery::kAimMaxX, Archery::kAimMinY});
  ASSERT_TRUE(UntilRearmed());
  EXPECT_EQ(game->GetLives(), 0);
  EXPECT_EQ(Occurrences(Sounds(), "lostlife"), 3);
  EXPECT_EQ(ParkedOn(0), 3);
}

// ---------------------------------------------------------------- long frames

struct SpeedCase {
  const char* name;
  float timeScale;
  bool wide;
};

class ArcheryLongFrames : public ArcheryFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(ArcheryLongFrames, EveryFlightEndsWhateverTheFrameStep) {
  const SpeedCase& c = GetParam();
  Play();
  Time::timeScale = c.timeScale;
  Shoot(c.wide ? Vector2{Archery::kAimMaxX, Archery::kAimMinY} : Middle());
  ASSERT_TRUE(UntilRearmed(20.f));
  EXPECT_EQ(static_cast<int>(rig.gl().scores.size()) + (3 - game->GetLives()), 1);
  if (c.wide) {
    ASSERT_EQ(ParkedOn(2), 1);
    const float step = 5.f * kFrame * c.timeScale;
    EXPECT_LE(game->slot(2)->transform().GetChild(0)->localPosition.magnitude(), 0.15f + step + 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ArcheryLongFrames,
                         ::testing::Values(SpeedCase{"Normal", 1.f, false}, SpeedCase{"NormalWide", 1.f, true},
                                           SpeedCase{"Fast", 5.f, false}, SpeedCase{"FastWide", 5.f, true},
                                           SpeedCase{"VeryFast", 20.f, false}, SpeedCase{"VeryFastWide", 20.f, true},
                                           SpeedCase{"Extreme", 60.f, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- prizes

TEST_F(ArcheryFixture, APrizeAskedForWhileAimingWaitsForTheNextArrow) {
  Play();
  game->SpawnCoin("");
  rig.StepFrames(5);
  EXPECT_TRUE(game->spawnCoinCR);
  EXPECT_EQ(game->carrier()->transform().childCount(), 0);
  EXPECT_FALSE(game->highlight()->activeSelf());
  Shoot(Middle());
  rig.StepFrames(1);
  ASSERT_NE(game->spawnedCoin.Get(), nullptr);
  EXPECT_FALSE(game->spawnCoinCR);
  EXPECT_EQ(game->spawnedCoin->name, "Coin");
  EXPECT_EQ(game->spawnedCoin->transform().parent(), &game->carrier()->transform());
  EXPECT_EQ(game->spawnedCoin->transform().localPosition, Vector3(0.f, 0.f, 0.f));
  EXPECT_TRUE(game->highlight()->activeSelf());
  EXPECT_EQ(Occurrences(Sounds(), "coinspawn"), 1);
  for (SpriteRenderer* s : game->spawnedCoin->GetComponentsInChildren<SpriteRenderer>(true)) {
    EXPECT_EQ(s->sortingLayerName, "TV3");
    EXPECT_EQ(s->sortingOrder, Archery::kPrizeOrder);
  }
  // One asked for during the flight is placed at once, beside the coin.
  game->SpawnPowerup("Slow");
  EXPECT_FALSE(game->spawnPowerCR);
  ASSERT_NE(game->spawnedPower.Get(), nullptr);
  EXPECT_EQ(game->spawnedPower->name, "Slow");
  EXPECT_EQ(game->spawnedCoin->transform().localPosition, Vector3(-0.3f, 0.f, 0.f));
  EXPECT_EQ(game->spawnedPower->transform().localPosition, Vector3(0.3f, 0.f, 0.f));
  // A second request while the slots are full is dropped.
  game->SpawnPowerup("Points");
  EXPECT_FALSE(game->spawnPowerCR);
}

TEST_F(ArcheryFixture, APowerUpFirstStillSitsRightOfTheCoin) {
  Play();
  Shoot(Middle());
  game->SpawnPowerup("Points");
  game->SpawnCoin("");
  EXPECT_EQ(game->spawnedCoin->transform().localPosition, Vector3(-0.3f, 0.f, 0.f));
  EXPECT_EQ(game->spawnedPower->transform().localPosition, Vector3(0.3f, 0.f, 0.f));
}

struct PrizeCase {
  const char* name;
  const char* powerup;  // none for a coin
  const char* fake;     // "fake" for a bonus coin
  float landing;        // from the middle
  std::vector<std::string> calls;
};

class ArcheryPrize : public ArcheryFixture, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(ArcheryPrize, IsWonByALandingNearTheMiddleAndMissedByAnyOther) {
  const PrizeCase& c = GetParam();
  Play();
  Shoot(Middle());
  if (c.powerup) {
    game->SpawnPowerup(c.powerup);
  } else {
    game->SpawnCoin(c.fake);
  }
  ASSERT_EQ(game->carrier()->transform().childCount(), 1);
  rig.gl().calls.clear();
  rig.StepFrames(2);
  game->LandAt(Middle() + Vector2{c.landing, 0.f});
  rig.StepFrames(1);
  std::vector<std::string> prizeCalls;
  for (const std::string& call : rig.gl().calls)
    if (call.rfind("AddScore", 0) != 0 && call != "GameOver") prizeCalls.push_back(call);
  EXPECT_EQ(prizeCalls, c.calls);
  EXPECT_EQ(game->carrier()->transform().childCount(), 0);
  EXPECT_EQ(game->spawnedCoin.Get(), nullptr);
  EXPECT_EQ(game->spawnedPower.Get(), nullptr);
  EXPECT_EQ(game->coinFake, "");
  EXPECT_FALSE(game->highlight()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArcheryPrize,
    ::testing::Values(PrizeCase{"CoinWon", nullptr, "", 0.547f, {"CollectCoin"}},
                      PrizeCase{"CoinMissed", nullptr, "", 0.548f, {"MissedCoin"}},
                      PrizeCase{"CoinMissedByABreak", nullptr, "", 2.f, {"MissedCoin"}},
                      PrizeCase{"BonusCoinWon", nullptr, "fake", 0.1f, {"FakeCollect"}},
                      PrizeCase{"BonusCoinMissed", nullptr, "fake", 1.f, {}},
                      PrizeCase{"LifeWon", "Life", "", 0.f, {"StartPowerup(Life)"}},
                      PrizeCase{"LifeMissed", "Life", "", 0.9f, {"MissedPowerup"}},
                      PrizeCase{"SlowWon", "Slow", "", 0.3f, {"StartPowerup(Slow)"}},
                      PrizeCase{"SlowMissed", "Slow", "", 1.2f, {"MissedPowerup"}},
                      PrizeCase{"PointsWon", "Points", "", 0.5f, {"StartPowerup(Points)"}},
                      PrizeCase{"PointsMissed", "Points", "", 0.6f, {"MissedPowerup"}},
                      PrizeCase{"CoinBagWon", "CoinBag", "", 0.f, {"StartPowerup(CoinBag)"}},
                      PrizeCase{"CoinBagMissed", "CoinBag", "", 3.f, {"MissedPowerup"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ArcheryFixture, PrizesAreMissedWhenAnArrowBreaksMidFallOrTheClockRunsOut) {
  Play();
  Shoot({Archery::kAimMaxX, Archery::kAimMinY});
  game->SpawnCoin("");
  game->SpawnPowerup("Life");
  ASSERT_TRUE(UntilRearmed());
  EXPECT_EQ(rig.gl().missedCoins, 1);
  EXPECT_EQ(rig.gl().missedPowerups, 1);
  EXPECT_EQ(game->carrier()->transform().childCount(), 0);

  // Asked for now, placed with the next arrow; a clock that runs out before then misses nothing,
  // and one that runs out while the prize waits for no arrow cannot miss it either.
  game->SpawnCoin("");
  rig.AdvanceSeconds(20.1f);
  EXPECT_EQ(rig.gl().missedCoins, 1);
  EXPECT_TRUE(game->spawnCoinCR);
  Shoot(Middle());
  rig.StepFrames(1);
  ASSERT_NE(game->spawnedCoin.Get(), nullptr);
  ASSERT_TRUE(UntilRearmed());
  EXPECT_EQ(rig.gl().coinsCollected, 1);

  // One asked for while a result shows is placed at once and stays through the aiming; the clock
  // running out misses it.
  Shoot(Middle());
  ASSERT_TRUE(tw.StepUntil([&] { return Occurrences(Sounds(), "arrowhit") == 2; }, 600));
  game->SpawnPowerup("Slow");
  ASSERT_NE(game->spawnedPower.Get(), nullptr);
  ASSERT_TRUE(UntilRearmed());
  EXPECT_NE(game->spawnedPower.Get(), nullptr);
  rig.AdvanceSeconds(20.1f);
  EXPECT_EQ(rig.gl().missedPowerups, 2);
  EXPECT_EQ(game->spawnedPower.Get(), nullptr);
  EXPECT_FALSE(game->highlight()->activeSelf());
}

// ---------------------------------------------------------------- the picture

TEST_F(ArcheryFixture, PicturesOfAFlightAndALandingAreWritten) {
  rig.DrawThisScreen();
  Play();
  rig.AdvanceSeconds(20.1f);  // one broken arrow on its slot
  game->SpawnCoin("");
  game->SpawnPowerup("Points");
  Shoot(Middle() + Vector2{0.4f, 0.2f}, 2.f);
  rig.AdvanceSeconds(0.45f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "archery.png"), "");
  ASSERT_TRUE(tw.StepUntil([&] { return Occurrences(Sounds(), "arrowhit") == 1; }, 600));
  rig.AdvanceSeconds(0.55f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "archery_landed.png"), "");
}

TEST_F(ArcheryFixture, TheOverlayHidesTheWindAndTheHurryWarningStandsClearOfAMirroredFlag) {
  rig.DrawThisScreen();
  // In place of the fixture's game, one with a tutorial that lasts.
  Destroy(&game->gameObject());
  rig.StepFrames(1);
  rig.gl().tutorialTime = 3;
  game = static_cast<Archery*>(rig.Place("Archery"));
  rig.AdvanceSeconds(1.f);
  // Every label of the game's canvas but the overlay's own draws below the overlay's card.
  for (const char* path : {"Canvas/WindLabel", "Canvas/WindVal"}) {
    const Canvas* own = game->transform().FindComponent<Canvas>(path);
    ASSERT_NE(own, nullptr) << path;
    EXPECT_TRUE(own->overrideSorting) << path;
    EXPECT_LT(own->sortingOrder, Game::kTutorialOrder) << path;
  }
  // The title and instructions stand on a white plate, whatever colour the card is tinted.
  const SpriteRenderer* plate = game->transform().FindComponent<SpriteRenderer>("Tutorial/TextPanel");
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->color, Color::white());
  EXPECT_GT(plate->sortingOrder, game->transform().FindComponent<SpriteRenderer>("Tutorial/BG")->sortingOrder);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "archery_tutorial.png"), "");

  ASSERT_TRUE(rig.SkipTutorial());
  // The reticle starts away from the middle: an instant first shot is no bullseye.
  EXPECT_GT(Vector2::Distance(game->aim()->transform().localPosition2D(), Middle()), 0.781f);
  rig.AdvanceSeconds(20.1f);  // one broken arrow on its slot
  game->SetWind(-3.f);
  rig.AdvanceSeconds(12.3f);  // the hurry warning, the icon at full strength
  EXPECT_EQ(TextAt(*game, "Canvas/MainText/Text"), "Hurry Up");
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "archery_hurry.png"), "");
}

}  // namespace
}  // namespace qv
