/*
 * Plays the bird game on a test screen through taps and stepped time, then checks lanes, cloud and
 * duck waves, prizes, lives and the painted screen. Most tests first skip the tutorial, step until
 * a wave stands, and read the blocked lanes off the live clouds and ducks, so they hold whichever
 * wave the game picks. Parameterized fixtures repeat one scenario over a table of lanes, cloud
 * positions or prize outcomes. A separate fixture runs the game on two screens at once and records
 * contacts that cross between them. Time::timeScale is shared by all of it, so whoever raises it
 * sets it back to 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/ui/text.h"
#include "games/arcade/take_flight/take_flight.h"
#include "testing/run/prize_kinds.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

constexpr float kFastScale = 4.f;  // waves are long; the searches for one run the game faster

// Helpers for steering and for reading the current wave. They are void or return plain values, so
// a failed ASSERT inside one ends only that helper and the calling test runs on.
class TakeFlightTest : public GameOnScreenTest<Bird> {
 protected:
  TakeFlightTest() : GameOnScreenTest(RegisterTakeFlightGame, "Take Flight", 0) {}

  void StartPlay() { ASSERT_TRUE(rig.SkipTutorial()); }
  // The lane tests compare local x, the same space as Bird::kLaneX, so it stays valid wherever the
  // game's root stands.
  float BirdX() const { return game->birdObject()->transform().localPosition.x; }
  /// Taps lane 0, 1 or 2 and flies there.
  void FlyTo(int lane) {
    // The lane here is an index from 0 to 2 into kLaneX, while laneChosen() counts from -1 to 1.
    rig.Tap({Bird::kLaneX[static_cast<size_t>(lane)], 0.f});
    // Exact equality works because the bird stops on the lane's own value. The longest flight, 5.8
    // units at about 2.5 a second, takes some 2.3 seconds, inside the limit of 3.
    ASSERT_TRUE(tw.StepUntil([&] { return BirdX() == Bird::kLaneX[static_cast<size_t>(lane)]; }, Frames(3.f)));
  }
  /// The lanes a cloud of the current wave blocks.
  std::vector<bool> Blocked() const {
    // One entry per lane from left to right; with no wave on the screen all three stay false.
    std::vector<bool> blocked(3, false);
    // The 1.6 limit tells both cloud sizes apart. A small cloud stands on its lane, distance 0,
    // with its neighbours 2.9 away; a big one stands at a lane edge, roughly midway, so two lanes
    // fall within 1.6 and the third is over 2.9 away.
    for (const Ref<GameObject>& c : game->clouds())
      for (int lane = 0; lane < 3; ++lane)
        if (std::fabs(c->transform().localPosition.x - Bird::kLaneX[static_cast<size_t>(lane)]) < 1.6f)
          blocked[static_cast<size_t>(lane)] = true;
    // Ducks rise exactly in a lane, so they are matched by equality instead of by distance.
    for (const Ref<GameObject>& d : game->ducks())
      for (int lane = 0; lane < 3; ++lane)
        if (d->transform().localPosition.x == Bird::kLaneX[static_cast<size_t>(lane)]) blocked[static_cast<size_t>(lane)] = true;
    return blocked;
  }
  // Gives the leftmost free lane, or -1 when all are blocked. FlyTo must not get -1, since it
  // would become a huge index. With no wave standing the answer is 0.
  int FreeLane() const {
    const std::vector<bool> b = Blocked();
    for (int lane = 0; lane < 3; ++lane)
      if (!b[static_cast<size_t>(lane)]) return lane;
    return -1;
  }
  // The counterpart of FreeLane: -1 means that no wave stands yet, so call it only after a frame
  // has placed one.
  int BlockedLane() const {
    const std::vector<bool> b = Blocked();
    for (int lane = 0; lane < 3; ++lane)
      if (b[static_cast<size_t>(lane)]) return lane;
    return -1;
  }
  /// Plays on, fast and out of every wave's way, until a wave of ducks is announced.
  bool UntilDuckWave() {
    // The scale speeds up the waiting only; it is put back on the single way out below, because
    // the callers measure seconds.
    Time::timeScale = kFastScale;
    bool found = false;
    // At most 40 cloud waves are dodged, so a game that never sends ducks fails the caller's
    // assertion instead of hanging.
    for (int i = 0; i < 40 && !found; ++i) {
      found = tw.StepUntil([&] { return !game->ducks().empty() || !game->clouds().empty(); }, Frames(60.f));
      if (!game->ducks().empty()) break;
      // Clouds also satisfied the wait above, so the flag is cleared to keep the loop going until
      // ducks come.
      found = false;
      const int lane = FreeLane();
      if (lane >= 0) FlyTo(lane);
      tw.StepUntil([&] { return game->clouds().empty(); }, Frames(60.f));
    }
    Time::timeScale = 1.f;
    // Asks the game itself and not the flag, so a wait that ran out also gives the right answer.
    return !game->ducks().empty();
  }
};

// ---------------------------------------------------------------- start and lanes

TEST_F(TakeFlightTest, TutorialHandsOverToTheFirstCloudWaveAndTapsSteerFromTheStart) {
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GameState(), "Tutorial");
  // 4.0 lies in the right lane. From the middle the bird needs 2.9 / 2.5 = 1.16 seconds, so 1.5 is
  // enough to arrive.
  rig.Tap({4.f, 0.f});
  rig.AdvanceSeconds(1.5f);
  EXPECT_FLOAT_EQ(BirdX(), 2.9f) << "the bird answers taps during the tutorial";
  EXPECT_TRUE(game->clouds().empty());
  const float skyY = game->transform().FindChild("BG1")->transform().localPosition.y;
  StartPlay();
  EXPECT_TRUE(game->gameStartedNow());
  tw.StepFrames(2);
  EXPECT_TRUE(game->waveInProgress());
  EXPECT_FALSE(game->clouds().empty()) << "the first wave is clouds";
  EXPECT_EQ(game->cloudWavesSinceDucks(), 1);
  // Prizes wait until the clouds have stood for kCloudStandTime and then fallen for
  // kCloudPrizeDelay.
  EXPECT_FALSE(game->canSpawnPowerNow());
  rig.AdvanceSeconds(1.f);
  EXPECT_LT(game->transform().FindChild("BG1")->transform().localPosition.y, skyY);
}

// A tap at x and the lane it must choose: -1 left, 0 middle, 1 right.
struct LaneCase {
  const char* label;
  float x;
  int lane;
};
// GoogleTest finds this by argument lookup and prints the label in failures instead of the
// struct's raw bytes.
void PrintTo(const LaneCase& c, std::ostream* os) { *os << c.label; }

class TakeFlightLanes : public TakeFlightTest, public ::testing::WithParamInterface<LaneCase> {};

// The choice is checked right after the tap and the arrival after two seconds, so a wrong lane and
// a wrong flight fail separately. Adding 1 turns -1..1 into an index of kLaneX.
TEST_P(TakeFlightLanes, ATapChoosesTheLaneUnderIt) {
  const LaneCase& c = GetParam();
  rig.Tap({c.x, -3.f});
  EXPECT_EQ(game->laneChosen(), c.lane);
  rig.AdvanceSeconds(2.f);
  EXPECT_FLOAT_EQ(BirdX(), Bird::kLaneX[static_cast<size_t>(c.lane + 1)]);
}

// Both edges belong to the middle lane: a tap at exactly kLaneEdge gives 0, while 1.41, just past
// it, gives 1.
INSTANTIATE_TEST_SUITE_P(Taps, TakeFlightLanes,
                         ::testing::Values(LaneCase{"FarLeft", -4.5f, -1}, LaneCase{"JustLeft", -1.41f, -1},
                                           LaneCase{"LeftEdgeIsMiddle", -Bird::kLaneEdge, 0},
                                           LaneCase{"RightEdgeIsMiddle", Bird::kLaneEdge, 0},
                                           LaneCase{"JustRight", 1.41f, 1}, LaneCase{"FarRight", 4.7f, 1}),
                         [](const auto& p) { return std::string(p.param.label); });

// At 2.5 units a second, half a second to the left reaches -1.25, and half a second back reaches
// 0. The last 1.2 seconds cover up to 3.0, enough for the remaining 2.9.
TEST_F(TakeFlightTest, TheBirdFliesAtItsSpeedAndANewTapRedirectsItMidway) {
  rig.Tap({-3.f, 0.f});
  rig.AdvanceSeconds(0.5f);
  EXPECT_NEAR(BirdX(), -1.25f, 0.05f);
  rig.Tap({3.f, 0.f});
  rig.AdvanceSeconds(0.5f);
  EXPECT_NEAR(BirdX(), 0.f, 0.05f);
  // A tap for the lane it is already heading to changes nothing.
  rig.Tap({2.f, 0.f});
  rig.AdvanceSeconds(1.2f);
  EXPECT_FLOAT_EQ(BirdX(), 2.9f);
}

// ---------------------------------------------------------------- clouds

TEST_F(TakeFlightTest, ACloudWaveStandsFallsAndScoresOnceWhenItMissesTheBird) {
  StartPlay();
  tw.StepFrames(1);
  // Taken one frame after play starts, when the wave already stands; the tolerances of 0.03 below
  // absorb that frame.
  const float waveStart = Time::time;
  ASSERT_FALSE(game->clouds().empty());
  // Two small clouds never share a lane; a big one stands between two lanes.
  if (game->clouds().size() == 2) {
    EXPECT_NE(game->clouds()[0]->transform().localPosition.x, game->clouds()[1]->transform().localPosition.x);
  } else if (game->clouds()[0]->name.find("BigCloud") != std::string::npos) {
    EXPECT_NEAR(std::fabs(game->clouds()[0]->transform().localPosition.x), Bird::kLaneEdge, 1e-5f);
  }
  // Checked before the flight, while the clouds still stand at the top.
  for (const Ref<GameObject>& c : game->clouds()) EXPECT_FLOAT_EQ(c->transform().localPosition.y, Bird::kTopY);
  FlyTo(FreeLane());
  ASSERT_TRUE(tw.StepUntil([&] { return game->cloudsMovingNow(); }, Frames(4.f)));
  EXPECT_NEAR(Time::time - waveStart, Bird::kCloudStandTime, 0.03f);
  ASSERT_TRUE(tw.StepUntil([&] { return game->canSpawnPowerNow(); }, Frames(5.f)));
  EXPECT_NEAR(Time::time - waveStart, Bird::kCloudStandTime + Bird::kCloudPrizeDelay, 0.03f);
  ASSERT_TRUE(tw.StepUntil([&] { return game->clouds().empty(); }, Frames(40.f)));
  // One award for the whole wave, even when it has two clouds.
  EXPECT_EQ(rig.gl().Count("AddScore(100)"), 1);
  EXPECT_EQ(game->GetLives(), 3);
  // The next wave follows at once.
  tw.StepFrames(1);
  EXPECT_TRUE(game->waveInProgress());
}

TEST_F(TakeFlightTest, ACloudInTheBirdsLaneWarnsOnceThenCostsOneLifeAndNoPoints) {
  StartPlay();
  tw.StepFrames(1);
  FlyTo(BlockedLane());
  // Forgets the sounds of the start and the flight, so the counts below belong to this wave alone.
  rig.sounds()->Clear();
  ASSERT_TRUE(tw.StepUntil([&] { return MainText() == "Watch Out!"; }, Frames(30.f)));
  EXPECT_EQ(Sounded("Warning"), 1);
  ASSERT_TRUE(tw.StepUntil([&] { return game->GetLives() < 3; }, Frames(30.f)));
  EXPECT_EQ(Sounded("lostlife"), 1);
  // It keeps touching the bird while it passes: still one life.
  ASSERT_TRUE(tw.StepUntil([&] { return game->clouds().empty(); }, Frames(40.f)));
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(rig.gl().Count("AddScore(100)"), 0);
  EXPECT_EQ(Sounded("Warning"), 1);
  // The egg "Egg1" is the first to fade.
  EXPECT_EQ(game->transform().FindComponent<SpriteRenderer>("Eggs/Egg1")->color, game->whiteFadeCol);
  EXPECT_EQ(game->transform().FindComponent<SpriteRenderer>("Eggs/Egg2")->color, Color::white());
}

// A cloud template put at cloudX on the bird's height, the bird's lane as an index from 0 to 2,
// and whether the two must touch.
struct ReachCase {
  const char* label;
  const char* cloud;
  float cloudX;
  int birdLane;
  bool touches;
};
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.label; }

class TakeFlightReach : public TakeFlightTest, public ::testing::WithParamInterface<ReachCase> {};

// Placing the cloud straight on the bird's height tests the collider sizes without waiting for a
// fall. A small cloud reaches 0.8 + 0.42 = 1.22, short of the next lane at 2.9. The big one
// reaches 4.0 / 2 + 0.42 = 2.42 sideways: past both lanes beside its edge, but not the third, over
// 2.9 away.
TEST_P(TakeFlightReach, ASmallCloudBlocksOneLaneAndTheBigOneTwo) {
  const ReachCase& c = GetParam();
  StartPlay();
  game->birdObject()->transform().localPosition.x = Bird::kLaneX[static_cast<size_t>(c.birdLane)];
  GameObject* cloud = Instantiate(c.cloud, &game->transform());
  ASSERT_NE(cloud, nullptr);
  cloud->transform().localPosition = {c.cloudX, game->birdObject()->transform().localPosition.y, 0.f};
  rig.AdvanceSeconds(0.1f);
  EXPECT_EQ(game->GetLives() < 3, c.touches);
}

INSTANTIATE_TEST_SUITE_P(
    Lanes, TakeFlightReach,
    ::testing::Values(ReachCase{"SmallOwnLane", "Prefabs/Bird/Clouds/Cloud1", -2.9f, 0, true},
                      ReachCase{"SmallNextLane", "Prefabs/Bird/Clouds/Cloud2", -2.9f, 1, false},
                      ReachCase{"SmallMiddleSpares", "Prefabs/Bird/Clouds/Cloud3", 0.f, 2, false},
                      ReachCase{"BigLeftCoversLeft", "Prefabs/Bird/BigCloud", -Bird::kLaneEdge, 0, true},
                      ReachCase{"BigLeftCoversMiddle", "Prefabs/Bird/BigCloud", -Bird::kLaneEdge, 1, true},
                      ReachCase{"BigLeftSparesRight", "Prefabs/Bird/BigCloud", -Bird::kLaneEdge, 2, false},
                      ReachCase{"BigRightSparesLeft", "Prefabs/Bird/BigCloud", Bird::kLaneEdge, 0, false}),
    [](const auto& p) { return std::string(p.param.label); });

// ---------------------------------------------------------------- ducks

TEST_F(TakeFlightTest, ADuckWaveIsAnnouncedLeavesOneLaneAndScoresWhenDodged) {
  StartPlay();
  ASSERT_TRUE(UntilDuckWave());
  // A duck wave sets the count of cloud waves back to 0.
  EXPECT_EQ(game->cloudWavesSinceDucks(), 0);
  ASSERT_EQ(game->ducks().size(), 2u);
  ASSERT_EQ(game->alerts().size(), 2u);
  // alerts()[i] and ducks()[i] belong together: each alert stands in the lane where its duck will
  // rise.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(game->alerts()[i]->transform().parent(), &game->transform()) << "the alerts belong to the game";
    EXPECT_FLOAT_EQ(game->alerts()[i]->transform().localPosition.y, Bird::kAlertY);
    EXPECT_EQ(game->alerts()[i]->transform().localPosition.x, game->ducks()[i]->transform().localPosition.x);
    EXPECT_FLOAT_EQ(game->ducks()[i]->transform().localPosition.y, Bird::kBottomY);
  }
  EXPECT_EQ(MainText(), "Watch Out!");
  // Two ducks in different lanes leave exactly one lane free.
  const int free = FreeLane();
  ASSERT_GE(free, 0);
  FlyTo(free);
  rig.AdvanceSeconds(2.f);
  EXPECT_EQ(game->alerts().size(), 0u) << "the alerts stand three seconds";
  EXPECT_FALSE(game->ducksMovingNow());
  rig.AdvanceSeconds(0.55f);
  EXPECT_TRUE(game->ducksMovingNow());
  rig.sounds()->Clear();
  ASSERT_TRUE(tw.StepUntil([&] { return game->ducks().empty(); }, Frames(5.f)));
  // Counted once for the pair, not once for each duck.
  EXPECT_EQ(rig.gl().Count("AddScore(200)"), 1);
  EXPECT_EQ(game->GetLives(), 3);
  rig.AdvanceSeconds(1.1f);
  EXPECT_EQ(Sounded("duck"), 2);
}

TEST_F(TakeFlightTest, ADuckInTheBirdsLaneCostsOneLife) {
  StartPlay();
  ASSERT_TRUE(UntilDuckWave());
  // Lives and score are read here, not assumed, because an unknown number of cloud waves has
  // already passed.
  const int lives = game->GetLives();
  const int scored = rig.gl().Count("AddScore(200)");
  FlyTo(BlockedLane());
  ASSERT_TRUE(tw.StepUntil([&] { return game->ducks().empty(); }, Frames(8.f)));
  EXPECT_EQ(game->GetLives(), lives - 1);
  EXPECT_EQ(rig.gl().Count("AddScore(200)"), scored);
}

TEST_F(TakeFlightTest, AGameRemovedDuringTheAnnouncementTakesItsAlertsAlong) {
  StartPlay();
  ASSERT_TRUE(UntilDuckWave());
  // A copy, since the game's own list goes away with the game; each Ref turns false once its
  // object is destroyed.
  std::vector<Ref<GameObject>> alerts = game->alerts();
  ASSERT_EQ(alerts.size(), 2u);
  game->DestroyGame();
  Destroy(&game->gameObject());
  // Destruction takes effect as the frame is stepped, so the check must come after it.
  tw.StepFrames(1);
  for (const Ref<GameObject>& a : alerts) EXPECT_FALSE(a) << "an alert outlived its game";
  // Keeps the loop below from passing merely because the screen has no children to look at.
  EXPECT_EQ(rig.screen().transform().childCount() > 0, true);
  for (int i = 0; i < rig.screen().transform().childCount(); ++i)
    EXPECT_EQ(rig.screen().transform().GetChild(i)->gameObject().name.find("Alert"), std::string::npos);
}

// ---------------------------------------------------------------- prizes

class TakeFlightPrize : public TakeFlightTest, public ::testing::WithParamInterface<PrizeOutcome> {};

TEST_P(TakeFlightPrize, FallsDownALaneAndIsTakenByTheBirdOrMissedBelowIt) {
  const PrizeOutcome& c = GetParam();
  rig.gl().applyLife = false;
  AskFor(*game, c.kind);
  StartPlay();
  // Drops the calls made before play, so the outcome is judged only by what the prize itself
  // brings about.
  rig.gl().calls.clear();
  rig.AdvanceSeconds(2.f);
  // A reference to the game's slot, so it shows the prize as soon as the game fills it.
  const Ref<GameObject>& slot = SlotOf(*game, c.kind);
  EXPECT_FALSE(Game::Alive(slot)) << "not while the wave is young";
  ASSERT_TRUE(tw.StepUntil([&] { return Game::Alive(slot); }, Frames(10.f)));
  // Copied, so this very prize can be followed even after the slot is emptied.
  const Ref<GameObject> prize = slot;
  EXPECT_EQ(prize->name, PrizeName(c.kind));
  EXPECT_EQ(prize->transform().parent(), &game->transform());
  EXPECT_FLOAT_EQ(prize->transform().localPosition.y, Bird::kTopY);
  EXPECT_TRUE(DrawnOn(*prize, "TV1"));
  EXPECT_EQ(Sounded(c.kind.coin ? "coinspawn" : "powerup"), 1);
  EXPECT_TRUE(game->holdingBackWaves());
  // Just over the two seconds for which a placed prize holds back the next wave.
  rig.AdvanceSeconds(2.05f);
  EXPECT_FALSE(game->holdingBackWaves());

  const float x = prize->transform().localPosition.x;
  // The search has no bound: it relies on a prize starting at exactly one of the three lane
  // positions.
  int lane = 0;
  while (Bird::kLaneX[static_cast<size_t>(lane)] != x) ++lane;
  // To miss, the bird goes one lane on, wrapping round: lane 2 sends it to lane 0.
  FlyTo(c.won ? lane : (lane + 1) % 3);
  Time::timeScale = kFastScale;
  ASSERT_TRUE(tw.StepUntil([&] { return !Game::Alive(prize); }, Frames(30.f)));
  Time::timeScale = 1.f;
  EXPECT_FALSE(Game::Alive(slot));
  EXPECT_TRUE(Settled(rig, c));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TakeFlightPrize, ::testing::ValuesIn(AllPrizeOutcomes()), PrizeLabel);

// Repeated eight times, because a single pair could land in different lanes by chance.
TEST_F(TakeFlightTest, ACoinAndAPowerUpNeverStartInTheSameLane) {
  StartPlay();
  for (int round = 0; round < 8; ++round) {
    game->SpawnPowerup("Slow");
    game->SpawnCoin("");
    ASSERT_TRUE(tw.StepUntil([&] { return Game::Alive(game->spawnedCoin) && Game::Alive(game->spawnedPower); },
                             Frames(40.f)));
    EXPECT_NE(game->spawnedCoin->transform().localPosition.x, game->spawnedPower->transform().localPosition.x);
    // Both missed, and the next pair may come once the hold-back is over.
    game->spawnedCoin->transform().localPosition.y = -3.f;
    // Prizes count as missed below -2.75, so -3.0 ends both without waiting for the fall.
    game->spawnedPower->transform().localPosition.y = -3.f;
    ASSERT_TRUE(tw.StepUntil([&] { return !game->holdingBackWaves(); }, Frames(3.f)));
  }
  EXPECT_EQ(rig.gl().missedCoins, 8);
  EXPECT_EQ(rig.gl().missedPowerups, 8);
}

TEST_F(TakeFlightTest, APlacedPrizeHoldsTheNextWaveBackTwoSeconds) {
  StartPlay();
  ASSERT_TRUE(UntilDuckWave());
  FlyTo(FreeLane());
  game->SpawnCoin("");
  ASSERT_TRUE(tw.StepUntil([&] { return Game::Alive(game->spawnedCoin); }, Frames(8.f)));
  const float placedAt = Time::time;
  ASSERT_TRUE(tw.StepUntil([&] { return game->ducks().empty(); }, Frames(5.f)));
  // Were the ducks gone later than this, the check below would time their leaving and not the
  // hold-back.
  ASSERT_LT(Time::time - placedAt, 1.5f) << "the ducks leave before the hold-back ends";
  ASSERT_TRUE(tw.StepUntil([&] { return game->waveInProgress(); }, Frames(5.f)));
  EXPECT_NEAR(Time::time - placedAt, Bird::kPrizeHoldBack, 0.05f);
}

// ---------------------------------------------------------------- lives

TEST_F(TakeFlightTest, ThreeLivesLostEndTheRunOnceAndLaterHitsChangeNothing) {
  StartPlay();
  for (int i = 0; i < 3; ++i) game->LostLife();
  EXPECT_EQ(game->GetLives(), 0);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(game->transform().FindComponent<SpriteRenderer>("Eggs/Egg" + std::to_string(i))->color,
              game->whiteFadeCol);
  // The screens have not closed yet: waves still pass and touch the bird.
  rig.sounds()->Forget();
  // With no lives left, every way of losing one must do nothing: no second game over, no sound, no
  // count below zero.
  game->HitCloud();
  game->HitDuck();
  game->LostLife();
  EXPECT_EQ(game->GetLives(), 0);
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_EQ(Sounded("lostlife"), 0);
}

TEST_F(TakeFlightTest, ALifeWonBackRestoresTheEggLostLastAndStopsTheWarning) {
  StartPlay();
  EXPECT_TRUE(WarnsAtTheLastLifeUntilOneIsWon(*game));
  // The helper goes down to the last life and wins one back, 3 to 1 to 2. Egg1 and Egg2 had faded
  // in that order, so Egg2 returns first.
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(game->transform().FindComponent<SpriteRenderer>("Eggs/Egg2")->color, Color::white());
  EXPECT_EQ(game->transform().FindComponent<SpriteRenderer>("Eggs/Egg1")->color, game->whiteFadeCol);
  game->ExtraLife();
  game->ExtraLife();  // a life forced at three has no egg to give back
  EXPECT_EQ(game->GetLives(), 3);
}

// ---------------------------------------------------------------- two screens

/// Writes down every trigger contact of the bird with a collider of another screen.
struct CrossScreenSpy : Component {
  // Not owned: the test sets it right after adding the component, and its list must outlive the
  // contacts.
  std::vector<std::string>* meetings = nullptr;
  void OnTriggerEnter2D(Collider2D& other) override {
    if (Physics2D::ScreenOf(other.gameObject()) != Physics2D::ScreenOf(gameObject()))
      meetings->push_back(other.gameObject().name);
  }
};

// Puts the same game on two screens in one world, the arrangement in which colliders of one could
// meet those of the other.
class TakeFlightScreens : public SameGameOnTwoScreensTest<Bird> {
 protected:
  TakeFlightScreens() : SameGameOnTwoScreensTest(RegisterTakeFlightGame, "Take Flight", 0, 2, 3) {}
};

TEST_F(TakeFlightScreens, TheSameGameOnTwoScreensMeetsOnlyItsOwnWaves) {
  std::vector<std::string> meetings;
  for (Bird* g : {a, b}) g->birdObject()->AddComponent<CrossScreenSpy>()->meetings = &meetings;
  ASSERT_TRUE(upper.SkipTutorial());
  // One bird dodges, the other sits in the middle whatever comes.
  Time::timeScale = kFastScale;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    // Taps alternate every 30 frames: left at frame 0, right at 30, left again at 60.
    if (frame % 30 == 0) upper.Tap({frame % 60 == 0 ? -4.f : 4.f, 0.f});
    tw.StepFrames(1);
  }
  Time::timeScale = 1.f;
  // The streamed message is evaluated only on failure, so front() is never called on an empty
  // list.
  EXPECT_TRUE(meetings.empty()) << meetings.front();
  // Both played waves of their own: each lost lives, or scored.
  for (Bird* g : {a, b}) EXPECT_TRUE(g->GetLives() < 3 || upper.gl().Count("AddScore(100)") > 0);
}

// ---------------------------------------------------------------- the picture

TEST_F(TakeFlightTest, PicturesOfACloudWaveAndADuckWaveAreWritten) {
  rig.DrawThisScreen();
  StartPlay();
  game->SpawnCoin("");
  // Long enough for the coin asked for above to have a chance to appear; only the writing is
  // checked, not what the picture shows.
  rig.AdvanceSeconds(12.f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "take_flight_clouds.png"), "");
  ASSERT_TRUE(UntilDuckWave());
  rig.AdvanceSeconds(1.f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "take_flight_ducks.png"), "");
  // The same duck wave again, later in its course. Nobody steers the bird here, so lives are not
  // checked.
  rig.AdvanceSeconds(3.f);
  EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "take_flight_rising.png"), "");
}

}  // namespace
}  // namespace qv
