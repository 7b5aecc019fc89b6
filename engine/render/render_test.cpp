// Pixel tests of the render system on the software screen: draw order, masks, tint, geometry of
// the draw modes, mirroring, tilting, cameras and when a frame is drawn at all.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/math/quaternion.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_test_support.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_mask.h"

namespace qv {
namespace {

using namespace testing_support;

// ---------------------------------------------------------------- draw order

struct SortCase {
  // Used as the test name suffix by the generator at the end of the suite, so it must be unique in
  // the table and hold only letters, digits or underscores.
  const char* name;
  const char* layerA;
  int orderA;
  // Smaller z is nearer to the camera: z -1 shows in front of z 0 when layer and order are equal.
  float zA;
  const char* layerB;
  int orderB;
  float zB;
  bool aOnTop;  // A is created first (earlier in tree order)
};

class SortOrder : public RenderFixture, public ::testing::WithParamInterface<SortCase> {};

// Both sprites share the same x and y, so the centre pixel shows whichever one is drawn last. The
// test checks the result twice: by the pixel on screen and by the order of the quads in the draw
// list.
TEST_P(SortOrder, DecidesWhichOverlappingSpriteShows) {
  const SortCase& c = GetParam();
  SpriteRenderer* a = AddSprite(Solid(Color::red()), {0.f, 0.f, c.zA});
  a->sortingLayerName = c.layerA;
  a->sortingOrder = c.orderA;
  SpriteRenderer* b = AddSprite(Solid(Color::blue()), {0.f, 0.f, c.zB});
  b->sortingLayerName = c.layerB;
  b->sortingOrder = c.orderB;
  Draw();
  EXPECT_EQ(At(32, 32), c.aOnTop ? kRed : kBlue);
  // The list is in drawing order, back to front, so the last quad is the one on top.
  const auto& quads = render().lastDrawList().quads;
  ASSERT_EQ(quads.size(), 2u);
  // The cast gives both branches of the conditional the common type Renderer*, to which b then
  // converts.
  EXPECT_EQ(quads.back().source, (c.aOnTop ? static_cast<Renderer*>(a) : b)->id());
}

// The cases mostly set one sort key against a weaker one that points the other way. Order 0 in
// "Front" beats order 100 in "TV1", and order 1 at z 5 beats order 0 at z -5. With all keys equal
// the later object, B, wins. An unregistered layer ties with "Default", so its order 5 still loses
// to order 0 in "TV1".
INSTANTIATE_TEST_SUITE_P(
    Render, SortOrder,
    ::testing::Values(SortCase{"TreeOrderBreaksTies", "Default", 0, 0.f, "Default", 0, 0.f, false},
                      SortCase{"HigherOrderInFront", "Default", 1, 0.f, "Default", 0, 0.f, true},
                      SortCase{"LaterLayerBeatsOrder", "Front", 0, 0.f, "TV1", 100, 0.f, true},
                      SortCase{"EarlierLayerBehindDespiteZ", "TV1", 0, -5.f, "TV2", 0, 5.f, false},
                      SortCase{"OrderBeatsZ", "Default", 1, 5.f, "Default", 0, -5.f, true},
                      SortCase{"NearerZInFront", "Default", 0, -1.f, "Default", 0, 0.f, true},
                      SortCase{"FartherZBehindDespiteTree", "Default", 0, 0.f, "Default", 0, 1.f, true},
                      SortCase{"UnknownLayerSortsAsDefault", "Nowhere", 0, 0.f, "Default", 0, 0.f, false},
                      SortCase{"UnknownLayerBelowRegistered", "Nowhere", 5, 0.f, "TV1", 0, 0.f, false}),
    [](const auto& p) { return std::string(p.param.name); });

// The child is created last but is drawn second, because a parent's subtree is walked before the
// next sibling. All three overlap at the centre, so the sibling, drawn last, covers both. Sorting
// by creation order would leave blue on top instead.
TEST_F(RenderFixture, TreeOrderIsDepthFirst) {
  SpriteRenderer* parent = AddSprite(Solid(Color::red()), {}, nullptr, "Parent");
  SpriteRenderer* sibling = AddSprite(Solid(Color::green()), {}, nullptr, "Sibling");
  SpriteRenderer* child = AddSprite(Solid(Color::blue()), {}, &parent->gameObject(), "Child");
  Draw();
  const auto& quads = render().lastDrawList().quads;
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].source, parent->id());
  EXPECT_EQ(quads[1].source, child->id());
  EXPECT_EQ(quads[2].source, sibling->id());
  EXPECT_EQ(At(32, 32), kGreen);
}

// Covers three separate reasons to emit no quad: a disabled component, an inactive object and a
// null sprite.
TEST_F(RenderFixture, HiddenRenderersAreNotDrawnAndKeepTheirSettings) {
  SpriteRenderer* disabled = AddSprite(Solid(Color::red()), {-1.5f, 0.f});
  disabled->SetEnabled(false);
  SpriteRenderer* inactive = AddSprite(Solid(Color::green()), {1.5f, 0.f});
  inactive->gameObject().SetActive(false);
  SpriteRenderer* noSprite = AddSprite(nullptr);
  (void)noSprite;
  Draw();
  EXPECT_TRUE(render().lastDrawList().quads.empty());
  // A 10-pixel sprite at x -1.5 is centred 15 pixels left of the middle and covers x 12..21, so
  // pixel 17 shows whether it was drawn.
  EXPECT_EQ(At(17, 32), kBlack);
  disabled->SetEnabled(true);
  Draw();
  EXPECT_EQ(At(17, 32), kRed);
}

