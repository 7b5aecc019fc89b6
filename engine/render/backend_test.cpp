// The software rasteriser's rules (shared edges drawn once, clips, sampling, bad input) and the SDL
// backend drawing the same list to the same pixels, both read back as RGB.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <limits>

#include "engine/render/backends.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_test_support.h"
#include "engine/render/sdl_backend.h"
#include "engine/render/software_backend.h"
#include "engine/render/texture.h"

namespace qv {
namespace {

using testing_support::Near;
using testing_support::Rgb;
using testing_support::ToRgb;

// The corners run from the top left, to the right, then down and back, with y growing downwards;
// texture coordinates given by hand below follow the same order. With whole numbers x1 and y1 lie
// just outside: Rect(0, 0, 4, 1) covers four pixels of the top row.
DrawQuad Rect(float x0, float y0, float x1, float y1, Color c, const Texture* tex = nullptr) {
  DrawQuad q;
  q.texture = tex;
  q.corners = {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}};
  q.color = c;
  return q;
}

// The frame is square unless the caller changes screenHeight afterwards. Black as the clear colour
// is what ExpectUniform counts as unlit.
DrawList ListOf(std::vector<DrawQuad> quads, int size = 32) {
  DrawList l;
  l.screenWidth = l.screenHeight = size;
  l.clearColor = Color::black();
  l.quads = std::move(quads);
  return l;
}

// Every lit pixel of the frame has the same colour (nothing drawn twice, no gaps inside).
void ExpectUniform(const SoftwareBackend& b, Rgb expected, int expectedCount) {
  // A pixel blended twice shows up as a wrong colour, but a gap is black and is skipped, so only
  // the count can reveal it. A negative expectedCount leaves the count unchecked.
  int lit = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      const Rgb c = ToRgb(b.PixelAt(x, y));
      if (c == Rgb{}) continue;
      ++lit;
      EXPECT_TRUE(Near(c, expected)) << x << "," << y << " " << c;
    }
  if (expectedCount >= 0) {
    EXPECT_EQ(lit, expectedCount);
  }
}

TEST(SoftwareBackend, QuadDiagonalIsDrawnOnce) {
  auto b = MakeSoftwareBackend(32, 32);
  DrawQuad q;  // a trapezoid: not a parallelogram, so it goes as two triangles
  q.corners = {Vector2{4.3f, 3.7f}, Vector2{27.1f, 5.2f}, Vector2{30.6f, 28.9f}, Vector2{1.2f, 25.4f}};
  // Half-transparent white over black gives about 128. A diagonal pixel drawn by both triangles
  // would get half of the rest added and come out near 191.
  q.color = Color(1.f, 1.f, 1.f, 0.5f);
  b->Draw(ListOf({q}));
  ExpectUniform(*b, {128, 128, 128}, -1);
}

TEST(SoftwareBackend, NeighbouringQuadsShareTheirEdgeWithoutOverlapOrGap) {
  auto b = MakeSoftwareBackend(32, 32);
  const Color half(1.f, 1.f, 1.f, 0.5f);
  // A slanted shared edge from (13.3, 2.2) to (18.9, 29.1).
  DrawQuad left, right;
  // Both quads name the same two end points for the shared edge but run along it in opposite
  // directions, left downwards and right upwards. The rule for pixels on the edge must give the
  // same answer either way.
  left.corners = {Vector2{2.f, 2.2f}, Vector2{13.3f, 2.2f}, Vector2{18.9f, 29.1f}, Vector2{2.f, 29.1f}};
  right.corners = {Vector2{13.3f, 2.2f}, Vector2{30.f, 2.2f}, Vector2{30.f, 29.1f}, Vector2{18.9f, 29.1f}};
  left.color = right.color = half;
  b->Draw(ListOf({left, right}));
  // Rows 2..28 (centres 2.5..28.5), columns 2..29: every pixel exactly once.
  ExpectUniform(*b, {128, 128, 128}, 27 * 28);
}

