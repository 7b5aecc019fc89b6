// Ray and point queries (their orders are part of the contract), and what colliders report about
// themselves: bounds and point tests under offsets, scales, rotations and parents.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_test_support.h"
#include "engine/physics/polygon_collider2d.h"
#include "testing/test_world.h"

namespace qv {
namespace {

using namespace physics_test;

// Keeps the order of the hits, so one comparison checks both which colliders were found and their
// sequence.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.collider->gameObject().name);
  return out;
}

std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
  std::vector<std::string> out;
  for (const auto* c : hits) out.push_back(c->gameObject().name);
  return out;
}

class QueryTest : public ::testing::Test {
 protected:
  TestWorld tw{1, kStep};
};

// ---------------------------------------------------------------- rays

TEST_F(QueryTest, RayHitsComeNearestFirstWithTriggersIncluded) {
  // Made in an order that differs from their distance, so hits listed by creation would fail. The
  // three also mix body kinds, and Middle is a trigger.
  MakeBox("Far", {3.f, 0.f});
  MakeBox("Near", {1.f, 0.f}, Body::Kinematic);
  MakeBox("Middle", {2.f, 0.f}, Body::None, true);
  std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({-1.f, 0.1f}, {1.f, 0.f}, 10.f);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"Near", "Middle", "Far"}));
  for (size_t i = 0; i < hits.size(); ++i) {
    const float d = 1.5f + static_cast<float>(i);  // from x = -1 to each left face
    EXPECT_NEAR(hits[i].distance, d, 1e-4f);
    // The fraction is the distance over the ray length: 1.5 / 10 = 0.15 for Near.
    EXPECT_NEAR(hits[i].fraction, d / 10.f, 1e-5f);
    EXPECT_NEAR(hits[i].point.x, d - 1.f, 1e-4f);
    EXPECT_NEAR(hits[i].point.y, 0.1f, 1e-5f);
    EXPECT_EQ(hits[i].normal, Vector2(-1.f, 0.f));
  }
  EXPECT_EQ(Physics2D::Raycast({-1.f, 0.1f}, {1.f, 0.f}).collider->gameObject().name, "Near");
}

TEST_F(QueryTest, RayStopsAtItsLengthAndIgnoresWhatItDoesNotReach) {
  MakeBox("Near", {1.f, 0.f});
  MakeBox("Far", {3.f, 0.f});
  // The left faces are at x = 0.5 and 2.5; a ray of length 1 reaches just the first.
  EXPECT_EQ(Names(Physics2D::RaycastAll({0.f, 0.f}, {1.f, 0.f}, 1.f)), (std::vector<std::string>{"Near"}));
  EXPECT_TRUE(Physics2D::RaycastAll({0.f, 0.f}, {-1.f, 0.f}, 10.f).empty());
  EXPECT_TRUE(Physics2D::RaycastAll({0.f, 2.f}, {1.f, 0.f}, 10.f).empty());
}

TEST_F(QueryTest, RayStartingInsideAColliderHitsItAtOnce) {
  MakeBox("Around", {0.f, 0.f}, Body::None, false, {2.f, 2.f});
  MakeBox("Ahead", {3.f, 0.f});
  std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0.f, 0.f}, {2.f, 0.f}, 5.f);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"Around", "Ahead"}));
  EXPECT_EQ(hits[0].distance, 0.f);
  EXPECT_EQ(hits[0].point, Vector2(0.f, 0.f));
  // The ray crosses no face on its way in, so the normal is its direction reversed and made unit
  // length: (2, 0) gives (-1, 0).
  EXPECT_EQ(hits[0].normal, Vector2(-1.f, 0.f));
}

TEST_F(QueryTest, ConcaveOutlineIsHitOncePerCollider) {
  // A U opening upwards: a ray across it meets both arms, which are pieces of one collider.
  GameObject* cup = GameObject::Create("Cup");
  cup->AddComponent<PolygonCollider2D>()->points = {{-2, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {-1, 1}, {-1, 2}, {-2, 2}};
  // At y = 1.5 the ray enters the left arm at x = -2 and the right one at x = 1; just the nearer
  // entry is reported.
  std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({-5.f, 1.5f}, {1.f, 0.f}, 10.f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].point.x, -2.f, 1e-4f);
}

// ---------------------------------------------------------------- points

