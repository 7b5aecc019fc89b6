// Vaulter's pictures, painted from recipes at 48 pixels per screen unit: a stadium under a clear
// sky with its stands and crowd, the red track with lane lines and distance marks and the blue
// landing pad, the striped bar on its uprights, the chalk line to plant by, the fibreglass pole,
// the athlete in a yellow vest (three strides and the swing, feet first), and a heart to tint.
#include <cmath>
#include <vector>

#include "core/game/screen_geometry.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/sports/vaulter/vaulter_content.h"

namespace qv::vaulter {

namespace {

constexpr float kPpu = kGamePixelsPerUnit;
constexpr int kRunnerW = static_cast<int>(kRunnerWidth * kPpu);
constexpr int kRunnerH = static_cast<int>(kRunnerHeight * kPpu);
constexpr float kMatHeight = 2.2f;  // the track's sprite reaches from the mat's origin down this far

const Color kInk = Color::FromBytes(30, 28, 36);
const Color kSkin = Color::FromBytes(200, 140, 96);
const Color kVest = Color::FromBytes(250, 210, 40);
const Color kShorts = Color::FromBytes(40, 50, 120);

// ---------------------------------------------------------------- the runner

struct Stride {
  Vector2 kneeBack, footBack, kneeFront, footFront;
  Vector2 handBack, handFront;
};

void PaintRunner(Painter& p, int frame) {
  const float cx = kRunnerW * 0.5f;
  const Vector2 head{cx + 4.f, 12.f}, neck{cx + 2.f, 20.f}, hip{cx - 2.f, 44.f};
  Stride s;
  switch (frame) {
    case kStrideA: s = {{cx + 8.f, 56.f}, {cx + 2.f, 72.f}, {cx - 10.f, 58.f}, {cx - 16.f, 66.f}, {cx + 12.f, 30.f}, {cx + 14.f, 28.f}}; break;
    case kStrideB: s = {{cx + 2.f, 58.f}, {cx - 2.f, 74.f}, {cx + 2.f, 58.f}, {cx + 4.f, 73.f}, {cx + 12.f, 30.f}, {cx + 14.f, 28.f}}; break;
    case kStrideC: s = {{cx - 8.f, 58.f}, {cx - 14.f, 68.f}, {cx + 10.f, 55.f}, {cx + 6.f, 72.f}, {cx + 12.f, 30.f}, {cx + 14.f, 28.f}}; break;
    default:  // the swing: knees pulled up toward the chest, both hands high on the pole
      s = {{cx + 12.f, 40.f}, {cx + 4.f, 54.f}, {cx + 14.f, 44.f}, {cx + 8.f, 58.f}, {cx + 11.f, 23.f}, {cx + 13.f, 21.f}};
      break;
  }
  const Color far = Color::Lerp(kSkin, kInk, 0.3f);
  p.StrokePolyline({hip, s.kneeBack, s.footBack}, 6.f, far);
  p.StrokePolyline({neck + Vector2{0.f, 3.f}, Vector2::Lerp(neck, s.handBack, 0.5f) + Vector2{-3.f, 4.f}, s.handBack}, 4.5f, far);
  p.StrokeLine(neck, hip, 13.f, kVest);
  p.FillRoundRect(hip.x - 8.f, hip.y - 4.f, 16.f, 10.f, 3.f, kShorts);
  p.StrokePolyline({hip, s.kneeFront, s.footFront}, 6.f, kSkin);
  for (Vector2 foot : {s.footBack, s.footFront}) p.FillEllipse(foot.x + 2.f, foot.y, 4.5f, 2.5f, Color::FromBytes(240, 60, 60));
  p.StrokePolyline({neck + Vector2{0.f, 3.f}, Vector2::Lerp(neck, s.handFront, 0.5f) + Vector2{-2.f, 5.f}, s.handFront}, 4.5f, kSkin);
  p.FillCircle(head.x, head.y, 7.f, kSkin);
  p.FillEllipse(head.x - 1.f, head.y - 4.f, 7.f, 4.f, Color::FromBytes(40, 24, 16));  // hair
  p.StrokeLine({head.x - 7.f, head.y - 2.f}, {head.x + 7.f, head.y - 2.f}, 2.f, Color::FromBytes(230, 40, 40));  // band
  p.FillCircle(head.x + 4.f, head.y, 1.2f, kInk);
  p.Outline(1.5f, kInk);
}

// ---------------------------------------------------------------- the stadium and the track

void PaintStadium(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const float trackTop = (kScreenHalfHeight - kTrackTop) * kPpu;
  p.FillRect(0.f, 0.f, w, h, Paint::Linear({0.f, 0.f}, {0.f, h * 0.5f}, Color::FromBytes(90, 160, 240), Color::FromBytes(190, 225, 250)));
  for (const Vector2 c : {Vector2{70.f, 30.f}, Vector2{300.f, 50.f}}) {
    p.FillEllipse(c.x, c.y, 34.f, 11.f, Color(1.f, 1.f, 1.f, 0.9f));
    p.FillEllipse(c.x + 18.f, c.y - 6.f, 20.f, 10.f, Color(1.f, 1.f, 1.f, 0.9f));
  }
  // The stands: tiers of seats with a crowd, a roof edge and floodlights.
  const float standTop = h * 0.22f;
  p.FillRect(0.f, standTop, w, trackTop - standTop, Color::FromBytes(90, 96, 120));
  for (int row = 0; row < 6; ++row) {
    const float y = standTop + 10.f + static_cast<float>(row) * 16.f;
    p.FillRect(0.f, y + 8.f, w, 3.f, Color::FromBytes(70, 74, 96));
    for (float x = 5.f + static_cast<float>(row % 2) * 6.f; x < w; x += 12.f) {
      const int k = static_cast<int>(x + static_cast<float>(row) * 7.f) % 5;
      const Color shirt = k == 0 ? Color::FromBytes(230, 80, 70) : k == 1 ? Color::FromBytes(250, 220, 90)
                          : k == 2 ? Color::FromBytes(90, 170, 230) : k == 3 ? Color::FromBytes(240, 240, 240)
                                   : Color::FromBytes(120, 200, 120);
      p.FillRect(x - 3.f, y + 2.f, 6.f, 6.f, shirt);
      p.FillCircle(x, y, 2.6f, Color::FromBytes(220, 170, 130));
    }
  }
  p.FillRect(0.f, standTop - 8.f, w, 8.f, Color::FromBytes(60, 64, 80));
  for (float x : {40.f, w - 40.f}) {
    p.StrokeLine({x, standTop - 8.f}, {x, 8.f}, 3.f, Color::FromBytes(80, 80, 90));
    p.FillRoundRect(x - 14.f, 2.f, 28.f, 12.f, 3.f, Color::FromBytes(250, 250, 220));
  }
  // A low wall with advertising-free panels, then the infield grass below the track.
  p.FillRect(0.f, trackTop - 18.f, w, 18.f, Color::FromBytes(40, 110, 70));
  for (float x = 0.f; x < w; x += 48.f) p.StrokeLine({x, trackTop - 18.f}, {x, trackTop}, 1.f, Color::FromBytes(30, 80, 50));
  p.FillRect(0.f, trackTop, w, h - trackTop, Color::FromBytes(90, 170, 80));
  for (float y = trackTop + 60.f; y < h; y += 20.f) p.FillRect(0.f, y, w, 10.f, Color::FromBytes(100, 180, 88));
}

void PaintTrack(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float top = -kTrackTop * kPpu;  // the track's top, down from the mat's origin
  const float depth = kTrackDepth * kPpu;
  const auto X = [](float matX) { return (matX - kTrackStart) * kPpu; };
  p.FillRect(0.f, top, w, depth, Paint::Linear({0.f, top}, {0.f, top + depth}, Color::FromBytes(210, 80, 60), Color::FromBytes(170, 56, 44)));
  for (float f : {0.33f, 0.66f}) p.StrokeLine({0.f, top + depth * f}, {w, top + depth * f}, 1.5f, Color(1.f, 1.f, 1.f, 0.8f));
  p.StrokeLine({0.f, top + 1.f}, {w, top + 1.f}, 2.f, Color::white());
  // Distance marks every two units, so the track's run is plain to see.
  for (float x = kTrackStart + 1.f; x < kTrackEnd; x += 2.f)
    p.FillRect(X(x) - 2.f, top + depth * 0.4f, 4.f, depth * 0.2f, Color::white());
  // The landing pad: blue foam with a darker side and seams.
  const float padTop = -kPadTop * kPpu;
  p.FillRoundRect(X(kPadStart), padTop, X(kPadEnd) - X(kPadStart), top + depth * 0.5f - padTop, 6.f,
                  Paint::Linear({0.f, padTop}, {0.f, top + depth * 0.5f}, Color::FromBytes(70, 130, 230), Color::FromBytes(30, 70, 170)));
  for (float x = kPadStart + 0.8f; x < kPadEnd; x += 0.8f)
    p.StrokeLine({X(x), padTop + 4.f}, {X(x), top + depth * 0.4f}, 1.5f, Color::FromBytes(30, 60, 140));
  p.StrokeRoundRect(X(kPadStart), padTop, X(kPadEnd) - X(kPadStart), top + depth * 0.5f - padTop, 6.f, 2.f, kInk);
}

void PaintBar(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const float barY = 0.25f * kPpu;  // the crossbar, at the pivot
  for (float x : {5.f, w - 5.f}) {
    p.FillRect(x - 3.f, 0.f, 6.f, h, Color::FromBytes(220, 220, 230));
    p.StrokeRect(x - 3.f, 0.f, 6.f, h, 1.f, kInk);
    p.FillRect(x - 7.f, h - 5.f, 14.f, 5.f, Color::FromBytes(80, 80, 90));
  }
  // The crossbar striped red and white, resting on its pegs.
  for (int i = 0; i < 6; ++i) {
    const float x0 = 6.f + (w - 12.f) * static_cast<float>(i) / 6.f;
    p.FillRect(x0, barY - 2.5f, (w - 12.f) / 6.f + 0.5f, 5.f, i % 2 ? Color::white() : Color::FromBytes(230, 40, 40));
  }
  p.StrokeRect(6.f, barY - 2.5f, w - 12.f, 5.f, 1.f, kInk);
}

void PaintHeart(Painter& p) {
  // White, so the game's tint gives it its colour.
  const float w = static_cast<float>(p.width());
  p.FillCircle(w * 0.3f, w * 0.36f, w * 0.24f, Color::white());
  p.FillCircle(w * 0.7f, w * 0.36f, w * 0.24f, Color::white());
  p.FillPolygon({{w * 0.08f, w * 0.44f}, {w * 0.92f, w * 0.44f}, {w * 0.5f, w * 0.92f}}, Color::white());
  p.Outline(1.5f, Color::FromBytes(60, 40, 40));
}

}  // namespace

void RegisterVaulterArt() {
  RunOnce([] {
    const Vector2 centre{0.5f, 0.5f};
    RegisterPaintedSprite(kStadium, static_cast<int>(kScreenWidth * kPpu), static_cast<int>(kScreenHeight * kPpu), centre,
                          kPpu, PaintStadium);
    // The mat's origin is the top of its sprite, where the track starts at kTrackStart.
    const float length = kTrackEnd - kTrackStart;
    RegisterPaintedSprite(kTrack, static_cast<int>(length * kPpu), static_cast<int>(kMatHeight * kPpu),
                          {-kTrackStart / length, 1.f}, kPpu, PaintTrack);
    const float barHeight = 0.25f + kBarY - kTrackTop;
    RegisterPaintedSprite(kBar, static_cast<int>(kBarWidth * kPpu), static_cast<int>(barHeight * kPpu),
                          {0.5f, 1.f - 0.25f / barHeight}, kPpu, PaintBar);
    RegisterPaintedSprite(kLine, 6, static_cast<int>(kTrackDepth * kPpu), centre, kPpu, [](Painter& p) {
      p.FillRect(0.f, 0.f, static_cast<float>(p.width()), static_cast<float>(p.height()), Color(1.f, 1.f, 0.6f, 0.95f));
    });
    RegisterPaintedSprite(kPole, static_cast<int>(kPoleLength * kPpu), 5, {0.f, 0.5f}, kPpu, [](Painter& p) {
      p.FillRoundRect(0.f, 0.f, static_cast<float>(p.width()), 5.f, 2.5f,
                      Paint::Linear({0.f, 0.f}, {static_cast<float>(p.width()), 0.f}, Color::FromBytes(250, 250, 250), Color::FromBytes(60, 180, 230)));
    });
    RegisterPaintedSheet(kRunnerSheet, kRunnerW, kRunnerH, kRunnerFrames, centre, kPpu, PaintRunner);
    RegisterPaintedSprite(kHeart, 22, 22, centre, kPpu, PaintHeart);
  });
}

}  // namespace qv::vaulter
