// Volleyball's pictures, painted from recipes at 48 pixels per screen unit, seen from the side: the
// sports hall with its panelled wall, high windows and the wooden court; the net on its posts; the
// roof beams and lamps across the top of the view; the player in teal facing right and the opponent
// in orange facing left, each standing, bumping with both arms, tossing for a serve and spiking;
// the panelled ball; the yellow ring on the floor where it will land; the arrow for a ball above the
// view; and the lives: three small balls, crossed out in red as they go. The sounds: the slap of a
// hit in three strengths and the chime of a point.
#include <string>

#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/sports/volleyball/volleyball_content.h"

namespace qv::volleyball {

namespace {

// Screen units become pixels through this one factor. The sizes below, the registered pictures and
// the mesh of the net all use it, while the shapes inside the pictures are mostly placed in plain
// pixels.
constexpr float kPpu = kGamePixelsPerUnit;
constexpr int kFigureW = static_cast<int>(kFigureWidth * kPpu);
// The cast drops the fraction: 1.6 units at 48 pixels is 76.8, so the frame is 76 pixels high and
// its width is an even 48. The pose coordinates in PaintFigure are written for this frame.
constexpr int kFigureH = static_cast<int>(kFigureHeight * kPpu);
// The diameter plus two pixels, so the ink line round the ball has room: 0.17 * 2 * 48 = 16.32,
// cut to 16, gives an 18 pixel square.
constexpr int kBallPx = static_cast<int>(kBallRadius * 2.f * kPpu) + 2;

const Color kInk = Color::FromBytes(28, 26, 34);

void PaintHall(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // The wall ends and the court begins at this row. The template stands the net at the same
  // kFloorY, so painted floor and net move together when that constant changes.
  const float floorY = ScreenRow(kFloorY);
  // The back wall: pale panels above a darker skirting, with high windows.
  p.FillRect(0.f, 0.f, w, floorY, Paint::Linear({0.f, 0.f}, {0.f, floorY}, Color::FromBytes(236, 226, 200), Color::FromBytes(210, 196, 166)));
  for (float x = 0.f; x < w; x += 48.f) p.StrokeLine({x, 60.f}, {x, floorY - 30.f}, 1.f, Color::FromBytes(190, 176, 146));
  // Windows are 60 pixels wide every 110, which leaves 50 pixels of wall between them. The last
  // one may be cut by the picture's edge.
  for (float x = 30.f; x < w; x += 110.f) {
    p.FillRect(x, 62.f, 60.f, 40.f, Paint::Linear({0.f, 62.f}, {0.f, 102.f}, Color::FromBytes(170, 215, 245), Color::FromBytes(120, 180, 225)));
    p.StrokeRect(x, 62.f, 60.f, 40.f, 2.f, Color::FromBytes(120, 110, 100));
    p.StrokeLine({x + 30.f, 62.f}, {x + 30.f, 102.f}, 2.f, Color::FromBytes(120, 110, 100));
  }
  p.FillRect(0.f, floorY - 30.f, w, 30.f, Color::FromBytes(60, 100, 160));
  for (float x = 10.f; x < w; x += 70.f) p.FillRoundRect(x, floorY - 24.f, 44.f, 16.f, 4.f, Color::FromBytes(80, 130, 195));
  // The court: wooden boards in perspective, the side line and the centre line under the net.
  p.FillRect(0.f, floorY, w, h - floorY, Paint::Linear({0.f, floorY}, {0.f, h}, Color::FromBytes(222, 160, 96), Color::FromBytes(188, 120, 64)));
  // The step grows before it is added, so the gaps between the boards widen toward the viewer: the
  // lines fall 6, 13.5, 22.9 and 34.6 pixels below the wall's foot, and so on to the bottom edge.
  for (float y = floorY + 6.f, step = 6.f; y < h; step *= 1.25f, y += step)
    p.StrokeLine({0.f, y}, {w, y}, 1.f, Color::FromBytes(170, 108, 56));
  p.FillRect(0.f, floorY + 2.f, w, 4.f, Color(1.f, 1.f, 1.f, 0.9f));
  const float cx = w * 0.5f;
  // A trapezoid 4 pixels wide at the wall and 28 at the bottom edge, following the same
  // perspective as the boards.
  p.FillPolygon({{cx - 2.f, floorY}, {cx + 2.f, floorY}, {cx + 14.f, h}, {cx - 14.f, h}}, Color(1.f, 1.f, 1.f, 0.75f));
  // The sign mirrors one set of offsets about the centre, so both lines lean outward by the same
  // amount, from 200 pixels off the centre at the wall to 250 and more at the front.
  for (float side : {-1.f, 1.f})
    p.FillPolygon({{cx + side * 200.f, floorY}, {cx + side * 204.f, floorY}, {cx + side * 260.f, h}, {cx + side * 250.f, h}},
                  Color(1.f, 1.f, 1.f, 0.75f));
}

void PaintNet(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const float cx = w * 0.5f;
  // The post runs to the bottom row of the picture. The sprite's origin is its bottom edge, so the
  // post stands exactly on the floor line.
  p.FillRect(cx - 2.5f, 4.f, 5.f, h - 4.f, Color::FromBytes(200, 205, 215));
  p.StrokeRect(cx - 2.5f, 4.f, 5.f, h - 4.f, 1.f, kInk);
  // The mesh, seen edge on: a dark band with a white tape along its top.
  const float top = 6.f, bottom = 6.f + 0.55f * kPpu;
  // The band is 0.55 units deep, from row 6 to row 32.4. It is painted over the post, and the tape
  // after it, so that the tape covers the top end of both.
  p.FillRect(cx - 5.f, top, 10.f, bottom - top, Color(0.1f, 0.1f, 0.12f, 0.85f));
  for (float y = top + 4.f; y < bottom; y += 5.f) p.StrokeLine({cx - 5.f, y}, {cx + 5.f, y}, 1.f, Color(1.f, 1.f, 1.f, 0.35f));
  p.FillRect(cx - 6.f, top - 2.f, 12.f, 4.f, Color::white());
  p.FillRect(cx - 8.f, h - 4.f, 16.f, 4.f, Color::FromBytes(80, 80, 90));
}

void PaintRoof(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillRect(0.f, 0.f, w, h, Paint::Linear({0.f, 0.f}, {0.f, h}, Color::FromBytes(58, 62, 78), Color::FromBytes(86, 90, 110)));
  // Each bay is 40 pixels wide and holds two crossing struts. Starting at -20 puts half a bay
  // beyond the left edge, so the truss looks cut by the view and not ended there.
  for (float x = -20.f; x < w; x += 40.f) {
    p.StrokeLine({x, h - 4.f}, {x + 40.f, 6.f}, 2.f, Color::FromBytes(110, 114, 130));
    p.StrokeLine({x + 40.f, h - 4.f}, {x, 6.f}, 2.f, Color::FromBytes(110, 114, 130));
  }
  // The two beams are painted after the struts and hide their ends, which lie at rows h - 4 and 6,
  // inside the beams.
  p.FillRect(0.f, h - 6.f, w, 6.f, Color::FromBytes(40, 42, 54));
  p.FillRect(0.f, 2.f, w, 5.f, Color::FromBytes(40, 42, 54));
  for (float x = 150.f; x < w; x += 110.f) {
    // The housing ends at row h - 7 and the glow is centred on that row, so half of the light
    // shows over the housing and half over the lower beam.
    p.FillRoundRect(x - 16.f, h - 16.f, 32.f, 9.f, 3.f, Color::FromBytes(70, 70, 80));
    p.FillEllipse(x, h - 7.f, 14.f, 4.f, Color::FromBytes(255, 244, 190));
  }
}

// ---------------------------------------------------------------- the figures

struct Kit {
  Color shirt, shorts, skin, hair;
  // PaintFigure draws a single set of coordinates, written for a figure facing right. False
  // mirrors them.
  bool facingRight;
};

// Paints one frame from back to front: far leg, near leg, shoes, far arm, shorts, shirt, near arm,
// head. Later shapes cover earlier ones, so this order is what gives the figure its depth. The
// outline comes last, when the whole silhouette is there.
void PaintFigure(Painter& p, int frame, const Kit& kit) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // Mirrors a point about the middle of the frame: with w at 48, x 44 becomes 4. Every point of
  // the body must pass through it, or that part stays behind when the figure faces left.
  const auto P = [&](float x, float y) { return Vector2{kit.facingRight ? x : w - x, y}; };
  const float feet = h - 2.f;
  const float hip = h - 30.f;  // a little over the origin at the waist
  const bool low = frame == kBump;
  // Hip, shoulder and head sink by this much while the feet keep their row. The same amount pushes
  // the knees forward, so the legs bend instead of shrinking.
  const float drop = low ? 5.f : 0.f;  // knees bent for the bump
  const float shoulder = 20.f + drop, headY = 11.f + drop;
  const Color far = Color::Lerp(kit.skin, kInk, 0.25f);
  // Legs: the far one behind, knees forward.
  p.StrokePolyline({P(22.f, hip + drop), P(28.f + drop, hip + 12.f + drop * 0.5f), P(22.f, feet - 2.f)}, 7.f, far);
  p.StrokePolyline({P(26.f, hip + drop), P(32.f + drop, hip + 11.f + drop * 0.5f), P(28.f, feet - 2.f)}, 7.f, kit.skin);
  // A rectangle is given by its left edge, so its mirror is w minus its right edge: 17 + 12 = 29.
  // Change the width or the x and the number after the minus must follow. The shorts below work
  // the same way with 18 + 13 = 31.
  p.FillRoundRect(kit.facingRight ? 17.f : w - 29.f, feet - 5.f, 12.f, 5.f, 2.f, Color::white());
  p.FillRoundRect(kit.facingRight ? 25.f : w - 37.f, feet - 5.f, 12.f, 5.f, 2.f, Color::white());
  // Arms by pose: the far arm first, then the body over it, then the near arm.
  Vector2 farHand, nearHand, farElbow, nearElbow;
  switch (frame) {
    // Only the elbows take the drop, the hands are at fixed rows. The far elbow ends at row 43 and
    // its hand at 44, which makes the forearms almost level, as a platform for the ball.
    case kBump: farElbow = P(32.f, 38.f + drop); farHand = P(40.f, 44.f); nearElbow = P(33.f, 37.f + drop); nearHand = P(41.f, 43.f); break;
    // The near hand is at row 3 and the arm is 6 pixels thick, so it reaches the top of the frame.
    // There is no room to lift it higher without a taller frame.
    case kToss: farElbow = P(30.f, 34.f); farHand = P(36.f, 30.f); nearElbow = P(28.f, 14.f); nearHand = P(30.f, 3.f); break;
    case kSpike: farElbow = P(16.f, 22.f); farHand = P(10.f, 14.f); nearElbow = P(34.f, 18.f); nearHand = P(44.f, 24.f); break;
    // Standing has no case of its own. Any frame number without a case gets this pose too, so the
    // four points are set on every path.
    default: farElbow = P(22.f, 36.f); farHand = P(26.f, 46.f); nearElbow = P(26.f, 36.f); nearHand = P(29.f, 46.f); break;
  }
  p.StrokePolyline({P(24.f, shoulder + 2.f), farElbow, farHand}, 6.f, far);
  p.FillRoundRect(kit.facingRight ? 18.f : w - 31.f, hip - 4.f + drop, 13.f, 9.f, 2.f, kit.shorts);
  p.StrokeLine(P(24.f, shoulder + 1.f), P(24.f, hip - 2.f + drop), 16.f, kit.shirt);
  p.StrokeLine(P(19.f, shoulder + 8.f), P(29.f, shoulder + 8.f), 2.f, Color(1.f, 1.f, 1.f, 0.8f));
  p.StrokePolyline({P(25.f, shoulder + 2.f), nearElbow, nearHand}, 6.f, kit.skin);
  // Circles and ellipses take x and y apart. Only x needs the mirror, so it alone is read from P.
  p.FillCircle(P(24.f, headY).x, headY, 7.f, kit.skin);
  p.FillEllipse(P(22.f, headY - 3.f).x, headY - 3.f, 7.f, 4.5f, kit.hair);
  // The eye lies 4 pixels ahead of the head's centre, and the hair 2 behind it, which shows the
  // way the figure faces.
  p.FillCircle(P(28.f, headY - 1.f).x, headY - 1.f, 1.2f, kInk);
  p.Outline(1.5f, kInk);
}

void PaintBall(Painter& p) {
  const float c = static_cast<float>(p.width()) * 0.5f;
  // The 1.5 pixels kept free hold the outer half of the ink line. In the 18 pixel picture c is 9
  // and r is 7.5.
  const float r = c - 1.5f;
  p.FillCircle(c, c, r, Color::white());
  p.StrokeEllipse(c - r * 0.4f, c, r * 0.7f, r * 0.95f, 2.5f, Color::FromBytes(250, 200, 30));
  p.StrokeEllipse(c + r * 0.5f, c, r * 0.6f, r * 0.9f, 2.5f, Color::FromBytes(40, 90, 200));
  // The panel ellipses reach past the disc: the yellow one's left end is 9 - 3 - 5.25 = 0.75,
  // while the disc starts at 1.5. This ring, 3 wide around r + 2.5, clears what lies more than a
  // pixel outside the disc.
  p.mode = Painter::Mode::Erase;
  p.StrokeCircle(c, c, r + 2.5f, 3.f, Color::white());
  // The mode must be back to painting before the ink line, which would otherwise cut a ring out of
  // the ball.
  p.mode = Painter::Mode::Over;
  p.StrokeCircle(c, c, r, 1.5f, kInk);
}

// The picture is three times as wide as high, so the ring looks like a circle lying on the floor.
// The stroke, 3 wide and 2 inside the edge, ends half a pixel before the border.
void PaintHighlight(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillEllipse(w * 0.5f, h * 0.5f, w * 0.5f - 1.f, h * 0.5f - 1.f, Color(1.f, 0.9f, 0.1f, 0.35f));
  p.StrokeEllipse(w * 0.5f, h * 0.5f, w * 0.5f - 2.f, h * 0.5f - 2.f, 3.f, Color::FromBytes(255, 220, 30));
}

void PaintArrow(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // Rows grow downward, so the tip at row 2 points up. The margin of 2 pixels on every side is
  // room for the outline of the same width.
  p.FillPolygon({{w * 0.5f, 2.f}, {w - 2.f, h * 0.5f}, {w * 0.68f, h * 0.5f}, {w * 0.68f, h - 2.f}, {w * 0.32f, h - 2.f},
                 {w * 0.32f, h * 0.5f}, {2.f, h * 0.5f}},
                Color::FromBytes(255, 220, 40));
  p.Outline(2.f, kInk);
}

void PaintLifeSlot(Painter& p) {
  const float c = static_cast<float>(p.width()) * 0.5f;
  p.FillCircle(c, c, c - 2.f, Color::white());
  p.StrokeEllipse(c - 3.f, c, c * 0.55f, c - 3.f, 2.f, Color::FromBytes(250, 200, 30));
  p.StrokeCircle(c, c, c - 2.f, 1.5f, kInk);
}

// The width serves for both axes, so the picture has to be square. It has the size and origin of
// the slot's picture, which lets the template lay the cross over the ball at the same place.
void PaintLifeLost(Painter& p) {
  const float w = static_cast<float>(p.width());
  p.StrokeLine({4.f, 4.f}, {w - 4.f, w - 4.f}, 5.f, Color::FromBytes(230, 40, 40));
  p.StrokeLine({w - 4.f, 4.f}, {4.f, w - 4.f}, 5.f, Color::FromBytes(230, 40, 40));
  p.Outline(1.5f, kInk);
}

}  // namespace

