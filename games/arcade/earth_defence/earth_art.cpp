// Earth Defence's pictures, painted from recipes, and its sounds: deep space with stars and a
// faint nebula, the Earth (blue seas, green and sand lands of our own shapes, white clouds) and six
// looks of cracks growing across it, a lumpy cratered rock, a white rocket with red fins and a
// flame, a round blast, the red and yellow edge alert, and the reload bar with its frame.
#include <cmath>

#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/arcade/earth_defence/earth_content.h"
#include "games/frame/frame_art.h"

namespace qv::earth {

namespace {

// The backdrop is painted at the game's own density and the small parts at the finer one. Each
// registration below passes the same density to Px and as its own argument, so a part keeps its
// size in units if the density changes.
constexpr float kPpu = kGamePixelsPerUnit;
constexpr float kFinePpu = 96.f;


const Color kInk = Color::FromBytes(14, 16, 30);

void PaintSpace(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillRect(0, 0, w, h, Paint::Linear({0, 0}, {w, h}, Color::FromBytes(8, 10, 28), Color::FromBytes(24, 12, 44)));
  p.FillEllipse(w * 0.78f, h * 0.25f, w * 0.25f, h * 0.16f, Color(0.6f, 0.3f, 0.8f, 0.12f));
  p.FillEllipse(w * 0.2f, h * 0.8f, w * 0.2f, h * 0.12f, Color(0.2f, 0.5f, 0.8f, 0.1f));
  // The stars are placed by arithmetic and not drawn at random, so the sky is the same on each
  // run. The wrap keeps them on the canvas, and the squared term in y breaks up the straight
  // slanted rows that two plain multiples would give.
  for (int i = 0; i < 110; ++i) {
    const float x = std::fmod(static_cast<float>(i) * 163.7f, w);
    const float y = std::fmod(static_cast<float>(i) * 71.3f + static_cast<float>(i * i) * 2.3f, h);
    // Each ninth star is larger and each fourth is brighter; stars 0, 36, 72 and 108 are both.
    p.FillCircle(x, y, i % 9 == 0 ? 1.7f : 0.9f, Color(1.f, 1.f, 1.f, i % 4 == 0 ? 0.9f : 0.5f));
  }
}

// Everything is measured from the width alone, so the canvas must be square. At 1.6 units and 96
// pixels a unit it is about 154 pixels wide, which makes c about 77 and r about 75; the 2 pixels
// left over hold the air and the outline.
void PaintPlanet(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float c = w * 0.5f, r = c - 2.f;
  p.FillCircle(c, c, r, Paint::Radial({c * 0.75f, c * 0.7f}, r * 1.3f, Color::FromBytes(90, 170, 255), Color::FromBytes(20, 60, 160)));
  const Color land = Color::FromBytes(80, 170, 80), sand = Color::FromBytes(210, 190, 120);
  // Land, sand and clouds are given as fractions of r from the centre, with y growing downwards.
  // The farthest land corner, (0.55, 0.6), lies about 0.81 r out, so the land stays inside the
  // disc.
  p.FillPolygon({{c - r * 0.6f, c - r * 0.3f}, {c - r * 0.1f, c - r * 0.55f}, {c + r * 0.05f, c - r * 0.1f},
                 {c - r * 0.2f, c + r * 0.3f}, {c - r * 0.55f, c + r * 0.15f}},
                land);
  p.FillPolygon({{c + r * 0.3f, c + r * 0.1f}, {c + r * 0.7f, c + r * 0.2f}, {c + r * 0.55f, c + r * 0.6f},
                 {c + r * 0.25f, c + r * 0.5f}},
                land);
  p.FillEllipse(c + r * 0.45f, c + r * 0.35f, r * 0.12f, r * 0.08f, sand);
  p.FillEllipse(c - r * 0.35f, c - r * 0.15f, r * 0.1f, r * 0.07f, sand);
  p.FillEllipse(c + r * 0.1f, c - r * 0.6f, r * 0.35f, r * 0.07f, Color(1.f, 1.f, 1.f, 0.7f));
  p.FillEllipse(c - r * 0.1f, c + r * 0.65f, r * 0.3f, r * 0.06f, Color(1.f, 1.f, 1.f, 0.6f));
  p.StrokeCircle(c, c, r + 1.f, 3.f, Color(0.6f, 0.85f, 1.f, 0.5f));  // the air
  p.Outline(2.f, kInk);
}

/// Look k of six: the first k + 1 cracks of a set that spreads from the top left.
void PaintCracks(Painter& p, int look) {
  const float w = static_cast<float>(p.width());
  const float c = w * 0.5f, r = c - 4.f;
  const Color crack = Color::FromBytes(40, 20, 10);
  const std::vector<std::vector<Vector2>> lines = {
      {{-0.6f, -0.5f}, {-0.3f, -0.3f}, {-0.35f, 0.f}},
      {{-0.3f, -0.3f}, {0.f, -0.45f}, {0.2f, -0.7f}},
      {{-0.35f, 0.f}, {-0.1f, 0.2f}, {-0.2f, 0.55f}},
      {{0.f, -0.45f}, {0.3f, -0.2f}, {0.65f, -0.25f}},
      {{-0.1f, 0.2f}, {0.25f, 0.25f}, {0.5f, 0.55f}},
      {{0.3f, -0.2f}, {0.35f, 0.1f}, {0.75f, 0.2f}},
  };
  // Look 0 draws one crack, look 3 four and look 5 all six; the second test stops a larger look at
  // the end of the list. Each later crack starts on a point of an earlier one, so reordering the
  // list could leave a crack hanging loose.
  for (int k = 0; k <= look && k < static_cast<int>(lines.size()); ++k) {
    std::vector<Vector2> pts;
    for (const Vector2 v : lines[static_cast<size_t>(k)]) pts.push_back({c + v.x * r, c + v.y * r});
    // The wide dark stroke must come first, since the thin glowing one lies on top of it and
    // leaves a dark rim on both sides.
    p.StrokePolyline(pts, 3.f, crack);
    p.StrokePolyline(pts, 1.2f, Color::FromBytes(255, 140, 60));
  }
}

void PaintRock(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float c = w * 0.5f, r = c - 2.f;
  std::vector<Vector2> outline;
  // Eleven corners stand about 33 degrees apart. The factor k runs from 0.82 at corner 0 to nearly
  // 1 at corner 1 and cannot pass 1, so the lumps stay within r and off the canvas edge.
  for (int i = 0; i < 11; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / 11.f;
    const float k = 0.82f + 0.18f * std::fabs(std::sin(static_cast<float>(i) * 1.7f));
    outline.push_back({c + std::cos(a) * r * k, c + std::sin(a) * r * k});
  }
  p.FillPolygon(outline, Paint::Radial({c * 0.7f, c * 0.7f}, r * 1.4f, Color::FromBytes(190, 170, 150), Color::FromBytes(90, 76, 66)));
  p.FillCircle(c * 0.7f, c * 1.2f, r * 0.18f, Color(0.f, 0.f, 0.f, 0.25f));
  p.FillCircle(c * 1.3f, c * 0.8f, r * 0.14f, Color(0.f, 0.f, 0.f, 0.25f));
  p.FillCircle(c * 1.15f, c * 1.35f, r * 0.1f, Color(0.f, 0.f, 0.f, 0.25f));
  p.Outline(2.f, kInk);
}

// The nose points to the top of the canvas. Earth::SpawnRocket relies on this when it takes 90
// degrees off the flight angle, so a picture facing another way would fly askew.
void PaintRocket(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillPolygon({{w * 0.5f, h * 0.82f}, {w * 0.65f, h}, {w * 0.35f, h}}, Color::FromBytes(255, 190, 60));
  p.FillRoundRect(w * 0.3f, h * 0.15f, w * 0.4f, h * 0.65f, w * 0.15f, Color::FromBytes(245, 245, 250));
  p.FillPolygon({{w * 0.3f, h * 0.2f}, {w * 0.5f, 1.f}, {w * 0.7f, h * 0.2f}}, Color::FromBytes(220, 50, 60));
  p.FillPolygon({{w * 0.3f, h * 0.55f}, {2.f, h * 0.82f}, {w * 0.3f, h * 0.78f}}, Color::FromBytes(220, 50, 60));
  p.FillPolygon({{w * 0.7f, h * 0.55f}, {w - 2.f, h * 0.82f}, {w * 0.7f, h * 0.78f}}, Color::FromBytes(220, 50, 60));
  p.FillCircle(w * 0.5f, h * 0.38f, w * 0.1f, Color::FromBytes(80, 180, 255));
  p.Outline(1.5f, kInk);
}

void PaintBlast(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float c = w * 0.5f;
  // The colour fades to full transparency at radius c, one pixel beyond the circle's edge, which
  // gives the blast a soft rim; an outline would spoil it.
  p.FillCircle(c, c, c - 1.f, Paint::Radial({c, c}, c, Color(1.f, 1.f, 0.8f, 1.f), Color(1.f, 0.3f, 0.1f, 0.f)));
}

void PaintAlert(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillPolygon({{w * 0.5f, 3.f}, {w - 3.f, h - 4.f}, {3.f, h - 4.f}}, Color::FromBytes(255, 210, 40));
  p.StrokePolyline({{w * 0.5f, 3.f}, {w - 3.f, h - 4.f}, {3.f, h - 4.f}}, 3.f, Color::FromBytes(220, 40, 40), true);
  p.FillRoundRect(w * 0.45f, h * 0.3f, w * 0.1f, h * 0.35f, 2.f, kInk);
  p.FillCircle(w * 0.5f, h * 0.78f, w * 0.06f, kInk);
}

// The blast is filtered noise whose cutoff falls from 2600 to 180 Hz, over a sine that slides from
// 120 to 45 Hz and stops a tenth of a second sooner.
void RegisterSounds() {
  using namespace synth;
  // A rock bursting: a deep crackling blast.
  RegisterSound("explode", SoundRecipe()
                               .Add(Noise{.duration = 0.45f, .volume = 0.7f, .lowPassHz = 2600.f, .lowPassEndHz = 180.f,
                                          .seed = 71, .envelope = {.attack = 0.002f, .decay = 0.25f, .sustain = 0.3f}})
                               .Add(Tone{.wave = Wave::Sine, .startHz = 120.f, .endHz = 45.f, .duration = 0.35f, .volume = 0.4f}));
}

}  // namespace

// RunOnce makes repeated calls harmless: the sprites and sounds are registered the first time
// only.
void RegisterEarthArt() {
  RunOnce([] {
    const Vector2 centre{0.5f, 0.5f};
    RegisterPaintedSprite(kSpaceSprite, Px(kScreenWidth, kPpu), Px(kScreenHeight, kPpu), centre, kPpu, PaintSpace);
    const float planet = kEarthRadius * 2.f;
    RegisterPaintedSprite(kEarthSprite, Px(planet, kFinePpu), Px(planet, kFinePpu), centre, kFinePpu, PaintPlanet);
    // The cracks share the planet's size, density and pivot, so they line up when drawn over it.
    // PaintCracks runs once for each look, and Earth::UpdateDamage picks looks by index.
    RegisterPaintedSheet(kDamageSheet, Px(planet, kFinePpu), Px(planet, kFinePpu), kDamageLooks, centre, kFinePpu, PaintCracks);
    // The canvas is a tenth wider than the rock's diameter, 0.704 units against 0.64. After the
    // margin the lumps reach between about 0.27 and 0.33 units from the centre, close to the 0.32
    // radius.
    const float rock = kRockRadius * 2.2f;
    RegisterPaintedSprite(kRockSprite, Px(rock, kFinePpu), Px(rock, kFinePpu), centre, kFinePpu, PaintRock);
    RegisterPaintedSprite(kRocketSprite, Px(kRocketSize.x, kFinePpu), Px(kRocketSize.y, kFinePpu), centre, kFinePpu, PaintRocket);
    RegisterPaintedSprite(kBlastSprite, Px(kBlastSize, kFinePpu), Px(kBlastSize, kFinePpu), centre, kFinePpu, PaintBlast);
    RegisterPaintedSprite(kAlertSprite, Px(kAlertSize, kFinePpu), Px(kAlertSize, kFinePpu), centre, kFinePpu, PaintAlert);
    frame::RegisterReloadBarSprites(kBarSprite, kBarBackSprite, kBarBackSize, Color::FromBytes(16, 18, 40),
                                    Color::FromBytes(170, 190, 230));
    RegisterSounds();
  });
}

}  // namespace qv::earth
