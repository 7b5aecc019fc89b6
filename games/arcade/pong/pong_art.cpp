// Pong's pictures, painted from recipes, and its sound (the paddles' "ping" is the games' shared one): a floodlit indoor court of deep teal with
// a dashed centre line and white side lines, framed by padded rails above and below and dark goal
// mouths at both ends; a glowing lemon ball; the player's paddle in warm orange, the computer's in
// cool violet; the serve arrow, white so the game can tint it; and the markers of points lost.
#include <cmath>

#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/arcade/pong/pong_content.h"
#include "games/frame/frame_art.h"

namespace qv::pong {

namespace {

constexpr float kPpu = kGamePixelsPerUnit;
constexpr float kFinePpu = 96.f;


void PaintCourt(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // The hall around the court: dark stands fading into the floodlights' glow.
  p.FillRect(0, 0, w, h, Paint::Linear({0, 0}, {0, h}, Color::FromBytes(22, 18, 38), Color::FromBytes(14, 12, 26)));
  for (float x = 20.f; x < w; x += 34.f) {
    p.FillCircle(x, ScreenRow(2.95f), 5.f, Color(1.f, 0.95f, 0.75f, 0.16f));
    p.FillCircle(x + 17.f, ScreenRow(-2.95f), 5.f, Color(1.f, 0.95f, 0.75f, 0.1f));
  }
  // The rails: padded bands in plum with a bright seam facing the court.
  const float railT = kWallThickness * kPpu;
  const float top = ScreenRow(kWallInner), bottom = ScreenRow(-kWallInner);
  for (float y : {top - railT, bottom}) {
    p.FillRoundRect(2.f, y, w - 4.f, railT, railT * 0.4f,
                    Paint::Linear({0, y}, {0, y + railT}, Color::FromBytes(168, 74, 128), Color::FromBytes(96, 34, 76)));
    for (float x = 18.f; x < w - 10.f; x += 36.f) p.FillCircle(x, y + railT * 0.5f, 2.f, Color(1.f, 0.85f, 0.95f, 0.6f));
  }
  p.StrokeLine({0, top - 1.f}, {w, top - 1.f}, 2.f, Color::FromBytes(255, 190, 225));
  p.StrokeLine({0, bottom + 1.f}, {w, bottom + 1.f}, 2.f, Color::FromBytes(255, 190, 225));
  // The court floor, lit in the middle.
  p.FillRect(0, top, w, bottom - top,
             Paint::Radial({w * 0.5f, (top + bottom) * 0.5f}, w * 0.55f, Color::FromBytes(26, 128, 128),
                           Color::FromBytes(12, 64, 78)));
  // Goal mouths at both ends, darker, with a red edge on the player's side.
  const float goalIn = ScreenColumn(kGoalInner) - ScreenColumn(0.f);
  p.FillRect(0, top, ScreenColumn(-kGoalInner), bottom - top, Color(0.f, 0.f, 0.f, 0.35f));
  p.FillRect(ScreenColumn(0.f) + goalIn, top, w - (ScreenColumn(0.f) + goalIn), bottom - top, Color(0.f, 0.f, 0.f, 0.35f));
  p.StrokeLine({ScreenColumn(-kGoalInner), top}, {ScreenColumn(-kGoalInner), bottom}, 2.f, Color(1.f, 0.4f, 0.4f, 0.7f));
  p.StrokeLine({ScreenColumn(kGoalInner), top}, {ScreenColumn(kGoalInner), bottom}, 2.f, Color(0.6f, 1.f, 0.7f, 0.6f));
  // The lines: a dashed centre line and a centre circle.
  const Color line(1.f, 1.f, 1.f, 0.55f);
  for (float y = top + 6.f; y < bottom - 4.f; y += 18.f) p.StrokeLine({w * 0.5f, y}, {w * 0.5f, y + 9.f}, 3.f, line);
  p.StrokeCircle(w * 0.5f, (top + bottom) * 0.5f, 0.55f * kPpu, 2.f, Color(1.f, 1.f, 1.f, 0.3f));
}

void PaintPaddle(Painter& p, Color light, Color dark, Color ink) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillRoundRect(1, 1, w - 2, h - 2, w * 0.45f, Paint::Linear({0, 0}, {w, 0}, light, dark));
  p.FillRoundRect(w * 0.22f, h * 0.1f, w * 0.22f, h * 0.8f, w * 0.1f, Color(1.f, 1.f, 1.f, 0.35f));
  for (float y = h * 0.3f; y < h * 0.75f; y += h * 0.2f) p.StrokeLine({3.f, y}, {w - 3.f, y}, 1.2f, Color(0.f, 0.f, 0.f, 0.25f));
  p.Outline(1.5f, ink);
}

/// Drawn pointing left from the ball: the shaft starts just clear of the ball and ends in a head.
void PaintArrow(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const float c = h * 0.5f;
  const float head = h * 1.1f;
  const float tail = w - kBallRadius * 1.6f * kFinePpu;
  p.FillRoundRect(head * 0.8f, c - h * 0.14f, tail - head * 0.8f, h * 0.28f, h * 0.12f, Color::white());
  p.FillPolygon({{2.f, c}, {head, 2.f}, {head, h - 2.f}}, Color::white());
  p.Outline(2.f, Color(0.1f, 0.1f, 0.1f, 0.9f));
}

void RegisterSounds() {
  using namespace synth;
  // A point won: a quick rising run with a bright top.
  RegisterSound("pongscore", SoundRecipe().Add(Notes{.pattern = "G4 C5 E5 G5 C6 -", .wave = Wave::Triangle,
                                                     .stepSeconds = 0.07f, .volume = 0.4f}));
}

}  // namespace

void RegisterPongArt() {
  RunOnce([] {
    const Vector2 centre{0.5f, 0.5f};
    RegisterPaintedSprite(kBackground, Px(kScreenWidth, kPpu), Px(kScreenHeight, kPpu), centre, kPpu, PaintCourt);
    const float ball = kBallRadius * 2.f;
    RegisterPaintedSprite(kBallSprite, Px(ball, 128.f), Px(ball, 128.f), centre, 128.f, [](Painter& p) {
      frame::PaintShinyBall(p, Color::FromBytes(255, 255, 220), Color::FromBytes(236, 200, 40),
                            Color::FromBytes(60, 44, 10));
    });
    const int pw = Px(kPaddleSize.x, kFinePpu), ph = Px(kPaddleSize.y, kFinePpu);
    RegisterPaintedSprite(kPlayerSprite, pw, ph, centre, kFinePpu, [](Painter& p) {
      PaintPaddle(p, Color::FromBytes(255, 196, 110), Color::FromBytes(226, 92, 36), Color::FromBytes(70, 26, 10));
    });
    RegisterPaintedSprite(kEnemySprite, pw, ph, centre, kFinePpu, [](Painter& p) {
      PaintPaddle(p, Color::FromBytes(196, 170, 255), Color::FromBytes(104, 64, 210), Color::FromBytes(30, 18, 70));
    });
    // The arrow's origin is its tail, at the ball.
    RegisterPaintedSprite(kArrowSprite, Px(kArrowSize.x, kFinePpu), Px(kArrowSize.y, kFinePpu), {1.f, 0.5f}, kFinePpu,
                          PaintArrow);
    RegisterPaintedSprite(kMarkerSprite, Px(kMarkerSize, kFinePpu), Px(kMarkerSize, kFinePpu), centre, kFinePpu,
                          frame::PaintBallMarker);
    RegisterSounds();
  });
}

}  // namespace qv::pong
