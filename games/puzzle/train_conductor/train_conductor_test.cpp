/*
 * Plays the train game in a stepped test world and checks routes, waves, taps, warnings, crashes,
 * prizes and separate screens. Each test builds its own Session, which registers the content,
 * places the game on a screen and offers helpers to enter, tap and locate trains. Most tests call
 * off the random first wave and send in chosen trains, so that the outcome depends on the two
 * routes alone. Time moves only when a test steps frames or advances seconds, and results are read
 * from the game's lists, lives and flags and from the rig's recorded scores, calls and sounds.
 */
#include "games/puzzle/train_conductor/train_conductor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "games/puzzle/train_conductor/train_conductor_content.h"
#include "games/puzzle/train_conductor/train_parts.h"
#include "games/puzzle/train_conductor/train_paths.h"
#include "testing/run/prize_kinds.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

// One world with one game on one screen. The constructor's order matters: the template must be
// registered before Place can build it, and the tutorial length is set before the game exists. An
// unexpected type leaves `game` null, which StartOnAnEmptyBoard turns into a failed assertion.
struct Session {
  explicit Session(uint32_t seed = 1, int screen = 2, int tutorial = 0) : tw(seed), rig(tw, screen) {
    RegisterTrainConductorGame();
    rig.gl().tutorialTime = tutorial;
    game = dynamic_cast<Train*>(rig.Place("Train Conductor"));
  }

  /// Play begun, with the first wave called off, so that a test lays out its own trains.
  bool StartOnAnEmptyBoard() {
    if (!game || !rig.SkipTutorial()) return false;
    // The first wave's trains are still waiting inside routines, so stopping these keeps them from
    // entering later. It also ends the timer for the next wave. The alerts already stand on the
    // board and have to be destroyed separately.
    game->StopAllRoutines();
    for (GameObject* a : game->Alerts()) Destroy(a);
    // One frame lets the destroyed alerts leave the game's list before it is checked.
    tw.StepFrames(1);
    return game->Alerts().empty() && game->Trains().empty();
  }
  /// A train entering at once (its alert had its 2 seconds), found once it is on the board.
  GameObject* Enter(const std::string& col, int dir) {
    // Counted beforehand, so that trains already on the board don't end the wait at once.
    const size_t before = game->Trains().size();
    // SpawnTrain waits waitTime + 2 seconds, so passing -2 gives a wait of 0 and the train comes
    // without its usual notice.
    game->StartRoutine(game->SpawnTrain(col, dir, -Train::kEnterAfter));
    if (!StepUntil([&] { return game->Trains().size() > before; }, 0.5f)) return nullptr;
    // Relies on Trains() listing the newest train last.
    return game->Trains().back();
  }
  // The limit is turned into whole frames and the fraction is dropped, so the wait can end up to
  // one frame short of `seconds`. Returns false when the limit passes first.
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    return tw.StepUntil(done, static_cast<int>(seconds / tw.frameStep()));
  }
  // Looks a child up by its path, such as "Train/Engine". A null train or a missing child gives
  // null, so callers can pass a failed lookup on.
  static GameObject* Part(GameObject* train, const char* path) {
    Transform* t = train ? train->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  /// A point of a train in the game's (and the screen's) own units.
  Vector2 LocalOf(GameObject* train, const char* path) const {
    // The world position is taken back through the game's transform because the screen need not
    // stand at the world's origin. A missing part gives a point far off the board rather than a
    // null access.
    GameObject* p = Part(train, path);
    return p ? Vector2(game->transform().InverseTransformPoint(p->transform().position())) : Vector2{99.f, 99.f};
  }
  // Taps where the engine is at this moment. A tap toggles, so calling this twice on one train
  // stops it and starts it again.
  void TapEngine(GameObject* train) { rig.Tap(LocalOf(train, "Train/Engine")); }
  // Asks for both the script's flag and an enabled Animator, since the clip is what moves the
  // parts: a flag alone could say "running" while the train stands still.
  static bool Running(GameObject* train) {
    GameObject* t = Part(train, "Train");
    return t && t->GetComponent<TrainScr>()->IsRunning() && t->GetComponent<Animator>()->enabled();
  }
  std::string MainText() const {
    Transform* t = game->transform().Find("Canvas/MainText/Text");
    return t ? t->gameObject().GetComponent<Text>()->text : "";
  }
  int Warnings() { return rig.sounds()->Count("Warning"); }

  // Keep `tw` above `rig`: members are initialised in the order they are declared, and the rig is
  // built from the world.
  TestWorld tw;
  ScreenRig rig;
  Train* game = nullptr;
};

