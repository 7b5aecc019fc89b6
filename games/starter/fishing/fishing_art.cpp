// Fishing's painted art: a lake under a summer sky with a wooden jetty on the left, the fisher in
// hat and waders, his rod, a red-and-white float with its hook, a fish drawn facing +x, a boot, a
// can and a bottle, the rings of the life slots and the clock's dial; and its two splash sounds.
#include "games/starter/fishing/fishing_content.h"

#include <cmath>

#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "engine/paint/painter.h"
#include "games/starter/fishing/fishing.h"
#include "games/starter/fishing/rubbish.h"

namespace qv::fishing {

namespace {

Color Rgb(int r, int g, int b, int a = 255) { return Color::FromBytes(r, g, b, a); }

constexpr float kPpu = kGamePixelsPerUnit;

// ---- The lake, one screen in size.
constexpr int kLakeW = static_cast<int>(kScreenWidth * kPpu + 0.5f);
constexpr int kLakeH = static_cast<int>(kScreenHeight * kPpu + 0.5f);

void PaintLake(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float water = ScreenRow(kWaterLine);
  // Sky, sun, clouds and the far shore.
  p.FillRect(0, 0, w, water, Paint::Linear({0, 0}, {0, water}, Rgb(96, 176, 240), Rgb(205, 236, 255)));
  p.FillCircle(w - 150, 44, 24, Rgb(255, 232, 96));
  for (Vector2 c : {Vector2{210, 36}, Vector2{330, 64}, Vector2{120, 80}}) {
    p.FillEllipse(c.x, c.y, 28, 10, Color::white());
    p.FillEllipse(c.x - 12, c.y - 6, 15, 10, Color::white());
    p.FillEllipse(c.x + 11, c.y - 7, 17, 11, Color::white());
  }
  p.FillEllipse(w * 0.35f, water + 4, w * 0.3f, 26, Rgb(96, 168, 90));
  p.FillEllipse(w * 0.8f, water + 6, w * 0.32f, 34, Rgb(80, 150, 80));
  for (float x = 150; x < w; x += 38) {
    p.FillPolygon({{x, water - 44}, {x + 12, water - 6}, {x - 12, water - 6}}, Rgb(40, 110, 60));
    p.FillRect(x - 2, water - 8, 4, 8, Rgb(100, 70, 40));
  }
  // The water, darker with depth, with ripples; sand and weed on the bottom.
  const float sand = ScreenRow(-2.75f);
  p.FillRect(0, water, w, h - water, Paint::Linear({0, water}, {0, h}, Rgb(70, 160, 210), Rgb(20, 70, 130)));
  p.FillRect(0, water, w, 3, Rgb(220, 245, 255));
  for (float y = water + 18; y < sand - 10; y += 34)
    for (float x = std::fmod(y * 1.7f, 60.f); x < w; x += 60)
      p.StrokeLine({x, y}, {x + 18, y}, 1.5f, Rgb(150, 210, 240, 120), LineCap::Round);
  p.FillRect(0, sand, w, h - sand, Rgb(214, 190, 130));
  for (float x = 10; x < w; x += 31) p.FillEllipse(x, sand + 2, 14, 5, Rgb(214, 190, 130));
  for (float x = 60; x < w; x += 97) {
    for (int i = -1; i <= 1; ++i)
      p.StrokePolyline({{x + 6.f * i, sand + 4}, {x + 6.f * i + 5, sand - 14}, {x + 6.f * i - 3, sand - 30},
                        {x + 6.f * i + 4, sand - 44}},
                       3.f, Rgb(60, 140, 70));
  }
  for (float x = 30; x < w; x += 140) p.FillEllipse(x, sand + 10, 9, 6, Rgb(150, 140, 130));

  // The jetty: planks on posts standing in the water.
  const float deck = ScreenRow(kDeckY), end = ScreenColumn(kJettyEndX);
  for (float x : {12.f, end * 0.5f, end - 14}) {
    p.FillRect(x, deck, 10, ScreenRow(-0.6f) - deck, Rgb(110, 74, 44));
    p.FillRect(x + 2, deck, 3, ScreenRow(-0.6f) - deck, Rgb(140, 98, 60));
  }
  p.FillRect(0, deck, end, 12, Rgb(168, 118, 70));
  for (float x = 0; x < end; x += 22) p.StrokeLine({x, deck}, {x, deck + 12}, 1.5f, Rgb(120, 80, 46), LineCap::Butt);
  p.FillRect(0, deck + 12, end, 3, Rgb(110, 74, 44));
}

// ---- The fisher: standing side-on facing +x, hands forward where the rod's handle sits.
constexpr int kFisherW = 48, kFisherH = 80;

void PaintFisher(Painter& p) {
  const Color skin = Rgb(246, 204, 166), waders = Rgb(60, 110, 70), vest = Rgb(200, 160, 60);
  const Color shirt = Rgb(200, 60, 50), hat = Rgb(230, 200, 120), boot = Rgb(40, 40, 40);
  p.FillRoundRect(16, 44, 8, 33, 3, waders);
  p.FillRoundRect(25, 44, 8, 33, 3, waders);
  p.FillRoundRect(14, 74, 12, 6, 2, boot);
  p.FillRoundRect(24, 74, 14, 6, 2, boot);
  p.FillRoundRect(13, 22, 22, 26, 6, shirt);
  p.FillRoundRect(14, 24, 20, 20, 4, vest);
  p.FillCircle(19, 30, 2, Rgb(150, 110, 40));
  p.FillCircle(28, 36, 2, Rgb(150, 110, 40));
  // The arm reaching forward to the rod.
  p.StrokePolyline({{24, 28}, {34, 36}, {42, 32}}, 6.f, shirt);
  p.FillCircle(42, 32, 3.5f, skin);
  // Head, beard and hat.
  p.FillCircle(25, 15, 8, skin);
  p.FillEllipse(27, 21, 6, 3.5f, Rgb(150, 100, 60));
  p.FillCircle(29, 13, 1.3f, Rgb(40, 30, 30));
  p.FillEllipse(25, 8, 14, 3, hat);
  p.FillRoundRect(18, 1, 14, 8, 3, hat);
  p.FillRect(18, 6, 14, 2, Rgb(170, 60, 50));
  p.Outline(1.5f, Rgb(40, 30, 30));
}

// ---- The rod: a tapering cane from the handle at the pivot to its tip, with a reel.
constexpr int kRodW = static_cast<int>(kRodLength * kPpu + 0.5f), kRodH = 10;

void PaintRod(Painter& p) {
  const float len = static_cast<float>(kRodW);
  p.FillPolygon({{0, 3}, {len, 4.5f}, {len, 5.5f}, {0, 7}}, Rgb(120, 80, 40));
  p.FillRoundRect(0, 2, 16, 6, 2, Rgb(60, 40, 30));
  p.FillCircle(18, 7, 3, Rgb(190, 190, 200));
  for (float x = len * 0.35f; x < len; x += len * 0.2f) p.FillCircle(x, 5, 1.2f, Rgb(220, 220, 220));
}

// ---- The float with the hook under it; the line is tied on at the top (the pivot).
constexpr int kHookW = 16, kHookH = 30;

void PaintHook(Painter& p) {
  p.StrokeLine({8, 14}, {8, 22}, 1.f, Rgb(60, 60, 60));
  p.StrokePolyline({{8, 22}, {8, 27}, {5, 28.5f}, {3, 26}}, 1.5f, Rgb(170, 170, 180));
  p.FillCircle(8, 8, 6, Color::white());
  p.FillPolygon({{2, 8}, {14, 8}, {13, 4.5f}, {8, 2}, {3, 4.5f}}, Rgb(230, 40, 40));
  p.FillRect(7, 0, 2, 3, Rgb(230, 40, 40));
  p.StrokeCircle(8, 8, 6, 1.f, Rgb(60, 30, 30));
}

// ---- A fish facing +x.
constexpr int kFishW = 54, kFishH = 32;

void PaintFish(Painter& p) {
  const Color body = Rgb(255, 150, 40), belly = Rgb(255, 220, 150), fin = Rgb(230, 90, 30);
  p.FillPolygon({{14, 16}, {1, 4}, {5, 16}, {1, 28}}, fin);
  p.FillPolygon({{22, 6}, {34, 1}, {38, 8}}, fin);
  p.FillEllipse(30, 16, 22, 12, body);
  p.FillEllipse(32, 21, 16, 5, belly);
  // A gill behind the eye and a few scales along the back.
  p.StrokePolyline({{37, 8}, {34.5f, 13}, {34.5f, 19}, {37, 24}}, 1.8f, Rgb(210, 100, 30));
  for (float x = 16; x < 32; x += 5) p.StrokePolyline({{x, 10}, {x + 2.5f, 12.5f}, {x + 5, 10}}, 1.2f, Rgb(230, 120, 40));
  p.FillPolygon({{28, 22}, {36, 30}, {38, 22}}, fin);
  p.FillCircle(42, 13, 3.5f, Color::white());
  p.FillCircle(43, 13, 1.8f, Rgb(20, 20, 30));
  p.StrokeLine({49, 19}, {52, 18}, 1.5f, Rgb(120, 50, 20));
  p.Outline(1.5f, Rgb(90, 40, 20));
}

// ---- Rubbish.
constexpr int kBootW = 32, kBootH = 32;

void PaintBoot(Painter& p) {
  const Color leather = Rgb(120, 80, 50);
  p.FillRoundRect(6, 2, 14, 22, 3, leather);
  p.FillRoundRect(4, 18, 26, 10, 4, leather);
  p.FillRect(4, 27, 26, 3, Rgb(50, 40, 30));
  p.FillRect(6, 2, 14, 3, Rgb(90, 60, 36));
  for (float y = 8; y < 20; y += 4) p.StrokeLine({9, y}, {17, y}, 1.f, Rgb(230, 220, 200));
  p.Outline(1.5f, Rgb(40, 30, 20));
}

constexpr int kCanW = 22, kCanH = 30;

void PaintCan(Painter& p) {
  p.FillRoundRect(2, 2, 18, 26, 3, Rgb(200, 200, 210));
  p.FillRect(2, 7, 18, 16, Rgb(220, 40, 40));
  p.FillRect(2, 12, 18, 4, Color::white());
  p.FillEllipse(11, 3, 8, 2, Rgb(160, 160, 170));
  p.Outline(1.5f, Rgb(60, 60, 70));
}

constexpr int kBottleW = 18, kBottleH = 40;

void PaintBottle(Painter& p) {
  const Color glass = Rgb(80, 170, 90, 230);
  p.FillRoundRect(2, 14, 14, 25, 4, glass);
  p.FillRect(6, 4, 6, 12, glass);
  p.FillRect(5, 1, 8, 4, Rgb(150, 100, 60));
  p.FillRect(3, 22, 12, 8, Rgb(245, 235, 200));
  p.FillRect(4, 16, 2, 20, Rgb(200, 240, 200, 160));
  p.Outline(1.5f, Rgb(30, 70, 40));
}

// ---- The life slots: a faint ring where a lost life's rubbish is put.
constexpr int kSlotPx = 32;

void PaintSlot(Painter& p) {
  p.FillCircle(16, 16, 14, Rgb(255, 255, 255, 70));
  p.StrokeCircle(16, 16, 14, 2.5f, Rgb(255, 255, 255, 220));
}

// ---- The clock's dial: a full disc the fill sweeps round, and its dark back.
constexpr int kDialPx = 64;

void PaintDial(Painter& p) { p.FillCircle(32, 32, 31, Rgb(255, 191, 95)); }
void PaintDialBack(Painter& p) {
  p.FillCircle(32, 32, 31, Rgb(40, 50, 70, 200));
  p.StrokeCircle(32, 32, 30, 2.f, Color::white());
}

void Register(const char* path, int w, int h, Vector2 pivot, PaintRecipe recipe) {
  RegisterPaintedSprite(path, w, h, pivot, kPpu, std::move(recipe));
}

void RegisterSounds() {
  using namespace synth;
  RegisterSound("castsplash",
                SoundRecipe()
                    .Add(Tone{.wave = Wave::Sine, .startHz = 900.f, .endHz = 300.f, .duration = 0.12f, .volume = 0.4f})
                    .Add(Noise{.duration = 0.2f, .volume = 0.45f, .lowPassHz = 1800.f, .lowPassEndHz = 300.f, .seed = 5},
                         0.05f));
  RegisterSound("splash",
                SoundRecipe()
                    .Add(Noise{.duration = 0.35f, .volume = 0.55f, .lowPassHz = 3000.f, .lowPassEndHz = 500.f, .seed = 9})
                    .Add(Notes{.pattern = "C5 E5 G5 C6 -", .wave = Wave::Triangle, .stepSeconds = 0.07f, .volume = 0.4f},
                         0.1f));
}

}  // namespace

void RegisterFishingArt() {
  RunOnce([] {
    Register(kBackgroundSprite, kLakeW, kLakeH, {0.5f, 0.5f}, PaintLake);
    Register(kFisherSprite, kFisherW, kFisherH, {0.5f, 0.f}, PaintFisher);
    Register(kRodSprite, kRodW, kRodH, {0.f, 0.5f}, PaintRod);
    Register(kHookSprite, kHookW, kHookH, {0.5f, 1.f}, PaintHook);
    Register(kFishSprite, kFishW, kFishH, {0.5f, 0.5f}, PaintFish);
    Register(kBootSprite, kBootW, kBootH, {0.5f, 0.5f}, PaintBoot);
    Register(kCanSprite, kCanW, kCanH, {0.5f, 0.5f}, PaintCan);
    Register(kBottleSprite, kBottleW, kBottleH, {0.5f, 0.5f}, PaintBottle);
    Register(kSlotSprite, kSlotPx, kSlotPx, {0.5f, 0.5f}, PaintSlot);
    Register(kDialSprite, kDialPx, kDialPx, {0.5f, 0.5f}, PaintDial);
    Register(kDialBackSprite, kDialPx, kDialPx, {0.5f, 0.5f}, PaintDialBack);
    RegisterSounds();
  });
}

}  // namespace qv::fishing
