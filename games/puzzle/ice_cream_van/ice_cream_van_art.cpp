// Ice Cream Van's pictures, painted from recipes, and its one sound: a sunny street of shops seen
// through the van's serving window, with a striped awning and a pastel counter; the buttons; the
// waffle cone and paper tub, front and back; three scoops (strawberry, chocolate, mint) and two
// toppings (a cherry, a flake with sprinkles); customers' parts painted white to take their tints
// (shirt, skin, hair in four styles) and a face; the speech bubble, the waiting clock and the
// lives icons.
#include <cmath>
#include <string>
#include <vector>

#include "core/game/game_content.h"
#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/puzzle/ice_cream_van/ice_cream_van_content.h"

namespace qv::icecream {

namespace {

// The pictures share the game's pixels per unit, so a length given in game units keeps its size on
// screen.
constexpr float kPpu = kGamePixelsPerUnit;
const Color kInk = Color::FromBytes(50, 36, 44);

using qv::Px;
// This overload hides the outer Px by name, so the using declaration above is needed for the
// two-argument call to be found.
int Px(float units) { return Px(units, kPpu); }

// Where the van's window opens, in the game's units.
constexpr float kWindowLeft = -3.05f, kWindowRight = 3.55f, kWindowTop = 2.35f, kCounterTop = -0.75f;

// Painted from back to front: sky, shops, then pavement, each over the one before.
void PaintStreet(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRect(0, 0, w, h, Paint::Linear({0, 0}, {0, h * 0.6f}, Color::FromBytes(120, 200, 250), Color::FromBytes(220, 244, 255)));
  // Shops across the road.
  const Color fronts[] = {Color::FromBytes(246, 196, 140), Color::FromBytes(180, 214, 160), Color::FromBytes(240, 170, 170),
                          Color::FromBytes(190, 190, 236), Color::FromBytes(250, 224, 140)};
  // The shops' feet and the pavement's upper edge share this row. It lies 0.4 units above the
  // counter top at -0.75, so a strip of pavement stays in view through the window.
  const float base = ScreenRow(-0.35f);
  for (int i = 0; i < 5; ++i) {
    const float x0 = static_cast<float>(i) * w / 5.f, bw = w / 5.f;
    // The roofs step through 2.2, 2.5 and 2.8 units and begin again, giving 2.2, 2.5, 2.8, 2.2,
    // 2.5. Rows grow downwards, so the height of a front is base - top.
    const float top = ScreenRow(2.2f + 0.3f * static_cast<float>(i % 3));
    p.FillRect(x0, top, bw, base - top, fronts[i]);
    p.StrokeRect(x0, top, bw, base - top, 1.5f, kInk);
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 2; ++c) {
        // Two columns start at 18% and 62% of the front's width, each 24% wide; two rows start 12
        // and 42 pixels below the roof. The offsets down are in pixels, so a taller shop has more
        // bare wall below its windows.
        const float wx = x0 + bw * (0.18f + 0.44f * static_cast<float>(c)), wy = top + 12.f + static_cast<float>(r) * 30.f;
        p.FillRect(wx, wy, bw * 0.24f, 18.f, Color::FromBytes(160, 210, 240));
        p.StrokeRect(wx, wy, bw * 0.24f, 18.f, 1.f, kInk);
      }
    }
  }
  // The pavement the customers walk on.
  p.FillRect(0, base, w, h - base, Color::FromBytes(206, 200, 190));
  for (float x = 0.f; x < w; x += 30.f) p.StrokeLine({x, base}, {x, h}, 1.f, Color::FromBytes(170, 164, 156));
  // The kerb is painted last, over the upper ends of the paving lines.
  p.FillRect(0, base, w, 3.f, Color::FromBytes(150, 146, 140));
}

