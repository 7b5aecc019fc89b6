// Take Flight's pictures, painted from recipes, and its one sound: a pale sky that tiles top to
// bottom with far wisps and specks of birds, an orange songbird seen from above with its wings up
// and down, three slate storm clouds and a big one with a bolt under it, a mallard rising from
// below, the red alert sign, and the eggs of the bird's lives.
#include <cmath>
#include <string>
#include <vector>

#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "games/arcade/take_flight/take_flight_content.h"

namespace qv::take_flight {

namespace {

constexpr float kPpu = kGamePixelsPerUnit;
constexpr float kSmallPpu = 96.f;  // the eggs and the sign, painted finer than they are shown

using qv::Px;
int Px(float units) { return Px(units, kPpu); }

const Color kInk = Color::FromBytes(36, 40, 60);

// ---- The sky: nothing crosses the top or bottom edge, so two tiles join without a seam.
void PaintSky(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillRect(0, 0, w, h,
             Paint::Linear({0, 0}, {w, 0},
                           {{0.f, Color::FromBytes(118, 190, 236)},
                            {0.5f, Color::FromBytes(160, 215, 246)},
                            {1.f, Color::FromBytes(118, 190, 236)}}));
  // Far wisps, faint enough never to be taken for the storm clouds of a wave.
  struct Wisp {
    float x, y, rx, ry;
  };
  const Wisp wisps[] = {{0.18f, 0.08f, 60, 10}, {0.72f, 0.2f, 80, 12}, {0.3f, 0.36f, 70, 9}, {0.85f, 0.5f, 50, 8},
                        {0.15f, 0.62f, 90, 12}, {0.6f, 0.74f, 60, 10}, {0.4f, 0.9f, 75, 10}};
  for (const Wisp& s : wisps) {
    const Color white(1.f, 1.f, 1.f, 0.35f);
    p.FillEllipse(s.x * w, s.y * h, s.rx, s.ry, white);
    p.FillEllipse(s.x * w + s.rx * 0.35f, s.y * h - s.ry * 0.6f, s.rx * 0.5f, s.ry * 0.9f, white);
  }
  // Specks of far birds.
  const Color speck(0.2f, 0.3f, 0.45f, 0.45f);
  const Vector2 specks[] = {{0.1f, 0.28f}, {0.13f, 0.3f}, {0.78f, 0.42f}, {0.5f, 0.55f}, {0.53f, 0.57f}, {0.9f, 0.82f}};
  for (const Vector2 s : specks) {
    const Vector2 c{s.x * w, s.y * h};
    p.StrokePolyline({c + Vector2{-6.f, -3.f}, c, c + Vector2{6.f, -3.f}}, 1.6f, speck);
  }
}

// ---- The bird, from above, head up. Frame 0 wings raised and spread, frame 1 swept down.
void PaintBird(Painter& p, int frame) {
  const float w = static_cast<float>(p.width());
  const float cx = w * 0.5f;
  const Color body = Color::FromBytes(242, 140, 40);
  const Color wing = Color::FromBytes(200, 92, 30);
  const Color wingTip = Color::FromBytes(120, 60, 30);
  const float span = frame == 0 ? w * 0.48f : w * 0.36f;
  const float tipY = frame == 0 ? 12.f : 34.f;
  for (float side : {-1.f, 1.f}) {
    const std::vector<Vector2> shape{{cx + side * 6.f, 20.f},
                                     {cx + side * span, tipY},
                                     {cx + side * (span - 4.f), tipY + 8.f},
                                     {cx + side * 8.f, 34.f}};
    p.FillPolygon(shape, wing);
    p.StrokeLine({cx + side * (span - 10.f), tipY + 2.f}, {cx + side * (span - 1.f), tipY + 4.f}, 3.f, wingTip);
  }
  // Tail feathers, then the body and head.
  p.FillPolygon({{cx - 4.f, 36.f}, {cx - 9.f, 50.f}, {cx, 46.f}, {cx + 9.f, 50.f}, {cx + 4.f, 36.f}}, wing);
  p.FillEllipse(cx, 28.f, 8.5f, 13.f, body);
  p.FillCircle(cx, 14.f, 7.5f, body);
  p.FillPolygon({{cx - 3.f, 8.f}, {cx, 1.5f}, {cx + 3.f, 8.f}}, Color::FromBytes(255, 214, 60));
  p.FillCircle(cx - 3.5f, 12.f, 1.6f, kInk);
  p.FillCircle(cx + 3.5f, 12.f, 1.6f, kInk);
  p.FillEllipse(cx, 30.f, 4.f, 7.f, Color::FromBytes(255, 196, 120));
  p.Outline(1.6f, kInk);
}

// ---- Storm clouds: round heaps of puffs (they are turned at random, so no flat side), slate grey
// with a lighter crown and a dark rim, plainly in the way against the pale sky.
void PaintPuffs(Painter& p, const std::vector<Vector2>& centres, const std::vector<float>& radii) {
  const Color dark = Color::FromBytes(96, 104, 130);
  const Color mid = Color::FromBytes(138, 146, 170);
  const Color light = Color::FromBytes(188, 194, 214);
  for (size_t i = 0; i < centres.size(); ++i) p.FillCircle(centres[i].x, centres[i].y, radii[i], dark);
  for (size_t i = 0; i < centres.size(); ++i)
    p.FillCircle(centres[i].x - radii[i] * 0.12f, centres[i].y - radii[i] * 0.15f, radii[i] * 0.82f, mid);
  for (size_t i = 0; i < centres.size(); ++i)
    p.FillCircle(centres[i].x - radii[i] * 0.3f, centres[i].y - radii[i] * 0.35f, radii[i] * 0.4f, light);
  p.Outline(2.f, Color::FromBytes(52, 56, 80));
}

void PaintCloud(Painter& p, int kind) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const float cx = w * 0.5f, cy = h * 0.5f;
  switch (kind) {
    case 0:
      PaintPuffs(p, {{cx - 24, cy + 6}, {cx, cy - 8}, {cx + 24, cy + 4}, {cx, cy + 12}}, {18, 24, 19, 20});
      break;
    case 1:
      PaintPuffs(p, {{cx - 28, cy}, {cx - 8, cy - 14}, {cx + 14, cy - 10}, {cx + 30, cy + 6}, {cx, cy + 12}},
                 {15, 19, 18, 15, 20});
      break;
    default:
      PaintPuffs(p, {{cx - 20, cy - 6}, {cx + 18, cy - 8}, {cx - 14, cy + 14}, {cx + 16, cy + 12}, {cx, cy}},
                 {17, 18, 16, 17, 22});
      break;
  }
}

void PaintBolt(Painter& p, float x, float y, float s) {
  p.FillPolygon({{x, y},
                 {x + 10 * s, y},
                 {x + 5 * s, y + 9 * s},
                 {x + 11 * s, y + 9 * s},
                 {x - 2 * s, y + 26 * s},
                 {x + 2 * s, y + 13 * s},
                 {x - 4 * s, y + 13 * s}},
                Color::FromBytes(255, 220, 60));
}

void PaintBigCloud(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const float cy = h * 0.44f;
  std::vector<Vector2> centres;
  std::vector<float> radii;
  for (int i = 0; i < 7; ++i) {
    const float t = static_cast<float>(i) / 6.f;
    centres.push_back({w * (0.12f + 0.76f * t), cy + ((i % 2) == 0 ? 6.f : -8.f)});
    radii.push_back(i == 0 || i == 6 ? 22.f : 28.f);
  }
  centres.push_back({w * 0.5f, cy + 12.f});
  radii.push_back(30.f);
  PaintBolt(p, w * 0.3f, h * 0.7f, 0.9f);
  PaintBolt(p, w * 0.66f, h * 0.72f, 0.8f);
  PaintPuffs(p, centres, radii);
}

// ---- A mallard rising up the screen, seen from above: green head, brown back, grey wings.
void PaintDuck(Painter& p, int frame) {
  const float w = static_cast<float>(p.width());
  const float cx = w * 0.5f;
  const Color wing = Color::FromBytes(150, 150, 150);
  const Color speculum = Color::FromBytes(70, 90, 200);
  const float span = frame == 0 ? w * 0.47f : w * 0.34f;
  const float tipY = frame == 0 ? 16.f : 36.f;
  for (float side : {-1.f, 1.f}) {
    p.FillPolygon({{cx + side * 6.f, 22.f}, {cx + side * span, tipY}, {cx + side * (span - 5.f), tipY + 9.f},
                   {cx + side * 8.f, 38.f}},
                  wing);
    p.StrokeLine({cx + side * 10.f, 30.f}, {cx + side * (span * 0.6f), (tipY + 30.f) * 0.5f + 2.f}, 3.f, speculum);
  }
  p.FillEllipse(cx, 33.f, 9.f, 15.f, Color::FromBytes(130, 90, 60));
  p.FillRect(cx - 6.f, 21.f, 12.f, 2.5f, Color::FromBytes(250, 250, 250));  // the white collar
  p.FillCircle(cx, 15.f, 7.f, Color::FromBytes(40, 130, 70));
  p.FillRoundRect(cx - 3.5f, 3.f, 7.f, 8.f, 3.f, Color::FromBytes(250, 170, 40));
  p.FillCircle(cx - 3.5f, 14.f, 1.5f, kInk);
  p.FillCircle(cx + 3.5f, 14.f, 1.5f, kInk);
  p.FillPolygon({{cx - 4.f, 46.f}, {cx, 54.f}, {cx + 4.f, 46.f}}, Color::FromBytes(60, 50, 40));
  p.Outline(1.6f, kInk);
}

void PaintAlert(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const float m = 6.f;
  const std::vector<Vector2> tri{{w * 0.5f, m}, {w - m, h - m}, {m, h - m}};
  p.FillPolygon(tri, Color::FromBytes(230, 50, 40));
  p.StrokePolyline(tri, 5.f, Color::FromBytes(255, 240, 220), true);
  p.FillRoundRect(w * 0.5f - 5.f, h * 0.32f, 10.f, h * 0.32f, 4.f, Color::white());
  p.FillCircle(w * 0.5f, h * 0.76f, 5.5f, Color::white());
  p.Outline(2.f, Color::FromBytes(90, 20, 20));
}

void PaintEgg(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillEllipse(w * 0.5f, h * 0.55f, w * 0.42f, h * 0.42f,
                Paint::Radial({w * 0.4f, h * 0.4f}, w * 0.6f, Color::FromBytes(255, 252, 240),
                              Color::FromBytes(226, 212, 184)));
  p.FillEllipse(w * 0.5f, h * 0.38f, w * 0.3f, h * 0.3f, Color::FromBytes(252, 248, 236));
  const Color speck = Color::FromBytes(170, 130, 90);
  for (const Vector2 s : {Vector2{0.35f, 0.5f}, Vector2{0.6f, 0.62f}, Vector2{0.5f, 0.78f}, Vector2{0.66f, 0.4f}})
    p.FillCircle(s.x * w, s.y * h, 2.2f, speck);
  p.Outline(2.5f, Color::FromBytes(90, 70, 50));
}

void RegisterSounds() {
  using namespace synth;
  // Two nasal quacks.
  const Tone quack{.wave = Wave::Saw, .startHz = 520.f, .endHz = 300.f, .duration = 0.14f, .volume = 0.45f,
                   .vibratoHz = 30.f, .vibratoSemitones = 1.5f, .envelope = {.attack = 0.005f, .release = 0.05f}};
  RegisterSound("duck", SoundRecipe().Add(quack).Then(quack, 0.06f));
}

}  // namespace

