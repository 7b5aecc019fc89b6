// Archery's pictures, painted from recipes at 48 pixels per screen unit, and its two sounds: a
// meadow, a ringed target on a wooden stand, a red reticle, a wind flag, a shot clock dial, a rack
// for broken arrows, and the twelve arrow pictures of a flight (rising, top, falling, landed, broken).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/game/game_content.h"
#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/starter/archery/archery.h"
#include "games/starter/archery/archery_content.h"

namespace qv::archery {

namespace {

constexpr float kPpu = kGamePixelsPerUnit;
// Side of one square picture in the arrow sheet, in pixels. The longest arrow, 64 pixels, has to
// fit inside it.
constexpr int kArrowCell = 72;

const Color kShaft = Color::FromBytes(150, 96, 52);
const Color kShaftDark = Color::FromBytes(96, 58, 30);
const Color kTip = Color::FromBytes(190, 196, 206);
const Color kTipDark = Color::FromBytes(90, 96, 110);
const Color kVane = Color::FromBytes(235, 64, 52);
const Color kVaneLight = Color::FromBytes(255, 214, 64);

using qv::Px;
// Shortens the shared conversion for this file's scale. The using line above keeps the
// two-argument form visible, which this overload would otherwise hide.
int Px(float units) { return Px(units, kPpu); }

/// An arrow from `tail` to `tip` in the painter's pixels: shaft, steel head and two red vanes (a
/// broken half has only one of them).
void PaintArrow(Painter& p, Vector2 tail, Vector2 tip, float width, bool head = true, bool vanes = true) {
  const Vector2 d = tip - tail;
  const float len = d.magnitude();
  // A zero length has no direction, and the division below would fail.
  if (len <= 0.f) return;
  const Vector2 u = d * (1.f / len);
  // The unit vector across the arrow. Every sideways offset below is a multiple of it and of the
  // width, so an arrow keeps its proportions at any angle or size.
  const Vector2 n{-u.y, u.x};
  // The larger of the two lengths wins, so that small arrows keep a visible head: at 64 long and 5
  // wide it is 13, at 24 long and 2.4 wide it is 6.24 instead of 4.8. Without a head the shaft
  // runs all the way to the tip.
  const float headLen = head ? std::max(width * 2.6f, len * 0.2f) : 0.f;
  const Vector2 headBase = tip - u * headLen;
  p.StrokeLine(tail, headBase, width, kShaft, LineCap::Butt);
  // A thin dark line a quarter of the width off the middle shades one side of the shaft and makes
  // it look round.
  p.StrokeLine(tail + n * (width * 0.25f), headBase + n * (width * 0.25f), width * 0.35f, kShaftDark, LineCap::Butt);
  if (head) {
    p.FillPolygon({tip, headBase + n * (width * 1.6f), headBase - n * (width * 1.6f)}, kTip);
    p.StrokePolyline({tip, headBase + n * (width * 1.6f), headBase - n * (width * 1.6f)}, 1.2f, kTipDark, true);
  }
  if (!vanes) return;
  // Same rule as for the head: at least three widths, so the feathers do not vanish on the
  // smallest arrows.
  const float vane = std::max(width * 3.f, len * 0.22f);
  const Vector2 vEnd = tail + u * vane;
  for (float side : {1.f, -1.f}) {
    const Vector2 out = n * (side * width * 2.2f);
    // The outer corner leans back behind the tail, which gives the feather its sweep. The two
    // sides take different colours.
    p.FillPolygon({tail, tail + out - u * (width * 0.8f), vEnd + out * 0.6f, vEnd}, side > 0 ? kVane : kVaneLight);
  }
}

/// The back of an arrow stuck in the target: a short shaft from the hit point and the fletching
/// seen end-on, three vanes around the nock.
void PaintLanded(Painter& p, float angleDeg) {
  const float c = kArrowCell * 0.5f;
  // The angle is turned into radians. At 0 the shaft points straight up in the picture, since y
  // grows downward here, and positive angles lean it to the right.
  const float a = angleDeg * 3.14159265f / 180.f;
  const Vector2 hit{c, c};
  const Vector2 nock{c + std::sin(a) * 15.f, c - std::cos(a) * 15.f};
  // The hit point is the middle of the cell, which is also the sheet's pivot, so the painted hole
  // sits exactly where the arrow's position is measured for the rings.
  p.FillCircle(hit.x, hit.y, 2.5f, kShaftDark);
  p.StrokeLine(hit, nock, 5.f, kShaft);
  for (int i = 0; i < 3; ++i) {
    // Steps of 2.0944 radians, a third of a turn, spread the three vanes evenly. The first one
    // follows the lean of the shaft and takes the light colour.
    const float va = a + static_cast<float>(i) * 2.0944f;
    const Vector2 v{std::sin(va), -std::cos(va)};
    const Vector2 n{-v.y, v.x};
    p.FillPolygon({nock, nock + v * 14.f + n * 3.f, nock + v * 15.f - n * 3.f}, i == 0 ? kVaneLight : kVane);
  }
  // Drawn last, to cover the point where the vanes meet.
  p.FillCircle(nock.x, nock.y, 3.f, kShaftDark);
}

// The indices must agree with the frame constants in Archery, which pick pictures by number. Index
// 0 has no case and stays blank; the rise code uses 0 to mean no change.
void PaintArrowFrame(Painter& p, int index) {
  const float c = kArrowCell * 0.5f;
  switch (index) {
    case 1: case 2: case 3: case 4: {
      // Rising away from the archer: pointing up, smaller as it goes.
      const float len = 64.f - 11.f * static_cast<float>(index - 1);
      // Across the four pictures the length runs 64, 53, 42, 31 and the width 5, 4.3, 3.6, 2.9, so
      // the arrow seems to fly away into the picture.
      const float w = 5.f - 0.7f * static_cast<float>(index - 1);
      PaintArrow(p, {c + len * 0.06f, c + len * 0.5f}, {c - len * 0.06f, c - len * 0.5f}, w);
      break;
    }
    case 5:  // the top of the arc, nearly level
      PaintArrow(p, {c - 12.f, c + 3.f}, {c + 12.f, c - 2.f}, 2.6f);
      break;
    case 6: case 7: {
      const float len = index == 6 ? 24.f : 19.f;
      // The tail is now above the tip, so the arrow points down. The second picture is shorter, 19
      // against 24.
      PaintArrow(p, {c - 3.f, c - len * 0.5f}, {c + 3.f, c + len * 0.5f}, 2.4f);
      break;
    }
    // Three leans of the same stuck arrow. FireArrow picks a landing picture at random, so
    // repeated hits do not all look alike.
    case 8: PaintLanded(p, -35.f); break;
    case 9: PaintLanded(p, 0.f); break;
    case 10: PaintLanded(p, 35.f); break;
    case 11: {
      // Snapped in two and bent at the break: the feathered half and the head half, splintered;
      // short enough to lie in one hollow of the rack beside its neighbours.
      const Vector2 a{c - 18.f, c + 9.f}, b{c - 3.f, c - 3.f}, d{c + 3.f, c - 4.f}, e{c + 18.f, c + 7.f};
      const Color splinter = Color::FromBytes(230, 200, 150);
      // The feathered half is drawn without a head and the other half without vanes, so together
      // they read as one arrow with a gap at the break.
      PaintArrow(p, a, b, 3.8f, false, true);
      p.FillPolygon({b + Vector2{-2.f, -2.f}, b + Vector2{4.f, -6.f}, b + Vector2{1.f, 1.f}}, splinter);
      PaintArrow(p, d, e, 3.8f, true, false);
      p.FillPolygon({d + Vector2{2.f, -2.f}, d + Vector2{-4.f, -6.f}, d + Vector2{-1.f, 2.f}}, splinter);
      break;
    }
    default: break;
  }
}

void PaintBackground(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float horizon = h * 0.42f;
  // The sky reaches two pixels below the horizon, so that rounding cannot leave a bare line where
  // the meadow begins.
  p.FillRect(0, 0, w, horizon + 2.f,
             Paint::Linear({0, 0}, {0, horizon}, Color::FromBytes(120, 190, 240), Color::FromBytes(214, 238, 250)));
  for (const Vector2 cloud : {Vector2{70.f, 40.f}, Vector2{300.f, 28.f}, Vector2{400.f, 70.f}}) {
    p.FillEllipse(cloud.x, cloud.y, 30.f, 11.f, Color(1.f, 1.f, 1.f, 0.9f));
    p.FillEllipse(cloud.x + 16.f, cloud.y - 7.f, 18.f, 11.f, Color(1.f, 1.f, 1.f, 0.9f));
  }
  // Far hills, then the meadow with a darker mown strip where the archer stands.
  p.FillEllipse(w * 0.18f, horizon + 18.f, w * 0.35f, 42.f, Color::FromBytes(108, 170, 96));
  p.FillEllipse(w * 0.78f, horizon + 22.f, w * 0.4f, 50.f, Color::FromBytes(96, 158, 88));
  // Painted after the hills, so it hides their lower halves and leaves only the tops above the
  // horizon.
  p.FillRect(0, horizon, w, h - horizon,
             Paint::Linear({0, horizon}, {0, h}, Color::FromBytes(138, 206, 104), Color::FromBytes(92, 170, 72)));
  p.FillRect(0, h * 0.86f, w, h * 0.14f, Color::FromBytes(196, 168, 112));
  p.FillRect(0, h * 0.86f, w, 3.f, Color::FromBytes(250, 250, 250));
  // The grass is scattered by taking multiples of two odd steps modulo the area, not by random
  // numbers, so the background comes out the same every time it is painted.
  for (int i = 0; i < 40; ++i) {
    const float x = std::fmod(static_cast<float>(i) * 53.7f, w);
    const float y = horizon + 30.f + std::fmod(static_cast<float>(i) * 37.3f, h * 0.4f);
    p.StrokeLine({x, y}, {x + 2.f, y - 6.f}, 1.5f, Color::FromBytes(76, 150, 60));
  }
}

void PaintTarget(Painter& p) {
  const float c = static_cast<float>(p.width()) * 0.5f;
  struct Ring {
    float radius;
    Color colour;
  } rings[] = {{Archery::kRingWhite, Color::white()},     {Archery::kRingGrey, HtmlColor("#DEDEDE")},
               {Archery::kRingBlue, HtmlColor("#84E2F3")}, {Archery::kRingRed, HtmlColor("#FF857A")},
               {Archery::kRingYellow, HtmlColor("#FFFF7F")}};
  // Slightly deeper shades than the point colours, so the rings read on a bright screen.
  const Color edge = Color::FromBytes(70, 70, 80);
  // Must go from the largest ring to the smallest, as each full disc covers the middle of the one
  // before. The fills are the same colours that ArcheryRingAt gives the point pop-ups, so a score
  // matches the ring that was hit.
  for (const Ring& r : rings) p.FillCircle(c, c, r.radius * kPpu, r.colour);
  for (const Ring& r : rings) p.StrokeCircle(c, c, r.radius * kPpu, 1.4f, edge);
  // The outermost edge is drawn a second time and thicker, to set the white ring off from the
  // background.
  p.StrokeCircle(c, c, Archery::kRingWhite * kPpu, 3.f, edge);
  p.StrokeLine({c - 4.f, c}, {c + 4.f, c}, 1.4f, edge);
  p.StrokeLine({c, c - 4.f}, {c, c + 4.f}, 1.4f, edge);
}

void PaintStand(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const Color wood = Color::FromBytes(160, 110, 62), dark = Color::FromBytes(110, 72, 40);
  // The legs start near the middle at the top and spread toward the bottom corners. Everything is
  // a share of the picture's size, apart from the line widths and a few pixels of margin that keep
  // the round ends inside.
  p.StrokeLine({w * 0.42f, 4.f}, {w * 0.12f, h - 4.f}, 9.f, wood, LineCap::Round);
  p.StrokeLine({w * 0.58f, 4.f}, {w * 0.88f, h - 4.f}, 9.f, wood, LineCap::Round);
  p.StrokeLine({w * 0.2f, h * 0.7f}, {w * 0.8f, h * 0.7f}, 7.f, dark, LineCap::Round);
  p.FillEllipse(w * 0.5f, h - 5.f, w * 0.46f, 5.f, Color(0.f, 0.f, 0.f, 0.18f));
}

void PaintAim(Painter& p) {
  const float c = static_cast<float>(p.width()) * 0.5f;
  const Color red = Color::FromBytes(230, 30, 40);
  // Each red stroke lies on a wider white one, which leaves a pale rim and keeps the reticle
  // readable over any ring colour.
  p.StrokeCircle(c, c, c - 5.f, 6.f, Color::white());
  p.StrokeCircle(c, c, c - 5.f, 3.f, red);
  for (const Vector2 d : {Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1}}) {
    // The arms begin 5 pixels from the centre, leaving a gap around the dot that marks the exact
    // aiming point. The red arm ends a pixel short of the white one, so the rim closes round its
    // tip.
    p.StrokeLine({c + d.x * 5.f, c + d.y * 5.f}, {c + d.x * (c - 1.f), c + d.y * (c - 1.f)}, 5.f, Color::white());
    p.StrokeLine({c + d.x * 5.f, c + d.y * 5.f}, {c + d.x * (c - 2.f), c + d.y * (c - 2.f)}, 2.5f, red);
  }
  p.FillCircle(c, c, 2.5f, red);
}

void PaintFlagCloth(Painter& p, int index) {
  // A red pennant waving: its top and bottom edges follow a travelling wave.
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  // Each frame moves the wave on by a quarter turn, so four frames make one full cycle.
  const float phase = static_cast<float>(index) * 1.5708f;
  std::vector<Vector2> top, bottom;
  constexpr int kSteps = 12;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    const float x = 2.f + t * (w - 4.f);
    // The cloth narrows to a quarter of its height at the free end: in a picture 38 pixels high,
    // the half height goes from 16 down to 4.
    const float half = (h * 0.5f - 3.f) * (1.f - 0.75f * t);
    // The swing grows with the distance along the cloth, from 0 at the pole to 3.5 pixels at the
    // tip, so the attached edge stays still.
    const float wave = std::sin(t * 5.f - phase) * 3.5f * t;
    top.push_back({x, h * 0.5f - half + wave});
    bottom.push_back({x, h * 0.5f + half + wave});
  }
  std::vector<Vector2> outline = top;
  // The lower edge is added backwards, so the outline runs once around the cloth. In forward order
  // the polygon would cross itself.
  for (auto it = bottom.rbegin(); it != bottom.rend(); ++it) outline.push_back(*it);
  p.FillPolygon(outline, Paint::Linear({0, 0}, {w, 0}, Color::FromBytes(235, 50, 50), Color::FromBytes(255, 120, 80)));
  p.StrokePolyline(outline, 1.5f, Color::FromBytes(150, 20, 20), true);
}

