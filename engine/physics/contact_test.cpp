// Contact callbacks: which pairs report, in what order, and what happens around objects that are
// switched off or destroyed while they touch.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_test_support.h"
#include "testing/test_world.h"

namespace qv {
namespace {

using namespace physics_test;
using Events = std::vector<std::string>;

// ---------------------------------------------------------------- which trigger pairs report

struct PairCase {
  const char* name;
  // The mover is the side whose transform changes; the stander keeps its place throughout.
  Body moverBody;
  bool moverTrigger;
  Body standerBody;
  bool standerTrigger;
  // When false, both logs must stay empty from start to end.
  bool reports;
};

// Runs the same slide for each PairCase, so a new combination needs only a new row.
class TriggerPairTest : public ::testing::TestWithParam<PairCase> {};

// The mover slides onto the stander by its transform, rests there, and slides off again.
TEST_P(TriggerPairTest, EnterStayExitOnlyWhenOneSideIsATriggerAndOneHasABody) {
  const PairCase& c = GetParam();
  TestWorld tw(1, kStep);
  // Made first, so the stander has the lower creation number and is side A of the pair.
  GameObject* stander = MakeBox("Stander", {0.f, 0.f}, c.standerBody, c.standerTrigger);
  // The two tags differ, so the checks at the end show that each log saw the other object and not
  // its own.
  stander->tag = "Target";
  GameObject* mover = MakeBox("Mover", {-3.f, 0.f}, c.moverBody, c.moverTrigger);
  mover->tag = "Probe";
  ContactLog* moverLog = Log(*mover);
  ContactLog* standerLog = Log(*stander);
  // These steps run with the boxes 3 units apart, so an enter can only come from the move that
  // follows.
  tw.StepFrames(2);
  ASSERT_TRUE(moverLog->events.empty());

  MoveTo(*mover, {0.3f, 0.f});
  // Three steps in contact give one enter and two stays; the single step after the move away gives
  // the exit and no further stay.
  tw.StepFrames(3);
  MoveTo(*mover, {-3.f, 0.f});
  tw.StepFrames(1);

  if (!c.reports) {
    EXPECT_TRUE(moverLog->events.empty());
    EXPECT_TRUE(standerLog->events.empty());
    return;
  }
  EXPECT_EQ(moverLog->events, (Events{"enter Stander", "stay Stander", "stay Stander", "exit Stander"}));
  EXPECT_EQ(standerLog->events, (Events{"enter Mover", "stay Mover", "stay Mover", "exit Mover"}));
  EXPECT_EQ(moverLog->tags.front(), "Target");
  EXPECT_EQ(standerLog->tags.front(), "Probe");
}

// Two rows expect silence: the first has a trigger but no Rigidbody2D on either side, the last has
// bodies but no trigger. Each other row has both. Box2D makes no contact without a dynamic body,
// so the reporting rows without Body::Dynamic depend on the tracker's OverlapPass.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerPairTest,
    ::testing::Values(
        // A trigger moved by its transform alone has no body: a collider without one cannot wake it.
        PairCase{"BodylessMovedTriggerMeetsBodylessCollider", Body::None, true, Body::None, false, false},
        PairCase{"BodylessMovedTriggerMeetsStaticBodyCollider", Body::None, true, Body::Static, false, true},
        // With a kinematic body the trigger has the body the pair needs.
        PairCase{"KinematicTriggerMeetsBodylessCollider", Body::Kinematic, true, Body::None, false, true},
        PairCase{"KinematicTriggerMeetsStaticBodyCollider", Body::Kinematic, true, Body::Static, false, true},
        PairCase{"TwoKinematicTriggers", Body::Kinematic, true, Body::Kinematic, true, true},
        PairCase{"KinematicTriggerMeetsKinematicSolid", Body::Kinematic, true, Body::Kinematic, false, true},
        PairCase{"KinematicSolidMeetsBodylessTrigger", Body::Kinematic, false, Body::None, true, true},
        PairCase{"StaticBodyTriggerMeetsBodylessCollider", Body::Static, true, Body::None, false, true},
        PairCase{"DynamicSolidMeetsBodylessTrigger", Body::Dynamic, false, Body::None, true, true},
        PairCase{"DynamicTriggerMeetsDynamicTrigger", Body::Dynamic, true, Body::Dynamic, true, true},
        PairCase{"KinematicSolidsMeetNoTrigger", Body::Kinematic, false, Body::Static, false, false}),
    CaseName());

// ---------------------------------------------------------------- collisions

class ContactTest : public ::testing::Test {
 protected:
  // gtest makes a new fixture object for each test, so each one starts in a world of its own.
  TestWorld tw{1, kStep};
};

TEST_F(ContactTest, FallingBoxHitsGroundWithPointsNormalsAndImpactVelocity) {
  // Body::None makes the ground part of the static world, which is why the hit's rigidbody is
  // expected to be null further down.
  GameObject* ground = MakeBox("Ground", {0.f, 0.f}, Body::None, false, {10.f, 1.f});
  ground->tag = "Ground";
  GameObject* box = MakeBox("Box", {0.f, 2.f}, Body::Dynamic);
  box->GetComponent<Rigidbody2D>()->SetGravityScale(1.f);
  ContactLog* boxLog = Log(*box);
  ContactLog* groundLog = Log(*ground);
  // Stepping stops as soon as the box has its hit, so the counts below would show a second one
  // sent in the same step, or a ground that was not told.
  ASSERT_TRUE(tw.StepUntil([&] { return boxLog->Count("hit") > 0; }, 200));
  ASSERT_EQ(boxLog->Count("hit"), 1);
  ASSERT_EQ(groundLog->Count("hit"), 1);

  const Collision2D& hit = boxLog->collisions.front();
  EXPECT_EQ(boxLog->tags.front(), "Ground");
  EXPECT_EQ(hit.collider, ground->GetComponent<Collider2D>());
  EXPECT_EQ(hit.otherCollider, box->GetComponent<Collider2D>());
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.otherRigidbody, box->GetComponent<Rigidbody2D>());
  ASSERT_GE(hit.contactCount(), 1);
  for (const ContactPoint2D& p : hit.contacts) {
    EXPECT_NEAR(p.normal.x, 0.f, 1e-4f);
    EXPECT_NEAR(p.normal.y, 1.f, 1e-4f);  // from the ground towards the box
    // The ground is 1 high and centred on y = 0, so its top face lies at 0.5.
    EXPECT_NEAR(p.point.y, 0.5f, 0.05f);
  }
  // The velocity is recorded in BeginContact, before the solver stops the box. A box falling at 5
  // gives 0 - (-5) = 5 here, and the ground's record holds the same value with its sign turned.
  EXPECT_GT(hit.relativeVelocity.y, 1.f);  // the ground "rises" towards the falling box
  EXPECT_NEAR(groundLog->collisions.front().contacts.front().normal.y, -1.f, 1e-4f);
  EXPECT_LT(groundLog->collisions.front().relativeVelocity.y, -1.f);