// ---------------------------------------------------------------- routes and alerts

struct RouteCase {
  const char* colour;
  int direction;
  // GoogleTest finds this by argument-dependent lookup and prints a failing case as "R forwards"
  // instead of raw bytes.
  friend void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.colour << (c.direction == 1 ? " forwards" : " backwards"); }
};
class TrainRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(TrainRoute, PassesItsAlertOnItsTrackThenRunsToTheEndAndScoresOnce) {
  const RouteCase c = GetParam();
  Session s;
  ASSERT_TRUE(s.StartOnAnEmptyBoard());
  s.game->StartRoutine(s.game->SpawnTrain(c.colour, c.direction, 0.f));
  // No frame has been stepped yet: StartRoutine runs the routine up to its first wait, and the
  // alert is made before that.
  ASSERT_EQ(s.game->Alerts().size(), 1u);
  const Vector2 alert = s.game->Alerts().front()->transform().localPosition2D();
  EXPECT_FLOAT_EQ(alert.x, static_cast<float>(c.direction) * -3.91f);
  EXPECT_FLOAT_EQ(alert.y, Train::GetTrainY(c.colour, c.direction));
  s.rig.AdvanceSeconds(Train::kEnterAfter - 0.1f);
  EXPECT_TRUE(s.game->Trains().empty()) << "the train comes 2 s after its delay";
  ASSERT_TRUE(s.StepUntil([&] { return !s.game->Trains().empty(); }, 0.3f));
  GameObject* train = s.game->Trains().front();
  EXPECT_EQ(train->transform().localScale.x, static_cast<float>(c.direction));
  // The engine comes in from beyond the edge, on the alert's track, and the alert goes as it passes.
  EXPECT_GT(std::fabs(s.LocalOf(train, "Train/Engine").x), 4.8f);
  ASSERT_TRUE(s.StepUntil([&] { return s.game->Alerts().empty(); }, 3.f)) << "the alert never went";
  const Vector2 front = s.LocalOf(train, "Train/Engine/Front");
  // Forwards the alert stands at -3.91, so the front must be between -4.46 and -3.36 when the
  // alert goes. The extra 0.05 allows for the distance covered within a frame.
  EXPECT_NEAR(front.x, alert.x, Train::kAlertReach + 0.05f);
  EXPECT_NEAR(front.y, alert.y, 0.05f);
  EXPECT_NEAR(s.LocalOf(train, "Train/Engine").y, alert.y, 0.05f);
  // The train is destroyed at the end of its run, so it is followed through a Ref, which then
  // tests false; a raw pointer would dangle.
  const Ref<GameObject> ref(train);
  Vector2 points;
  // The point is read on every frame while the train lives, which leaves the value from its last
  // frame once it is gone.
  ASSERT_TRUE(s.StepUntil(
      [&] {
        if (ref) points = s.LocalOf(ref.Get(), "Train/Points");
        return !ref;
      },
      30.f))
      << "the run never ended";
  // The points show where the train left, on the screen.
  EXPECT_LT(std::fabs(points.x), 4.5f);
  EXPECT_LT(std::fabs(points.y), 3.3f);
  EXPECT_GT(points.x * static_cast<float>(c.direction), 3.f);
  // Comparing the whole list proves the end event scored exactly once, not just that 200 was
  // reached.
  EXPECT_EQ(s.rig.gl().scores, std::vector<int>{Train::kTrainPoints});
  EXPECT_EQ(s.game->GetLives(), 3);
}

