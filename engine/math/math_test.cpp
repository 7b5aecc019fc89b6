/*
 * Pins down the conventions of the maths helpers that callers depend on: rounding, clamping, angle
 * wrapping, rotation order and colour text. Results that should be exact use EXPECT_EQ, while
 * those that pass through trigonometry allow a small tolerance. The tests share no state, so each
 * can run alone.
 */
#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace qv {
namespace {

// Ties go to the even neighbour on both sides of zero, so 1.5 and 2.5 both give 2. The expected -0
// compares equal to +0, so the sign of zero is not checked.
TEST(Mathf, RoundsHalfToEven) {
  const struct { float in, out; } cases[] = {
      {0.5f, 0.f}, {1.5f, 2.f}, {2.5f, 2.f}, {3.5f, 4.f}, {-0.5f, -0.f}, {-1.5f, -2.f}, {2.4f, 2.f}, {2.6f, 3.f}};
  for (auto c : cases) EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
}

TEST(Mathf, SignOfZeroIsPositive) {
  EXPECT_EQ(Mathf::Sign(0.f), 1.f);
  EXPECT_EQ(Mathf::Sign(-0.f), 1.f);
  EXPECT_EQ(Mathf::Sign(-3.f), -1.f);
}

TEST(Mathf, LerpClampsAndPingPongFolds) {
  EXPECT_EQ(Mathf::Lerp(2.f, 4.f, 1.5f), 4.f);
  EXPECT_EQ(Mathf::Lerp(2.f, 4.f, -1.f), 2.f);
  // With length 2 the pattern repeats every 4, so t = 5 gives the same result as t = 1.
  const struct { float t, len, out; } pp[] = {{0.f, 2.f, 0.f}, {1.f, 2.f, 1.f}, {2.f, 2.f, 2.f},
                                              {3.f, 2.f, 1.f}, {4.f, 2.f, 0.f}, {5.f, 2.f, 1.f}};
  for (auto c : pp) EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.len), c.out) << c.t;
}

TEST(Mathf, MoveTowardsStopsAtTarget) {
  EXPECT_EQ(Mathf::MoveTowards(0.f, 1.f, 0.4f), 0.4f);
  EXPECT_EQ(Mathf::MoveTowards(0.f, 1.f, 5.f), 1.f);
  EXPECT_EQ(Mathf::MoveTowards(1.f, -1.f, 0.5f), 0.5f);
  // Angles take the short way across 0/360.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.f, 10.f, 5.f), 355.f);
  // The short way from 350 to 10 is 20 degrees; a step of 50 covers it and returns the target
  // itself.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.f, 10.f, 50.f), 10.f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.f, 350.f), -20.f);
  // The distance is 5, so a step of 1 covers a fifth of each component.
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 1.f), Vector2(0.6f, 0.8f));
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 10.f), Vector2(3, 4));
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 2}, 0.5f), Vector3(0, 0, 0.5f));
}

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
  EXPECT_TRUE(Mathf::Approximately(1.f, 1.f + 1e-7f));
  // The tolerance grows with the values: about 0.001 at 1000, but only about 0.000001 at 1.
  EXPECT_TRUE(Mathf::Approximately(1000.f, 1000.0001f));
  EXPECT_FALSE(Mathf::Approximately(1.f, 1.001f));
  // Two zeros have no magnitude to scale by, so this passes through the fixed minimum tolerance.
  EXPECT_TRUE(Mathf::Approximately(0.f, 0.f));
}

TEST(Vector, NormalisedZeroIsZero) {
  EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
  EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
  EXPECT_FLOAT_EQ(Vector2(3, 4).normalized().x, 0.6f);
}

TEST(Quaternion, EulerRoundTripsAndRotates) {
  // These x angles stay clear of 90 degrees, where y and z could not be recovered separately.
  const Vector3 cases[] = {{0, 0, 90}, {0, 0, 270}, {30, 0, 0}, {0, 45, 0}, {10, 20, 30}};
  for (Vector3 e : cases) {
    const Vector3 back = Quaternion::Euler(e).eulerAngles();
    EXPECT_NEAR(back.x, e.x, 1e-3) << e.x << "," << e.y << "," << e.z;
    EXPECT_NEAR(back.y, e.y, 1e-3);
    EXPECT_NEAR(back.z, e.z, 1e-3);
  }
  const Vector3 r = Quaternion::Euler(0, 0, 90) * Vector3(1, 0, 0);
  EXPECT_NEAR(r.x, 0.f, 1e-6);
  EXPECT_NEAR(r.y, 1.f, 1e-6);  // anticlockwise
  EXPECT_NEAR(Quaternion::Euler(0, 0, -90).eulerAngles().z, 270.f, 1e-3);
}

TEST(Quaternion, NlerpClampsAndTakesShortWay) {
  const Quaternion a = Quaternion::Euler(0, 0, 350);
  const Quaternion b = Quaternion::Euler(0, 0, 10);
  // The half angles are 175 and 5 degrees, which makes the dot product negative, so this exercises
  // the sign flip. A result just under 360 must also be snapped to 0 to pass.
  EXPECT_NEAR(Quaternion::Nlerp(a, b, 0.5f).eulerAngles().z, 0.f, 1e-3);
  EXPECT_NEAR(Quaternion::Nlerp(a, b, 2.f).eulerAngles().z, 10.f, 1e-3);
}

TEST(Color, ParsesAndFormatsHtml) {
  EXPECT_EQ(ParseHtmlColor("#FF0000"), Color(1, 0, 0, 1));
  EXPECT_EQ(ParseHtmlColor("#00ff0080"), Color::FromBytes(0, 255, 0, 128));
  for (const char* bad : {"", "FF0000", "#FF00", "#GG0000", "#FF00000", "#FF0000001"})
    EXPECT_FALSE(ParseHtmlColor(bad).has_value()) << bad;
  // The alpha of 7 does not appear in the text.
  EXPECT_EQ(ToHtmlStringRGB(Color::FromBytes(18, 52, 171, 7)), "#1234AB");
  // Out-of-range channels are clamped first, and 0.5 * 255 = 127.5 rounds up to 128, which is 80
  // in hex.
  EXPECT_EQ(ToHtmlStringRGB(Color(2.f, -1.f, 0.5f)), "#FF0080");
}

TEST(Color, BlendClampsT) {
  const Color a{0, 0, 0, 0}, b{1, 1, 1, 1};
  EXPECT_EQ(Color::Lerp(a, b, 0.25f), Color(0.25f, 0.25f, 0.25f, 0.25f));
  EXPECT_EQ(Color::Lerp(a, b, 3.f), b);
  EXPECT_EQ(Color::Lerp(a, b, -3.f), a);
}

}  // namespace
}  // namespace qv
