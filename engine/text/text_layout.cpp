/*
 * Turns text into measured, aligned lines. LayoutText splits at line breaks and passes each
 * paragraph to a Wrapper, which appends the wrapped lines to the layout; only once all lines exist
 * are their widths, offsets and the block size worked out. BestFitPixelSize repeats that whole
 * layout at different sizes to search for the largest that fits.
 */
#include "engine/text/text_layout.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace qv {
namespace {

int Measure(TTF_Font* font, const std::string& s) {
  if (s.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Length of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte, so
// malformed input still advances).
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

class Wrapper {
 public:
  Wrapper(TTF_Font* font, int width, std::vector<TextLine>& out) : font_(font), width_(width), out_(out) {}

  void Paragraph(std::string_view text) {
    if (width_ <= 0) {
      Emit(std::string(text));
      return;
    }
    std::string line;
    size_t i = 0;
    bool any = false;
    // The bound includes text.size() so that an empty paragraph still yields one blank line and a
    // trailing space adds a final empty word, which keeps the space. Repeated spaces survive the
    // same way; only the space at a wrap is dropped.
    while (i <= text.size()) {
      const size_t space = text.find(' ', i);
      const size_t end = space == std::string_view::npos ? text.size() : space;
      std::string word(text.substr(i, end - i));
      std::string candidate = any ? line + " " + word : word;
      if (!any || Measure(font_, candidate) <= width_) {
        line = std::move(candidate);
      } else {
        Emit(std::move(line));
        line = std::move(word);
      }
      any = true;
      // Only a word that has just begun a line can be too wide here. What is left of it stays open
      // for the following words to join.
      if (Measure(font_, line) > width_) line = BreakLongWord(std::move(line));
      if (space == std::string_view::npos) break;
      i = space + 1;
    }
    Emit(std::move(line));
  }

 private:
  // Emits the whole-width pieces of a word wider than the line and returns what is left.
  std::string BreakLongWord(std::string word) {
    // With 10-pixel characters and a width of 35, "abcdefgh" emits "abc" and "def" and returns
    // "gh". Cuts fall between UTF-8 sequences, never inside one. A single character wider than the
    // line is returned as it is.
    while (Measure(font_, word) > width_) {
      size_t cut = 0;
      size_t next = SequenceLength(static_cast<unsigned char>(word[0]));
      // Keep at least one character per line, so a narrow box cannot loop forever.
      cut = std::min(next, word.size());
      while (cut < word.size()) {
        next = cut + SequenceLength(static_cast<unsigned char>(word[cut]));
        if (next > word.size() || Measure(font_, word.substr(0, next)) > width_) break;
        cut = next;
      }
      if (cut >= word.size()) break;
      Emit(word.substr(0, cut));
      word.erase(0, cut);
    }
    return word;
  }

  void Emit(std::string line) { out_.push_back({std::move(line), 0, 0}); }

  TTF_Font* font_;
  int width_;
  std::vector<TextLine>& out_;
};

}  // namespace

TextLayout LayoutText(std::string_view text, const TextStyle& style) {
  TextLayout layout;
  if (text.empty()) return layout;
  auto* font = static_cast<TTF_Font*>(Fonts::Open(style.font, style.pixelSize));
  if (!font) {
    layout.fontMissing = true;
    return layout;
  }
  layout.lineSkip = TTF_FontLineSkip(font);
  layout.lineHeight = TTF_FontHeight(font);

  Wrapper wrapper(font, style.wrapWidth, layout.lines);
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    // Windows line ends leave a carriage return before the break, which must not be measured or
    // drawn.
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    wrapper.Paragraph(para);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }

  for (TextLine& line : layout.lines) {
    line.width = Measure(font, line.text);
    layout.width = std::max(layout.width, line.width);
  }
  for (TextLine& line : layout.lines) {
    // Alignment is within the widest line, not the wrap width. With lines of 100 and 60 pixels the
    // shorter one starts at 20 when centred and at 40 when right-aligned.
    const int slack = layout.width - line.width;
    line.x = style.align == HorizontalAlign::Left ? 0 : style.align == HorizontalAlign::Center ? slack / 2 : slack;
  }
  const int n = static_cast<int>(layout.lines.size());
  // The last line counts its full height rather than a skip: three lines with skip 20 and height
  // 18 give 2 * 20 + 18 = 58.
  layout.height = n > 0 ? (n - 1) * layout.lineSkip + layout.lineHeight : 0;
  return layout;
}

int BestFitPixelSize(std::string_view text, TextStyle style, bool wrap, int boxWidth, int boxHeight, int minSize,
                     int maxSize) {
  minSize = std::max(minSize, Fonts::kMinPixelSize);
  maxSize = std::clamp(maxSize, minSize, Fonts::kMaxPixelSize);
  // At least 1, because a wrap width of 0 would turn wrapping off.
  style.wrapWidth = wrap ? std::max(boxWidth, 1) : 0;
  auto fits = [&](int size) {
    style.pixelSize = size;
    const TextLayout l = LayoutText(text, style);
    return l.width <= boxWidth && l.height <= boxHeight;
  };
  // Larger sizes never fit better, so the answer is the last size that fits.
  int lo = minSize, hi = maxSize;
  if (!fits(lo)) return minSize;
  while (lo < hi) {
    // Rounds up so that lo = mid always makes progress; with lo 10 and hi 11, rounding down would
    // try 10 forever. From 10 to 20 with 13 the largest that fits, it tries 15, 12, 13 and 14 and
    // returns 13.
    const int mid = lo + (hi - lo + 1) / 2;
    if (fits(mid)) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

}  // namespace qv
