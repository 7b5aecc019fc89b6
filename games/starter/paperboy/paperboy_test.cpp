/*
 * Plays whole rounds of PaperBoy in a simulated world on one screen and checks the results a
 * player would notice: scores, lives, sounds, prizes and where things stand. A test builds a
 * Round, skips the tutorial, then alternates taps with stepping frames until the game reaches the
 * state it wants. What happened is read from the game's own state and from the logs the rig keeps
 * of run calls and sounds. Those logs add up over a round, so a test compares counts or clears the
 * calls before the part it judges. Positions are compared in the screen's own units, because the
 * screen stands away from the world's centre.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "core/game/screen_geometry.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite_renderer.h"
#include "games/starter/paperboy/paperboy.h"
#include "games/starter/paperboy/paperboy_content.h"
#include "testing/run/screen_rig.h"

namespace qv {
namespace {

constexpr int kScreen = 2;  // "TV3": a screen off the world's centre
// Limit in simulated seconds for waits that name none. A state that fails to come makes the wait
// return false, so the ASSERT around it reports the failure instead of the test hanging.
constexpr float kLongWait = 60.f;

// One round of PaperBoy on one screen, with the frame step the test asks for.
struct Round {
  // The prefabs are registered before Place asks for the game by name; registration runs once per
  // process, so building many rounds is cheap. If what is placed is not a PaperBoy the cast leaves
  // game null, which the tutorial test checks first.
  explicit Round(float frameStep = World::kFrameStep, uint32_t seed = 1) : tw(seed, frameStep), rig(tw, kScreen) {
    RegisterPaperBoyGame();
    rig.gl().tutorialTime = 0;
    game = dynamic_cast<PaperBoy*>(rig.Place("PaperBoy"));
  }
  // timeScale is a static that outlives the round, so it goes back to 1 here; otherwise a round
  // that changed the speed would pass it on to the next test.
  ~Round() { Time::timeScale = 1.f; }

  // Rounds down and adds one, so a wait covers at least about the time asked for: 5 seconds at a
  // step of 0.25 gives 21 frames, and at 0.4 it gives 12 + 1 = 13.
  int Frames(float seconds) const { return static_cast<int>(seconds / tw.frameStep()) + 1; }
  bool Start() { return rig.SkipTutorial(); }
  bool Until(const std::function<bool()>& done, float seconds = kLongWait) { return tw.StepUntil(done, Frames(seconds)); }
  // A customer alone is not enough: the game must also accept prizes on her, which it stops doing
  // after a hit. Tests that place a prize straight after this wait rely on the second condition.
  bool WaitForCustomer() {
    return Until([this] { return game->customer() && game->canSpawnPowerupNow(); });
  }
  // Idle takes all three conditions, since the arm, the paper and the permission to click end at
  // different moments. A paper still bouncing or fading keeps this false.
  bool WaitForIdle() {
    return Until([this] { return game->canClickNow() && !game->isThrowingNow() && !game->newspaper(); });
  }

  // Points in the screen's own units (the game stands at the screen's origin, unscaled).
  Vector2 Local(Vector3 world) const {
    // Removes the screen's offset from the world's centre. Taps take these units, so a world
    // position must pass through here before it is tapped or compared with a mark such as kLostX.
    const Vector3 l = rig.screen().transform().InverseTransformPoint(world);
    return {l.x, l.y};
  }
  // Needs a customer present: customer() is null between a loss and the next arrival, and this
  // dereferences it. The same goes for the two helpers below.
  float CustomerX() const { return Local(game->customer()->transform().position()).x; }
  GameObject* CustomerHouse() const { return game->customer()->parent(); }
  /// A point inside the customer's house, at its door or elsewhere.
  Vector2 InCustomerHouse(Vector2 fraction = {0.5f, 0.5f}) const {
    // The box covers garden, wall and roof. House 1 is 1.2 + 2.5 = 3.7 long and 2 + 1 = 3 high, so
    // the default fraction lands 1.85 from its left join and 1.5 above the street, on the wall
    // beyond the garden.
    const Bounds b = game->target()->bounds();
    const Vector3 w{b.min().x + b.size().x * fraction.x, b.min().y + b.size().y * fraction.y, 0.f};
    return Local(w);
  }
  /// Throws at a point and waits for the whole throw to end.
  bool ThrowAndSettle(Vector2 local) {
    // Waiting for the paper first proves that the tap was accepted. After an ignored tap the game
    // would already be idle, and waiting for idle alone would succeed without a throw.
    rig.Tap(local);
    return Until([this] { return game->newspaper() != nullptr; }, 5.f) && WaitForIdle();
  }
  int Lives() const { return game->GetLives(); }
  int MarkersShown() const {
    int n = 0;
    Transform* lives = game->transform().Find("Lives");
    // Reads activeSelf, each marker's own switch, so hiding a parent would not change the count.
    for (int i = 0; i < lives->childCount(); ++i) n += lives->GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  int Sounds(const std::string& name) const {
    const auto& s = rig.sounds()->sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), name));
  }
  /// Lets the waiting customer scroll off unserved.
  bool LoseCustomer() {
    // The lives are noted before the wait for a customer. At zero lives this runs into its limit
    // and returns false, because a further loss takes nothing off; a test past that point has to
    // step time itself.
    const int lives = Lives();
    return WaitForCustomer() && Until([&] { return Lives() < lives; });
  }

  TestWorld tw;
  ScreenRig rig;
  PaperBoy* game = nullptr;
};

// Includes inactive children, so parts hidden at the moment are checked too. Both conditions
// matter: the layer sorts a sprite with its own screen, and the mask keeps it from showing outside
// that screen's picture. An object without sprites passes.
bool OnScreenLayer(const GameObject& o, const std::string& layer) {
  for (SpriteRenderer* s : o.GetComponentsInChildren<SpriteRenderer>(true))
    if (s->sortingLayerName != layer || s->maskInteraction != SpriteMaskInteraction::VisibleInsideMask) return false;
  return true;
}

TEST(PaperBoyTutorial, LaysTheFirstRowThenHandsOverToPlay) {
  Round r;
  ASSERT_NE(r.game, nullptr);
  EXPECT_EQ(r.game->GameState(), "Tutorial");
  // The row is laid while frames run, so it is read after two steps and not straight after
  // placing.
  r.tw.StepFrames(2);
  const std::vector<GameObject*> row = r.game->houses();
  ASSERT_FALSE(row.empty());
  // From -4.25, each house at the last one's end, nearer by 0.1, until the row reaches "SpawnPt".
  EXPECT_NEAR(row.front()->transform().localPosition.x, PaperBoy::kFirstHouseX, 1e-4f);
  for (size_t i = 1; i < row.size(); ++i) {
    EXPECT_NEAR(row[i]->transform().position().x, row[i - 1]->transform().Find("End")->position().x, 1e-4f);
    EXPECT_NEAR(row[i]->transform().localPosition.y, PaperBoy::kRowY, 1e-4f);
    EXPECT_NEAR(row[i]->transform().localPosition.z, -0.1f * static_cast<float>(i), 1e-4f);
  }
  const float spawnX = r.game->transform().Find("SpawnPt")->position().x;
  // The row stops at the first house whose end reaches the spawn point: the last end is there, the
  // one before it is not. There are at least two houses, since the longest is 1.2 + 3 = 4.2 long
  // and from -4.25 ends at about -0.05, well short of the mark.
  EXPECT_GE(row.back()->transform().Find("End")->position().x, spawnX);
  EXPECT_LT(row[row.size() - 2]->transform().Find("End")->position().x, spawnX);
  // Houses are drawn from a bag of the seven kinds without being put back, so the bag holds what
  // the first row left over.
  EXPECT_EQ(r.game->houseBag().size(), PaperBoy::kHouseKinds - row.size());
  for (GameObject* h : row) EXPECT_TRUE(OnScreenLayer(*h, "TV3")) << h->name;
  EXPECT_TRUE(OnScreenLayer(*r.game->transform().FindChild("PaperBoy"), "TV3"));

  // Nothing scrolls and taps do nothing while the overlay counts down.
  const float x0 = row.front()->transform().localPosition.x;
  r.rig.Tap({0.f, 0.f});
  r.tw.AdvanceSeconds(0.5f);
  EXPECT_FALSE(r.game->isThrowingNow());
  EXPECT_FLOAT_EQ(row.front()->transform().localPosition.x, x0);

  ASSERT_TRUE(r.Start());
  EXPECT_TRUE(r.game->gameStartedNow());
  EXPECT_TRUE(r.game->levelMovingNow());
  EXPECT_TRUE(r.game->canClickNow());
  const float x1 = row.front()->transform().localPosition.x;
  r.tw.AdvanceSeconds(1.f);
  // The scenery moves about one unit a second. Many waits and distances in the tests below are
  // chosen with that speed in mind.
  EXPECT_NEAR(x1 - row.front()->transform().localPosition.x, 1.f, 0.05f);
}

TEST(PaperBoyRow, RunsOfSevenDistinctHousesJoinAtTheRightAndLeaveAtTheLeft) {
  Round r;
  ASSERT_TRUE(r.Start());
  std::vector<std::string> joined;
  std::set<uint64_t> seen;  // ids: a freed house's memory may hold the next one
  // Records houses in the order they join. It has to run after each step so that none is missed,
  // and once before the first so that the runs of seven are counted from the very first house.
  auto note = [&] {
    for (GameObject* h : r.game->houses())
      if (seen.insert(h->id().Key()).second) joined.push_back(h->name);
  };
  note();
  const float despawnX = r.game->transform().Find("DespawnPt")->position().x;
  for (int f = 0; f < r.Frames(80.f); ++f) {
    r.tw.StepFrames(1);
    note();
    const std::vector<GameObject*> row = r.game->houses();
    for (size_t i = 0; i < row.size(); ++i) {
      // Checked after each frame, so a house must be gone from the row in the same frame its end
      // passes the despawn point.
      ASSERT_GE(row[i]->transform().Find("End")->position().x, despawnX);
      ASSERT_GE(row[i]->transform().localPosition.z, -7.f);
      ASSERT_LE(row[i]->transform().localPosition.z, 0.f);
      if (i > 0) {
        ASSERT_NEAR(row[i]->transform().localPosition.z, row[i - 1]->transform().localPosition.z - 0.1f, 1e-3f);
      }
    }
  }
  // The seven widths add up to 18 and the gardens to 7 × 1.2 = 8.4, so a run is 26.4 long and
  // three runs are 79.2. Eighty seconds at about one unit a second scroll past that, and the
  // houses of the first row count as well.
  ASSERT_GE(joined.size(), 21u);
  // Cuts the list into whole runs of seven and leaves out an unfinished one at the end. Seven
  // different names in a slice mean the bag was emptied before it was filled again.
  for (size_t run = 0; run + 7 <= joined.size(); run += 7) {
    const std::set<std::string> kinds(joined.begin() + static_cast<long>(run), joined.begin() + static_cast<long>(run + 7));
    EXPECT_EQ(kinds.size(), 7u) << "run from house " << run;
  }
}

// Where a paper lands, and whether that delivers.
struct Landing {
  const char* name;
  enum Where { Door, RoofCorner, OtherHouse, Street } where;
  bool delivers;
};

// One case for each kind of place a paper can land; the name becomes the last part of the test's
// name.
class PaperBoyLanding : public ::testing::TestWithParam<Landing> {};

TEST_P(PaperBoyLanding, OnlyThePaperInTheWaitingCustomersHouseDelivers) {
  Round r;
  ASSERT_TRUE(r.Start());
  ASSERT_TRUE(r.WaitForCustomer());
  // By now the customer's house has come well onto the screen, while the house to its left, which
  // one case aims at, is still in view.
  ASSERT_TRUE(r.Until([&] { return r.CustomerX() < 2.5f; }));
  GameObject* house = r.CustomerHouse();
  Vector2 at;
  switch (GetParam().where) {
    // The child's position is the gate's hinge at street level. Adding 0.35 and 0.5 stays inside
    // the gate, which is 0.55 wide and 0.6 high.
    case Landing::Door: at = r.Local(house->transform().Find("Door")->position()) + Vector2{0.35f, 0.5f}; break;
    // The house's box is a plain rectangle up to the top of the roof, so its upper right corner
    // counts even where a pitched roof leaves it empty. On house 1 this is about 3.5 across and
    // 2.85 up.
    case Landing::RoofCorner: at = r.InCustomerHouse({0.95f, 0.95f}); break;
    case Landing::OtherHouse: {
      const std::vector<GameObject*> row = r.game->houses();
      auto it = std::find(row.begin(), row.end(), house);
      // The neighbour is taken from the left, so the customer's house must not be the first in the
      // row.
      ASSERT_NE(it, row.begin());
      const Bounds b = (*(it - 1))->GetComponent<Collider2D>()->bounds();
      at = r.Local(b.center);
      break;
    }
    case Landing::Street: at = {r.CustomerX(), -2.4f}; break;
  }
  // Held through a Ref because a delivery destroys the customer before she is checked below; a
  // plain pointer could not be tested then.
  const Ref<GameObject> customer = r.game->customer();
  ASSERT_TRUE(r.ThrowAndSettle(at));
  EXPECT_EQ(r.rig.gl().Count("AddScore(150)"), GetParam().delivers ? 1 : 0);
  EXPECT_EQ(r.Sounds("delivered"), GetParam().delivers ? 1 : 0);
  EXPECT_EQ(r.Sounds("throw"), 1);
  // A miss costs no life by itself. Lives go down when the customer leaves unserved, and here she
  // is still well on the screen.
  EXPECT_EQ(r.Lives(), 3);
  EXPECT_EQ(customer.Get() == nullptr || customer->IsDestroyed(), GetParam().delivers);
  if (GetParam().delivers) {
    EXPECT_FLOAT_EQ(house->transform().Find("Door")->localScale.x, 1.f);  // shut again
    ASSERT_TRUE(r.WaitForCustomer());  // the next one comes out
    EXPECT_NE(r.game->customer(), customer.Get());
  } else {
    EXPECT_EQ(r.game->customer(), customer.Get());
    EXPECT_TRUE(r.game->canSpawnPowerupNow());
  }
}

// gtest accepts letters, digits and underscores in a case name, and the names must differ, so each
// Landing carries one in that form.
INSTANTIATE_TEST_SUITE_P(PaperBoy, PaperBoyLanding,
                         ::testing::Values(Landing{"AtTheDoor", Landing::Door, true},
                                           Landing{"OnTheRoofCorner", Landing::RoofCorner, true},
                                           Landing{"OnAnotherHouse", Landing::OtherHouse, false},
                                           Landing{"OnTheStreet", Landing::Street, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PaperBoyThrow, TheTapPointScrollsWithTheSceneryAndADeliveryShowsItsPoints) {
  Round r;
  ASSERT_TRUE(r.Start());
  ASSERT_TRUE(r.WaitForCustomer());
  const Vector2 at = r.InCustomerHouse();
  r.rig.Tap(at);
  EXPECT_TRUE(r.game->isThrowingNow());
  EXPECT_FALSE(r.game->canClickNow());
  EXPECT_NEAR(r.game->paperTargetNow().x, at.x, 1e-4f);
  EXPECT_NEAR(r.game->paperTargetNow().y, at.y, 1e-4f);
  r.tw.AdvanceSeconds(0.5f);
  // The aim point is tied to the street and not to the screen: after half a second it lies half a
  // unit further left, together with the house it was aimed at.
  EXPECT_NEAR(at.x - r.game->paperTargetNow().x, 0.5f, 0.05f);
  ASSERT_TRUE(r.Until([&] { return r.game->hasScoredNow(); }, 5.f));
  ASSERT_TRUE(r.Until([&] { return r.rig.gl().Count("AddScore(150)") == 1; }, 5.f));
  const Transform* canvas = r.game->transform().Find("Canvas");
  bool shown = false;
  // Compares the start of the name, so a text with something added after "ScoreText" is found too.
  // It is looked for as soon as the score call is seen.
  for (int i = 0; i < canvas->childCount(); ++i) shown |= canvas->GetChild(i)->gameObject().name.rfind("ScoreText", 0) == 0;
  EXPECT_TRUE(shown);
  ASSERT_TRUE(r.WaitForIdle());
}

// A tap at each stage of a throw, from the tap to the end of the fade, changes nothing.
TEST(PaperBoyThrow, TapsDuringAThrowDoNothing) {
  Round r;
  ASSERT_TRUE(r.Start());
  ASSERT_TRUE(r.WaitForCustomer());
  const Vector2 first = r.InCustomerHouse();
  r.rig.Tap(first);
  int stagesTapped = 0;
  bool sawFlight = false, sawLanded = false;
  // The first tap must have been accepted, or the loop would not run at all and the two stage
  // checks below would fail. It ends before a tap that the game would take as a new throw.
  while (!r.game->canClickNow()) {
    const Vector2 before = r.game->paperTargetNow();
    r.rig.Tap({3.f, -3.f});
    ++stagesTapped;
    // Before and after are read around the tap, with no frame in between, so scrolling cannot
    // account for a difference.
    EXPECT_NEAR(r.game->paperTargetNow().x, before.x, 1e-5f);
    EXPECT_NEAR(r.game->paperTargetNow().y, before.y, 1e-5f);
    sawFlight |= r.game->isThrowingNow() && r.game->newspaper();
    sawLanded |= r.game->paperThrownNow();
    r.tw.StepFrames(1);
    // Ends the loop with a failure after ten simulated seconds if the boy does not become ready
    // again.
    ASSERT_LT(stagesTapped, r.Frames(10.f));
  }
  EXPECT_TRUE(sawFlight);
  EXPECT_TRUE(sawLanded);
  EXPECT_EQ(r.Sounds("throw"), 1);
  EXPECT_EQ(r.rig.gl().Count("AddScore(150)"), 1);
}

TEST(PaperBoyCustomer, WarnsOncePastTheMiddleAndCostsALifeOffTheLeftEdge) {
  Round r;
  ASSERT_TRUE(r.Start());
  ASSERT_TRUE(r.WaitForCustomer());
  EXPECT_TRUE(r.Until([&] { return r.Sounds("attentionwhistle") == 1; }, 1.f));
  ASSERT_TRUE(r.Until([&] { return r.CustomerX() < 0.5f; }));
  EXPECT_EQ(r.Sounds("Warning"), 0);
  ASSERT_TRUE(r.Until([&] { return r.CustomerX() < 0.f; }));
  // One more frame lets the game notice that she has passed the middle, in case it looked before
  // she moved in the crossing frame.
  r.tw.StepFrames(1);
  EXPECT_EQ(r.Sounds("Warning"), 1);
  EXPECT_EQ(r.Lives(), 3);
  ASSERT_TRUE(r.Until([&] { return r.Lives() == 2; }));
  // Still one after she has crossed the whole left half, so the warning does not repeat for the
  // same customer.
  EXPECT_EQ(r.Sounds("Warning"), 1);
  EXPECT_EQ(r.Sounds("lostlife"), 1);
  EXPECT_EQ(r.MarkersShown(), 2);
  EXPECT_EQ(r.game->customer(), nullptr);
  EXPECT_EQ(r.game->target(), nullptr);
  EXPECT_FALSE(r.game->canSpawnPowerupNow());
  ASSERT_TRUE(r.WaitForCustomer());  // the next one comes out
}

// The pause re-arms the warning, so the next customer who passes the middle is warned too.
TEST(PaperBoyCustomer, TheWarningIsReArmedForTheNextCustomer) {
  Round r;
  ASSERT_TRUE(r.Start());
  ASSERT_TRUE(r.WaitForCustomer());
  ASSERT_TRUE(r.Until([&] { return r.Sounds("Warning") == 1; }));
  const float firstWarning = Time::time;
  // Serving the first customer takes her off without losing a life, so the second warning has to
  // come from the next one.
  ASSERT_TRUE(r.ThrowAndSettle(r.InCustomerHouse()));
  ASSERT_TRUE(r.Until([&] { return r.Sounds("Warning") == 2; }));
  EXPECT_GE(Time::time - firstWarning, PaperBoy::kWarnPause);
}

TEST(PaperBoyCustomer, AHitHoldsTheCustomerPastTheEdgeUntilItsPaperHasFaded) {
  Round r;
  ASSERT_TRUE(r.Start());
  ASSERT_TRUE(r.WaitForCustomer());
  // The starting point is a balance: near enough to the edge that she passes it during the bounce
  // and fade, far enough that the paper hits first. If throw times or kLostX change, this number
  // may have to move with them.
  ASSERT_TRUE(r.Until([&] { return r.CustomerX() < -3.9f; }));
  const Ref<GameObject> customer = r.game->customer();
  r.rig.Tap({r.CustomerX() + 0.1f, 0.2f});
  ASSERT_TRUE(r.Until([&] { return r.game->hasScoredNow(); }, 3.f));
  bool pastEdgeWhileHeld = false;
  while (r.game->hasScoredNow()) {
    // The customer is looked up again for each frame, since she may go while the hit is still
    // being settled.
    if (GameObject* c = r.game->customer()) pastEdgeWhileHeld |= r.Local(c->transform().position()).x < PaperBoy::kLostX;
    r.tw.StepFrames(1);
  }
  EXPECT_TRUE(pastEdgeWhileHeld);
  EXPECT_EQ(r.Lives(), 3);
  EXPECT_EQ(r.rig.gl().Count("AddScore(150)"), 1);
  EXPECT_TRUE(customer.Get() == nullptr || customer->IsDestroyed());
}

// A customer lost while a paper that missed is still out: the paper goes at once and the boy may
// throw again at once.
TEST(PaperBoyCustomer, ALostCustomerClearsAStrayPaperAtOnce) {
  Round r;
  ASSERT_TRUE(r.Start());
  ASSERT_TRUE(r.WaitForCustomer());
  // She needs to be close to the edge, yet with more than the 0.2 seconds left that the arm takes
  // to release. The paper is then in the air when she is lost, which is the case wanted here.
  ASSERT_TRUE(r.Until([&] { return r.CustomerX() < -4.45f; }));
  r.rig.Tap({3.f, -3.2f});  // a long throw down the street
  ASSERT_TRUE(r.Until([&] { return r.Lives() == 2; }, 5.f));
  // Checked in the very frame the life goes: paper, running throw and flags must all be cleared
  // together, or the tap below would be refused.
  EXPECT_EQ(r.game->newspaper(), nullptr);
  EXPECT_FALSE(r.game->throwRunning());
  EXPECT_TRUE(r.game->canClickNow());
  EXPECT_FALSE(r.game->isThrowingNow());
  EXPECT_FALSE(r.game->paperThrownNow());
  r.rig.Tap({0.f, 0.f});
  EXPECT_TRUE(r.game->isThrowingNow());
}

// A tap in the frame a customer is lost still throws; with no customer waiting when it lands it
// delivers nothing.
TEST(PaperBoyCustomer, APaperLandingWhileNobodyWaitsDeliversNothing) {
  Round r;
  ASSERT_TRUE(r.Start());
  ASSERT_TRUE(r.WaitForCustomer());
  // Only 0.02 units remain, about 0.02 seconds, while the paper leaves the hand 0.2 seconds into
  // the throw. She is therefore lost with no paper out yet, unlike in the test above, and the
  // throw is not cut short.
  ASSERT_TRUE(r.Until([&] { return r.CustomerX() < PaperBoy::kLostX + 0.02f; }));
  const Vector2 at = r.InCustomerHouse();
  r.rig.Tap(at);
  ASSERT_TRUE(r.Until([&] { return r.Lives() == 2; }, 1.f));
  EXPECT_TRUE(r.game->isThrowingNow());  // still winding up: the throw goes on
  ASSERT_TRUE(r.Until([&] { return r.game->paperThrownNow(); }, 5.f));
  EXPECT_EQ(r.game->target(), nullptr);
  EXPECT_FALSE(r.game->hasScoredNow());
  ASSERT_TRUE(r.WaitForIdle());
  EXPECT_EQ(r.rig.gl().Count("AddScore(150)"), 0);
}

// A paper thrown far ahead before anyone waits: when the customer comes out and the aim point lies
// in that customer's house, the paper delivers on landing. Which house the customer takes is
// random, so rounds are tried until one puts the aim point there while the paper still flies.
TEST(PaperBoyCustomer, APaperThrownBeforeTheCustomerComesOutCountsInItsHouse) {
  bool tried = false;
  for (uint32_t seed = 1; seed <= 40 && !tried; ++seed) {
    // Aim points at or beyond the right edge, where a house has yet to arrive. They drift left
    // while the paper flies: a point at 4.6 is near 3.6 after one second, about where a new house
    // joins. Each try gets a fresh round.
    for (float aheadX : {4.6f, 6.f, 7.5f, 8.5f}) {
      Round r(World::kFrameStep, seed);
      ASSERT_TRUE(r.Start());
      // Past the first wait for a customer: she comes out at the next house to join.
      r.tw.AdvanceSeconds(1.35f);
      // She came out before the throw, so this round cannot show the case; the next aim point is
      // tried.
      if (r.game->customer()) continue;
      r.rig.Tap({aheadX, 0.3f});
      ASSERT_TRUE(r.Until([&] { return r.game->customer() != nullptr || !r.game->isThrowingNow(); }, 10.f));
      if (!r.game->customer() || !r.game->isThrowingNow()) continue;  // landed first
      const Vector2 aim = r.game->paperTargetNow();
      // The aim point is in the game's units and the house's bounds are in the world's, so it is
      // converted before the comparison.
      const Vector3 aimWorld = r.game->transform().TransformPoint({aim.x, aim.y, 0.f});
      if (!r.game->target()->bounds().Contains(aimWorld)) continue;
      // Set before the score is checked, so the first round that fits decides the test and a
      // failure there is not hidden by trying further seeds.
      tried = true;
      ASSERT_TRUE(r.WaitForIdle());
      EXPECT_EQ(r.rig.gl().Count("AddScore(150)"), 1) << "seed " << seed << ", aimed at " << aheadX;
      break;
    }
  }
  EXPECT_TRUE(tried) << "no round put the aim point in the customer's house";
}

// Lives run 3, 2, 1, back to 2 with the extra life, then 1 and 0. That makes four losses, hence
// four "lostlife" sounds at the end, also after another customer has gone by at zero.
TEST(PaperBoyLives, ThreeLostCustomersEndTheRunOnceAndAnExtraLifeStopsTheFlash) {
  Round r;
  ASSERT_TRUE(r.Start());
  EXPECT_EQ(r.MarkersShown(), 3);
  ASSERT_TRUE(r.LoseCustomer());
  EXPECT_EQ(r.MarkersShown(), 2);
  EXPECT_FALSE(r.game->flashLifeWarningCR);
  ASSERT_TRUE(r.LoseCustomer());
  EXPECT_EQ(r.MarkersShown(), 1);
  // The flash starts with the last life and not at two. The extra life has to stop it and also
  // clear its colour, or the screen would stay tinted.
  EXPECT_TRUE(r.game->flashLifeWarningCR);
  r.game->ExtraLife();
  EXPECT_EQ(r.MarkersShown(), 2);
  EXPECT_FALSE(r.game->flashLifeWarningCR);
  EXPECT_EQ(r.rig.lifeWarning()->color, Color::clear());
  ASSERT_TRUE(r.LoseCustomer());
  ASSERT_TRUE(r.LoseCustomer());
  EXPECT_EQ(r.MarkersShown(), 0);
  EXPECT_EQ(r.rig.gl().gameOvers, 1);
  // The fake run goes on; later losses neither go below none nor end the run again.
  ASSERT_TRUE(r.WaitForCustomer());
  r.tw.AdvanceSeconds(20.f);
  EXPECT_EQ(r.Lives(), 0);
  EXPECT_EQ(r.rig.gl().gameOvers, 1);
  EXPECT_EQ(r.Sounds("lostlife"), 4);
}

// ---- Prizes.

GameObject* PowerPos(const Round& r) { return r.game->customer()->transform().FindChild("PowerPos"); }

TEST(PaperBoyPrizes, ARequestWaitsForAWaitingCustomerAndPairsSitApart) {
  Round r;
  ASSERT_TRUE(r.Start());
  r.game->SpawnCoin("");
  // With nobody waiting, the request stays open and nothing is made yet; the flag is what shows
  // that it is pending.
  EXPECT_TRUE(r.game->spawnCoinCR);
  EXPECT_EQ(r.game->spawnedCoin.Get(), nullptr);
  ASSERT_TRUE(r.WaitForCustomer());
  r.tw.StepFrames(1);
  ASSERT_NE(r.game->spawnedCoin.Get(), nullptr);
  EXPECT_FALSE(r.game->spawnCoinCR);
  GameObject* coin = r.game->spawnedCoin.Get();
  EXPECT_EQ(coin->name, "Coin");
  EXPECT_EQ(coin->parent(), PowerPos(r));
  EXPECT_EQ(coin->transform().localPosition, Vector3(0.f, 0.f, 0.f));
  EXPECT_EQ(coin->GetComponent<SpriteRenderer>()->sortingOrder, PaperBoy::kPrizeOrder);
  EXPECT_TRUE(OnScreenLayer(*coin, "TV3"));
  EXPECT_EQ(r.Sounds("coinspawn"), 1);

  r.game->SpawnPowerup("Slow");
  EXPECT_FALSE(r.game->spawnPowerCR);  // placed at once on the waiting customer
  GameObject* power = r.game->spawnedPower.Get();
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(power->name, "Slow");
  EXPECT_EQ(power->parent(), PowerPos(r));
  EXPECT_EQ(power->transform().localPosition, Vector3(0.3f, 0.f, 0.f));
  // The second prize moves the first as well: a lone coin sits in the middle, a pair sits 0.3 to
  // either side.
  EXPECT_EQ(coin->transform().localPosition, Vector3(-0.3f, 0.f, 0.f));
  r.tw.StepFrames(1);
  EXPECT_EQ(r.Sounds("powerup"), 1);

  // A second request of either kind is dropped while the slot is busy.
  r.game->SpawnPowerup("Points");
  r.game->SpawnCoin("");
  EXPECT_EQ(r.game->spawnedPower.Get(), power);
  EXPECT_EQ(r.game->spawnedCoin.Get(), coin);
}

TEST(PaperBoyPrizes, AfterAHitNoPrizeIsPlacedOnThatCustomer) {
  Round r;
  ASSERT_TRUE(r.Start());
  ASSERT_TRUE(r.WaitForCustomer());
  const Ref<GameObject> served = r.game->customer();
  r.rig.Tap(r.InCustomerHouse());
  ASSERT_TRUE(r.Until([&] { return r.game->hasScoredNow(); }, 5.f));
  // Asked for between the hit and the customer's leaving. The request must stay open until the
  // next customer, or the coin would be lost or collected along with the one already served.
  r.game->SpawnCoin("");
  r.tw.StepFrames(1);
  EXPECT_EQ(r.game->spawnedCoin.Get(), nullptr);
  ASSERT_TRUE(r.WaitForIdle());
  EXPECT_EQ(r.rig.gl().coinsCollected, 0);
  ASSERT_TRUE(r.WaitForCustomer());
  r.tw.StepFrames(1);
  ASSERT_NE(r.game->spawnedCoin.Get(), nullptr);
  EXPECT_EQ(r.game->spawnedCoin->parent(), PowerPos(r));
  EXPECT_NE(r.game->customer(), served.Get());
}

// Each prize, delivered with the paper or missed with the customer, reports once.
struct PrizeCase {
  const char* name;
  const char* prize;  // "Coin", "Bonus" or a power-up
  bool delivered;
  const char* report;  // the run's one call, or "" for none
};

class PaperBoyPrize : public ::testing::TestWithParam<PrizeCase> {};

TEST_P(PaperBoyPrize, IsWonWithTheDeliveryOrMissedWithTheCustomer) {
  const PrizeCase& c = GetParam();
  Round r;
  ASSERT_TRUE(r.Start());
  // Leaves two lives, so a delivered life brings the count back to three and a missed one drops it
  // to one. It comes before livesBefore is read, so that this loss is not taken for the
  // customer's.
  if (std::string(c.prize) == "Life") r.game->LostLife();  // the run offers a life only below three
  ASSERT_TRUE(r.WaitForCustomer());
  const std::string prize = c.prize;
  const bool coin = prize == "Coin" || prize == "Bonus";
  if (coin) {
    r.game->SpawnCoin(prize == "Bonus" ? "fake" : "");
  } else {
    r.game->SpawnPowerup(prize);
  }
  const Ref<GameObject> placed = coin ? r.game->spawnedCoin : r.game->spawnedPower;
  ASSERT_NE(placed.Get(), nullptr);
  const int livesBefore = r.Lives();
  // Drops what was logged while setting up, so what remains was caused by the outcome alone.
  r.rig.gl().calls.clear();
  if (c.delivered) {
    ASSERT_TRUE(r.ThrowAndSettle(r.InCustomerHouse()));
  } else {
    ASSERT_TRUE(r.Until([&] { return r.Lives() < livesBefore; }));
  }
  std::vector<std::string> reports;
  for (const std::string& call : r.rig.gl().calls)
    if (call.rfind("AddScore", 0) != 0 && call != "GameOver") reports.push_back(call);
  if (std::string(c.report).empty()) {
    // gtest evaluates the streamed message only when the check fails, so front() is not reached on
    // an empty list.
    EXPECT_TRUE(reports.empty()) << reports.front();
  } else {
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front(), c.report);
  }
  EXPECT_TRUE(placed.Get() == nullptr || placed->IsDestroyed());
  EXPECT_EQ(coin ? r.game->spawnedCoin.Get() : r.game->spawnedPower.Get(), nullptr);
  // A leftover mark would make the next ordinary coin count as a bonus one.
  EXPECT_EQ(r.game->coinFake, "");
  if (prize == "Life" && c.delivered) {
    EXPECT_EQ(r.Lives(), 3);
  }
}

// Six prizes, each delivered and missed. A missed bonus coin is the one case that reports nothing.
INSTANTIATE_TEST_SUITE_P(
    PaperBoy, PaperBoyPrize,
    ::testing::Values(PrizeCase{"CoinDelivered", "Coin", true, "CollectCoin"},
                      PrizeCase{"CoinMissed", "Coin", false, "MissedCoin"},
                      PrizeCase{"BonusCoinDelivered", "Bonus", true, "FakeCollect"},
                      PrizeCase{"BonusCoinMissed", "Bonus", false, ""},
                      PrizeCase{"LifeDelivered", "Life", true, "StartPowerup(Life)"},
                      PrizeCase{"LifeMissed", "Life", false, "MissedPowerup"},
                      PrizeCase{"SlowDelivered", "Slow", true, "StartPowerup(Slow)"},
                      PrizeCase{"SlowMissed", "Slow", false, "MissedPowerup"},
                      PrizeCase{"PointsDelivered", "Points", true, "StartPowerup(Points)"},
                      PrizeCase{"PointsMissed", "Points", false, "MissedPowerup"},
                      PrizeCase{"CoinBagDelivered", "CoinBag", true, "StartPowerup(CoinBag)"},
                      PrizeCase{"CoinBagMissed", "CoinBag", false, "MissedPowerup"}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- Long frame steps: the flight, the bounce and the drop end on reaching or passing their marks.

class PaperBoyFrameStep : public ::testing::TestWithParam<float> {};

// With long steps the paper moves far in a single frame and can jump over its mark, so the ends of
// flight, bounce and drop are tested at steps up to 0.4 seconds.
TEST_P(PaperBoyFrameStep, AThrowEndsAndDeliversWhateverTheFrameStep) {
  Round r(GetParam());
  ASSERT_TRUE(r.Start());
  ASSERT_TRUE(r.WaitForCustomer());
  ASSERT_TRUE(r.Until([&] { return r.CustomerX() < 3.f; }));
  r.rig.Tap(r.InCustomerHouse({0.5f, 0.3f}));
  ASSERT_TRUE(r.Until([&] { return r.game->paperThrownNow(); }, 5.f)) << "the flight never ended";
  const GameObject* paper = r.game->newspaper();
  ASSERT_NE(paper, nullptr);
  const float arrivalY = paper->transform().localPosition.y;
  float highest = arrivalY;
  ASSERT_TRUE(r.Until(
      [&] {
        if (const GameObject* p = r.game->newspaper()) highest = std::max(highest, p->transform().localPosition.y);
        return r.game->canClickNow();
      },
      5.f))
      << "the bounce or the drop never ended";
  // The paper rose to within the window of its top, and one step at most beyond it (the first
  // step of the bounce comes in the arrival frame).
  const float step = PaperBoy::kBounceSpeed * GetParam();
  // arrivalY already includes the first step of the bounce, so the landing height is arrivalY -
  // step. The top must come within kNear of kBounceHeight above that, and may exceed it by one
  // step; 1e-4 allows for rounding.
  EXPECT_GE(highest, arrivalY - step + PaperBoy::kBounceHeight - PaperBoy::kNear - 1e-4f);
  EXPECT_LE(highest, arrivalY - step + PaperBoy::kBounceHeight + step + 1e-4f);
  EXPECT_EQ(r.rig.gl().Count("AddScore(150)"), 1);
}

// The name gives the step in whole milliseconds, rounded down: 1/60 becomes Step16ms, 0.25 becomes
// Step250ms.
INSTANTIATE_TEST_SUITE_P(PaperBoy, PaperBoyFrameStep, ::testing::Values(1.f / 60.f, 0.1f, 0.25f, 0.4f),
                         [](const auto& p) { return "Step" + std::to_string(static_cast<int>(p.param * 1000)) + "ms"; });

// A customer comes out, and whistles, where she can be seen; the row never leaves a gap at the
// screen's right edge while the houses join there.
TEST(PaperBoyCustomer, ComesOutAndWhistlesOnTheScreen) {
  Round r;
  r.rig.DrawThisScreen();
  ASSERT_TRUE(r.Start());
  constexpr float kHalfWidth = 4.8f;
  constexpr float kCustomerHalfWidth = 0.4f;
  bool rowCovered = true;
  for (int customer = 0; customer < 3; ++customer) {
    ASSERT_TRUE(r.Until([&] {
      const std::vector<GameObject*> row = r.game->houses();
      if (!row.empty()) {
        const float end = r.Local(row.back()->transform().FindChild("End")->transform().position()).x;
        // The last house paints a garden 1.2 wide beyond its end, so with the end at 3.6 the
        // picture still reaches the edge at 4.8. The result is kept over all frames, so one gap is
        // enough to fail.
        rowCovered = rowCovered && end + paperboy::kGardenWidth >= kHalfWidth - 1e-3f;
      }
      return r.game->customer() != nullptr;
    }));
    EXPECT_LT(r.CustomerX() + kCustomerHalfWidth, kHalfWidth) << "customer " << customer;
    // Sounds are counted from the start of the round, so the wait is for one more than now.
    const int whistles = r.Sounds("attentionwhistle");
    ASSERT_TRUE(r.Until([&] { return r.Sounds("attentionwhistle") > whistles; }, 2.f));
    EXPECT_LT(r.CustomerX() + kCustomerHalfWidth, kHalfWidth) << "customer " << customer;
    if (customer == 0) {
      EXPECT_EQ(r.rig.WritePicture(::testing::TempDir() + "paperboy_customer.png"), "");
    }
    // Serves her so that the next customer can come out, without spending one of the three lives
    // on each turn.
    ASSERT_TRUE(r.ThrowAndSettle(r.InCustomerHouse({0.5f, 0.4f})));
  }
  EXPECT_TRUE(rowCovered);
}

// ---- The picture: one screen in play, written where a person can open it.

TEST(PaperBoyPicture, OneScreenInPlay) {
  Round r;
  r.rig.DrawThisScreen();
  ASSERT_TRUE(r.Start());
  // Both prizes are asked for before anyone waits, so they appear side by side above the first
  // customer and the picture shows the pair.
  r.game->SpawnCoin("");
  r.game->SpawnPowerup("Points");
  ASSERT_TRUE(r.WaitForCustomer());
  ASSERT_TRUE(r.Until([&] { return r.CustomerX() < 1.5f; }));
  r.rig.Tap(r.InCustomerHouse({0.5f, 0.4f}));
  ASSERT_TRUE(r.Until([&] { return r.game->newspaper() != nullptr; }, 2.f));
  // Lets the paper get clear of the boy's hand, so that it is seen in flight.
  r.tw.AdvanceSeconds(0.25f);
  EXPECT_EQ(r.rig.WritePicture(::testing::TempDir() + "paperboy.png"), "");
}

}  // namespace
}  // namespace qv