TEST_F(QueryTest, PointQueryAndZeroLengthRayListCollidersInCreationOrder) {
  // Made in this order, then placed so that the scene order and positions disagree with it.
  GameObject* first = MakeBox("First", {0.2f, 0.f});
  // Each unit box is shifted by less than its half side of 0.5, so all three contain the origin.
  MakeBox("Second", {-0.2f, 0.f}, Body::Static, true);
  GameObject* third = MakeBox("Third", {0.f, 0.3f}, Body::Kinematic);
  third->transform().SetAsFirstSibling();
  const std::vector<std::string> expected{"First", "Second", "Third"};
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.f, 0.f})), expected);
  // A zero direction or a zero length turns the ray into a point query, with creation order in
  // place of distance order.
  EXPECT_EQ(Names(Physics2D::RaycastAll({0.f, 0.f}, {0.f, 0.f})), expected);
  EXPECT_EQ(Names(Physics2D::RaycastAll({0.f, 0.f}, {1.f, 0.f}, 0.f)), expected);
  for (const RaycastHit2D& h : Physics2D::RaycastAll({0.f, 0.f}, {0.f, 0.f})) {
    EXPECT_EQ(h.distance, 0.f);
    EXPECT_EQ(h.point, Vector2(0.f, 0.f));
  }

  // Switching one off and on again does not move it in the order.
  first->GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.f, 0.f})), (std::vector<std::string>{"Second", "Third"}));
  first->GetComponent<Collider2D>()->SetEnabled(true);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.f, 0.f})), expected);
  EXPECT_EQ(Physics2D::OverlapPoint({0.f, 0.f})->gameObject().name, "First");
}

TEST_F(QueryTest, TheLastTaggedHitIsTheNewestTaggedCollider) {
  // The way a tap picks the screen under it when two overlap.
  for (const char* name : {"TV1", "TV2", "Other"}) {
    // Other is created last and left untagged: taking the last hit without checking its tag would
    // pick it instead of TV2.
    GameObject* go = MakeBox(name, {0.f, 0.f}, Body::None, false, {4.f, 3.f});
    go->tag = std::string(name).starts_with("TV") ? "TV" : "";
  }
  const Collider2D* picked = nullptr;
  for (const RaycastHit2D& h : Physics2D::RaycastAll({0.5f, 0.5f}, Vector2::zero(), 0.f))
    if (h.collider->CompareTag("TV")) picked = h.collider;
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked->gameObject().name, "TV2");
}

TEST_F(QueryTest, QueriesSeeObjectsWhereTheirTransformsAreNow) {
  GameObject* tv = MakeBox("TV", {0.f, 0.f});
  tw.StepFrames(1);
  // No frame runs between this move and the queries, so they have to pick up the changed transform
  // themselves.
  MoveTo(*tv, {5.f, 0.f});
  EXPECT_TRUE(Physics2D::OverlapPointAll({0.f, 0.f}).empty());
  EXPECT_EQ(Physics2D::OverlapPointAll({5.f, 0.f}).size(), 1u);
  tv->GetComponent<BoxCollider2D>()->size = {4.f, 1.f};
  // With width 4 the box reaches x = 5 + 2 = 7; at its former width it ended at 5.5, short of 6.8.
  EXPECT_EQ(Physics2D::OverlapPointAll({6.8f, 0.f}).size(), 1u);
}

TEST_F(QueryTest, CollidersThatTakeNoPartAreNotFound) {
  // Five boxes lie over the origin, each with its own reason to be skipped: collider disabled,
  // object inactive, object destroyed, body not simulated, and a zero scale that leaves no area.
  GameObject* off = MakeBox("Off", {0.f, 0.f});
  off->GetComponent<Collider2D>()->SetEnabled(false);
  MakeBox("Hidden", {0.f, 0.f})->SetActive(false);
  // The object has to be gone from queries at once, as no frame runs after Destroy.
  Destroy(MakeBox("Going", {0.f, 0.f}));
  MakeBox("Asleep", {0.f, 0.f}, Body::Dynamic)->GetComponent<Rigidbody2D>()->SetSimulated(false);
  MakeBox("Flat", {0.f, 0.f})->transform().localScale = Vector3(0.f, 1.f, 1.f);
  GameObject* line = GameObject::Create("Line");
  line->AddComponent<EdgeCollider2D>()->points = {{-1.f, 0.f}, {1.f, 0.f}};  // no inside
  EXPECT_TRUE(Physics2D::OverlapPointAll({0.f, 0.f}).empty());
  // The ray crosses the segment at y = 0, two units along, so an open edge is hit by rays although
  // no point counts as inside it.
  EXPECT_EQ(Names(Physics2D::RaycastAll({0.f, -2.f}, {0.f, 1.f}, 5.f)), (std::vector<std::string>{"Line"}));
}

TEST_F(QueryTest, OverlapCircleFindsWhatItTouches) {
  MakeBox("Left", {-2.f, 0.f});
  MakeBox("Right", {2.f, 0.f});
  GameObject* round = GameObject::Create("Round");
  round->transform().localPosition = Vector3(0.f, 3.f, 0.f);
  round->AddComponent<CircleCollider2D>();
  // The near faces are 1.5 from the origin: radius 1.6 reaches them, radius 1 below does not.
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.f, 0.f}, 1.6f)), (std::vector<std::string>{"Left", "Right"}));
  // The circle's top is at y = 2.6, so this needs Round's default radius to be at least 0.4.
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.f, 2.f}, 0.6f)), (std::vector<std::string>{"Round"}));
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0.f, 0.f}, 1.f).empty());
}