  // The pair remembers that its enter was sent for as long as it touches, so five more steps give
  // five stays and no new hit.
  tw.StepFrames(5);
  EXPECT_EQ(boxLog->Count("hit"), 1);
  EXPECT_EQ(boxLog->Count("touch"), 5);
  EXPECT_EQ(boxLog->Count("leave"), 0);
}

TEST_F(ContactTest, SwitchingToTriggerEndsTheCollisionAndStartsATriggerContact) {
  MakeBox("Ground", {0.f, 0.f}, Body::None, false, {10.f, 1.f});
  // The ground's top is at 0.5, so a box 1 high centred on 0.99 starts 0.01 deep and hits in the
  // first step.
  GameObject* box = MakeBox("Box", {0.f, 0.99f}, Body::Dynamic);
  ContactLog* log = Log(*box);
  tw.StepFrames(2);
  ASSERT_EQ(log->events, (Events{"hit Ground", "touch Ground"}));
  log->Clear();
  box->GetComponent<Collider2D>()->isTrigger = true;
  tw.StepFrames(2);
  // Deliver compares the pair's old kind with what its colliders are now. On a mismatch it sends
  // the exit of the old kind and then the enter of the new one within one step; the second step
  // adds the stay.
  EXPECT_EQ(log->events, (Events{"leave Ground", "enter Ground", "stay Ground"}));
}

// ---------------------------------------------------------------- switching off and on