// Destroying an object must also hide its children in the same frame, while destroying a component
// removes just that renderer. The draw list is checked rather than pixels, so a leftover quad from
// any of the three would raise the count above one.
TEST_F(RenderFixture, ObjectsDestroyedThisFrameAreNotDrawn) {
  SpriteRenderer* parent = AddSprite(Solid(Color::red()), {-1.5f, 0.f});
  // The offset is local: 3 units from a parent at -1.5 puts the child at world x 1.5.
  AddSprite(Solid(Color::green()), {3.f, 0.f}, &parent->gameObject());
  SpriteRenderer* removed = AddSprite(Solid(Color::blue()));
  SpriteRenderer* kept = AddSprite(Solid(Color::white()), {0.f, 1.5f});
  Destroy(&parent->gameObject());
  Destroy(removed);
  Draw();
  ASSERT_EQ(render().lastDrawList().quads.size(), 1u);
  EXPECT_EQ(render().lastDrawList().quads[0].source, kept->id());
}

TEST_F(RenderFixture, UnknownSortingLayerIsLoggedOnce) {
  // The capture has to exist before the first draw, since the layer name is looked up, and its
  // message logged, while drawing.
  LogCapture log;
  AddSprite(Solid(Color::red()))->sortingLayerName = "Missing";
  Draw();
  // The second draw meets the same unknown name and must stay silent, otherwise the log would grow
  // by a line per frame.
  Draw();
  int mentions = 0;
  // Each comparison adds 1 or 0. Searching for the name with its quotes keeps unrelated lines that
  // contain the bare word out of the count.
  for (const auto& line : log.lines()) mentions += line.find("\"Missing\"") != std::string::npos;
  EXPECT_EQ(mentions, 1);
}

// ---------------------------------------------------------------- when a frame is drawn

TEST_F(RenderFixture, DrawsOnlyWhenWantedOrForAScreenshot) {
  AddSprite(Solid(Color::red()));
  // The world still steps a frame with this off, but the draw phase builds and shows nothing.
  tw.world().drawingWanted = false;
  tw.StepFrames(1);
  EXPECT_FALSE(render().frameDrawn());
  // Even the draw list stays empty, so a frame nobody wants costs no list building either.
  EXPECT_TRUE(render().lastDrawList().quads.empty());
  EXPECT_EQ(At(32, 32), kBlack);
  Draw();
  EXPECT_TRUE(render().frameDrawn());
  EXPECT_EQ(render().lastDrawList().quads.size(), 1u);
}

TEST_F(RenderFixture, DrawListIsBuiltWithoutPixels) {
  // Replaces the fixture's backend and hands over ownership. Screen reports the new size at once,
  // before any draw.
  render().SetBackend(MakeNullBackend(200, 100));
  EXPECT_EQ(Screen::width(), 200);
  EXPECT_EQ(Screen::height(), 100);
  AddSprite(Solid(Color::red()));
  Draw();
  const DrawList& list = render().lastDrawList();
  EXPECT_EQ(list.screenWidth, 200);
  ASSERT_EQ(list.quads.size(), 1u);
  // 1 unit wide sprite, 10 pixels per unit on a 100-pixel-high view of size 3.2: 100 / 6.4 px per unit.
  const float ppu = 100.f / 6.4f;
  // The scale is 15.625 pixels per unit, so the half width is 7.8125 and the corners lie at x
  // 92.1875 and 107.8125. Corner 0 is the top-left one, because y grows downwards in the draw
  // list: 50 - 7.8125 = 42.1875.
  EXPECT_NEAR(list.quads[0].corners[0].x, 100.f - 0.5f * ppu, 1e-3f);
  EXPECT_NEAR(list.quads[0].corners[0].y, 50.f - 0.5f * ppu, 1e-3f);
  EXPECT_NEAR(list.quads[0].corners[2].x, 100.f + 0.5f * ppu, 1e-3f);
  // A frame was drawn, yet the null backend has no pixels to return, so the image is empty.
  EXPECT_TRUE(render().ReadFrame().empty());
}

TEST(RenderScreen, DefaultSizeWithoutBackend) {
  TestWorld tw;
  EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
  EXPECT_EQ(Screen::height(), Screen::kDefaultHeight);
  // Creates the render system without giving it a backend. The size must be the same default
  // before and after that.
  tw.world().GetSystem<RenderSystem>();
  EXPECT_EQ(Screen::width(), 1334);
  EXPECT_EQ(Screen::height(), 750);
}

// ---------------------------------------------------------------- masks

struct MaskCase {
  const char* name;
  // back and front name the two ends of the range of sorting layers the mask holds. Both ends
  // belong to the range, and equal names hold that single layer.
  const char* back;
  const char* front;
  const char* spriteLayer;
  SpriteMaskInteraction interaction;
  // Expected result in the left half of the screen, which the mask covers; outsideDrawn is the
  // same for the right half.
  bool insideDrawn;
  bool outsideDrawn;
};

class MaskClip : public RenderFixture, public ::testing::WithParamInterface<MaskCase> {};

