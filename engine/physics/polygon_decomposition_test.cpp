// Convex splitting of collider outlines.
#include "engine/physics/polygon_decomposition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

// Labels each parameterized test with its case name, so a failure shows Star rather than an index.
struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& p) const {
    return p.param.name;
  }
};

// Shoelace sum: positive for an anticlockwise loop, negative for a clockwise one.
float Area(const std::vector<Vector2>& p) {
  float a = 0.f;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - u.y * v.x;
  }
  return a * 0.5f;
}

// Checks the turn at every corner; the small negative limit lets rounding through.
bool ConvexAnticlockwise(const std::vector<Vector2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -1e-5f) return false;
  }
  return true;
}

std::vector<Vector2> RegularPolygon(int n, float r) {
  std::vector<Vector2> p;
  for (int i = 0; i < n; ++i) {
    const float t = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    p.emplace_back(r * std::cos(t), r * std::sin(t));
  }
  return p;
}

// Tips at radius 2 alternate with inner corners at 0.8. With five spikes the line between
// neighbouring tips passes 2 * cos(36 degrees) = 1.62 from the centre, so the inner corners are
// reflex.
std::vector<Vector2> Star(int spikes) {
  std::vector<Vector2> p;
  for (int i = 0; i < 2 * spikes; ++i) {
    const float t = 3.14159265f * static_cast<float>(i) / static_cast<float>(spikes);
    const float r = i % 2 == 0 ? 2.f : 0.8f;
    p.emplace_back(r * std::cos(t), r * std::sin(t));
  }
  return p;
}

struct OutlineCase {
  const char* name;
  std::vector<Vector2> outline;
  size_t minPieces, maxPieces;
};

class DecomposeTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(DecomposeTest, PiecesAreConvexSmallAndCoverTheOutline) {
  const OutlineCase& c = GetParam();
  const auto pieces = DecomposePolygon(c.outline, 8);
  EXPECT_GE(pieces.size(), c.minPieces);
  EXPECT_LE(pieces.size(), c.maxPieces);
  float total = 0.f;
  for (const auto& piece : pieces) {
    EXPECT_GE(piece.size(), 3u);
    EXPECT_LE(piece.size(), 8u);
    EXPECT_TRUE(ConvexAnticlockwise(piece));
    total += Area(piece);
  }
  if (!pieces.empty()) {
    // A gap between pieces would lower the sum and an overlap would raise it. The outline's area
    // loses its sign because it may wind clockwise, while the pieces must not.
    EXPECT_NEAR(total, std::abs(Area(c.outline)), 1e-3f);
  }
}

// Star has ten corners, so even unmerged it gives at most 10 - 2 = 8 triangles; Cup's six
// triangles must merge into four pieces or fewer. Forty sides make 38 triangles in fans of up to
// six, which is seven pieces.
INSTANTIATE_TEST_SUITE_P(
    Outlines, DecomposeTest,
    ::testing::Values(OutlineCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
                      OutlineCase{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
                      OutlineCase{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2, 2},
                      OutlineCase{"Cup", {{-2, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {-1, 1}, {-1, 2}, {-2, 2}}, 3, 4},
                      OutlineCase{"Star", Star(5), 3, 8},
                      OutlineCase{"TwelveSides", RegularPolygon(12, 1.f), 2, 2},
                      OutlineCase{"FortySides", RegularPolygon(40, 1.f), 6, 8},
                      OutlineCase{"RepeatsAndStraightCorners",
                                  {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 2}, {2, 2}, {0, 2}, {0, 0}}, 1, 1}),
    CaseName());

// In turn: no points, too few, a line thinned to two points, a NaN that refuses the outline, and
// repeats that shrink to one point.
TEST(DecomposeBadOutlines, DegenerateOutlinesGiveNoPieces) {
  EXPECT_TRUE(DecomposePolygon(std::vector<Vector2>{}).empty());
  EXPECT_TRUE(DecomposePolygon(std::vector<Vector2>{{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(DecomposePolygon(std::vector<Vector2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty());
  EXPECT_TRUE(DecomposePolygon(std::vector<Vector2>{{0, 0}, {1, 0}, {NAN, 1}}).empty());
  EXPECT_TRUE(DecomposePolygon(std::vector<Vector2>{{1, 1}, {1, 1}, {1, 1}}).empty());
}

// The two lobes wind opposite ways and their areas cancel to zero, which selects the hull: a 2 x 2
// square of area 4.
TEST(DecomposeBadOutlines, SelfCrossingOutlineIsCoveredByItsHull) {
  const std::vector<Vector2> bowtie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
  const auto pieces = DecomposePolygon(bowtie);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_NEAR(Area(pieces[0]), 4.f, 1e-5f);
}

}  // namespace
}  // namespace qv