TEST(SoftwareBackend, ClipRectLimitsTheQuad) {
  auto b = MakeSoftwareBackend(32, 32);
  DrawQuad q = Rect(0, 0, 32, 32, Color::red());
  // The far sides are exclusive: columns 4 to 9 and rows 6 to 19 make 6 * 14 = 84 pixels. That is
  // why (9, 19) is lit and (10, 19) is not.
  q.clip = ScreenRect{4.f, 6.f, 10.f, 20.f};
  b->Draw(ListOf({q}));
  ExpectUniform(*b, {255, 0, 0}, 6 * 14);
  EXPECT_EQ(ToRgb(b->PixelAt(4, 6)), (Rgb{255, 0, 0}));
  EXPECT_EQ(ToRgb(b->PixelAt(9, 19)), (Rgb{255, 0, 0}));
  EXPECT_EQ(ToRgb(b->PixelAt(10, 19)), Rgb{});
}

TEST(SoftwareBackend, PointSamplingIsSharpAndBilinearBlends) {
  // One black texel beside one white one, both opaque.
  auto tex = std::make_shared<Texture>(2, 1, std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 255, 255});
  auto b = MakeSoftwareBackend(32, 32);
  // Twenty pixels for two texels is ten each. The centre of column 9 falls at 9.5 / 10 = 0.95,
  // still in the first texel, and that of column 10 at 1.05, in the second.
  const DrawQuad q = Rect(0, 0, 20, 4, Color::white(), tex.get());
  tex->filterMode = FilterMode::Point;
  b->Draw(ListOf({q}));
  EXPECT_EQ(ToRgb(b->PixelAt(9, 1)), (Rgb{0, 0, 0}));
  EXPECT_EQ(ToRgb(b->PixelAt(10, 1)), (Rgb{255, 255, 255}));
  // Only the filter changes, with no call to MarkChanged, so the backend has to look at it on each
  // draw.
  tex->filterMode = FilterMode::Bilinear;
  b->Draw(ListOf({q}));
  EXPECT_EQ(ToRgb(b->PixelAt(0, 1)), (Rgb{0, 0, 0}));     // clamped at the edge
  EXPECT_EQ(ToRgb(b->PixelAt(19, 1)), (Rgb{255, 255, 255}));
  // Texel centres lie at 0.5 and 1.5, so column 10 at 1.05 is 0.55 of the way to white, about 140.
  // Column 8 at 0.85 is 0.35 of the way, about 89, and so darker.
  const Rgb mid = ToRgb(b->PixelAt(10, 1));
  EXPECT_GT(mid.r, 100);
  EXPECT_LT(mid.r, 160);
  EXPECT_LT(ToRgb(b->PixelAt(8, 1)).r, mid.r);
}

TEST(SoftwareBackend, ChangedTextureIsUploadedAgain) {
  auto tex = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 0, 0, 255});
  auto b = MakeSoftwareBackend(8, 8);
  b->Draw(ListOf({Rect(0, 0, 8, 8, Color::white(), tex.get())}, 8));
  EXPECT_EQ(ToRgb(b->PixelAt(3, 3)), (Rgb{255, 0, 0}));
  // Byte 1 is the green of the only texel, so red turns to yellow.
  tex->MutablePixels()[1] = 255;
  // The texture object and its address stay the same, so this call is what tells the backend that
  // its pixels differ from those drawn before.
  tex->MarkChanged();
  b->Draw(ListOf({Rect(0, 0, 8, 8, Color::white(), tex.get())}, 8));
  EXPECT_EQ(ToRgb(b->PixelAt(3, 3)), (Rgb{255, 255, 0}));
}

TEST(SoftwareBackend, BadGeometryDrawsNothingAndDoesNotCrash) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  auto tex = std::make_shared<Texture>(4, 4);
  auto b = MakeSoftwareBackend(16, 16);
  // Comparisons with NaN are false, so it can slip past a plain range test. Converting NaN,
  // infinity or 1e30 to an int is undefined behaviour, so such corners must be dealt with before
  // they become pixel positions.
  std::vector<DrawQuad> quads = {Rect(nan, 0, 8, 8, Color::white()), Rect(0, 0, inf, 8, Color::white(), tex.get()),
                                 Rect(5, 5, 5, 5, Color::white()),  // empty
                                 Rect(-1e30f, -1e30f, 1e30f, 1e30f, Color::red(), tex.get()),
                                 Rect(0, 0, 8, 8, Color(1.f, 1.f, 1.f, -1.f))};
  DrawQuad uvNan = Rect(0, 0, 8, 8, Color::white(), tex.get());
  // A single bad corner is enough, since interpolation spreads it over the quad.
  uvNan.uvs[2] = {nan, nan};
  quads.push_back(uvNan);
  DrawQuad emptyClip = Rect(0, 0, 8, 8, Color::white());
  // The right and bottom sides, 2, lie before the left and top, 5, so the clip holds no pixel; its
  // negative size must not be used as a width.
  emptyClip.clip = ScreenRect{5, 5, 2, 2};
  quads.push_back(emptyClip);
  b->Draw(ListOf(quads, 16));
  // Only the huge quad (a transparent texture) could draw: nothing shows.
  ExpectUniform(*b, {}, 0);
}