// The sprite fills the whole 64 x 64 screen, so any black pixel comes from clipping. Pixels 31 and
// 32 lie directly on either side of the mask's edge and would reveal a clip that is off by one.
TEST_P(MaskClip, ClipsByLayerRange) {
  const MaskCase& c = GetParam();
  // The mask covers the left half of the screen (32 x 64 pixels).
  GameObject* maskObject = GameObject::Create("Mask");
  // At 10 pixels per unit, -1.6 moves the centre from x 32 to x 16, so the 32-pixel-wide mask
  // covers x 0..31.
  maskObject->transform().localPosition = {-1.6f, 0.f, 0.f};
  auto* mask = maskObject->AddComponent<SpriteMask>();
  mask->sprite = Solid(Color::white(), 32, 64);
  mask->backSortingLayerName = c.back;
  mask->frontSortingLayerName = c.front;
  SpriteRenderer* sr = AddSprite(Solid(Color::red(), 64, 64));
  sr->sortingLayerName = c.spriteLayer;
  sr->maskInteraction = c.interaction;
  Draw();
  EXPECT_EQ(At(10, 32), c.insideDrawn ? kRed : kBlack);
  EXPECT_EQ(At(31, 32), c.insideDrawn ? kRed : kBlack);
  EXPECT_EQ(At(32, 32), c.outsideDrawn ? kRed : kBlack);
  EXPECT_EQ(At(50, 32), c.outsideDrawn ? kRed : kBlack);
}

// A sprite set to VisibleInsideMask on a layer that no mask holds is hidden completely, not drawn
// unclipped. The reversed case shows that the two range ends may be given in either order: TV3 to
// TV1 still holds TV2.
INSTANTIATE_TEST_SUITE_P(
    Render, MaskClip,
    ::testing::Values(
        MaskCase{"SameLayerClipped", "TV1", "TV1", "TV1", SpriteMaskInteraction::VisibleInsideMask, true, false},
        MaskCase{"OtherLayerHidden", "TV1", "TV1", "TV2", SpriteMaskInteraction::VisibleInsideMask, false, false},
        MaskCase{"InsideRangeClipped", "TV1", "TV3", "TV2", SpriteMaskInteraction::VisibleInsideMask, true, false},
        MaskCase{"RangeEndsIncluded", "TV1", "TV3", "TV3", SpriteMaskInteraction::VisibleInsideMask, true, false},
        MaskCase{"ReversedRangeStillHolds", "TV3", "TV1", "TV2", SpriteMaskInteraction::VisibleInsideMask, true,
                 false},
        MaskCase{"NoInteractionIgnoresMask", "TV1", "TV1", "TV1", SpriteMaskInteraction::None, true, true}),
    [](const auto& p) { return std::string(p.param.name); });

// Several masks on one layer combine by intersection: a pixel shows only where both masks cover
// it. A union would also light the bottom-left and top-right quarters.
TEST_F(RenderFixture, SpriteIsClippedToEveryMaskOfItsLayer) {
  auto addMask = [&](Vector3 pos, int w, int h) {
    GameObject* go = GameObject::Create("Mask");
    go->transform().localPosition = pos;
    auto* m = go->AddComponent<SpriteMask>();
    m->sprite = Solid(Color::white(), w, h);
    m->backSortingLayerName = m->frontSortingLayerName = "TV1";
    return m;
  };
  addMask({-1.6f, 0.f, 0.f}, 32, 64);  // left half
  addMask({0.f, 1.6f, 0.f}, 64, 32);   // top half
  SpriteRenderer* sr = AddSprite(Solid(Color::red(), 64, 64));
  sr->sortingLayerName = "TV1";
  sr->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  Draw();
  EXPECT_EQ(At(10, 10), kRed);    // top-left quarter: in both
  EXPECT_EQ(At(10, 50), kBlack);  // bottom-left: only in the first
  EXPECT_EQ(At(50, 10), kBlack);  // top-right: only in the second
  ASSERT_EQ(render().lastDrawList().quads.size(), 1u);
  // The left half (32 x 64) and the top half (64 x 32) meet in the 32 x 32 square at the top-left.
  // The quad carries this one combined rectangle, and dereferencing it relies on the quad having a
  // clip at all.
  const ScreenRect clip = *render().lastDrawList().quads[0].clip;
  EXPECT_EQ(clip, (ScreenRect{0.f, 0.f, 32.f, 32.f}));
}

// The mask and the sprite both keep their default layers, so the test also relies on a new mask
// holding the default layer.
TEST_F(RenderFixture, MaskFollowsItsTransformAndCanBeDisabled) {
  GameObject* go = GameObject::Create("Mask");
  auto* mask = go->AddComponent<SpriteMask>();
  mask->sprite = Solid(Color::white(), 20, 20);
  go->transform().localScale = {0.5f, 0.5f, 1.f};  // 10 x 10 pixels about the centre
  SpriteRenderer* sr = AddSprite(Solid(Color::red(), 64, 64));
  sr->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  Draw();
  // Half of 20 pixels is 10, centred on x 32: the clip covers x 27..36. The four checks take the
  // first and last lit pixel and their outer neighbours.
  EXPECT_EQ(At(27, 32), kRed);
  EXPECT_EQ(At(26, 32), kBlack);
  EXPECT_EQ(At(36, 32), kRed);
  EXPECT_EQ(At(37, 32), kBlack);
  mask->SetEnabled(false);
  Draw();
  EXPECT_EQ(At(32, 32), kBlack);  // no mask holds the layer any more
}

