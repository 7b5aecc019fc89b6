// Excavator's pictures, painted from recipes, and its two sounds: a morning sky over distant
// hills; soil tiles with pebbles and roots, and the tunnel shapes a dug tile takes; a yellow
// tracked digger with a steel drill, driving and drilling down and sideways; a red rival digger;
// a small ore works with a chimney; three cut gems; a burst of dirt; hearts; the dashed lines.
#include <cmath>
#include <string>
#include <vector>

#include "core/game/game_content.h"
#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/frame/frame_art.h"
#include "games/puzzle/excavator/excavator_content.h"

namespace qv::excavator {

namespace {

constexpr float kPpu = kGamePixelsPerUnit;
constexpr int kTilePx = 68;
// 68 px over a pitch of 1.4063108 units gives about 48.35 pixels per unit. The tile sheet and the
// dirt burst are registered with this scale instead of kPpu, so changing kTilePx alters their
// detail but not their size on screen.
constexpr float kTilePpu = kTilePx / kTilePitch;  // one tile fills its cell exactly

const Color kSoil = Color::FromBytes(150, 98, 52);
const Color kSoilDark = Color::FromBytes(112, 70, 36);
const Color kSoilLight = Color::FromBytes(176, 122, 70);
const Color kCavity = Color::FromBytes(46, 28, 18);
const Color kCavityEdge = Color::FromBytes(86, 54, 30);
const Color kInk = Color::FromBytes(34, 26, 22);
const Color kSteel = Color::FromBytes(196, 204, 214);
const Color kSteelDark = Color::FromBytes(110, 118, 132);

using qv::Px;
// The using-declaration above is needed: this overload would otherwise hide qv::Px, and the
// two-argument call in its own body would find no match.
int Px(float units) { return Px(units, kPpu); }

// Painted from back to front in pixels, with y growing downwards from the top edge. Each later
// shape hides part of an earlier one, so the order of the calls is part of the picture.
void PaintSky(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRect(0, 0, w, h, Paint::Linear({0, 0}, {0, h * 0.6f}, Color::FromBytes(120, 186, 238), Color::FromBytes(236, 226, 196)));
  p.FillCircle(w * 0.82f, h * 0.16f, 20.f, Color::FromBytes(255, 236, 150));
  // A wider, quarter-opaque disc over the sun: the ring between radius 20 and 28 is the glow.
  p.FillCircle(w * 0.82f, h * 0.16f, 28.f, Color(1.f, 0.95f, 0.6f, 0.25f));
  for (const Vector2 c : {Vector2{w * 0.15f, h * 0.12f}, Vector2{w * 0.5f, h * 0.2f}}) {
    p.FillEllipse(c.x, c.y, 30.f, 8.f, Color(1.f, 1.f, 1.f, 0.85f));
    p.FillEllipse(c.x + 12.f, c.y - 6.f, 16.f, 9.f, Color(1.f, 1.f, 1.f, 0.85f));
  }
  // Distant hills above where the soil starts.
  const float ground = (kScreenHalfHeight - 0.5f) * kPpu;
  // Both hills are full ellipses centred on or just below the ground line. The earth rectangle
  // painted next covers their lower parts and leaves only the domes, so it has to come after them.
  p.FillEllipse(w * 0.25f, ground, w * 0.4f, 40.f, Color::FromBytes(150, 170, 130));
  p.FillEllipse(w * 0.78f, ground + 6.f, w * 0.45f, 48.f, Color::FromBytes(130, 154, 116));
  p.FillRect(0, ground, w, h - ground, Color::FromBytes(120, 80, 44));
  // Bedrock walls either side of the six columns of soil.
  const float wall = (kScreenHalfWidth + kFirstColumnX - kTilePitch * 0.5f) * kPpu + 1.f;
  for (const float x0 : {0.f, w - wall}) {
    p.FillRect(x0, ground - 8.f, wall, h - ground + 8.f, Color::FromBytes(96, 90, 92));
    // Fourteen stones of 16 px, one every 22 px, leave 6 px joints. The right wall, the one with
    // x0 above zero, starts 9 px lower so that the two sides don't look like copies.
    for (int i = 0; i < 14; ++i) {
      const float y = ground + static_cast<float>(i) * 22.f + (x0 > 0.f ? 9.f : 0.f);
      p.FillRoundRect(x0 + 3.f, y, wall - 6.f, 16.f, 5.f, Color::FromBytes(124, 118, 120));
      p.StrokeRoundRect(x0 + 3.f, y, wall - 6.f, 16.f, 5.f, 1.f, Color::FromBytes(70, 66, 68));
    }
  }
}

// Scatters nine specks by arithmetic and not by chance, so a seed gives the same picture each
// time. The remainder is taken by 62 and moved by 3, which keeps centres from 3 to under 65 and
// the 1.6 px dots inside the 68 px tile. With seed 0 and i = 2: x is 74 mod 62 + 3 = 15 and y is
// 46 + 3 = 49.
void Speckle(Painter& p, int seed) {
  const float s = static_cast<float>(kTilePx);
  for (int i = 0; i < 9; ++i) {
    const float x = std::fmod(static_cast<float>(i * 37 + seed * 13), s - 6.f) + 3.f;
    const float y = std::fmod(static_cast<float>(i * 23 + seed * 29), s - 6.f) + 3.f;
    p.FillCircle(x, y, 1.6f, i % 3 == 0 ? kSoilLight : kSoilDark);
  }
}

// One undug tile. The seed moves the specks and both pebbles and decides on the root. PaintDigCell
// passes 0 to 6, for which the first pebble's centre stays between x 14 and 42 and y 31 and 46,
// clear of the tile's edges.
void PaintSoilCell(Painter& p, int seed) {
  const float s = static_cast<float>(kTilePx);
  p.FillRect(0, 0, s, s, Paint::Linear({0, 0}, {0, s}, kSoil, Color::FromBytes(138, 88, 46)));
  Speckle(p, seed);
  // A pebble or two and a thin root.
  p.FillEllipse(14.f + static_cast<float>(seed * 7 % 30), 46.f - static_cast<float>(seed * 5 % 20), 6.f, 4.f,
                Color::FromBytes(150, 144, 134));
  // Repeats the position formula of the fill above; the two must be changed together or the rim
  // leaves its pebble. For seed 5, 35 % 30 = 5 puts both at x 19, and 25 % 20 = 5 puts both at y
  // 41.
  p.StrokeEllipse(14.f + static_cast<float>(seed * 7 % 30), 46.f - static_cast<float>(seed * 5 % 20), 6.f, 4.f, 1.f,
                  Color::FromBytes(96, 90, 84));
  p.FillEllipse(50.f - static_cast<float>(seed * 3 % 14), 18.f + static_cast<float>(seed * 11 % 16), 4.f, 3.f,
                Color::FromBytes(170, 160, 148));
  // The root appears for even seeds only, which gives the soil variants more difference than moved
  // pebbles alone.
  if (seed % 2 == 0)
    p.StrokePolyline({{4.f, 30.f}, {12.f, 34.f}, {18.f, 31.f}, {24.f, 36.f}}, 1.2f, Color::FromBytes(196, 156, 100));
}

/// Which sides a shape index opens: top, right, bottom, left.
struct Sides {
  // The order matches the side numbers 0 to 3 used by DigTile, and the braces in SidesOf fill the
  // fields by position, so reordering them would turn the tunnels.
  bool top, right, bottom, left;
};
// The inverse of DigTile::ShapeFor: that one turns opened sides into a sheet index, this one turns
// the index back into sides to paint. The two tables must agree, or a tile would show openings it
// doesn't have. For example, sides top and right give 11 there, and 11 gives top and right here.
// There is no shape open only at the bottom.
Sides SidesOf(int index) {
  switch (index) {
    case 7:
      return {true, false, false, false};
    case 8:
      return {false, true, false, false};
    case 9:
      return {false, false, false, true};
    case 10:
      return {false, true, false, true};
    case 11:
      return {true, true, false, false};
    case 12:
      return {true, false, false, true};
    case 13:
      return {true, true, true, true};
    case 14:
      return {true, true, false, true};
    case 15:
      return {false, false, true, true};
    case 16:
      return {false, true, true, false};
    case 17:
      return {true, true, true, false};
    case 18:
      return {true, false, true, true};
    case 19:
      return {false, true, true, true};
    case 20:
      return {true, false, true, false};
    default:
      return {false, false, false, false};
  }
}

// Paints one cell of the tile sheet. Indices 0 to 6 are undug soil variants; 7 to 20 are tunnel
// shapes, which get a soil background first and the hollow on top.
void PaintDigCell(Painter& p, int index) {
  if (index < 7) {
    PaintSoilCell(p, index);
    return;
  }
  // Tunnel cells reuse the first five soil variants as background, so index 11 sits on variant 1.
  PaintSoilCell(p, index % 5);
  const float s = static_cast<float>(kTilePx), m = 9.f;
  const Sides sd = SidesOf(index);
  // The hollow the machine left, widened through every open side.
  const float x0 = sd.left ? 0.f : m, x1 = sd.right ? s : s - m;
  const float y0 = sd.top ? 0.f : m, y1 = sd.bottom ? s : s - m;
  // All the rim shapes are painted before the cavity shapes. Each cavity shape is 2 px narrower on
  // both sides, so a thin rim stays along the closed walls; a rim painted later would draw a bar
  // across the passage. Open ends reach the cell's edge, where they meet the neighbour's opening.
  p.FillRoundRect(m - 2.f, m - 2.f, s - 2.f * m + 4.f, s - 2.f * m + 4.f, 12.f, kCavityEdge);
  if (sd.left || sd.right) p.FillRect(x0, m - 2.f, x1 - x0, s - 2.f * m + 4.f, kCavityEdge);
  if (sd.top || sd.bottom) p.FillRect(m - 2.f, y0, s - 2.f * m + 4.f, y1 - y0, kCavityEdge);
  p.FillRoundRect(m, m, s - 2.f * m, s - 2.f * m, 10.f,
                  Paint::Radial({s * 0.5f, s * 0.5f}, s * 0.5f, Color::FromBytes(64, 40, 26), kCavity));
  if (sd.left || sd.right) p.FillRect(x0, m, x1 - x0, s - 2.f * m, kCavity);
  if (sd.top || sd.bottom) p.FillRect(m, y0, s - 2.f * m, y1 - y0, kCavity);
  // Loose crumbs on the floor.
  for (int i = 0; i < 4; ++i) p.FillCircle(m + 8.f + static_cast<float>(i) * 12.f, s - m - 3.f, 2.f, kSoilDark);
}

// The machine's frames are laid out in units around its centre: x from -0.85 to 0.85, y from
// -0.8 to 0.55, facing right.
constexpr float kCellLeft = -0.85f, kCellTop = 0.55f, kCellW = 1.7f, kCellH = 1.35f;
// Turns a point of the machine's layout, with y up, into picture pixels, with y down from the top
// left. M(0, 0) lies 0.85 units from the left and 0.55 from the top, the same point as the
// registered pivot.
Vector2 M(float x, float y) { return {(x - kCellLeft) * kPpu, (kCellTop - y) * kPpu}; }

// The belt and four wheels. The step turns each spoke by 0.8 radians, so alternating the two
// frames makes the wheels seem to roll.
void PaintTracks(Painter& p, int step, Color body) {
  const Vector2 a = M(-0.62f, -0.3f), b = M(0.6f, -0.3f);
  p.FillRoundRect(a.x, a.y, b.x - a.x, 0.22f * kPpu, 0.11f * kPpu, Color::FromBytes(48, 48, 52));
  p.StrokeRoundRect(a.x, a.y, b.x - a.x, 0.22f * kPpu, 0.11f * kPpu, 1.5f, kInk);
  for (int i = 0; i < 4; ++i) {
    const Vector2 c = M(-0.48f + 0.31f * static_cast<float>(i), -0.41f);
    p.FillCircle(c.x, c.y, 0.07f * kPpu, Color::FromBytes(150, 150, 156));
    // Neighbouring wheels differ by one radian, so the four spokes don't point the same way.
    const float phase = static_cast<float>(step) * 0.8f + static_cast<float>(i);
    p.StrokeLine(c, c + Vector2{std::cos(phase), std::sin(phase)} * (0.07f * kPpu), 1.2f, kInk);
  }
  (void)body;
}

// Draws a cone from base to tip, half being half its width at the base. Working along u and across
// n lets the same code serve the downward and the forward drill. Base and tip must differ, because
// the direction is divided by their distance.
void PaintDrillBit(Painter& p, Vector2 base, Vector2 tip, float half, int step) {
  const Vector2 d = tip - base;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  const Vector2 u = d * (1.f / len), n{-u.y, u.x};
  p.FillPolygon({base + n * half, tip, base - n * half}, kSteel);
  p.StrokePolyline({base + n * half, tip, base - n * half}, 1.2f, kSteelDark, true);
  // The spiral's grooves, shifted each frame so the bit turns.
  for (int i = 0; i < 4; ++i) {
    // Step 0 puts the grooves at 0, 0.22, 0.44 and 0.67 of the length and step 1 half a gap
    // further, the last at 0.78. Dividing by 4.5 keeps t below 1, so the groove's half width,
    // which shrinks with the cone, stays above zero.
    const float t = (static_cast<float>(i) + (step % 2 ? 0.5f : 0.f)) / 4.5f;
    const Vector2 c = base + d * t;
    const float w = half * (1.f - t);
    p.StrokeLine(c + n * w, c - n * w + u * (len * 0.1f), 1.4f, kSteelDark);
  }
}

// Paints one frame, facing right, for either machine; the rival differs in its colours, lamp and
// eyes. The tracks come first and the drill last, so the drill lies over the hull.
void PaintMachine(Painter& p, int frame, bool rival) {
  const Color body = rival ? Color::FromBytes(200, 52, 60) : Color::FromBytes(246, 178, 30);
  const Color bodyDark = rival ? Color::FromBytes(130, 28, 36) : Color::FromBytes(190, 120, 20);
  // The step within a pair. This needs each pair of MachineFrame to begin at an even value, as 0,
  // 2 and 4 do now; a single frame put in between would swap the steps of those after it.
  const int step = frame % 2;
  PaintTracks(p, step, body);
  // The hull and the cab.
  const Vector2 h0 = M(-0.6f, 0.05f), h1 = M(0.5f, -0.3f);
  p.FillRoundRect(h0.x, h0.y, h1.x - h0.x, h1.y - h0.y, 5.f, body);
  p.StrokeRoundRect(h0.x, h0.y, h1.x - h0.x, h1.y - h0.y, 5.f, 1.5f, kInk);
  p.FillRect(h0.x + 3.f, h1.y - 5.f, h1.x - h0.x - 6.f, 3.f, bodyDark);
  const Vector2 c0 = M(-0.5f, 0.45f), c1 = M(0.05f, 0.05f);
  // Three pixels taller than its corners say, so the cab's rounded bottom overlaps the hull and
  // leaves no notches.
  p.FillRoundRect(c0.x, c0.y, c1.x - c0.x, c1.y - c0.y + 3.f, 6.f, body);
  p.StrokeRoundRect(c0.x, c0.y, c1.x - c0.x, c1.y - c0.y + 3.f, 6.f, 1.5f, kInk);
  const Vector2 w0 = M(-0.32f, 0.38f), w1 = M(-0.02f, 0.14f);
  p.FillRoundRect(w0.x, w0.y, w1.x - w0.x, w1.y - w0.y, 3.f, Color::FromBytes(170, 220, 246));
  p.StrokeLine(M(-0.26f, 0.34f), M(-0.14f, 0.2f), 2.f, Color(1.f, 1.f, 1.f, 0.8f));
  // A lamp on the roof and an exhaust pipe.
  p.FillRect(M(-0.47f, 0.55f).x, M(-0.47f, 0.55f).y, 0.12f * kPpu, 0.1f * kPpu,
             rival ? Color::FromBytes(90, 220, 255) : Color::FromBytes(255, 120, 40));
  p.FillRect(M(0.25f, 0.3f).x, M(0.25f, 0.3f).y, 0.08f * kPpu, 0.25f * kPpu, Color::FromBytes(80, 80, 86));
  if (rival) {
    // Angry headlight eyes on the rival's hull.
    p.FillCircle(M(0.35f, -0.1f).x, M(0.35f, -0.1f).y, 4.f, Color::FromBytes(255, 240, 120));
    p.StrokeLine(M(0.25f, 0.0f), M(0.45f, -0.05f), 2.f, kInk);
  }
  // The drill: forward while driving or drilling sideways, down while drilling down.
  if (frame == kDown0 || frame == kDown1) {
    p.FillRect(M(-0.08f, -0.25f).x, M(-0.08f, -0.25f).y, 0.16f * kPpu, 0.2f * kPpu, kSteelDark);
    // A tip at -0.8 is exactly the bottom edge of the cell, so a longer drill would be cut off.
    // The second step draws it back by 0.03, which makes the bit hammer.
    PaintDrillBit(p, M(0.f, -0.42f), M(0.f, -0.8f + (step ? 0.03f : 0.f)), 0.17f * kPpu, step);
  } else {
    // The sideways bit pushes between 0.8 and 0.85, the latter being the cell's right edge. While
    // driving it rests at 0.72, and the zero step passed below keeps its grooves still.
    const float reach = frame == kSide0 || frame == kSide1 ? (step ? 0.85f : 0.8f) : 0.72f;
    p.FillRect(M(0.45f, -0.02f).x, M(0.45f, -0.02f).y, 0.12f * kPpu, 0.22f * kPpu, kSteelDark);
    PaintDrillBit(p, M(0.55f, -0.13f), M(reach, -0.13f), 0.14f * kPpu, frame == kSide0 || frame == kSide1 ? step : 0);
  }
}

// Sizes are fractions of the picture, apart from strokes, puffs and the chimney's band, so the
// works keeps its proportions if registered at another size. The chimney is painted before the
// shed and roof, which overlap it and so stand in front.
void PaintRefinery(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  // A chimney with smoke, a shed with a sloped roof, a hopper on legs.
  p.FillRect(w * 0.68f, h * 0.12f, w * 0.09f, h * 0.6f, Color::FromBytes(150, 74, 60));
  p.StrokeRect(w * 0.68f, h * 0.12f, w * 0.09f, h * 0.6f, 1.5f, kInk);
  p.FillRect(w * 0.68f, h * 0.2f, w * 0.09f, 3.f, Color::FromBytes(240, 240, 240));
  // Three puffs drift right and up, growing from 5 to 9 px in radius and thinning from 0.8 to 0.4
  // in opacity.
  for (int i = 0; i < 3; ++i)
    p.FillCircle(w * (0.74f + 0.06f * static_cast<float>(i)), h * (0.09f - 0.03f * static_cast<float>(i)),
                 5.f + 2.f * static_cast<float>(i), Color(0.9f, 0.9f, 0.92f, 0.8f - 0.2f * static_cast<float>(i)));
  p.FillRect(w * 0.08f, h * 0.45f, w * 0.62f, h * 0.55f, Color::FromBytes(110, 140, 168));
  p.FillPolygon({{w * 0.04f, h * 0.47f}, {w * 0.39f, h * 0.26f}, {w * 0.74f, h * 0.47f}}, Color::FromBytes(214, 96, 52));
  p.StrokePolyline({{w * 0.04f, h * 0.47f}, {w * 0.39f, h * 0.26f}, {w * 0.74f, h * 0.47f}}, 1.5f, kInk, true);
  p.StrokeRect(w * 0.08f, h * 0.45f, w * 0.62f, h * 0.55f, 1.5f, kInk);
  p.FillRect(w * 0.3f, h * 0.7f, w * 0.16f, h * 0.3f, Color::FromBytes(70, 80, 96));
  for (const float x : {0.14f, 0.52f}) p.FillRect(w * x, h * 0.58f, w * 0.1f, h * 0.1f, Color::FromBytes(250, 224, 120));
  p.FillPolygon({{w * 0.8f, h * 0.5f}, {w * 0.98f, h * 0.5f}, {w * 0.92f, h * 0.7f}, {w * 0.86f, h * 0.7f}},
                Color::FromBytes(130, 130, 136));
  p.StrokeLine({w * 0.84f, h * 0.7f}, {w * 0.82f, h}, 2.f, kInk);
  p.StrokeLine({w * 0.94f, h * 0.7f}, {w * 0.96f, h}, 2.f, kInk);
}

void PaintGem(Painter& p, Color c) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const Color dark = Color::Lerp(c, Color::black(), 0.45f), light = Color::Lerp(c, Color::white(), 0.5f);
  const std::vector<Vector2> outline{
      {w * 0.22f, h * 0.18f}, {w * 0.78f, h * 0.18f}, {w * 0.96f, h * 0.4f}, {w * 0.5f, h * 0.94f}, {w * 0.04f, h * 0.4f}};
  p.FillPolygon(outline, c);
  // The facets come from overpainting: a dark triangle covers the lower part, then a narrower
  // wedge in the gem's own colour covers its middle, leaving dark facets on both sides. The
  // outline goes on after the facets so that they don't eat into it.
  p.FillPolygon({{w * 0.04f, h * 0.4f}, {w * 0.96f, h * 0.4f}, {w * 0.5f, h * 0.94f}}, dark);
  p.FillPolygon({{w * 0.3f, h * 0.4f}, {w * 0.7f, h * 0.4f}, {w * 0.5f, h * 0.94f}}, c);
  p.FillPolygon({{w * 0.22f, h * 0.18f}, {w * 0.5f, h * 0.18f}, {w * 0.3f, h * 0.4f}, {w * 0.04f, h * 0.4f}}, light);
  p.StrokePolyline(outline, 1.5f, kInk, true);
  p.FillCircle(w * 0.36f, h * 0.28f, 2.f, Color::white());
}

void PaintBurst(Painter& p) {
  const float s = static_cast<float>(p.width());
  for (int i = 0; i < 10; ++i) {
    // Ten steps of 0.63 radians make 6.3, almost a full turn, so the clods form an even ring. The
    // furthest reach 0.32 x 68 + 5, about 27 px from the centre, and stay inside the 34 px half
    // tile even though they are uneven.
    const float a = static_cast<float>(i) * 0.63f;
    const float r = s * (0.22f + 0.05f * static_cast<float>(i % 3));
    p.FillCircle(s * 0.5f + std::cos(a) * r, s * 0.5f + std::sin(a) * r, 3.f + static_cast<float>(i % 3),
                 i % 2 ? kSoilDark : kSoilLight);
  }
  p.FillCircle(s * 0.5f, s * 0.5f, s * 0.18f, Color(0.85f, 0.72f, 0.55f, 0.6f));
}

void PaintDashes(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  // Dashes of 10 px with 6 px gaps. They are white because BuildLine gives each line its colour as
  // a tint.
  for (float x = 0.f; x < w; x += 16.f) p.FillRect(x, 0.f, 10.f, h, Color::white());
}

// Two sounds, each from two layers. Both layers of the drill last 0.45 s and so end together. In
// the chime, 2637 Hz is the pitch of E7, the pattern's third note, and 0.12 is two of its 0.06 s
// steps. Game code finds the sounds by these names.
void RegisterSounds() {
  using namespace synth;
  // The drill biting in: a buzzing motor with grit.
  RegisterSound("newdrill", SoundRecipe()
                                .Add(Tone{.wave = Wave::Saw,
                                          .startHz = 110.f,
                                          .endHz = 160.f,
                                          .duration = 0.45f,
                                          .volume = 0.3f,
                                          .vibratoHz = 30.f,
                                          .vibratoSemitones = 1.f,
                                          .envelope = {.attack = 0.02f, .release = 0.1f}})
                                .Add(Noise{.duration = 0.45f,
                                           .volume = 0.25f,
                                           .lowPassHz = 2500.f,
                                           .lowPassEndHz = 900.f,
                                           .seed = 11,
                                           .envelope = {.attack = 0.01f, .release = 0.12f}}));
  // A jewel: a bright rising chime.
  RegisterSound("gem", SoundRecipe()
                           .Add(Notes{.pattern = "E6 B6 E7 -",
                                      .wave = Wave::Sine,
                                      .stepSeconds = 0.06f,
                                      .volume = 0.4f,
                                      .envelope = {.attack = 0.004f, .decay = 0.05f, .sustain = 0.6f, .release = 0.05f}})
                           .Add(Tone{.wave = Wave::Triangle,
                                     .startHz = 2637.f,
                                     .duration = 0.3f,
                                     .volume = 0.15f,
                                     .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.3f, .release = 0.15f}},
                                0.12f));
}

}  // namespace