TEST(SoftwareBackend, ReadsBackRgbRowsTopFirst) {
  auto b = MakeSoftwareBackend(4, 2);
  DrawList l = ListOf({Rect(0, 0, 4, 1, Color::FromBytes(10, 20, 30))}, 4);
  // ListOf made the list 4 by 4, while this target has only two rows.
  l.screenHeight = 2;
  l.clearColor = Color::FromBytes(1, 2, 3);
  b->Draw(l);
  const RgbImage img = b->ReadRgb();
  ASSERT_EQ(img.width, 4);
  ASSERT_EQ(img.height, 2);
  // 4 * 2 pixels of three bytes: no alpha and no padding at the row ends.
  ASSERT_EQ(img.pixels.size(), 24u);
  EXPECT_EQ(img.pixels[0], 10);
  EXPECT_EQ(img.pixels[1], 20);
  EXPECT_EQ(img.pixels[2], 30);
  // Byte 12 is 4 pixels * 3 bytes, the start of the second row. The quad covers only the first, so
  // the clear colour's red 1 and blue 3 stand here.
  EXPECT_EQ(img.pixels[12], 1);
  EXPECT_EQ(img.pixels[14], 3);
  EXPECT_TRUE(MakeSoftwareBackend(4, 4)->ReadRgb().empty());  // nothing drawn yet
}

TEST(SoftwareBackend, SameFrameWhateverTheThreadCount) {
  // Gradient texels, so that every sampling path shows in the result.
  std::vector<uint8_t> px;
  // Red grows with x and green with y, so a sample taken from the wrong place changes the colour.
  // Alpha runs from 128 to 248, which brings blending in as well.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      for (int v : {x * 16, y * 16, 255 - x * 8, 128 + x * 8}) px.push_back(static_cast<uint8_t>(v));
  auto bilinear = std::make_shared<Texture>(16, 16, px);
  auto nearest = std::make_shared<Texture>(16, 16, px);
  nearest->filterMode = FilterMode::Point;
  std::vector<DrawQuad> quads;
  // The remainders scatter the quads in a fixed way, so a failure can be repeated. They also mix
  // the cases: every fifth quad has no texture, the others alternate between the two filters, and
  // every third is flattened and more transparent.
  for (int i = 0; i < 60; ++i) {
    const float cx = static_cast<float>((i * 37) % 200), cy = static_cast<float>((i * 53) % 150);
    const float angle = static_cast<float>(i) * 0.4f, size = 10.f + static_cast<float>(i % 7) * 6.f;
    DrawQuad q;
    q.texture = i % 5 == 4 ? nullptr : (i % 2 ? bilinear.get() : nearest.get());
    for (int k = 0; k < 4; ++k) {
      // Steps of a quarter turn around the centre place the four corners of a turned square.
      const float a = angle + static_cast<float>(k) * 1.5707963f;
      q.corners[static_cast<size_t>(k)] = {cx + size * std::cos(a), cy + size * std::sin(a) * (i % 3 ? 1.f : 0.5f)};
    }
    if (i % 4 == 1) q.uvs = {Vector2{1, 0}, Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}};  // mirrored
    q.color = Color(1.f, 0.5f + static_cast<float>(i % 2) * 0.5f, 1.f, i % 3 ? 1.f : 0.6f);
    if (i % 6 == 0) q.clip = ScreenRect{cx - 5, cy - 8, cx + 12, cy + 9};
    quads.push_back(q);
  }
  quads.push_back(Rect(3.3f, 7.6f, 180.2f, 9.1f, Color(0, 1, 0, 0.5f), bilinear.get()));  // upright, scaled
  DrawList list = ListOf(quads, 200);
  list.screenHeight = 150;
  SoftwareBackend one(200, 150), many(200, 150);
  one.SetThreadCount(1);
  many.SetThreadCount(4);
  EXPECT_EQ(many.threadCount(), 4);
  one.Draw(list);
  many.Draw(list);
  // The buffers must be equal to the bit, with no tolerance. Blending depends on order, so
  // overlapping quads have to reach each pixel in list order however the work is shared out.
  EXPECT_TRUE(one.buffer() == many.buffer());
  many.Draw(list);  // the workers go round again
  EXPECT_TRUE(one.buffer() == many.buffer());
}