void RegisterTakeFlightArt() {
  RunOnce([] {
    const Vector2 centre{0.5f, 0.5f};
    RegisterPaintedSprite(kSkySprite, Px(kSkySize.x), Px(kSkySize.y), centre, kPpu, PaintSky);
    RegisterPaintedSheet(kBirdSheet, Px(kBirdSize.x), Px(kBirdSize.y), kWingFrames, centre, kPpu, PaintBird);
    RegisterPaintedSheet(kCloudSheet, Px(kCloudSize.x), Px(kCloudSize.y), kCloudKinds, centre, kPpu, PaintCloud);
    RegisterPaintedSprite(kBigCloudSprite, Px(kBigCloudSize.x), Px(kBigCloudSize.y), centre, kPpu, PaintBigCloud);
    RegisterPaintedSheet(kDuckSheet, Px(kDuckSize.x), Px(kDuckSize.y), kWingFrames, centre, kPpu, PaintDuck);
    if (!Resources::Has<Sprite>(kAlertSprite))
      RegisterPaintedSprite(kAlertSprite, Px(kAlertSize.x, kSmallPpu), Px(kAlertSize.y, kSmallPpu), centre, kSmallPpu,
                            PaintAlert);
    RegisterPaintedSprite(kEggSprite, Px(kEggSize.x, kSmallPpu), Px(kEggSize.y, kSmallPpu), centre, kSmallPpu,
                          PaintEgg);
    RegisterSounds();
  });
}

}  // namespace qv::take_flight
