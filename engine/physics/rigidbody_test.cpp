// Bodies under gravity, forces, constraints and type switches; transforms going both ways; springs;
// and the fixed step standing still at time scale 0.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_test_support.h"
#include "engine/physics/spring_joint2d.h"
#include "testing/test_world.h"

namespace qv {
namespace {

using namespace physics_test;

// The strength of the default world gravity, which GravityIsWorldWide checks.
constexpr float kGravity = 9.81f;

// Reads the transform rather than the body, so the checks using it also cover the pose written
// back after a step.
Vector2 Pos(const GameObject& go) { return Vector2(go.transform().position()); }

// Records the highest point its object reaches, one reading per fixed step.
struct PeakMeter : Component {
  // Below any height, so the first reading replaces it even for an object under y = 0.
  float peak = -INFINITY;
  void FixedUpdate() override { peak = std::max(peak, transform().position().y); }
};

// A solid box 0.5 wide. Gravity scale 0 makes a puck that moves only when something pushes it.
GameObject* MakeFaller(Vector2 at, float mass = 1.f, float gravityScale = 1.f) {
  GameObject* go = MakeBox("Faller", at, Body::Dynamic, false, {0.5f, 0.5f});
  auto* rb = go->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(gravityScale);
  rb->SetMass(mass);
  return go;
}

// ---------------------------------------------------------------- a jump from one push

struct JumpCase {
  const char* name;
  ForceMode2D mode;
  float push;  // upward force or impulse
  float mass;
  float gravityScale;
};

class JumpTest : public ::testing::TestWithParam<JumpCase> {};

// A push applied once, before one step, gives a launch speed v (force x step / mass, or impulse /
// mass) and a rise of v^2 / 2g. The step integrates gravity from the first step on, so the
// measured rise comes out a few percent lower.
TEST_P(JumpTest, RiseFollowsTheLaunchSpeed) {
  const JumpCase& c = GetParam();
  TestWorld tw(1, kStep);
  GameObject* runner = MakeFaller({0.f, 0.f}, c.mass, c.gravityScale);
  auto* meter = runner->AddComponent<PeakMeter>();
  tw.StepFrames(1);  // the meter starts, so its FixedUpdate runs from the next step on
  // Read after the warm-up step, in which gravity has already lowered the body a little.
  const float startY = Pos(*runner).y;
  auto* rb = runner->GetComponent<Rigidbody2D>();
  // Takes away the speed gathered in the warm-up step, so that the push alone sets the launch
  // speed.
  rb->SetVelocity(Vector2::zero());
  meter->peak = startY;
  rb->AddForce({0.f, c.push}, c.mode);
  // Enough steps to pass the top of the jump; the fall afterwards cannot lower the recorded peak.
  tw.StepFrames(150);

  const float v = c.mode == ForceMode2D::Force ? c.push * kStep / c.mass : c.push / c.mass;
  const float g = kGravity * c.gravityScale;
  // For the last case v = 10 / 2 = 5 and g = 19.62, so the rise is 25 / 39.24, about 0.64, and a
  // tenth of that may be missing.
  const float expected = v * v / (2.f * g);
  const float rise = meter->peak - startY;
  EXPECT_NEAR(rise, expected, 0.1f * expected) << "launch speed " << v;
  EXPECT_LT(rise, expected);
}

// The first two cases double force and mass together, so both launch at 120 * kStep and must rise
// equally high.
INSTANTIATE_TEST_SUITE_P(Pushes, JumpTest,
                         ::testing::Values(JumpCase{"ForceOnce", ForceMode2D::Force, 120.f, 1.f, 1.f},
                                           JumpCase{"ForceOnHeavierBody", ForceMode2D::Force, 240.f, 2.f, 1.f},
                                           JumpCase{"ImpulseOnce", ForceMode2D::Impulse, 3.f, 1.f, 1.f},
                                           JumpCase{"ImpulseWithStrongerGravity", ForceMode2D::Impulse, 10.f, 2.f,
                                                    2.f}),
                         CaseName());

class RigidbodyTest : public ::testing::Test {
 protected:
  TestWorld tw{1, kStep};
};

TEST_F(RigidbodyTest, ForceLastsOneStepOnly) {
  GameObject* puck = MakeFaller({0.f, 0.f}, 2.f, 0.f);
  auto* rb = puck->GetComponent<Rigidbody2D>();
  rb->AddForce({100.f, 0.f});
  tw.StepFrames(1);
  // 100 / 2 gives an acceleration of 50, hence a speed of 50 * kStep after one step.
  EXPECT_NEAR(rb->velocity().x, 100.f * kStep / 2.f, 1e-4f);
  // No push is renewed here. A force left in the accumulator would take the speed to 200 * kStep
  // by the end of these three steps; without gravity or drag it must stay the same.
  tw.StepFrames(3);
  EXPECT_NEAR(rb->velocity().x, 100.f * kStep / 2.f, 1e-4f);
}

TEST_F(RigidbodyTest, PushesOnBodiesThatAreNotDynamicDoNothing) {
  for (Body body : {Body::Kinematic, Body::Static}) {
    GameObject* go = MakeBox("Still", {0.f, 0.f}, body);
    auto* rb = go->GetComponent<Rigidbody2D>();
    // Impulses would show in the velocity at once, which makes them the stricter probe for a body
    // that should ignore pushes.
    rb->AddForce({0.f, 500.f}, ForceMode2D::Impulse);
    rb->AddTorque(50.f, ForceMode2D::Impulse);
    tw.StepFrames(3);
    EXPECT_EQ(Pos(*go), Vector2(0.f, 0.f));
    EXPECT_EQ(rb->velocity(), Vector2::zero());
    // Both rounds use the same spot, so the first box is removed, and a step run, before the
    // second is made.
    Destroy(go);
    tw.StepFrames(1);
  }
}

// ---------------------------------------------------------------- constraints

struct ConstraintCase {
  const char* name;
  RigidbodyConstraints2D constraints;
  // What should still change: gravity drives y, the force x and the torque the angle.
  bool movesX, movesY, turns;
};

class ConstraintTest : public ::testing::TestWithParam<ConstraintCase> {};

TEST_P(ConstraintTest, FrozenAxesStayPutUnderGravityForceAndTorque) {
  const ConstraintCase& c = GetParam();
  TestWorld tw(1, kStep);
  GameObject* go = MakeFaller({0.f, 0.f});
  auto* rb = go->GetComponent<Rigidbody2D>();
  rb->SetConstraints(c.constraints);
  // Force and torque last one step, so they are renewed before each one.
  for (int i = 0; i < 20; ++i) {
    rb->AddForce({30.f, 0.f});
    rb->AddTorque(0.5f);
    tw.StepFrames(1);
  }
  const Vector2 p = Pos(*go);
  // Compared with exact zero on purpose: a frozen axis may not creep even by a rounding error, and
  // a free one must have moved.
  EXPECT_EQ(p.x != 0.f, c.movesX) << p.x;
  EXPECT_EQ(p.y != 0.f, c.movesY) << p.y;
  EXPECT_EQ(rb->rotation() != 0.f, c.turns) << rb->rotation();
  // The speed is checked as well as the place, since a body that was merely put back after each
  // step would go on gathering speed.
  if (!c.movesX) {
    EXPECT_EQ(rb->velocity().x, 0.f);
  }
  if (!c.movesY) {
    EXPECT_EQ(rb->velocity().y, 0.f);
  }
}

// FreezeAll is 1 | 2 | 4 = 7, so HasConstraint finds each single axis in it.
INSTANTIATE_TEST_SUITE_P(
    Axes, ConstraintTest,
    ::testing::Values(ConstraintCase{"None", RigidbodyConstraints2D::None, true, true, true},
                      ConstraintCase{"FreezeX", RigidbodyConstraints2D::FreezePositionX, false, true, true},
                      ConstraintCase{"FreezeY", RigidbodyConstraints2D::FreezePositionY, true, false, true},
                      ConstraintCase{"FreezeRotation", RigidbodyConstraints2D::FreezeRotation, true, true, false},
                      ConstraintCase{"FreezeAll", RigidbodyConstraints2D::FreezeAll, false, false, false}),
    CaseName());

// The wall is itself a dynamic body, so only its frozen axis, not a static type, can hold it
// against a ball five times as heavy.
TEST_F(RigidbodyTest, FrozenAxisHoldsAgainstAPushFromAnotherBody) {
  GameObject* wall = MakeFaller({0.f, 0.f}, 1.f, 0.f);
  wall->GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
  GameObject* ball = MakeFaller({-2.f, 0.f}, 5.f, 0.f);
  ball->GetComponent<Rigidbody2D>()->SetVelocity({5.f, 0.f});
  tw.StepFrames(30);
  EXPECT_EQ(Pos(*wall).x, 0.f);
  // Half widths of 0.25 each let the centres come no closer than 0.5; the bound of 0.45 leaves
  // 0.05 for the overlap a solver allows in a contact.
  EXPECT_LT(Pos(*ball).x, -0.45f);
}

// ---------------------------------------------------------------- body types

TEST_F(RigidbodyTest, SwitchingBodyTypeChangesHowTheBodyMoves) {
  GameObject* go = MakeFaller({0.f, 10.f});
  auto* rb = go->GetComponent<Rigidbody2D>();
  tw.StepFrames(10);
  const float fallingSpeed = rb->velocity().y;
  // Without real speed at this point, the coasting check below would pass for a body that simply
  // stopped.
  ASSERT_LT(fallingSpeed, -1.f);

  rb->SetBodyType(RigidbodyType2D::Kinematic);
  tw.StepFrames(10);
  EXPECT_FLOAT_EQ(rb->velocity().y, fallingSpeed);  // no gravity: it coasts
  rb->SetVelocity(Vector2::zero());
  const Vector2 held = Pos(*go);
  tw.StepFrames(10);
  EXPECT_EQ(Pos(*go), held);

  rb->SetBodyType(RigidbodyType2D::Static);
  // A static body refuses a velocity, so nothing is stored that could break loose when it turns
  // dynamic again.
  rb->SetVelocity({3.f, 3.f});
  tw.StepFrames(10);
  EXPECT_EQ(Pos(*go), held);
  EXPECT_EQ(rb->velocity(), Vector2::zero());

  rb->SetBodyType(RigidbodyType2D::Dynamic);
  tw.StepFrames(10);
  // It starts from rest, so any drop comes from gravity acting again, which needs a body with its
  // mass back.
  EXPECT_LT(Pos(*go).y, held.y);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
  GameObject* go = MakeFaller({0.f, 0.f}, 1.f, 0.f);
  auto* rb = go->GetComponent<Rigidbody2D>();
  rb->SetVelocity({1.f, 0.f});
  tw.StepFrames(5);
  // Place and angle are set on the transform only; the body has to take both over before the step.
  MoveTo(*go, {10.f, 5.f});
  go->transform().SetAngle(30.f);
  tw.StepFrames(1);
  // The step still runs after the teleport: speed 1 for one step adds kStep to the new x of 10.
  EXPECT_NEAR(Pos(*go).x, 10.f + kStep, 1e-4f);
  EXPECT_NEAR(Pos(*go).y, 5.f, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 30.f, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 1.f, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndItsOwnVelocity) {
  GameObject* parent = GameObject::Create("Level");
  GameObject* pad = MakeBox("Pad", {1.f, 0.f}, Body::Kinematic);
  pad->transform().SetParent(&parent->transform());
  auto* rb = pad->GetComponent<Rigidbody2D>();
  // The pad's own local position stays untouched, so the body must follow the world pose: 1 - 2 =
  // -1.
  parent->transform().localPosition = Vector3(-2.f, 0.f, 0.f);  // the level scrolls
  tw.StepFrames(1);
  EXPECT_NEAR(rb->position().x, -1.f, 1e-5f);

  rb->SetVelocity({0.f, 1.f});
  tw.StepFrames(10);
  EXPECT_NEAR(Pos(*pad).y, 10 * kStep, 1e-4f);
  // The parent sits at y = 0, so the local y must match the world y once the pose is written back
  // beneath it.
  EXPECT_NEAR(pad->transform().localPosition.y, 10 * kStep, 1e-4f);
}

TEST_F(RigidbodyTest, MovePositionArrivesAfterOneStepAndLeavesTheVelocityAlone) {
  GameObject* go = MakeBox("Lift", {0.f, 0.f}, Body::Kinematic);
  auto* rb = go->GetComponent<Rigidbody2D>();
  rb->MovePosition({0.5f, 0.25f});
  tw.StepFrames(1);
  // Exact equality: the body must land on the target itself, with no rounding left over from the
  // speed that took it there.
  EXPECT_EQ(Pos(*go), Vector2(0.5f, 0.25f));
  EXPECT_EQ(rb->velocity(), Vector2::zero());
  // Further steps show that the target is used up and no speed from the move remains.
  tw.StepFrames(2);
  EXPECT_EQ(Pos(*go), Vector2(0.5f, 0.25f));
}

TEST_F(RigidbodyTest, MovePositionSweepsAKinematicBodyIntoWhatLiesBetween) {
  GameObject* lift = MakeBox("Lift", {0.f, 0.f}, Body::Kinematic, true, {0.2f, 0.2f});
  // The coin covers x from 0.4 to 0.6. The lift ends at 0.9 to 1.1 and began at -0.1 to 0.1, so it
  // overlaps the coin at neither end.
  MakeBox("Coin", {0.5f, 0.f}, Body::Static, false, {0.2f, 0.2f});
  ContactLog* log = Log(*lift);
  // One step from 0 to 1: the coin lies on the way, and only the final spot is past it.
  lift->GetComponent<Rigidbody2D>()->MovePosition({1.f, 0.f});
  tw.StepFrames(1);
  EXPECT_EQ(Pos(*lift), Vector2(1.f, 0.f));
  EXPECT_TRUE(log->events.empty());  // triggers see where bodies are, not where they passed
}

TEST_F(RigidbodyTest, BodyWithoutTheSimulationCanBeMovedFreelyAndResumesFromThere) {
  GameObject* hook = MakeFaller({0.f, 0.f});
  auto* rb = hook->GetComponent<Rigidbody2D>();
  rb->SetSimulated(false);
  tw.StepFrames(5);
  EXPECT_EQ(Pos(*hook), Vector2(0.f, 0.f));
  // Moved while out of the simulation; the body must resume from this place and not from where it
  // was switched off.
  MoveTo(*hook, {2.f, 2.f});
  tw.StepFrames(5);
  EXPECT_EQ(Pos(*hook), Vector2(2.f, 2.f));
  rb->SetSimulated(true);
  tw.StepFrames(5);
  EXPECT_EQ(Pos(*hook).x, 2.f);
  EXPECT_LT(Pos(*hook).y, 2.f);
}

TEST_F(RigidbodyTest, BadNumbersAreRefused) {
  GameObject* go = MakeFaller({0.f, 0.f}, 1.f, 0.f);
  auto* rb = go->GetComponent<Rigidbody2D>();
  rb->SetVelocity({NAN, 0.f});
  rb->AddForce({INFINITY, 0.f});
  // Each refused call leaves the earlier value alone, so the mass is still the 1 given by
  // MakeFaller.
  rb->SetMass(NAN);
  tw.StepFrames(2);
  EXPECT_EQ(rb->velocity(), Vector2::zero());
  EXPECT_EQ(rb->mass(), 1.f);
  // These go through the transform and so bypass the checks in the body's setters; the bad pose
  // has to be stopped on its way into physics.
  MoveTo(*go, {NAN, 1.f});
  go->transform().localScale = Vector3(INFINITY, 1.f, 1.f);
  tw.StepFrames(2);  // the body stays where it was rather than taking Box2D down
  EXPECT_EQ(rb->position(), Vector2(0.f, 0.f));
  // Once the transform is finite again the body must take it up, so a refusal is not lasting.
  MoveTo(*go, {1.f, 1.f});
  go->transform().localScale = Vector3::one();
  tw.StepFrames(1);
  EXPECT_EQ(rb->position(), Vector2(1.f, 1.f));
}

// ---------------------------------------------------------------- world settings and time

TEST_F(RigidbodyTest, GravityIsWorldWide) {
  EXPECT_EQ(Physics2D::gravity(), Vector2(0.f, -kGravity));
  GameObject* go = MakeFaller({0.f, 0.f});
  // With no gravity the body must stay exactly at its start, which makes the sideways pull set
  // next the only cause of motion.
  Physics2D::SetGravity(Vector2::zero());
  tw.StepFrames(10);
  EXPECT_EQ(Pos(*go), Vector2(0.f, 0.f));
  Physics2D::SetGravity({2.f, 0.f});
  tw.StepFrames(10);
  EXPECT_GT(Pos(*go).x, 0.f);
  EXPECT_EQ(Pos(*go).y, 0.f);
}

TEST_F(RigidbodyTest, TimeScaleZeroRunsNoSteps) {
  GameObject* go = MakeFaller({0.f, 0.f});
  GameObject* zone = MakeBox("Zone", {0.f, -1.f}, Body::None, true);
  ContactLog* log = Log(*zone);
  Time::timeScale = 0.f;
  // Counting steps tells a halted simulation from one that runs steps of no length, which would
  // leave the positions alone too.
  const uint64_t steps = PhysicsSystem::Current().stepCount();
  tw.StepFrames(60);
  EXPECT_EQ(PhysicsSystem::Current().stepCount(), steps);
  EXPECT_EQ(Pos(*go), Vector2(0.f, 0.f));
  EXPECT_TRUE(log->events.empty());
  Time::timeScale = 1.f;
  tw.StepFrames(30);
  EXPECT_LT(Pos(*go).y, -0.5f);
  // The fall through the zone must report one entry, not one for each step spent inside.
  EXPECT_EQ(log->Count("enter"), 1);
}

// ---------------------------------------------------------------- springs

struct SpringCase {
  const char* name;
  bool toBody;
  float frequency;
  float dampingRatio;
};

class SpringTest : public ::testing::TestWithParam<SpringCase> {};

TEST_P(SpringTest, SettlesAtItsDistance) {
  const SpringCase& c = GetParam();
  TestWorld tw(1, kStep);
  // The rod has a body only when the spring is to be tied to one; otherwise the hook hangs from a
  // fixed point of the world.
  GameObject* rod = MakeBox("Rod", {0.f, 0.f}, c.toBody ? Body::Static : Body::None, false, {0.2f, 0.2f});
  GameObject* hook = GameObject::Create("Hook");
  hook->transform().localPosition = Vector3(3.f, 0.f, 0.f);
  AddBody(*hook, Body::Dynamic);
  hook->AddComponent<CircleCollider2D>()->radius = 0.1f;
  auto* spring = hook->AddComponent<SpringJoint2D>();
  if (c.toBody) spring->connectedBody = rod->GetComponent<Rigidbody2D>();
  // Otherwise the spring would take its length from the anchors, 3 apart at the start, and never
  // pull the hook in to 1.
  spring->autoConfigureDistance = false;
  spring->distance = 1.f;
  spring->frequency = c.frequency;
  spring->dampingRatio = c.dampingRatio;
  tw.AdvanceSeconds(8.f);
  EXPECT_NEAR(spring->currentLength(), 1.f, 0.02f);
  // Measures the length from the transform as well, so the joint's own figure is not the only
  // witness.
  EXPECT_NEAR(Vector2::Distance(Pos(*hook), Vector2::zero()), 1.f, 0.02f);
  // A hook swinging through the right distance would pass the checks above; the low speed shows
  // that it has come to rest.
  EXPECT_LT(hook->GetComponent<Rigidbody2D>()->velocity().magnitude(), 0.05f);
}

// The same tolerances hold for all four, including the case without damping and the one with
// frequency 0.
INSTANTIATE_TEST_SUITE_P(Springs, SpringTest,
                         ::testing::Values(SpringCase{"ToAWorldPoint", false, 2.f, 0.7f},
                                           SpringCase{"ToAStaticBody", true, 2.f, 0.7f},
                                           SpringCase{"Undamped", false, 2.f, 0.f},
                                           SpringCase{"RigidRod", true, 0.f, 0.f}),
                         CaseName());

TEST_F(RigidbodyTest, SpringTakesItsDistanceFromTheAnchorsWhenSwitchedOn) {
  GameObject* hook = MakeFaller({2.f, 0.f}, 1.f, 0.f);
  auto* spring = hook->AddComponent<SpringJoint2D>();
  spring->connectedAnchor = Vector2(0.f, 0.f);
  tw.StepFrames(1);
  // The anchor is at the origin and the hook at x = 2, so the measured distance is 2.
  EXPECT_NEAR(spring->distance, 2.f, 1e-4f);

  spring->SetEnabled(false);
  // A spring that is switched off reports 0 rather than its last length.
  EXPECT_EQ(spring->currentLength(), 0.f);
  MoveTo(*hook, {0.f, 1.f});
  // Turned off before enabling: measuring again would replace the 0.15 below with 1, the hook's
  // new distance from the origin.
  spring->autoConfigureDistance = false;
  spring->distance = 0.15f;
  spring->dampingRatio = 1.f;
  spring->SetEnabled(true);
  tw.AdvanceSeconds(6.f);
  // Accepts 0.10 to 0.20, far from the 1 at which the hook was placed, so the spring must really
  // have pulled it in.
  EXPECT_NEAR(spring->currentLength(), 0.15f, 0.05f);
}

}  // namespace
}  // namespace qv