// Each name is built from letters alone, for example "RForwards", because GoogleTest refuses
// spaces and punctuation in parameter names.
INSTANTIATE_TEST_SUITE_P(EveryColourBothWays, TrainRoute,
                         ::testing::Values(RouteCase{"R", 1}, RouteCase{"W", 1}, RouteCase{"G", 1}, RouteCase{"P", 1},
                                           RouteCase{"R", -1}, RouteCase{"W", -1}, RouteCase{"G", -1}, RouteCase{"P", -1}),
                         [](const auto& p) { return std::string(p.param.colour) + (p.param.direction == 1 ? "Forwards" : "Backwards"); });

TEST(TrainConductor, EveryRouteStartsOnItsAlertsTrackAndStaysOnTheBoardsRails) {
  for (const char* col : {"R", "W", "G", "P"})
    for (const int dir : {1, -1}) {
      const train::Route& r = train::WorldRoute(col, dir);
      // The minus sign belongs to the namespace's train::kAlertX. The class constant
      // Train::kAlertX is already negative and is multiplied by the direction as it stands.
      const float atAlert = r.DistanceAtX(static_cast<float>(dir) * -train::kAlertX);
      ASSERT_GE(atAlert, 0.f) << col << dir;
      EXPECT_NEAR(r.At(atAlert).point.y, Train::GetTrainY(col, dir), 0.01f) << col << dir;
      // Both ends lie on a station line beyond the far edge: no route leaves where another enters.
      const Vector2 end = r.At(r.length()).point;
      EXPECT_GT(end.x * static_cast<float>(dir), 4.8f);
      // Exact equality is meant: a route has to finish on the line itself. Taking the absolute
      // value lets one constant stand for both lines, which lie mirrored about y = 0.
      EXPECT_TRUE(std::fabs(end.y) == train::kUpperLineY) << col << dir;
    }
}

// ---------------------------------------------------------------- waves

TEST(TrainConductor, AWaveAnnouncesThreeColoursBothWaysAtOnceAndEachEntersTwoSecondsAfterItsDelay) {
  // Colours, directions and delays are drawn at random, so several seeds are tried.
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    Session s(seed);
    s.tw.StepFrames(1);
    EXPECT_EQ(s.game->GameState(), "Tutorial");
    EXPECT_TRUE(s.game->Alerts().empty()) << "no trains in the tutorial";
    ASSERT_TRUE(s.rig.SkipTutorial());
    const std::vector<GameObject*> alerts = s.game->Alerts();
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_TRUE(s.game->WaveTimerPending());
    EXPECT_TRUE(s.game->IsLooping()) << "the chug starts with the wave";
    // Alerts stand at x = direction x -3.91: the first two trains run opposite ways.
    EXPECT_LT(alerts[0]->transform().localPosition.x * alerts[1]->transform().localPosition.x, 0.f) << "seed " << seed;
    EXPECT_TRUE(s.game->Trains().empty());
    // Every delay is at most 2 + 3 scaled seconds, and the trains come 2 seconds after theirs.
    s.rig.AdvanceSeconds(1.f + Train::kEnterAfter - 0.05f);
    // After 2.95 s no train has come, so the shortest delay is about 1 s.
    EXPECT_TRUE(s.game->Trains().empty()) << "seed " << seed;
    std::set<std::string> names;
    // The wait reaches 2.95 + 5 = 7.95 s, past the latest entry at 5 + 2 = 7 s. Names are gathered
    // in a set over time, and a crash also ends the wait because nobody is steering the trains.
    ASSERT_TRUE(s.StepUntil(
        [&] {
          for (GameObject* t : s.game->Trains()) names.insert(t->name);
          return names.size() == 3 || s.game->GetLives() < 3;
        },
        5.f));
    // After a crash the wave may be incomplete, so the count of colours is checked only when no
    // life was lost.
    if (s.game->GetLives() == 3) {
      EXPECT_EQ(names.size(), 3u) << "three colours";
    }
  }
}