void RegisterVolleyballArt() {
  // The lambda's body runs for the first call only, so several callers may ask for the art.
  RunOnce([] {
    const Vector2 centre{0.5f, 0.5f};
    RegisterPaintedSprite(kHall, static_cast<int>(kScreenWidth * kPpu), static_cast<int>(kScreenHeight * kPpu), centre, kPpu, PaintHall);
    const float netHeight = 1.7f;
    // The origin at the bottom edge lets the template place the net by its foot. The width of 16
    // is that of the base plate, the widest part.
    RegisterPaintedSprite(kNet, 16, static_cast<int>(netHeight * kPpu), {0.5f, 0.f}, kPpu, PaintNet);
    // The cast may lose almost a pixel. The two added make up for it, so no gap opens between the
    // roof and the top of the view.
    RegisterPaintedSprite(kRoof, static_cast<int>(kScreenWidth * kPpu), static_cast<int>((kScreenHalfHeight - kRoofEdge) * kPpu) + 2,
                          {0.5f, 0.f}, kPpu, PaintRoof);
    // The feet are 0.38 of 1.6 units below the origin, which puts it at 0.2375 of the height from
    // the bottom.
    const Vector2 waist{0.5f, kFigureFeet / kFigureHeight};
    const Kit player{Color::FromBytes(20, 170, 160), Color::white(), Color::FromBytes(236, 190, 150), Color::FromBytes(60, 40, 24), true};
    const Kit opponent{Color::FromBytes(240, 128, 30), Color::FromBytes(30, 40, 90), Color::FromBytes(170, 110, 76),
                       Color::FromBytes(20, 20, 20), false};
    // The kits are locals, so each painter captures its own by value and does not depend on this
    // function still running.
    RegisterPaintedSheet(kPlayerSheet, kFigureW, kFigureH, kFigureFrames, waist, kPpu, [player](Painter& p, int f) { PaintFigure(p, f, player); });
    RegisterPaintedSheet(kEnemySheet, kFigureW, kFigureH, kFigureFrames, waist, kPpu, [opponent](Painter& p, int f) { PaintFigure(p, f, opponent); });
    RegisterPaintedSprite(kBall, kBallPx, kBallPx, centre, kPpu, PaintBall);
    RegisterPaintedSprite(kHighlight, 36, 12, centre, kPpu, PaintHighlight);
    RegisterPaintedSprite(kArrow, 20, 24, centre, kPpu, PaintArrow);
    RegisterPaintedSprite(kLifeSlot, 22, 22, centre, kPpu, PaintLifeSlot);
    RegisterPaintedSprite(kLifeLost, 22, 22, centre, kPpu, PaintLifeLost);

    using namespace synth;
    // A harder hit is louder, longer and brighter, over a deeper tone. Strength 1 has 0.10 s of
    // noise below 2000 Hz and a tone from 210 Hz, strength 3 has 0.14 s below 3000 Hz and a tone
    // from 150 Hz. The names are spike1 to spike3.
    for (int i = 1; i <= 3; ++i) {
      const float strength = static_cast<float>(i);
      RegisterSoundIfMissing("spike" + std::to_string(i),
                             SoundRecipe()
                                 .Add(Noise{.duration = 0.08f + 0.02f * strength, .volume = 0.45f + 0.05f * strength,
                                            .lowPassHz = 1500.f + 500.f * strength, .seed = static_cast<uint32_t>(20 + i)})
                                 .Add(Tone{.wave = Wave::Sine, .startHz = 240.f - 30.f * strength, .endHz = 90.f, .duration = 0.12f,
                                           .volume = 0.4f}));
    }
    // Four steps of 0.07 s, so the chime takes 0.28 s.
    RegisterSoundIfMissing("pongscore", SoundRecipe().Add(Notes{.pattern = "G5 C6 E6 -", .wave = Wave::Square,
                                                                .stepSeconds = 0.07f, .volume = 0.4f, .duty = 0.25f}));
  });
}

}  // namespace qv::volleyball