void PaintPole(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRect(w * 0.5f - 2.5f, 8.f, 5.f, h - 8.f, Color::FromBytes(120, 120, 130));
  p.FillRect(w * 0.5f - 2.5f, 8.f, 2.f, h - 8.f, Color::FromBytes(200, 200, 210));
  // The knob comes after the pole and overlaps its upper end, hiding the square cut.
  p.FillCircle(w * 0.5f, 6.f, 5.f, Color::FromBytes(250, 200, 40));
}

void PaintRack(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRoundRect(2.f, 2.f, w - 4.f, h - 4.f, 6.f, Color::FromBytes(170, 120, 70));
  p.StrokeRoundRect(2.f, 2.f, w - 4.f, h - 4.f, 6.f, 2.5f, Color::FromBytes(100, 66, 36));
  for (int i = 0; i < Archery::kSlotCount; ++i) {
    // Subtracting 1 centres the three hollows: at 48 pixels per unit they lie 40.8 pixels apart,
    // at 27.2, 68 and 108.8 in a rack 136 wide.
    const float x = w * 0.5f + (static_cast<float>(i) - 1.f) * 0.85f * kPpu;
    p.FillEllipse(x, h * 0.55f, 14.f, 6.f, Color::FromBytes(120, 80, 44));
  }
}

