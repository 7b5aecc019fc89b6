// Painted shapes: coverage inside, outside and on anti-aliased edges; gradients; outlines; painting
// modes; and sprites and sheets registered as resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/resources/made_ahead.h"
#include "engine/paint/painted_sprite.h"
#include "engine/paint/painter.h"
#include "engine/resources/asset_cache.h"
#include "engine/resources/resources.h"
#include "testing/temp_dir.h"

namespace qv {
namespace {

float AlphaAt(const Painter& p, int x, int y) { return p.PixelAt(x, y).a; }

// One shape and one pixel to read from it; both alpha bounds are inclusive, so equal bounds ask
// for an exact value.
struct CoverageCase {
  const char* name;
  std::function<void(Painter&)> paint;
  int x, y;
  float minAlpha, maxAlpha;
};

class ShapeCoverage : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(ShapeCoverage, MatchesTheShape) {
  const CoverageCase& c = GetParam();
  Painter p(32, 32);
  c.paint(p);
  const float a = AlphaAt(p, c.x, c.y);
  EXPECT_GE(a, c.minAlpha);
  EXPECT_LE(a, c.maxAlpha);
}

const Color kWhite = Color::white();
// Covers columns 4 to 13 and rows 4 to 9 fully. The centre of column 14 is 14.5, half a pixel past
// the edge at 14, which gives exactly 0.
auto Rect = [](Painter& p) { p.FillRect(4, 4, 10, 6, kWhite); };
// The left edge at 4.5 runs through the centre of column 4, so the distance is 0 and the coverage
// one half.
auto HalfRect = [](Painter& p) { p.FillRect(4.5f, 4, 10, 6, kWhite); };
// Pixel (23, 12) has its centre 7.5 and 3.5 from the middle, about 8.28 away. That is 0.28 outside
// the radius, so its coverage is about 0.22.
auto Circle = [](Painter& p) { p.FillCircle(16, 16, 8, kWhite); };
// Unequal radii go through the approximate ellipse distance, so the pixels tested lie more than a
// pixel from the edge, where a small error cannot change the result.
auto Ellipse = [](Painter& p) { p.FillEllipse(16, 16, 12, 4, kWhite); };
// The corner arc is centred on (10, 10). The centre of pixel (2, 2) is about 10.6 from it, well
// past the radius of 8, while pixel (2, 16) lies just inside the straight edge.
auto Rounded = [](Painter& p) { p.FillRoundRect(2, 2, 28, 28, 8, kWhite); };
// The hypotenuse is the line x + y = 32. The centre of pixel (15, 16) is (15.5, 16.5), exactly on
// it, hence half coverage.
auto Triangle = [](Painter& p) { p.FillPolygon({{2, 2}, {30, 2}, {2, 30}}, kWhite); };
// The band spans y 14 to 18 and, with butt caps, ends at x = 28; a square cap would reach 30 and
// cover pixel 29.
auto Line = [](Painter& p) { p.StrokeLine({4, 16}, {28, 16}, 4, kWhite, LineCap::Butt); };
// The band runs from radius 9 to 11. Pixel (26, 16) is about 10.51 from the middle, which gives a
// coverage of about 0.99, so its lower bound is below 1.
auto Ring = [](Painter& p) { p.StrokeCircle(16, 16, 10, 2, kWhite); };

// The last argument names each test after its case, so names must be unique and hold only
// characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Paint, ShapeCoverage,
    ::testing::Values(CoverageCase{"RectInside", Rect, 4, 4, 1.f, 1.f},
                      CoverageCase{"RectPixelAlignedEdgeIsCrisp", Rect, 13, 9, 1.f, 1.f},
                      CoverageCase{"RectOutside", Rect, 14, 9, 0.f, 0.f},
                      CoverageCase{"RectHalfPixelEdge", HalfRect, 4, 5, 0.49f, 0.51f},
                      CoverageCase{"CircleCentre", Circle, 16, 16, 1.f, 1.f},
                      CoverageCase{"CircleEdgeBlends", Circle, 23, 12, 0.05f, 0.95f},
                      CoverageCase{"CircleOutside", Circle, 26, 16, 0.f, 0.f},
                      CoverageCase{"CircleCornerOfBoxOutside", Circle, 9, 9, 0.f, 0.f},
                      CoverageCase{"EllipseWide", Ellipse, 26, 16, 1.f, 1.f},
                      CoverageCase{"EllipseFlat", Ellipse, 16, 21, 0.f, 0.f},
                      CoverageCase{"RoundedCornerCut", Rounded, 2, 2, 0.f, 0.f},
                      CoverageCase{"RoundedEdgeMiddle", Rounded, 2, 16, 1.f, 1.f},
                      CoverageCase{"TriangleInside", Triangle, 5, 5, 1.f, 1.f},
                      CoverageCase{"TriangleBeyondHypotenuse", Triangle, 20, 20, 0.f, 0.f},
                      CoverageCase{"TriangleOnHypotenuse", Triangle, 15, 16, 0.4f, 0.6f},
                      CoverageCase{"LineBand", Line, 10, 14, 1.f, 1.f},
                      CoverageCase{"LineButtEnd", Line, 29, 16, 0.f, 0.f},
                      CoverageCase{"RingOnCircle", Ring, 26, 16, 0.9f, 1.f},
                      CoverageCase{"RingHollow", Ring, 16, 16, 0.f, 0.f}),
    [](const auto& info_) { return std::string(info_.param.name); });

// Colours are read at pixel centres, so the ends are not reached exactly: over 20 pixels, column 0
// is at 0.025, column 10 at 0.525 and column 19 at 0.975. The radial fill is opaque and replaces
// the linear one.
TEST(Painter, GradientsRunBetweenTheirEnds) {
  Painter p(20, 20);
  p.FillRect(0, 0, 20, 20, Paint::Linear({0, 0}, {20, 0}, Color::black(), Color::white()));
  EXPECT_LT(p.PixelAt(0, 5).r, 0.05f);
  EXPECT_NEAR(p.PixelAt(10, 5).r, 0.525f, 0.03f);
  EXPECT_GT(p.PixelAt(19, 5).r, 0.95f);
  p.FillRect(0, 0, 20, 20, Paint::Radial({10, 10}, 10, Color::red(), Color::blue()));
  EXPECT_GT(p.PixelAt(10, 10).r, 0.9f);
  EXPECT_GT(p.PixelAt(0, 10).b, 0.9f);
  EXPECT_GT(p.PixelAt(0, 0).b, 0.99f);  // past the radius the end colour holds
}

// The centre of pixel 5 is at 0.55 of the way, so alpha is 0.45. The transparent end is black, and
// blending the channels separately from alpha would pull red down to 0.45 as well.
TEST(Painter, FadeToTransparentKeepsItsColour) {
  Painter p(10, 1);
  p.FillRect(0, 0, 10, 1, Paint::Linear({0, 0}, {10, 0}, Color::red(), Color(0.f, 0.f, 0.f, 0.f)));
  const Color mid = p.PixelAt(5, 0);
  EXPECT_NEAR(mid.r, 1.f, 0.01f);  // not darkened towards black
  EXPECT_NEAR(mid.a, 0.45f, 0.05f);
}

// The disc ends at radius 6 and the outline at about 9. Pixel 23 is about 7.5 from the middle,
// where only the outline paints; pixel 27 is beyond the reach of both.
TEST(Painter, OutlineGoesAroundAndBehind) {
  Painter p(32, 32);
  p.FillCircle(16, 16, 6, Color::red());
  p.Outline(3, Color::black());
  EXPECT_EQ(p.PixelAt(16, 16), Color::red());
  const Color ring = p.PixelAt(16 + 7, 16);
  EXPECT_GT(ring.a, 0.95f);
  EXPECT_LT(ring.r, 0.5f);
  EXPECT_EQ(p.PixelAt(16 + 11, 16).a, 0.f);
}

// Each step builds on the canvas the last one left. Under adds nothing below opaque red, Erase
// empties columns 0 to 3, and half-transparent green then mixes with red on the right but stands
// alone, at alpha 0.5, on the left.
TEST(Painter, ModesPaintOverUnderAndErase) {
  Painter p(8, 8);
  p.FillRect(0, 0, 8, 8, Color::red());
  p.mode = Painter::Mode::Under;
  p.FillRect(0, 0, 8, 8, Color::blue());
  EXPECT_EQ(p.PixelAt(2, 2), Color::red());
  p.mode = Painter::Mode::Erase;
  p.FillRect(0, 0, 4, 8, Color::white());
  EXPECT_EQ(p.PixelAt(2, 2).a, 0.f);
  EXPECT_EQ(p.PixelAt(6, 2), Color::red());
  p.mode = Painter::Mode::Over;
  p.FillRect(0, 0, 8, 8, Color(0.f, 1.f, 0.f, 0.5f));
  const Color c = p.PixelAt(6, 2);
  EXPECT_NEAR(c.r, 0.5f, 0.01f);
  EXPECT_NEAR(c.g, 0.5f, 0.01f);
  EXPECT_NEAR(p.PixelAt(2, 2).a, 0.5f, 0.01f);
}

// Covers too few points, zero width, an empty rectangle, shapes far off the canvas and a negative
// outline. A painter's own size is raised to at least 1 x 1 instead of being refused.
TEST(Painter, DegenerateInputPaintsNothing) {
  Painter p(8, 8);
  p.FillPolygon({{1, 1}, {5, 5}}, kWhite);
  p.StrokeLine({1, 1}, {6, 6}, 0, kWhite);
  p.FillRect(2, 2, 0, 5, kWhite);
  p.FillCircle(1e9f, 1e9f, 3, kWhite);
  p.FillRect(-1e9f, -1e9f, 10, 10, kWhite);
  p.Outline(-2, kWhite);
  for (uint8_t b : p.ToRgba()) EXPECT_EQ(b, 0);
  Painter tiny(0, -3);
  EXPECT_EQ(tiny.width(), 1);
  EXPECT_EQ(tiny.height(), 1);
}

// The canvas holds colour multiplied by alpha, here 0.1, 0.2, 0.3 and 0.5, and ToRgba divides it
// out again: 0.2 * 255 = 51. Alpha comes to 127.5 and rounds up to 128.
TEST(Painter, ToRgbaIsStraightAlpha) {
  Painter p(1, 1);
  p.FillRect(0, 0, 1, 1, Color(0.2f, 0.4f, 0.6f, 0.5f));
  const auto rgba = p.ToRgba();
  EXPECT_EQ(rgba[0], 51);
  EXPECT_EQ(rgba[1], 102);
  EXPECT_EQ(rgba[2], 153);
  EXPECT_EQ(rgba[3], 128);
}

// The counter shows when the recipe runs: not at registration, once at the first load, and not at
// the second, which returns the same sprite. The width in units is 20 / 50 = 0.4.
TEST(PaintedSprite, RegisteredByPathAndPaintedOnFirstLoad) {
  int painted = 0;
  PaintedSpriteDef def;
  def.width = 20;
  def.height = 10;
  def.pivot = {0.5f, 0.f};
  def.pixelsPerUnit = 50.f;
  def.border = {2, 2, 2, 2};
  RegisterPaintedSprite("Sprites/PaintTest/Bar", def, [&](Painter& p) {
    ++painted;
    p.FillRect(0, 0, 20, 10, Color::green());
  });
  EXPECT_EQ(painted, 0);
  Sprite* s = Resources::Load<Sprite>("Sprites/PaintTest/Bar");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(Resources::Load<Sprite>("Sprites/PaintTest/Bar"), s);
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(s->name, "Bar");
  EXPECT_EQ(s->rect, (SpriteRect{0, 0, 20, 10}));
  EXPECT_FLOAT_EQ(s->size().x, 0.4f);
  EXPECT_EQ(s->pivot, (Vector2{0.5f, 0.f}));
  EXPECT_EQ(s->border, (SpriteBorder{2, 2, 2, 2}));
  ASSERT_TRUE(s->texture);
  EXPECT_EQ(s->texture->pixels()[1], 255);
}

// Five cells of 8 x 12 are laid out in three columns and two rows. Loading the whole folder can
// also bring in sprites that other tests registered there, so the digits are picked out by name.
TEST(PaintedSprite, SheetGivesIndexedSpritesInOrderOnOneTexture) {
  RegisterPaintedSheet("Sprites/PaintTest/Digits", 8, 12, 5, {0.5f, 0.5f}, 100.f, [](Painter& p, int i) {
    p.FillRect(0, 0, 8, 12, Color(static_cast<float>(i) / 4.f, 0.f, 0.f));
  });
  const std::vector<Sprite*> all = Resources::LoadAll<Sprite>("Sprites/PaintTest");
  std::vector<Sprite*> digits;
  for (Sprite* s : all)
    if (s->name.rfind("Digits_", 0) == 0) digits.push_back(s);
  ASSERT_EQ(digits.size(), 5u);
  for (size_t i = 0; i < digits.size(); ++i) {
    EXPECT_EQ(digits[i]->name, "Digits_" + std::to_string(i));
    EXPECT_EQ(digits[i]->texture, digits[0]->texture);
    EXPECT_EQ(digits[i]->rect.width, 8);
    EXPECT_EQ(digits[i]->rect.height, 12);
    // Each cell holds its own painting, and cells do not overlap.
    const Texture& t = *digits[i]->texture;
    const SpriteRect r = digits[i]->rect;
    // Row 6, column 4 of the cell, at four bytes per pixel. Its red byte tells the cells apart: 0,
    // 64, 128, 191 and 255.
    const uint8_t* centre = t.pixels() + (static_cast<size_t>(r.y + 6) * static_cast<size_t>(t.width()) +
                                          static_cast<size_t>(r.x + 4)) * 4;
    EXPECT_EQ(centre[0], static_cast<uint8_t>(std::lround(static_cast<float>(i) / 4.f * 255.f)));
    for (size_t j = 0; j < i; ++j) {
      const SpriteRect o = digits[j]->rect;
      // Two rectangles are apart when one ends at or before the start of the other on either axis.
      const bool apart = r.x >= o.x + o.width || o.x >= r.x + r.width || r.y >= o.y + o.height || o.y >= r.y + r.height;
      EXPECT_TRUE(apart) << i << " overlaps " << j;
    }
  }
  EXPECT_EQ(Resources::Load<Sprite>("Sprites/PaintTest/Digits"), digits[0]);
}

// The first cell starts at (2, 2), so the pixel to its left, (1, 2), belongs to the gap. It must
// hold the cell's opaque blue, not the transparent black the sheet starts with.
TEST(PaintedSprite, SheetEdgesRepeatIntoTheGap) {
  RegisterPaintedSheet("Sprites/PaintTest/Edge", 4, 4, 2, {0.5f, 0.5f}, 100.f,
                       [](Painter& p, int) { p.FillRect(0, 0, 4, 4, Color::blue()); });
  Sprite* s = Resources::Load<Sprite>("Sprites/PaintTest/Edge");
  ASSERT_NE(s, nullptr);
  const Texture& t = *s->texture;
  const uint8_t* left = t.pixels() + (static_cast<size_t>(s->rect.y) * static_cast<size_t>(t.width()) +
                                      static_cast<size_t>(s->rect.x - 1)) * 4;
  EXPECT_EQ(left[2], 255);
  EXPECT_EQ(left[3], 255);
}

// Painters paint ahead what was registered; the sprite taken then is painted once and is the same
// picture as one painted on the spot.
TEST(PaintedSprite, PaintedAheadOnPainterThreadsIsTheSamePicture) {
  // Atomic because both workers may run recipes at the same time.
  std::atomic<int> painted{0};
  auto disc = [&](Painter& p) {
    ++painted;
    p.FillCircle(20, 14, 11, Paint::Radial({20, 14}, 11, Color(1.f, 0.8f, 0.2f), Color(0.6f, 0.1f, 0.3f, 0.7f)));
  };
  RegisterPaintedSprite("Sprites/PaintAhead/Disc", 40, 28, {0.5f, 0.5f}, 100.f, disc);
  RegisterPaintedSheet("Sprites/PaintAhead/Cells", 7, 9, 4, {0.5f, 0.5f}, 100.f, [&](Painter& p, int i) {
    ++painted;
    p.FillRoundRect(0, 0, 7, 9, 2, Color(0.1f * static_cast<float>(i), 0.5f, 0.9f));
  });
  // Fails only if both are ready and a recipe has already run before any worker was started here;
  // readiness alone does not fail it.
  EXPECT_FALSE(MadeAhead::Ready("Sprites/PaintAhead/Disc") && MadeAhead::Ready("Sprites/PaintAhead/Cells") &&
               painted > 0);
  MadeAhead::StartWorkers(2);
  // Gives up after 2000 sleeps of a millisecond, so a stuck worker fails the count below instead
  // of hanging the test. Five paintings are due: one disc and four cells.
  for (int i = 0; i < 2000 && !(MadeAhead::Ready("Sprites/PaintAhead/Disc") && MadeAhead::Ready("Sprites/PaintAhead/Cells")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(painted, 5);
  const Sprite* ahead = Resources::Load<Sprite>("Sprites/PaintAhead/Disc");
  const std::vector<Sprite*> cells = Resources::LoadAll<Sprite>("Sprites/PaintAhead");
  MadeAhead::Stop();
  EXPECT_EQ(painted, 5);  // taken, not painted again
  ASSERT_TRUE(ahead);
  PaintedSpriteDef def;
  def.width = 40;
  def.height = 28;
  // This runs the disc recipe once more, which is why the counter is checked before it. Only the
  // size has to match, as pivot and scale do not touch the pixels.
  const std::unique_ptr<Sprite> here = PaintSprite("Disc", def, disc);
  EXPECT_TRUE(std::equal(ahead->texture->bytes().begin(), ahead->texture->bytes().end(), here->texture->bytes().begin(),
                         here->texture->bytes().end()));
  ASSERT_EQ(cells.size(), 5u);  // the sheet's four, then the disc
  EXPECT_EQ(cells[0]->name, "Cells_0");
  EXPECT_EQ(cells[4], ahead);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// With the asset cache on, a sprite or sheet painted once comes back from the cache, pixel for pixel,
// when it is loaded again in a later start (here: registered again), without being painted.
TEST(PaintedSprite, CachedArtComesBackWithoutPainting) {
  // Each round registers both paths anew, as a fresh start would. The first paints one disc and
  // three cells, four in all, and the count must stay there in the second.
  TempDir dir("qv-paint-cache");
  AssetCache::Enable(dir.path().string(), 7);
  int painted = 0;
  std::vector<uint8_t> first[2];
  for (int start = 0; start < 2; ++start) {
    RegisterPaintedSprite("Sprites/PaintCache/Disc", 24, 16, {0.5f, 0.5f}, 100.f, [&](Painter& p) {
      ++painted;
      p.FillCircle(12, 8, 7, Color(0.2f, 0.6f, 0.9f, 0.8f));
    });
    RegisterPaintedSheet("Sprites/PaintCache/Cells", 6, 6, 3, {0.5f, 0.5f}, 100.f, [&](Painter& p, int i) {
      ++painted;
      p.FillRect(0, 0, 6, 6, Color(static_cast<float>(i) / 2.f, 0.5f, 0.f));
    });
    const Sprite* disc = Resources::Load<Sprite>("Sprites/PaintCache/Disc");
    const Sprite* cells = Resources::Load<Sprite>("Sprites/PaintCache/Cells");
    ASSERT_TRUE(disc && cells);
    // The bytes are copied out so the first round's pixels can still be compared once the paths
    // have been registered again.
    const std::vector<uint8_t> now[2] = {{disc->texture->bytes().begin(), disc->texture->bytes().end()},
                                         {cells->texture->bytes().begin(), cells->texture->bytes().end()}};
    if (start == 0) {
      EXPECT_EQ(painted, 4);
      first[0] = now[0];
      first[1] = now[1];
    } else {
      EXPECT_EQ(painted, 4) << "the second start paints nothing";
      EXPECT_EQ(now[0], first[0]);
      EXPECT_EQ(now[1], first[1]);
      // Only pixels come from the cache; the rectangles are worked out again from the layout,
      // which puts the first cell behind a gap of 2.
      EXPECT_EQ(cells->rect, (SpriteRect{2, 2, 6, 6}));
    }
  }
  // Turned off before the temporary directory goes out of scope, and so that later tests do not
  // run with it on.
  AssetCache::Disable();
}

}  // namespace
}  // namespace qv
