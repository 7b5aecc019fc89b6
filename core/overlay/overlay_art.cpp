/*
 * Paints the overlay's sprites in code from rectangles, circles and polygons, each layer covering
 * part of the one before, so the order of the calls makes the rims and edges. RegisterOverlayArt
 * ties each painter to its sprite name and size. The panel and button share a sliced square; the
 * others are plain square icons.
 */
#include "core/overlay/overlay_art.h"

#include "engine/core/run_once.h"
#include "engine/paint/painted_sprite.h"

namespace qv {

namespace {

using namespace overlay_art;

// With a 22-pixel border on both sides, 20 of the 64 pixels are left to stretch in the middle.
constexpr int kSliceSize = 64;
constexpr int kIconSize = 64;
constexpr float kUiPixelsPerUnit = 100.f;

const Color kGold = Color::FromBytes(255, 204, 51);
const Color kGoldDark = Color::FromBytes(204, 140, 20);
const Color kBoltYellow = Color::FromBytes(255, 235, 4);
const Color kBoltEdge = Color::FromBytes(190, 120, 10);

void PaintPanel(Painter& p) {
  const float w = static_cast<float>(p.width());
  p.FillRoundRect(0.f, 0.f, w, w, kSliceBorder, Color::FromBytes(200, 200, 210));
  // Inset by 3 with the radius cut by the same 3 (22 to 19), so the grey rim keeps an even width
  // round the corners.
  p.FillRoundRect(3.f, 3.f, w - 6.f, w - 6.f, kSliceBorder - 3.f, Color::white());
}

void PaintButton(Painter& p) {
  // White so the colour tints it: a light top, a darker lip at the bottom.
  const float w = static_cast<float>(p.width());
  p.FillRoundRect(0.f, 0.f, w, w, kSliceBorder, Color::FromBytes(150, 150, 150));
  // The face stops 6 pixels short of the bottom, which leaves the darker shape below it showing as
  // the lip.
  p.FillRoundRect(0.f, 0.f, w, w - 6.f, kSliceBorder,
                  Paint::Linear({0.f, 0.f}, {0.f, w}, Color::white(), Color::FromBytes(215, 215, 215)));
}

// The offsets are in pixels and suit a 64-pixel icon, unlike the other icons, which scale with the
// width. The face sits 2 pixels above the rim's centre, so 2 pixels of rim show at the top and 6
// at the bottom.
void PaintCoin(Painter& p) {
  const float c = static_cast<float>(p.width()) * 0.5f;
  p.FillCircle(c, c, c - 2.f, kGoldDark);
  p.FillCircle(c, c - 2.f, c - 6.f, kGold);
  p.StrokeCircle(c, c - 2.f, c - 14.f, 3.f, kGoldDark);
  p.FillRoundRect(c - 4.f, c - 16.f, 8.f, 28.f, 3.f, kGoldDark);
  p.FillEllipse(c - 10.f, c - 14.f, 5.f, 8.f, Color(1.f, 1.f, 1.f, 0.5f));
}

void PaintBolt(Painter& p) {
  const float w = static_cast<float>(p.width());
  const std::vector<Vector2> bolt = {{w * 0.58f, w * 0.04f}, {w * 0.2f, w * 0.56f}, {w * 0.46f, w * 0.56f},
                                     {w * 0.38f, w * 0.96f}, {w * 0.8f, w * 0.4f},  {w * 0.54f, w * 0.4f}};
  p.FillPolygon(bolt, kBoltEdge);
  p.StrokePolyline(bolt, 4.f, kBoltEdge, true);
  const std::vector<Vector2> inner = {{w * 0.55f, w * 0.12f}, {w * 0.27f, w * 0.52f}, {w * 0.5f, w * 0.52f},
                                      {w * 0.43f, w * 0.86f}, {w * 0.73f, w * 0.44f}, {w * 0.5f, w * 0.44f}};
  p.FillPolygon(inner, kBoltYellow);
}

void PaintVideo(Painter& p) {
  const float w = static_cast<float>(p.width());
  p.FillRoundRect(w * 0.06f, w * 0.2f, w * 0.88f, w * 0.6f, w * 0.12f, Color::white());
  p.FillPolygon({{w * 0.4f, w * 0.34f}, {w * 0.66f, w * 0.5f}, {w * 0.4f, w * 0.66f}}, Color::FromBytes(200, 60, 60));
}

void PaintRefill(Painter& p) {
  const float w = static_cast<float>(p.width());
  const Color edge = Color::FromBytes(30, 70, 45);
  p.FillRoundRect(w * 0.38f, w * 0.02f, w * 0.24f, w * 0.12f, w * 0.04f, edge);
  // Overlaps the cap, which ends at 0.14 of the width while the body starts at 0.1, so the two
  // join without a gap.
  p.FillRoundRect(w * 0.18f, w * 0.1f, w * 0.64f, w * 0.86f, w * 0.12f, edge);
  p.FillRoundRect(w * 0.24f, w * 0.16f, w * 0.52f, w * 0.74f, w * 0.08f,
                  Paint::Linear({0.f, w * 0.16f}, {0.f, w * 0.9f}, Color::FromBytes(140, 235, 150),
                                Color::FromBytes(50, 170, 80)));
  const std::vector<Vector2> bolt = {{w * 0.56f, w * 0.24f}, {w * 0.36f, w * 0.56f}, {w * 0.49f, w * 0.56f},
                                     {w * 0.44f, w * 0.82f}, {w * 0.66f, w * 0.48f}, {w * 0.53f, w * 0.48f}};
  p.FillPolygon(bolt, kBoltYellow);
  p.StrokePolyline(bolt, 2.f, kBoltEdge, true);
}

}  // namespace

void RegisterOverlayArt() {
  RunOnce([] {
    // Both painters round their corners by the slice border, which keeps the curves inside the
    // unstretched corners. A larger radius would reach into the stretched part and distort.
    const PaintedSpriteDef sliced = SlicedSquare(kSliceSize, kSliceBorder, kUiPixelsPerUnit);
    RegisterPaintedSprite(kPanel, sliced, PaintPanel);
    RegisterPaintedSprite(kButton, sliced, PaintButton);
    RegisterPaintedSprite(kCoin, kIconSize, kIconSize, {0.5f, 0.5f}, kUiPixelsPerUnit, PaintCoin);
    RegisterPaintedSprite(kBolt, kIconSize, kIconSize, {0.5f, 0.5f}, kUiPixelsPerUnit, PaintBolt);
    RegisterPaintedSprite(kVideo, kIconSize, kIconSize, {0.5f, 0.5f}, kUiPixelsPerUnit, PaintVideo);
    RegisterPaintedSprite(kRefill, kIconSize, kIconSize, {0.5f, 0.5f}, kUiPixelsPerUnit, PaintRefill);
  });
}

}  // namespace qv
