// Frisbee's pictures, painted from recipes, and its sounds: a park under a blue sky with a line of
// trees and a mown lawn; a brown and white dog (standing, trotting, leaping); the thrower in a
// teal top (the frisbee at his side, the arm drawn back, the arm thrown out); the white disc that
// takes the throw's colour; the bark bubble's three stages; and the empty places of the markers.
#include <cmath>
#include <vector>

#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/sports/frisbee/frisbee_content.h"

namespace qv::frisbee {

namespace {

constexpr float kPpu = kGamePixelsPerUnit;

const Color kInk = Color::FromBytes(34, 30, 28);
const Color kWhite = Color::FromBytes(252, 252, 248);
const Color kFur = Color::FromBytes(176, 110, 56);
const Color kFurDark = Color::FromBytes(120, 70, 34);
const Color kSkin = Color::FromBytes(236, 188, 146);
const Color kTop = Color::FromBytes(30, 160, 150);
const Color kTrousers = Color::FromBytes(60, 70, 110);

int Px(float units) { return static_cast<int>(units * kPpu); }

// ---------------------------------------------------------------- the park

void PaintPark(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float horizon = h * 0.36f;
  p.FillRect(0.f, 0.f, w, horizon, Paint::Linear({0.f, 0.f}, {0.f, horizon}, Color::FromBytes(110, 180, 245), Color::FromBytes(196, 228, 255)));
  p.FillCircle(w * 0.86f, h * 0.1f, 22.f, Color::FromBytes(255, 236, 140));
  for (Vector2 c : {Vector2{w * 0.22f, h * 0.12f}, Vector2{w * 0.6f, h * 0.2f}}) {
    for (float dx : {-22.f, 0.f, 22.f}) p.FillCircle(c.x + dx, c.y + (dx == 0.f ? -6.f : 0.f), dx == 0.f ? 17.f : 13.f, kWhite);
  }
  // A line of round trees on a far hedge.
  p.FillRect(0.f, horizon - 14.f, w, 18.f, Color::FromBytes(60, 120, 60));
  for (float x = 10.f; x < w; x += 46.f) {
    const float r = 20.f + std::fmod(x * 7.f, 9.f);
    p.FillRect(x - 3.f, horizon - 24.f, 6.f, 20.f, Color::FromBytes(100, 70, 40));
    p.FillCircle(x, horizon - 30.f - r * 0.4f, r, Color::FromBytes(52, 130, 62));
    p.FillCircle(x - r * 0.3f, horizon - 36.f - r * 0.4f, r * 0.5f, Color::FromBytes(80, 160, 80));
  }
  // The lawn in mown bands, lighter near the front, with a few flowers.
  float y = horizon;
  for (int band = 0; y < h; ++band) {
    const float depth = 14.f + static_cast<float>(band) * 5.f;
    const Color c = band % 2 ? Color::FromBytes(104, 186, 80) : Color::FromBytes(120, 200, 92);
    p.FillRect(0.f, y, w, depth, c);
    y += depth;
  }
  for (int i = 0; i < 14; ++i) {
    const float fx = std::fmod(37.f + static_cast<float>(i) * 97.f, w);
    const float fy = horizon + 20.f + std::fmod(static_cast<float>(i) * 53.f, h - horizon - 30.f);
    p.FillCircle(fx, fy, 2.5f, i % 2 ? kWhite : Color::FromBytes(255, 220, 60));
  }
}

// ---------------------------------------------------------------- the dog, facing right

void PaintDog(Painter& p, int frame) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float cx = w * 0.45f, cy = h * 0.5f;
  const bool jump = frame == kDogJump;
  // Legs: four, paired front and back; a trot swaps the pairs, a leap stretches them out.
  const auto leg = [&](float x, float toX, float toY) {
    p.StrokeLine({x, cy + 6.f}, {toX, toY}, 6.f, kFur);
    p.FillEllipse(toX + 2.f, toY, 4.5f, 3.f, kWhite);
  };
  const float foot = h - 5.f;
  if (jump) {
    leg(cx - 18.f, cx - 30.f, cy + 16.f);
    leg(cx - 12.f, cx - 25.f, cy + 20.f);
    leg(cx + 14.f, cx + 26.f, cy - 2.f);
    leg(cx + 20.f, cx + 30.f, cy + 2.f);
  } else {
    const float swing = frame == kDogStep ? 6.f : 0.f;
    leg(cx - 18.f, cx - 18.f - swing, foot);
    leg(cx - 12.f, cx - 12.f + swing, foot);
    leg(cx + 14.f, cx + 14.f + swing, foot);
    leg(cx + 20.f, cx + 20.f - swing, foot);
  }
  // The tail, up and curled; the body with a white chest.
  p.StrokeLine({cx - 22.f, cy - 2.f}, {cx - 29.f, cy - 16.f}, 5.f, kFur);
  p.FillCircle(cx - 29.f, cy - 17.f, 3.5f, kWhite);
  p.FillEllipse(cx - 2.f, cy + 2.f, 26.f, 12.f, Paint::Linear({0.f, cy - 10.f}, {0.f, cy + 14.f}, kFur, kFurDark));
  p.FillEllipse(cx + 14.f, cy + 6.f, 10.f, 8.f, kWhite);
  // Head: round, with a pale muzzle, a floppy ear and a black nose at the front.
  const Vector2 head{cx + 22.f, cy - 12.f};
  p.FillCircle(head.x, head.y, 11.f, kFur);
  p.FillEllipse(head.x + 9.f, head.y + 4.f, 9.f, 6.f, kWhite);
  p.Outline(1.8f, kInk);
  p.FillEllipse(head.x - 4.f, head.y - 2.f, 4.5f, 9.f, kFurDark);  // the ear
  p.FillCircle(head.x + 14.f, head.y + 2.f, 3.f, kInk);            // the nose
  p.FillCircle(head.x + 3.f, head.y - 4.f, 2.2f, kInk);            // the eye
  p.FillCircle(head.x + 3.6f, head.y - 4.6f, 0.8f, kWhite);
  if (jump) p.FillEllipse(head.x + 10.f, head.y + 9.f, 5.f, 2.5f, Color::FromBytes(200, 60, 70));  // open mouth
  p.StrokeLine({cx + 8.f, cy - 8.f}, {cx + 14.f, cy - 2.f}, 3.f, Color::FromBytes(220, 40, 40));  // the collar
}

// ---------------------------------------------------------------- the thrower, facing right

void PaintThrower(Painter& p, int frame) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float cx = w * 0.5f - 10.f;
  const float shoulderY = h * 0.34f;
  const Vector2 shoulder{cx + 8.f, shoulderY};
  Vector2 hand{cx + 20.f, shoulderY + 36.f};
  if (frame == kPlayerWindUp) hand = {cx - 20.f, shoulderY + 18.f};
  if (frame == kPlayerRelease) hand = {cx + 36.f, shoulderY + 4.f};
  // Legs in a stride, trousers and shoes.
  for (float s : {-1.f, 1.f}) {
    p.StrokeLine({cx + s * 5.f, h * 0.6f}, {cx + s * 12.f, h - 8.f}, 10.f, kTrousers);
    p.FillRoundRect(cx + s * 12.f - 5.f, h - 9.f, 14.f, 7.f, 3.f, kInk);
  }
  // The far arm at the side, the body, the head with hair and a cap's peak.
  p.StrokeLine({cx - 8.f, shoulderY + 2.f}, {cx - 12.f, shoulderY + 34.f}, 7.f, Color::FromBytes(24, 130, 122));
  p.FillRoundRect(cx - 14.f, shoulderY - 6.f, 28.f, h * 0.3f, 9.f, Paint::Linear({cx - 14.f, 0.f}, {cx + 14.f, 0.f}, kTop, Color::FromBytes(20, 120, 112)));
  p.FillRoundRect(cx - 4.f, shoulderY - 14.f, 8.f, 10.f, 3.f, kSkin);
  const Vector2 head{cx + 1.f, shoulderY - 24.f};
  p.FillCircle(head.x, head.y, 12.f, kSkin);
  p.FillEllipse(head.x - 2.f, head.y - 8.f, 12.f, 6.f, Color::FromBytes(200, 60, 50));  // cap
  p.FillEllipse(head.x + 10.f, head.y - 6.f, 8.f, 2.5f, Color::FromBytes(170, 40, 36));
  // The throwing arm, in front.
  p.StrokeLine(shoulder, hand, 7.f, kTop);
  p.FillCircle(hand.x, hand.y, 4.5f, kSkin);
  p.Outline(1.8f, kInk);
  p.FillCircle(head.x + 5.f, head.y + 1.f, 1.8f, kInk);
  p.StrokeLine({head.x + 3.f, head.y + 6.f}, {head.x + 8.f, head.y + 5.f}, 1.5f, kInk);
}