// ---------------------------------------------------------------- tint and alpha

struct TintCase {
  const char* name;
  Color spriteColor;
  Color tint;
  Color background;
  // Sprite colour times tint per channel, alpha included, then blended over the background by the
  // resulting alpha.
  Rgb expected;
};

class Tint : public RenderFixture, public ::testing::WithParamInterface<TintCase> {};

TEST_P(Tint, MultipliesAndBlends) {
  const TintCase& c = GetParam();
  camera->backgroundColor = c.background;
  AddSprite(Solid(c.spriteColor))->color = c.tint;
  Draw();
  // Compared with a tolerance, since products such as 0.5 * 255 = 127.5 may round either way.
  EXPECT_TRUE(Near(At(32, 32), c.expected)) << At(32, 32) << " vs " << c.expected;
  // Pixel (5, 5) is far outside the sprite at 27..36 and must hold the untouched background. The
  // channels are rounded and packed as 0xAARRGGBB with full alpha before conversion.
  EXPECT_EQ(At(5, 5), ToRgb(0xff000000u | (static_cast<uint32_t>(std::lround(c.background.r * 255)) << 16) |
                            (static_cast<uint32_t>(std::lround(c.background.g * 255)) << 8) |
                            static_cast<uint32_t>(std::lround(c.background.b * 255))));
}