TEST_F(ContactTest, EnablingAColliderThatAlreadyOverlapsGivesAnEnter) {
  GameObject* zone = MakeBox("Zone", {0.f, 0.f}, Body::None, true);
  GameObject* frog = MakeBox("Frog", {0.2f, 0.f}, Body::Kinematic);
  auto* frogCollider = frog->GetComponent<Collider2D>();
  // Switched off before the first step, so the overlap that exists from the start gives no enter.
  frogCollider->SetEnabled(false);
  ContactLog* frogLog = Log(*frog);
  ContactLog* zoneLog = Log(*zone);
  tw.StepFrames(3);
  ASSERT_TRUE(frogLog->events.empty());

  frogCollider->SetEnabled(true);
  // Nothing has to move: enabling registers the collider again, and the next step finds the
  // overlap.
  tw.StepFrames(1);
  EXPECT_EQ(frogLog->events, (Events{"enter Zone"}));
  EXPECT_EQ(zoneLog->events, (Events{"enter Frog"}));
}

TEST_F(ContactTest, DisablingAColliderSendsExitsAtOnceToBothLiveSidesAndKeepsItsSettings) {
  // 2 by 2 differs from the default of 1 by 1, so the size check after switching back on would
  // notice a reset.
  GameObject* zone = MakeBox("Zone", {0.f, 0.f}, Body::None, true, {2.f, 2.f});
  GameObject* frog = MakeBox("Frog", {0.2f, 0.f}, Body::Kinematic);
  ContactLog* frogLog = Log(*frog);
  ContactLog* zoneLog = Log(*zone);
  tw.StepFrames(1);
  ASSERT_EQ(frogLog->events, (Events{"enter Zone"}));

  auto* zoneBox = zone->GetComponent<BoxCollider2D>();
  zoneBox->SetEnabled(false);
  // No step runs between the switch and these checks, so the exits must come from the disabling
  // itself.
  EXPECT_EQ(frogLog->events, (Events{"enter Zone", "exit Zone"}));
  EXPECT_EQ(zoneLog->events, (Events{"enter Frog", "exit Frog"}));
  tw.StepFrames(2);
  EXPECT_EQ(frogLog->Count("stay"), 0);

  zoneBox->SetEnabled(true);
  EXPECT_EQ(zoneBox->size, Vector2(2.f, 2.f));
  EXPECT_TRUE(zoneBox->isTrigger);
  tw.StepFrames(1);
  // An enter and not a stay, because the old pair ended with its exits and a new one starts.
  EXPECT_EQ(frogLog->events.back(), "enter Zone");
}

// Something the frog carries besides its log, placed first so that it would be told first.
struct ExitCounter : Component {
  int exits = 0;
  void OnTriggerExit2D(Collider2D&) override { ++exits; }
};

TEST_F(ContactTest, DeactivatedObjectGetsNoExitButItsPartnerDoes) {
  GameObject* zone = MakeBox("Zone", {0.f, 0.f}, Body::None, true);
  GameObject* frog = GameObject::Create("Frog");
  auto* counter = frog->AddComponent<ExitCounter>();  // first in line for callbacks
  frog->transform().localPosition = Vector3(0.2f, 0.f, 0.f);
  AddBody(*frog, Body::Kinematic);
  frog->AddComponent<BoxCollider2D>();
  ContactLog* frogLog = Log(*frog);
  ContactLog* zoneLog = Log(*zone);
  tw.StepFrames(1);
  // The exit goes out during this call, when the frog is already inactive. CallReceivers skips a
  // receiver whose object is not live, so neither the counter nor the log hears of it, while the
  // zone does.
  frog->SetActive(false);
  EXPECT_EQ(zoneLog->events, (Events{"enter Frog", "exit Frog"}));
  EXPECT_EQ(frogLog->events, (Events{"enter Zone"}));
  EXPECT_EQ(counter->exits, 0);
}

TEST_F(ContactTest, DestroyedObjectLeavesAtTheEndOfTheFrameWithAnExitToItsPartnerOnly) {
  GameObject* zone = MakeBox("Zone", {0.f, 0.f}, Body::None, true);
  GameObject* frog = MakeBox("Frog", {0.2f, 0.f}, Body::Kinematic);
  ContactLog* zoneLog = Log(*zone);
  // Held by a Ref because the log goes with the frog: the Ref then reads as empty, where a raw
  // pointer would dangle.
  Ref<ContactLog> frogLog = Log(*frog);
  tw.StepFrames(1);
  Destroy(frog);
  EXPECT_EQ(zoneLog->events, (Events{"enter Frog"}));  // still there until the frame ends
  tw.StepFrames(1);
  EXPECT_EQ(zoneLog->events, (Events{"enter Frog", "exit Frog"}));
  EXPECT_FALSE(frogLog);
  // Two more steps show that the pair is really gone, with no late stay and no second exit.
  tw.StepFrames(2);
  EXPECT_EQ(zoneLog->events.size(), 2u);
}

