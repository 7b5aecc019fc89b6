// Invaders' pictures, painted from recipes, and its sounds: a deep violet night sky with stars and
// a ringed planet low in a corner, the player's arrowhead fighter in three looks (intact, scorched,
// cracked and smoking), a round enemy craft with a glass dome and a ring of lights, a glowing
// bolt, and the reload bar with its frame.
#include <cmath>

#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/arcade/invaders/invaders_content.h"
#include "games/frame/frame_art.h"

namespace qv::invaders {

namespace {

constexpr float kPpu = kGamePixelsPerUnit;
// Finer than the background's scale, for the ship and the enemy. It sets both the pixel count and
// the sprite's scale, so changing it alters the sharpness and not the size in the game.
constexpr float kFinePpu = 96.f;


// Shared by the outlines of both craft and the cracks in the ship's hull.
const Color kInk = Color::FromBytes(16, 12, 30);

// Vertical positions count downwards from the top edge, so the gradient runs from dark blue-violet
// above to a warmer violet at the bottom.
void PaintSky(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillRect(0, 0, w, h, Paint::Linear({0, 0}, {0, h}, Color::FromBytes(14, 8, 40), Color::FromBytes(48, 20, 74)));
  for (int i = 0; i < 90; ++i) {
    const float x = std::fmod(static_cast<float>(i) * 151.3f, w);
    // The stars are scattered by arithmetic instead of chance, so the sky is the same each time.
    // The remainder keeps them inside the picture, and the squared term breaks up the straight
    // rows that equal steps in both directions would form. Star 1, for example, gets y = 97.7 +
    // 1.7 = 99.4 in a picture taller than that.
    const float y = std::fmod(static_cast<float>(i) * 97.7f + static_cast<float>(i * i) * 1.7f, h);
    // Every seventh star is large, 13 of the 90; every third is bright, so star 21 is both.
    const float r = i % 7 == 0 ? 1.6f : 0.9f;
    p.FillCircle(x, y, r, Color(1.f, 1.f, 0.9f, i % 3 == 0 ? 0.9f : 0.5f));
  }
  // A ringed planet low on the left.
  const float cx = w * 0.12f, cy = h * 0.86f, r = h * 0.09f;
  // The centre of the gradient is shifted up and to the left, which makes the disc look like a
  // ball lit from that side.
  p.FillCircle(cx, cy, r, Paint::Radial({cx - r * 0.4f, cy - r * 0.4f}, r * 1.4f, Color::FromBytes(250, 170, 120),
                                        Color::FromBytes(150, 60, 90)));
  // Drawn after the disc and as a whole ellipse, so the ring crosses the planet twice.
  p.StrokeEllipse(cx, cy, r * 1.8f, r * 0.45f, 2.f, Color(1.f, 0.85f, 0.7f, 0.7f));
}

// Paints one frame of the sheet. Damage is added in layers on the same hull: look 0 has none, look
// 1 the scorch marks, look 2 those marks plus cracks and smoke. Nearly all points are fractions of
// the width and height, so the drawing follows a change of size.
void PaintShip(Painter& p, int look) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // An arrowhead with swept wings and twin engines.
  p.FillPolygon({{w * 0.5f, 2.f}, {w * 0.62f, h * 0.45f}, {w - 3.f, h * 0.78f}, {w - 4.f, h - 6.f}, {w * 0.6f, h * 0.8f},
                 {w * 0.4f, h * 0.8f}, {4.f, h - 6.f}, {3.f, h * 0.78f}, {w * 0.38f, h * 0.45f}},
                Paint::Linear({0, 0}, {0, h}, Color::FromBytes(235, 240, 255), Color::FromBytes(120, 150, 210)));
  p.FillPolygon({{w * 0.5f, h * 0.2f}, {w * 0.56f, h * 0.5f}, {w * 0.44f, h * 0.5f}}, Color::FromBytes(80, 220, 255));
  p.FillRect(w * 0.36f, h * 0.8f, w * 0.08f, h * 0.14f, Color::FromBytes(255, 170, 60));
  p.FillRect(w * 0.56f, h * 0.8f, w * 0.08f, h * 0.14f, Color::FromBytes(255, 170, 60));
  if (look >= 1) {
    p.FillCircle(w * 0.25f, h * 0.72f, h * 0.08f, Color(0.15f, 0.1f, 0.1f, 0.7f));
    p.FillCircle(w * 0.7f, h * 0.62f, h * 0.06f, Color(0.15f, 0.1f, 0.1f, 0.6f));
  }
  // A separate test and not an else, so that the scorch marks of look 1 stay visible under the
  // cracks.
  if (look >= 2) {
    p.StrokePolyline({{w * 0.62f, h * 0.48f}, {w * 0.7f, h * 0.62f}, {w * 0.66f, h * 0.7f}, {w * 0.8f, h * 0.8f}}, 2.f, kInk);
    p.StrokePolyline({{w * 0.3f, h * 0.6f}, {w * 0.22f, h * 0.72f}, {w * 0.16f, h * 0.76f}}, 2.f, kInk);
    p.FillCircle(w * 0.8f, h * 0.2f, h * 0.1f, Color(0.5f, 0.5f, 0.55f, 0.6f));
    p.FillCircle(w * 0.86f, h * 0.1f, h * 0.07f, Color(0.5f, 0.5f, 0.55f, 0.45f));
  }
  // Comes last, when the hull and its damage are complete.
  p.Outline(2.f, kInk);
}

// The order of painting matters: the dome covers the upper part of the disc, and the lights go on
// top of the disc below it.
void PaintEnemy(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // A disc with a dome on top and a ring of lights.
  p.FillEllipse(w * 0.5f, h * 0.62f, w * 0.47f, h * 0.26f,
                Paint::Linear({0, h * 0.36f}, {0, h * 0.88f}, Color::FromBytes(170, 255, 150), Color::FromBytes(40, 140, 70)));
  p.FillEllipse(w * 0.5f, h * 0.4f, w * 0.22f, h * 0.26f, Paint::Radial({w * 0.45f, h * 0.3f}, w * 0.22f,
                                                                        Color(0.9f, 1.f, 1.f, 0.95f), Color(0.4f, 0.7f, 0.9f, 0.9f)));
  // The lights stand at 0.18, 0.34, 0.5, 0.66 and 0.82 of the width, even around the middle. Even
  // numbers are pink and odd ones yellow, so both ends are pink.
  for (int i = 0; i < 5; ++i) {
    const float x = w * (0.18f + 0.16f * static_cast<float>(i));
    p.FillCircle(x, h * 0.68f, w * 0.04f, i % 2 ? Color::FromBytes(255, 230, 90) : Color::FromBytes(255, 110, 160));
  }
  p.Outline(2.f, kInk);
}

void PaintBullet(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // The radius is half the inner width, which makes the ends full half circles: a picture 16
  // pixels wide leaves 14 inside the margin and gets a radius of 7.
  p.FillRoundRect(1.f, 1.f, w - 2.f, h - 2.f, w * 0.5f - 1.f,
                  Paint::Linear({0, 0}, {w, 0}, Color::FromBytes(255, 240, 150), Color::white()));
}

// The names given here are the ones Invaders passes to PlaySound, so a sound must be renamed in
// both places.
void RegisterSounds() {
  using namespace synth;
  // A bright zap falling away.
  RegisterSound("shipbullet", SoundRecipe().Add(Tone{.wave = Wave::Square, .startHz = 1400.f, .endHz = 500.f,
                                                     .duration = 0.12f, .volume = 0.3f, .duty = 0.3f}));
  // A craft bursting: a crackle over a falling tone.
  RegisterSound("shipexplode",
                SoundRecipe()
                    .Add(Noise{.duration = 0.25f, .volume = 0.5f, .lowPassHz = 4000.f, .lowPassEndHz = 600.f, .seed = 23,
                               .envelope = {.attack = 0.001f, .decay = 0.15f, .sustain = 0.3f}})
                    .Add(Tone{.wave = Wave::Triangle, .startHz = 600.f, .endHz = 120.f, .duration = 0.2f, .volume = 0.3f}));
  // The player's ship hit: a heavier, longer blast.
  RegisterSound("explode", SoundRecipe()
                               .Add(Noise{.duration = 0.5f, .volume = 0.7f, .lowPassHz = 2000.f, .lowPassEndHz = 150.f,
                                          .seed = 57, .envelope = {.attack = 0.002f, .decay = 0.3f, .sustain = 0.3f}})
                               .Add(Tone{.wave = Wave::Saw, .startHz = 110.f, .endHz = 40.f, .duration = 0.4f, .volume = 0.3f}));
}

}  // namespace

