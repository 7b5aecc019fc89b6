// Tanks' pictures, painted from recipes, and its sounds: a dusty olive field with a paler drive
// lane down the middle and old tread marks, stitched sandbag piles, tanks from above (dark treads,
// a hull and a turret painted pale so that each side tints its own), a glowing shell, and the
// health bar's frame and fill.
#include <cmath>

#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/arcade/tanks/tanks.h"
#include "games/arcade/tanks/tanks_content.h"

namespace qv::tanks {

namespace {

constexpr float kPpu = kGamePixelsPerUnit;
// The small parts get their own resolution: a sandbag pile of 0.5 x 0.95 units comes to about 48 x
// 91 pixels.
constexpr float kFinePpu = 96.f;


const Color kInk = Color::FromBytes(30, 30, 24);

// Painted from back to front, with y growing downwards. The lane and the tracks are translucent,
// so the ground and its tufts show through them.
void PaintGround(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillRect(0, 0, w, h, Paint::Linear({0, 0}, {0, h}, Color::FromBytes(132, 138, 84), Color::FromBytes(108, 116, 70)));
  // Scattered tufts and stones.
  for (int i = 0; i < 70; ++i) {
    // The scatter is computed, not random, so the picture comes out the same each time. Before
    // wrapping, i = 1 gives (137.5, 92.4) and i = 2 gives (275, 191); the squared term keeps the
    // heights from stepping evenly.
    const float x = std::fmod(static_cast<float>(i) * 137.5f, w);
    const float y = std::fmod(static_cast<float>(i) * 89.3f + static_cast<float>(i * i) * 3.1f, h);
    // One in three is a stone: of the 70 marks, 24 are stones and 46 are tufts.
    if (i % 3 == 0) {
      p.FillEllipse(x, y, 3.5f, 2.4f, Color::FromBytes(150, 146, 120));
    } else {
      p.StrokeLine({x, y}, {x - 2.f, y - 5.f}, 1.2f, Color::FromBytes(80, 100, 50));
      p.StrokeLine({x, y}, {x + 2.5f, y - 4.f}, 1.2f, Color::FromBytes(80, 100, 50));
    }
  }
  // The drive lane: packed dirt between two dashed edges, with tread marks along it.
  const float l = ScreenColumn(-Tanks::kDriveColumn), r = ScreenColumn(Tanks::kDriveColumn);
  // The edges come from kDriveColumn, the constant that Click tests taps against, so the painted
  // lane and the one that drives stay together when it changes.
  p.FillRect(l, 0, r - l, h, Color(0.85f, 0.75f, 0.55f, 0.35f));
  // Dashes of 12 pixels start 22 apart, which leaves gaps of about 10.
  for (float y = 4.f; y < h; y += 22.f) {
    p.StrokeLine({l, y}, {l, y + 12.f}, 2.f, Color(1.f, 0.95f, 0.8f, 0.55f));
    p.StrokeLine({r, y}, {r, y + 12.f}, 2.f, Color(1.f, 0.95f, 0.8f, 0.55f));
  }
  // The marks lie 0.3 units either side of the middle, roughly where the tank's treads run: half
  // its width, 0.39, less half a tread, about 0.09.
  const float c = ScreenColumn(0.f);
  for (const float off : {-0.3f * kPpu, 0.3f * kPpu})
    for (float y = 0.f; y < h; y += 8.f)
      p.FillRect(c + off - 5.f, y, 10.f, 3.f, Color(0.3f, 0.25f, 0.15f, 0.18f));
  // The enemies' columns, fainter tracks.
  for (const float x : {ScreenColumn(-Tanks::kEnemyX), ScreenColumn(Tanks::kEnemyX)})
    for (const float off : {-0.3f * kPpu, 0.3f * kPpu})
      for (float y = 0.f; y < h; y += 8.f) p.FillRect(x + off - 5.f, y, 10.f, 3.f, Color(0.3f, 0.25f, 0.15f, 0.12f));
}

void PaintSandbags(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // Bags laid in two staggered columns, each a pillow with a tied seam.
  const int rows = 4;
  // Two pixels stay free at the top and bottom, and the rest is shared by the rows: a height of 91
  // gives (91 - 4) / 4 = 21.75 for each.
  const float bh = (h - 4.f) / static_cast<float>(rows);
  for (int r = 0; r < rows; ++r) {
    const bool shifted = r % 2 == 1;
    for (int c = 0; c < 2; ++c) {
      const float bw = (w - 4.f) / 2.f;
      float x = 2.f + bw * static_cast<float>(c) + (shifted ? bw * 0.25f : 0.f);
      // In a shifted row both bags move a quarter of their width inwards. With a width of 48, bw
      // is 22 and the bags start at 7.5 and 18.5 instead of 2 and 24, so the right one overlaps
      // the left and neither leaves the sprite.
      if (shifted && c == 1) x -= bw * 0.5f;
      const float y = 2.f + bh * static_cast<float>(r);
      p.FillRoundRect(x, y, bw - 1.f, bh - 1.f, bh * 0.45f,
                      Paint::Linear({x, y}, {x, y + bh}, Color::FromBytes(222, 200, 150), Color::FromBytes(168, 142, 96)));
      p.StrokeRoundRect(x, y, bw - 1.f, bh - 1.f, bh * 0.45f, 1.6f, Color::FromBytes(90, 70, 40));
      p.StrokeLine({x + 4.f, y + bh * 0.5f}, {x + bw - 5.f, y + bh * 0.5f}, 1.f, Color::FromBytes(130, 104, 66));
    }
  }
}

void PaintTreads(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const float tw = w * 0.24f;
  // The two left edges mirror each other, a pixel in from either side of the sprite.
  for (const float x : {1.f, w - tw - 1.f}) {
    p.FillRoundRect(x, 1.f, tw, h - 2.f, 4.f, Color::FromBytes(52, 52, 48));
    for (float y = 4.f; y < h - 4.f; y += 6.f) p.FillRect(x + 2.f, y, tw - 4.f, 2.5f, Color::FromBytes(100, 100, 92));
    // Stroked after the links, so that they do not cut into the outline.
    p.StrokeRoundRect(x, 1.f, tw, h - 2.f, 4.f, 1.6f, kInk);
  }
}

// The details are translucent black or white, so they darken or lighten whichever tint the
// renderer puts on the hull.
void PaintHull(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillRoundRect(2.f, 2.f, w - 4.f, h - 4.f, 7.f,
                  Paint::Linear({0, 0}, {w, h}, Color::FromBytes(250, 250, 245), Color::FromBytes(178, 178, 170)));
  // A raised deck plate, two hatches and the front glacis.
  p.StrokeRoundRect(w * 0.18f, h * 0.2f, w * 0.64f, h * 0.6f, 5.f, 1.5f, Color(0.f, 0.f, 0.f, 0.3f));
  p.FillPolygon({{4.f, 6.f}, {w - 4.f, 6.f}, {w - 10.f, h * 0.14f}, {10.f, h * 0.14f}}, Color(1.f, 1.f, 1.f, 0.35f));
  p.FillCircle(w * 0.3f, h * 0.86f, 3.f, Color(0.f, 0.f, 0.f, 0.3f));
  p.FillCircle(w * 0.7f, h * 0.86f, 3.f, Color(0.f, 0.f, 0.f, 0.3f));
  p.Outline(2.f, kInk);
}

void PaintTurret(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // The pivot is measured from the bottom but the painter counts from the top, hence 1 - 0.2 = 0.8
  // of the height. The cupola has to be centred there, or the turret would wobble as it turns.
  const float cy = h * (1.f - kTurretPivotY);
  const float r = w * 0.44f;
  // The barrel up from the cupola, with a muzzle ring.
  p.FillRect(w * 0.4f, 3.f, w * 0.2f, cy - 3.f, Paint::Linear({w * 0.4f, 0}, {w * 0.6f, 0}, Color::FromBytes(200, 200, 192),
                                                                Color::FromBytes(250, 250, 245)));
  p.FillRect(w * 0.34f, 2.f, w * 0.32f, 6.f, Color::FromBytes(210, 210, 200));
  // Covers the barrel's lower end, so it must come after it.
  p.FillCircle(w * 0.5f, cy, r, Paint::Radial({w * 0.4f, cy - r * 0.3f}, r, Color::white(), Color::FromBytes(170, 170, 160)));
  p.FillCircle(w * 0.5f, cy + r * 0.1f, r * 0.35f, Color(0.f, 0.f, 0.f, 0.25f));
  p.Outline(2.f, kInk);
}

void PaintShell(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float c = w * 0.5f;
  // The radius stops a pixel short of the edge, and the gradient's centre sits up and left of the
  // middle as a highlight.
  p.FillCircle(c, c, c - 1.f, Paint::Radial({c * 0.8f, c * 0.8f}, c, Color::white(), Color::FromBytes(255, 210, 110)));
  p.Outline(1.5f, kInk);
}

void PaintBarBack(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillRoundRect(0.5f, 0.5f, w - 1.f, h - 1.f, 3.f, Color::FromBytes(120, 24, 24));
  p.StrokeRoundRect(0.5f, 0.5f, w - 1.f, h - 1.f, 3.f, 1.5f, kInk);
}

void PaintBarFill(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // Kept free of rounded corners and an outline, which would be distorted when ShowHealth squeezes
  // the sprite sideways.
  p.FillRect(0, 0, w, h, Paint::Linear({0, 0}, {0, h}, Color::FromBytes(140, 240, 110), Color::FromBytes(40, 170, 50)));
}

// Sounds are played by these names, so renaming one here means changing its PlaySound calls as
// well. The fixed noise seeds keep a sound the same from run to run.
void RegisterSounds() {
  using namespace synth;
  // The gun's thump.
  RegisterSound("shot", SoundRecipe()
                            .Add(Noise{.duration = 0.16f, .volume = 0.6f, .lowPassHz = 1800.f, .lowPassEndHz = 300.f, .seed = 7,
                                       .envelope = {.attack = 0.001f, .decay = 0.1f, .sustain = 0.2f}})
                            .Add(Tone{.wave = Wave::Sine, .startHz = 140.f, .endHz = 60.f, .duration = 0.14f, .volume = 0.5f}));
  // A dull thud into sand.
  RegisterSound("baghit", SoundRecipe().Add(Noise{.duration = 0.1f, .volume = 0.5f, .lowPassHz = 700.f, .lowPassEndHz = 200.f,
                                                  .seed = 19, .envelope = {.attack = 0.001f, .decay = 0.07f, .sustain = 0.1f}}));
  // A tank going up: a long rumbling crash.
  RegisterSound("explode", SoundRecipe()
                               .Add(Noise{.duration = 0.5f, .volume = 0.7f, .lowPassHz = 2400.f, .lowPassEndHz = 150.f, .seed = 41,
                                          .envelope = {.attack = 0.002f, .decay = 0.3f, .sustain = 0.3f}})
                               .Add(Tone{.wave = Wave::Saw, .startHz = 90.f, .endHz = 40.f, .duration = 0.4f, .volume = 0.3f}));
}

}  // namespace

void RegisterTanksArt() {
  RunOnce([] {
    const Vector2 centre{0.5f, 0.5f};
    RegisterPaintedSprite(kGroundSprite, Px(kScreenWidth, kPpu), Px(kScreenHeight, kPpu), centre, kPpu, PaintGround);
    RegisterPaintedSprite(kSandbagSprite, Px(kSandbagSize.x, kFinePpu), Px(kSandbagSize.y, kFinePpu), centre, kFinePpu,
                          PaintSandbags);
    RegisterPaintedSprite(kTreadsSprite, Px(kTreadsSize.x, kFinePpu), Px(kTreadsSize.y, kFinePpu), centre, kFinePpu, PaintTreads);
    RegisterPaintedSprite(kHullSprite, Px(kHullSize.x, kFinePpu), Px(kHullSize.y, kFinePpu), centre, kFinePpu, PaintHull);
    // The pivot must be the height PaintTurret centres the cupola on; both take it from
    // kTurretPivotY.
    RegisterPaintedSprite(kTurretSprite, Px(kTurretSize.x, kFinePpu), Px(kTurretSize.y, kFinePpu), {0.5f, kTurretPivotY},
                          kFinePpu, PaintTurret);
    const float shell = kShellRadius * 2.f;
    // Finer than the other parts, and still just about 31 pixels across: 0.24 * 128.
    RegisterPaintedSprite(kShellSprite, Px(shell, 128.f), Px(shell, 128.f), centre, 128.f, PaintShell);
    RegisterPaintedSprite(kBarBackSprite, Px(kBarSize.x, kFinePpu), Px(kBarSize.y, kFinePpu), centre, kFinePpu, PaintBarBack);
    // The pivot is on the left edge, so scaling moves the right end alone. The template puts that
    // edge at -0.4; at half scale the fill spans -0.4 to 0.
    RegisterPaintedSprite(kBarFillSprite, Px(kBarSize.x, kFinePpu), Px(kBarSize.y, kFinePpu), {0.f, 0.5f}, kFinePpu,
                          PaintBarFill);
    RegisterSounds();
  });
}

}  // namespace qv::tanks
