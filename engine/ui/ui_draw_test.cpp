/*
 * Renders small canvases and checks the result both as quads and as pixels: text placement,
 * wrapping, tint and size, then filled, sliced and aspect-kept images, and last the setters that
 * animations use. A test builds graphics under the fixture's canvas, sets their fields, calls
 * Draw, and then reads the returned DrawList or measures the pixels with Lit and At. After a field
 * changes, Draw has to run again before the next measurement. Anchored positions grow upwards,
 * while the boxes and pixels checked here grow downwards from the top.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/ui_test_support.h"

namespace qv::ui_testing {
namespace {

// 400 x 300 pixels; canvas units are pixels.
class UiDraw : public UiFixture {
 protected:
  // gtest builds a new fixture for each test, so every test starts with its own fresh canvas.
  UiDraw() { canvas = MakeCanvas(); }
  GameObject* root() { return &canvas->gameObject(); }
  Canvas* canvas = nullptr;
};

// ---------------------------------------------------------------- text

struct AlignCase {
  TextAnchor anchor;
  // Becomes the suffix of the test's name, so it must be unique in the table and use only letters,
  // digits and underscores.
  const char* name;
};

class TextInABox : public UiDraw, public ::testing::WithParamInterface<AlignCase> {};

// The box is 300 x 120 at the centre: x 50..350, y 90..210 in draw pixels.
TEST_P(TextInABox, SitsAtItsAlignmentInsideTheBox) {
  constexpr int kSlack = 10;  // the face's own space above and below the glyphs, and side bearings
  Text* text = MakeText(root(), {}, {300.f, 120.f}, "Hi", 24);
  text->alignment = GetParam().anchor;
  Draw();
  const LitBox lit = Lit();
  ASSERT_FALSE(lit.empty());
  // These four bounds hold for every anchor. The two switches below then check the one edge or
  // centre that the anchor asks for.
  EXPECT_GE(lit.xMin, 50);
  EXPECT_LE(lit.xMax, 350);
  EXPECT_GE(lit.yMin, 90);
  EXPECT_LE(lit.yMax, 210);
  // For a left anchor the leftmost lit pixel must fall in 50..60, for a right anchor the rightmost
  // in 340..350. The centre of the 300-wide box is x 200.
  switch (HorizontalOf(GetParam().anchor)) {
    case HorizontalAlign::Left: EXPECT_LE(lit.xMin, 50 + kSlack); break;
    case HorizontalAlign::Center: EXPECT_NEAR(lit.centreX(), 200.f, 3.f); break;
    case HorizontalAlign::Right: EXPECT_GE(lit.xMax, 350 - kSlack); break;
  }
  // Draw pixels grow downwards, so Upper is checked at the small y, 90..100, and Lower at the
  // large one, 200..210.
  switch (VerticalOf(GetParam().anchor)) {
    case VerticalAlign::Upper: EXPECT_LE(lit.yMin, 90 + kSlack); break;
    case VerticalAlign::Middle: EXPECT_NEAR(lit.centreY(), 150.f, 4.f); break;
    case VerticalAlign::Lower: EXPECT_GE(lit.yMax, 210 - kSlack); break;
  }
}

// All nine pairings of three rows and three columns, so each branch of both switches is reached.
INSTANTIATE_TEST_SUITE_P(
    Text, TextInABox,
    ::testing::Values(AlignCase{TextAnchor::UpperLeft, "UpperLeft"}, AlignCase{TextAnchor::UpperCenter, "UpperCenter"},
                      AlignCase{TextAnchor::UpperRight, "UpperRight"}, AlignCase{TextAnchor::MiddleLeft, "MiddleLeft"},
                      AlignCase{TextAnchor::MiddleCenter, "MiddleCenter"},
                      AlignCase{TextAnchor::MiddleRight, "MiddleRight"}, AlignCase{TextAnchor::LowerLeft, "LowerLeft"},
                      AlignCase{TextAnchor::LowerCenter, "LowerCenter"}, AlignCase{TextAnchor::LowerRight, "LowerRight"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UiDraw, TextWrapsToTheBoxWidthOnSeveralLines) {
  Text* text = MakeText(root(), {}, {120.f, 200.f}, "one two three four five six", 24);
  text->alignment = TextAnchor::MiddleCenter;
  Draw();
  const LitBox wrapped = Lit();
  // The 120-wide box centred on x 200 covers 140..260, and every line has to stay within it.
  EXPECT_GE(wrapped.xMin, 140);
  EXPECT_LE(wrapped.xMax, 260);
  EXPECT_GT(wrapped.yMax - wrapped.yMin, 2 * 24);  // three lines at least

  // The same text is drawn again with only the wrapping changed, so the difference in shape comes
  // from the wrap mode alone.
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  Draw();
  const LitBox oneLine = Lit();
  // More than 200 pixels cannot fit in the 120-wide box, so the text really ran past it, and a
  // height under 30 leaves room for only one line of size 24.
  EXPECT_GT(oneLine.xMax - oneLine.xMin, 200);
  EXPECT_LT(oneLine.yMax - oneLine.yMin, 30);
}

TEST_F(UiDraw, TextIsTintedByItsColourAndLandsOnWholePixels) {
  // The offset puts the box off the pixel grid, with its left edge at 100.3. With a whole offset
  // the rounding checks below could pass even if nothing were rounded.
  Text* text = MakeText(root(), {0.3f, 0.4f}, {200.f, 50.f}, "Score 120", 24);
  text->color = Color::red();
  const DrawList& list = Draw();
  // The whole string is a single quad. This is an assertion because quads[0] is read straight
  // after it.
  ASSERT_EQ(list.quads.size(), 1u);
  for (const Vector2& c : list.quads[0].corners) {
    EXPECT_EQ(c.x, std::round(c.x));
    EXPECT_EQ(c.y, std::round(c.y));
  }
  const LitBox lit = Lit();
  ASSERT_FALSE(lit.empty());
  for (int y = lit.yMin; y <= lit.yMax; ++y)
    for (int x = lit.xMin; x <= lit.xMax; ++x) {
      const Rgb c = At(x, y);
      // Exactly zero, also on glyph edges: a partly covered pixel may be a darker red but must not
      // pick up green or blue.
      EXPECT_EQ(c.g, 0);
      EXPECT_EQ(c.b, 0);
    }
  // The same text in another colour reuses the raster.
  const Texture* raster = list.quads[0].texture;
  // The texture pointer was copied out beforehand, because list is a reference and the next Draw
  // may change what it refers to.
  text->color = Color::green();
  EXPECT_EQ(Draw().quads[0].texture, raster);
}

TEST_F(UiDraw, TextScalesWithTheCanvasAndStaysSharp) {
  Text* text = MakeText(root(), {}, {300.f, 100.f}, "Level", 20);
  Draw();
  EXPECT_EQ(text->drawnPixelSize(), 20);
  // Twice 400 x 300 on both axes, so the scale is 2 whichever axis it follows, and size 20 has to
  // become 40.
  SetScreen(800, 600);
  Draw();
  EXPECT_EQ(text->drawnPixelSize(), 40);  // rasterised at the size it covers, not stretched
}

TEST_F(UiDraw, BestFitShrinksALongTextIntoItsBox) {
  Text* text = MakeText(root(), {}, {100.f, 30.f}, "Coins collected (x2 ad bonus)", 40);
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 4;
  text->resizeTextMaxSize = 40;
  // With wrapping off, the line cannot be broken to fit the 100 units, so only a smaller size can
  // bring it inside x 150..250.
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  Draw();
  EXPECT_LT(text->drawnPixelSize(), 20);
  EXPECT_GE(text->drawnPixelSize(), 4);
  const LitBox lit = Lit();
  EXPECT_GE(lit.xMin, 150);
  EXPECT_LE(lit.xMax, 250);
}

// ---------------------------------------------------------------- images

struct FillCase {
  const char* name;
  float amount;
  int origin;
  bool clockwise;
  bool tr, br, bl, tl;  // which quadrants are filled
};

class RadialFill : public UiDraw, public ::testing::WithParamInterface<FillCase> {};

// 200 x 200 at the centre: x 100..300, y 50..250.
TEST_P(RadialFill, SweepsFromItsOriginByTheAmount) {
  const FillCase& fc = GetParam();
  Image* img = MakeImage(root(), {}, {200.f, 200.f}, Color::white());
  img->type = ImageType::Filled;
  img->fillMethod = FillMethod::Radial360;
  img->fillOrigin = fc.origin;
  img->fillClockwise = fc.clockwise;
  img->fillAmount = fc.amount;
  Draw();
  // The image is white, so half brightness separates filled from empty. The four sample points lie
  // 50 pixels from the centre (200, 150) on each axis, in the middle of their quadrants and well
  // away from the sweep's edges.
  auto lit = [&](int x, int y) { return At(x, y).r > 128; };
  EXPECT_EQ(lit(250, 100), fc.tr);
  EXPECT_EQ(lit(250, 200), fc.br);
  EXPECT_EQ(lit(150, 200), fc.bl);
  EXPECT_EQ(lit(150, 100), fc.tl);
  // The full image has 200 x 200 = 40000 pixels, so a quarter should light about 10000. The
  // tolerance leaves room for pixels along the slanted or straight edges of the sweep.
  EXPECT_NEAR(static_cast<float>(Lit().count), fc.amount * 40000.f, 600.f);
}

constexpr int kTop = FillOrigin::kRadialTop, kBottom = FillOrigin::kRadialBottom;
// Clockwise from the top the sweep takes tr, br, bl and tl in turn, a quarter each, so 0.75 leaves
// only tl dark. Anticlockwise from the top it takes tl and then bl, and anticlockwise from the
// bottom it enters br first.
INSTANTIATE_TEST_SUITE_P(
    Image, RadialFill,
    ::testing::Values(FillCase{"QuarterFromTopClockwise", 0.25f, kTop, true, true, false, false, false},
                      FillCase{"HalfFromTopClockwise", 0.5f, kTop, true, true, true, false, false},
                      FillCase{"ThreeQuartersFromTop", 0.75f, kTop, true, true, true, true, false},
                      FillCase{"Full", 1.f, kTop, true, true, true, true, true},
                      FillCase{"Empty", 0.f, kTop, true, false, false, false, false},
                      FillCase{"QuarterFromBottomAnticlockwise", 0.25f, kBottom, false, false, true, false, false},
                      FillCase{"HalfFromTopAnticlockwise", 0.5f, kTop, false, false, false, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UiDraw, BarFillsCoverTheirShareFromTheOrigin) {
  Image* img = MakeImage(root(), {}, {200.f, 200.f}, Color::white());
  img->type = ImageType::Filled;
  img->fillMethod = FillMethod::Horizontal;
  img->fillOrigin = FillOrigin::kRight;
  img->fillAmount = 0.3f;
  Draw();
  LitBox lit = Lit();
  // 0.3 of 200 is 60 columns, counted back from the right edge at 300. Lit bounds include the last
  // lit pixel, so they read 240..299.
  EXPECT_EQ(lit.xMin, 240);
  EXPECT_EQ(lit.xMax, 299);
  img->fillMethod = FillMethod::Vertical;
  img->fillOrigin = FillOrigin::kBottom;
  img->fillAmount = 0.5f;
  Draw();
  lit = Lit();
  // Half of the 200 rows, taken from the bottom edge at 250, are rows 150..249.
  EXPECT_EQ(lit.yMin, 150);
  EXPECT_EQ(lit.yMax, 249);
  img->fillAmount = 7.f;  // held to 1
  Draw();
  EXPECT_EQ(Lit().count, 40000);
}

TEST_F(UiDraw, SlicedImagesKeepTheirBordersAtSpriteSize) {
  // 30 x 30 pixels with 10-pixel borders, 100 pixels per unit: borders show 10 canvas units wide.
  Image* img = MakeImage(root(), {}, {200.f, 100.f}, Color::white());
  img->sprite = SolidSprite(30, 30, {10.f, 10.f, 10.f, 10.f});
  img->type = ImageType::Sliced;
  const DrawList& list = Draw();
  // The quads run row by row from the bottom left, so index 0 is the bottom-left corner and index
  // 4 the middle.
  ASSERT_EQ(list.quads.size(), 9u);
  const ScreenRect bottomLeft = BoundsOf(list.quads[0].corners);
  EXPECT_EQ(bottomLeft, (ScreenRect{100.f, 190.f, 110.f, 200.f}));
  EXPECT_NEAR(list.quads[0].uvs[0].x, 0.f, 1e-6f);
  // The border takes 10 of the sprite's 30 pixels, so the corner piece ends a third of the way
  // across the texture.
  EXPECT_NEAR(list.quads[0].uvs[1].x, 1.f / 3.f, 1e-6f);
  const ScreenRect middle = BoundsOf(list.quads[4].corners);
  EXPECT_EQ(middle, (ScreenRect{110.f, 110.f, 290.f, 190.f}));
  img->fillCenter = false;
  EXPECT_EQ(Draw().quads.size(), 8u);
  // Borders wider than the box shrink to meet.
  img->rectTransform()->sizeDelta = {10.f, 10.f};
  // Two 10-unit borders would need 20 units, but the box now covers only x 195..205, and no piece
  // may stick out of it.
  for (const DrawQuad& q : Draw().quads) {
    const ScreenRect b = BoundsOf(q.corners);
    EXPECT_GE(b.xMin, 195.f);
    EXPECT_LE(b.xMax, 205.f);
  }
}

TEST_F(UiDraw, PreserveAspectFitsTheSpriteInsideTheBox) {
  Image* img = MakeImage(root(), {}, {200.f, 100.f}, Color::white());
  img->sprite = SolidSprite(50, 50);
  img->preserveAspect = true;
  // A square sprite in a 200 x 100 box is limited by the height, so it becomes 100 x 100 around
  // the centre (200, 150).
  EXPECT_EQ(BoundsOf(Draw().quads[0].corners), (ScreenRect{150.f, 100.f, 250.f, 200.f}));
}

TEST_F(UiDraw, AnimationsSetColourSpriteAndFill) {
  Image* img = MakeImage(root(), {}, {10.f, 10.f}, Color::white());
  Animatable& a = *img;
  const Sprite* s = SolidSprite(4, 4);
  EXPECT_TRUE(a.SetAnimatedSprite(s));
  EXPECT_TRUE(a.SetAnimatedColor(Color::blue()));
  // Changes alpha alone. It has to follow SetAnimatedColor, which writes all four channels and
  // would put alpha back to blue's own value.
  EXPECT_TRUE(a.SetAnimatedFloat("color.a", 0.5f));
  EXPECT_TRUE(a.SetAnimatedFloat("fillAmount", 0.25f));
  // An unknown property name is refused through the return value.
  EXPECT_FALSE(a.SetAnimatedFloat("nothing", 1.f));
  EXPECT_EQ(img->sprite, s);
  EXPECT_EQ(img->color, Color(0.f, 0.f, 1.f, 0.5f));
  EXPECT_EQ(img->fillAmount, 0.25f);
  Text* text = MakeText(root(), {}, {10.f, 10.f}, "x");
  Animatable& t = *text;
  // A text has no sprite to set and reports so, yet it takes a colour through the same interface.
  EXPECT_FALSE(t.SetAnimatedSprite(s));
  EXPECT_TRUE(t.SetAnimatedColor(Color::red()));
  EXPECT_EQ(text->color, Color::red());
}

}  // namespace
}  // namespace qv::ui_testing
