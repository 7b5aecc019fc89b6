// The four screens share one world but never meet: contacts, triggers and queries keep to the screen
// of their object, and objects of no screen meet each other as before.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_test_support.h"
#include "engine/routine/running_host.h"
#include "testing/test_world.h"

namespace qv {
namespace {

using namespace physics_test;
using Names = std::vector<std::string>;

Names NamesOf(const std::vector<Collider2D*>& hits) {
  Names out;
  for (const auto* c : hits) out.push_back(c->gameObject().name);
  return out;
}

Names NamesOf(const std::vector<RaycastHit2D>& hits) {
  Names out;
  for (const auto& h : hits) out.push_back(h.collider->gameObject().name);
  return out;
}

class ScreenTest : public ::testing::Test {
 protected:
  /// The screen object "TV<n>" (made once, at the origin), or null for no screen.
  GameObject* Screen(int n) {
    if (n == 0) return nullptr;
    if (!screens_[n]) screens_[n] = GameObject::Create("TV" + std::to_string(n));
    return screens_[n].Get();
  }
  /// A box on screen `n` (0: none), through a game's root as a game's parts are.
  GameObject* BoxOn(int n, std::string name, Vector2 at, Body body = Body::None, bool trigger = false,
                    Vector2 size = Vector2::one()) {
    GameObject* box = MakeBox(std::move(name), at, body, trigger, size);
    if (GameObject* tv = Screen(n)) {
      GameObject* game = GameObject::Create("Game", tv);
      box->transform().SetParent(&game->transform());
    }
    return box;
  }