TEST_F(QueryTest, BadQueryInputsFindNothing) {
  MakeBox("Box", {0.f, 0.f});
  EXPECT_TRUE(Physics2D::RaycastAll({NAN, 0.f}, {1.f, 0.f}).empty());
  EXPECT_TRUE(Physics2D::RaycastAll({0.f, 0.f}, {INFINITY, 0.f}).empty());
  EXPECT_TRUE(Physics2D::OverlapPointAll({0.f, INFINITY}).empty());
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0.f, 0.f}, -1.f).empty());
  // An infinite length is allowed, unlike an infinite direction or point; a negative length finds
  // nothing.
  EXPECT_EQ(Physics2D::RaycastAll({-5.f, 0.f}, {1.f, 0.f}, Physics2D::kInfinity).size(), 1u);
  EXPECT_EQ(Physics2D::RaycastAll({-5.f, 0.f}, {1.f, 0.f}, -3.f).size(), 0u);
}

// ---------------------------------------------------------------- bounds and point tests

struct BoundsCase {
  const char* name;
  Vector3 scale;
  float angle;
  Vector2 offset;
  Vector2 min, max;
};

class BoxBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

// A 2 x 1 box at (10, 0) under a parent at (0, 5).
TEST_P(BoxBoundsTest, FollowScaleRotationAndOffset) {
  const BoundsCase& c = GetParam();
  TestWorld tw(1, kStep);
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().localPosition = Vector3(0.f, 5.f, 0.f);
  GameObject* go = GameObject::Create("Box", parent);
  go->transform().localPosition = Vector3(10.f, 0.f, 2.f);
  go->transform().localScale = c.scale;
  go->transform().SetLocalAngle(c.angle);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->size = {2.f, 1.f};
  box->offset = c.offset;
  const Bounds b = box->bounds();
  EXPECT_NEAR(b.min().x, c.min.x, 1e-4f);
  EXPECT_NEAR(b.min().y, c.min.y, 1e-4f);
  EXPECT_NEAR(b.max().x, c.max.x, 1e-4f);
  EXPECT_NEAR(b.max().y, c.max.y, 1e-4f);
  EXPECT_EQ(b.center.z, 2.f);
  EXPECT_TRUE(b.Contains(Vector3(b.center.x, b.center.y, -7.f)));  // depth is not looked at
  // A box's centre is also the centre of its bounds, so this point lies inside under each of the
  // transforms.
  EXPECT_TRUE(box->OverlapPoint(Vector2(b.center)));
}

// The plain box spans 9 to 11 by 4.5 to 5.5. Scale also applies to the offset: 1 * 2 moves the
// centre to x = 12 in Offset, and 1 * -1 moves it to 9 in Mirrored, with min still below max. A
// quarter turn swaps width and height.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxBoundsTest,
    ::testing::Values(BoundsCase{"Plain", {1, 1, 1}, 0.f, {0, 0}, {9, 4.5f}, {11, 5.5f}},
                      BoundsCase{"Scaled", {2, 3, 1}, 0.f, {0, 0}, {8, 3.5f}, {12, 6.5f}},
                      BoundsCase{"Offset", {2, 1, 1}, 0.f, {1, 0}, {10, 4.5f}, {14, 5.5f}},
                      BoundsCase{"Turned", {1, 1, 1}, 90.f, {0, 0}, {9.5f, 4}, {10.5f, 6}},
                      BoundsCase{"Mirrored", {-1, 1, 1}, 0.f, {1, 0}, {8, 4.5f}, {10, 5.5f}}),
    CaseName());

// A circle stays a circle under uneven scale: 0.5 * max(2, 3) = 1.5 on both axes, where x alone
// would give 1.
TEST_F(QueryTest, CircleGrowsWithTheLargerAxisOfItsScale) {
  GameObject* go = GameObject::Create("Ball");
  go->transform().localScale = Vector3(2.f, 3.f, 1.f);
  go->AddComponent<CircleCollider2D>()->radius = 0.5f;
  const Bounds b = go->GetComponent<Collider2D>()->bounds();
  EXPECT_NEAR(b.extents.x, 1.5f, 1e-5f);
  EXPECT_NEAR(b.extents.y, 1.5f, 1e-5f);
}