// Binds each path of excavator_content.h to its painter; the templates refer to the pictures by
// those paths alone. A sheet's painter receives the cell number, so the order of the cells is
// fixed by PaintDigCell and MachineFrame.
void RegisterExcavatorArt() {
  RunOnce([] {
    RegisterGameSharedContent();
    RegisterPaintedSprite(kSky, Px(kScreenWidth), Px(kScreenHeight), {0.5f, 0.5f}, kPpu, PaintSky);
    RegisterPaintedSheet(std::string(kDigSprites) + "/DigSprites", kTilePx, kTilePx, kDigSpriteCount, {0.5f, 0.5f}, kTilePpu,
                         PaintDigCell);
    // The layout's origin as a fraction of the cell, measured from the bottom left: 0.85 / 1.7 =
    // 0.5 across and 0.8 / 1.35, about 0.593, up. With it the layout's (0, 0) lands on the
    // object's position, for the rival too.
    const Vector2 machinePivot{-kCellLeft / kCellW, (kCellH - kCellTop) / kCellH};
    RegisterPaintedSheet(std::string(kMachineSheet) + "/Machine", Px(kCellW), Px(kCellH), kMachineFrameCount, machinePivot, kPpu,
                         [](Painter& p, int i) { PaintMachine(p, i, false); });
    RegisterPaintedSprite(kEnemy, Px(kCellW), Px(kCellH), machinePivot, kPpu, [](Painter& p) {
      // The rival faces left: painted facing right, then mirrored in its template.
      PaintMachine(p, kDrive0, true);
    });
    // The pivot is the middle of the bottom edge, so the works stands on its position: y -0.55
    // against the first row's top edge at about -0.547.
    RegisterPaintedSprite(kRefinery, Px(2.2f), Px(1.9f), {0.5f, 0.f}, kPpu, PaintRefinery);
    RegisterPaintedSprite(kDirtBurst, kTilePx, kTilePx, {0.5f, 0.5f}, kTilePpu, PaintBurst);
    RegisterPaintedSprite(kHeart, 26, 26, {0.5f, 0.5f}, kPpu, [](Painter& p) { frame::PaintHeart(p, kInk); });
    RegisterPaintedSprite(kLine, Px(kScreenWidth), 3, {0.5f, 0.5f}, kPpu, PaintDashes);
    // In the order of kJewelNames: red, green, blue. The loop indexes this array without a check,
    // so a new jewel name needs a colour here as well.
    const Color gems[] = {Color::FromBytes(226, 40, 70), Color::FromBytes(40, 200, 110), Color::FromBytes(60, 120, 240)};
    for (size_t i = 0; i < std::size(kJewelNames); ++i) {
      const Color c = gems[i];
      // The colour is captured by value, so the painter doesn't depend on this local array,
      // whenever it runs.
      RegisterPaintedSprite(std::string("Sprites/Digger/Jewels/") + kJewelNames[i], 36, 32, {0.5f, 0.5f}, kPpu,
                            [c](Painter& p) { PaintGem(p, c); });
    }
    RegisterSounds();
  });
}

}  // namespace qv::excavator