TEST(TrainConductor, TheNextWaveComesOnItsTimer) {
  Session s(3);
  ASSERT_TRUE(s.rig.SkipTutorial());
  // Hold every train as it enters, well apart at the edges, so that nothing crashes.
  int waves = 1;
  const float start = Time::time;
  // Remembers which trains were tapped, since a second tap would set a held train going again.
  std::set<const GameObject*> held;
  const bool second = s.StepUntil(
      [&] {
        for (GameObject* t : s.game->Trains())
          if (!held.contains(t) && std::fabs(s.LocalOf(t, "Train/Engine").x) < 4.6f) {
            s.TapEngine(t);
            held.insert(t);
          }
        // Three alerts alone would also match the first wave, so three held trains are required
        // too. A train's alert is gone by the time it is held: it goes with the engine near 4.91
        // from the middle, and the tap comes at 4.6.
        if (s.game->Alerts().size() == 3 && held.size() >= 3) ++waves;
        return waves == 2;
      },
      Train::kWaveRest + 12.f);
  ASSERT_TRUE(second);
  // kWaveRest is 0.75 x 49 = 36.75 s; the search above runs 12 s longer.
  EXPECT_GE(Time::time - start, Train::kWaveRest);
  EXPECT_EQ(s.game->GetLives(), 3);
  EXPECT_TRUE(s.game->WaveTimerPending());
}

// ---------------------------------------------------------------- taps

TEST(TrainConductor, ATapStopsATrainWhereItIsAndAnotherStartsItFromThere) {
  Session s;
  ASSERT_TRUE(s.StartOnAnEmptyBoard());
  GameObject* train = s.Enter("W", 1);
  ASSERT_NE(train, nullptr);
  s.rig.AdvanceSeconds(1.5f);
  s.rig.Tap({0.f, -3.f});  // beside every train
  EXPECT_TRUE(Session::Running(train));
  s.TapEngine(train);
  EXPECT_FALSE(Session::Running(train));
  const Vector2 stopped = s.LocalOf(train, "Train/Engine");
  s.rig.AdvanceSeconds(2.f);
  // Compared exactly, because a stopped train must not creep at all in two seconds.
  EXPECT_EQ(s.LocalOf(train, "Train/Engine"), stopped);
  s.TapEngine(train);
  EXPECT_TRUE(Session::Running(train));
  // Two frames are enough to see movement yet too few to cover 0.1 units, so a jump that made up
  // for the two seconds of standing would fail.
  s.tw.StepFrames(2);
  const Vector2 moved = s.LocalOf(train, "Train/Engine");
  EXPECT_GT(moved.x, stopped.x);
  EXPECT_LT(moved.x - stopped.x, 0.1f) << "it goes on from where it stood";
}

TEST(TrainConductor, TapsWorkInTheTutorialToo) {
  // A 30 second tutorial keeps play from beginning during the test. StartOnAnEmptyBoard would skip
  // it, so the train is sent in directly.
  Session t(1, 2, 30);
  t.tw.StepFrames(1);
  GameObject* early = t.Enter("R", -1);
  ASSERT_NE(early, nullptr);
  t.rig.AdvanceSeconds(1.f);
  t.TapEngine(early);
  EXPECT_FALSE(Session::Running(early));
}

// ---------------------------------------------------------------- warnings and crashes