TEST_F(ContactTest, BodyTakenOutOfTheSimulationLeavesAndComesBack) {
  GameObject* zone = MakeBox("Zone", {0.f, 0.f}, Body::None, true);
  GameObject* ball = MakeBox("Ball", {0.2f, 0.f}, Body::Dynamic);
  ContactLog* zoneLog = Log(*zone);
  tw.StepFrames(1);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetSimulated(false);
  // The ball's collider is still enabled; taking its body out of the simulation is enough to end
  // the pair, and before another step runs.
  EXPECT_EQ(zoneLog->events, (Events{"enter Ball", "exit Ball"}));
  tw.StepFrames(2);
  EXPECT_EQ(zoneLog->events.size(), 2u);
  rb->SetSimulated(true);
  tw.StepFrames(1);
  EXPECT_EQ(zoneLog->events.back(), "enter Ball");
}

TEST_F(ContactTest, TriggerContactCarriesOnWhenABodyTurnsKinematic) {
  MakeBox("Zone", {0.f, 0.f}, Body::None, true);
  GameObject* runner = MakeBox("Runner", {0.2f, 0.f}, Body::Dynamic);
  ContactLog* log = Log(*runner);
  tw.StepFrames(2);
  // Box2D drops its contact here, since neither body is dynamic any more. OverlapPass then marks
  // the same pair as touching, so it carries on with stays instead of ending.
  runner->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  tw.StepFrames(2);
  runner->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
  tw.StepFrames(1);
  // Five steps in all, so one enter and four stays, with no exit at either change of type.
  EXPECT_EQ(log->events, (Events{"enter Zone", "stay Zone", "stay Zone", "stay Zone", "stay Zone"}));
}

// ---------------------------------------------------------------- sleeping bodies

// A box that has come to rest on the ground and fallen asleep.
class SleepTest : public ContactTest {
 protected:
  // The box starts at 1.2, a little above its resting height of about 1.015, and has three seconds
  // to land and fall asleep.
  void SetUp() override {
    ground = MakeBox("Ground", {0.f, 0.f}, Body::None, false, {10.f, 1.f});
    box = MakeBox("Box", {0.f, 1.2f}, Body::Dynamic);
    rb = box->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(1.f);
    log = Log(*box);
    tw.AdvanceSeconds(3.f);
    // A fatal failure in SetUp keeps gtest from running the test body, which would prove nothing
    // with the box awake.
    ASSERT_FALSE(rb->IsAwake());
    // Drops the hit and touches of the landing, so the tests count from zero.
    log->Clear();
  }
  GameObject* ground = nullptr;
  GameObject* box = nullptr;
  Rigidbody2D* rb = nullptr;
  ContactLog* log = nullptr;
};

TEST_F(SleepTest, TriggerMovedOntoASleepingBodyIsNoticed) {
  GameObject* zone = MakeBox("Zone", {5.f, 3.f}, Body::None, true);
  tw.StepFrames(2);
  // Box2D does not update contacts between a sleeping body and a static one, so the move itself
  // has to get the pair noticed.
  MoveTo(*zone, {0.f, 1.f});
  tw.StepFrames(1);
  EXPECT_EQ(log->Count("enter Zone"), 1);
  MoveTo(*zone, {5.f, 3.f});
  tw.StepFrames(1);
  EXPECT_EQ(log->Count("exit Zone"), 1);
}

TEST_F(SleepTest, TriggerSwitchedOnOverASleepingBodyIsNoticed) {
  GameObject* zone = MakeBox("Zone", {0.f, 1.f}, Body::None, true);
  zone->GetComponent<Collider2D>()->SetEnabled(false);
  // Gives the box time to fall asleep again in case making the zone woke it; the assertion then
  // confirms it.
  tw.AdvanceSeconds(1.f);
  ASSERT_FALSE(rb->IsAwake());
  zone->GetComponent<Collider2D>()->SetEnabled(true);
  tw.StepFrames(1);
  EXPECT_EQ(log->Count("enter Zone"), 1);
}