// ---------------------------------------------------------------- the small parts

void PaintDisc(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillEllipse(w * 0.5f, h * 0.5f, w * 0.5f - 2.f, h * 0.5f - 2.f, kWhite);
  p.FillEllipse(w * 0.5f, h * 0.42f, w * 0.34f, h * 0.2f, Color::FromBytes(220, 220, 220));
  p.StrokeEllipse(w * 0.5f, h * 0.5f, w * 0.5f - 2.f, h * 0.5f - 2.f, 2.f, kInk);
}

void PaintBubble(Painter& p, int stage) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  // Grows from a puff by the dog's head to the full bubble that holds the frisbee's picture.
  const float scale = stage == 0 ? 0.35f : (stage == 1 ? 0.7f : 1.f);
  const Vector2 c{w * 0.5f, h * 0.42f + (1.f - scale) * h * 0.3f};
  const float rx = (w * 0.5f - 4.f) * scale, ry = (h * 0.38f) * scale;
  p.FillPolygon({{c.x - 6.f * scale, c.y + ry * 0.8f}, {c.x + 8.f * scale, c.y + ry * 0.8f}, {c.x + 2.f, h - 2.f}}, kWhite);
  p.FillEllipse(c.x, c.y, rx, ry, kWhite);
  p.Outline(2.f, kInk);
  if (stage == 1) {
    // Bark marks either side.
    for (float s : {-1.f, 1.f})
      for (int i = 0; i < 3; ++i) {
        const float a = -0.5f + 0.5f * static_cast<float>(i);
        p.StrokeLine({c.x + s * rx * 0.35f, c.y + a * ry * 0.6f}, {c.x + s * rx * 0.75f, c.y + a * ry * 1.1f}, 2.5f, kInk);
      }
  }
}

