/*
 * Checks font loading, line layout, rasterising and the run cache against the real font files,
 * comparing results with each other rather than with stored pixel sizes. Layout tests measure a
 * text once and derive the wrap widths or offsets they expect from that. The font directory is
 * state shared by the whole process, so a test that points it elsewhere has to put the default
 * back for the tests after it. Cache tests use their own small TextRunCache objects, which keeps
 * hit and miss counts free of other callers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/text/fonts.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_raster.h"
#include "testing/temp_dir.h"

namespace qv {
namespace {

TEST(Fonts, TheDejaVuFacesAreThere) { EXPECT_EQ(Fonts::Check(), ""); }

// With the directory pointing nowhere, the message must name both the full path tried and the
// package to install, while layout and raster still return usable empty results instead of
// failing.
TEST(Fonts, AMissingFontIsAClearMessageAndBlankText) {
  Fonts::SetDirectory("/nonexistent/fonts");
  const std::string message = Fonts::Check();
  EXPECT_NE(message.find("/nonexistent/fonts/DejaVuSans.ttf"), std::string::npos);
  EXPECT_NE(message.find("fonts-dejavu-core"), std::string::npos);
  const TextLayout layout = LayoutText("Hello", {});
  EXPECT_TRUE(layout.fontMissing);
  EXPECT_TRUE(layout.lines.empty());
  EXPECT_EQ(RasteriseText("Hello", {})->texture, nullptr);
  // The checks above are EXPECTs, which carry on after a failure, so this restore is still reached
  // and the following tests find their fonts.
  Fonts::SetDirectory(Fonts::kDefaultDirectory);
  EXPECT_EQ(Fonts::Check(), "");
}

// A style's file is read once: a new size is opened from memory, also once the file is gone, and
// its text is the text the file gives.
TEST(Fonts, ANewSizeIsOpenedFromTheFileReadOnce) {
  TempDir dir{"qv-fonts"};
  for (const char* name : {Fonts::kRegularFile, Fonts::kBoldFile})
    std::filesystem::copy_file(std::filesystem::path(Fonts::kDefaultDirectory) / name, dir.path() / name);
  // Copies the pixels out so that runs can be compared by value. An empty vector stands for a run
  // without a texture, which is why the emptiness checks below catch a blank raster before it
  // could equal another blank one.
  const auto raster = [](int size) {
    const auto run = RasteriseText("Quadvision 1234", {.pixelSize = size});
    return run && run->texture ? std::vector<uint8_t>(run->texture->bytes().begin(), run->texture->bytes().end())
                               : std::vector<uint8_t>{};
  };
  // The reference is drawn from the default directory before the switch, so it shows what size 23
  // looks like when the file is present.
  const std::vector<uint8_t> fromFile = raster(23);
  ASSERT_FALSE(fromFile.empty());
  Fonts::SetDirectory(dir.path().string());
  ASSERT_FALSE(raster(17).empty());  // reads the file
  std::filesystem::remove(dir.path() / Fonts::kRegularFile);
  EXPECT_EQ(raster(23), fromFile);  // a size not open yet
  Fonts::SetDirectory(Fonts::kDefaultDirectory);
}

TEST(TextLayout, ExplicitBreaksMakeLinesOfTheFaceLineSkip) {
  const TextLayout one = LayoutText("Score", {.pixelSize = 20});
  const TextLayout three = LayoutText("Score\n\nLevel", {.pixelSize = 20});
  ASSERT_EQ(one.lines.size(), 1u);
  ASSERT_EQ(three.lines.size(), 3u);
  EXPECT_EQ(three.lines[1].text, "");
  EXPECT_GT(one.lineSkip, 0);
  EXPECT_EQ(one.height, one.lineHeight);
  // The last line counts with its full height and the ones before it with the line skip: three
  // lines give two skips plus one line height. The empty middle line takes up its skip like any
  // other.
  EXPECT_EQ(three.height, 2 * three.lineSkip + three.lineHeight);
  EXPECT_TRUE(LayoutText("", {}).lines.empty());
  EXPECT_EQ(LayoutText("", {}).width, 0);
}

TEST(TextLayout, WrapsBetweenWordsWithinTheWidth) {
  const std::string text = "Click to throw newspapers at waiting customers";
  const TextStyle wide{.pixelSize = 18};
  const int fullWidth = LayoutText(text, wide).width;
  // Two lines of at most a third each could not hold the whole text, so this width forces at least
  // three lines.
  const int wrapWidth = fullWidth / 3;
  const TextLayout wrapped = LayoutText(text, {.pixelSize = 18, .wrapWidth = wrapWidth});
  ASSERT_GE(wrapped.lines.size(), 3u);
  std::string joined;
  for (const TextLine& line : wrapped.lines) {
    EXPECT_LE(line.width, wrapWidth) << line.text;
    EXPECT_NE(line.text.front(), ' ');
    // Joining with one space gives back the text only if each break swallowed exactly the space it
    // fell on and no word was lost or split.
    joined += (joined.empty() ? "" : " ") + line.text;
  }
  EXPECT_EQ(joined, text);
  // A width that holds everything leaves one line.
  EXPECT_EQ(LayoutText(text, {.pixelSize = 18, .wrapWidth = fullWidth}).lines.size(), 1u);
}

TEST(TextLayout, AWordWiderThanTheBoxBreaksInsideIt) {
  const TextLayout l = LayoutText("Supercalifragilistic", {.pixelSize = 16, .wrapWidth = 40});
  ASSERT_GE(l.lines.size(), 3u);
  std::string joined;
  for (const TextLine& line : l.lines) {
    EXPECT_LE(line.width, 40);
    joined += line.text;
  }
  // Joined without a separator, unlike the word-wrap test: a break inside a word must neither drop
  // nor add a character.
  EXPECT_EQ(joined, "Supercalifragilistic");
  // Narrower than one character: one character per line, no endless loop.
  EXPECT_EQ(LayoutText("abc", {.pixelSize = 16, .wrapWidth = 1}).lines.size(), 3u);
  // Multi-byte characters are never cut apart.
  const TextLayout accents = LayoutText("\xC3\xA9\xC3\xA9\xC3\xA9", {.pixelSize = 16, .wrapWidth = 1});
  // The string is six bytes but three two-byte characters. Breaking by byte would give more lines,
  // each holding half a character.
  ASSERT_EQ(accents.lines.size(), 3u);
  EXPECT_EQ(accents.lines[0].text, "\xC3\xA9");
}

TEST(TextLayout, LinesAlignWithinTheBlock) {
  const std::string text = "Game Over\nTap";
  for (HorizontalAlign align : {HorizontalAlign::Left, HorizontalAlign::Center, HorizontalAlign::Right}) {
    const TextLayout l = LayoutText(text, {.pixelSize = 24, .align = align});
    ASSERT_EQ(l.lines.size(), 2u);
    const TextLine& shortLine = l.lines[1];
    // The first line is the widest and sets the block's width, so it has no slack and starts at 0
    // under every alignment.
    EXPECT_EQ(l.lines[0].x, 0);
    const int slack = l.width - shortLine.width;
    // Halving the slack is integer division: a slack of 7 puts the short line at 0 on the left, 3
    // in the centre and 7 on the right.
    const int want = align == HorizontalAlign::Left ? 0 : align == HorizontalAlign::Center ? slack / 2 : slack;
    EXPECT_EQ(shortLine.x, want);
  }
  static_assert(HorizontalOf(TextAnchor::LowerRight) == HorizontalAlign::Right);
  static_assert(VerticalOf(TextAnchor::LowerRight) == VerticalAlign::Lower);
  static_assert(VerticalOf(TextAnchor::MiddleLeft) == VerticalAlign::Middle);
}

TEST(TextLayout, BoldIsWider) {
  EXPECT_GT(LayoutText("Quadvision", {.pixelSize = 30, .font = FontStyle::Bold}).width,
            LayoutText("Quadvision", {.pixelSize = 30}).width);
}

TEST(TextLayout, BestFitIsTheLargestSizeThatFits) {
  const std::string text = "Coins collected";
  for (bool wrap : {false, true}) {
    const int size = BestFitPixelSize(text, {}, wrap, 200, 60, 8, 80);
    TextStyle style{.pixelSize = size, .wrapWidth = wrap ? 200 : 0};
    const TextLayout fit = LayoutText(text, style);
    EXPECT_LE(fit.width, 200);
    EXPECT_LE(fit.height, 60);
    // One size up has to overflow in at least one direction, which proves the result is the
    // largest fit. This relies on the answer being below the upper limit of 80; a text that still
    // fitted at 80 would fail here.
    style.pixelSize = size + 1;
    const TextLayout over = LayoutText(text, style);
    EXPECT_TRUE(over.width > 200 || over.height > 60) << "size " << size << " wrap " << wrap;
  }
  // Nothing in the range 10 to 40 fits a 3 x 3 box, so the lower limit comes back even though it
  // overflows.
  EXPECT_EQ(BestFitPixelSize(text, {}, false, 3, 3, 10, 40), 10);
}

TEST(TextRaster, GlyphsAreWhiteWithCoverageInAlpha) {
  const auto run = RasteriseText("Hi\nthere", {.pixelSize = 20});
  ASSERT_NE(run->texture, nullptr);
  EXPECT_EQ(run->texture->width(), run->width());
  EXPECT_EQ(run->texture->height(), run->height());
  size_t covered = 0;
  const auto bytes = run->texture->bytes();
  // Pixels are four bytes with alpha last. Those with zero alpha are skipped, so the test says
  // nothing about their colour; partly covered ones must still be full white.
  for (size_t i = 0; i < bytes.size(); i += 4) {
    if (bytes[i + 3] == 0) continue;
    ++covered;
    EXPECT_EQ(bytes[i], 255);
    EXPECT_EQ(bytes[i + 1], 255);
    EXPECT_EQ(bytes[i + 2], 255);
  }
  EXPECT_GT(covered, 50u);
  // Fewer covered pixels than the texture holds means the background stayed transparent.
  EXPECT_LT(covered, bytes.size() / 4);
  EXPECT_EQ(RasteriseText("", {})->texture, nullptr);
}

TEST(TextRunCache, HitsOnTheSameKeyAndDropsTheLeastRecentlyUsed) {
  // Room for two runs. A and B fill it, the second A moves B to the end, and A at size 21 pushes B
  // out. Fetching B again then pushes out A at 21, because A at 20 was used after it.
  TextRunCache cache(2);
  const auto a = cache.Get("A", {.pixelSize = 20});
  cache.Get("B", {.pixelSize = 20});
  EXPECT_EQ(cache.Get("A", {.pixelSize = 20}), a);  // A is now the most recent
  EXPECT_EQ(cache.hits(), 1u);
  cache.Get("A", {.pixelSize = 21});  // another size is another raster; B goes
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.misses(), 3u);
  cache.Get("A", {.pixelSize = 20});
  EXPECT_EQ(cache.hits(), 2u);
  cache.Get("B", {.pixelSize = 20});
  EXPECT_EQ(cache.misses(), 4u);
  // Wrap width and alignment are part of the key.
  cache.Get("B", {.pixelSize = 20, .align = HorizontalAlign::Right});
  // The two extra B styles are both misses and fill the cache between them, so the run held in `a`
  // has been evicted by now.
  cache.Get("B", {.pixelSize = 20, .wrapWidth = 5});
  EXPECT_EQ(cache.misses(), 6u);
  // A run held by a caller outlives its eviction.
  EXPECT_NE(a->texture, nullptr);
  EXPECT_GT(a->texture->width(), 0);
}

TEST(TextRunCache, StaysWithinItsByteBudget) {
  // The capacity of 100 is more than the 40 texts added, so only the byte budget can cause
  // evictions here.
  TextRunCache cache(100, 64 * 1024);
  for (int i = 0; i < 40; ++i) cache.Get("Line number " + std::to_string(i), {.pixelSize = 40});
  EXPECT_LE(cache.bytes(), 64u * 1024u);
  EXPECT_GE(cache.size(), 1u);
}

}  // namespace
}  // namespace qv
