// Crossing's painted art: the road with its bike paths, three lanes and a zebra crossing; the walker
// standing and in two walking steps; the hearts; a bike, a car and a lorry drawn facing +x; and the
// edge alert shared with Earth Defence.
#include "games/starter/crossing/crossing_content.h"

#include "core/game/game_content.h"
#include "core/game/screen_geometry.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "engine/resources/resources.h"
#include "games/starter/crossing/crossing.h"

namespace qv::crossing {

namespace {

Color Rgb(int r, int g, int b, int a = 255) { return Color::FromBytes(r, g, b, a); }

constexpr float kPpu = kGamePixelsPerUnit;

// ---- The road: lane strips bounded by the tap bands, so a lane looks where a tap picks it.
constexpr int kRoadW = static_cast<int>(kScreenWidth * kPpu + 0.5f);
constexpr int kRoadH = static_cast<int>(kScreenHeight * kPpu + 0.5f);
constexpr float kPathBottom = -2.62f;  // lower edge of the bottom bike path
constexpr float kPathTop = 2.05f;      // upper edge of the top bike path
constexpr float kZebraHalfWidth = 0.62f;

void PaintPavement(Painter& p, float top, float bottom, bool grassAbove) {
  const float w = static_cast<float>(p.width());
  p.FillRect(0, top, w, bottom - top, Rgb(196, 196, 188));
  // Paving slabs.
  for (float x = 0; x < w; x += 24) p.StrokeLine({x, top}, {x, bottom}, 1.f, Rgb(170, 170, 162), LineCap::Butt);
  const float mid = (top + bottom) * 0.5f;
  p.StrokeLine({0, mid}, {w, mid}, 1.f, Rgb(170, 170, 162), LineCap::Butt);
  // The kerb toward the road.
  const float kerb = grassAbove ? bottom - 5 : top;
  p.FillRect(0, kerb, w, 5, Rgb(120, 120, 116));
}

void PaintGrass(Painter& p, float top, float bottom) {
  const float w = static_cast<float>(p.width());
  p.FillRect(0, top, w, bottom - top, Rgb(92, 178, 74));
  for (float x = 10; x < w; x += 46) {
    const float y = (top + bottom) * 0.5f;
    p.FillCircle(x, y, 7, Rgb(60, 140, 52));
    p.FillCircle(x + 8, y - 3, 6, Rgb(70, 155, 58));
    p.FillCircle(x + 23, y + 2, 2.5f, Rgb(250, 220, 60));
  }
}

void PaintBikePath(Painter& p, float top, float bottom) {
  const float w = static_cast<float>(p.width());
  p.FillRect(0, top, w, bottom - top, Rgb(196, 92, 72));
  // Dashed white edges and a bike mark at each side.
  for (float x = 4; x < w; x += 28) {
    p.StrokeLine({x, top + 3}, {x + 14, top + 3}, 2.f, Rgb(245, 235, 225), LineCap::Butt);
    p.StrokeLine({x, bottom - 3}, {x + 14, bottom - 3}, 2.f, Rgb(245, 235, 225), LineCap::Butt);
  }
  const float cy = (top + bottom) * 0.5f;
  for (float cx : {w * 0.2f, w * 0.8f}) {
    const Color mark = Rgb(245, 235, 225);
    p.StrokeCircle(cx - 9, cy + 4, 6, 2, mark);
    p.StrokeCircle(cx + 9, cy + 4, 6, 2, mark);
    p.StrokePolyline({{cx - 9, cy + 4}, {cx - 2, cy - 5}, {cx + 9, cy + 4}, {cx, cy + 4}, {cx - 2, cy - 5}}, 2.f,
                     mark);
  }
}

void PaintRoad(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const float pathTop = ScreenRow(kPathTop), pathBottom = ScreenRow(kPathBottom);
  const float band4 = ScreenRow(kTapBandFloors[3]), band0 = ScreenRow(kTapBandFloors[0]);

  PaintGrass(p, 0, pathTop - 38);
  PaintPavement(p, pathTop - 38, pathTop, true);
  PaintBikePath(p, pathTop, band4);
  // Three lanes of asphalt.
  p.FillRect(0, band4, w, band0 - band4, Paint::Linear({0, band4}, {0, band0}, Rgb(78, 80, 86), Rgb(64, 66, 72)));
  p.FillRect(0, band4, w, 3, Rgb(250, 250, 250));
  p.FillRect(0, band0 - 3, w, 3, Rgb(250, 250, 250));
  for (float y : {ScreenRow(kTapBandFloors[1]), ScreenRow(kTapBandFloors[2])})
    for (float x = 6; x < w; x += 40) p.StrokeLine({x, y}, {x + 22, y}, 3.f, Rgb(250, 250, 250), LineCap::Butt);
  // The zebra crossing the walker uses, across the three lanes.
  const float cx = w * 0.5f, half = kZebraHalfWidth * kPpu;
  p.FillRect(cx - half, band4 + 3, half * 2, band0 - band4 - 6, Rgb(70, 72, 78));
  for (float y = band4 + 7; y + 8 < band0 - 3; y += 15)
    p.FillRect(cx - half + 2, y, half * 2 - 4, 8, Rgb(238, 238, 230));
  PaintBikePath(p, band0, pathBottom);
  PaintPavement(p, pathBottom, pathBottom + 30, false);
  PaintGrass(p, pathBottom + 30, h);
}

// ---- The walker: a child in a yellow raincoat, front view, feet at the pivot.
constexpr int kWalkerW = 32, kWalkerH = 48;
constexpr float kWalkerFeet = 2.f;  // pixels below the feet

void PaintWalker(Painter& p, int step) {
  const Color skin = Rgb(250, 206, 170), coat = Rgb(255, 200, 30), coatDark = Rgb(214, 150, 10);
  const Color trousers = Rgb(40, 70, 150), shoe = Rgb(50, 40, 40), hair = Rgb(110, 60, 30);
  const float feet = kWalkerH - kWalkerFeet;
  // Legs: apart in turn while walking.
  const float leftLift = step == 1 ? 4.f : 0.f, rightLift = step == 2 ? 4.f : 0.f;
  p.FillRoundRect(10, 30, 5, feet - 30 - leftLift, 2, trousers);
  p.FillRoundRect(17, 30, 5, feet - 30 - rightLift, 2, trousers);
  p.FillRoundRect(8, feet - 4 - leftLift, 8, 4, 2, shoe);
  p.FillRoundRect(16, feet - 4 - rightLift, 8, 4, 2, shoe);
  // Coat and arms swinging against the legs.
  p.FillRoundRect(7, 15, 18, 18, 5, coat);
  p.FillRect(15.5f, 17, 1, 15, coatDark);
  const float leftArm = step == 2 ? -3.f : 0.f, rightArm = step == 1 ? -3.f : 0.f;
  p.FillRoundRect(3, 17 + leftArm, 5, 13, 2.5f, coat);
  p.FillRoundRect(24, 17 + rightArm, 5, 13, 2.5f, coat);
  p.FillCircle(5.5f, 30 + leftArm, 2.5f, skin);
  p.FillCircle(26.5f, 30 + rightArm, 2.5f, skin);
  // Head with hair and a face.
  p.FillCircle(16, 9, 7, skin);
  p.FillEllipse(16, 4.5f, 7.5f, 4, hair);
  p.FillCircle(13.5f, 9.5f, 1.1f, Rgb(40, 30, 30));
  p.FillCircle(18.5f, 9.5f, 1.1f, Rgb(40, 30, 30));
  p.StrokeLine({14, 12.5f}, {18, 12.5f}, 1.f, Rgb(190, 90, 80));
  p.Outline(1.5f, Rgb(50, 40, 30));
}

// ---- Hearts, painted white so that their tint is their colour.
constexpr int kHeartPx = 18;

// White: the game tints it.
constexpr HeartShape kHeart{.leftLobe = {5.5f, 6},
                            .rightLobe = {12.5f, 6},
                            .lobeRadius = 4.5f,
                            .baseY = 7.5f,
                            .baseLeft = 1.3f,
                            .baseRight = 16.7f,
                            .tip = {9, 16.5f},
                            .outlineWidth = 1.f,
                            .outlineColour = Color::FromBytes(120, 120, 120)};

// ---- Vehicles, facing +x, wheels on the pivot line.
constexpr int kBikeW = 52, kBikeH = 52;
constexpr int kCarW = 84, kCarH = 40;
constexpr int kLorryW = 132, kLorryH = 60;

void PaintWheel(Painter& p, float cx, float cy, float r) {
  p.FillCircle(cx, cy, r, Rgb(30, 30, 34));
  p.FillCircle(cx, cy, r * 0.45f, Rgb(190, 190, 196));
}

void PaintBike(Painter& p) {
  const float wy = kBikeH - 9;
  const Color frame = Rgb(0, 150, 200);
  p.StrokeCircle(11, wy, 8, 2.5f, Rgb(30, 30, 34));
  p.StrokeCircle(41, wy, 8, 2.5f, Rgb(30, 30, 34));
  p.StrokePolyline({{11, wy}, {22, wy - 12}, {36, wy - 12}, {41, wy}}, 2.5f, frame);
  p.StrokePolyline({{22, wy - 12}, {26, wy}, {36, wy - 12}}, 2.5f, frame);
  p.StrokeLine({36, wy - 12}, {38, wy - 18}, 2.5f, frame);
  p.StrokeLine({34, wy - 19}, {41, wy - 18}, 2.5f, Rgb(30, 30, 34));
  // The rider leaning over the bars, in a green jersey and helmet.
  p.StrokeLine({22, wy - 14}, {27, wy - 2}, 3.5f, Rgb(40, 60, 120));
  p.FillPolygon({{18, wy - 14}, {25, wy - 16}, {36, wy - 26}, {31, wy - 30}}, Rgb(60, 190, 80));
  p.StrokeLine({33, wy - 27}, {38, wy - 18}, 3.f, Rgb(250, 206, 170));
  p.FillCircle(35, wy - 32, 5, Rgb(250, 206, 170));
  p.FillEllipse(34, wy - 35, 6.5f, 3.5f, Rgb(40, 160, 60));
  p.Outline(1.5f, Rgb(30, 30, 34));
}

void PaintCar(Painter& p) {
  const Color body = Rgb(220, 40, 50), dark = Rgb(150, 20, 30), glass = Rgb(170, 220, 245);
  const float wy = kCarH - 8;
  // Body and cabin.
  p.FillRoundRect(3, 16, kCarW - 6, 16, 6, body);
  p.FillPolygon({{20, 17}, {28, 4}, {56, 4}, {66, 17}}, body);
  p.FillPolygon({{25, 16}, {31, 7}, {41, 7}, {41, 16}}, glass);
  p.FillPolygon({{44, 16}, {44, 7}, {54, 7}, {61, 16}}, glass);
  p.StrokeLine({3, 24}, {kCarW - 3.f, 24}, 1.5f, dark);
  // Head lamp at the front (+x), rear lamp at the back.
  p.FillRoundRect(kCarW - 8.f, 18, 5, 4, 2, Rgb(255, 240, 150));
  p.FillRoundRect(3, 18, 4, 4, 2, Rgb(255, 120, 60));
  PaintWheel(p, 20, wy, 7);
  PaintWheel(p, kCarW - 20.f, wy, 7);
  p.Outline(1.5f, Rgb(40, 20, 20));
}

void PaintLorry(Painter& p) {
  const float wy = kLorryH - 9;
  // The cargo box at the back, the cab at the front (+x).
  p.FillRoundRect(3, 4, 90, 42, 3, Paint::Linear({0, 4}, {0, 46}, Rgb(250, 250, 245), Rgb(215, 215, 210)));
  p.FillRect(8, 14, 80, 10, Rgb(255, 140, 0));
  p.FillRect(8, 26, 80, 4, Rgb(255, 140, 0));
  p.FillRoundRect(96, 14, 33, 32, 5, Rgb(40, 110, 200));
  p.FillPolygon({{108, 17}, {124, 17}, {128, 30}, {108, 30}}, Rgb(170, 220, 245));
  p.FillRoundRect(125, 36, 5, 5, 2, Rgb(255, 240, 150));
  p.FillRect(90, 44, 40, 4, Rgb(60, 60, 64));
  p.FillRect(3, 44, 90, 4, Rgb(60, 60, 64));
  PaintWheel(p, 20, wy, 8);
  PaintWheel(p, 40, wy, 8);
  PaintWheel(p, 114, wy, 8);
  p.Outline(1.5f, Rgb(30, 30, 40));
}

// ---- The edge alert: a warning sign with an exclamation mark.
constexpr int kAlertPx = 36;

void PaintAlert(Painter& p) {
  p.FillPolygon({{18, 3}, {33, 31}, {3, 31}}, Rgb(230, 40, 40));
  p.FillPolygon({{18, 9}, {28.5f, 28}, {7.5f, 28}}, Rgb(255, 220, 40));
  p.FillRoundRect(16.3f, 13, 3.4f, 9, 1.5f, Rgb(30, 30, 30));
  p.FillCircle(18, 25, 1.9f, Rgb(30, 30, 30));
  p.Outline(1.5f, Color::white());
}

void Register(const std::string& path, int w, int h, Vector2 pivot, PaintRecipe recipe) {
  RegisterPaintedSprite(path, w, h, pivot, kPpu, std::move(recipe));
}

}  // namespace

Vector2 WheelPivot(int heightPx, float pixelsBelow) { return {0.5f, pixelsBelow / static_cast<float>(heightPx)}; }

void RegisterCrossingArt() {
  Register(kRoadSprite, kRoadW, kRoadH, {0.5f, 0.5f}, PaintRoad);
  for (int step = 0; step < 3; ++step)
    Register(kWalkerSprites[static_cast<size_t>(step)], kWalkerW, kWalkerH, WheelPivot(kWalkerH, kWalkerFeet),
             [step](Painter& p) { PaintWalker(p, step); });
  Register(kHeartSprite, kHeartPx, kHeartPx, {0.5f, 0.5f}, [](Painter& p) { PaintHeart(p, kHeart); });
  Register(kBikeSprite, kBikeW, kBikeH, WheelPivot(kBikeH, 1.f), PaintBike);
  Register(kCarSprite, kCarW, kCarH, WheelPivot(kCarH, 1.f), PaintCar);
  Register(kLorrySprite, kLorryW, kLorryH, WheelPivot(kLorryH, 1.f), PaintLorry);
  if (!Resources::Has<Sprite>(kAlertSprite)) Register(kAlertSprite, kAlertPx, kAlertPx, {0.5f, 0.5f}, PaintAlert);
}

}  // namespace qv::crossing
