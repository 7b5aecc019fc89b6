// A text label on a canvas: a string drawn in DejaVu Sans (or Bold) at a size in canvas units,
// aligned in its rectangle, on several lines (explicit line breaks, and word wrap to the
// rectangle's width), optionally shrunk or grown to fit. It is rasterised at the size it covers on
// screen, so it stays sharp at any canvas scale.
#pragma once

#include <memory>
#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace qv {

struct TextRun;

enum class HorizontalWrapMode { Wrap, Overflow };

class Text final : public Graphic {
 public:
  std::string text;
  /// In canvas units (screen pixels of the reference resolution on an overlay canvas).
  int fontSize = 14;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Wrap breaks lines at the rectangle's width; Overflow keeps each paragraph on one line.
  /// Lines that do not fit the height are drawn beyond it.
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  /// Picks the largest size in [resizeTextMinSize, resizeTextMaxSize] that fits the rectangle.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  /// The size in pixels the text was last drawn at (after best fit); 0 before it was drawn.
  int drawnPixelSize() const { return drawnPixelSize_; }
  /// The width and height of the unwrapped text at fontSize, in canvas units.
  Vector2 PreferredSize() const;

  void Populate(UiDrawContext& ctx) override;

 private:
  struct FitKey {
    std::string text;
    float width = 0.f, height = 0.f, unitPx = 0.f;
    int minSize = 0, maxSize = 0;
    bool bold = false, wrap = false;
    bool operator==(const FitKey&) const = default;
  };
  int BestFit(const TextStyle& style, float unitPx);

  std::shared_ptr<const TextRun> run_;  // kept until the next draw: the frame's list points into it
  FitKey fitKey_;
  int fitSize_ = 0;
  int drawnPixelSize_ = 0;
};

}  // namespace qv
