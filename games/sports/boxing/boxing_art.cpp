// Boxing's pictures, painted from recipes at 48 pixels per screen unit, and its sounds: an arena
// ring under spotlights with a dim crowd, the player's boxer seen from behind in blue gloves, the
// opponent facing him in red gloves and green trunks (idle, guarding, winding up each hand,
// punching each hand), the two health bars and the clock's dial.
#include <array>

#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/sports/boxing/boxing_content.h"

namespace qv::boxing {

namespace {

constexpr float kPpu = kGamePixelsPerUnit;
constexpr int kPlayerW = static_cast<int>(kPlayerWidth * kPpu);  // 201
constexpr int kPlayerH = static_cast<int>(kPlayerHeight * kPpu);  // 124
constexpr int kEnemyW = static_cast<int>(kEnemyWidth * kPpu);    // 153
constexpr int kEnemyH = static_cast<int>(kEnemyHeight * kPpu);    // 172

const Color kInk = Color::FromBytes(30, 24, 28);
const Color kSkin = Color::FromBytes(232, 180, 136);
const Color kSkinShade = Color::FromBytes(196, 140, 100);
const Color kOppSkin = Color::FromBytes(160, 104, 70);
const Color kOppSkinShade = Color::FromBytes(124, 76, 50);
const Color kBlueGlove = Color::FromBytes(40, 110, 230);
const Color kBlueGloveLight = Color::FromBytes(130, 180, 255);
const Color kRedGlove = Color::FromBytes(214, 36, 40);
const Color kRedGloveLight = Color::FromBytes(255, 130, 120);
const Color kCuff = Color::FromBytes(245, 245, 240);

struct Glove {
  Vector2 at;
  float radius;
};

/// A glove: padded fist with a white cuff toward `from` (the arm) and a shine.
void PaintGlove(Painter& p, const Glove& g, Vector2 from, Color body, Color light, bool glowing) {
  if (glowing) p.FillCircle(g.at.x, g.at.y, g.radius * 1.45f, Paint::Radial(g.at, g.radius * 1.45f, Color(1.f, 0.9f, 0.3f, 0.8f), Color(1.f, 0.6f, 0.f, 0.f)));
  const Vector2 d = (from - g.at).normalized();
  const Vector2 cuff = g.at + d * (g.radius * 0.95f);
  p.StrokeLine(cuff - Vector2{d.y, -d.x} * (g.radius * 0.55f), cuff + Vector2{d.y, -d.x} * (g.radius * 0.55f),
               g.radius * 0.45f, kCuff);
  p.FillCircle(g.at.x, g.at.y, g.radius, body);
  p.StrokeCircle(g.at.x, g.at.y, g.radius, 2.f, kInk);
  p.FillEllipse(g.at.x - g.radius * 0.3f, g.at.y - g.radius * 0.35f, g.radius * 0.35f, g.radius * 0.22f, light);
}

// ---------------------------------------------------------------- the player, from behind

void PaintPlayer(Painter& p, int frame) {
  const float cx = kPlayerW * 0.5f;
  const float h = static_cast<float>(kPlayerH);
  std::array<Glove, 2> gloves{Glove{{cx - 40.f, 46.f}, 19.f}, Glove{{cx + 40.f, 46.f}, 19.f}};
  switch (frame) {
    case kPlayerBlock:
      gloves = {Glove{{cx - 16.f, 30.f}, 20.f}, Glove{{cx + 16.f, 30.f}, 20.f}};
      break;
    case kPlayerPunchLeft:
      gloves[0] = {{cx - 22.f, 9.f}, 14.f};
      break;
    case kPlayerPunchRight:
      gloves[1] = {{cx + 22.f, 9.f}, 14.f};
      break;
    default:
      break;
  }
  const Vector2 shoulderL{cx - 50.f, 78.f};
  const Vector2 shoulderR{cx + 50.f, 78.f};
  // Back and shoulders, the waistband of blue trunks at the bottom edge.
  p.FillRoundRect(cx - 62.f, 66.f, 124.f, h - 60.f, 30.f,
                  Paint::Linear({0.f, 66.f}, {0.f, h}, kSkin, kSkinShade));
  p.StrokeLine({cx, 84.f}, {cx, h}, 3.f, kSkinShade);  // the spine
  p.FillRect(cx - 62.f, h - 12.f, 124.f, 12.f, Color::FromBytes(30, 70, 170));
  p.FillRect(cx - 62.f, h - 12.f, 124.f, 3.f, kCuff);
  // Neck and the back of the head with short dark hair.
  p.FillRoundRect(cx - 13.f, 52.f, 26.f, 22.f, 6.f, kSkinShade);
  p.FillCircle(cx - 23.f, 42.f, 6.f, kSkin);  // ears
  p.FillCircle(cx + 23.f, 42.f, 6.f, kSkin);
  p.FillCircle(cx, 38.f, 23.f, kSkin);
  p.FillEllipse(cx, 33.f, 23.f, 19.f, Color::FromBytes(70, 44, 28));
  // Arms from the shoulders to the gloves, then the gloves over them.
  for (int i = 0; i < 2; ++i) {
    const Vector2 shoulder = i == 0 ? shoulderL : shoulderR;
    const bool extended = (i == 0 && frame == kPlayerPunchLeft) || (i == 1 && frame == kPlayerPunchRight);
    p.StrokeLine(shoulder, gloves[static_cast<size_t>(i)].at, extended ? 16.f : 22.f, kSkin);
  }
  p.Outline(2.f, kInk);
  for (int i = 0; i < 2; ++i)
    PaintGlove(p, gloves[static_cast<size_t>(i)], i == 0 ? shoulderL : shoulderR, kBlueGlove, kBlueGloveLight, false);
}

// ---------------------------------------------------------------- the opponent, facing us

void PaintEnemy(Painter& p, int frame) {
  const float cx = kEnemyW * 0.5f;
  std::array<Glove, 2> gloves{Glove{{cx - 20.f, 84.f}, 14.f}, Glove{{cx + 20.f, 84.f}, 14.f}};
  bool glowLeft = false, glowRight = false;
  switch (frame) {
    case kEnemyBlock:
      gloves = {Glove{{cx - 11.f, 36.f}, 16.f}, Glove{{cx + 11.f, 36.f}, 16.f}};
      break;
    case kEnemyShowLeft:
      gloves[0] = {{cx - 50.f, 40.f}, 15.f};
      glowLeft = true;
      break;
    case kEnemyShowRight:
      gloves[1] = {{cx + 50.f, 40.f}, 15.f};
      glowRight = true;
      break;
    case kEnemyPunchLeft:
      gloves[0] = {{cx - 14.f, 70.f}, 30.f};
      break;
    case kEnemyPunchRight:
      gloves[1] = {{cx + 14.f, 70.f}, 30.f};
      break;
    default:
      break;
  }
  const Vector2 shoulderL{cx - 27.f, 66.f};
  const Vector2 shoulderR{cx + 27.f, 66.f};
  const Color trunks = Color::FromBytes(30, 150, 80);
  // Legs and boots.
  for (float side : {-1.f, 1.f}) {
    p.FillRoundRect(cx + side * 13.f - 8.f, 124.f, 16.f, 36.f, 6.f, kOppSkin);
    p.FillRoundRect(cx + side * 13.f - 10.f, 154.f, 20.f, 16.f, 4.f, Color::FromBytes(40, 40, 44));
  }
  // Torso, trunks with a stripe, and the belt.
  p.FillRoundRect(cx - 30.f, 58.f, 60.f, 56.f, 16.f, Paint::Linear({cx - 30.f, 0.f}, {cx + 30.f, 0.f}, kOppSkin, kOppSkinShade));
  p.StrokeLine({cx - 12.f, 76.f}, {cx - 2.f, 80.f}, 2.f, kOppSkinShade);
  p.StrokeLine({cx + 12.f, 76.f}, {cx + 2.f, 80.f}, 2.f, kOppSkinShade);
  p.FillRoundRect(cx - 30.f, 106.f, 60.f, 28.f, 6.f, trunks);
  p.FillRect(cx - 30.f, 106.f, 60.f, 6.f, kCuff);
  p.FillRect(cx - 3.f, 112.f, 6.f, 22.f, Color::FromBytes(250, 220, 60));
  // Neck, head, a short crop of hair, ears, and a scowl.
  p.FillRoundRect(cx - 9.f, 48.f, 18.f, 14.f, 4.f, kOppSkinShade);
  p.FillCircle(cx - 18.f, 34.f, 5.f, kOppSkin);
  p.FillCircle(cx + 18.f, 34.f, 5.f, kOppSkin);
  p.FillCircle(cx, 32.f, 18.f, kOppSkin);
  p.FillEllipse(cx, 19.f, 17.f, 8.f, Color::FromBytes(30, 22, 20));
  const bool straining = frame == kEnemyShowLeft || frame == kEnemyShowRight || frame == kEnemyPunchLeft ||
                         frame == kEnemyPunchRight;
  p.StrokeLine({cx - 11.f, 27.f}, {cx - 3.f, straining ? 31.f : 29.f}, 2.5f, kInk);  // brows
  p.StrokeLine({cx + 11.f, 27.f}, {cx + 3.f, straining ? 31.f : 29.f}, 2.5f, kInk);
  p.FillCircle(cx - 7.f, 33.f, 2.2f, kInk);
  p.FillCircle(cx + 7.f, 33.f, 2.2f, kInk);
  p.FillEllipse(cx, 38.f, 3.f, 2.5f, kOppSkinShade);
  if (straining) {
    p.FillRoundRect(cx - 7.f, 42.f, 14.f, 5.f, 2.f, kCuff);  // teeth on the mouth guard
    p.StrokeRoundRect(cx - 7.f, 42.f, 14.f, 5.f, 2.f, 1.f, kInk);
  } else {
    p.StrokeLine({cx - 6.f, 44.f}, {cx + 6.f, 44.f}, 2.f, kInk);
  }
  // Arms, outlined with the body, then the gloves in front.
  p.StrokeLine(shoulderL, gloves[0].at, 12.f, kOppSkin);
  p.StrokeLine(shoulderR, gloves[1].at, 12.f, kOppSkin);
  p.Outline(2.f, kInk);
  PaintGlove(p, gloves[0], shoulderL, kRedGlove, kRedGloveLight, glowLeft);
  PaintGlove(p, gloves[1], shoulderR, kRedGlove, kRedGloveLight, glowRight);
}

// ---------------------------------------------------------------- the arena

void PaintRing(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const float floorTop = h * 0.56f;
  // A dark hall, the crowd as rows of dim heads, and two spotlight cones.
  p.FillRect(0.f, 0.f, w, floorTop, Paint::Linear({0.f, 0.f}, {0.f, floorTop}, Color::FromBytes(18, 16, 34), Color::FromBytes(52, 40, 70)));
  for (int row = 0; row < 4; ++row) {
    const float y = floorTop - 52.f + static_cast<float>(row) * 13.f;
    const Color head = Color::Lerp(Color::FromBytes(60, 50, 80), Color::FromBytes(110, 90, 110), static_cast<float>(row) / 3.f);
    for (float x = 6.f + static_cast<float>(row % 2) * 9.f; x < w; x += 18.f) p.FillCircle(x, y, 6.f, head);
  }
  for (float x : {w * 0.25f, w * 0.75f}) {
    p.FillPolygon({{x - 8.f, 0.f}, {x + 8.f, 0.f}, {w * 0.5f + (x - w * 0.5f) * 0.2f + 90.f, floorTop + 40.f},
                   {w * 0.5f + (x - w * 0.5f) * 0.2f - 90.f, floorTop + 40.f}},
                  Paint::Linear({0.f, 0.f}, {0.f, floorTop + 40.f}, Color(1.f, 1.f, 0.85f, 0.22f), Color(1.f, 1.f, 0.85f, 0.f)));
    p.FillCircle(x, 4.f, 9.f, Color::FromBytes(255, 250, 210));
  }
  // The canvas floor, lit in the middle, with its apron at the bottom.
  p.FillRect(0.f, floorTop, w, h - floorTop,
             Paint::Radial({w * 0.5f, floorTop + 50.f}, w * 0.6f, Color::FromBytes(220, 226, 236), Color::FromBytes(120, 130, 160)));
  p.FillEllipse(w * 0.5f, floorTop + 74.f, 70.f, 12.f, Color(0.f, 0.f, 0.f, 0.18f));  // the opponent's shadow
  // Corner posts and the three ropes of the far side.
  const Color post = Color::FromBytes(210, 210, 220);
  for (float x : {16.f, w - 16.f}) {
    p.FillRoundRect(x - 7.f, floorTop - 70.f, 14.f, 96.f, 4.f, post);
    p.FillRoundRect(x - 9.f, floorTop - 74.f, 18.f, 14.f, 4.f, Color::FromBytes(200, 40, 40));
  }
  const std::array<Color, 3> ropes{Color::FromBytes(230, 50, 50), Color::FromBytes(245, 245, 245), Color::FromBytes(50, 90, 220)};
  for (size_t i = 0; i < ropes.size(); ++i) {
    const float y = floorTop - 62.f + static_cast<float>(i) * 22.f;
    p.StrokeLine({16.f, y}, {w - 16.f, y}, 4.f, ropes[i]);
  }
}

void PaintBar(Painter& p, Color top, Color bottom) {
  p.FillRect(0.f, 0.f, static_cast<float>(p.width()), static_cast<float>(p.height()),
             Paint::Linear({0.f, 0.f}, {static_cast<float>(p.width()), 0.f}, top, bottom));
}

void RegisterSounds() {
  using namespace synth;
  // A glove on a glove: a dull padded knock.
  RegisterSound("thud", SoundRecipe()
                            .Add(Noise{.duration = 0.12f, .volume = 0.6f, .lowPassHz = 900.f, .lowPassEndHz = 200.f,
                                       .seed = 31, .envelope = {.attack = 0.001f, .decay = 0.06f, .sustain = 0.2f}})
                            .Add(Tone{.wave = Wave::Sine, .startHz = 110.f, .endHz = 60.f, .duration = 0.12f, .volume = 0.5f}));
  // A landed punch and a grunt falling in pitch, in two voices.
  RegisterSound("ouchone", SoundRecipe()
                               .Add(Noise{.duration = 0.06f, .volume = 0.7f, .lowPassHz = 3000.f, .seed = 7})
                               .Add(Tone{.wave = Wave::Saw, .startHz = 260.f, .endHz = 150.f, .duration = 0.22f,
                                         .volume = 0.35f, .envelope = {.attack = 0.01f, .release = 0.08f}},
                                    0.03f));
  RegisterSound("ouchtwo", SoundRecipe()
                               .Add(Noise{.duration = 0.06f, .volume = 0.7f, .lowPassHz = 2500.f, .seed = 8})
                               .Add(Tone{.wave = Wave::Square, .startHz = 200.f, .endHz = 120.f, .duration = 0.25f,
                                         .volume = 0.25f, .duty = 0.3f, .envelope = {.attack = 0.01f, .release = 0.1f}},
                                    0.03f));
}

}  // namespace

void RegisterBoxingArt() {
  RunOnce([] {
    const Vector2 centre{0.5f, 0.5f};
    RegisterPaintedSprite(kRing, static_cast<int>(kScreenWidth * kPpu), static_cast<int>(kScreenHeight * kPpu), centre, kPpu,
                          PaintRing);
    RegisterPaintedSheet(kPlayerSheet, kPlayerW, kPlayerH, kPlayerFrames, centre, kPpu, PaintPlayer);
    RegisterPaintedSheet(kEnemySheet, kEnemyW, kEnemyH, kEnemyFrames, centre, kPpu, PaintEnemy);
    const int barW = static_cast<int>(kBarWidth * kPpu);
    const int barH = static_cast<int>(kBarHeight * kPpu);
    // The fills grow from the bottom, so a lower health shortens them downward.
    const Vector2 bottom{0.5f, 0.f};
    RegisterPaintedSprite(kBarBack, barW + 6, barH + 6, {0.5f, 3.f / static_cast<float>(barH + 6)}, kPpu, [](Painter& p) {
      p.FillRoundRect(0.f, 0.f, static_cast<float>(p.width()), static_cast<float>(p.height()), 4.f, kInk);
      p.FillRect(3.f, 3.f, static_cast<float>(p.width()) - 6.f, static_cast<float>(p.height()) - 6.f, Color::FromBytes(70, 64, 80));
    });
    RegisterPaintedSprite(kPlayerBar, barW, barH, bottom, kPpu,
                          [](Painter& p) { PaintBar(p, kBlueGloveLight, kBlueGlove); });
    RegisterPaintedSprite(kEnemyBar, barW, barH, bottom, kPpu, [](Painter& p) { PaintBar(p, kRedGloveLight, kRedGlove); });
    RegisterPaintedSprite(kDialBack, 96, 96, centre, kPpu, [](Painter& p) {
      p.FillCircle(48.f, 48.f, 46.f, Color::FromBytes(40, 34, 56));
      p.StrokeCircle(48.f, 48.f, 45.f, 3.f, Color::white());
    });
    RegisterPaintedSprite(kDial, 96, 96, centre, kPpu, [](Painter& p) {
      p.FillCircle(48.f, 48.f, 41.f, Paint::Radial({40.f, 40.f}, 48.f, Color::FromBytes(255, 120, 110), Color::FromBytes(200, 30, 40)));
    });
    RegisterSounds();
  });
}

}  // namespace qv::boxing