// The window itself is never filled, so that part of the picture stays open for what is drawn
// behind the van, apart from the awning's edge, the frame and the ledge that reach into it.
void PaintVan(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const Color body = Color::FromBytes(250, 250, 246), trim = Color::FromBytes(120, 200, 210);
  const float left = ScreenColumn(kWindowLeft);
  const float right = ScreenColumn(kWindowRight), top = ScreenRow(kWindowTop), counter = ScreenRow(kCounterTop);
  // The van's side around the window.
  p.FillRect(0, 0, left, h, body);
  p.FillRect(right, 0, w - right, h, body);
  // The strips above and below span only the window's width, because the two sides already cover
  // the full height.
  p.FillRect(left, 0, right - left, top, body);
  p.FillRect(left, counter, right - left, h - counter, body);
  // The awning over the window, in stripes with a scalloped edge.
  for (int i = 0; i < 12; ++i) {
    // Twelve stripes share the window's width plus 10 pixels on either side. A circle of half a
    // stripe's width sits on the lower edge of each: its upper half merges with the stripe and its
    // lower half hangs down as a scallop.
    const float x0 = left - 10.f + static_cast<float>(i) * (right - left + 20.f) / 12.f, sw = (right - left + 20.f) / 12.f;
    const Color c = i % 2 ? Color::FromBytes(250, 120, 150) : Color::white();
    p.FillRect(x0, top - 26.f, sw, 26.f, c);
    p.FillCircle(x0 + sw * 0.5f, top, sw * 0.5f, c);
  }
  p.StrokeLine({left - 10.f, top - 26.f}, {right + 10.f, top - 26.f}, 2.f, kInk);
  // A name panel with painted cones, the window frame and the counter.
  p.FillRoundRect(left + 30.f, 8.f, right - left - 60.f, top - 42.f, 8.f, trim);
  for (int i = 0; i < 5; ++i) {
    // The cones are spread evenly from 50 pixels inside the left edge to 50 inside the right. The
    // height is the middle of the panel, which starts at row 8 and is top - 42 tall.
    const float cx = left + 50.f + static_cast<float>(i) * (right - left - 100.f) / 4.f, cy = (top - 42.f) * 0.5f + 8.f;
    p.FillPolygon({{cx - 6.f, cy}, {cx + 6.f, cy}, {cx, cy + 16.f}}, Color::FromBytes(230, 180, 110));
    p.FillCircle(cx, cy - 3.f, 7.f, i % 2 ? Color::FromBytes(255, 180, 200) : Color::FromBytes(170, 110, 70));
  }
  // The frame is stroked after the awning, so it runs across the scallops instead of being hidden
  // by them.
  p.StrokeRect(left, top, right - left, counter - top, 4.f, trim);
  // A dark badge behind the lives icons, so white and red both show.
  p.FillRoundRect(ScreenColumn(-4.7f), ScreenRow(3.5f), 1.85f * kPpu, 0.7f * kPpu, 10.f, Color::FromBytes(60, 70, 96));
  // The ledge reaches from 6 pixels above the counter line to 8 below it, which is the row where
  // the pink front begins; a change to one needs the other.
  p.FillRect(left - 14.f, counter - 6.f, right - left + 28.f, 14.f, Color::FromBytes(196, 204, 214));
  p.StrokeRect(left - 14.f, counter - 6.f, right - left + 28.f, 14.f, 1.5f, kInk);
  p.FillRect(0, counter + 8.f, w, h - counter - 8.f,
             Paint::Linear({0, counter}, {0, h}, Color::FromBytes(250, 214, 226), Color::FromBytes(236, 170, 196)));
  for (float y = counter + 30.f; y < h; y += 40.f) p.FillRect(0, y, w, 4.f, Color(1.f, 1.f, 1.f, 0.35f));
}

// Uses the width for both directions, so the button is expected to be square. The dark plate ends
// 2 pixels above the bottom and the face 6, which leaves a 4-pixel edge showing below the face.
void PaintButton(Painter& p) {
  const float s = static_cast<float>(p.width());
  p.FillRoundRect(2.f, 4.f, s - 4.f, s - 6.f, 10.f, Color::FromBytes(160, 110, 130));
  p.FillRoundRect(2.f, 2.f, s - 4.f, s - 8.f, 10.f,
                  Paint::Linear({0, 0}, {0, s}, Color::FromBytes(255, 252, 240), Color::FromBytes(240, 226, 210)));
  p.StrokeRoundRect(2.f, 2.f, s - 4.f, s - 8.f, 10.f, 2.f, kInk);
}

// The bases' and items' cells, in units around the item's place: x -0.45..0.45, y -1.0..0.3.
constexpr float kBaseW = 0.9f, kBaseH = 1.3f, kBaseTop = 0.3f;
// Turns units around the item's place into pixels, with y flipped because rows grow downwards.
// B(0, 0) lands 0.45 units from the left and 0.3 from the top, the point the base sheet's pivot
// names.
Vector2 B(float x, float y) { return {(x + kBaseW * 0.5f) * kPpu, (kBaseTop - y) * kPpu}; }

