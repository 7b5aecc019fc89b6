// Hop To It's pictures, painted from recipes, and its sounds: a pond under a summer sky with a
// wooded far bank and reeds; a green frog sitting, crouching, leaping and landing; three looks of
// lily pad (plain, in flower, with a bud); an orange fish; the angle fan and its arrow, the power
// bar and its pointer, the landing marker; hearts.
#include <cmath>
#include <string>

#include "core/game/game_content.h"
#include "core/game/screen_geometry.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "engine/resources/resources.h"
#include "games/frame/frame_art.h"
#include "games/puzzle/hop_to_it/hop_to_it_content.h"

namespace qv::hop {

namespace {

// One scale serves both for sizing the canvases and for registering the sprites, so a picture
// painted for 0.75 units also measures 0.75 units on the screen. Use it in both places or the
// pictures no longer fit the colliders.
constexpr float kPpu = kGamePixelsPerUnit;
const Color kInk = Color::FromBytes(28, 44, 30);
const Color kFrogGreen = Color::FromBytes(96, 190, 72);
const Color kFrogDark = Color::FromBytes(52, 130, 48);
const Color kBelly = Color::FromBytes(214, 236, 150);
const Color kPadGreen = Color::FromBytes(70, 160, 70);
const Color kPadDark = Color::FromBytes(40, 112, 52);

using qv::Px;
// The one-argument form for sizes in game units. The using-declaration above is needed because
// this function would otherwise hide the two-argument one that it calls.
int Px(float units) { return Px(units, kPpu); }

// Painted from back to front, each layer covering the loose ends of the one before: sky, clouds,
// trees, meadow, water, ripples, reeds. The waterline is taken from kWaterY through ScreenRow, so
// moving that constant moves the painted bank, water and reeds along with it. Canvas rows grow
// downward, hence the subtractions for anything above the water.
void PaintPond(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float water = ScreenRow(kWaterY);
  p.FillRect(0, 0, w, water, Paint::Linear({0, 0}, {0, water}, Color::FromBytes(110, 190, 240), Color::FromBytes(214, 240, 250)));
  for (const Vector2 c : {Vector2{w * 0.2f, 30.f}, Vector2{w * 0.62f, 48.f}}) {
    p.FillEllipse(c.x, c.y, 34.f, 9.f, Color(1.f, 1.f, 1.f, 0.9f));
    p.FillEllipse(c.x - 12.f, c.y - 7.f, 18.f, 9.f, Color(1.f, 1.f, 1.f, 0.9f));
  }
  // The far bank: a meadow and a row of round trees.
  const float bank = water - 36.f;
  // Nine trees over eight gaps, so the first and last stand on the very edges of the picture and
  // are half cut off. The radii repeat as 22, 28 and 34 pixels. A trunk ends 0.6 r below the
  // bank's top, which the meadow painted next hides.
  for (int i = 0; i < 9; ++i) {
    const float x = static_cast<float>(i) * w / 8.f;
    const float r = 22.f + static_cast<float>(i % 3) * 6.f;
    p.FillRect(x - 2.f, bank - r * 0.4f, 5.f, r, Color::FromBytes(110, 80, 50));
    p.FillCircle(x, bank - r * 0.8f, r, i % 2 ? Color::FromBytes(60, 140, 70) : Color::FromBytes(76, 156, 78));
  }
  // The meadow reaches two pixels below the waterline and the water is painted over it, so a
  // fractional row leaves no gap between them.
  p.FillRect(0, bank, w, water - bank + 2.f,
             Paint::Linear({0, bank}, {0, water}, Color::FromBytes(120, 190, 90), Color::FromBytes(90, 160, 80)));
  // The water, darker with depth, with ripples.
  p.FillRect(0, water, w, h - water,
             Paint::Linear({0, water}, {0, h}, Color::FromBytes(70, 150, 190), Color::FromBytes(26, 80, 120)));
  p.FillRect(0, water, w, 3.f, Color(1.f, 1.f, 1.f, 0.5f));
  // The fixed steps wrapped by fmod scatter the ripples without a random generator, so the picture
  // comes out the same each time. Ripples start 14 pixels below the surface and stay at least 6
  // above the bottom.
  for (int i = 0; i < 22; ++i) {
    const float x = std::fmod(static_cast<float>(i) * 71.3f, w);
    const float y = water + 14.f + std::fmod(static_cast<float>(i) * 37.1f, h - water - 20.f);
    p.StrokeLine({x, y}, {x + 16.f, y}, 1.5f, Color(1.f, 1.f, 1.f, 0.3f));
  }
  // Reeds and bulrushes in the corners.
  for (int i = 0; i < 7; ++i) {
    // The two corners mirror each other, with stems leaning inward by 4 pixels. The stem heights
    // above the water vary between 40 and 66 pixels through (i * 13) % 30; for i = 2 that is 40 +
    // 26. Stems with an even i carry a brown head, set over the leaning tip.
    for (const float side : {0.f, 1.f}) {
      const float x = side > 0.f ? w - 6.f - static_cast<float>(i) * 7.f : 6.f + static_cast<float>(i) * 7.f;
      const float top = water - 40.f - static_cast<float>((i * 13) % 30);
      p.StrokeLine({x, h}, {x + (side > 0.f ? -4.f : 4.f), top}, 2.5f, Color::FromBytes(70, 120, 50));
      if (i % 2 == 0) p.FillRoundRect(x + (side > 0.f ? -6.f : 2.f), top - 2.f, 5.f, 14.f, 2.5f, Color::FromBytes(120, 76, 40));
    }
  }
}

/// The frog in units around its centre (x -0.5..0.5, y -0.45..0.45), facing right.
/// Drawn this much larger than the sketch below, so the frog reads well beside its pad.
constexpr float kFrogScale = 1.25f;
// The canvas grows with the scale, to 1.25 by 1.125 units, so an enlarged frog is not clipped. It
// is the picture alone that grows: the collider has its own radius in the content header.
constexpr float kFrogW = 1.0f * kFrogScale, kFrogH = 0.9f * kFrogScale;
// Turns a point of the sketch into canvas pixels, flipping y because rows grow downward. The
// sketch's origin lands on the canvas centre, which is also the sprite's pivot; F(-0.45, -0.3)
// becomes (0.0625, 0.9375) times kPpu, near the lower left corner.
Vector2 F(float x, float y) { return {(x * kFrogScale + kFrogW * 0.5f) * kPpu, (kFrogH * 0.5f - y * kFrogScale) * kPpu}; }

// Paints one frame of the frog sheet, with `pose` as the frame's index. The parts overlap in
// painting order: back leg, body, belly, front leg, head, eyes. A pose outside 1 to 3 comes out as
// the sitting frog.
void PaintFrog(Painter& p, int pose) {
  // Lengths and radii are multiplied by u, places go through F. Both hold the same scale, so a
  // part keeps its proportion and its place when kFrogScale changes.
  const float u = kPpu * kFrogScale;
  // Pose 0 sits, 1 crouches low, 2 stretches out rising, 3 reaches forward to land.
  const float lift = pose == 1 ? -0.08f : pose == 2 ? 0.06f : 0.f;
  // Lean and lift move the body, head and shoulder but not the feet, so the frog shifts its weight
  // over planted feet instead of sliding as a whole.
  const float lean = pose == 2 ? 0.1f : pose == 3 ? -0.05f : 0.f;
  // Back legs.
  if (pose == 2) {
    p.StrokeLine(F(-0.15f, -0.05f), F(-0.45f, -0.3f), 0.13f * u, kFrogDark);
    p.FillEllipse(F(-0.46f, -0.33f).x, F(-0.46f, -0.33f).y, 0.08f * u, 0.04f * u, kFrogDark);
  } else {
    // The knee follows half of the lift, so in the crouch it sinks from -0.18 to -0.22 while the
    // body sinks by the full 0.08.
    const Vector2 knee = F(-0.22f, -0.18f + lift * 0.5f);
    p.FillEllipse(knee.x, knee.y, 0.2f * u, (pose == 1 ? 0.12f : 0.15f) * u, kFrogDark);
    p.FillEllipse(F(-0.12f, -0.38f).x, F(-0.12f, -0.38f).y, 0.17f * u, 0.05f * u, kFrogDark);
  }
  // Body and belly.
  const Vector2 c = F(0.02f + lean, -0.08f + lift);
  // The crouch flattens the body from 0.24 to 0.2 in half height. Its outline is drawn before the
  // belly, front leg and head, which therefore cover it where they overlap.
  p.FillEllipse(c.x, c.y, 0.32f * u, (pose == 1 ? 0.2f : 0.24f) * u, kFrogGreen);
  p.StrokeEllipse(c.x, c.y, 0.32f * u, (pose == 1 ? 0.2f : 0.24f) * u, 1.5f, kInk);
  p.FillEllipse(c.x + 0.1f * u, c.y + 0.08f * u, 0.18f * u, 0.12f * u, kBelly);
  // Front legs.
  const Vector2 hand = pose == 3 ? F(0.4f, -0.3f) : pose == 2 ? F(0.42f, 0.02f) : F(0.25f, -0.38f);
  // The leg stretches between a shoulder that moves with the body and a hand fixed by the pose, so
  // its length needs no value of its own.
  p.StrokeLine(F(0.2f + lean, -0.12f + lift), hand, 0.07f * u, kFrogDark);
  p.FillEllipse(hand.x, hand.y, 0.06f * u, 0.03f * u, kFrogDark);
  // Head with two big eyes on top and a smile.
  const Vector2 head = F(0.22f + lean, 0.08f + lift);
  p.FillEllipse(head.x, head.y, 0.2f * u, 0.15f * u, kFrogGreen);
  for (const float dx : {-0.09f, 0.09f}) {
    const Vector2 e = head + Vector2{dx * u, -0.12f * u};
    p.FillCircle(e.x, e.y, 0.075f * u, Color::white());
    p.StrokeCircle(e.x, e.y, 0.075f * u, 1.2f, kInk);
    // The pupil sits slightly right of the eye's centre, so the frog looks the way it faces and
    // jumps.
    p.FillCircle(e.x + 0.02f * u, e.y, 0.035f * u, kInk);
  }
  p.StrokeLine(head + Vector2{0.02f * u, 0.06f * u}, head + Vector2{0.17f * u, 0.02f * u}, 1.5f, kInk);
  p.FillCircle(head.x + 0.1f * u, head.y + 0.02f * u, 0.03f * u, Color::FromBytes(240, 140, 140));
  for (int i = 0; i < 3; ++i)
    p.FillCircle(c.x - (0.12f - 0.1f * static_cast<float>(i)) * u, c.y - 0.08f * u, 0.03f * u, kFrogDark);
}

// Looks 1 and 2 add a flower or a bud, and look 2 has a lighter green as well; any other value
// gives the plain pad. The shadow goes first, three pixels lower, so it shows along the front rim.
void PaintPad(Painter& p, int look) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float cx = w * 0.5f, cy = h * 0.55f, rx = w * 0.48f, ry = h * 0.4f;
  p.FillEllipse(cx, cy + 3.f, rx, ry, Color(0.f, 0.1f, 0.2f, 0.3f));
  p.FillEllipse(cx, cy, rx, ry, look == 2 ? Color::FromBytes(96, 170, 60) : kPadGreen);
  // The notch and the veins.
  p.mode = Painter::Mode::Erase;
  // Erasing cuts through both leaf and shadow, so the pond shows in the notch. The mode has to go
  // back to Over before the rim and veins, or those strokes would erase too.
  p.FillPolygon({{cx, cy}, {cx + rx * 0.9f, cy + ry * 0.35f}, {cx + rx * 0.75f, cy + ry * 0.95f}}, Color::white());
  p.mode = Painter::Mode::Over;
  p.StrokeEllipse(cx, cy, rx, ry, 1.5f, kPadDark);
  // The angles run from 3.4 to 5.9 radians, which on a canvas with rows growing downward is the
  // upper half of the leaf. That keeps the veins away from the notch at the lower right.
  for (int i = 0; i < 6; ++i) {
    const float a = 3.4f + static_cast<float>(i) * 0.5f;
    p.StrokeLine({cx, cy}, {cx + std::cos(a) * rx * 0.85f, cy + std::sin(a) * ry * 0.85f}, 1.f, kPadDark);
  }
  if (look == 1) {
    // A water lily in flower.
    const Vector2 f{cx - rx * 0.45f, cy - ry * 0.15f};
    // Six petals 60 degrees apart (1.047 radians) on a ring 6 wide but only 3 high, which lays the
    // flower flat like the pad. The yellow centre comes after them to cover where they meet.
    for (int i = 0; i < 6; ++i) {
      const float a = static_cast<float>(i) * 1.047f;
      p.FillEllipse(f.x + std::cos(a) * 6.f, f.y + std::sin(a) * 3.f - 3.f, 6.f, 3.5f, Color::FromBytes(248, 170, 210));
    }
    p.FillCircle(f.x, f.y - 3.f, 3.5f, Color::FromBytes(255, 220, 80));
  } else if (look == 2) {
    p.FillEllipse(cx + rx * 0.4f, cy - ry * 0.3f, 4.f, 7.f, Color::FromBytes(230, 120, 170));
    p.StrokeLine({cx + rx * 0.4f, cy - ry * 0.3f + 7.f}, {cx + rx * 0.35f, cy + 2.f}, 1.5f, kPadDark);
  }
}

// The fish faces right, and the leap's turning depends on it: at 60 degrees the nose points up and
// at -60 down. The tail is painted before the body, which hides the joint.
void PaintFish(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const Color orange = Color::FromBytes(250, 130, 40), light = Color::FromBytes(255, 200, 120);
  p.FillPolygon({{w * 0.2f, h * 0.5f}, {0.f, h * 0.1f}, {w * 0.08f, h * 0.5f}, {0.f, h * 0.9f}}, orange);
  p.FillEllipse(w * 0.55f, h * 0.5f, w * 0.38f, h * 0.36f, orange);
  p.FillEllipse(w * 0.6f, h * 0.62f, w * 0.26f, h * 0.16f, light);
  p.FillPolygon({{w * 0.45f, h * 0.16f}, {w * 0.6f, 0.f}, {w * 0.66f, h * 0.2f}}, orange);
  p.StrokeEllipse(w * 0.55f, h * 0.5f, w * 0.38f, h * 0.36f, 1.5f, Color::FromBytes(150, 60, 20));
  p.FillCircle(w * 0.78f, h * 0.42f, 2.5f, Color::white());
  p.FillCircle(w * 0.79f, h * 0.42f, 1.3f, kInk);
  p.StrokeLine({w * 0.5f, h * 0.25f}, {w * 0.5f, h * 0.75f}, 1.f, Color::FromBytes(200, 90, 30));
}

// Takes the canvas to be square, since only the width is read. The fan's centre is in the
// bottom-left corner, where the sprite's pivot is also put.
void PaintArc(Painter& p) {
  const float s = static_cast<float>(p.width());
  // A quarter fan from pointing right to pointing up, its centre in the bottom-left corner.
  std::vector<Vector2> fan{{0.f, s}};
  // Nineteen points at steps of 5 degrees make the curve; i = 9 gives 45 degrees. The radius stops
  // two pixels short so the outline is not cut off at the canvas edge.
  for (int i = 0; i <= 18; ++i) {
    const float a = static_cast<float>(i) / 18.f * 1.5708f;
    fan.push_back({std::cos(a) * (s - 2.f), s - std::sin(a) * (s - 2.f)});
  }
  p.FillPolygon(fan, Color(1.f, 1.f, 1.f, 0.28f));
  p.StrokePolyline(fan, 2.f, Color(1.f, 1.f, 1.f, 0.8f), true);
  // Ticks at 15, 30, 45, 60 and 75 degrees. The ends 0 and 90 are left out because the fan's
  // straight sides already mark them.
  for (int i = 1; i < 6; ++i) {
    const float a = static_cast<float>(i) / 6.f * 1.5708f;
    p.StrokeLine({std::cos(a) * s * 0.8f, s - std::sin(a) * s * 0.8f}, {std::cos(a) * (s - 3.f), s - std::sin(a) * (s - 3.f)},
                 1.5f, Color(1.f, 1.f, 1.f, 0.8f));
  }
}

// The shaft reaches 0.72 of the width and the head starts at 0.68, so they overlap without a seam.
// The outline is added last, to the joined shape, and so draws no line between the two.
void PaintArrow(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const Color yellow = Color::FromBytes(255, 214, 40);
  p.FillRect(0.f, h * 0.38f, w * 0.72f, h * 0.24f, yellow);
  p.FillPolygon({{w * 0.68f, 1.f}, {w - 1.f, h * 0.5f}, {w * 0.68f, h - 1.f}}, yellow);
  p.Outline(1.5f, kInk);
}

// The gradient runs from the bottom up, green for weak and red for strong. This agrees with the
// pointer, whose lowest place gives no range and whose highest gives the longest.
void PaintPowerBar(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRoundRect(
      1.f, 1.f, w - 2.f, h - 2.f, 4.f,
      Paint::Linear(
          {0, h}, {0, 0},
          {{0.f, Color::FromBytes(70, 200, 80)}, {0.55f, Color::FromBytes(250, 220, 60)}, {1.f, Color::FromBytes(236, 60, 50)}}));
  p.StrokeRoundRect(1.f, 1.f, w - 2.f, h - 2.f, 4.f, 1.5f, kInk);
}

// The tip is on the left, where the sprite's pivot is, so the object's position is the spot
// pointed at on the bar to its left.
void PaintPointer(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillPolygon({{1.f, h * 0.5f}, {w - 1.f, 1.f}, {w - 1.f, h - 1.f}}, Color::white());
  p.StrokePolyline({{1.f, h * 0.5f}, {w - 1.f, 1.f}, {w - 1.f, h - 1.f}}, 1.5f, kInk, true);
}

void PaintTarget(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.StrokeEllipse(w * 0.5f, h * 0.5f, w * 0.46f, h * 0.4f, 3.f, Color::FromBytes(255, 240, 90));
  p.StrokeEllipse(w * 0.5f, h * 0.5f, w * 0.2f, h * 0.16f, 2.f, Color::FromBytes(255, 240, 90));
  p.StrokeLine({w * 0.5f, 1.f}, {w * 0.5f, h - 1.f}, 1.5f, Color::FromBytes(255, 255, 255));
}

// When the name is taken the recipe is dropped without a word, so a change to a recipe below may
// go unheard if another game registered that name earlier.
void RegisterSoundOnce(std::string_view name, synth::SoundRecipe recipe) {
  // Another game may have its own sound of this name already; the first one stays.
  if (Resources::Has<AudioClip>("Sounds/" + std::string(name))) return;
  synth::RegisterSound(name, std::move(recipe));
}

// The names are what the game plays, so they must match its calls; the fish's "splash" and the
// landing's "castsplash" are separate sounds. The sweeps give the character: the hop rises from
// 260 to 820 Hz, the landing falls from 180 to 90.
void RegisterSounds() {
  using namespace synth;
  // A springy hop.
  RegisterSoundOnce(
      "frogjump", SoundRecipe()
                      .Add(Tone{.wave = Wave::Sine,
                                .startHz = 260.f,
                                .endHz = 820.f,
                                .duration = 0.16f,
                                .volume = 0.45f,
                                .envelope = {.attack = 0.005f, .release = 0.05f}})
                      .Add(Tone{.wave = Wave::Triangle, .startHz = 520.f, .endHz = 1300.f, .duration = 0.12f, .volume = 0.15f}));
  // Landing on a pad: a soft slap of water.
  RegisterSoundOnce("castsplash",
                    SoundRecipe()
                        .Add(Noise{.duration = 0.25f,
                                   .volume = 0.45f,
                                   .lowPassHz = 3000.f,
                                   .lowPassEndHz = 500.f,
                                   .seed = 21,
                                   .envelope = {.attack = 0.003f, .decay = 0.08f, .sustain = 0.4f, .release = 0.1f}})
                        .Add(Tone{.wave = Wave::Sine, .startHz = 180.f, .endHz = 90.f, .duration = 0.12f, .volume = 0.3f}));
  // A fish breaking the surface.
  RegisterSoundOnce("splash",
                    SoundRecipe().Add(Noise{.duration = 0.3f,
                                            .volume = 0.4f,
                                            .lowPassHz = 6000.f,
                                            .lowPassEndHz = 1200.f,
                                            .highPassHz = 300.f,
                                            .seed = 8,
                                            .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.5f, .release = 0.12f}}));
}

}  // namespace