void RegisterSounds() {
  using namespace synth;
  // A short double woof: a buzzy drop with a breath of noise.
  RegisterSound("bark", SoundRecipe()
                            .Add(Tone{.wave = Wave::Saw, .startHz = 420.f, .endHz = 180.f, .duration = 0.12f, .volume = 0.45f,
                                      .envelope = {.attack = 0.005f, .release = 0.04f}})
                            .Add(Noise{.duration = 0.1f, .volume = 0.3f, .lowPassHz = 1500.f, .seed = 5})
                            .Add(Tone{.wave = Wave::Saw, .startHz = 460.f, .endHz = 200.f, .duration = 0.14f, .volume = 0.45f,
                                      .envelope = {.attack = 0.005f, .release = 0.05f}},
                                 0.18f));
  // The happy bark of a catch and a bright chime.
  RegisterSound("catchbark", SoundRecipe()
                                 .Add(Tone{.wave = Wave::Saw, .startHz = 620.f, .endHz = 300.f, .duration = 0.12f, .volume = 0.4f})
                                 .Add(Notes{.pattern = "E6 G6 C7 -", .wave = Wave::Triangle, .stepSeconds = 0.07f, .volume = 0.3f}, 0.1f));
}

}  // namespace

void RegisterFrisbeeArt() {
  RunOnce([] {
    const Vector2 centre{0.5f, 0.5f};
    RegisterPaintedSprite(kPark, Px(kScreenWidth), Px(kScreenHeight), centre, kPpu, PaintPark);
    RegisterPaintedSheet(kDogSheet, Px(kDogWidth), Px(kDogHeight), kDogFrames, centre, kPpu, PaintDog);
    RegisterPaintedSheet(kPlayerSheet, Px(kPlayerWidth), Px(kPlayerHeight), kPlayerFrames, centre, kPpu, PaintThrower);
    RegisterPaintedSprite(kDisc, Px(kDiscWidth), Px(kDiscHeight), centre, kPpu, PaintDisc);
    RegisterPaintedSheet(kSpeechSheet, Px(kBubbleWidth), Px(kBubbleHeight), kBubbleStages, centre, kPpu, PaintBubble);
    RegisterPaintedSprite(kSlot, Px(kDiscWidth) + 4, Px(kDiscHeight) + 4, centre, kPpu, [](Painter& p) {
      const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
      p.FillEllipse(w * 0.5f, h * 0.5f, w * 0.5f - 2.f, h * 0.5f - 2.f, Color(0.f, 0.f, 0.f, 0.18f));
      p.StrokeEllipse(w * 0.5f, h * 0.5f, w * 0.5f - 2.f, h * 0.5f - 2.f, 1.5f, Color(1.f, 1.f, 1.f, 0.7f));
    });
    RegisterSounds();
  });
}

}  // namespace qv::frisbee
