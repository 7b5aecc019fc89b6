// Duel's pictures, painted from recipes at 48 pixels per screen unit, and its four sounds: a desert
// street at sundown with a saloon and cacti, the two cowboys (the player in a white hat and blue
// shirt, the outlaw in black with a red shirt) standing, striding and with the gun drawn, a brass
// bullet with its streak, and the health bar.
#include <cmath>
#include <vector>

#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/starter/duel/duel_content.h"

namespace qv::duel {

namespace {

constexpr float kPpu = kGamePixelsPerUnit;
constexpr int kCellW = static_cast<int>(kCowboyWidth * kPpu);   // 72
constexpr int kCellH = static_cast<int>(kCowboyHeight * kPpu);  // 96

const Color kInk = Color::FromBytes(40, 30, 26);
const Color kSkin = Color::FromBytes(240, 196, 150);
const Color kSkinDark = Color::FromBytes(200, 150, 110);
const Color kLeather = Color::FromBytes(120, 72, 36);
const Color kLeatherDark = Color::FromBytes(78, 46, 22);
const Color kSteel = Color::FromBytes(70, 74, 84);
const Color kSteelLight = Color::FromBytes(170, 176, 190);
const Color kBrass = Color::FromBytes(228, 180, 60);

struct Outfit {
  Color hat;
  Color hatBand;
  Color shirt;
  Color vest;
  Color trousers;
  Color bandana;
  bool moustache;
};

const Outfit kPlayerOutfit{Color::FromBytes(246, 240, 226), Color::FromBytes(150, 110, 70),
                           Color::FromBytes(60, 120, 210), Color::FromBytes(150, 100, 60),
                           Color::FromBytes(70, 80, 120), Color::FromBytes(230, 200, 60), false};
const Outfit kEnemyOutfit{Color::FromBytes(36, 32, 36), Color::FromBytes(150, 30, 30), Color::FromBytes(200, 44, 44),
                          Color::FromBytes(40, 36, 40), Color::FromBytes(90, 70, 60), Color::FromBytes(30, 30, 30),
                          true};

/// A leg from the hip to the foot with a boot pointing forward (right).
void PaintLeg(Painter& p, const Outfit& o, Vector2 hip, Vector2 foot, bool back) {
  const Color cloth = back ? Color::Lerp(o.trousers, kInk, 0.25f) : o.trousers;
  p.StrokeLine(hip, foot - Vector2{0.f, 5.f}, 8.f, cloth);
  const Color boot = back ? kLeatherDark : kLeather;
  p.FillRoundRect(foot.x - 5.f, foot.y - 8.f, 9.f, 8.f, 2.f, boot);
  p.FillRoundRect(foot.x - 5.f, foot.y - 4.f, 14.f, 5.f, 2.f, boot);
  p.FillRect(foot.x - 5.f, foot.y, 14.f, 1.5f, kInk);
}

/// The revolver in the hand at `hand`, barrel to the right.
void PaintGun(Painter& p, Vector2 hand) {
  p.FillRoundRect(hand.x - 2.f, hand.y - 5.f, 16.f, 5.f, 1.5f, kSteel);   // barrel and frame
  p.FillRect(hand.x + 1.f, hand.y - 4.f, 12.f, 1.2f, kSteelLight);
  p.FillCircle(hand.x + 2.f, hand.y - 2.5f, 3.f, kSteel);                 // cylinder
  p.FillRoundRect(hand.x - 4.f, hand.y - 1.f, 5.f, 8.f, 2.f, kLeatherDark);  // grip
}

/// One cowboy frame, facing right: 0 standing, 1 and 2 mid-stride, 3 gun drawn and aimed.
void PaintCowboy(Painter& p, const Outfit& o, int frame) {
  const float cx = kCellW * 0.5f;
  const float groundY = kCellH - 3.f;
  const Vector2 hipBack{cx - 3.f, 62.f};
  const Vector2 hipFront{cx + 3.f, 62.f};

  // Legs: the far one first.
  switch (frame) {
    case kStrideFrameA:
      PaintLeg(p, o, hipBack, {cx - 12.f, groundY}, true);
      PaintLeg(p, o, hipFront, {cx + 10.f, groundY}, false);
      break;
    case kStrideFrameB:
      PaintLeg(p, o, hipBack, {cx + 8.f, groundY}, true);
      PaintLeg(p, o, hipFront, {cx - 9.f, groundY}, false);
      break;
    case kDrawnFrame:
      PaintLeg(p, o, hipBack, {cx - 9.f, groundY}, true);
      PaintLeg(p, o, hipFront, {cx + 7.f, groundY}, false);
      break;
    default:
      PaintLeg(p, o, hipBack, {cx - 4.f, groundY}, true);
      PaintLeg(p, o, hipFront, {cx + 3.f, groundY}, false);
      break;
  }

  // The far arm behind the body.
  p.StrokeLine({cx - 4.f, 40.f}, {cx - 8.f, 57.f}, 6.f, Color::Lerp(o.shirt, kInk, 0.3f));

  // Body: shirt, open vest, belt and holster.
  p.FillRoundRect(cx - 9.f, 35.f, 18.f, 26.f, 5.f, o.shirt);
  p.FillRoundRect(cx - 9.f, 36.f, 7.f, 24.f, 3.f, o.vest);
  p.FillRoundRect(cx + 3.f, 36.f, 6.f, 24.f, 3.f, o.vest);
  p.FillCircle(cx + 6.f, 42.f, 2.2f, kBrass);  // a badge or a button, catching the light
  p.FillRect(cx - 10.f, 58.f, 20.f, 5.f, kLeatherDark);
  p.FillRect(cx - 2.f, 58.5f, 5.f, 4.f, kBrass);
  if (frame != kDrawnFrame) {
    p.FillRoundRect(cx + 6.f, 60.f, 7.f, 12.f, 2.f, kLeather);
    p.FillRoundRect(cx + 7.f, 55.f, 4.f, 7.f, 1.5f, kLeatherDark);  // the grip showing
  } else {
    p.FillRoundRect(cx + 6.f, 60.f, 7.f, 10.f, 2.f, kLeatherDark);   // the empty holster
  }

  // Bandana and head.
  p.FillPolygon({{cx - 7.f, 33.f}, {cx + 8.f, 33.f}, {cx + 1.f, 42.f}}, o.bandana);
  p.FillCircle(cx + 1.f, 27.f, 7.5f, kSkin);
  p.FillCircle(cx + 8.f, 28.5f, 2.2f, kSkin);          // nose, toward the way he faces
  p.FillCircle(cx + 4.5f, 25.5f, 1.3f, kInk);          // eye
  p.FillCircle(cx - 4.f, 28.f, 2.f, kSkinDark);        // ear
  if (o.moustache) {
    p.FillEllipse(cx + 5.5f, 31.5f, 4.f, 1.6f, kInk);
  } else {
    p.StrokeLine({cx + 3.f, 31.5f}, {cx + 6.f, 31.f}, 1.f, kSkinDark);
  }

  // Hat: crown, band and a wide brim.
  p.FillRoundRect(cx - 8.f, 6.f, 17.f, 15.f, 5.f, o.hat);
  p.FillRect(cx - 8.f, 15.f, 17.f, 3.5f, o.hatBand);
  p.FillEllipse(cx + 1.f, 20.5f, 18.f, 3.6f, o.hat);
  p.StrokeEllipse(cx + 1.f, 20.5f, 18.f, 3.6f, 1.f, Color::Lerp(o.hat, kInk, 0.45f));

  // The near arm: down by the holster, or out level with the gun.
  if (frame == kDrawnFrame) {
    const Vector2 hand{cx + 20.f, 41.f};
    p.StrokeLine({cx + 1.f, 39.f}, hand, 6.5f, o.shirt);
    PaintGun(p, hand + Vector2{1.f, 0.f});
    p.FillCircle(hand.x, hand.y, 3.3f, kSkin);
  } else {
    const float swing = frame == kStrideFrameA ? 4.f : frame == kStrideFrameB ? -4.f : 0.f;
    const Vector2 hand{cx + 3.f + swing, 56.f};
    p.StrokeLine({cx + 1.f, 39.f}, hand, 6.5f, o.shirt);
    p.FillCircle(hand.x, hand.y, 3.3f, kSkin);
  }
  p.Outline(1.5f, kInk);
}

void PaintBackground(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const float horizon = h * 0.56f;
  // Sundown sky, a low sun and far mesas.
  p.FillRect(0, 0, w, horizon + 2.f,
             Paint::Linear({0, 0}, {0, horizon},
                           {{0.f, Color::FromBytes(70, 110, 190)}, {0.55f, Color::FromBytes(240, 150, 110)},
                            {1.f, Color::FromBytes(255, 210, 120)}}));
  p.FillCircle(w * 0.5f, horizon - 18.f, 34.f, Paint::Radial({w * 0.5f, horizon - 18.f}, 34.f,
                                                               Color::FromBytes(255, 246, 190), Color::FromBytes(255, 190, 90)));
  const Color mesa = Color::FromBytes(170, 86, 70);
  p.FillPolygon({{0, horizon}, {0, horizon - 46.f}, {40.f, horizon - 50.f}, {60.f, horizon - 40.f},
                 {100.f, horizon - 38.f}, {120.f, horizon}}, mesa);
  p.FillPolygon({{w - 150.f, horizon}, {w - 130.f, horizon - 30.f}, {w - 70.f, horizon - 34.f},
                 {w - 55.f, horizon - 58.f}, {w - 10.f, horizon - 60.f}, {w, horizon - 52.f}, {w, horizon}},
                mesa);
  // The sandy street, darker toward the viewer, with wheel ruts.
  p.FillRect(0, horizon, w, h - horizon,
             Paint::Linear({0, horizon}, {0, h}, Color::FromBytes(236, 196, 130), Color::FromBytes(200, 150, 90)));
  const Color rut = Color::FromBytes(186, 138, 84);
  p.StrokeLine({0.f, h * 0.86f}, {w, h * 0.84f}, 3.f, rut);
  p.StrokeLine({0.f, h * 0.93f}, {w, h * 0.91f}, 3.f, rut);
  // A saloon front on the left and a water tower on the right, small against the sky.
  const Color wood = Color::FromBytes(150, 96, 60);
  const Color woodDark = Color::FromBytes(104, 64, 40);
  const float sx = 22.f, sw = 92.f, sTop = horizon - 78.f;
  p.FillRect(sx, sTop, sw, horizon - sTop + 6.f, wood);
  p.FillRect(sx + 10.f, sTop - 14.f, sw - 20.f, 16.f, wood);
  p.FillRect(sx + 16.f, sTop - 10.f, sw - 32.f, 9.f, Color::FromBytes(240, 220, 160));
  for (float y = sTop + 6.f; y < horizon; y += 8.f) p.StrokeLine({sx, y}, {sx + sw, y}, 1.f, woodDark);
  p.FillRect(sx + 36.f, horizon - 34.f, 20.f, 34.f, woodDark);  // swing doors
  p.FillRect(sx + 8.f, sTop + 14.f, 18.f, 16.f, Color::FromBytes(255, 220, 120));
  p.FillRect(sx + sw - 26.f, sTop + 14.f, 18.f, 16.f, Color::FromBytes(255, 220, 120));
  const float tx = w - 80.f;
  p.StrokeLine({tx - 14.f, horizon}, {tx - 10.f, horizon - 50.f}, 3.f, woodDark);
  p.StrokeLine({tx + 14.f, horizon}, {tx + 10.f, horizon - 50.f}, 3.f, woodDark);
  p.FillRoundRect(tx - 20.f, horizon - 82.f, 40.f, 34.f, 4.f, wood);
  p.FillPolygon({{tx - 24.f, horizon - 82.f}, {tx, horizon - 96.f}, {tx + 24.f, horizon - 82.f}}, woodDark);
  // Cacti at the roadside.
  const Color cactus = Color::FromBytes(70, 150, 80);
  for (const Vector2 base : {Vector2{150.f, horizon + 16.f}, Vector2{w - 130.f, horizon + 22.f}}) {
    p.FillRoundRect(base.x - 5.f, base.y - 40.f, 10.f, 40.f, 5.f, cactus);
    p.FillRoundRect(base.x - 16.f, base.y - 28.f, 7.f, 16.f, 3.5f, cactus);
    p.FillRect(base.x - 12.f, base.y - 16.f, 8.f, 5.f, cactus);
    p.FillRoundRect(base.x + 9.f, base.y - 34.f, 7.f, 18.f, 3.5f, cactus);
    p.FillRect(base.x + 4.f, base.y - 20.f, 8.f, 5.f, cactus);
  }
}

void PaintBullet(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const float cy = h * 0.5f;
  // A bright streak behind, then the brass slug with its nose to the right, outlined so it shows
  // against the sand and the sky alike.
  p.FillPolygon({{0.f, cy}, {w * 0.6f, cy - h * 0.3f}, {w * 0.6f, cy + h * 0.3f}},
                Paint::Linear({0.f, cy}, {w * 0.6f, cy}, Color(1.f, 1.f, 0.8f, 0.f), Color(1.f, 1.f, 0.85f, 1.f)));
  p.FillEllipse(w * 0.74f, cy, w * 0.22f, h * 0.34f, kBrass);
  p.StrokeEllipse(w * 0.74f, cy, w * 0.22f, h * 0.34f, 1.2f, kLeatherDark);
  p.FillEllipse(w * 0.78f, cy - h * 0.1f, w * 0.1f, h * 0.1f, Color::FromBytes(255, 240, 180));
}

void RegisterSounds() {
  using namespace synth;
  // A crack and its echo.
  RegisterSound("shot", SoundRecipe()
                            .Add(Noise{.duration = 0.16f, .volume = 0.8f, .lowPassHz = 5000.f, .lowPassEndHz = 600.f,
                                       .seed = 21, .envelope = {.attack = 0.001f, .decay = 0.04f, .sustain = 0.3f}})
                            .Add(Tone{.wave = Wave::Sine, .startHz = 140.f, .endHz = 50.f, .duration = 0.14f,
                                      .volume = 0.6f}));
  // A falling groan of a cowboy hit.
  RegisterSound("dead", SoundRecipe().Add(Tone{.wave = Wave::Saw, .startHz = 330.f, .endHz = 90.f, .duration = 0.5f,
                                               .volume = 0.4f, .envelope = {.attack = 0.01f, .release = 0.15f}}));
  // The church bell on the stroke of the draw.
  RegisterSound("draw", SoundRecipe()
                            .Add(Tone{.wave = Wave::Sine, .startHz = 880.f, .duration = 0.7f, .volume = 0.5f,
                                      .envelope = {.attack = 0.002f, .decay = 0.5f, .sustain = 0.2f, .release = 0.2f}})
                            .Add(Tone{.wave = Wave::Triangle, .startHz = 1320.f, .duration = 0.4f, .volume = 0.25f,
                                      .envelope = {.attack = 0.002f, .decay = 0.3f, .sustain = 0.1f}}));
  // Leather and a hammer cocked.
  RegisterSound("unholster", SoundRecipe()
                                 .Add(Noise{.duration = 0.1f, .volume = 0.35f, .lowPassHz = 1500.f, .highPassHz = 200.f,
                                            .seed = 5})
                                 .Then(Noise{.duration = 0.03f, .volume = 0.6f, .highPassHz = 2500.f, .seed = 9})
                                 .Then(Tone{.wave = Wave::Square, .startHz = 2200.f, .duration = 0.02f, .volume = 0.3f},
                                       0.02f));
}

}  // namespace

void RegisterDuelArt() {
  RunOnce([] {
    const Vector2 centre{0.5f, 0.5f};
    RegisterPaintedSprite(kBackground, static_cast<int>(kScreenWidth * kPpu), static_cast<int>(kScreenHeight * kPpu),
                          centre, kPpu, PaintBackground);
    RegisterPaintedSheet(kPlayerSheet, kCellW, kCellH, kCowboyFrames, centre, kPpu,
                         [](Painter& p, int i) { PaintCowboy(p, kPlayerOutfit, i); });
    RegisterPaintedSheet(kEnemySheet, kCellW, kCellH, kCowboyFrames, centre, kPpu,
                         [](Painter& p, int i) { PaintCowboy(p, kEnemyOutfit, i); });
    RegisterPaintedSprite(kBullet, static_cast<int>(kBulletLength * kPpu), static_cast<int>(kBulletThickness * kPpu),
                          centre, kPpu, PaintBullet);
    const int barW = static_cast<int>(kBarWidth * kPpu);
    const int barH = static_cast<int>(kBarHeight * kPpu);
    RegisterPaintedSprite(kHealthBack, barW + 4, barH + 4, centre, kPpu, [](Painter& p) {
      p.FillRoundRect(0.f, 0.f, static_cast<float>(p.width()), static_cast<float>(p.height()), 3.f, kInk);
      p.FillRect(2.f, 2.f, static_cast<float>(p.width()) - 4.f, static_cast<float>(p.height()) - 4.f,
                 Color::FromBytes(190, 40, 40));
    });
    RegisterPaintedSprite(kHealthGreen, barW, barH, {0.f, 0.5f}, kPpu, [](Painter& p) {
      p.FillRect(0.f, 0.f, static_cast<float>(p.width()), static_cast<float>(p.height()),
                 Paint::Linear({0.f, 0.f}, {0.f, static_cast<float>(p.height())}, Color::FromBytes(120, 230, 110),
                               Color::FromBytes(40, 160, 60)));
    });
    RegisterSounds();
  });
}

}  // namespace qv::duel