INSTANTIATE_TEST_SUITE_P(
    Render, Tint,
    ::testing::Values(TintCase{"White", Color::white(), Color::white(), Color::black(), kWhite},
                      TintCase{"TintRed", Color::white(), Color::red(), Color::black(), kRed},
                      TintCase{"TintMultiplies", Color(1.f, 0.5f, 1.f), Color(0.5f, 1.f, 0.f), Color::black(),
                               {128, 128, 0}},
                      TintCase{"HalfAlphaOverBlack", Color::white(), Color(1.f, 1.f, 1.f, 0.5f), Color::black(),
                               {128, 128, 128}},
                      TintCase{"HalfAlphaOverBlue", Color::red(), Color(1.f, 1.f, 1.f, 0.5f), Color::blue(),
                               {128, 0, 127}},
                      TintCase{"TextureAlphaTimesTint", Color(1.f, 1.f, 1.f, 0.5f), Color(0.f, 1.f, 0.f, 0.5f),
                               Color::black(), {0, 64, 0}},
                      TintCase{"ZeroAlphaInvisible", Color::white(), Color(1.f, 1.f, 1.f, 0.f), Color::blue(),
                               kBlue}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- geometry

struct Extent {
  // The start values are an empty range: the first matching pixel replaces both, and with no match
  // size() returns 0 because max is below min. Both ends count, so 22..41 is 20 pixels.
  int min = 1 << 20, max = -1;
  int size() const { return max >= min ? max - min + 1 : 0; }
};

TEST_F(RenderFixture, TiltedAboutYDrawsNarrower) {
  GameObject* parent = GameObject::Create("Tilted");
  // The rotation sits on the parent, so the sprite must pick it up through the transform hierarchy
  // rather than from its own angle.
  parent->transform().localRotation = Quaternion::Euler(0.f, 60.f, 0.f);
  AddSprite(Solid(Color::red(), 40, 20), {}, parent);
  Draw();
  Extent x, y;
  for (int i = 0; i < kScreen; ++i) {
    // Scans the centre row for the width and the centre column for the height in one pass.
    if (At(i, 32) == kRed) x = {std::min(x.min, i), std::max(x.max, i)};
    if (At(32, i) == kRed) y = {std::min(y.min, i), std::max(y.max, i)};
  }
  EXPECT_EQ(x.size(), 20);  // 40 pixels * cos 60
  EXPECT_EQ(y.size(), 20);  // height unchanged
}

TEST_F(RenderFixture, TiltedAboutXDrawsShorter) {
  GameObject* parent = GameObject::Create("Tilted");
  // The same check for the other axis: here the height of 40 halves to 20 and the width stays.
  parent->transform().localRotation = Quaternion::Euler(60.f, 0.f, 0.f);
  AddSprite(Solid(Color::red(), 20, 40), {}, parent);
  Draw();
  Extent x, y;
  for (int i = 0; i < kScreen; ++i) {
    if (At(i, 32) == kRed) x = {std::min(x.min, i), std::max(x.max, i)};
    if (At(32, i) == kRed) y = {std::min(y.min, i), std::max(y.max, i)};
  }
  EXPECT_EQ(x.size(), 20);
  EXPECT_EQ(y.size(), 20);
}

TEST_F(RenderFixture, RotatedAboutZKeepsArea) {
  SpriteRenderer* sr = AddSprite(Solid(Color::red(), 20, 20));
  sr->transform().SetLocalAngle(45.f);
  Draw();
  int lit = 0;
  // Counts the red pixels of the whole screen; each comparison adds 1 or 0.
  for (int y = 0; y < kScreen; ++y)
    for (int x = 0; x < kScreen; ++x) lit += At(x, y) == kRed;
  // The tolerance is 24 pixels. It allows for the diamond's edges crossing pixels, which count as
  // lit only when their centre is inside.
  EXPECT_NEAR(lit, 400, 400 * 0.06);  // pixel centres inside the diamond: 420
  // The pixel's centre is 0.5 right of and 12.5 above the middle; the sum, 13, is below 14.1, so
  // it is inside. An unrotated sprite would end 10 pixels up.
  EXPECT_EQ(At(32, 32 - 13), kRed);  // a corner now points up (half diagonal 14.1)
  EXPECT_EQ(At(32 + 12, 32 - 12), kBlack);
}

// Left half red, right half green; top half brighter than the bottom half.
Color Quadrants(int x, int y, int w, int h) {
  // Rows count from the top of the image, so small y is the bright half. The dim value 0.5 reads
  // back as 128.
  const float v = y < h / 2 ? 1.f : 0.5f;
  return x < w / 2 ? Color(v, 0.f, 0.f) : Color(0.f, v, 0.f);
}

struct FlipCase {
  bool flipX, flipY;
  FilterMode filter;
  // Colour expected at the top-left of the sprite on screen, after mirroring.
  Rgb topLeft;
};

class Flip : public RenderFixture, public ::testing::WithParamInterface<FlipCase> {};

// The 20-pixel sprite covers 22..41 in both directions, and its pivot is its centre, so mirroring
// swaps the quadrants without moving the sprite.
TEST_P(Flip, MirrorsAboutThePivot) {
  const FlipCase& c = GetParam();
  SpriteRenderer* sr =
      AddSprite(MakeSprite(20, 20, [](int x, int y) { return Quadrants(x, y, 20, 20); }, c.filter));
  sr->flipX = c.flipX;
  sr->flipY = c.flipY;
  Draw();
  EXPECT_EQ(At(23, 23), c.topLeft);
  EXPECT_EQ(At(22, 22), c.topLeft);  // the corner pixel: no bleed from outside the sprite
}

// flipX brings the green right half to the left, flipY brings the dim lower half to the top. The
// bilinear cases expect exactly the same colours as the point ones, so filtering must not mix in
// anything at the corner.
INSTANTIATE_TEST_SUITE_P(Render, Flip,
                         ::testing::Values(FlipCase{false, false, FilterMode::Point, {255, 0, 0}},
                                           FlipCase{true, false, FilterMode::Point, {0, 255, 0}},
                                           FlipCase{false, true, FilterMode::Point, {128, 0, 0}},
                                           FlipCase{true, true, FilterMode::Point, {0, 128, 0}},
                                           FlipCase{false, false, FilterMode::Bilinear, {255, 0, 0}},
                                           FlipCase{true, false, FilterMode::Bilinear, {0, 255, 0}},
                                           FlipCase{false, true, FilterMode::Bilinear, {128, 0, 0}},
                                           FlipCase{true, true, FilterMode::Bilinear, {0, 128, 0}}));

// A negative scale reverses the winding of the quad's corners, and it must be drawn nevertheless.
TEST_F(RenderFixture, NegativeScaleMirrorsLikeFlip) {
  SpriteRenderer* sr = AddSprite(MakeSprite(20, 20, [](int x, int y) { return Quadrants(x, y, 20, 20); }));
  sr->transform().localScale = {-1.f, 1.f, 1.f};
  Draw();
  EXPECT_EQ(At(23, 23), (Rgb{0, 255, 0}));
}

TEST_F(RenderFixture, PivotPlacesTheSprite) {
  // The pivot is a fraction of the sprite's size, with (0, 0) at the bottom-left. The default rect
  // stands for the whole 10 x 10 texture, so the sprite covers x 32..41 and y 22..31 on screen.
  sprites.emplace_back("corner", Solid(Color::red())->texture, SpriteRect{}, Vector2{0.f, 0.f}, kPixelsPerUnit);
  AddSprite(&sprites.back());
  Draw();
  EXPECT_EQ(At(32, 31), kRed);  // the sprite grows up and right from the origin
  EXPECT_EQ(At(41, 22), kRed);
  // One pixel left of the origin, and below it one pixel down: nothing may spill past the pivot
  // corner.
  EXPECT_EQ(At(31, 31), kBlack);
  EXPECT_EQ(At(32, 32), kBlack);
}

TEST_F(RenderFixture, SpriteFromASheetDrawsOnlyItsRect) {
  // A 20 x 10 texture: red left cell, green right cell.
  const Sprite* sheet = MakeSprite(20, 10, [](int x, int) { return x < 10 ? Color::red() : Color::green(); },
                                   FilterMode::Bilinear);
  // The rect selects texture columns 10..19, and the pivot is relative to that cell, which keeps
  // the sprite centred.
  sprites.emplace_back("right", sheet->texture, SpriteRect{10, 0, 10, 10}, Vector2{0.5f, 0.5f}, kPixelsPerUnit);
  SpriteRenderer* sr = AddSprite(&sprites.back());
  sr->transform().localScale = {3.f, 3.f, 1.f};  // magnified and filtered, still no red at its edge
  Draw();
  // Enlarged to 30 pixels, the sprite spans x 17..46. Near its left edge, bilinear filtering would
  // blend in red column 9 unless sampling stays within the rect.
  for (int x = 18; x < 47; ++x) EXPECT_EQ(At(x, 32), kGreen) << x;
}

// 10 x 10 sprite: 3-pixel red border round a green centre.
Color Framed(int x, int y) {
  // Leaves a 4 x 4 green centre at 3..6, matching the border of 3 used by the sliced and tiled
  // tests.
  const bool border = x < 3 || y < 3 || x >= 7 || y >= 7;
  return border ? Color::red() : Color::green();
}

TEST_F(RenderFixture, SlicedKeepsBordersAndStretchesTheCentre) {
  SpriteRenderer* sr = AddSprite(MakeSprite(10, 10, Framed, FilterMode::Point, SpriteBorder{3, 3, 3, 3}));
  sr->drawMode = SpriteDrawMode::Sliced;
  // Size is in units and replaces the sprite's own 10 x 10 pixels. The borders keep 3 pixels, at x
  // 12..14 and 49..51, and the centre stretches from 4 to 34.
  sr->size = {4.f, 2.f};  // 40 x 20 pixels: x 12..51, y 22..41
  Draw();
  EXPECT_EQ(At(12, 32), kRed);
  EXPECT_EQ(At(14, 32), kRed);
  EXPECT_EQ(At(15, 32), kGreen);
  EXPECT_EQ(At(48, 32), kGreen);
  EXPECT_EQ(At(49, 32), kRed);
  EXPECT_EQ(At(51, 32), kRed);
  EXPECT_EQ(At(52, 32), kBlack);
  EXPECT_EQ(At(32, 24), kRed);
  EXPECT_EQ(At(32, 25), kGreen);
  EXPECT_EQ(At(32, 38), kGreen);
  EXPECT_EQ(At(32, 39), kRed);
  EXPECT_EQ(At(11, 32), kBlack);
  // Three columns times three rows, one quad for each part.
  EXPECT_EQ(render().lastDrawList().quads.size(), 9u);
}

TEST_F(RenderFixture, SlicedSmallerThanBordersShrinksThem) {
  SpriteRenderer* sr = AddSprite(MakeSprite(10, 10, Framed, FilterMode::Point, SpriteBorder{3, 3, 3, 3}));
  sr->drawMode = SpriteDrawMode::Sliced;
  // Two borders of 3 need 6 pixels but only 4 are there, so each scales by 4/6. Row 32 crosses the
  // middle of the sprite, where a surviving centre column would show green.
  sr->size = {0.4f, 1.f};  // 4 pixels wide: borders shrink to 2 each, no centre column
  Draw();
  for (int x = 30; x < 34; ++x) EXPECT_EQ(At(x, 32), kRed) << x;
  EXPECT_EQ(At(29, 32), kBlack);
  EXPECT_EQ(At(34, 32), kBlack);
}

TEST_F(RenderFixture, TiledRepeatsFromTheBottomLeft) {
  // Left 5 columns red, right 5 green; no border.
  SpriteRenderer* sr = AddSprite(MakeSprite(10, 10, [](int x, int) { return x < 5 ? Color::red() : Color::green(); }));
  sr->drawMode = SpriteDrawMode::Tiled;
  sr->size = {2.5f, 1.f};  // 25 pixels from x 19.5: pixel p lies p - 19 pixels into the pattern
  Draw();
  // The pixels on both sides of every colour change. The sprite's edges, 19.5 and 44.5, both fall
  // exactly on pixel centres: the left one counts as inside, so 19 is red, and the right one as
  // outside, so 44 is black. The cut third tile shows just its red half.
  struct {
    int x;
    Rgb color;
  } const expected[] = {{18, kBlack}, {19, kRed}, {23, kRed}, {24, kGreen}, {28, kGreen}, {29, kRed},
                        {34, kGreen}, {39, kRed}, {43, kRed}, {44, kBlack}};
  for (const auto& e : expected) EXPECT_EQ(At(e.x, 32), e.color) << "x " << e.x;
  EXPECT_EQ(render().lastDrawList().quads.size(), 3u);  // two whole tiles and the cut one
}

TEST_F(RenderFixture, TiledWithBorderTilesOnlyTheCentre) {
  SpriteRenderer* sr = AddSprite(MakeSprite(10, 10, Framed, FilterMode::Point, SpriteBorder{3, 3, 3, 3}));
  sr->drawMode = SpriteDrawMode::Tiled;
  sr->size = {2.f, 1.f};  // 20 x 10: centre 14 px wide = 3.5 tiles of 4
  Draw();
  EXPECT_EQ(At(22, 32), kRed);
  EXPECT_EQ(At(25, 32), kGreen);
  // The tiles start at x 25, 29, 33 and 37, so this pixel belongs to the last one, cut to 2
  // pixels.
  EXPECT_EQ(At(38, 32), kGreen);
  EXPECT_EQ(At(39, 32), kRed);
  // Three rows, each two fixed ends and four tiles across (the centre is exactly one tile high).
  EXPECT_EQ(render().lastDrawList().quads.size(), 3u * (2u + 4u));
}

// No draw is needed: bounds come from the renderer's current settings. One unit scaled by 2 around
// x 1 gives 0..2, and scaled by 3 around y 2 gives 0.5..3.5.
TEST_F(RenderFixture, WorldBoundsFollowDrawnSizeAndTransform) {
  SpriteRenderer* sr = AddSprite(Solid(Color::red()), {1.f, 2.f, 0.f});
  sr->transform().localScale = {2.f, 3.f, 1.f};
  Vector2 lo, hi;
  sr->GetWorldBounds(lo, hi);
  EXPECT_FLOAT_EQ(lo.x, 0.f);
  EXPECT_FLOAT_EQ(hi.x, 2.f);
  EXPECT_FLOAT_EQ(lo.y, 0.5f);
  EXPECT_FLOAT_EQ(hi.y, 3.5f);
  sr->drawMode = SpriteDrawMode::Sliced;
  // In sliced mode the size field replaces the sprite's own size, and the scale still applies: 2 *
  // 2 = 4 wide and 2 * 3 = 6 high.
  sr->size = {2.f, 2.f};
  sr->GetWorldBounds(lo, hi);
  EXPECT_FLOAT_EQ(hi.x - lo.x, 4.f);
  EXPECT_FLOAT_EQ(hi.y - lo.y, 6.f);
}

TEST_F(RenderFixture, AnimatableSetsSpriteAndColour) {
  SpriteRenderer* sr = AddSprite(Solid(Color::red()));
  // Goes through the base interface, as a caller that does not know the renderer's type would.
  Animatable& anim = *sr;
  const Sprite* blue = Solid(Color::blue());
  EXPECT_TRUE(anim.SetAnimatedSprite(blue));
  EXPECT_TRUE(anim.SetAnimatedColor(Color(1.f, 1.f, 1.f, 0.5f)));
  // Changes a single channel and keeps the rest of the colour set just before, hence (0, 1, 1,
  // 0.5) at the end.
  EXPECT_TRUE(anim.SetAnimatedFloat("color.r", 0.f));
  // A property name the renderer does not animate is reported with false.
  EXPECT_FALSE(anim.SetAnimatedFloat("size", 1.f));
  EXPECT_EQ(sr->sprite, blue);
  EXPECT_EQ(sr->color, Color(0.f, 1.f, 1.f, 0.5f));
}

// ---------------------------------------------------------------- lines

TEST_F(RenderFixture, LineRendererDrawsABandOfItsWidth) {
  GameObject* go = GameObject::Create("Line");
  auto* line = go->AddComponent<LineRenderer>();
  // An L shape: from pixel (12, 32) right to the centre, then up to (32, 12).
  line->SetPositions({{-2.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {0.f, 2.f, 0.f}});
  line->SetWidth(0.4f);  // 4 pixels
  line->SetColor(Color::green());
  Draw();
  EXPECT_EQ(At(15, 30), kGreen);
  EXPECT_EQ(At(15, 33), kGreen);
  EXPECT_EQ(At(15, 29), kBlack);
  EXPECT_EQ(At(15, 34), kBlack);
  // The horizontal band ends at x 32 and the vertical one at y 32, so this pixel lies beyond both.
  // Only the join at the bend can light it.
  EXPECT_EQ(At(33, 32), kGreen);  // the mitred corner is filled
  EXPECT_EQ(At(32, 15), kGreen);
  EXPECT_EQ(At(40, 40), kBlack);
}

TEST_F(RenderFixture, LineInsideAMaskIsClippedToIt) {
  GameObject* maskObject = GameObject::Create("Mask");
  maskObject->transform().localPosition = {-1.6f, 0.f, 0.f};
  auto* mask = maskObject->AddComponent<SpriteMask>();
  mask->sprite = Solid(Color::white(), 32, 64);  // the left half
  mask->backSortingLayerName = mask->frontSortingLayerName = "TV1";
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  // Runs from x 2 to 62 on screen, crossing the mask's edge at x 32.
  line->SetPositions({{-3.f, 0.f, 0.f}, {3.f, 0.f, 0.f}});
  line->SetWidth(0.4f);
  line->SetColor(Color::green());
  line->sortingLayerName = "TV1";
  line->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  Draw();
  EXPECT_EQ(At(10, 31), kGreen);
  EXPECT_EQ(At(50, 31), kBlack);
  line->sortingLayerName = "TV2";  // no mask holds its layer
  Draw();
  EXPECT_EQ(At(10, 31), kBlack);
}

TEST_F(RenderFixture, LineInLocalSpaceFollowsTheObject) {
  GameObject* go = GameObject::Create("Line");
  go->transform().localPosition = {0.f, 1.f, 0.f};
  auto* line = go->AddComponent<LineRenderer>();
  // Points are now relative to the object, one unit above the centre, so the 2-pixel band covers
  // rows 21..22. Read as world positions they would light row 32 instead.
  line->useWorldSpace = false;
  line->SetPositions({{-1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}});
  line->SetWidth(0.2f);
  line->SetColor(Color::red());
  Draw();
  EXPECT_EQ(At(32, 21), kRed);
  EXPECT_EQ(At(32, 32), kBlack);
}

TEST_F(RenderFixture, LineWithTooFewPointsDrawsNothing) {
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  // There are two points, but they coincide, so the segment has no length and no direction from
  // which to build a band.
  line->SetPositions({{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}});
  // The index is past the end; the list must not grow, or a real segment would appear.
  line->SetPosition(5, {1.f, 1.f, 0.f});  // ignored
  Draw();
  EXPECT_TRUE(render().lastDrawList().quads.empty());
}

// ---------------------------------------------------------------- cameras

TEST(RenderCamera, ConversionsRoundTrip) {
  TestWorld tw;
  // The null backend fixes the screen at 200 x 100 without needing pixels.
  tw.world().GetSystem<RenderSystem>().SetBackend(MakeNullBackend(200, 100));
  GameObject* go = GameObject::Create("Cam");
  go->transform().localPosition = {2.f, 3.f, -10.f};
  auto* cam = go->AddComponent<Camera>();
  // This is half the visible height: 10 units over 100 pixels gives 10 pixels per unit and a
  // visible width of 20 units.
  cam->orthographicSize = 5.f;
  EXPECT_FLOAT_EQ(cam->aspect(), 2.f);
  const Vector3 centre = cam->WorldToScreenPoint({2.f, 3.f, 0.f});
  EXPECT_FLOAT_EQ(centre.x, 100.f);
  EXPECT_FLOAT_EQ(centre.y, 50.f);
  // The z of a screen point is the distance in front of the camera: 0 - (-10) = 10.
  EXPECT_FLOAT_EQ(centre.z, 10.f);
  // Takes the same distance as its z input, so 10 leads back to the world plane z 0.
  const Vector3 bottomLeft = cam->ScreenToWorldPoint({0.f, 0.f, 10.f});
  EXPECT_FLOAT_EQ(bottomLeft.x, 2.f - 10.f);
  EXPECT_FLOAT_EQ(bottomLeft.y, 3.f - 5.f);
  EXPECT_FLOAT_EQ(bottomLeft.z, 0.f);
  const Vector3 top = cam->WorldToScreenPoint({2.f, 8.f, 0.f});
  EXPECT_FLOAT_EQ(top.y, 100.f);  // y grows upwards on screen
  // The points differ in depth as well, and one lies outside the view, so the conversion may
  // neither drop z nor clamp to the screen.
  for (Vector3 p : {Vector3{0.f, 0.f, 0.f}, Vector3{-3.5f, 7.25f, 1.f}, Vector3{12.f, -4.f, 0.f}}) {
    const Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    EXPECT_NEAR(back.z, p.z, 1e-4f);
  }
}

TEST(RenderCamera, MainIsTheFirstActiveTaggedCamera) {
  TestWorld tw;
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* untagged = GameObject::Create("Other");
  // A camera without the tag is not a fallback, even when it is the only one.
  untagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* first = GameObject::Create("First");
  first->tag = Camera::kMainCameraTag;
  auto* firstCam = first->AddComponent<Camera>();
  GameObject* second = GameObject::Create("Second");
  second->tag = Camera::kMainCameraTag;
  auto* secondCam = second->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), firstCam);
  // The result follows the current state: an inactive object and a disabled component are both
  // passed over, with no need to announce the change.
  first->SetActive(false);
  EXPECT_EQ(Camera::main(), secondCam);
  secondCam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderFixture, CameraPositionAndSizeMoveTheView) {
  AddSprite(Solid(Color::red()), {1.f, 1.f, 0.f});
  camera->transform().localPosition = {1.f, 1.f, -10.f};
  Draw();
  EXPECT_EQ(At(32, 32), kRed);
  camera->orthographicSize *= 2.f;  // 5 pixels per unit: the sprite spans 29.5..34.5
  Draw();
  // Edges at 29.5 and 34.5 fall on pixel centres; the left is included and the right is not, which
  // leaves 29..33 lit.
  EXPECT_EQ(At(29, 32), kRed);
  EXPECT_EQ(At(33, 32), kRed);
  EXPECT_EQ(At(28, 32), kBlack);
  EXPECT_EQ(At(34, 32), kBlack);
}

TEST_F(RenderFixture, ClearsWithTheCameraBackground) {
  camera->backgroundColor = Color::FromBytes(10, 20, 30);
  Draw();
  // Opposite corners, to show that the clear reaches the whole screen.
  EXPECT_EQ(At(0, 0), (Rgb{10, 20, 30}));
  EXPECT_EQ(At(63, 63), (Rgb{10, 20, 30}));
}

TEST_F(RenderFixture, CamerasDrawByDepthAndLaterOnesMayClear) {
  AddSprite(Solid(Color::red()));
  GameObject* go = GameObject::Create("Overlay Camera");
  go->transform().localPosition = {1.f, 0.f, -10.f};  // sees the sprite 10 pixels to the left
  auto* second = go->AddComponent<Camera>();
  second->orthographicSize = camera->orthographicSize;
  // The higher depth makes this camera draw after the fixture's camera.
  second->depth = 1.f;
  // Without a clear, the second view is laid over the first: the sprite shows at 27..36 from the
  // first camera and at 17..26 from the second.
  second->clearFlags = CameraClearFlags::Nothing;
  Draw();
  EXPECT_EQ(At(32, 32), kRed);  // from the first camera
  EXPECT_EQ(At(23, 32), kRed);  // from the second
  second->clearFlags = CameraClearFlags::SolidColor;
  second->backgroundColor = Color::blue();
  Draw();
  // Pixel 34 was red in the first camera's image; the second camera's clear has wiped it, and that
  // camera's own sprite ends at 26.
  EXPECT_EQ(At(34, 32), kBlue);
  EXPECT_EQ(At(23, 32), kRed);
}

TEST_F(RenderFixture, WithoutCameraDrawsWithTheDefaultView) {
  // Leaves no active camera, so drawing falls back to a black background and a view 10 units high.
  camera->gameObject().SetActive(false);
  AddSprite(Solid(Color::red()));
  Draw();
  EXPECT_EQ(At(0, 0), kBlack);
  // 64 / 10 = 6.4 pixels per unit: a 1-unit sprite covers about 6 pixels.
  EXPECT_EQ(At(32, 32), kRed);
  EXPECT_EQ(At(38, 32), kBlack);
}

}  // namespace
}  // namespace qv