TEST(TrainConductor, ARunningTrainAheadWarnsOnceInFiveSecondsAndAStoppedOneNeverWarns) {
  {
    Session s;
    ASSERT_TRUE(s.StartOnAnEmptyBoard());
    ASSERT_NE(s.Enter("R", 1), nullptr);
    ASSERT_NE(s.Enter("P", -1), nullptr);
    // WarningResting turns true when a warning is given, so the lives checked next are those at
    // the moment of the warning.
    ASSERT_TRUE(s.StepUntil([&] { return s.game->WarningResting(); }, 5.f));
    EXPECT_EQ(s.game->GetLives(), 3) << "warned before they met";
    EXPECT_EQ(s.MainText(), "Watch out!");
    EXPECT_EQ(s.Warnings(), 1);
    s.rig.AdvanceSeconds(1.f);
    EXPECT_EQ(s.Warnings(), 1) << "no second warning within 5 seconds";
  }
  {
    Session s;
    ASSERT_TRUE(s.StartOnAnEmptyBoard());
    GameObject* red = s.Enter("R", 1);
    GameObject* pink = s.Enter("P", -1);
    ASSERT_TRUE(red && pink);
    s.TapEngine(pink);  // held at the right edge of the top track, out of the red route's way
    s.rig.AdvanceSeconds(4.f);
    EXPECT_FALSE(s.game->WarningResting());
    EXPECT_EQ(s.Warnings(), 0);
  }
}

TEST(TrainConductor, TwoTrainsThatMeetCostOneLifeClearTheBoardAndANewWaveComesFourSecondsOn) {
  Session s;
  ASSERT_TRUE(s.StartOnAnEmptyBoard());
  // Its alert appears at once but the train is due only after 30 + 2 seconds, so through the whole
  // test it accounts for one alert and no train.
  s.game->StartRoutine(s.game->SpawnTrain("G", 1, 30.f));  // an earlier wave's train yet to come
  ASSERT_NE(s.Enter("R", 1), nullptr);
  ASSERT_NE(s.Enter("P", -1), nullptr);
  // The chug normally starts with a wave. With the wave called off it is started by hand, so that
  // its stopping can be seen.
  s.game->PlayLoop("trainchug");
  ASSERT_TRUE(s.StepUntil([&] { return s.game->GetLives() < 3; }, 10.f));
  EXPECT_TRUE(s.game->IsColliding());
  EXPECT_FALSE(s.game->CanSpawnPowerup());
  EXPECT_FALSE(s.game->IsLooping()) << "the chug stops";
  s.tw.StepFrames(1);
  EXPECT_TRUE(s.game->Trains().empty());
  EXPECT_EQ(s.rig.sounds()->Count("lostlife"), 1);
  // Trains of the crashed wave still come in during the pause; a contact then is part of the crash.
  s.game->StartRoutine(s.game->SpawnTrain("W", 1, -Train::kEnterAfter));
  s.game->StartRoutine(s.game->SpawnTrain("W", 1, -Train::kEnterAfter));
  // Stops just short of the 4 second pause. The two white trains lie on top of each other all this
  // time, and their contact must cost nothing while the crash is still being settled.
  s.rig.AdvanceSeconds(3.8f);
  EXPECT_EQ(s.game->GetLives(), 2) << "every contact of one crash is one crash";
  EXPECT_EQ(s.game->Trains().size(), 2u);
  EXPECT_EQ(s.game->Alerts().size(), 1u) << "only the pending train's alert";
  // The new wave's three alerts and the pending green train's one make four.
  ASSERT_TRUE(s.StepUntil([&] { return s.game->Alerts().size() == 4; }, 0.5f));
  EXPECT_FALSE(s.game->IsColliding());
  EXPECT_TRUE(s.game->WaveTimerPending());
  EXPECT_TRUE(s.game->IsLooping());
}