TEST_F(SleepTest, BodyFallsWhenItsGroundIsMovedAway) {
  // The ground is 10 wide, so at x = 20 it spans 15 to 25 and no longer lies under the box.
  MoveTo(*ground, {20.f, 0.f});
  tw.StepFrames(20);
  EXPECT_LT(box->transform().position().y, 0.5f);  // from 1.015 at rest
  EXPECT_EQ(log->Count("leave Ground"), 1);
}

TEST_F(SleepTest, BodyFallsWhenItsGroundIsSwitchedOffOrGoes) {
  ground->GetComponent<Collider2D>()->SetEnabled(false);
  tw.StepFrames(20);
  EXPECT_LT(box->transform().position().y, 0.5f);
  EXPECT_EQ(log->Count("leave Ground"), 1);

  // Again on a shelf that is destroyed.
  GameObject* shelf = MakeBox("Shelf", {0.f, -5.f}, Body::None, false, {10.f, 1.f});
  tw.AdvanceSeconds(3.f);
  ASSERT_FALSE(rb->IsAwake());
  // With the shelf centred on -5, this is about -5 + 1.015 = -3.985.
  const float rest = box->transform().position().y;
  // The shelf stays until the coming frame ends, so the box is still held up in the first of the
  // twenty steps.
  Destroy(shelf);
  tw.StepFrames(20);
  EXPECT_LT(box->transform().position().y, rest - 0.5f);
}

TEST_F(SleepTest, BodyFallsWhenAStaticBodyBeneathIsMovedAway) {
  // The plain ground uses a static body of the collider's own; the shelf has a Rigidbody2D of
  // static type, so moving it is a separate case. It takes the ground's place, which keeps the
  // resting height the same.
  ground->GetComponent<Collider2D>()->SetEnabled(false);
  GameObject* shelf = MakeBox("Shelf", {0.f, 0.f}, Body::Static, false, {10.f, 1.f});
  tw.AdvanceSeconds(3.f);
  ASSERT_FALSE(rb->IsAwake());
  MoveTo(*shelf, {20.f, 0.f});
  tw.StepFrames(20);
  EXPECT_LT(box->transform().position().y, 0.5f);  // from 1.015 at rest
}

TEST_F(SleepTest, ChangedGravityWakesSleepers) {
  // An upward pull makes waking visible: a box left asleep would stay at about 1.015, while an
  // awake one rises past 1.2.
  Physics2D::SetGravity({0.f, 9.81f});
  tw.StepFrames(10);
  EXPECT_GT(box->transform().position().y, 1.2f);
}

// ---------------------------------------------------------------- who receives, and liveness

TEST_F(ContactTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
  GameObject* zone = MakeBox("Zone", {0.f, 0.f}, Body::None, true);
  GameObject* frog = GameObject::Create("Frog");
  frog->transform().localPosition = Vector3(-3.f, 0.f, 0.f);
  AddBody(*frog, Body::Kinematic);
  // Feet gets no Rigidbody2D, so its collider is held by the frog's body, the first one up the
  // parent chain.
  GameObject* feet = GameObject::Create("Feet", frog);
  feet->AddComponent<CircleCollider2D>()->radius = 0.25f;
  feet->transform().localPosition = Vector3(0.f, -0.5f, 0.f);
  ContactLog* frogLog = Log(*frog);
  ContactLog* feetLog = Log(*feet);
  Log(*zone);
  tw.StepFrames(1);
  // Puts the feet at y = 0.5 - 0.5 = 0, the centre of the zone.
  MoveTo(*frog, {0.f, 0.5f});  // only the feet reach the zone
  tw.StepFrames(1);
  // CallReceivers tells the collider's own object and then the body's object if that is a
  // different one. The zone hears just once, and is given the collider on Feet, not the frog.
  EXPECT_EQ(feetLog->events, (Events{"enter Zone"}));
  EXPECT_EQ(frogLog->events, (Events{"enter Zone"}));
  EXPECT_EQ(zone->GetComponent<ContactLog>()->events, (Events{"enter Feet"}));
}

