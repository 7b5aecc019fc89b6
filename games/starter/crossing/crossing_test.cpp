/*
 * Plays Crossing on an offset test screen and checks what a player would see and what the rest of
 * the game would be told. Each test places the game through a ScreenRig, steps a TestWorld's
 * clock, and acts by tapping, by placing vehicles at chosen spots or by asking for prizes. Results
 * are read from the game's own state, from the calls recorded in rig.gl() and from the list of
 * sounds. Most scenes clear the first wave away, so that the vehicles a test places are the ones
 * it measures. Much of the checking is of timing, so the waits are chosen to fall just before or
 * after a limit.
 */
#include "games/starter/crossing/crossing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "core/game/screen_geometry.h"
#include "engine/render/backends.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite_renderer.h"
#include "games/starter/crossing/crossing_content.h"
#include "games/starter/crossing/vehicle.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

using crossing::kAlertFloats;
using crossing::kRoadFloats;

constexpr int kScreen = 2;  // "TV3": an offset screen, bottom left

int Occurrences(const std::vector<std::string>& list, const std::string& item) {
  return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// A test must call Place() or Play() before any other helper, since these go through `game`, which
// is null until then. Place() stops at the tutorial; Play() goes on to an empty road in play.
class CrossingTest : public ::testing::Test {
 protected:
  CrossingTest() {
    RegisterCrossingGame();
    rig.gl().tutorialTime = 0;
  }

  Crossing* Place() {
    game = static_cast<Crossing*>(rig.Place("Crossing"));
    return game;
  }
  /// Placed, through the tutorial, with the first wave taken off the road.
  Crossing* Play() {
    // The order matters: skipping the tutorial places the first wave, so clearing the road before
    // that would leave its vehicles in the lanes a test wants to use.
    Place();
    EXPECT_TRUE(rig.SkipTutorial());
    ClearRoad();
    return game;
  }
  void ClearRoad() {
    for (GameObject* v : game->vehicles()) game->RemoveVehicle(v);
  }
  // Taps at the lane's alert height, which lies inside that lane's tap band. `lane` must be 0 to
  // 4, as it indexes the table unchecked.
  void TapLane(int lane) { rig.Tap({0.f, kAlertFloats[static_cast<size_t>(lane)]}); }
  Vector3 PlayerPos() const { return game->playerObject()->transform().localPosition; }
  /// Steps until the walker stands still (or `seconds` pass).
  void WalkUntilStill(float seconds = 5.f) {
    // Turns seconds into steps at 60 a second, so 5 s is at most 300 steps. Running out of time is
    // not reported here; callers check where the walker ended up.
    tw.StepUntil([this] { return !game->isMoving(); }, static_cast<int>(seconds * 60));
  }
  /// A vehicle of `kind` placed in `lane` and moved to x.
  GameObject* VehicleAt(const std::string& kind, int lane, int dir, float x) {
    // PlaceVehicle gives null when the lane already holds a vehicle, and that null is passed on
    // for the test to assert. Direction 1 enters at x = 8 and drives toward minus x; -1 drives the
    // other way. Only x is changed, so the vehicle keeps its lane's height and depth.
    GameObject* v = game->PlaceVehicle(kind, lane, dir);
    if (v) v->transform().localPosition.x = x;
    return v;
  }
  const std::vector<std::string>& Sounds() {
    // The scan comes first so that the list is up to date when read. The list keeps growing until
    // a test clears it, so counts cover everything since the last Clear().
    rig.sounds()->Scan();
    return rig.sounds()->sounds();
  }
  /// Equal as points within the tolerance a walk to a spot stops at.
  static bool Near(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-8f; }

  // Declared before `rig`, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  TestWorld tw{11};
  ScreenRig rig{tw, kScreen};
  Crossing* game = nullptr;
};

// ---- Life cycle.

TEST_F(CrossingTest, TutorialHoldsPlayThenHandsOver) {
  ASSERT_NE(Place(), nullptr);
  EXPECT_EQ(game->GameState(), "Tutorial");
  EXPECT_EQ(PlayerPos(), (Vector3{0.f, -0.54f, -1.27f}));
  // Asked for during the tutorial, so the request has to stay pending: spawnCoinCR is set while no
  // coin exists.
  game->SpawnCoin("");
  tw.StepFrames(30);
  TapLane(4);
  tw.StepFrames(5);
  EXPECT_FALSE(game->isMoving()) << "taps are ignored during the tutorial";
  EXPECT_TRUE(game->vehicles().empty()) << "no vehicles before play";
  EXPECT_FALSE(Game::Alive(game->spawnedCoin)) << "a requested coin waits for play";
  EXPECT_TRUE(game->spawnCoinCR);
  Transform* hearts = game->playerObject()->transform().Find("Hearts");
  ASSERT_NE(hearts, nullptr);
  EXPECT_TRUE(hearts->gameObject().activeSelf());

  ASSERT_TRUE(rig.SkipTutorial());
  EXPECT_FALSE(game->vehicles().empty()) << "the first wave comes at once";
  // The first wave is placed as soon as play starts, so no wave is left waiting at this point.
  EXPECT_FALSE(game->waveRunning());
  EXPECT_TRUE(game->clickable());
  // The pending coin is placed by the game's own stepping, not by the call that ends the tutorial,
  // so one step is given before looking.
  tw.StepFrames(1);
  EXPECT_TRUE(Game::Alive(game->spawnedCoin));
  EXPECT_FALSE(game->spawnCoinCR);
  tw.AdvanceSeconds(1.2f);
  EXPECT_FALSE(hearts->gameObject().activeSelf()) << "the hearts fade out when play starts";
}

TEST_F(CrossingTest, SpritesGoOnTheScreensLayerMasked) {
  Play();
  GameObject* v = VehicleAt("Car", 1, 1, 6.f);
  ASSERT_NE(v, nullptr);
  tw.StepFrames(1);
  // Covers both ways an object comes to the screen: the player is built with the game, while the
  // car is placed during play.
  for (GameObject* o : {game->playerObject(), v}) {
    auto* s = o->GetComponent<SpriteRenderer>();
    EXPECT_EQ(s->sortingLayerName, "TV3") << o->name;
    EXPECT_EQ(s->maskInteraction, SpriteMaskInteraction::VisibleInsideMask) << o->name;
  }
  // The alert belongs to the car placed above or to a vehicle of the first wave; either way it
  // must be drawn on this screen's layer.
  ASSERT_FALSE(game->alerts().empty());
  EXPECT_EQ(game->alerts().front()->GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
  auto* road = game->transform().FindComponent<SpriteRenderer>("Road");
  EXPECT_EQ(road->sortingLayerName, "TV3");
}

// ---- Taps and walking.

struct BandCase {
  float y;
  int lane;
};

// Each case checks a height twice: directly through LaneForTapY, then as a real tap that must
// start a walk to the same lane.
class CrossingBandTest : public CrossingTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(CrossingBandTest, TapHeightChoosesLane) {
  const BandCase c = GetParam();
  EXPECT_EQ(crossing::LaneForTapY(c.y), c.lane);
  Play();
  // Through the screen's transform a tap lands within a rounding step of its height, so the tap is
  // nudged into its band; the band's edge itself is checked above.
  const float nudge = kAlertFloats[static_cast<size_t>(c.lane)] > c.y ? 0.001f : -0.001f;
  // The tap is at x = 1, away from the walker's column, as only the height picks the lane.
  rig.Tap({1.f, c.y + nudge});
  // The walker already stands on lane 2, so a tap in that band starts no walk and there is no new
  // target to check.
  if (c.lane == 2) {
    EXPECT_FALSE(game->isMoving());
  } else {
    EXPECT_EQ(game->targetLane(), c.lane);
    EXPECT_TRUE(game->isMoving());
  }
}

// The cases sit on both sides of the band edges -1.48, -0.66, 0.195 and 1.02. An edge belongs to
// the upper lane: -1.481 gives lane 0 and -1.48 gives lane 1. The heights -3 and 3 show that the
// outer bands reach on outward.
INSTANTIATE_TEST_SUITE_P(Bands, CrossingBandTest,
                         ::testing::Values(BandCase{-3.f, 0}, BandCase{-1.481f, 0}, BandCase{-1.48f, 1},
                                           BandCase{-0.661f, 1}, BandCase{-0.66f, 2}, BandCase{0.194f, 2},
                                           BandCase{0.195f, 3}, BandCase{1.019f, 3}, BandCase{1.02f, 4},
                                           BandCase{3.f, 4}));

TEST_F(CrossingTest, TapOnOwnLaneSpotDoesNothing) {
  Play();
  TapLane(2);
  EXPECT_FALSE(game->isMoving());
  EXPECT_TRUE(game->OnLaneBool());
}

TEST_F(CrossingTest, FarTapWalksThroughTheLanesBetween) {
  Play();
  TapLane(4);
  EXPECT_EQ(game->currentLane(), 2) << "the old lane still counts";
  // Gathers each lane the walker counted as being on after a step. A walk that jumped from 2 to 4
  // would leave 3 out of the set.
  std::set<int> lanesCounted;
  bool onLaneWhilePassing = false;
  // Stepping one frame at a time is needed to catch the short moment on lane 3. The limit of 300
  // steps, 5 s, ends the loop if the walk never does.
  for (int f = 0; f < 300 && game->isMoving(); ++f) {
    tw.StepFrames(1);
    lanesCounted.insert(game->currentLane());
    if (game->isMoving() && game->currentLane() == 3 && game->OnLaneBool()) onLaneWhilePassing = true;
  }
  EXPECT_EQ(lanesCounted, (std::set<int>{2, 3, 4}));
  EXPECT_TRUE(onLaneWhilePassing) << "a lane passed counts as the walker's lane for a moment";
  EXPECT_TRUE(Near(PlayerPos(), crossing::LaneSpot(4)));
  EXPECT_EQ(game->currentLane(), 4);
  EXPECT_TRUE(game->OnLaneBool());
}

TEST_F(CrossingTest, WalkerWalksAndStandsWithItsAnimations) {
  Play();
  auto* animator = game->playerObject()->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  TapLane(3);
  // The animator follows the walk as frames pass, so it is stepped before its state is read, here
  // and again after the walk ends.
  tw.StepFrames(2);
  EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Walking"));
  WalkUntilStill();
  tw.StepFrames(1);
  EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
}

TEST_F(CrossingTest, PassedLaneCountsForATenthOfASecond) {
  Play();
  TapLane(0);
  // Stops at the first step on which lane 1 counts, so the wait below is measured from the moment
  // of passing.
  tw.StepUntil([this] { return game->currentLane() == 1; }, 300);
  ASSERT_TRUE(game->OnLaneBool());
  // 0.12 s is just over the tenth of a second. OnLaneBool then goes false while currentLane stays
  // 1: the last lane reached is remembered between lanes.
  tw.AdvanceSeconds(0.12f);
  EXPECT_FALSE(game->OnLaneBool());
  EXPECT_EQ(game->currentLane(), 1);
}

TEST_F(CrossingTest, TurningBackBeforeTheNextLaneReturnsToTheSpot) {
  Play();
  TapLane(0);
  WalkUntilStill();
  ASSERT_EQ(game->currentLane(), 0);
  TapLane(1);
  // Ten steps are about 0.17 s, longer than the tenth of a second for which a lane just left still
  // counts. The next turning-back test covers the shorter case.
  tw.StepFrames(10);
  TapLane(0);
  EXPECT_EQ(game->targetLane(), 0);
  WalkUntilStill();
  EXPECT_TRUE(Near(PlayerPos(), crossing::LaneSpot(0)));
  EXPECT_EQ(game->currentLane(), 0);
}

TEST_F(CrossingTest, TurningBackWithinATenthOfASecondLeavesTheWalkerOnItsLane) {
  Play();
  TapLane(3);
  // Two steps are about 0.03 s, so the wait started by the first tap is still running when the
  // walker turns back.
  tw.StepFrames(2);
  TapLane(2);
  WalkUntilStill();
  ASSERT_TRUE(Near(PlayerPos(), crossing::LaneSpot(2)));
  // Long enough for that 0.1 s wait to have ended, had it been left running.
  tw.AdvanceSeconds(0.2f);
  EXPECT_TRUE(game->OnLaneBool()) << "the first tap's off-lane wait must not take the walker off its lane";
}

// ---- Warnings.

TEST_F(CrossingTest, OneWarningForAComingVehicleInTheWalkersLane) {
  Play();
  // Starts 0.05 outside the warning distance of 4, and direction 1 brings it nearer. Two steps do
  // not close that gap, but it is closed well within the 60 steps allowed next.
  GameObject* car = VehicleAt("Car", 2, 1, 4.05f);
  ASSERT_NE(car, nullptr);
  tw.StepFrames(2);
  EXPECT_FALSE(game->warning()) << "still 4 or more away";
  tw.StepUntil([this] { return game->warning(); }, 60);
  EXPECT_TRUE(game->warning());
  // Gives the sound time to start before it is counted.
  tw.StepFrames(2);
  EXPECT_EQ(Occurrences(Sounds(), "Warning"), 1);
  tw.AdvanceSeconds(3.f);
  EXPECT_EQ(Occurrences(Sounds(), "Warning"), 1) << "the next warning comes 5 s later at the earliest";
}

struct QuietCase {
  const char* name;
  int lane;
  int dir;
  float x;
  bool walking;
};

// Each case breaks one condition for a warning: the vehicle has already passed, drives in another
// lane, is too far off, or the walker is between lanes.
class CrossingQuietTest : public CrossingTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(CrossingQuietTest, NoWarning) {
  const QuietCase c = GetParam();
  Play();
  if (c.walking) {
    TapLane(0);
    // 0.15 s is past the tenth of a second for which the lane just left still counts, so the
    // walker is truly between lanes when the car appears.
    tw.AdvanceSeconds(0.15f);
  }
  ASSERT_NE(VehicleAt("Car", c.lane, c.dir, c.x), nullptr);
  tw.StepFrames(10);
  EXPECT_FALSE(game->warning());
  EXPECT_EQ(Occurrences(Sounds(), "Warning"), 0);
}

// Direction 1 drives toward minus x, so at x = -1 it is already past the walker at 0; direction -1
// at x = 1 is the mirror case. At -5 the car is coming, but beyond the distance of 4.
INSTANTIATE_TEST_SUITE_P(Cases, CrossingQuietTest,
                         ::testing::Values(QuietCase{"PassedFromTheRight", 2, 1, -1.f, false},
                                           QuietCase{"PassedFromTheLeft", 2, -1, 1.f, false},
                                           QuietCase{"OtherLane", 3, 1, 2.f, false},
                                           QuietCase{"FarAway", 2, -1, -5.f, false},
                                           QuietCase{"WalkerWalking", 1, 1, 3.f, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- Scoring.

struct ScoreCase {
  // `scoreX` is how far past the walker this kind has to be before it scores.
  const char* kind;
  int lane;
  int dir;
  float scoreX;
};

class CrossingScoreTest : public CrossingTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(CrossingScoreTest, PassingVehicleScoresOnce) {
  const ScoreCase c = GetParam();
  Play();
  // Just short of its score distance, driving away from the walker.
  GameObject* v = VehicleAt(c.kind, c.lane, c.dir, -static_cast<float>(c.dir) * (c.scoreX - 0.05f));
  // A car with direction -1 and a distance of 2.37 starts at x = 2.32 and drives on toward plus x.
  // A bike with direction 1 and 1.6 starts at -1.55 and drives toward minus x.
  ASSERT_NE(v, nullptr);
  tw.StepFrames(1);
  // Counted after one step, to show that being just short of the distance is not enough.
  const int before = rig.gl().Count("AddScore(100)");
  EXPECT_EQ(before, 0);
  tw.AdvanceSeconds(1.f);
  EXPECT_EQ(rig.gl().Count("AddScore(100)"), 1);
  // The vehicle is still on the road during this wait, as the component check below needs, so a
  // second score would show up here.
  tw.AdvanceSeconds(3.f);
  EXPECT_EQ(rig.gl().Count("AddScore(100)"), 1);
  ASSERT_NE(v->GetComponent<Vehicle>(), nullptr);
  EXPECT_TRUE(v->GetComponent<Vehicle>()->scored());
}

// Each kind is tried in both directions, with bikes on the outer lanes 0 and 4 and the others on
// inner lanes.
INSTANTIATE_TEST_SUITE_P(Kinds, CrossingScoreTest,
                         ::testing::Values(ScoreCase{"Bike", 4, 1, 1.6f}, ScoreCase{"Bike", 0, -1, 1.6f},
                                           ScoreCase{"Lorry", 3, 1, 3.41f}, ScoreCase{"Lorry", 1, -1, 3.41f},
                                           ScoreCase{"Car", 3, -1, 2.37f}, ScoreCase{"Car", 1, 1, 2.37f}));

TEST_F(CrossingTest, VehicleKindsDriveAtTheirSpeedsAndAreMirroredTowardMinusX) {
  Play();
  struct Kind {
    const char* name;
    int lane;
    float speed;
  };
  // Each kind gets a lane of its own, because the vehicles stay on the road through the loop and a
  // taken lane would give null.
  for (Kind k : {Kind{"Bike", 0, 0.45f}, Kind{"Lorry", 1, 0.3f}, Kind{"Car", 3, 0.6f}}) {
    GameObject* v = game->PlaceVehicle(k.name, k.lane, 1);
    ASSERT_NE(v, nullptr) << k.name;
    EXPECT_EQ(v->transform().localScale.x, -1.f) << k.name;
    EXPECT_FLOAT_EQ(v->GetComponent<Vehicle>()->GetSpeed(), k.speed) << k.name;
    const float y = kRoadFloats[static_cast<size_t>(k.lane)];
    EXPECT_EQ(v->transform().localPosition, (Vector3{8.f, y, crossing::DepthForHeight(y)}));
  }
  GameObject* left = game->PlaceVehicle("Car", 2, -1);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->transform().localScale.x, 1.f);
  EXPECT_EQ(game->PlaceVehicle("Lorry", 2, 1), nullptr) << "one vehicle per lane";
}

TEST_F(CrossingTest, VehicleLeavesAtTheFarEdge) {
  Play();
  // Direction -1 drives toward plus x, so 7.99 is just short of leaving the road at 8.
  GameObject* v = VehicleAt("Car", 1, -1, 7.99f);
  ASSERT_NE(v, nullptr);
  // A Ref can still be asked whether its object is alive after the object is destroyed; the raw
  // pointer must not be used by then.
  Ref<GameObject> ref = v;
  tw.AdvanceSeconds(0.2f);
  EXPECT_FALSE(Game::Alive(ref));
  EXPECT_FALSE(game->VehicleInLane(1));
}

// ---- Alerts.

TEST_F(CrossingTest, AlertMarksTheEntrySideUntilTheVehicleReachesIt) {
  Play();
  // The first wave's alerts may outlast the vehicles that Play() removed. They are cleared so that
  // the size check and front() below speak of the new car alone.
  for (GameObject* a : game->alerts()) Destroy(a);
  tw.StepFrames(1);
  GameObject* v = game->PlaceVehicle("Car", 3, -1);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(game->alerts().size(), 1u);
  Ref<GameObject> alert = game->alerts().front();
  EXPECT_EQ(alert.Get()->transform().localPosition,
            (Vector3{-3.72f, kAlertFloats[3], crossing::DepthForHeight(kAlertFloats[3])}));
  // The alert stays while the vehicle is more than one world unit away.
  const float worldGap = 1.f / rig.screen().transform().lossyScale().x;
  // On a screen scaled to 0.5, for example, one world unit is 2 local units, and the car would
  // start at -3.72 - 2 - 0.1 = -5.82. The extra 0.1 keeps it outside the limit for the two steps
  // that follow.
  v->transform().localPosition.x = -3.72f - worldGap - 0.1f;
  tw.StepFrames(2);
  EXPECT_TRUE(Game::Alive(alert));
  tw.AdvanceSeconds(0.5f);
  EXPECT_FALSE(Game::Alive(alert));
  EXPECT_TRUE(game->alerts().empty());

  GameObject* bike = game->PlaceVehicle("Bike", 0, 1);
  ASSERT_NE(bike, nullptr);
  // The list was just seen to be empty, so the front entry is the bike's.
  Ref<GameObject> bikeAlert = game->alerts().front();
  EXPECT_EQ(bikeAlert.Get()->transform().localPosition.z, 0.f);
  // Removing the vehicle does not remove the alert on the spot; it goes within the next steps.
  game->RemoveVehicle(bike);
  tw.StepFrames(2);
  EXPECT_FALSE(Game::Alive(bikeAlert)) << "an alert goes with its vehicle";
}

// ---- Waves.

TEST_F(CrossingTest, NewWaveFiveSecondsAfterTheLastOnceTheRoadEmpties) {
  Play();
  EXPECT_FALSE(game->waveTimeoutDone());
  // Just under 5 s after the first wave. The road is emptied here to show that an empty road alone
  // does not start a wave.
  tw.AdvanceSeconds(4.9f);
  ClearRoad();
  EXPECT_FALSE(game->waveRunning());
  tw.AdvanceSeconds(0.15f);
  // Clears again now that 5.05 s have passed, so both conditions hold: the time is up and the road
  // is empty.
  ClearRoad();
  tw.StepUntil([this] { return game->waveRunning(); }, 20);
  ASSERT_TRUE(game->waveRunning()) << "a new wave starts within a few frames";
  EXPECT_TRUE(game->vehicles().empty());
  // 200 steps are about 3.3 s, enough for the longer delay of 2 s.
  tw.StepUntil([this] { return !game->vehicles().empty(); }, 200);
  EXPECT_FALSE(game->vehicles().empty()) << "it places its vehicles 1 or 2 s later";
  EXPECT_FALSE(game->waveRunning());
}

TEST_F(CrossingTest, WavesNeverDoubleALaneAndKeepBikesOnTheOuterLanes) {
  Play();
  bool sawWave = false;
  // 5400 steps, or 90 s of play, so that many waves of random vehicles are looked at on every
  // frame.
  for (int f = 0; f < 60 * 90; ++f) {
    tw.StepFrames(1);
    std::set<int> lanes;
    for (GameObject* v : game->vehicles()) {
      const Vehicle* vehicle = v->GetComponent<Vehicle>();
      // insert() reports false in `second` when the lane is already in the set, which is how a
      // doubled lane is found.
      ASSERT_TRUE(lanes.insert(vehicle->GetLane()).second) << "two vehicles in lane " << vehicle->GetLane();
      const bool outer = vehicle->GetLane() == 0 || vehicle->GetLane() == 4;
      // Checks both directions at once: an outer lane must hold a bike, and an inner lane must
      // not.
      EXPECT_EQ(outer, vehicle->GetSpeed() == kBikeKind.speed);
      EXPECT_EQ(v->transform().localPosition.y, kRoadFloats[static_cast<size_t>(vehicle->GetLane())]);
      sawWave = true;
    }
    EXPECT_LE(lanes.size(), 5u);
  }
  // Without this the loop would also pass if no vehicle ever came.
  EXPECT_TRUE(sawWave);
}

// ---- Hits and lives.

TEST_F(CrossingTest, HitCostsALifeAndTheWalkerComesBackAboveLaneTwo) {
  Play();
  TapLane(1);
  WalkUntilStill();
  // The boxes overlap at once: half the walker's 0.4 plus half the car's 1.5 is 0.95, more than
  // the 0.5 between them.
  GameObject* v = VehicleAt("Car", 1, 1, 0.5f);
  ASSERT_NE(v, nullptr);
  Ref<GameObject> ref = v;
  tw.StepFrames(3);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(Occurrences(Sounds(), "lostlife"), 1);
  EXPECT_FALSE(Game::Alive(ref)) << "the vehicle that hit is removed";
  EXPECT_EQ(rig.gl().Count("AddScore(100)"), 0) << "and never scores";
  EXPECT_FALSE(game->clickable());
  EXPECT_FALSE(game->prizesAllowed());

  TapLane(3);
  EXPECT_FALSE(game->isMoving()) << "taps are ignored after a hit";
  // The walker is looked at twice: about 1.15 s after the hit it is hidden, and about 3.15 s after
  // it is back.
  tw.AdvanceSeconds(1.1f);
  EXPECT_FALSE(game->playerObject()->activeSelf()) << "faded out and hidden";
  tw.AdvanceSeconds(2.f);
  ASSERT_TRUE(game->playerObject()->activeSelf());
  EXPECT_TRUE(game->clickable()) << "taps work again 3 s after the hit";
  EXPECT_FALSE(game->prizesAllowed());
  // This is 0.2 higher than lane 2's spot at -0.54, yet currentLane is already 2. That is why a
  // tap on lane 2 starts a walk here, though at the start of play it does nothing.
  EXPECT_EQ(PlayerPos(), (Vector3{0.f, -0.34f, -1.17f}));
  EXPECT_EQ(game->currentLane(), 2);
  Transform* hearts = game->playerObject()->transform().Find("Hearts");
  EXPECT_TRUE(hearts->gameObject().activeSelf());
  // Two lives are left, so the hearts named "1" and "2" show and "3" is hidden.
  EXPECT_TRUE(hearts->FindChild("1")->activeSelf());
  EXPECT_TRUE(hearts->FindChild("2")->activeSelf());
  EXPECT_FALSE(hearts->FindChild("3")->activeSelf());
  EXPECT_EQ(game->playerObject()->GetComponent<SpriteRenderer>()->color, Color::white());

  TapLane(2);
  EXPECT_TRUE(game->isMoving()) << "a tap on lane 2 walks it down to the lane's spot";
  WalkUntilStill();
  EXPECT_TRUE(Near(PlayerPos(), crossing::LaneSpot(2)));
  // With the 3.15 s already gone and the short walk, this passes the 6 s limit for prizes.
  tw.AdvanceSeconds(3.f);
  EXPECT_TRUE(game->prizesAllowed()) << "prizes may come again 6 s after the hit";
  EXPECT_FALSE(hearts->gameObject().activeSelf());
}

class CrossingHeartsTest : public CrossingTest, public ::testing::WithParamInterface<int> {};

TEST_P(CrossingHeartsTest, TheHeartsShownSitCentredOverTheWalker) {
  Play();
  const int lives = GetParam();
  // Sets one life fewer and then gains one through ExtraLife(), since gaining a life is what lays
  // out and shows the hearts.
  game->SetLives(lives - 1);
  game->ExtraLife();
  tw.AdvanceSeconds(0.1f);
  Transform* hearts = game->playerObject()->transform().Find("Hearts");
  ASSERT_TRUE(hearts->gameObject().activeSelf());
  float sum = 0.f, left = 1e9f, right = -1e9f;
  int shown = 0;
  // Hidden hearts are skipped, as only the shown ones have to be centred. Two lives should give
  // -0.18 and 0.18: the sum is 0 and the spread is one spacing of 0.36.
  for (int i = 1; i <= 3; ++i) {
    GameObject* heart = hearts->FindChild(std::to_string(i));
    if (!heart->activeSelf()) continue;
    const float x = heart->transform().localPosition.x;
    sum += x;
    left = std::min(left, x);
    right = std::max(right, x);
    ++shown;
  }
  EXPECT_EQ(shown, lives);
  EXPECT_NEAR(sum, 0.f, 1e-4f);
  EXPECT_NEAR(right - left, static_cast<float>(lives - 1) * crossing::kHeartSpacing, 1e-4f);
  if (lives == 2) {
    rig.DrawThisScreen();
    EXPECT_EQ(rig.WritePicture(::testing::TempDir() + "crossing_two_hearts.png"), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Lives, CrossingHeartsTest, ::testing::Values(1, 2, 3));

class CrossingNeighbourTest : public CrossingTest, public ::testing::WithParamInterface<int> {};

TEST_P(CrossingNeighbourTest, VehiclesInOtherLanesPassTheWalkerByAndScore) {
  const int walkerLane = GetParam();
  Play();
  if (walkerLane != 2) {
    TapLane(walkerLane);
    WalkUntilStill();
  }
  // Time spent walking to the lane may have brought new vehicles, and one of those would make a
  // placement below fail.
  ClearRoad();
  for (int lane = 0; lane < 5; ++lane) {
    if (lane == walkerLane) continue;
    // Follows the rule of the waves: bikes on lanes 0 and 4, larger vehicles between. The slow
    // lorry goes on lane 2, so it is absent when the walker stands there.
    const char* kind = lane == 0 || lane == 4 ? "Bike" : lane == 2 ? "Lorry" : "Car";
    ASSERT_NE(VehicleAt(kind, lane, 1, 1.5f), nullptr);
  }
  tw.AdvanceSeconds(7.5f);
  // All three lives left shows that the contact boxes of neighbouring lanes do not reach the
  // walker, whichever lane it stands on.
  EXPECT_EQ(game->GetLives(), 3);
  EXPECT_GE(rig.gl().Count("AddScore(100)"), 2) << "the quicker ones have got past already";
}

INSTANTIATE_TEST_SUITE_P(WalkerLanes, CrossingNeighbourTest, ::testing::Range(0, 5));

TEST_F(CrossingTest, VehiclesScoreWhileTheWalkerIsHidden) {
  Play();
  ASSERT_NE(VehicleAt("Car", 2, 1, 0.3f), nullptr);
  tw.StepFrames(3);
  ASSERT_EQ(game->GetLives(), 2);
  // Just short of the bike's score distance of 1.6 and driving away, so it passes that mark while
  // the walker is out.
  ASSERT_NE(VehicleAt("Bike", 4, 1, -1.59f), nullptr);
  tw.AdvanceSeconds(0.5f);
  EXPECT_EQ(rig.gl().Count("AddScore(100)"), 1);
}

TEST_F(CrossingTest, TwoVehiclesTouchingInOneStepCostOneLife) {
  Play();
  GameObject* first = VehicleAt("Car", 2, 1, 0.2f);
  // Placed in lane 1 because lane 2 is taken and would give null; its height is changed
  // afterwards.
  GameObject* second = VehicleAt("Lorry", 1, -1, -0.2f);
  ASSERT_TRUE(first && second);
  // The second drives in the walker's lane too, so both meet it in the same step.
  second->transform().localPosition.y = kRoadFloats[2];
  Ref<GameObject> a = first, b = second;
  tw.StepFrames(3);
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_EQ(Occurrences(Sounds(), "lostlife"), 1);
  // Two booleans that differ mean exactly one of the vehicles is left.
  EXPECT_NE(Game::Alive(a), Game::Alive(b)) << "only the vehicle that took the life is removed";
  // The vehicle left over still lies across the walker's place, and it must not take a second
  // life.
  tw.AdvanceSeconds(0.5f);
  EXPECT_EQ(game->GetLives(), 2);
}

TEST_F(CrossingTest, ThreeLivesLostEndInOneGameOver) {
  Play();
  for (int life = 3; life > 0; --life) {
    // Waits up to 10 s for the walker to be back and taps to work; a car placed sooner would meet
    // no walker and cost nothing.
    tw.StepUntil([this] { return game->clickable() && game->playerObject()->activeSelf(); }, 600);
    ClearRoad();
    ASSERT_NE(VehicleAt("Car", 2, 1, 0.4f), nullptr);
    tw.StepFrames(3);
    ASSERT_EQ(game->GetLives(), life - 1);
  }
  EXPECT_EQ(rig.gl().gameOvers, 1);
  EXPECT_EQ(Occurrences(Sounds(), "lostlife"), 3);
  // The walker comes back as before; nothing more is lost once the run is over.
  tw.AdvanceSeconds(3.5f);
  // Frees lane 2, so the last car can be placed and driven at the walker after the game is over.
  ClearRoad();
  ASSERT_NE(VehicleAt("Car", 2, 1, 0.4f), nullptr);
  tw.AdvanceSeconds(1.f);
  EXPECT_EQ(game->GetLives(), 0);
  EXPECT_EQ(rig.gl().gameOvers, 1);
}

TEST_F(CrossingTest, AtOneLifeTheLastLifeFlashRuns) {
  Play();
  ASSERT_NE(VehicleAt("Car", 2, 1, 0.4f), nullptr);
  tw.StepFrames(3);
  // Past the 3 s after which the walker is back, so the second car can hit it.
  tw.AdvanceSeconds(3.2f);
  ClearRoad();
  ASSERT_NE(VehicleAt("Car", 2, 1, -0.34f + 0.f), nullptr);
  game->vehicles().front()->transform().localPosition.x = 0.4f;
  tw.StepFrames(3);
  ASSERT_EQ(game->GetLives(), 1);
  EXPECT_TRUE(game->flashLifeWarningCR);
  // The flash changes the picture's alpha over time, so it is given a while before the colour is
  // checked.
  tw.AdvanceSeconds(0.5f);
  EXPECT_GT(rig.lifeWarning()->color.a, 0.f);
}

TEST_F(CrossingTest, LifeAtOneLifeStopsTheFlashAndShowsTheHearts) {
  Play();
  for (int i = 0; i < 2; ++i) {
    tw.StepUntil([this] { return game->clickable() && game->playerObject()->activeSelf(); }, 600);
    ClearRoad();
    ASSERT_NE(VehicleAt("Car", 2, 1, 0.4f), nullptr);
    tw.StepFrames(3);
  }
  ASSERT_EQ(game->GetLives(), 1);
  tw.AdvanceSeconds(7.f);  // the walker is back and the hearts have faded
  ClearRoad();
  Transform* hearts = game->playerObject()->transform().Find("Hearts");
  ASSERT_FALSE(hearts->gameObject().activeSelf());
  game->ExtraLife();
  EXPECT_EQ(game->GetLives(), 2);
  EXPECT_FALSE(game->flashLifeWarningCR);
  // Checked without a step in between: gaining the life must clear the warning at once, not fade
  // it out.
  EXPECT_EQ(rig.lifeWarning()->color, Color::clear());
  EXPECT_TRUE(hearts->gameObject().activeSelf());
  EXPECT_TRUE(hearts->FindChild("2")->activeSelf());
  EXPECT_FALSE(hearts->FindChild("3")->activeSelf());
  tw.AdvanceSeconds(1.5f);
  EXPECT_TRUE(hearts->gameObject().activeSelf()) << "shown for 1 s, then fading";
  EXPECT_LT(hearts->FindComponent<SpriteRenderer>("1")->color.a, 1.f);
  // 2.2 s after the life was gained, the second of full showing and the fade are both over.
  tw.AdvanceSeconds(0.7f);
  EXPECT_FALSE(hearts->gameObject().activeSelf());
}

// ---- Prizes.

struct PrizeCase {
  // `fake` is the argument given to SpawnCoin, and `calls` lists what the game must report once
  // the prize is settled, with score calls left out.
  const char* name;
  std::string prize;  // "Coin" or a power-up
  std::string fake;
  bool collect;
  std::vector<std::string> calls;
};

class CrossingPrizeTest : public CrossingTest, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(CrossingPrizeTest, PlacedThenCollectedOrMissed) {
  const PrizeCase& c = GetParam();
  Play();
  // Drops the sounds made on the way into play, so the spawn sound is counted from zero.
  rig.sounds()->Clear();
  const bool coin = c.prize == "Coin";
  if (coin) {
    game->SpawnCoin(c.fake);
  } else {
    game->SpawnPowerup(c.prize);
  }
  Ref<GameObject> prize = coin ? game->spawnedCoin : game->spawnedPower;
  ASSERT_TRUE(Game::Alive(prize)) << "placed at once while prizes are allowed";
  EXPECT_FALSE(coin ? game->spawnCoinCR : game->spawnPowerCR);
  GameObject* p = prize.Get();
  EXPECT_EQ(p->name, c.prize);
  EXPECT_TRUE(p->CompareTag("Powerup"));
  EXPECT_EQ(Occurrences(Sounds(), coin ? "coinspawn" : "powerup"), 1);
  EXPECT_EQ(p->GetComponent<SpriteRenderer>()->sortingLayerName, "TV3");
  const Vector3 at = p->transform().localPosition;
  // The exact comparison works because a prize takes its height straight from this table. A height
  // that is not in it gives 5, which the next line rejects.
  const auto lane = static_cast<int>(std::find(kAlertFloats.begin(), kAlertFloats.end(), at.y) - kAlertFloats.begin());
  ASSERT_LT(lane, 5) << "it lies at a lane's alert height";
  EXPECT_EQ(at.x, 0.f);
  EXPECT_NE(lane, game->currentLane());
  // Marks where the record stands now, so that only calls made while settling the prize are
  // compared.
  const size_t callsBefore = rig.gl().calls.size();

  if (c.collect) {
    TapLane(lane);
    WalkUntilStill();
  } else {
    // The vehicle drives over the prize at x = 0, which counts as missing it. Bikes are used on
    // the outer lanes, as in the waves.
    ASSERT_NE(VehicleAt(lane == 0 || lane == 4 ? "Bike" : "Car", lane, 1, 0.5f), nullptr);
    tw.AdvanceSeconds(0.3f);
  }
  tw.StepFrames(1);
  EXPECT_FALSE(Game::Alive(prize));
  EXPECT_FALSE(Game::Alive(coin ? game->spawnedCoin : game->spawnedPower));
  std::vector<std::string> calls(rig.gl().calls.begin() + static_cast<long>(callsBefore), rig.gl().calls.end());
  // A vehicle may happen to score during the walk, which has nothing to do with the prize.
  std::erase_if(calls, [](const std::string& s) { return s.rfind("AddScore", 0) == 0; });
  EXPECT_EQ(calls, c.calls);
  // Only a collected Life changes the count, and it takes the lives above the starting three.
  EXPECT_EQ(game->GetLives(), 3 + (c.prize == "Life" && c.collect ? 1 : 0));
  EXPECT_TRUE(game->coinFake.empty());
}

// Each prize is both collected and missed. The coin asked for with "fake" differs from the plain
// one: collecting it reports FakeCollect, and missing it reports nothing.
INSTANTIATE_TEST_SUITE_P(
    Prizes, CrossingPrizeTest,
    ::testing::Values(PrizeCase{"CoinCollected", "Coin", "", true, {"CollectCoin"}},
                      PrizeCase{"CoinMissed", "Coin", "", false, {"MissedCoin"}},
                      PrizeCase{"BonusCoinCollected", "Coin", "fake", true, {"FakeCollect"}},
                      PrizeCase{"BonusCoinMissed", "Coin", "fake", false, {}},
                      PrizeCase{"LifeCollected", "Life", "", true, {"StartPowerup(Life)"}},
                      PrizeCase{"LifeMissed", "Life", "", false, {"MissedPowerup"}},
                      PrizeCase{"SlowCollected", "Slow", "", true, {"StartPowerup(Slow)"}},
                      PrizeCase{"SlowMissed", "Slow", "", false, {"MissedPowerup"}},
                      PrizeCase{"PointsCollected", "Points", "", true, {"StartPowerup(Points)"}},
                      PrizeCase{"PointsMissed", "Points", "", false, {"MissedPowerup"}},
                      PrizeCase{"CoinBagCollected", "CoinBag", "", true, {"StartPowerup(CoinBag)"}},
                      PrizeCase{"CoinBagMissed", "CoinBag", "", false, {"MissedPowerup"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CrossingTest, PrizeRequestsWaitWhileTheWalkerIsOutAndSurviveAHit) {
  Play();
  game->SpawnCoin("");
  Ref<GameObject> coin = game->spawnedCoin;
  ASSERT_TRUE(Game::Alive(coin));
  ASSERT_NE(VehicleAt("Car", 2, 1, 0.4f), nullptr);
  tw.StepFrames(3);
  ASSERT_EQ(game->GetLives(), 2);
  EXPECT_TRUE(Game::Alive(coin)) << "a lost life does not remove a prize";
  // This request is held, as prizes are barred for 6 s after a hit. While it waits the next one is
  // dropped, so only one power-up request is pending at a time.
  game->SpawnPowerup("Slow");
  EXPECT_TRUE(game->spawnPowerCR) << "waits while prizes are not allowed";
  EXPECT_FALSE(Game::Alive(game->spawnedPower));
  game->SpawnPowerup("Points");
  // Just past the 6 s, when the held request is carried out.
  tw.AdvanceSeconds(6.2f);
  ASSERT_TRUE(Game::Alive(game->spawnedPower));
  EXPECT_EQ(game->spawnedPower.Get()->name, "Slow") << "the second request was dropped";
  EXPECT_FALSE(game->spawnPowerCR);
}

TEST_F(CrossingTest, CoinAndPowerupNeverShareALaneNorTheWalkersLane) {
  Play();
  for (int round = 0; round < 40; ++round) {
    // The walker's lane repeats every 5 rounds and the order of the two requests every 2, so the
    // 40 rounds try each of the ten pairings four times.
    const int walkerLane = round % 5;
    if (walkerLane != game->currentLane()) {
      TapLane(walkerLane);
      WalkUntilStill();
    }
    ClearRoad();
    const bool coinFirst = round % 2 == 0;
    if (coinFirst) game->SpawnCoin(""); else game->SpawnPowerup("Slow");
    if (coinFirst) game->SpawnPowerup("Slow"); else game->SpawnCoin("");
    ASSERT_TRUE(Game::Alive(game->spawnedCoin) && Game::Alive(game->spawnedPower));
    const float coinY = game->spawnedCoin.Get()->transform().localPosition.y;
    const float powerY = game->spawnedPower.Get()->transform().localPosition.y;
    EXPECT_NE(coinY, powerY);
    const float walkerAlert = kAlertFloats[static_cast<size_t>(game->currentLane())];
    EXPECT_NE(coinY, walkerAlert);
    EXPECT_NE(powerY, walkerAlert);
    // Settles both prizes so that the next round can ask for new ones; the step after lets their
    // removal finish.
    game->MissedPowerup("Coin");
    game->MissedPowerup("Slow");
    tw.StepFrames(1);
  }
}

TEST_F(CrossingTest, APrizeIsSettledOnce) {
  Play();
  game->SpawnCoin("");
  GameObject* coin = game->spawnedCoin.Get();
  ASSERT_NE(coin, nullptr);
  // The walker and a vehicle reach the coin in the same step.
  game->CollectCoin(coin);
  // The coin has just been collected, so this miss and the second collection must both change
  // nothing.
  game->MissedPowerup("Coin", coin);
  game->CollectCoin(coin);
  EXPECT_EQ(rig.gl().Count("CollectCoin"), 1);
  EXPECT_EQ(rig.gl().Count("MissedCoin"), 0);

  game->SpawnPowerup("Points");
  const Ref<GameObject> power = game->spawnedPower;
  ASSERT_TRUE(Game::Alive(power));
  const int lane = static_cast<int>(std::find(kAlertFloats.begin(), kAlertFloats.end(),
                                              power.Get()->transform().localPosition.y) -
                                    kAlertFloats.begin());
  // Two vehicles run over it in the same step.
  const int other = lane == 0 ? 1 : lane - 1;
  GameObject* a = VehicleAt(lane == 0 || lane == 4 ? "Bike" : "Car", lane, 1, 0.3f);
  // Avoids the walker's lane. With the prize on lane 3, `other` is 2, where the walker stands, so
  // this car is placed on lane 1 instead.
  GameObject* b = VehicleAt("Car", other == game->currentLane() ? (other == 0 ? 1 : other - 1) : other, -1, -0.3f);
  ASSERT_TRUE(a && b);
  // Moves the second car onto the prize's lane by hand, since PlaceVehicle allows one vehicle per
  // lane.
  b->transform().localPosition.y = kRoadFloats[static_cast<size_t>(lane)];
  tw.StepFrames(3);
  EXPECT_FALSE(Game::Alive(power));
  EXPECT_EQ(rig.gl().missedPowerups, 1);
}

TEST_F(CrossingTest, RemovedGameSettlesItsPrizes) {
  Play();
  game->SpawnCoin("");
  game->SpawnPowerup("CoinBag");
  // Neither prize was touched, so taking the game away must report each of them as missed once.
  game->DestroyGame();
  EXPECT_EQ(rig.gl().missedCoins, 1);
  EXPECT_EQ(rig.gl().missedPowerups, 1);
}

// ---- A look at it.

TEST_F(CrossingTest, ScreenshotInPlay) {
  Play();
  ASSERT_NE(VehicleAt("Lorry", 1, 1, 2.2f), nullptr);
  ASSERT_NE(VehicleAt("Car", 3, -1, -2.8f), nullptr);
  ASSERT_NE(VehicleAt("Bike", 4, -1, 1.6f), nullptr);
  game->SpawnCoin("");
  game->SpawnPowerup("Life");
  TapLane(3);
  // Gives the walk, the vehicles and the hearts time to move on, so the picture shows a scene in
  // full play.
  tw.AdvanceSeconds(1.5f);
  // The camera closes in on the one screen, as wide as the shot.
  rig.DrawThisScreen(1334, 750);
  const std::string path = ::testing::TempDir() + "/crossing_test_shot.png";
  EXPECT_EQ(rig.WritePicture(path), "");
  EXPECT_TRUE(std::filesystem::exists(path));
  // When the variable is set, the picture is also copied to the path it names, replacing an older
  // one; otherwise it stays only in the test's temporary folder.
  if (const char* out = std::getenv("QV_CROSSING_SHOT")) std::filesystem::copy_file(path, out,
                                                                    std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace qv
