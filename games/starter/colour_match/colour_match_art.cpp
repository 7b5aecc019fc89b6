// Colour Match's pictures and sounds: a glossy square the game tints, the board's tray, a backdrop,
// the clock dial with its sweep, and the clear and reshuffle sounds.
#include "games/starter/colour_match/colour_match_content.h"

#include <cmath>

#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/paint/painted_sprite.h"
#include "engine/paint/painter.h"
#include "games/starter/colour_match/colour_match.h"

namespace qv {

namespace {

constexpr int kSquarePixels = 64;
constexpr float kSquarePixelsPerUnit = kSquarePixels / kSquareDrawn;
constexpr float kPanelPixelsPerUnit = kGamePixelsPerUnit;
constexpr float kBackdropPixelsPerUnit = 20.f;
constexpr int kDialPixels = 128;
constexpr float kDialPixelsPerUnit = kDialPixels / (kClockDiameter / 100.f + 0.3f);

// The square is near-white so that the tint gives its colour: a light face with a gloss on the
// upper half and a darker rim below, so each reads as a raised tile.
void PaintSquare(Painter& p) {
  const float s = static_cast<float>(kSquarePixels);
  p.FillRoundRect(1, 1, s - 2, s - 2, 11, Color(0.62f, 0.62f, 0.62f, 1.f));
  p.FillRoundRect(3, 2, s - 6, s - 8, 9, Paint::Linear({0, 0}, {0, s}, Color::white(), Color(0.86f, 0.86f, 0.86f, 1.f)));
  p.FillRoundRect(9, 6, s - 18, s * 0.36f, 7, Color(1.f, 1.f, 1.f, 0.55f));
  p.StrokeRoundRect(1.5f, 1.5f, s - 3, s - 3, 11, 2.f, Color(0.45f, 0.45f, 0.45f, 1.f));
}

void PaintPanel(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRoundRect(0, 0, w, h, 14, Color::FromBytes(24, 26, 58));
  p.FillRoundRect(4, 4, w - 8, h - 8, 11, Paint::Linear({0, 0}, {0, h}, Color::FromBytes(50, 54, 104),
                                                        Color::FromBytes(34, 36, 78)));
}

void PaintBackdrop(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRect(0, 0, w, h, Paint::Linear({0, 0}, {0, h}, Color::FromBytes(120, 86, 190), Color::FromBytes(66, 52, 128)));
  // Soft confetti of the four colours, faint, so the backdrop says "colours" without competing.
  const Color dots[4] = {Color::FromBytes(86, 101, 255, 60), Color::FromBytes(255, 66, 55, 60),
                         Color::FromBytes(255, 254, 103, 60), Color::FromBytes(120, 255, 119, 60)};
  for (int i = 0; i < 24; ++i) {
    const float x = static_cast<float>((i * 37) % 97) / 97.f * w;
    const float y = static_cast<float>((i * 53) % 89) / 89.f * h;
    p.FillCircle(x, y, 3.f + static_cast<float>(i % 3) * 2.f, dots[i % 4]);
  }
}

void PaintDial(Painter& p) {
  const float c = static_cast<float>(kDialPixels) * 0.5f;
  p.FillCircle(c, c, c - 2, Color::FromBytes(24, 26, 58));
  p.StrokeCircle(c, c, c - 4, 4, Color::FromBytes(235, 235, 255));
  p.FillCircle(c, c, c - 12, Color::FromBytes(60, 62, 110));
  // Tick marks of a clock face.
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 6.f;
    const Vector2 dir{std::sin(a), -std::cos(a)};
    p.StrokeLine({c + dir.x * (c - 12), c + dir.y * (c - 12)}, {c + dir.x * (c - 20), c + dir.y * (c - 20)}, 3,
                 Color::FromBytes(200, 200, 230));
  }
}

// The sweep of the clock: a disc the image fills part-way.
void PaintSweep(Painter& p) {
  const float c = static_cast<float>(p.width()) * 0.5f;
  p.FillCircle(c, c, c - 1, Paint::Radial({c * 0.8f, c * 0.7f}, c * 1.2f, Color::FromBytes(255, 226, 120),
                                          Color::FromBytes(255, 150, 40)));
}

}  // namespace

void RegisterColourMatchArt() {
  RunOnce([] {

    RegisterPaintedSprite(kSquareSpritePath, kSquarePixels, kSquarePixels, {0.5f, 0.5f}, kSquarePixelsPerUnit,
                          PaintSquare);
    RegisterPaintedSprite(kBoardSpritePath, static_cast<int>(kBoardPanelSize.x * kPanelPixelsPerUnit),
                          static_cast<int>(kBoardPanelSize.y * kPanelPixelsPerUnit), {0.5f, 0.5f}, kPanelPixelsPerUnit,
                          PaintPanel);
    RegisterPaintedSprite(kBackdropSpritePath, static_cast<int>(kScreenWidth * kBackdropPixelsPerUnit),
                          static_cast<int>(kScreenHeight * kBackdropPixelsPerUnit), {0.5f, 0.5f}, kBackdropPixelsPerUnit,
                          PaintBackdrop);
    RegisterPaintedSprite(kDialSpritePath, kDialPixels, kDialPixels, {0.5f, 0.5f}, kDialPixelsPerUnit, PaintDial);
    RegisterPaintedSprite(kSweepSpritePath, kDialPixels, kDialPixels, {0.5f, 0.5f}, kDialPixelsPerUnit, PaintSweep);

    using namespace synth;
    // A bright pop with a rising chime: squares cleared.
    RegisterSound("basicclick", SoundRecipe()
                                    .Add(Noise{.duration = 0.05f, .volume = 0.35f, .lowPassHz = 3000.f, .seed = 7})
                                    .Add(Notes{.pattern = "E5 G5 C6", .wave = Wave::Triangle, .stepSeconds = 0.05f,
                                               .volume = 0.45f},
                                         0.02f));
    // A tumbling run downward, then up: the board is shaken up.
    RegisterSound("reset", SoundRecipe().Add(Notes{.pattern = "C6 A5 F5 D5 . D5 F5 A5 C6", .wave = Wave::Square,
                                                   .stepSeconds = 0.07f, .volume = 0.3f, .duty = 0.3f}));
  });
}

}  // namespace qv