// The order of the cases is a contract with IceCream::AddCone, which takes sprites 0 and 1 for the
// front and back of a cone and 2 and 3 for those of a tub.
void PaintBase(Painter& p, int index) {
  const float u = kPpu;
  const Color waffle = Color::FromBytes(226, 170, 96), waffleDark = Color::FromBytes(170, 112, 50);
  const Color cup = Color::FromBytes(120, 200, 230), cupStripe = Color::white();
  switch (index) {
    case 0: {  // the cone's front
      const std::vector<Vector2> cone{B(-0.34f, 0.12f), B(0.34f, 0.12f), B(0.f, -0.95f)};
      p.FillPolygon(cone, waffle);
      for (int i = 1; i < 5; ++i) {
        // Each line starts on a slanted side of the cone and ends on the top edge, and its mirror
        // image crosses it. The side runs 0.34 across and 1.07 down, so t = 0.2 starts 18% of the
        // way along it; the factor 0.9 ends the series at 72%, short of the tip.
        const float t = static_cast<float>(i) / 5.f;
        p.StrokeLine(B(-0.34f + 0.34f * t * 0.9f, 0.12f - 1.07f * t * 0.9f), B(0.34f * (1.f - t), 0.12f), 1.2f, waffleDark);
        p.StrokeLine(B(0.34f - 0.34f * t * 0.9f, 0.12f - 1.07f * t * 0.9f), B(-0.34f * (1.f - t), 0.12f), 1.2f, waffleDark);
      }
      p.StrokePolyline(cone, 1.5f, kInk, true);
      // The rim is painted after the cone's outline and covers its top edge.
      p.FillRoundRect(B(-0.37f, 0.17f).x, B(-0.37f, 0.17f).y, 0.74f * u, 0.1f * u, 3.f, waffle);
      p.StrokeRoundRect(B(-0.37f, 0.17f).x, B(-0.37f, 0.17f).y, 0.74f * u, 0.1f * u, 3.f, 1.2f, kInk);
      break;
    }
    case 1:  // the cone's inner back
      p.FillEllipse(B(0.f, 0.15f).x, B(0.f, 0.15f).y, 0.35f * u, 0.07f * u, waffleDark);
      break;
    case 2: {  // the tub's front
      const std::vector<Vector2> tub{B(-0.42f, 0.2f), B(0.42f, 0.2f), B(0.32f, -0.3f), B(-0.32f, -0.3f)};
      p.FillPolygon(tub, cup);
      for (int i = 0; i < 4; ++i) {
        const float x = -0.3f + 0.2f * static_cast<float>(i);
        // The stripes lean with the tapering sides: the one at -0.3 runs from -0.36 at the top to
        // -0.276 at the bottom.
        p.StrokeLine(B(x * 1.2f, 0.18f), B(x * 0.92f, -0.28f), 4.f, cupStripe);
      }
      p.StrokePolyline(tub, 1.5f, kInk, true);
      p.FillRoundRect(B(-0.45f, 0.24f).x, B(-0.45f, 0.24f).y, 0.9f * u, 0.08f * u, 3.f, Color::white());
      p.StrokeRoundRect(B(-0.45f, 0.24f).x, B(-0.45f, 0.24f).y, 0.9f * u, 0.08f * u, 3.f, 1.2f, kInk);
      break;
    }
    case 3:  // the tub's inner back
      p.FillEllipse(B(0.f, 0.22f).x, B(0.f, 0.22f).y, 0.42f * u, 0.08f * u, Color::FromBytes(80, 150, 180));
      break;
    default:
      break;
  }
}

// Items: x -0.45..0.45, y -0.45..0.45 around the item's place.
Vector2 T(float x, float y) { return {(x + 0.45f) * kPpu, (0.45f - y) * kPpu}; }