TEST(TrainConductor, ACrashStopsTheNextWavesTimerAndAStoppedTrainCrashesToo) {
  Session s(2);
  // The first wave is kept here, because StartOnAnEmptyBoard would already have ended the timer
  // this test is about.
  ASSERT_TRUE(s.rig.SkipTutorial());
  ASSERT_TRUE(s.game->WaveTimerPending());
  GameObject* held = s.Enter("P", -1);
  ASSERT_NE(held, nullptr);
  s.rig.AdvanceSeconds(0.8f);
  s.TapEngine(held);
  ASSERT_FALSE(Session::Running(held));
  // Another train on the same track runs into the one held there.
  ASSERT_NE(s.Enter("P", -1), nullptr);
  ASSERT_TRUE(s.StepUntil([&] { return s.game->GetLives() < 3; }, 3.f));
  EXPECT_FALSE(s.game->WaveTimerPending()) << "the interrupted wave's successor never fires";
  s.rig.AdvanceSeconds(Train::kNewWaveAfter + 0.1f);
  EXPECT_TRUE(s.game->WaveTimerPending());
}

TEST(TrainConductor, ACrashBeforeAnEngineReachedItsAlertTakesTheAlertAway) {
  Session s;
  ASSERT_TRUE(s.StartOnAnEmptyBoard());
  // Two trains on one entry at once meet as they come in, before their fronts reach the alerts.
  s.game->StartRoutine(s.game->SpawnTrain("W", 1, 0.f));
  s.game->StartRoutine(s.game->SpawnTrain("W", 1, 0.f));
  // With a delay of 0 both trains enter after 2 s, so two alerts stand until then.
  ASSERT_EQ(s.game->Alerts().size(), 2u);
  ASSERT_TRUE(s.StepUntil([&] { return s.game->GetLives() < 3; }, 3.f));
  ASSERT_TRUE(s.StepUntil([&] { return s.game->Alerts().empty(); }, 0.1f)) << "alerts of lost trains never go";
  // A further second shows that the one meeting is not charged again.
  s.rig.AdvanceSeconds(1.f);
  EXPECT_EQ(s.game->GetLives(), 2);
}

TEST(TrainConductor, ThreeCrashesEndTheRunOnce) {
  Session s;
  ASSERT_TRUE(s.StartOnAnEmptyBoard());
  // Each round sends two trains onto the same entry at the same moment, which makes them touch at
  // once.
  for (int crash = 0; crash < 3 && s.game->GetLives() > 0; ++crash) {
    const int before = s.game->GetLives();
    s.game->StartRoutine(s.game->SpawnTrain("R", 1, -Train::kEnterAfter));
    s.game->StartRoutine(s.game->SpawnTrain("R", 1, -Train::kEnterAfter));
    ASSERT_TRUE(s.StepUntil([&] { return s.game->GetLives() < before; }, 1.f));
    if (s.game->GetLives() == 1) {
      EXPECT_TRUE(s.game->flashLifeWarningCR) << "the last life flashes";
    }
    // The next pair has to wait until the pause is over, since a contact during it costs no life
    // and the following round would time out.
    ASSERT_TRUE(s.StepUntil([&] { return !s.game->IsColliding(); }, 5.f));
  }
  EXPECT_EQ(s.game->GetLives(), 0);
  // Long enough for any late routine to end the game a second time, which the count of one rules
  // out.
  s.rig.AdvanceSeconds(20.f);
  EXPECT_EQ(s.rig.gl().gameOvers, 1);
  const Color gone = HtmlColor("#857B7B");
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(Session::Part(&s.game->gameObject(), ("Hearts/Heart" + std::to_string(i)).c_str())->GetComponent<SpriteRenderer>()->color,
              gone);
}

TEST(TrainConductor, ALifeWonAtOneLifeColoursAHeartAgainAndStopsTheFlash) {
  Session s;
  ASSERT_TRUE(s.StartOnAnEmptyBoard());
  // Lives are taken directly, 3 to 1, so no trains are needed. The extra life brings them to 2,
  // which colours Heart2 and leaves Heart3 grey.
  s.game->LostLife();
  s.game->LostLife();
  EXPECT_TRUE(s.game->flashLifeWarningCR);
  s.game->ExtraLife();
  EXPECT_FALSE(s.game->flashLifeWarningCR);
  EXPECT_EQ(Session::Part(&s.game->gameObject(), "Hearts/Heart2")->GetComponent<SpriteRenderer>()->color, HtmlColor("#E23B3B"));
  EXPECT_EQ(Session::Part(&s.game->gameObject(), "Hearts/Heart3")->GetComponent<SpriteRenderer>()->color, HtmlColor("#857B7B"));
}

