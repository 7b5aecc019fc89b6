// Where the lines of a text fall: explicit line breaks, word wrap to a width, the size of the block
// and the place of each line in it for an alignment. Measuring uses the real glyph advances of the
// face, so the layout matches what the rasteriser draws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/fonts.h"

namespace qv {

/// Where text sits in its box, as the platform names it.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Upper, Middle, Lower };

constexpr HorizontalAlign HorizontalOf(TextAnchor a) { return static_cast<HorizontalAlign>(static_cast<int>(a) % 3); }
constexpr VerticalAlign VerticalOf(TextAnchor a) { return static_cast<VerticalAlign>(static_cast<int>(a) / 3); }

struct TextStyle {
  int pixelSize = 14;
  FontStyle font = FontStyle::Normal;
  /// Lines of a block align against each other this way.
  HorizontalAlign align = HorizontalAlign::Left;
  /// 0 means no wrapping; otherwise lines break between words (or inside a word longer than the
  /// width) to stay within this many pixels.
  int wrapWidth = 0;
  bool operator==(const TextStyle&) const = default;
};

struct TextLine {
  std::string text;
  int x = 0;      // left edge within the block, after alignment
  int width = 0;  // advance width of the line in pixels
};

struct TextLayout {
  std::vector<TextLine> lines;
  int width = 0;       // the widest line
  int height = 0;      // (lines - 1) line skips plus one line's height
  int lineSkip = 0;    // distance from one line's top to the next
  int lineHeight = 0;  // ascent plus descent of the face
  bool fontMissing = false;
};

/// Lays out `text` (UTF-8) in the style. An empty text has no lines and no size.
TextLayout LayoutText(std::string_view text, const TextStyle& style);

/// The largest size in [minSize, maxSize] at which the text, wrapped to `boxWidth` when `wrap` is
/// set, fits within boxWidth x boxHeight pixels; minSize when none fits.
int BestFitPixelSize(std::string_view text, TextStyle style, bool wrap, int boxWidth, int boxHeight, int minSize,
                     int maxSize);

}  // namespace qv