// The index is the item's kind, as AddTopping uses it to pick the sprite. Only 0 to 2 may reach
// the flavour table, which has three entries.
void PaintTopping(Painter& p, int index) {
  const float u = kPpu;
  if (index <= 2) {
    const Color flavours[] = {Color::FromBytes(255, 160, 190), Color::FromBytes(140, 84, 50), Color::FromBytes(160, 230, 190)};
    const Color c = flavours[index], dark = Color::Lerp(c, Color::black(), 0.3f);
    const Vector2 m = T(0.f, 0.04f);
    p.FillCircle(m.x, m.y, 0.37f * u, c);
    // A wavy lip where the scoop meets what is under it.
    for (int i = 0; i < 6; ++i)
      p.FillCircle(T(-0.33f + 0.132f * static_cast<float>(i), -0.22f).x, T(0.f, -0.22f).y, 0.08f * u, c);
    // Stroked after the lip, so the ring stays visible across the small circles.
    p.StrokeCircle(m.x, m.y, 0.37f * u, 1.5f, dark);
    p.FillEllipse(m.x - 0.12f * u, m.y - 0.14f * u, 0.1f * u, 0.06f * u, Color(1.f, 1.f, 1.f, 0.6f));
    // Only the third flavour gets chips: six across, stepping down through three heights and
    // starting over.
    if (index == 2)
      for (int i = 0; i < 6; ++i)
        p.FillRect(T(-0.22f + 0.09f * static_cast<float>(i), 0.1f - 0.07f * static_cast<float>(i % 3)).x,
                   T(0.f, 0.1f - 0.07f * static_cast<float>(i % 3)).y, 4.f, 3.f, Color::FromBytes(70, 40, 30));
  } else if (index == 3) {  // a cherry on top
    // A decoration gets the same position as the scoop it follows, so the height has to be in the
    // picture: the centre at 0.36 is close to the scoop's top at 0.41.
    const Vector2 c = T(0.02f, 0.36f);
    p.StrokeLine(c, c + Vector2{0.1f * u, -0.18f * u}, 2.f, Color::FromBytes(90, 120, 40));
    p.FillCircle(c.x, c.y, 0.12f * u, Color::FromBytes(220, 20, 40));
    p.StrokeCircle(c.x, c.y, 0.12f * u, 1.2f, kInk);
    p.FillCircle(c.x - 0.04f * u, c.y - 0.04f * u, 0.03f * u, Color::white());
  } else {  // a flake and sprinkles
    // Placed high in the cell for the same reason as the cherry.
    p.FillPolygon({T(0.08f, 0.25f), T(0.2f, 0.3f), T(0.05f, 0.72f - 0.3f), T(-0.05f, 0.4f)}, Color::FromBytes(120, 70, 40));
    const Color bits[] = {Color::FromBytes(255, 80, 80), Color::FromBytes(80, 180, 255), Color::FromBytes(255, 220, 60),
                          Color::FromBytes(120, 220, 90)};
    for (int i = 0; i < 8; ++i) {
      // Eight sprinkles run from -0.28 to 0.28 in three repeating heights; their slant alternates
      // and their colours repeat after four.
      const Vector2 s = T(-0.28f + 0.08f * static_cast<float>(i), 0.24f + 0.05f * static_cast<float>(i % 3));
      p.StrokeLine(s, s + Vector2{4.f, i % 2 ? 2.f : -2.f}, 2.f, bits[i % 4]);
    }
  }
}

// Customers: x -0.7..0.7, y -1.0..1.0 around the customer's place; parts white to take tints.
Vector2 C(float x, float y) { return {(x + 0.7f) * kPpu, (1.0f - y) * kPpu}; }
const Color kLine = Color::FromBytes(90, 80, 80);

void PaintBody(Painter& p) {
  const std::vector<Vector2> shirt{C(-0.42f, -0.05f), C(0.42f, -0.05f), C(0.56f, -0.55f),
                                   C(0.5f, -1.f),     C(-0.5f, -1.f),   C(-0.56f, -0.55f)};
  p.FillPolygon(shirt, Color::white());
  p.StrokePolyline(shirt, 1.5f, kLine, true);
  // Two strokes meeting at the middle of the chest make the collar.
  p.StrokeLine(C(-0.15f, -0.05f), C(0.f, -0.22f), 1.5f, kLine);
  p.StrokeLine(C(0.15f, -0.05f), C(0.f, -0.22f), 1.5f, kLine);
}

void PaintSkin(Painter& p) {
  p.FillRect(C(-0.1f, 0.05f).x, C(-0.1f, 0.05f).y, 0.2f * kPpu, 0.14f * kPpu, Color::white());
  // The ears are centred on the rim of the head, at its radius of 0.36, and painted before it, so
  // the head covers their inner halves.
  p.FillCircle(C(-0.36f, 0.45f).x, C(0.f, 0.45f).y, 0.08f * kPpu, Color::white());
  p.FillCircle(C(0.36f, 0.45f).x, C(0.f, 0.45f).y, 0.08f * kPpu, Color::white());
  p.FillCircle(C(0.f, 0.45f).x, C(0.f, 0.45f).y, 0.36f * kPpu, Color::white());
  p.StrokeCircle(C(0.f, 0.45f).x, C(0.f, 0.45f).y, 0.36f * kPpu, 1.5f, kLine);
}