// ---------------------------------------------------------------- the SDL backend

class SdlSurface {
 public:
  SdlSurface(int w, int h) {
    // SDL's software renderer draws into this surface in memory, so the tests need no window. If
    // either step fails the renderer stays null, which the tests assert on before using it.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~SdlSurface() {
    // The renderer draws into the surface, so it has to go first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  // A copy would destroy the same renderer and surface a second time.
  SdlSurface(const SdlSurface&) = delete;
  SdlSurface& operator=(const SdlSurface&) = delete;
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST(SdlBackend, DrawsTheSameListAsTheSoftwareBackend) {
  SdlSurface surface(48, 48);
  ASSERT_TRUE(surface.renderer()) << SDL_GetError();
  // Declared after the surface and therefore destroyed before it, while the renderer still exists.
  auto sdl = MakeSdlBackend(surface.renderer());
  EXPECT_EQ(sdl->width(), 48);
  EXPECT_EQ(sdl->height(), 48);
  auto soft = MakeSoftwareBackend(48, 48);

  // Red and green above, blue and half-transparent white below.
  auto tex = std::make_shared<Texture>(2, 2, std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255,  //
                                                                  0, 0, 255, 255, 255, 255, 255, 128});
  tex->filterMode = FilterMode::Point;
  DrawList list = ListOf({Rect(4, 4, 24, 24, Color::white(), tex.get()),
                          Rect(20, 20, 44, 30, Color(1.f, 1.f, 0.f, 0.5f)),
                          Rect(30, 2, 46, 46, Color(0.f, 1.f, 1.f, 1.f), tex.get())},
                         48);
  // Cuts the cyan quad to 10 by 10 pixels, so that clipping is compared between the two backends
  // as well.
  list.quads[2].clip = ScreenRect{30.f, 10.f, 40.f, 20.f};
  list.clearColor = Color::FromBytes(20, 40, 60);
  sdl->Draw(list);
  soft->Draw(list);
  const RgbImage a = sdl->ReadRgb(), b = soft->ReadRgb();
  ASSERT_EQ(a.pixels.size(), b.pixels.size());
  // Edge rules differ slightly between the two; inside the shapes they agree.
  size_t differing = 0;
  // Counts single colour bytes that are more than 3 apart. The frame has 48 * 48 * 3 = 6912 of
  // them, so fewer than 138 may differ.
  for (size_t i = 0; i < a.pixels.size(); ++i) differing += std::abs(a.pixels[i] - b.pixels[i]) > 3;
  EXPECT_LT(differing, a.pixels.size() / 50);
  auto px = [&](const RgbImage& img, int x, int y) {
    // Rows follow each other without padding, three bytes to a pixel.
    const uint8_t* p = &img.pixels[static_cast<size_t>((y * img.width + x) * 3)];
    return Rgb{p[0], p[1], p[2]};
  };
  for (const RgbImage* img : {&a, &b}) {
    // Each texel of the first quad covers 10 by 10 pixels from (4, 4) on, so x = 8 lies in the red
    // one and x = 18 in the green one.
    EXPECT_EQ(px(*img, 8, 8), (Rgb{255, 0, 0}));
    EXPECT_EQ(px(*img, 18, 8), (Rgb{0, 255, 0}));
    EXPECT_EQ(px(*img, 1, 1), (Rgb{20, 40, 60}));
    // Half yellow over the clear colour (20, 40, 60): red is 127.5 + 10, green 127.5 + 20 and blue
    // 0 + 30, which rounds to (138, 148, 30).
    EXPECT_TRUE(Near(px(*img, 40, 25), Rgb{138, 148, 30}, 2)) << px(*img, 40, 25);
    EXPECT_EQ(px(*img, 35, 5), (Rgb{20, 40, 60}));  // outside the clip
    EXPECT_EQ(px(*img, 33, 12), (Rgb{0, 0, 0}));    // red texel times cyan
  }
}

// The paths the SDL backend takes for upright quads (a mirrored copy, a copy cut by its mask's clip
// rectangle, a tinted copy followed by turned geometry of the same texture) draw what the software
// backend draws.
TEST(SdlBackend, UprightCopiesAndTurnedGeometryMatchTheSoftwareBackend) {
  SdlSurface surface(64, 64);
  ASSERT_TRUE(surface.renderer()) << SDL_GetError();
  auto sdl = MakeSdlBackend(surface.renderer());
  auto soft = MakeSoftwareBackend(64, 64);
  std::vector<uint8_t> px;
  // Opaque this time, so a difference comes from the position sampled and not from blending.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      for (int v : {x * 16, y * 16, 255 - x * 8, 255}) px.push_back(static_cast<uint8_t>(v));
  auto tex = std::make_shared<Texture>(16, 16, px);
  tex->filterMode = FilterMode::Point;
  // Sixteen pixels for sixteen texels, so each pixel shows exactly one texel.
  DrawQuad mirrored = Rect(2, 2, 18, 18, Color::white(), tex.get());
  // The left corners take u = 1 and the right ones u = 0, which swaps left and right.
  mirrored.uvs = {Vector2{1, 0}, Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}};
  DrawQuad masked = Rect(24, 2, 40, 18, Color::white(), tex.get());
  // The clip reaches below the quad, so what remains is columns 28 to 35 and rows 6 to 17.
  masked.clip = ScreenRect{28.f, 6.f, 36.f, 30.f};
  DrawQuad tinted = Rect(44, 2, 60, 18, Color(1.f, 0.f, 0.f, 1.f), tex.get());
  // SDL stores a colour modulation on the texture itself, so a tint left set by the red copy
  // before could colour this untinted quad too.
  DrawQuad turned;
  turned.texture = tex.get();
  // The sides (20, 10) and (-10, 20) are at right angles, so this is a turned square and cannot be
  // drawn as an upright copy.
  turned.corners = {Vector2{32, 26}, Vector2{52, 36}, Vector2{42, 56}, Vector2{22, 46}};
  DrawList list = ListOf({mirrored, masked, tinted, turned}, 64);
  sdl->Draw(list);
  soft->Draw(list);
  const RgbImage a = sdl->ReadRgb(), b = soft->ReadRgb();
  ASSERT_EQ(a.pixels.size(), b.pixels.size());
  // The comparison below allows 24 per channel. Neighbouring texels differ by 16 in red or green,
  // so a sample may be one texel off but not two.
  auto px3 = [](const RgbImage& img, int x, int y) {
    const uint8_t* p = &img.pixels[static_cast<size_t>((y * img.width + x) * 3)];
    return Rgb{p[0], p[1], p[2]};
  };
  // Inside each shape, away from edges where the two rasterisers' rules differ.
  for (auto [x, y] : {std::pair{4, 10}, {15, 10}, {30, 10}, {34, 14}, {48, 10}, {57, 14}, {37, 41}, {42, 44}})
    EXPECT_TRUE(Near(px3(a, x, y), px3(b, x, y), 24)) << x << "," << y << ": " << px3(a, x, y) << " vs " << px3(b, x, y);
  // Both points lie inside the quad but outside its clip, so the black clear colour must still be
  // there.
  EXPECT_EQ(px3(a, 26, 10), (Rgb{0, 0, 0})) << "left of the mask";
  EXPECT_EQ(px3(a, 30, 4), (Rgb{0, 0, 0})) << "above the mask";
}

TEST(SdlBackend, NullRendererIsHarmless) {
  // Each call has to return without using the missing renderer. The read gives an empty image, as
  // the software backend's does before its first draw.
  auto sdl = MakeSdlBackend(nullptr);
  EXPECT_EQ(sdl->width(), 1);
  sdl->Draw(ListOf({Rect(0, 0, 4, 4, Color::white())}));
  EXPECT_TRUE(sdl->ReadRgb().empty());
  sdl->Present();
}

}  // namespace
}  // namespace qv
