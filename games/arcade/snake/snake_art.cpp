// Snake's pictures, painted from recipes, and its sound: a walled kitchen garden whose 13 x 7 beds
// are checked in two greens inside a low brick wall, the head a teal drop with a pale snout and
// the eyes a separate pair that turns with it, the body rounded teal scales, and three fruits: a
// cherry pair, a lemon and a plum.
#include <cmath>
#include <string>

#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/arcade/snake/snake.h"
#include "games/arcade/snake/snake_content.h"

namespace qv::snake {

namespace {

constexpr float kPpu = kGamePixelsPerUnit;
// Density of the head, eyes, body and fruit pictures; the field alone uses the game's own kPpu. A
// part of kPartSize 0.6 comes to 0.6 * 96 = 57.6 pixels a side before Px makes a pixel count of
// it.
constexpr float kFinePpu = 96.f;


const Color kScale = Color::FromBytes(38, 170, 150);
const Color kScaleDark = Color::FromBytes(16, 96, 90);
const Color kInk = Color::FromBytes(12, 40, 36);

// Paints back to front: gravel over the whole picture, the beds on it, the wall last. Beds and
// wall take their pixels from ScreenColumn and ScreenRow, and the bed size from Snake::kBodyDist,
// so the picture has to keep to the same cells the snake steps on.
void PaintField(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // Gravel paths around the garden.
  p.FillRect(0, 0, w, h, Paint::Linear({0, 0}, {0, h}, Color::FromBytes(150, 132, 104), Color::FromBytes(120, 104, 80)));
  for (int i = 0; i < 260; ++i) {
    // The remainder wraps the multiples back into the picture, which scatters the pebbles without
    // a random source: the same picture comes out each time.
    const float x = std::fmod(static_cast<float>(i) * 53.7f, w), y = std::fmod(static_cast<float>(i) * 31.3f, h);
    p.FillCircle(x, y, 1.3f, Color(0.3f, 0.25f, 0.2f, 0.25f));
  }
  // The beds: one square per cell, checked.
  const float c = Snake::kBodyDist * kPpu;
  for (int i = Snake::kColumnsFrom; i < Snake::kColumnsTo; ++i)
    for (int j = Snake::kRowsFrom; j < Snake::kRowsTo; ++j) {
      const float cx = ScreenColumn(Snake::kBodyDist * static_cast<float>(i));
      const float cy = ScreenRow(Snake::kBodyDist * static_cast<float>(j));
      // Comparing with 0 also suits negative sums: the corner cell (-6, -3) gives -9 % 2 = -1,
      // which counts as odd.
      const Color g = (i + j) % 2 == 0 ? Color::FromBytes(120, 186, 80) : Color::FromBytes(98, 166, 66);
      p.FillRect(cx - c * 0.5f, cy - c * 0.5f, c, c, g);
    }
  // A low brick wall just outside the outer cells.
  const float left = ScreenColumn(-4.f) - c * 0.5f + 4.f, right = ScreenColumn(4.f) + c * 0.5f - 4.f;
  // The 4 and 2 repeat kFieldHalfWidth and kFieldHalfHeight and must change with them. The
  // outermost bed in a row ends at 3.75 + 0.3125 = 4.0625 units, the wall's inner edge lies at
  // 4.3125 less four pixels; for the rows it is 2.1875 against 2.3125 less four pixels.
  const float top = ScreenRow(2.f) - c * 0.5f + 4.f, bottom = ScreenRow(-2.f) + c * 0.5f - 4.f;
  const float t = 9.f;
  const Color brick = Color::FromBytes(176, 74, 52), mortar = Color::FromBytes(226, 200, 170);
  // Moved out by half the thickness, so the stroke fills the band from left - t to left and leaves
  // the beds uncovered.
  p.StrokeRect(left - t * 0.5f, top - t * 0.5f, right - left + t, bottom - top + t, t, brick);
  // Joints come every 14 pixels, those of the bottom wall half a brick later. The last of them may
  // pass `right` by less than 7 pixels, which still falls on the corner, as the wall is 9 thick.
  for (float x = left; x < right; x += 14.f) {
    p.StrokeLine({x, top - t}, {x, top}, 1.f, mortar);
    p.StrokeLine({x + 7.f, bottom}, {x + 7.f, bottom + t}, 1.f, mortar);
  }
  for (float y = top; y < bottom; y += 14.f) {
    p.StrokeLine({left - t, y}, {left, y}, 1.f, mortar);
    p.StrokeLine({right, y + 7.f}, {right + t, y + 7.f}, 1.f, mortar);
  }
  p.StrokeRect(left - t, top - t, right - left + 2.f * t, bottom - top + 2.f * t, 1.5f, Color::FromBytes(90, 30, 20));
}

// Like the other part painters it measures both axes by the width, so it needs the square canvas
// it is registered with. The inset of 2 pixels leaves a margin for the outline of the same width.
void PaintHead(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float c = w * 0.5f;
  p.FillRoundRect(2.f, 2.f, w - 4.f, w - 4.f, w * 0.38f,
                  Paint::Radial({c * 0.8f, c * 0.7f}, w * 0.7f, Color::FromBytes(90, 220, 190), kScaleDark));
  p.FillEllipse(c, c * 1.35f, c * 0.5f, c * 0.3f, Color(1.f, 1.f, 0.85f, 0.35f));
  p.Outline(2.f, kInk);
}

/// Looking left at rotation 0: two eyes near the left edge and a forked tongue past it.
void PaintEyes(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float c = w * 0.5f;
  // The tongue forks at x = 2 and its tips at x = -1 lie off the canvas, so the picture's edge
  // cuts them. Rotation 0 looks left because that is the heading a snake starts with.
  p.StrokePolyline({{c * 0.35f, c}, {2.f, c}, {-1.f, c * 0.85f}}, 2.f, Color::FromBytes(220, 40, 60));
  p.StrokeLine({2.f, c}, {-1.f, c * 1.15f}, 2.f, Color::FromBytes(220, 40, 60));
  for (float y : {c * 0.55f, c * 1.45f}) {
    p.FillCircle(c * 0.7f, y, c * 0.24f, Color::white());
    p.StrokeCircle(c * 0.7f, y, c * 0.24f, 1.5f, kInk);
    // The pupil sits 0.1c ahead of the white's centre to show the direction. It reaches 0.48c on
    // the left, just inside the white's edge at 0.46c.
    p.FillCircle(c * 0.6f, y, c * 0.12f, kInk);
  }
}

void PaintBody(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float c = w * 0.5f;
  p.FillCircle(c, c, c - 2.f, Paint::Radial({c * 0.8f, c * 0.7f}, c, Color::FromBytes(80, 206, 180), kScale));
  // The rings stand 0.35c apart but are 0.56c wide, so they overlap like scales.
  for (float dx : {-0.35f, 0.f, 0.35f})
    p.StrokeCircle(c + dx * c, c + 0.1f * c, c * 0.28f, 1.5f, Color(0.f, 0.25f, 0.2f, 0.35f));
  p.FillEllipse(c * 0.8f, c * 0.6f, c * 0.35f, c * 0.18f, Color(1.f, 1.f, 1.f, 0.3f));
  p.Outline(2.f, kInk);
}

void PaintCherry(Painter& p) {
  const float w = static_cast<float>(p.width());
  const Color stem = Color::FromBytes(70, 120, 40);
  // Painted before the cherries: both stems end at 0.62w, below the cherries' top at 0.48w, and
  // the fruit covers the ends.
  p.StrokePolyline({{w * 0.32f, w * 0.62f}, {w * 0.5f, w * 0.12f}, {w * 0.7f, w * 0.62f}}, 2.5f, stem);
  p.FillEllipse(w * 0.62f, w * 0.14f, w * 0.14f, w * 0.06f, Color::FromBytes(90, 170, 60));
  // With radius 0.2w around 0.3w and 0.7w the two cherries just touch in the middle, at 0.5w.
  for (float x : {0.3f, 0.7f}) {
    p.FillCircle(w * x, w * 0.68f, w * 0.2f,
                 Paint::Radial({w * (x - 0.06f), w * 0.62f}, w * 0.22f, Color::FromBytes(255, 90, 100), Color::FromBytes(160, 0, 30)));
    p.FillCircle(w * (x - 0.07f), w * 0.62f, w * 0.05f, Color(1.f, 1.f, 1.f, 0.8f));
  }
  p.Outline(2.f, Color::FromBytes(60, 10, 20));
}

void PaintLemon(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float c = w * 0.5f;
  p.FillEllipse(c, c, w * 0.42f, w * 0.3f, Paint::Radial({c * 0.8f, c * 0.8f}, w * 0.5f, Color::FromBytes(255, 250, 150),
                                                         Color::FromBytes(230, 190, 20)));
  // The tips reach 0.05w and 0.95w, while the ellipse ends at 0.08w and 0.92w, so 0.03w shows as a
  // nub on either side.
  p.FillCircle(w * 0.1f, c, w * 0.05f, Color::FromBytes(230, 190, 20));
  p.FillCircle(w * 0.9f, c, w * 0.05f, Color::FromBytes(230, 190, 20));
  p.FillEllipse(c * 0.8f, c * 0.75f, w * 0.12f, w * 0.05f, Color(1.f, 1.f, 1.f, 0.7f));
  p.Outline(2.f, Color::FromBytes(110, 80, 0));
}

void PaintPlum(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float c = w * 0.5f;
  p.FillCircle(c, c * 1.1f, w * 0.38f, Paint::Radial({c * 0.8f, c * 0.9f}, w * 0.45f, Color::FromBytes(190, 120, 230),
                                                      Color::FromBytes(80, 20, 120)));
  // The crease begins at 0.175w, just inside the plum's top edge at 0.17w.
  p.StrokeLine({c, c * 0.35f}, {c * 1.05f, c * 1.2f}, 1.5f, Color(0.2f, 0.f, 0.3f, 0.5f));
  p.FillEllipse(c * 1.25f, c * 0.3f, w * 0.14f, w * 0.06f, Color::FromBytes(90, 170, 60));
  p.FillCircle(c * 0.75f, c * 0.85f, w * 0.06f, Color(1.f, 1.f, 1.f, 0.7f));
  p.Outline(2.f, Color::FromBytes(40, 0, 60));
}

}  // namespace

void RegisterSnakeArt() {
  RunOnce([] {
    const Vector2 centre{0.5f, 0.5f};
    // PaintField works in screen pixels and sizes the beds by kPpu, so this canvas must cover the
    // whole screen at that same density.
    RegisterPaintedSprite(kBackground, Px(kScreenWidth, kPpu), Px(kScreenHeight, kPpu), centre, kPpu, PaintField);
    // At 0.6 units a part is a little smaller than its 0.625 cell, which leaves a thin gap between
    // neighbouring sections.
    const int s = Px(kPartSize, kFinePpu);
    RegisterPaintedSprite(kHeadSprite, s, s, centre, kFinePpu, PaintHead);
    RegisterPaintedSprite(kEyesSprite, s, s, centre, kFinePpu, PaintEyes);
    RegisterPaintedSprite(kBodySprite, s, s, centre, kFinePpu, PaintBody);
    // The last part of each fruit path must equal a name in kFruitNames, since BuildFruit puts its
    // sprite path together from the same folder and that name.
    RegisterPaintedSprite(std::string(kFruitSpriteFolder) + "Cherry", s, s, centre, kFinePpu, PaintCherry);
    RegisterPaintedSprite(std::string(kFruitSpriteFolder) + "Lemon", s, s, centre, kFinePpu, PaintLemon);
    RegisterPaintedSprite(std::string(kFruitSpriteFolder) + "Plum", s, s, centre, kFinePpu, PaintPlum);
    using namespace synth;
    // A gulp: a low wobble dropping in pitch.
    RegisterSound("gulp", SoundRecipe().Add(Tone{.wave = Wave::Sine, .startHz = 420.f, .endHz = 140.f, .duration = 0.16f,
                                                 .volume = 0.55f}));
  });
}

}  // namespace qv::snake