// The guard makes further calls do nothing, so the pictures and sounds are registered a single
// time.
void RegisterInvadersArt() {
  RunOnce([] {
    const Vector2 centre{0.5f, 0.5f};
    RegisterPaintedSprite(kSkySprite, Px(kScreenWidth, kPpu), Px(kScreenHeight, kPpu), centre, kPpu, PaintSky);
    // PaintShip is handed over for the whole sheet and draws each look from its number, so
    // kShipLooks has to agree with the looks it tells apart.
    RegisterPaintedSheet(kShipSheet, Px(kShipSize.x, kFinePpu), Px(kShipSize.y, kFinePpu), kShipLooks, centre, kFinePpu,
                         PaintShip);
    RegisterPaintedSprite(kEnemySprite, Px(kEnemySize.x, kFinePpu), Px(kEnemySize.y, kFinePpu), centre, kFinePpu, PaintEnemy);
    // The small bolt gets a denser scale of its own. All three uses of 128 must change together,
    // or the bolt would change its size in the game.
    RegisterPaintedSprite(kBulletSprite, Px(kBulletSize.x, 128.f), Px(kBulletSize.y, 128.f), centre, 128.f, PaintBullet);
    frame::RegisterReloadBarSprites(kBarSprite, kBarBackSprite, kBarBackSize, Color::FromBytes(20, 16, 40),
                                    Color::FromBytes(180, 170, 230));
    RegisterSounds();
  });
}

}  // namespace qv::invaders
