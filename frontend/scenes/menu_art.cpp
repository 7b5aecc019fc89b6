/*
 * Paints three sprites with vector calls and registers each under its name from the header. The
 * registrations sit inside one RunOnce, so a menu may call the entry point without checking
 * whether another did. The panel and button share one sliced square definition, while the badge
 * has a fixed size of its own.
 */
#include "frontend/scenes/menu_art.h"

#include "engine/core/run_once.h"
#include "engine/paint/painted_sprite.h"
#include "engine/paint/painter.h"

namespace qv {

namespace {
constexpr int kSliceSize = 64;
constexpr float kCorner = 18.f;
// Wider than the corner reaches: the panel's outline starts at 3 and curves for 18, ending at 21,
// inside the 24 that keep their shape when the middle stretches.
constexpr float kSliceBorder = 24.f;
}  // namespace

void RegisterMenuArt() {
  RunOnce([] {
    const PaintedSpriteDef sliced = SlicedSquare(kSliceSize, kSliceBorder);
    RegisterPaintedSprite(kPanelSprite, sliced, [](Painter& p) {
      p.FillRoundRect(2, 2, kSliceSize - 4, kSliceSize - 4, kCorner, Color::FromBytes(250, 246, 238));
      p.StrokeRoundRect(3, 3, kSliceSize - 6, kSliceSize - 6, kCorner, 3.f, Color::FromBytes(83, 83, 83));
    });
    RegisterPaintedSprite(kButtonSprite, sliced, [](Painter& p) {
      // White, so the image colour tints it; a darker lower lip reads as a key to press.
      p.FillRoundRect(2, 6, kSliceSize - 4, kSliceSize - 8, kCorner, Color::FromBytes(170, 170, 170));
      // The face ends at y 56 and the grey below it at 62, which leaves a lip of 6 pixels.
      p.FillRoundRect(2, 2, kSliceSize - 4, kSliceSize - 10, kCorner, Color::white());
    });
    PaintedSpriteDef tv;
    tv.width = 96;
    tv.height = 80;
    RegisterPaintedSprite(kTvBadgeSprite, tv, [](Painter& p) {
      p.StrokeLine({34, 14}, {48, 26}, 4.f, Color::FromBytes(60, 60, 60));
      p.StrokeLine({62, 14}, {48, 26}, 4.f, Color::FromBytes(60, 60, 60));
      p.FillRoundRect(4, 24, 88, 54, 12, Color::FromBytes(90, 70, 60));
      p.FillRoundRect(12, 31, 60, 40, 8,
                      Paint::Linear({12, 31}, {72, 71}, Color::FromBytes(120, 220, 255), Color::FromBytes(40, 120, 200)));
      p.FillCircle(82, 42, 4, Color::FromBytes(230, 200, 90));
      p.FillCircle(82, 58, 4, Color::FromBytes(230, 200, 90));
    });
  });
}

}  // namespace qv