// ---------------------------------------------------------------- scripted play

TEST(TrainConductor, HoldingATrainBackLetsBothFinishForTwoHundredEach) {
  Session s;
  ASSERT_TRUE(s.StartOnAnEmptyBoard());
  s.game->PlayLoop("trainchug");
  GameObject* red = s.Enter("R", 1);
  GameObject* pink = s.Enter("P", -1);
  ASSERT_TRUE(red && pink);
  s.rig.AdvanceSeconds(0.6f);
  s.TapEngine(pink);
  const Ref<GameObject> r(red), p(pink);
  ASSERT_TRUE(s.StepUntil([&] { return !r; }, 30.f));
  EXPECT_EQ(s.rig.gl().scores, std::vector<int>{200});
  EXPECT_TRUE(s.game->IsLooping()) << "a train is still on the board";
  // The second tap on the held train sends it on its way; without it the run would never end.
  s.TapEngine(pink);
  ASSERT_TRUE(s.StepUntil([&] { return !p; }, 30.f));
  EXPECT_EQ(s.rig.gl().scores, (std::vector<int>{200, 200}));
  EXPECT_EQ(s.game->GetLives(), 3);
  EXPECT_FALSE(s.game->IsLooping()) << "the last train off the board stops the chug";
}

// ---------------------------------------------------------------- prizes

class TrainPrize : public ::testing::TestWithParam<PrizeOutcome> {};