  TestWorld tw{1, kStep};
  Ref<GameObject> screens_[5];
};

TEST_F(ScreenTest, AnObjectBelongsToTheNearestScreenAboveIt) {
  GameObject* tv3 = Screen(3);
  GameObject* game = GameObject::Create("Game", tv3);
  GameObject* part = GameObject::Create("Part", game);
  GameObject* loose = GameObject::Create("TV5");
  GameObject* underLoose = GameObject::Create("Part", loose);
  EXPECT_EQ(Physics2D::ScreenOf(*part), 3);
  EXPECT_EQ(Physics2D::ScreenOf(*game), 3);
  EXPECT_EQ(Physics2D::ScreenOf(*tv3), 0) << "the screen's own tap box is not inside it";
  EXPECT_EQ(Physics2D::ScreenOf(*underLoose), 0);
  EXPECT_EQ(Physics2D::ScreenOf(*loose), 0);
}

// ---------------------------------------------------------------- contacts

struct ScreenPairCase {
  const char* name;
  int moverScreen;
  Body moverBody;
  bool moverTrigger;
  int standerScreen;
  Body standerBody;
  bool standerTrigger;
  bool meets;
};

class ScreenPairTest : public ScreenTest, public ::testing::WithParamInterface<ScreenPairCase> {};

// The mover is put onto the stander, rests there and is taken off again: a pair on one screen (or
// on none) reports as it always has; a pair across screens, or between a screen and none, is silent.
TEST_P(ScreenPairTest, PairsMeetOnlyOnOneScreen) {
  const ScreenPairCase& c = GetParam();
  GameObject* stander = BoxOn(c.standerScreen, "Stander", {0.f, 0.f}, c.standerBody, c.standerTrigger);
  GameObject* mover = BoxOn(c.moverScreen, "Mover", {-3.f, 0.f}, c.moverBody, c.moverTrigger);
  ContactLog* moverLog = Log(*mover);
  ContactLog* standerLog = Log(*stander);
  tw.StepFrames(2);
  MoveTo(*mover, {0.3f, 0.f});
  tw.StepFrames(3);
  const float restX = mover->transform().position().x;
  MoveTo(*mover, {-3.f, 0.f});
  tw.StepFrames(1);

  if (c.meets) {
    EXPECT_FALSE(moverLog->events.empty());
    EXPECT_FALSE(standerLog->events.empty());
    return;
  }
  EXPECT_EQ(moverLog->events, Names{});
  EXPECT_EQ(standerLog->events, Names{});
  EXPECT_NEAR(restX, 0.3f, 1e-4f) << "pushed by another screen's collider";
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ScreenPairTest,
    ::testing::Values(
        ScreenPairCase{"DynamicMeetsStaticOnItsScreen", 1, Body::Dynamic, false, 1, Body::None, false, true},
        ScreenPairCase{"DynamicPassesAnotherScreensSolid", 1, Body::Dynamic, false, 3, Body::None, false, false},
        ScreenPairCase{"DynamicPassesAnotherScreensDynamic", 2, Body::Dynamic, false, 4, Body::Dynamic, false,
                       false},
        ScreenPairCase{"DynamicMissesAnotherScreensTrigger", 1, Body::Dynamic, false, 3, Body::None, true, false},
        // Pairs Box2D does not report, found by the layer's own overlap pass.
        ScreenPairCase{"KinematicTriggerMeetsBodylessOnItsScreen", 3, Body::Kinematic, true, 3, Body::None, false,
                       true},
        ScreenPairCase{"KinematicTriggerMissesAnotherScreensBodyless", 1, Body::Kinematic, true, 3, Body::None,
                       false, false},
        ScreenPairCase{"KinematicSolidMissesAnotherScreensTrigger", 4, Body::Kinematic, false, 2, Body::Static,
                       true, false},
        // A screen's parts and the things of no screen (the screens' tap boxes, the menus) stay apart.
        ScreenPairCase{"ScreenDynamicMissesNoScreenTrigger", 1, Body::Dynamic, false, 0, Body::None, true, false},
        ScreenPairCase{"NoScreenKinematicTriggerMissesScreenPart", 0, Body::Kinematic, true, 2, Body::None, false,
                       false},
        ScreenPairCase{"NoScreenPairsMeetAsBefore", 0, Body::Dynamic, false, 0, Body::None, true, true}),
    CaseName());

TEST_F(ScreenTest, ABodyFallsThroughTheFloorOfTheScreenBelowAndLandsOnItsOwn) {
  // A runner above its own pit, with the game of the screen below parked under that pit (their
  // local units overlap in the world), and a floor of its own further down.
  BoxOn(3, "OtherGamesFloor", {0.f, -2.f}, Body::None, false, {4.f, 0.5f});
  BoxOn(1, "OwnFloor", {0.f, -6.f}, Body::None, false, {4.f, 0.5f});
  GameObject* runner = BoxOn(1, "Runner", {0.f, 0.f}, Body::Dynamic, false, {0.5f, 0.5f});
  runner->GetComponent<Rigidbody2D>()->SetGravityScale(1.f);
  ContactLog* log = Log(*runner);
  tw.StepFrames(150);
  EXPECT_NEAR(runner->transform().position().y, -6.f + 0.25f + 0.25f, 0.05f);
  EXPECT_EQ(log->events.front(), "hit OwnFloor");
  for (const std::string& e : log->events) EXPECT_EQ(e.find("OtherGamesFloor"), std::string::npos) << e;
}

TEST_F(ScreenTest, MovingAnObjectUnderAnotherScreenMovesItsContactsThere) {
  BoxOn(1, "OnOne", {0.f, 0.f}, Body::None, true);
  BoxOn(3, "OnThree", {0.f, 0.f}, Body::None, true);
  GameObject* mover = BoxOn(1, "Mover", {0.f, 0.f}, Body::Kinematic);
  ContactLog* log = Log(*mover);
  tw.StepFrames(1);
  EXPECT_EQ(log->events, (Names{"enter OnOne"}));
  log->Clear();
  mover->transform().SetParent(&Screen(3)->transform());
  tw.StepFrames(1);
  EXPECT_EQ(log->events, (Names{"exit OnOne", "enter OnThree"}));
}

// ---------------------------------------------------------------- queries

// Runs `query` in its Update, as a game's code would.
struct Asker : Component {
  std::function<void()> query;
  void Update() override {
    if (query) query();
  }
};

TEST_F(ScreenTest, AQueryKeepsToTheScreenOfTheCodeThatMakesIt) {
  // Four colliders over one point: a game's part on TV1, one on TV3, the TV3 screen's tap box (no
  // screen) and a menu's (no screen).
  BoxOn(1, "PartOne", {0.f, 0.f}, Body::Dynamic, false, {2.f, 2.f});
  BoxOn(3, "PartThree", {0.f, 0.f}, Body::None, true, {2.f, 2.f});
  Screen(3)->AddComponent<BoxCollider2D>()->size = {6.f, 6.f};
  BoxOn(0, "Menu", {0.f, 0.f}, Body::None, false, {2.f, 2.f});
  const Names all{"PartOne", "PartThree", "TV3", "Menu"};

  Names byPoint, byRay, byCircle;
  auto ask = [&] {
    byPoint = NamesOf(Physics2D::OverlapPointAll({0.f, 0.f}));
    byRay = NamesOf(Physics2D::RaycastAll({-5.f, 0.5f}, {1.f, 0.f}, 10.f));
    byCircle = NamesOf(Physics2D::OverlapCircleAll({0.f, 0.f}, 0.5f));
  };
  // Outside any component (a test, the app's driver): everything.
  ask();
  EXPECT_EQ(byPoint, all);
  EXPECT_EQ(byRay.size(), 4u);

  GameObject* gameOnThree = BoxOn(3, "AskerBox", {20.f, 0.f});
  gameOnThree->AddComponent<Asker>()->query = ask;
  GameObject* hud = GameObject::Create("HUD");
  hud->AddComponent<Asker>();
  tw.StepFrames(1);
  EXPECT_EQ(byPoint, (Names{"PartThree"})) << "a game's update sees its own screen only";
  EXPECT_EQ(byRay, (Names{"PartThree"}));
  EXPECT_EQ(byCircle, (Names{"PartThree"}));

  gameOnThree->GetComponent<Asker>()->query = nullptr;
  hud->GetComponent<Asker>()->query = ask;
  tw.StepFrames(1);
  EXPECT_EQ(byPoint, all) << "the run core picks screens by their tap boxes: it sees everything";

  // The run hands a tap on to the game on TV1 in that game's name.
  {
    const RunningHost::Scope onItsBehalf(gameOnThree->GetComponent<Asker>()->id().Key());
    ask();
  }
  EXPECT_EQ(byPoint, (Names{"PartThree"}));
  ask();
  EXPECT_EQ(byPoint, all) << "the scope ends with its block";
}

TEST_F(ScreenTest, RoutinesAndContactCallbacksQueryInTheirHostsName) {
  BoxOn(2, "PartTwo", {0.f, 0.f}, Body::None, false, {2.f, 2.f});
  BoxOn(4, "PartFour", {0.f, 0.f}, Body::None, false, {2.f, 2.f});
  GameObject* probe = BoxOn(4, "Probe", {10.f, 0.f}, Body::Kinematic, true);
  BoxOn(4, "Sensor", {10.f, 0.f});
  Asker* asker = probe->AddComponent<Asker>();

  Names fromRoutine, fromCallback;
  asker->StartRoutine([](Names& out) -> Routine {
    co_await NextFrame();
    out = NamesOf(Physics2D::OverlapPointAll({0.f, 0.f}));
  }(fromRoutine));
  Log(*probe)->onTriggerEnter = [&](Collider2D&) { fromCallback = NamesOf(Physics2D::OverlapPointAll({0.f, 0.f})); };
  tw.StepFrames(2);
  EXPECT_EQ(fromRoutine, (Names{"PartFour"}));
  EXPECT_EQ(fromCallback, (Names{"PartFour"}));
}

}  // namespace
}  // namespace qv
