// PaperBoy's painted sprites (the street, seven houses and their doors, the paper boy on his
// bicycle, the waving customer, the newspaper, the life marker) and its own three sounds.
#include "games/starter/paperboy/paperboy_content.h"

#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/paint/painted_sprite.h"
#include "engine/paint/painter.h"

namespace qv::paperboy {

namespace {

constexpr float kPpu = kPixelsPerUnit;
constexpr int kBgPixelsPerUnit = 50;  // 480 x 360 pixels for the 9.6 x 7.2 screen

using qv::Px;
int Px(float units) { return Px(units, kPpu); }

const Color kOutline = Color::FromBytes(50, 40, 40);
const Color kSkin = Color::FromBytes(245, 200, 160);
const Color kGlass = Color::FromBytes(170, 220, 250);
const Color kTrim = Color::FromBytes(250, 250, 245);

void PaintBackground(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float u = static_cast<float>(kBgPixelsPerUnit);
  auto y = [&](float gameY) { return (3.6f - gameY) * u; };
  // Sky, sun, clouds.
  p.FillRect(0, 0, w, y(-0.7f), Paint::Linear({0, 0}, {0, y(-0.7f)}, Color::FromBytes(90, 170, 240),
                                              Color::FromBytes(200, 235, 255)));
  p.FillCircle(w - 60, 42, 26, Color::FromBytes(255, 230, 90));
  for (Vector2 c : {Vector2{70, 40}, Vector2{250, 28}, Vector2{390, 70}}) {
    p.FillEllipse(c.x, c.y, 30, 12, Color::white());
    p.FillEllipse(c.x - 14, c.y - 6, 16, 11, Color::white());
    p.FillEllipse(c.x + 12, c.y - 8, 18, 12, Color::white());
  }
  // Far hills behind the row of houses.
  p.FillEllipse(90, y(-0.2f), 170, 70, Color::FromBytes(120, 190, 110));
  p.FillEllipse(360, y(-0.3f), 200, 80, Color::FromBytes(100, 175, 100));
  // Front lawns, where delivered papers drop.
  p.FillRect(0, y(-0.7f), w, y(-1.1f) - y(-0.7f), Color::FromBytes(96, 180, 80));
  for (int i = 0; i < 40; ++i) {
    const float gx = 6.f + static_cast<float>(i) * 12.f;
    p.StrokeLine({gx, y(-1.05f)}, {gx + 3, y(-0.85f)}, 2.f, Color::FromBytes(70, 150, 60));
  }
  // The pavement with its slabs and the kerb.
  p.FillRect(0, y(-1.1f), w, y(-1.55f) - y(-1.1f), Color::FromBytes(200, 200, 195));
  for (int i = 0; i < 12; ++i) {
    const float sx = static_cast<float>(i) * 44.f;
    p.StrokeLine({sx, y(-1.1f)}, {sx, y(-1.55f)}, 1.5f, Color::FromBytes(160, 160, 155));
  }
  p.FillRect(0, y(-1.55f), w, 6, Color::FromBytes(150, 150, 150));
  // The road with its dashed middle line.
  p.FillRect(0, y(-1.55f) + 6, w, h - y(-1.55f) - 6, Color::FromBytes(80, 84, 92));
  for (int i = 0; i < 8; ++i)
    p.FillRoundRect(10.f + static_cast<float>(i) * 62.f, y(-2.45f), 34, 6, 3, Color::FromBytes(250, 240, 200));
}

void PaintWindow(Painter& p, float x, float y, float w, float h, Color frame) {
  p.FillRect(x - 2, y - 2, w + 4, h + 4, frame);
  p.FillRect(x, y, w, h, Paint::Linear({x, y}, {x + w, y + h}, Lighter(kGlass, 0.4f), kGlass));
  p.StrokeLine({x + w / 2, y}, {x + w / 2, y + h}, 2.f, frame, LineCap::Butt);
  p.StrokeLine({x, y + h / 2}, {x + w, y + h / 2}, 2.f, frame, LineCap::Butt);
}

const Color kPicket = Color::FromBytes(250, 250, 244);
const Color kPicketShade = Color::FromBytes(170, 170, 160);
const Color kHedge = Color::FromBytes(70, 150, 70);

/// The closed gate: white pickets on two rails, its hinge at the left. The same picture stands in
/// each garden (the "Door") and is painted into the copy of the next garden past a house's end.
void PaintGate(Painter& p, float x0, float bottom) {
  const float gw = kGateWidth * kPpu, gh = kGateHeight * kPpu;
  const float top = bottom - gh;
  p.FillRect(x0, top + gh * 0.3f, gw, 4.f, kPicket);
  p.FillRect(x0, top + gh * 0.7f, gw, 4.f, kPicket);
  for (int i = 0; i < 4; ++i) {
    const float px = x0 + 2.f + static_cast<float>(i) * (gw - 9.f) / 3.f;
    p.FillPolygon({{px, bottom}, {px, top + 5.f}, {px + 3.5f, top}, {px + 7.f, top + 5.f}, {px + 7.f, bottom}}, kPicket);
    p.StrokeLine({px + 7.f, bottom}, {px + 7.f, top + 5.f}, 1.f, kPicketShade, LineCap::Butt);
  }
  p.StrokeRect(x0 + 1.f, top + gh * 0.3f, gw - 2.f, gh * 0.4f + 4.f, 1.f, kPicketShade);
}

/// The front garden from `x0`: a hedge behind a low white fence, a stone path to the gate. The gate
/// itself is painted only where the copy stands in for the next house's.
void PaintGarden(Painter& p, float x0, float h, bool withGate) {
  const float gw = kGardenWidth * kPpu, fence = kFenceHeight * kPpu;
  const float gateLeft = x0 + kGateX * kPpu, gateRight = gateLeft + kGateWidth * kPpu;
  // The hedge on both sides of the gate.
  p.FillRoundRect(x0 + 2.f, h - fence - 10.f, gateLeft - x0 - 3.f, fence + 4.f, 6.f, kHedge);
  p.FillRoundRect(gateRight + 1.f, h - fence - 10.f, x0 + gw - gateRight - 3.f, fence + 4.f, 6.f, kHedge);
  for (float px = x0 + 3.f; px < x0 + gw - 6.f; px += 9.f) {
    if (px + 6.f > gateLeft && px < gateRight) continue;  // the gap the gate fills
    p.FillRect(px, h - fence, 6.f, fence, kPicket);
    p.StrokeLine({px + 6.f, h - fence}, {px + 6.f, h}, 1.f, kPicketShade, LineCap::Butt);
  }
  p.FillRect(x0, h - fence * 0.7f, gateLeft - x0, 3.f, kPicket);
  p.FillRect(gateRight, h - fence * 0.7f, x0 + gw - gateRight, 3.f, kPicket);
  p.FillRect(gateLeft + 3.f, h - 5.f, gateRight - gateLeft - 6.f, 5.f, Color::FromBytes(196, 190, 178));  // the path
  if (withGate) PaintGate(p, gateLeft, h);
}

/// A house's picture: its garden, the house, and past its end the copy of the next garden.
void PaintHouse(Painter& p, const HouseShape& s) {
  const float h = static_cast<float>(p.height());
  const float x0 = kGardenWidth * kPpu, w = s.width * kPpu, x1 = x0 + w;
  const float roofH = s.roofHeight * kPpu;
  const float wallTop = roofH;
  PaintGarden(p, 0.f, h, false);
  PaintGarden(p, x1, h, true);
  // The wall, with a darker line at each end so neighbours stay apart.
  p.FillRect(x0, wallTop, w, h - wallTop, Paint::Linear({x0, wallTop}, {x0, h}, Lighter(s.wall, 0.15f), s.wall));
  p.FillRect(x0, wallTop, 3, h - wallTop, Darker(s.wall, 0.75f));
  p.FillRect(x1 - 3, wallTop, 3, h - wallTop, Darker(s.wall, 0.75f));
  p.FillRect(x0, h - 6, w, 6, Darker(s.wall, 0.6f));  // the plinth
  if (s.flatRoof) {
    p.FillRect(x0, wallTop - 10, w, 12, s.roof);
    p.FillRect(x0 + w * 0.7f, wallTop - roofH + 4, 14, roofH - 12, Darker(s.roof, 0.8f));  // chimney
    p.FillRect(x0 + w * 0.7f - 2, wallTop - roofH + 2, 18, 5, Darker(s.roof, 0.6f));
  } else {
    p.FillPolygon({{x0, wallTop + 2}, {x0 + w * 0.5f, 1}, {x1, wallTop + 2}}, s.roof);
    p.StrokePolyline({{x0 + 1, wallTop + 1}, {x0 + w * 0.5f, 2}, {x1 - 1, wallTop + 1}}, 3.f, Darker(s.roof, 0.6f));
    // Roof tiles.
    for (int i = 1; i < 4; ++i) {
      const float ty = wallTop * static_cast<float>(i) / 4.f + 1.f;
      const float half = w * 0.5f * (ty / wallTop);
      p.StrokeLine({x0 + w * 0.5f - half + 2, ty}, {x0 + w * 0.5f + half - 2, ty}, 1.5f, Darker(s.roof, 0.8f),
                   LineCap::Butt);
    }
    // An attic window.
    p.FillCircle(x0 + w * 0.5f, wallTop * 0.62f, 7, kTrim);
    p.FillCircle(x0 + w * 0.5f, wallTop * 0.62f, 5, kGlass);
  }
  // The front door, closed, framed, with a step: the customer comes out to her gate.
  const float dx = x0 + s.doorX * kPpu, dw = kDoorWidth * kPpu, dh = kDoorHeight * kPpu;
  p.FillRect(dx - 3, h - dh - 3, dw + 6, dh + 3, kTrim);
  p.FillRect(dx, h - dh, dw, dh, s.door);
  p.StrokeRect(dx + 1, h - dh + 1, dw - 2, dh - 2, 2.f, Darker(s.door, 0.6f));
  p.StrokeRect(dx + 6, h - dh + 6, dw - 12, dh * 0.4f, 2.f, Darker(s.door, 0.75f));
  p.FillCircle(dx + dw - 7, h - dh * 0.48f, 3, Color::FromBytes(250, 210, 60));
  p.FillRect(dx - 6, h - 5, dw + 12, 5, Color::FromBytes(170, 170, 165));
  // Windows: one on each side of the door downstairs where there is room, a row upstairs.
  const float ww = 0.55f * kPpu, wh = 0.6f * kPpu;
  const float downY = h - 1.05f * kPpu;
  if (dx - x0 > ww + 12) PaintWindow(p, x0 + (dx - x0 - ww) * 0.5f, downY, ww, wh, kTrim);
  if (x1 - (dx + dw) > ww + 12) PaintWindow(p, dx + dw + (x1 - dx - dw - ww) * 0.5f, downY, ww, wh, kTrim);
  if (s.wallHeight >= 1.9f) {
    const float upY = wallTop + 0.2f * kPpu;
    const int count = w > 2.6f * kPpu ? 3 : 2;
    for (int i = 0; i < count; ++i) {
      const float cx = x0 + w * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
      PaintWindow(p, cx - ww * 0.5f, upY, ww, wh * 0.9f, kTrim);
    }
  }
}

void PaintBike(Painter& p) {
  const Color frame = Color::FromBytes(40, 150, 220);
  const Color tyre = Color::FromBytes(35, 35, 40);
  const Vector2 rear{18, 33}, front{66, 33}, crank{40, 33}, seat{34, 15}, head{60, 12};
  for (Vector2 c : {rear, front}) {
    p.StrokeCircle(c.x, c.y, 12.5f, 4.f, tyre);
    for (int i = 0; i < 6; ++i) {
      const float a = static_cast<float>(i) * 3.14159265f / 3.f;
      p.StrokeLine(c, {c.x + 11 * std::cos(a), c.y + 11 * std::sin(a)}, 1.f, Color::FromBytes(200, 200, 200));
    }
    p.FillCircle(c.x, c.y, 2.5f, Color::FromBytes(200, 200, 200));
  }
  p.StrokePolyline({rear, seat, crank, rear}, 3.f, frame, true);
  p.StrokePolyline({seat, head, crank}, 3.f, frame);
  p.StrokeLine(head, front, 3.f, frame);
  p.StrokeLine({head.x - 4, head.y - 4}, {head.x + 4, head.y - 6}, 3.f, kOutline);  // handlebar
  p.FillRoundRect(seat.x - 7, seat.y - 3, 14, 4, 2, kOutline);                   // saddle
  p.FillCircle(crank.x, crank.y, 4, Color::FromBytes(120, 120, 120));
  // The newspaper bag on the rear rack.
  p.FillRoundRect(4, 12, 20, 14, 3, Color::FromBytes(240, 150, 40));
  p.FillRect(6, 9, 4, 6, Color::FromBytes(245, 245, 240));
  p.FillRect(12, 8, 4, 7, Color::FromBytes(245, 245, 240));
  p.FillRect(18, 10, 4, 5, Color::FromBytes(245, 245, 240));
  p.StrokeRoundRect(4, 12, 20, 14, 3, 1.5f, Darker(Color::FromBytes(240, 150, 40), 0.6f));
}

void PaintBoy(Painter& p) {
  const Color shirt = Color::FromBytes(230, 50, 50);
  const Color jeans = Color::FromBytes(50, 80, 160);
  const Color cap = Color::FromBytes(30, 90, 200);
  // Legs from the hip (20, 42) to the pedal below and ahead.
  p.StrokePolyline({{19, 42}, {27, 50}, {24, 61}}, 6.f, jeans);
  p.FillRoundRect(22, 59, 8, 4, 2, kOutline);
  p.FillRoundRect(11, 34, 16, 10, 4, jeans);
  // Torso and head with a cap whose brim faces the way he rides.
  p.FillRoundRect(12, 18, 16, 22, 5, shirt);
  p.FillRect(12, 26, 16, 3, Color::white());
  p.FillCircle(20, 11, 8.5f, kSkin);
  p.FillCircle(24, 10, 1.5f, kOutline);
  p.FillEllipse(16, 5, 9, 4.5f, cap);
  p.FillRoundRect(20, 4, 12, 3.5f, 1.5f, Darker(cap, 0.8f));
  p.Outline(1.5f, kOutline);
}

void PaintArm(Painter& p, Color sleeve) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.StrokeLine({w / 2, 3}, {w / 2, h * 0.55f}, 6.f, sleeve);
  p.StrokeLine({w / 2, h * 0.55f}, {w / 2, h - 6}, 4.5f, kSkin);
  p.FillCircle(w / 2, h - 4, 3.5f, kSkin);
  p.Outline(1.2f, kOutline);
}

void PaintWaver(Painter& p) {
  const Color dress = Color::FromBytes(150, 80, 200);
  const Color hair = Color::FromBytes(120, 70, 30);
  // Legs, dress, the arm that hangs, the head with its hair.
  p.StrokeLine({14, 48}, {14, 60}, 4.f, kSkin);
  p.StrokeLine({22, 48}, {22, 60}, 4.f, kSkin);
  p.FillRoundRect(10, 58, 7, 4, 2, kOutline);
  p.FillRoundRect(19, 58, 7, 4, 2, kOutline);
  p.FillPolygon({{11, 22}, {25, 22}, {30, 50}, {6, 50}}, dress);
  p.StrokeLine({11, 24}, {7, 40}, 4.f, kSkin);
  p.FillEllipse(18, 12, 10, 10, hair);
  p.FillCircle(18, 13, 7.5f, kSkin);
  p.FillEllipse(18, 7, 8, 3.5f, hair);
  p.FillCircle(15.5f, 13, 1.2f, kOutline);
  p.FillCircle(20.5f, 13, 1.2f, kOutline);
  p.StrokeLine({15.5f, 17}, {20.5f, 17}, 1.2f, kOutline);
  p.Outline(1.5f, kOutline);
}

void PaintNewspaper(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRoundRect(1, 1, w - 2, h - 2, (h - 2) / 2, Paint::Linear({0, 0}, {0, h}, Color::white(),
                                                                 Color::FromBytes(210, 210, 200)));
  for (int i = 0; i < 3; ++i) {
    const float ly = 4.f + static_cast<float>(i) * 3.f;
    p.StrokeLine({4, ly}, {w * 0.4f, ly}, 1.f, Color::FromBytes(120, 120, 120));
    p.StrokeLine({w * 0.6f, ly}, {w - 4, ly}, 1.f, Color::FromBytes(120, 120, 120));
  }
  p.FillRect(w * 0.45f, 1, 4, h - 2, Color::FromBytes(220, 40, 40));  // the rubber band
  p.StrokeRoundRect(1, 1, w - 2, h - 2, (h - 2) / 2, 1.5f, Color::FromBytes(90, 90, 90));
}

void PaintLife(Painter& p) {
  const Color red = Color::FromBytes(232, 40, 60);
  p.FillCircle(8, 8, 6, red);
  p.FillCircle(18, 8, 6, red);
  p.FillPolygon({{2.5f, 10}, {23.5f, 10}, {13, 22}}, red);
  p.FillEllipse(7, 6, 2.5f, 2, Lighter(red, 0.6f));
  p.Outline(1.5f, Color::white());
}

}  // namespace