// Kept apart from the skin because NewCustomer tints the skin, hair and body, and the eyes, cheeks
// and mouth must keep their own colours.
void PaintFace(Painter& p) {
  for (const float x : {-0.13f, 0.13f}) {
    p.FillCircle(C(x, 0.5f).x, C(x, 0.5f).y, 0.045f * kPpu, kInk);
    p.FillCircle(C(x, 0.36f).x, C(x * 1.6f, 0.36f).y, 0.06f * kPpu, Color(1.f, 0.45f, 0.45f, 0.35f));
  }
  // The middle point is lower than the two ends, which makes the mouth a smile.
  p.StrokePolyline({C(-0.12f, 0.32f), C(0.f, 0.27f), C(0.12f, 0.32f)}, 2.f, kInk);
}

void PaintHair(Painter& p, int style) {
  const float u = kPpu;
  // The same centre as the head in PaintSkin. The shapes below are measured from it, so moving one
  // means moving the other.
  const Vector2 head = C(0.f, 0.45f);
  switch (style) {
    case 0:  // short
      // Spans from the head's centre to 0.4 units above it, just past the top of the head at 0.36.
      p.FillEllipse(head.x, head.y - 0.2f * u, 0.38f * u, 0.2f * u, Color::white());
      break;
    case 1:  // long bob
      p.FillEllipse(head.x, head.y - 0.18f * u, 0.42f * u, 0.24f * u, Color::white());
      // The side locks cover 0.28 to 0.44 units from the centre, overlapping the rim of the head,
      // and hang to 0.3 below the centre.
      p.FillRoundRect(head.x - 0.44f * u, head.y - 0.2f * u, 0.16f * u, 0.5f * u, 5.f, Color::white());
      p.FillRoundRect(head.x + 0.28f * u, head.y - 0.2f * u, 0.16f * u, 0.5f * u, 5.f, Color::white());
      break;
    case 2:  // a bun on top
      p.FillEllipse(head.x, head.y - 0.2f * u, 0.38f * u, 0.18f * u, Color::white());
      p.FillCircle(head.x, head.y - 0.42f * u, 0.15f * u, Color::white());
      break;
    default:  // spiky
      // Three spikes rise to 0.46, 0.52 and 0.46 units above the centre; the last point, at 0.22,
      // lifts the fringe in the middle off the face.
      p.FillPolygon({{head.x - 0.38f * u, head.y - 0.08f * u},
                     {head.x - 0.3f * u, head.y - 0.46f * u},
                     {head.x - 0.14f * u, head.y - 0.3f * u},
                     {head.x, head.y - 0.52f * u},
                     {head.x + 0.14f * u, head.y - 0.3f * u},
                     {head.x + 0.3f * u, head.y - 0.46f * u},
                     {head.x + 0.38f * u, head.y - 0.08f * u},
                     {head.x, head.y - 0.22f * u}},
                    Color::white());
      break;
  }
  // The styles fill their shapes without stroking them, so this one call gives the line to
  // whichever was painted.
  p.Outline(1.5f, kLine);
}

void PaintBubble(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  // The tail points to the lower left. The box starts at 6% of the width, which leaves room for
  // the tip at the picture's edge, and overlaps the tail's root so that the two join.
  p.FillPolygon({{w * 0.08f, h * 0.62f}, {0.f, h * 0.82f}, {w * 0.2f, h * 0.7f}}, Color::white());
  p.FillRoundRect(w * 0.06f, 2.f, w * 0.92f, h - 4.f, 18.f, Color::white());
  p.Outline(2.f, kInk);
}

// Both versions use the same corners and circle, so the outline fits over the filled shape. The
// filled one is white because UpdateHearts tints the icons white or red.
void PaintLife(Painter& p, bool outline) {
  const float s = static_cast<float>(p.width());
  if (!outline) {
    p.FillPolygon({{s * 0.28f, s * 0.45f}, {s * 0.72f, s * 0.45f}, {s * 0.5f, s * 0.95f}}, Color::white());
    p.FillCircle(s * 0.5f, s * 0.34f, s * 0.24f, Color::white());
    return;
  }
  p.StrokePolyline({{s * 0.28f, s * 0.45f}, {s * 0.5f, s * 0.95f}, {s * 0.72f, s * 0.45f}}, 2.f, kInk);
  p.StrokeCircle(s * 0.5f, s * 0.34f, s * 0.24f, 2.f, kInk);
  p.StrokeLine({s * 0.3f, s * 0.55f}, {s * 0.62f, s * 0.72f}, 1.2f, kInk);
}

