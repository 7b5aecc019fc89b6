// Physics in the flat plane of a tilted object: a tilt draws foreshortened, but the bodies and
// colliders below it lie, move and meet as if it were flat, and tilting it moves none of them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/affine2.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_test_support.h"
#include "testing/test_world.h"

namespace qv {
namespace {

using namespace physics_test;

TEST(PlaneRotation, KeepsTheTurnAboutZAloneAndAnUntiltedRotationAsItIs) {
  const Quaternion turned = Quaternion::Euler(0.f, 0.f, 37.f);
  const Quaternion kept = PlaneRotation(turned);
  EXPECT_EQ(kept, turned) << "bit for bit";
  EXPECT_EQ(PlaneRotation(Quaternion::identity()), Quaternion::identity());
  // A tilt alone is no turn, whatever its rounding leaves about z.
  for (const Vector3 tilt : {Vector3{30.f, -30.f, 0.f}, Vector3{-30.f, 30.f, 0.f}, Vector3{0.f, 30.f, 0.f}, Vector3{12.f, 0.f, 0.f}})
    EXPECT_EQ(PlaneRotation(Quaternion::Euler(tilt)), Quaternion::identity()) << tilt.x << ", " << tilt.y;
  EXPECT_NEAR(PlaneRotation(Quaternion::Euler(20.f, 10.f, 45.f)).eulerAngles().z, 45.f, 1e-3f);
  EXPECT_NEAR(PlaneRotation(Quaternion::Euler(20.f, 10.f, -45.f)).eulerAngles().z, 315.f, 1e-3f);
}

TEST(PlanePoses, WithoutATiltThePosesAreTheTransformsOwnBitForBit) {
  TestWorld tw(1, kStep);
  GameObject* top = GameObject::Create("Top");
  top->transform().localPosition = {1.5f, -2.f, 0.f};
  top->transform().localRotation = Quaternion::Euler(0.f, 0.f, 33.f);
  top->transform().localScale = {0.6f, 0.6f, 1.f};
  GameObject* mid = GameObject::Create("Mid", top, {0.3f, 0.7f, 0.2f});
  mid->transform().localRotation = Quaternion::Euler(0.f, 0.f, -71.f);
  GameObject* leaf = GameObject::Create("Leaf", mid, {-1.1f, 0.45f, 0.f});
  for (const GameObject* o : {top, mid, leaf}) {
    const WorldPose w = ReadWorldPose(o->transform());
    const Vector3 p = o->transform().position();
    EXPECT_EQ(w.position, Vector2(p.x, p.y));
    EXPECT_EQ(w.rotation, o->transform().rotation());
    WorldPoseMemo memo;
    EXPECT_EQ(memo.Read(o->transform()), w);
  }
}

/// A board at `at`, a ball on it pushed towards a wall at local x = kWallX, as Labyrinth lays
/// them out; `tilted` boards are turned out of the screen plane every frame.
struct Board {
  static constexpr float kWallX = 1.5f;
  static constexpr float kBallRadius = 0.2f;
  static constexpr float kWallHalf = 0.05f;
  GameObject* root = nullptr;
  GameObject* ball = nullptr;
  Rigidbody2D* body = nullptr;

  explicit Board(Vector2 at) {
    root = GameObject::Create("Board");
    root->transform().localPosition = {at.x, at.y, 0.f};
    ball = GameObject::Create("Ball", root, {0.f, 0.f, -0.5f});
    body = AddBody(*ball, Body::Dynamic);
    body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    ball->AddComponent<CircleCollider2D>()->radius = kBallRadius;
    GameObject* wall = MakeBox("Wall", {}, Body::None, false, {2.f * kWallHalf, 2.f});
    wall->transform().SetParent(&root->transform(), false);
    wall->transform().localPosition = {kWallX, 0.f, 0.f};
  }
  void Tilt(float x, float y) { root->transform().localRotation = Quaternion::Euler(x, y, 0.f); }
  Vector2 local() const { return ball->transform().localPosition2D(); }
};

TEST(PlanePoses, ABallUnderATiltingBoardRollsAndStopsAsOnAFlatOne) {
  TestWorld tw(1, kStep);
  Board flat({-3.f, 0.f}), tilted({3.f, 1.f});
  tw.StepFrames(1);
  flat.body->AddForce({50.f, 0.f});
  tilted.body->AddForce({50.f, 0.f});
  for (int i = 0; i < 150; ++i) {
    // Up to 30 degrees about both in-plane axes, a different tilt every frame.
    tilted.Tilt(30.f * std::sin(0.1f * static_cast<float>(i)), -30.f * std::cos(0.13f * static_cast<float>(i)));
    tw.StepFrames(1);
    ASSERT_NEAR(tilted.local().x, flat.local().x, 1e-4f) << "frame " << i;
    ASSERT_NEAR(tilted.local().y, flat.local().y, 1e-4f) << "frame " << i;
  }
  // Stopped by the wall where it stands on the board, not where its foreshortened picture is.
  EXPECT_NEAR(tilted.local().x, Board::kWallX - Board::kWallHalf - Board::kBallRadius, 0.02f);
  EXPECT_EQ(tilted.ball->transform().localPosition.z, -0.5f) << "the drawing depth is kept";
  EXPECT_NEAR(tilted.body->position().x, 3.f + tilted.local().x, 1e-4f) << "physics holds the flat place";
  // The picture is the tilted board's: the ball drawn where the board's cell is drawn.
  const Vector3 drawn = tilted.ball->transform().position();
  const Vector3 cell = tilted.root->transform().TransformPoint({tilted.local().x, tilted.local().y, -0.5f});
  EXPECT_NEAR(drawn.x, cell.x, 1e-4f);
  EXPECT_NEAR(drawn.y, cell.y, 1e-4f);
}

TEST(PlanePoses, TiltingABoardNeitherMovesNorWakesTheBallAtRestOnIt) {
  TestWorld tw(1, kStep);
  Board board({0.5f, -0.5f});
  board.ball->transform().localPosition = {0.7f, 0.3f, 0.f};
  tw.StepFrames(60);  // asleep by now
  ASSERT_FALSE(board.body->IsAwake());
  for (int i = 0; i < 20; ++i) {
    board.Tilt(1.5f * static_cast<float>(i), -1.5f * static_cast<float>(i));
    tw.StepFrames(1);
  }
  EXPECT_FALSE(board.body->IsAwake());
  EXPECT_EQ(board.body->velocity(), Vector2::zero());
  EXPECT_EQ(board.local(), Vector2(0.7f, 0.3f));
}

TEST(PlanePoses, PlacingABodyUnderATiltedBoardTakesThePlaceInTheBoardsPlane) {
  TestWorld tw(1, kStep);
  Board board({1.f, 2.f});
  board.Tilt(30.f, -30.f);
  tw.StepFrames(1);
  board.body->SetPosition({1.4f, 2.25f});
  EXPECT_NEAR(board.local().x, 0.4f, 1e-5f);
  EXPECT_NEAR(board.local().y, 0.25f, 1e-5f);
  EXPECT_NEAR(board.body->position().x, 1.4f, 1e-5f);
  tw.StepFrames(2);
  EXPECT_NEAR(board.local().x, 0.4f, 1e-5f) << "the next push finds it where it was put";
  EXPECT_NEAR(board.local().y, 0.25f, 1e-5f);
}

}  // namespace
}  // namespace qv