// The shared content goes in first and later calls do nothing. Sizes are given in units through Px
// except for the heart, which is set in pixels.
void RegisterHopToItArt() {
  RunOnce([] {
    RegisterGameSharedContent();
    RegisterPaintedSprite(kPond, Px(kScreenWidth), Px(kScreenHeight), {0.5f, 0.5f}, kPpu, PaintPond);
    RegisterPaintedSheet(std::string(kFrogSheet) + "/Frog", Px(kFrogW), Px(kFrogH), kFrogPoses, {0.5f, 0.5f}, kPpu, PaintFrog);
    RegisterPaintedSheet(std::string(kLilySheet) + "/Lilypad", Px(1.7f), Px(0.55f), kLilyLooks, {0.5f, 0.5f}, kPpu, PaintPad);
    RegisterPaintedSprite(kFish, Px(0.75f), Px(0.4f), {0.5f, 0.5f}, kPpu, PaintFish);
    // The fan's pivot is its bottom-left corner and the arrow's is the middle of its tail. Both
    // therefore turn about the origin of the "Angle" object, and the arrow sweeps along the fan
    // with its tip just past the rim, 1.1 units against 1.05.
    RegisterPaintedSprite(kArc, Px(1.05f), Px(1.05f), {0.f, 0.f}, kPpu, PaintArc);
    RegisterPaintedSprite(kArrow, Px(kArrowLength), Px(0.3f), {0.f, 0.5f}, kPpu, PaintArrow);
    RegisterPaintedSprite(kPowerBar, Px(0.22f), Px(0.82f), {0.5f, 0.5f}, kPpu, PaintPowerBar);
    RegisterPaintedSprite(kPowerArrow, Px(0.2f), Px(0.22f), {0.f, 0.5f}, kPpu, PaintPointer);
    RegisterPaintedSprite(kTarget, Px(0.7f), Px(0.3f), {0.5f, 0.5f}, kPpu, PaintTarget);
    RegisterPaintedSprite(kHeart, 26, 26, {0.5f, 0.5f}, kPpu, [](Painter& p) { frame::PaintHeart(p, kInk); });
    RegisterSounds();
  });
}

}  // namespace qv::hop