TEST_F(ContactTest, ObjectDestroyedInAnEarlierCallbackOfTheStepGetsAndCausesNoMoreCallbacks) {
  // A prize touched by a car and by the walker in the same step: the car's handler takes it, so the
  // walker must not be told about it too.
  GameObject* prize = MakeBox("Prize", {0.f, 0.f}, Body::None, true);
  // The prize is older than the car and the walker, so it is side A in both of its pairs and is
  // told before either handler can destroy it.
  GameObject* car = MakeBox("Car", {-3.f, 0.f}, Body::Kinematic, true);
  GameObject* walker = MakeBox("Walker", {3.f, 0.f}, Body::Kinematic, true);
  int prizeEnters = 0;
  Log(*prize)->onTriggerEnter = [&](Collider2D&) { ++prizeEnters; };
  ContactLog* carLog = Log(*car);
  ContactLog* walkerLog = Log(*walker);
  carLog->onTriggerEnter = [](Collider2D& other) {
    if (other.gameObject().name == "Prize") Destroy(&other.gameObject());
  };
  walkerLog->onTriggerEnter = [](Collider2D& other) {
    if (other.gameObject().name == "Prize") Destroy(&other.gameObject());
  };
  tw.StepFrames(1);
  MoveTo(*car, {-0.3f, 0.f});
  MoveTo(*walker, {0.3f, 0.f});
  tw.StepFrames(1);  // car and walker also overlap each other now
  EXPECT_EQ(carLog->Count("enter Prize"), 1);
  // The walker's pair still comes up in the same pass, but Deliver stays silent for it because the
  // prize no longer takes part.
  EXPECT_EQ(walkerLog->Count("enter Prize"), 0);
  EXPECT_EQ(prizeEnters, 1);  // the car's, delivered before the car's handler ran
  EXPECT_EQ(carLog->Count("enter Walker"), 1);
  // The prize went at the end of that frame: the car, which had its enter, was told.
  ASSERT_EQ(carLog->events.size(), 3u);
  EXPECT_EQ(carLog->events[2], "exit Prize");
  tw.StepFrames(2);
  // There is no exit either: exits go only to a side whose enter was sent.
  EXPECT_EQ(walkerLog->Count("enter Prize") + walkerLog->Count("stay Prize") + walkerLog->Count("exit Prize"), 0);
  EXPECT_EQ(carLog->Count("stay Walker"), 2);
  // The three events from before plus two stays with the walker.
  EXPECT_EQ(carLog->events.size(), 5u);
}

TEST_F(ContactTest, BothSidesHearOfAContactThatBeginsEvenWhenTheFirstDestroysItself) {
  // Two shells that meet both go: each handler destroys its own object. The one made second must
  // still be told, in the same step, though the first one's object is already on its way out.
  // A handler that destroys the other side instead spares it the callback.
  for (bool destroyOther : {false, true}) {
    SCOPED_TRACE(destroyOther ? "first destroys the second" : "each destroys itself");
    // Made first, so it is side A and its handler runs before the second's.
    GameObject* first = MakeBox("First", {-3.f, 0.f}, Body::Kinematic, true);
    GameObject* second = MakeBox("Second", {3.f, 0.f}, Body::Kinematic, true);
    int firstEnters = 0, secondEnters = 0;
    Log(*first)->onTriggerEnter = [&, first, destroyOther](Collider2D& other) {
      ++firstEnters;
      Destroy(destroyOther ? &other.gameObject() : first);
    };
    Log(*second)->onTriggerEnter = [&, second](Collider2D&) {
      ++secondEnters;
      Destroy(second);
    };
    tw.StepFrames(1);
    MoveTo(*first, {-0.2f, 0.f});
    MoveTo(*second, {0.2f, 0.f});
    // Taken while both objects are alive. After the step the raw pointers may dangle, so the
    // checks ask the Refs.
    const Ref<GameObject> firstRef(first), secondRef(second);
    tw.StepFrames(1);
    EXPECT_EQ(firstEnters, 1);
    // When the first destroys itself, Deliver sees that it went during this very pair and still
    // sends the second its enter. When the first destroys the second, delivery of the pair stops
    // there.
    EXPECT_EQ(secondEnters, destroyOther ? 0 : 1);
    EXPECT_EQ(firstRef.Get() != nullptr, destroyOther);
    EXPECT_FALSE(secondRef.Get());
    // Only the destroyOther round leaves a survivor; it is removed so that no shell outlives its
    // round.
    if (GameObject* left = firstRef.Get()) Destroy(left);
    tw.StepFrames(1);
  }
}

