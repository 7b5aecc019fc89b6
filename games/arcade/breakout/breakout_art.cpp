// Breakout's pictures, painted from recipes, and its sounds: a night-blue field inside steel walls
// with a red glow along the losing strip, a silver ball, a candy-striped paddle, the three looks of
// a block (a plain bevel, a riveted steel frame, the same frame cracked) over a cover that takes
// the block's colour, and the ball markers of the lives.
#include <cmath>
#include <vector>

#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/arcade/breakout/breakout_content.h"
#include "games/frame/frame_art.h"

namespace qv::breakout {

namespace {

constexpr float kPpu = kGamePixelsPerUnit;
constexpr float kFinePpu = 96.f;  // small parts, painted finer than they are shown


const Color kSteel = Color::FromBytes(150, 160, 176);
const Color kSteelLight = Color::FromBytes(214, 222, 234);
const Color kSteelDark = Color::FromBytes(70, 78, 94);

void PaintBackground(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillRect(0, 0, w, h, Paint::Linear({0, 0}, {0, h}, Color::FromBytes(18, 20, 44), Color::FromBytes(10, 10, 26)));
  // The field, a shade lighter, with a faint grid.
  const float left = ScreenColumn(-kWallInnerX);
  const float right = ScreenColumn(kWallInnerX), top = ScreenRow(kWallInnerTop), bottom = h;
  p.FillRect(left, top, right - left, bottom - top,
             Paint::Linear({0, top}, {0, bottom}, Color::FromBytes(30, 40, 86), Color::FromBytes(22, 26, 60)));
  const Color grid(0.55f, 0.65f, 1.f, 0.08f);
  for (float x = left + 24.f; x < right; x += 24.f) p.StrokeLine({x, top}, {x, bottom}, 1.f, grid);
  for (float y = top + 24.f; y < bottom; y += 24.f) p.StrokeLine({left, y}, {right, y}, 1.f, grid);
  // The losing strip glows red under the paddle.
  const float lose = ScreenRow(kLoseTop);
  p.FillRect(left, lose, right - left, bottom - lose,
             Paint::Linear({0, lose}, {0, bottom}, Color(1.f, 0.2f, 0.25f, 0.1f), Color(1.f, 0.15f, 0.2f, 0.45f)));
  p.StrokeLine({left, lose}, {right, lose}, 1.5f, Color(1.f, 0.4f, 0.45f, 0.6f));
  // Steel walls with a highlight on the inner edge.
  const float t = kWallThickness * kPpu;
  for (float x : {left - t, right}) {
    p.FillRect(x, top - t, t, bottom - top + t, Paint::Linear({x, 0}, {x + t, 0}, kSteelDark, kSteel));
    p.StrokeLine({x == right ? x + 1.f : x + t - 1.f, top}, {x == right ? x + 1.f : x + t - 1.f, bottom}, 1.5f,
                 kSteelLight);
  }
  p.FillRect(left - t, top - t, right - left + 2.f * t, t, Paint::Linear({0, top - t}, {0, top}, kSteel, kSteelDark));
  p.StrokeLine({left, top - 1.f}, {right, top - 1.f}, 1.5f, kSteelLight);
  for (float x = left - t * 0.5f; x <= right + t; x += (right - left + t) / 6.f)
    p.FillCircle(x, top - t * 0.5f, 2.2f, kSteelLight);
}

void PaintPaddle(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillRoundRect(1, 1, w - 2, h - 2, h * 0.5f - 1.f,
                  Paint::Linear({0, 0}, {0, h}, Color::FromBytes(255, 150, 90), Color::FromBytes(214, 60, 120)));
  for (float x = h; x < w - h; x += 12.f)
    p.FillPolygon({{x, 2.f}, {x + 5.f, 2.f}, {x + 1.f, h - 2.f}, {x - 4.f, h - 2.f}}, Color(1.f, 1.f, 1.f, 0.25f));
  p.FillRoundRect(h * 0.5f, 3.f, w - h, h * 0.25f, h * 0.12f, Color(1.f, 1.f, 1.f, 0.55f));
  p.Outline(1.5f, Color::FromBytes(60, 20, 40));
}

/// The cover: the whole block, white to light grey so the tint keeps some shading.
void PaintCover(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillRoundRect(1, 1, w - 2, h - 2, 4.f, Paint::Linear({0, 0}, {0, h}, Color::white(), Color::FromBytes(170, 170, 170)));
}

void PaintRivets(Painter& p, float w, float h) {
  for (float x : {6.f, w - 6.f})
    for (float y : {6.f, h - 6.f}) {
      p.FillCircle(x, y, 2.6f, kSteelLight);
      p.StrokeCircle(x, y, 2.6f, 1.f, kSteelDark);
    }
}

/// The block's look over its cover: 0 a plain bevel, 1 a riveted steel frame (two hits), 2 that
/// frame cracked.
void PaintBlock(Painter& p, int look) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const Color ink = Color::FromBytes(20, 20, 30);
  if (look == 0) {
    p.StrokeLine({4, 3}, {w - 4, 3}, 2.5f, Color(1.f, 1.f, 1.f, 0.7f));
    p.StrokeLine({3, 4}, {3, h - 4}, 2.5f, Color(1.f, 1.f, 1.f, 0.5f));
    p.StrokeLine({4, h - 2.5f}, {w - 4, h - 2.5f}, 2.5f, Color(0.f, 0.f, 0.f, 0.35f));
    p.StrokeLine({w - 2.5f, 4}, {w - 2.5f, h - 4}, 2.5f, Color(0.f, 0.f, 0.f, 0.3f));
    p.FillRoundRect(8, 6, w * 0.45f, h * 0.22f, 2.f, Color(1.f, 1.f, 1.f, 0.3f));
  } else {
    p.StrokeRoundRect(2.5f, 2.5f, w - 5.f, h - 5.f, 3.f, 5.f, kSteel);
    p.StrokeRoundRect(0.8f, 0.8f, w - 1.6f, h - 1.6f, 4.f, 1.4f, kSteelDark);
    PaintRivets(p, w, h);
    if (look == 2) {
      const Color crack = Color::FromBytes(30, 26, 30);
      p.StrokePolyline({{w * 0.18f, 3.f}, {w * 0.3f, h * 0.45f}, {w * 0.24f, h * 0.7f}, {w * 0.36f, h - 3.f}}, 2.f, crack);
      p.StrokePolyline({{w * 0.3f, h * 0.45f}, {w * 0.52f, h * 0.38f}, {w * 0.62f, h * 0.62f}, {w * 0.8f, h * 0.55f},
                        {w - 3.f, h * 0.3f}},
                       2.f, crack);
      p.StrokePolyline({{w * 0.62f, h * 0.62f}, {w * 0.66f, h - 3.f}}, 1.6f, crack);
    }
  }
  p.StrokeRoundRect(0.6f, 0.6f, w - 1.2f, h - 1.2f, 4.f, 1.2f, ink);
}

void RegisterSounds() {
  using namespace synth;
  // A crunch: the steel frame giving.
  RegisterSound("blockcrack",
                SoundRecipe()
                    .Add(Noise{.duration = 0.12f, .volume = 0.6f, .lowPassHz = 3000.f, .lowPassEndHz = 500.f, .seed = 33,
                               .envelope = {.attack = 0.001f, .decay = 0.06f, .sustain = 0.4f}})
                    .Add(Tone{.wave = Wave::Saw, .startHz = 220.f, .endHz = 110.f, .duration = 0.1f, .volume = 0.3f}));
  // A block popping.
  RegisterSound("block", SoundRecipe().Add(Tone{.wave = Wave::Triangle, .startHz = 620.f, .endHz = 1240.f,
                                                .duration = 0.09f, .volume = 0.45f}));
  // A rising fanfare.
  RegisterSound("levelclear", SoundRecipe().Add(Notes{.pattern = "C5 E5 G5 C6 - -", .wave = Wave::Square,
                                                      .stepSeconds = 0.09f, .volume = 0.35f, .duty = 0.25f}));
}

}  // namespace