// ScoreIceCream plays this sound by its name, so the two strings must agree. The noise's filter
// opens from 900 to 3500 Hz and the tone climbs from 500 to 1100 Hz, so both parts rise.
void RegisterSounds() {
  using namespace synth;
  // A happy lick: a slurp and a bright pop.
  RegisterSound("lick",
                SoundRecipe()
                    .Add(Noise{.duration = 0.22f,
                               .volume = 0.35f,
                               .lowPassHz = 900.f,
                               .lowPassEndHz = 3500.f,
                               .highPassHz = 300.f,
                               .seed = 17,
                               .envelope = {.attack = 0.02f, .decay = 0.05f, .sustain = 0.6f, .release = 0.08f}})
                    .Add(Tone{.wave = Wave::Sine, .startHz = 500.f, .endHz = 1100.f, .duration = 0.1f, .volume = 0.3f}, 0.18f));
}

}  // namespace

// Goes through RunOnce, so repeated calls do not register the pictures and the sound again.
void RegisterIceCreamVanArt() {
  RunOnce([] {
    RegisterGameSharedContent();
    RegisterPaintedSprite(kStreet, Px(kScreenWidth), Px(kScreenHeight), {0.5f, 0.5f}, kPpu, PaintStreet);
    RegisterPaintedSprite(kVan, Px(kScreenWidth), Px(kScreenHeight), {0.5f, 0.5f}, kPpu, PaintVan);
    RegisterPaintedSprite(kButton, Px(kButtonSize.x), Px(kButtonSize.y), {0.5f, 0.5f}, kPpu, PaintButton);
    // The place lies 1.0 unit above the bottom of a cell 1.3 high, so the pivot is about 0.77 up,
    // matching the origin used by B.
    const Vector2 basePivot{0.5f, (kBaseH - kBaseTop) / kBaseH};
    // Registered one level below the path that IceCream::Awake passes to LoadAll, as the topping
    // sheet is; the hair sheet is stored in the same way for the server.
    RegisterPaintedSheet(std::string(kConeSheet) + "/Cone", Px(kBaseW), Px(kBaseH), kConeSprites, basePivot, kPpu, PaintBase);
    RegisterPaintedSheet(std::string(kToppingSheet) + "/Toppings", Px(0.9f), Px(0.9f), kToppingSprites, {0.5f, 0.5f}, kPpu,
                         PaintTopping);
    // Body, skin, face and hair share one cell size and a centred pivot, so they line up when
    // placed at the same point.
    RegisterPaintedSprite(kBody, Px(1.4f), Px(2.f), {0.5f, 0.5f}, kPpu, PaintBody);
    RegisterPaintedSprite(kSkin, Px(1.4f), Px(2.f), {0.5f, 0.5f}, kPpu, PaintSkin);
    RegisterPaintedSprite(kFace, Px(1.4f), Px(2.f), {0.5f, 0.5f}, kPpu, PaintFace);
    RegisterPaintedSheet(std::string(kHairSheet) + "/CustomerHair", Px(1.4f), Px(2.f), kHairStyles, {0.5f, 0.5f}, kPpu,
                         PaintHair);
    RegisterPaintedSprite(kBubble, Px(1.9f), Px(2.2f), {0.5f, 0.5f}, kPpu, PaintBubble);
    RegisterPaintedSprite(kClockFace, 48, 48, {0.5f, 0.5f}, kPpu,
                          [](Painter& p) { p.FillCircle(24.f, 24.f, 21.f, Color::white()); });
    // The ring has the radius and centre of the white face, so the two fit together. The hands
    // point straight up and to the right.
    RegisterPaintedSprite(kClockBack, 48, 48, {0.5f, 0.5f}, kPpu, [](Painter& p) {
      p.StrokeCircle(24.f, 24.f, 21.f, 4.f, Color::FromBytes(60, 50, 60));
      p.StrokeLine({24.f, 24.f}, {24.f, 10.f}, 2.5f, Color::FromBytes(60, 50, 60));
      p.StrokeLine({24.f, 24.f}, {33.f, 24.f}, 2.5f, Color::FromBytes(60, 50, 60));
    });
    RegisterPaintedSprite(kLifeIcon, 26, 26, {0.5f, 0.5f}, kPpu, [](Painter& p) { PaintLife(p, false); });
    RegisterPaintedSprite(kLifeOutline, 26, 26, {0.5f, 0.5f}, kPpu, [](Painter& p) { PaintLife(p, true); });
    RegisterSounds();
  });
}

}  // namespace qv::icecream