TEST_F(QueryTest, ConcaveOutlineKeepsItsNotchEmpty) {
  GameObject* go = GameObject::Create("L");
  go->transform().localPosition = Vector3(1.f, 1.f, 0.f);
  auto* poly = go->AddComponent<PolygonCollider2D>();
  poly->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  EXPECT_TRUE(poly->OverlapPoint({1.5f, 1.5f}));
  EXPECT_TRUE(poly->OverlapPoint({2.5f, 1.5f}));
  // This is (1.5, 1.5) in local terms once the object's (1, 1) is taken off: within the outline's
  // bounding square, but in the notch of the L.
  EXPECT_FALSE(poly->OverlapPoint({2.5f, 2.5f}));
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({2.5f, 2.5f})), std::vector<std::string>{});
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({1.5f, 2.5f})), std::vector<std::string>{"L"});
  const Bounds b = poly->bounds();
  // The bounds enclose all the pieces together, so they span the notch too.
  EXPECT_EQ(b.min(), Vector3(1.f, 1.f, 0.f));
  EXPECT_EQ(b.max(), Vector3(3.f, 3.f, 0.f));
}

TEST_F(QueryTest, ColliderOnAChildOfABodyMovesWithTheBody) {
  GameObject* keeper = MakeBox("Keeper", {0.f, 0.f}, Body::Dynamic, false, {0.1f, 0.1f});
  GameObject* glove = GameObject::Create("Glove", keeper);
  glove->transform().localPosition = Vector3(1.f, 0.f, 0.f);
  auto* box = glove->AddComponent<BoxCollider2D>();
  box->size = {0.5f, 0.5f};
  keeper->GetComponent<Rigidbody2D>()->SetAngularVelocity(90.f / (10 * kStep));  // a quarter turn in 10 steps
  tw.StepFrames(10);
  EXPECT_EQ(box->attachedRigidbody(), keeper->GetComponent<Rigidbody2D>());
  EXPECT_NEAR(keeper->GetComponent<Rigidbody2D>()->rotation(), 90.f, 1.f);
  // The body turns about its centre of mass, near the glove; the glove keeps its place on it.
  const Vector2 at(keeper->transform().TransformPoint(Vector3(1.f, 0.f, 0.f)));
  EXPECT_NEAR(box->bounds().center.x, at.x, 1e-4f);
  EXPECT_NEAR(box->bounds().center.y, at.y, 1e-4f);
  // A square turned by a quarter keeps its extents; the tolerance leaves room for an angle about
  // one degree off, which gives 0.254.
  EXPECT_NEAR(box->bounds().extents.x, 0.25f, 0.01f);
  // The shift of 0.2 stays within the glove's half side of 0.25, while the small keeper is a unit
  // away.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll(at + Vector2(0.2f, 0.2f))), std::vector<std::string>{"Glove"});
}

TEST_F(QueryTest, ColliderBelongsToTheBodyOfWhateverItIsParentedUnder) {
  GameObject* cart = MakeBox("Cart", {0.f, 0.f}, Body::Kinematic, false, {0.2f, 0.2f});
  auto* cartBody = cart->GetComponent<Rigidbody2D>();
  // This box has no body of its own, so its parents decide which body it belongs to.
  GameObject* crate = MakeBox("Crate", {3.f, 0.f});
  auto* crateBox = crate->GetComponent<Collider2D>();
  EXPECT_EQ(crateBox->attachedRigidbody(), nullptr);

  crate->transform().SetParent(&cart->transform());
  EXPECT_EQ(crateBox->attachedRigidbody(), cartBody);
  cartBody->SetVelocity({1.f, 0.f});
  tw.StepFrames(10);
  // Speed 1 for ten frames of 0.02 moves the crate to 3.2, with its right face at 3.7. Unmoved, it
  // would end at 3.5 and miss this point.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({3.6f, 0.f})), std::vector<std::string>{"Crate"});

  crate->transform().SetParent(nullptr);
  EXPECT_EQ(crateBox->attachedRigidbody(), nullptr);
  tw.StepFrames(10);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({3.6f, 0.f})), std::vector<std::string>{"Crate"});
  // The cart goes on after the crate is released: twenty frames in all at speed 1 give 0.4.
  EXPECT_NEAR(cart->transform().position().x, 0.4f, 1e-4f);
}

TEST_F(QueryTest, DisabledColliderReportsNoBoundsAndNoPoints) {
  GameObject* go = MakeBox("Box", {3.f, 0.f});
  auto* box = go->GetComponent<BoxCollider2D>();
  box->SetEnabled(false);
  // While disabled, the collider's bounds shrink to a point at the object's position rather than
  // at the world origin.
  EXPECT_EQ(box->bounds().extents, Vector3::zero());
  EXPECT_EQ(box->bounds().center, Vector3(3.f, 0.f, 0.f));
  EXPECT_FALSE(box->OverlapPoint({3.f, 0.f}));
}

}  // namespace
}  // namespace qv