TEST_P(TrainPrize, RidesOnAnEngineAndIsWonAtTheEndOfItsRunOrLostInACrash) {
  const PrizeOutcome& c = GetParam();
  Session s;
  ASSERT_TRUE(s.StartOnAnEmptyBoard());
  AskFor(*s.game, c.kind);
  s.rig.AdvanceSeconds(1.f);
  const Ref<GameObject>& slot = SlotOf(*s.game, c.kind);
  EXPECT_FALSE(Game::Alive(slot)) << "waits for a train";
  GameObject* train = s.Enter("R", 1);
  ASSERT_NE(train, nullptr);
  ASSERT_TRUE(s.StepUntil([&] { return Game::Alive(slot); }, 0.5f));
  // `slot` refers to the game's own field, so a copy is taken to go on following this prize
  // whatever the game later puts there.
  const Ref<GameObject> prize = slot;
  EXPECT_EQ(prize->name, PrizeName(c.kind));
  EXPECT_EQ(prize->transform().parent(), train->transform().Find("Train/Engine"));
  // Forgets the calls made so far, so that only those that settle the prize are compared below.
  s.rig.gl().calls.clear();
  if (c.won) {
    const Ref<GameObject> t(train);
    ASSERT_TRUE(s.StepUntil([&] { return !t; }, 30.f));
  } else {
    ASSERT_NE(s.Enter("P", -1), nullptr);
    ASSERT_TRUE(s.StepUntil([&] { return s.game->GetLives() < 3; }, 10.f));
  }
  s.tw.StepFrames(1);
  EXPECT_FALSE(Game::Alive(prize));
  EXPECT_EQ(s.rig.gl().PrizeCalls(), SettledCalls(c));
  EXPECT_TRUE(s.game->coinFake.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TrainPrize, ::testing::ValuesIn(AllPrizeOutcomes()), PrizeLabel);

TEST(TrainConductor, ACoinAndAPowerupOnOneEngineSitApartAndRideUprightBothWays) {
  Session s;
  ASSERT_TRUE(s.StartOnAnEmptyBoard());
  // A backwards train is the harder case, because its root has a scale of -1 in x and would mirror
  // whatever rides on it.
  GameObject* train = s.Enter("G", -1);
  ASSERT_NE(train, nullptr);
  s.game->SpawnPowerup("Slow");
  s.tw.StepFrames(2);
  s.game->SpawnCoin("");
  s.tw.StepFrames(2);
  ASSERT_TRUE(Game::Alive(s.game->spawnedCoin) && Game::Alive(s.game->spawnedPower));
  EXPECT_FLOAT_EQ(s.game->spawnedCoin->transform().localPosition.x, -train::kPrizeApart);
  EXPECT_FLOAT_EQ(s.game->spawnedPower->transform().localPosition.x, train::kPrizeApart);
  s.rig.AdvanceSeconds(4.f);  // round the bend
  for (const Ref<GameObject>* p : {&s.game->spawnedCoin, &s.game->spawnedPower}) {
    const Transform& t = (*p)->transform();
    // Transforming unit points and subtracting the position includes every parent's turn and
    // scale, so a mirrored prize would show as a negative right.x.
    const Vector3 up = t.TransformPoint({0.f, 1.f, 0.f}) - t.position();
    const Vector3 right = t.TransformPoint({1.f, 0.f, 0.f}) - t.position();
    EXPECT_NEAR(up.x, 0.f, 1e-3f);
    EXPECT_GT(up.y, 0.f);
    EXPECT_GT(right.x, 0.f) << "not mirrored";
  }
}

// ---------------------------------------------------------------- screens

TEST(TrainConductor, TrainsOnAnotherScreenNeverMeetOursNorTakeOurTaps) {
  Session s(1, 2);
  ScreenRig other(s.rig, 0);
  auto* twin = dynamic_cast<Train*>(other.Place("Train Conductor"));
  ASSERT_NE(twin, nullptr);
  ASSERT_TRUE(s.StartOnAnEmptyBoard());
  ASSERT_TRUE(other.SkipTutorial());
  // Does for the second game what StartOnAnEmptyBoard does for the first, since the twin has no
  // Session of its own.
  twin->StopAllRoutines();
  for (GameObject* a : twin->Alerts()) Destroy(a);
  // The other screen laid over ours: its trains run head-on into ours, world point for point.
  other.screen().transform().SetPosition(s.rig.screen().transform().position());
  GameObject* ours = s.Enter("R", 1);
  twin->StartRoutine(twin->SpawnTrain("P", -1, -Train::kEnterAfter));
  s.tw.StepFrames(2);
  ASSERT_EQ(twin->Trains().size(), 1u);
  s.rig.AdvanceSeconds(0.5f);
  EXPECT_EQ(s.game->GetTouchedTrain(s.rig.WorldPoint(s.LocalOf(ours, "Train/Engine"))), Session::Part(ours, "Train"));
  // On a single screen these two routes end in a crash, as the crash test shows, so full lives and
  // no warning here mean that contact and look-ahead both keep to their own screen.
  s.rig.AdvanceSeconds(9.f);
  EXPECT_EQ(s.game->GetLives(), 3);
  EXPECT_EQ(twin->GetLives(), 3);
  EXPECT_EQ(s.Warnings(), 0);
}

TEST(TrainConductor, APictureOfPlayIsWritten) {
  Session s(5);
  s.rig.DrawThisScreen();
  ASSERT_TRUE(s.rig.SkipTutorial());
  s.game->SpawnCoin("");
  s.game->SpawnPowerup("Life");
  // Every train of the first wave is due within 5 + 2 = 7 s, so by 8 s all have had time to enter.
  s.rig.AdvanceSeconds(8.f);
  const char* env = std::getenv("QV_TRAIN_PICTURES");
  // TempDir already ends in a separator, so one is added only to the folder from the environment.
  const std::string folder = env ? std::string(env) + "/" : ::testing::TempDir();
  EXPECT_EQ(s.rig.WritePicture(folder + "train_conductor.png"), "");
}

}  // namespace
}  // namespace qv
