// The Platformer's pictures and sounds, painted and synthesised from recipes: a sky, rolling hills
// and clouds that tile seamlessly, a grassy ground with a pit for the hole, the runner (a hiker in
// a knit beanie with a pack: standing, four walking steps, jumping, landing) and the hearts.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/game/game_content.h"
#include "core/game/screen_geometry.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"
#include "engine/paint/painted_sprite.h"
#include "engine/paint/painter.h"
#include "engine/resources/resources.h"
#include "games/starter/platformer/platformer.h"
#include "games/starter/platformer/platformer_content.h"

namespace qv {

namespace platformer {

namespace {

Color Rgb(int r, int g, int b) { return Color::FromBytes(r, g, b); }

constexpr float kScenePixelsPerUnit = 40.f;
constexpr float kSkyPixelsPerUnit = 20.f;
constexpr int kRunnerCellWidth = 64;
constexpr int kRunnerCellHeight = 102;
constexpr float kRunnerPixelsPerUnit = kRunnerCellWidth / kRunnerWidth;
constexpr int kHeartPixels = 32;

int Pixels(float units, float ppu) { return static_cast<int>(std::lround(units * ppu)); }

// ---- Scenery.

void PaintSky(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRect(0, 0, w, h, Paint::Linear({0, 0}, {0, h}, Rgb(92, 172, 238), Rgb(206, 236, 255)));
  // A warm sun in the upper right.
  p.FillCircle(w * 0.82f, h * 0.2f, h * 0.11f, Paint::Radial({w * 0.82f, h * 0.2f}, h * 0.11f, Rgb(255, 250, 200),
                                                             Rgb(255, 214, 90)));
}

void PaintGround(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const Color soil = Rgb(158, 104, 58);
  p.FillRect(0, 0, w, h, Paint::Linear({0, 0}, {0, h}, soil, Darker(soil, 0.7f)));
  // Pebbles and darker clods scattered through the soil.
  for (int i = 0; i < 28; ++i) {
    const float x = std::fmod(static_cast<float>(i) * 53.7f, w);
    const float y = 26.f + std::fmod(static_cast<float>(i) * 31.3f, h - 32.f);
    const float r = 2.f + static_cast<float>(i % 3);
    p.FillEllipse(x, y, r * 1.4f, r, i % 2 ? Darker(soil, 0.75f) : Lighter(soil, 0.25f));
  }
  // The grass on top, with a row of tufts.
  const Color grass = Rgb(92, 196, 72);
  p.FillRect(0, 0, w, 14, grass);
  p.FillRect(0, 14, w, 4, Darker(grass, 0.65f));
  for (float x = 4; x < w; x += 12)
    p.FillPolygon({{x - 4, 2}, {x, -4}, {x + 4, 2}}, Lighter(grass, 0.2f));
  p.FillRect(0, 0, w, 3, Lighter(grass, 0.35f));
}

void PaintHole(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  // A shaft into the earth: dark soil walls closing in on black.
  p.FillRect(0, 0, w, h, Paint::Linear({0, 0}, {0, h * 0.6f}, Rgb(58, 36, 20), Rgb(10, 6, 4)));
  p.FillRect(0, 0, 5, h, Rgb(84, 52, 28));
  p.FillRect(w - 5, 0, 5, h, Rgb(84, 52, 28));
  // Its rim: broken grass edges hanging over the opening.
  const Color grass = Rgb(70, 160, 56);
  p.FillPolygon({{0, 0}, {9, 0}, {6, 6}, {3, 10}, {0, 12}}, grass);
  p.FillPolygon({{w, 0}, {w - 9, 0}, {w - 6, 6}, {w - 3, 10}, {w, 12}}, grass);
}

/// Hills whose shapes wrap around the tile's sides, so that tiles join without a seam.
void PaintHills(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const Color back = Rgb(104, 176, 96), front = Rgb(136, 206, 104);
  for (float shift : {-w, 0.f, w}) {
    p.FillEllipse(shift + w * 0.25f, h * 0.75f, w * 0.36f, h * 0.62f, back);
    p.FillEllipse(shift + w * 0.8f, h * 0.85f, w * 0.3f, h * 0.45f, back);
  }
  for (float shift : {-w, 0.f, w}) {
    p.FillEllipse(shift + w * 0.55f, h * 0.95f, w * 0.33f, h * 0.5f, front);
    p.FillEllipse(shift + w * 0.05f, h * 1.f, w * 0.24f, h * 0.38f, front);
    // Bushes dotted on the slopes.
    p.FillCircle(shift + w * 0.5f, h * 0.56f, h * 0.06f, Darker(front, 0.75f));
    p.FillCircle(shift + w * 0.57f, h * 0.58f, h * 0.05f, Darker(front, 0.75f));
  }
}

void PaintClouds(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  auto cloud = [&p](float cx, float cy, float s) {
    const Color shade = Rgb(222, 234, 246);
    p.FillEllipse(cx, cy + s * 0.18f, s * 1.1f, s * 0.42f, shade);
    p.FillCircle(cx - s * 0.55f, cy, s * 0.42f, Color::white());
    p.FillCircle(cx, cy - s * 0.22f, s * 0.58f, Color::white());
    p.FillCircle(cx + s * 0.55f, cy, s * 0.45f, Color::white());
    p.FillEllipse(cx, cy + s * 0.1f, s * 1.0f, s * 0.34f, Color::white());
  };
  cloud(w * 0.28f, h * 0.45f, h * 0.4f);
  cloud(w * 0.76f, h * 0.62f, h * 0.28f);
}

void PaintLifeHeart(Painter& p) {
  const float s = static_cast<float>(p.width());
  // White, so that the game's tint gives the colour of a held or a lost heart.
  PaintHeart(p, {.leftLobe = {s * 0.32f, s * 0.38f},
                 .rightLobe = {s * 0.68f, s * 0.38f},
                 .lobeRadius = s * 0.2f,
                 .baseY = s * 0.45f,
                 .baseLeft = s * 0.13f,
                 .baseRight = s * 0.87f,
                 .tip = {s * 0.5f, s * 0.88f},
                 .outlineWidth = 2.f,
                 .outlineColour = Rgb(60, 30, 30)});
}

// ---- The runner, facing right, in a 64 x 102 cell.

struct Pose {
  Vector2 backKnee, backFoot, frontKnee, frontFoot;
  Vector2 backHand, frontHand;
  float drop = 0.f;  // the body lowered (landing crouch)
};

/// A hiker of our own: a knit beanie with a pom-pom, a rolled-up pack on his back, a teal hoodie,
/// mustard shorts, striped socks and white trainers.
void PaintRunner(Painter& p, const Pose& pose) {
  const Color skin = Rgb(196, 136, 96), hair = Rgb(46, 30, 22);
  const Color beanie = Rgb(118, 62, 168), beanieBand = Rgb(244, 236, 220);
  const Color hoodie = Rgb(24, 160, 150), shorts = Rgb(222, 170, 40);
  const Color pack = Rgb(120, 84, 44), sock = Rgb(250, 250, 246);
  const Color trainer = Rgb(246, 246, 246), sole = Rgb(60, 60, 72);
  const Color ink = Rgb(34, 28, 30);
  const float d = pose.drop;
  const Vector2 hip{32, 66 + d}, shoulder{32, 44 + d};
  auto leg = [&](Vector2 knee, Vector2 foot, Color c) {
    p.StrokeLine(hip, knee, 10.f, c);
    p.StrokeLine(knee, foot, 7.f, skin);
    // A striped sock above the trainer.
    const Vector2 sockTop{knee.x + (foot.x - knee.x) * 0.55f, knee.y + (foot.y - knee.y) * 0.55f};
    p.StrokeLine(sockTop, foot, 7.5f, sock);
    p.StrokeLine({sockTop.x + (foot.x - sockTop.x) * 0.3f, sockTop.y + (foot.y - sockTop.y) * 0.3f},
                 {sockTop.x + (foot.x - sockTop.x) * 0.45f, sockTop.y + (foot.y - sockTop.y) * 0.45f}, 7.5f, hoodie);
    p.FillEllipse(foot.x + 3, foot.y + 1, 8, 4.5f, trainer);
    p.FillRect(foot.x - 5, foot.y + 3.5f, 16, 2.5f, sole);
  };
  auto arm = [&](Vector2 hand, Color c) {
    p.StrokeLine(shoulder, hand, 8.f, c);
    p.FillCircle(hand.x, hand.y, 4.f, skin);
  };
  arm(pose.backHand, Darker(hoodie, 0.72f));
  leg(pose.backKnee, pose.backFoot, Darker(shorts, 0.75f));
  // The pack first, so it stands out behind his back, with its rolled mat on top.
  p.FillRoundRect(10, 38 + d, 14, 24, 5, pack);
  p.FillRoundRect(8, 33 + d, 16, 7, 3.5f, Rgb(214, 86, 52));
  // Hoodie and shorts.
  p.FillRoundRect(21, 37 + d, 22, 28, 9, hoodie);
  p.FillRoundRect(22, 60 + d, 21, 10, 4, shorts);
  p.FillRoundRect(27, 52 + d, 12, 6, 3, Darker(hoodie, 0.8f));  // the front pocket
  p.StrokeLine({21, 44 + d}, {26, 60 + d}, 3.f, Darker(pack, 0.8f));  // the pack's strap
  leg(pose.frontKnee, pose.frontFoot, shorts);
  // Head: dark hair under a round knit beanie, no peak, a pom-pom on top.
  p.FillCircle(33, 26 + d, 12.5f, skin);
  p.FillEllipse(26, 24 + d, 7, 7, hair);
  p.FillEllipse(32, 17 + d, 13.5f, 10, beanie);
  p.FillRect(18.5f, 17 + d, 27, 5, beanieBand);
  p.FillCircle(30, 6 + d, 4.5f, beanieBand);
  p.FillCircle(39, 26 + d, 2.f, ink);
  p.StrokeLine({37, 33 + d}, {42, 32 + d}, 1.6f, ink);
  arm(pose.frontHand, hoodie);
  p.Outline(2.f, ink);
}

Pose RunnerPose(int frame) {
  const Vector2 downBack{28, 78}, downFront{36, 78};
  switch (frame) {
    case kRunnerStand:
      return {{29, 80}, {28, 94}, {35, 80}, {36, 94}, {24, 62}, {40, 62}};
    case kRunnerWalkFirst:  // front leg forward, back leg behind
      return {{26, 80}, {20, 93}, {40, 80}, {45, 93}, {42, 58}, {20, 60}};
    case kRunnerWalkFirst + 1:  // passing: the back foot lifted
      return {{30, 79}, {26, 88}, {35, 80}, {35, 94}, {34, 62}, {30, 62}};
    case kRunnerWalkFirst + 2:  // legs swapped
      return {{40, 80}, {45, 93}, {26, 80}, {20, 93}, {20, 60}, {42, 58}};
    case kRunnerWalkFirst + 3:
      return {{35, 80}, {35, 94}, {30, 79}, {26, 88}, {30, 62}, {34, 62}};
    case kRunnerJump:  // knees tucked, one arm up
      return {{40, 72}, {30, 84}, {44, 74}, {40, 88}, {20, 54}, {46, 30}};
    case kRunnerLand: {
      Pose crouch{{22, 78}, {20, 94}, {44, 78}, {44, 94}, {16, 58}, {48, 58}};
      crouch.drop = 6.f;
      return crouch;
    }
    default:
      return {downBack, {28, 94}, downFront, {36, 94}, {26, 62}, {38, 62}};
  }
}

}  // namespace

void RegisterArt() {
  RegisterPaintedSprite(kSkySprite, Pixels(kScreenWidth, kSkyPixelsPerUnit), Pixels(kScreenHeight, kSkyPixelsPerUnit),
                        {0.5f, 0.5f}, kSkyPixelsPerUnit, PaintSky);
  RegisterPaintedSprite(kGroundSprite, Pixels(kScreenWidth, kScenePixelsPerUnit),
                        Pixels(kGroundTop + kScreenHalfHeight, kScenePixelsPerUnit), {0.5f, 0.5f},
                        kScenePixelsPerUnit, PaintGround);
  // The hole's object sits kHoleTopAbovePivot below the ground's surface, where its picture starts.
  RegisterPaintedSprite(kHoleSprite, Pixels(kHoleWidth, kScenePixelsPerUnit), Pixels(kHoleDepth, kScenePixelsPerUnit),
                        {0.5f, (kHoleDepth - kHoleTopAbovePivot) / kHoleDepth}, kScenePixelsPerUnit, PaintHole);

  // Tiles exactly a whole fraction of the strips' spacing wide, so the two strips of a pair show
  // the same pattern where they overlap.
  const float hillTile = kStripSpacing / kHillTilesPerSpacing;
  const int hillPixels = Pixels(hillTile, kScenePixelsPerUnit);
  RegisterPaintedSprite(kHillsSprite, hillPixels, Pixels(kHillsTop - kHillsBottom, kScenePixelsPerUnit),
                        {0.5f, -kHillsBottom / (kHillsTop - kHillsBottom)},
                        static_cast<float>(hillPixels) / hillTile, PaintHills);
  const float cloudTile = kStripSpacing / kCloudTilesPerSpacing;
  const int cloudPixels = Pixels(cloudTile, kScenePixelsPerUnit);
  RegisterPaintedSprite(kCloudsSprite, cloudPixels, Pixels(kCloudsTop - kCloudsBottom, kScenePixelsPerUnit),
                        {0.5f, -kCloudsBottom / (kCloudsTop - kCloudsBottom)},
                        static_cast<float>(cloudPixels) / cloudTile, PaintClouds);

  RegisterPaintedSprite(kHeartSprite, kHeartPixels, kHeartPixels, {0.5f, 0.5f}, kHeartPixels / kHeartSize,
                        PaintLifeHeart);
  RegisterPaintedSheet(kRunnerSheet, kRunnerCellWidth, kRunnerCellHeight, kRunnerFrames, {0.5f, 0.5f},
                       kRunnerPixelsPerUnit, [](Painter& p, int index) { PaintRunner(p, RunnerPose(index)); });
}

void RegisterSounds() {
  using namespace synth;
  // Another game may have given a clip of the same name already; the first one stays, so that
  // clips already handed out are never replaced.
  auto once = [](const char* name, SoundRecipe recipe) {
    if (!Resources::Has<AudioClip>(std::string("Sounds/") + name)) RegisterSound(name, std::move(recipe));
  };
  once("jump", SoundRecipe().Add(Tone{.wave = Wave::Square, .startHz = 320.f, .endHz = 760.f,
                                               .duration = 0.16f, .volume = 0.4f, .duty = 0.25f}));
  once("fall", SoundRecipe().Add(Tone{.wave = Wave::Triangle, .startHz = 720.f, .endHz = 140.f,
                                               .duration = 0.7f, .volume = 0.5f, .vibratoHz = 9.f,
                                               .vibratoSemitones = 0.4f}));
}

}  // namespace platformer

}  // namespace qv