// The names are what Archery passes to PlaySound: the first when a shot is loosed, the second when
// an arrow scores. Fixed noise seeds make a sound come out the same each time it is built.
void RegisterSounds() {
  using namespace synth;
  // The bow string's twang and the arrow's whoosh away from the archer.
  RegisterSound("loosearrow",
                SoundRecipe()
                    .Add(Tone{.wave = Wave::Triangle, .startHz = 240.f, .endHz = 120.f, .duration = 0.16f,
                              .volume = 0.55f, .envelope = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.4f}})
                    .Add(Noise{.duration = 0.22f, .volume = 0.3f, .lowPassHz = 4000.f, .lowPassEndHz = 900.f,
                               .highPassHz = 300.f, .seed = 7, .envelope = {.attack = 0.03f, .release = 0.1f}}));
  // A thud into straw.
  RegisterSound("arrowhit",
                SoundRecipe()
                    .Add(Noise{.duration = 0.07f, .volume = 0.6f, .lowPassHz = 900.f, .seed = 11})
                    .Add(Tone{.wave = Wave::Sine, .startHz = 160.f, .endHz = 70.f, .duration = 0.14f, .volume = 0.6f}));
}

}  // namespace

// RunOnce lets any number of callers ask for the art, while the registration happens a single
// time.
void RegisterArcheryArt() {
  RunOnce([] {
    RegisterGameSharedContent();
    // Awake loads all sprites under kArrowSheet and uses their order as frame numbers, so nothing
    // else should be registered below that path.
    RegisterPaintedSheet(std::string(kArrowSheet) + "/Arrow", kArrowCell, kArrowCell, kArrowFrameCount, {0.5f, 0.5f}, kPpu,
                         PaintArrowFrame);
    RegisterPaintedSprite(kBackground, Px(kScreenWidth), Px(kScreenHeight), {0.5f, 0.5f}, kPpu, PaintBackground);
    // Twice the outer radius plus 6 spare pixels. The thick outline reaches 1.5 pixels beyond the
    // radius on each side and would be clipped without them.
    const int targetPx = Px(Archery::kRingWhite) * 2 + 6;
    RegisterPaintedSprite(kTarget, targetPx, targetPx, {0.5f, 0.5f}, kPpu, PaintTarget);
    RegisterPaintedSprite(kTargetStand, 110, 96, {0.5f, 0.5f}, kPpu, PaintStand);
    RegisterPaintedSprite(kAim, 40, 40, {0.5f, 0.5f}, kPpu, PaintAim);
    RegisterPaintedSprite(kHighlight, 88, 88, {0.5f, 0.5f}, kPpu, [](Painter& p) {
      // The glow fades to full transparency at the circle's own edge, so no hard rim shows.
      p.FillCircle(44.f, 44.f, 43.f, Paint::Radial({44.f, 44.f}, 43.f, Color(1.f, 0.95f, 0.45f, 0.95f), Color(1.f, 0.85f, 0.2f, 0.f)));
    });
    RegisterPaintedSprite(kFlagPole, 14, 70, {0.5f, 0.f}, kPpu, PaintPole);
    // The pivot is the middle of the left edge, the side that PaintFlagCloth keeps still, so the
    // cloth hangs from that point.
    RegisterPaintedSheet(std::string(kFlagCloth) + "/Cloth", 60, 38, kFlagClothFrames, {0.f, 0.5f}, kPpu, PaintFlagCloth);
    RegisterPaintedSprite(kRack, 136, 36, {0.5f, 0.5f}, kPpu, PaintRack);
    RegisterPaintedSprite(kDialBack, 96, 96, {0.5f, 0.5f}, kPpu, [](Painter& p) {
      p.FillCircle(48.f, 48.f, 46.f, Color::FromBytes(80, 80, 96));
      p.StrokeCircle(48.f, 48.f, 45.f, 3.f, Color::white());
    });
    RegisterPaintedSprite(kDial, 96, 96, {0.5f, 0.5f}, kPpu, [](Painter& p) {
      // A radius of 41 stays inside the white ring of the dial's back, whose inner edge lies at
      // 43.5. The gradient's centre is off to the upper left, which makes the disc look lit from
      // there.
      p.FillCircle(48.f, 48.f, 41.f, Paint::Radial({40.f, 40.f}, 48.f, Color::FromBytes(255, 190, 70), Color::FromBytes(240, 120, 40)));
    });
    RegisterSounds();
  });
}

}  // namespace qv::archery