struct DoomsFirst : Component {
  // A Ref, so a victim that has gone in the meantime reads as null and is left alone.
  Ref<GameObject> victim;
  bool deactivate = false;
  // The test depends on this running before the contacts of the same step are delivered.
  void FixedUpdate() override {
    if (GameObject* v = victim.Get()) {
      if (deactivate) {
        v->SetActive(false);
      } else {
        Destroy(v);
      }
    }
    // Cleared so that the removal happens once per victim.
    victim.Reset();
  }
};

TEST_F(ContactTest, ObjectsRemovedBeforeTheStepGetNoCallbacksFromIt) {
  for (bool deactivate : {false, true}) {
    SCOPED_TRACE(deactivate ? "deactivated" : "destroyed");
    GameObject* zone = MakeBox("Zone", {0.f, 0.f}, Body::None, true);
    GameObject* frog = MakeBox("Frog", {-3.f, 0.f}, Body::Kinematic);
    ContactLog* zoneLog = Log(*zone);
    ContactLog* frogLog = Log(*frog);
    tw.StepFrames(1);
    auto* doom = GameObject::Create("Doom")->AddComponent<DoomsFirst>();
    doom->deactivate = deactivate;
    tw.StepFrames(1);  // Start runs
    // Set together with the move and only after Doom has started, so the overlap and the removal
    // fall into the same step.
    doom->victim = frog;
    MoveTo(*frog, {0.f, 0.f});
    tw.StepFrames(2);
    EXPECT_TRUE(zoneLog->events.empty());
    // In the destroyed round the log went with the frog, so its pointer must not be read.
    if (deactivate) {
      EXPECT_TRUE(frogLog->events.empty());
    }
    Destroy(zone);
    if (deactivate) Destroy(frog);  // the other one went already
    Destroy(&doom->gameObject());
    // Destroyed objects leave at the end of a frame, so this step clears the world before the next
    // round.
    tw.StepFrames(1);
  }
}

TEST_F(ContactTest, CallbacksMayChangeTheWorldFreely) {
  GameObject* zone = MakeBox("Zone", {0.f, 0.f}, Body::None, true);
  ASSERT_NE(zone, nullptr);
  GameObject* frog = MakeBox("Frog", {0.2f, 0.f}, Body::Kinematic);
  bool locked = true;
  bool done = false;
  Log(*frog)->onTriggerEnter = [&](Collider2D& other) {
    // The circle added below brings the frog another enter one step later. Without the flag the
    // handler would run again and switch that new collider off too.
    if (std::exchange(done, true)) return;
    // Box2D allows no fixture to be made or removed and no body to change type while its world is
    // locked, so callbacks have to run after its step.
    locked = PhysicsSystem::Current().box2d().IsLocked();
    // During a pass Kill only marks the pair dead and its exits are queued; they go out at the end
    // of the same Deliver.
    other.SetEnabled(false);                                        // ends this very pair
    other.gameObject().AddComponent<CircleCollider2D>()->isTrigger = true;  // a new one in its place
    frog->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
  };
  ContactLog* zoneLog = Log(*zone);
  tw.StepFrames(1);
  EXPECT_FALSE(locked);
  // One step for the circle's enter and one for its stay.
  tw.StepFrames(2);
  // The box's pair ended with an exit; the circle made in the callback is met in the next step.
  EXPECT_EQ(zoneLog->events, (Events{"enter Frog", "exit Frog", "enter Frog", "stay Frog"}));
}

TEST_F(ContactTest, BodyTurningKinematicInAHandlerEndsItsCollision) {
  // Made first, so the ground has its hit before the box's handler changes the body type.
  GameObject* ground = MakeBox("Ground", {0.f, 0.f}, Body::None, false, {10.f, 1.f});
  GameObject* box = MakeBox("Box", {0.f, 0.99f}, Body::Dynamic);
  Log(*box)->onCollisionEnter = [&](const Collision2D&) {
    // Box2D drops the contact here, and OverlapPass skips pairs in which neither side is a sensor.
    // The next step therefore finds nothing touching and sends the leave.
    box->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  };
  ContactLog* groundLog = Log(*ground);
  tw.StepFrames(2);
  // A kinematic box and a static ground make no collision pair: the contact ends.
  EXPECT_EQ(groundLog->events, (Events{"hit Box", "leave Box"}));
}

}  // namespace
}  // namespace qv