void RegisterBreakoutArt() {
  RunOnce([] {
    const Vector2 centre{0.5f, 0.5f};
    RegisterPaintedSprite(kBackground, Px(kScreenWidth, kPpu), Px(kScreenHeight, kPpu), centre, kPpu, PaintBackground);
    const float ball = kBallRadius * 2.f;
    RegisterPaintedSprite(kBallSprite, Px(ball, 128.f), Px(ball, 128.f), centre, 128.f, [](Painter& p) {
      frame::PaintShinyBall(p, Color::FromBytes(255, 255, 255), Color::FromBytes(150, 160, 180),
                            Color::FromBytes(40, 44, 60));
    });
    RegisterPaintedSprite(kPaddleSprite, Px(kPaddleSize.x, kFinePpu), Px(kPaddleSize.y, kFinePpu), centre, kFinePpu,
                          PaintPaddle);
    RegisterPaintedSprite(kCoverSprite, Px(kBlockSize.x, kFinePpu), Px(kBlockSize.y, kFinePpu), centre, kFinePpu,
                          PaintCover);
    RegisterPaintedSheet(kBlockSheet, Px(kBlockSize.x, kFinePpu), Px(kBlockSize.y, kFinePpu), kBlockLooks, centre,
                         kFinePpu, PaintBlock);
    RegisterPaintedSprite(kMarkerSprite, Px(kMarkerSize, kFinePpu), Px(kMarkerSize, kFinePpu), centre, kFinePpu,
                          frame::PaintBallMarker);
    RegisterSounds();
  });
}

}  // namespace qv::breakout