void RegisterPaperBoyArt() {
  RunOnce([] {
    RegisterPaintedSprite("Sprites/PaperBoy/Background", 480, 360, {0.5f, 0.5f}, static_cast<float>(kBgPixelsPerUnit),
                          PaintBackground);
    for (size_t i = 0; i < kHouseShapes.size(); ++i) {
      const HouseShape s = kHouseShapes[i];
      const std::string n = std::to_string(i + 1);
      RegisterPaintedSprite("Sprites/PaperBoy/House" + n, Px(HouseLength(s) + kGardenWidth),
                            Px(s.wallHeight + s.roofHeight), {0.f, 0.f}, kPpu, [s](Painter& p) { PaintHouse(p, s); });
      // Each house's gate; the same picture for all, so a garden's copy matches any next house.
      RegisterPaintedSprite("Sprites/PaperBoy/Door" + n, Px(kGateWidth), Px(kGateHeight), {0.f, 0.f}, kPpu,
                            [](Painter& p) { PaintGate(p, 0.f, static_cast<float>(p.height())); });
    }
    RegisterPaintedSprite("Sprites/PaperBoy/Bike", Px(kBikeSize.x), Px(kBikeSize.y), {0.5f, 0.f}, kPpu, PaintBike);
    // The boy's pivot is his hip on the saddle.
    RegisterPaintedSprite("Sprites/PaperBoy/Boy", 40, 64, {0.5f, 22.f / 64.f}, kPpu, PaintBoy);
    RegisterPaintedSprite("Sprites/PaperBoy/BoyArm", 12, 28, {0.5f, 0.9f}, kPpu,
                          [](Painter& p) { PaintArm(p, Color::FromBytes(230, 50, 50)); });
    RegisterPaintedSprite("Sprites/PaperBoy/Waver", 36, 62, {0.5f, 0.f}, kPpu, PaintWaver);
    RegisterPaintedSprite("Sprites/PaperBoy/WaverArm", 10, 26, {0.5f, 0.9f}, kPpu,
                          [](Painter& p) { PaintArm(p, Color::FromBytes(150, 80, 200)); });
    RegisterPaintedSprite("Sprites/PaperBoy/Newspaper", 28, 14, {0.5f, 0.5f}, kPpu, PaintNewspaper);
    RegisterPaintedSprite("Sprites/PaperBoy/Life", 26, 24, {0.5f, 0.5f}, kPpu, PaintLife);
  });
}

void RegisterPaperBoySounds() {
  RunOnce([] {
    using namespace synth;
    RegisterSound("throw", SoundRecipe().Add(Noise{.duration = 0.18f, .volume = 0.5f, .lowPassHz = 700.f,
                                                   .lowPassEndHz = 3500.f, .seed = 7}));
    RegisterSound("delivered", SoundRecipe()
                                   .Add(Noise{.duration = 0.06f, .volume = 0.5f, .lowPassHz = 400.f, .seed = 3})
                                   .Add(Notes{.pattern = "E5 G5 C6 -", .wave = Wave::Triangle, .stepSeconds = 0.08f},
                                        0.05f));
    RegisterSound("attentionwhistle",
                  SoundRecipe()
                      .Add(Tone{.wave = Wave::Sine, .startHz = 1400.f, .endHz = 2400.f, .duration = 0.14f, .volume = 0.4f})
                      .Add(Tone{.wave = Wave::Sine, .startHz = 1300.f, .endHz = 2600.f, .duration = 0.3f, .volume = 0.4f,
                                .vibratoHz = 9.f, .vibratoSemitones = 0.3f},
                           0.2f));
  });
}

}  // namespace qv::paperboy
