// Slider's pictures, painted from recipes: four scenes of the puzzle (a sailing boat at sunset,
// hot-air balloons over hills, a sunflower by a fence with a ladybird, a town under the moon),
// each cut into nine pieces with a bevelled edge; the empty slot; a wooden desk with the tray the
// tiles lie in; the prize plate; the clock's ring and face.
#include <cmath>
#include <string>
#include <vector>

#include "core/game/game_content.h"
#include "core/game/screen_geometry.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/puzzle/slider/slider.h"
#include "games/puzzle/slider/slider_content.h"

namespace qv::slider {

namespace {

constexpr float kPpu = kGamePixelsPerUnit;
const Color kInk = Color::FromBytes(45, 32, 40);

using qv::Px;
// The using line above keeps the two-argument Px visible here; without it this overload would hide
// it and the inner call would not compile.
int Px(float units) { return Px(units, kPpu); }

/// Draws a whole picture into one piece's painter: every coordinate is the picture's, shifted so
/// that only the piece's own square lands on the painter.
class Pen {
 public:
  // The offset is in pixels, unlike the coordinates given to the drawing methods. The painter is
  // held by reference, so a Pen must not outlive it.
  Pen(Painter& p, Vector2 offset) : p_(p), o_(offset) {}
  static constexpr float kSize = 3.f;  // the picture is three pieces wide; coordinates are in pieces

  void Rect(float x, float y, float w, float h, const Paint& c) { p_.FillRect(X(x), Y(y), S(w), S(h), c); }
  /// A band from y to y + h, shaded from `top` down to `bottom`.
  void Band(float y, float h, Color top, Color bottom) {
    // The shading's end points are shifted like the shape, so the nine pieces continue one
    // gradient. In the middle row a band from 0 to 1.8 runs from one width above the painter to
    // 0.8 of a width down.
    p_.FillRect(X(0), Y(y), S(kSize), S(h), Paint::Linear({0, Y(y)}, {0, Y(y + h)}, top, bottom));
  }
  /// The whole picture: shaded from `top` to `bottom` down to `toY`, then `bottom`.
  void Sky(Color top, Color bottom, float toY) {
    Rect(0.f, 0.f, kSize, kSize, bottom);
    Band(0.f, toY, top, bottom);
  }
  void Circle(float x, float y, float r, const Paint& c) { p_.FillCircle(X(x), Y(y), S(r), c); }
  void Ellipse(float x, float y, float rx, float ry, const Paint& c) { p_.FillEllipse(X(x), Y(y), S(rx), S(ry), c); }
  void Poly(std::vector<Vector2> pts, const Paint& c) { p_.FillPolygon(Map(std::move(pts)), c); }
  void Line(Vector2 a, Vector2 b, float w, const Paint& c) { p_.StrokeLine(Pt(a), Pt(b), S(w), c); }
  void Ring(float x, float y, float r, float w, const Paint& c) { p_.StrokeCircle(X(x), Y(y), S(r), S(w), c); }
  void Outline(std::vector<Vector2> pts, float w, const Paint& c, bool closed = true) {
    p_.StrokePolyline(Map(std::move(pts)), S(w), c, closed);
  }

 private:
  // Scales pieces to pixels by the painter's width for both axes, so the painter has to be square.
  // Lengths and radii use it alone; positions also lose the offset: x = 2.15 in the right column
  // gives 2.15 - 2 = 0.15 of a width.
  float S(float v) const { return v * static_cast<float>(p_.width()); }
  float X(float x) const { return S(x) - o_.x; }
  float Y(float y) const { return S(y) - o_.y; }
  Vector2 Pt(Vector2 v) const { return {X(v.x), Y(v.y)}; }
  std::vector<Vector2> Map(std::vector<Vector2> pts) const {
    for (Vector2& v : pts) v = Pt(v);
    return pts;
  }
  Painter& p_;
  Vector2 o_;
};

/// A rolling band of ground from y (in pieces, down from the top) with a wavy top.
void Hills(Pen& pen, float y, float wave, float phase, Color c) {
  std::vector<Vector2> pts;
  // Twenty-five points, 0.125 of a piece apart, make the curve. Since y grows downward, a positive
  // sine lowers the ground: with y 2.0, wave 0.15 and phase 0 the top sinks to about 2.15 at x =
  // 0.75.
  for (int i = 0; i <= 24; ++i) {
    const float x = Pen::kSize * static_cast<float>(i) / 24.f;
    pts.push_back({x, y + wave * std::sin(x * 2.1f + phase)});
  }
  // The two bottom corners, right then left, close the shape under the curve; the other order
  // would make its sides cross.
  pts.push_back({Pen::kSize, Pen::kSize});
  pts.push_back({0.f, Pen::kSize});
  pen.Poly(std::move(pts), c);
}

// Paints back to front, as later shapes cover earlier ones: sky, sun, sea, glints, then the boat.
// The sun's lower edge, 1.25 + 0.42 = 1.67, stays just above the sea at 1.75.
void PaintSailing(Pen& pen) {
  pen.Sky(Color::FromBytes(255, 150, 90), Color::FromBytes(255, 224, 150), 1.8f);
  pen.Circle(2.15f, 1.25f, 0.42f, Color::FromBytes(255, 236, 120));
  pen.Band(1.75f, 1.25f, Color::FromBytes(40, 110, 170), Color::FromBytes(20, 60, 120));
  for (int r = 0; r < 5; ++r)
    for (int i = 0; i < 6; ++i) {
      const float x = 0.15f + 0.5f * static_cast<float>(i) + 0.2f * static_cast<float>(r % 2), y = 1.95f + 0.22f * static_cast<float>(r);
      pen.Line({x, y}, {x + 0.2f, y}, 0.025f, Color::FromBytes(150, 200, 240));
    }
  // The boat: a red hull, a mast, a white and a striped sail.
  pen.Poly({{0.55f, 2.05f}, {1.95f, 2.05f}, {1.7f, 2.35f}, {0.8f, 2.35f}}, Color::FromBytes(200, 50, 50));
  pen.Outline({{0.55f, 2.05f}, {1.95f, 2.05f}, {1.7f, 2.35f}, {0.8f, 2.35f}}, 0.02f, kInk);
  pen.Line({1.25f, 0.45f}, {1.25f, 2.05f}, 0.04f, Color::FromBytes(110, 70, 40));
  pen.Poly({{1.3f, 0.5f}, {1.3f, 1.95f}, {1.9f, 1.95f}}, Color::white());
  pen.Outline({{1.3f, 0.5f}, {1.3f, 1.95f}, {1.9f, 1.95f}}, 0.02f, kInk);
  pen.Poly({{1.2f, 0.7f}, {1.2f, 1.95f}, {0.7f, 1.95f}}, Color::FromBytes(80, 170, 230));
  pen.Outline({{1.2f, 0.7f}, {1.2f, 1.95f}, {0.7f, 1.95f}}, 0.02f, kInk);
  pen.Poly({{1.25f, 0.3f}, {1.55f, 0.38f}, {1.25f, 0.46f}}, Color::FromBytes(250, 210, 60));
  // Gulls.
  for (Vector2 g : {Vector2{0.4f, 0.5f}, Vector2{0.75f, 0.35f}, Vector2{2.5f, 0.55f}}) {
    // With y downward, the middle point 0.06 lower makes each bird a shallow V.
    pen.Line(g, {g.x + 0.1f, g.y + 0.06f}, 0.025f, kInk);
    pen.Line({g.x + 0.1f, g.y + 0.06f}, {g.x + 0.2f, g.y}, 0.025f, kInk);
  }
}

// All parts but the line widths scale with r. The ropes start just inside the rim and end at y +
// 1.45r, the basket's top edge; for r = 0.5 at y = 0.95 the basket spans 1.675 to 1.835.
void Balloon(Pen& pen, float x, float y, float r, Color a, Color b) {
  pen.Circle(x, y, r, a);
  pen.Ellipse(x, y, r * 0.45f, r, b);
  pen.Ring(x, y, r, 0.02f, kInk);
  pen.Line({x - r * 0.55f, y + r * 0.8f}, {x - r * 0.2f, y + r * 1.45f}, 0.015f, kInk);
  pen.Line({x + r * 0.55f, y + r * 0.8f}, {x + r * 0.2f, y + r * 1.45f}, 0.015f, kInk);
  pen.Rect(x - r * 0.22f, y + r * 1.45f, r * 0.44f, r * 0.32f, Color::FromBytes(150, 100, 50));
}

void PaintBalloons(Pen& pen) {
  pen.Sky(Color::FromBytes(90, 170, 240), Color::FromBytes(200, 235, 255), 2.2f);
  pen.Ellipse(0.6f, 0.5f, 0.4f, 0.14f, Color::white());
  pen.Ellipse(2.4f, 0.9f, 0.35f, 0.12f, Color::white());
  Hills(pen, 2.0f, 0.15f, 0.f, Color::FromBytes(110, 190, 90));
  Hills(pen, 2.4f, 0.12f, 1.7f, Color::FromBytes(70, 150, 70));
  for (int i = 0; i < 4; ++i) {
    const float x = 0.3f + 0.75f * static_cast<float>(i);
    pen.Line({x, 2.55f}, {x, 2.85f}, 0.04f, Color::FromBytes(110, 70, 40));
    pen.Circle(x, 2.5f, 0.14f, Color::FromBytes(40, 120, 50));
  }
  Balloon(pen, 0.95f, 0.95f, 0.5f, Color::FromBytes(240, 80, 80), Color::FromBytes(255, 210, 70));
  Balloon(pen, 2.15f, 1.45f, 0.34f, Color::FromBytes(150, 90, 210), Color::FromBytes(120, 220, 200));
}

void PaintSunflower(Pen& pen) {
  pen.Sky(Color::FromBytes(140, 205, 250), Color::FromBytes(225, 245, 255), 2.f);
  // The fence behind the flower.
  for (int i = 0; i < 7; ++i) {
    // Slats 0.34 wide every 0.45 leave gaps of 0.11; the seventh starts at 2.75 and runs off the
    // right edge.
    const float x = 0.05f + 0.45f * static_cast<float>(i);
    pen.Poly({{x, 1.55f}, {x + 0.17f, 1.45f}, {x + 0.34f, 1.55f}, {x + 0.34f, 2.4f}, {x, 2.4f}}, Color::FromBytes(250, 240, 225));
    pen.Outline({{x, 1.55f}, {x + 0.17f, 1.45f}, {x + 0.34f, 1.55f}, {x + 0.34f, 2.4f}, {x, 2.4f}}, 0.015f, kInk);
  }
  // Grass from 2.35 hides the slats' feet, which end at 2.4.
  pen.Rect(0.f, 2.35f, 3.f, 0.65f, Color::FromBytes(100, 180, 70));
  // The stem and leaves, the petals round a dark seed head.
  pen.Line({1.5f, 1.3f}, {1.5f, 2.9f}, 0.09f, Color::FromBytes(60, 140, 50));
  pen.Ellipse(1.2f, 2.1f, 0.28f, 0.12f, Color::FromBytes(70, 160, 60));
  pen.Ellipse(1.82f, 2.4f, 0.3f, 0.12f, Color::FromBytes(70, 160, 60));
  for (int i = 0; i < 14; ++i) {
    // Fourteen equal steps round a full turn. Neighbouring petal centres lie about 0.245 apart,
    // less than a petal's width of 0.4, so the ring has no gaps; the disc painted next covers its
    // inner edge.
    const float a = 6.2831853f * static_cast<float>(i) / 14.f;
    pen.Ellipse(1.5f + 0.55f * std::cos(a), 1.05f + 0.55f * std::sin(a), 0.2f, 0.2f, Color::FromBytes(255, 200, 30));
  }
  pen.Circle(1.5f, 1.05f, 0.45f, Color::FromBytes(255, 215, 40));
  pen.Circle(1.5f, 1.05f, 0.34f, Color::FromBytes(120, 70, 30));
  for (int i = 0; i < 10; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 10.f;
    pen.Circle(1.5f + 0.18f * std::cos(a), 1.05f + 0.18f * std::sin(a), 0.035f, Color::FromBytes(80, 45, 20));
  }
  pen.Ring(1.5f, 1.05f, 0.34f, 0.02f, kInk);
  // A ladybird on the lower leaf and the sun in the corner.
  pen.Circle(1.95f, 2.33f, 0.1f, Color::FromBytes(220, 40, 40));
  pen.Line({1.95f, 2.23f}, {1.95f, 2.43f}, 0.015f, kInk);
  pen.Circle(2.03f, 2.27f, 0.045f, kInk);
  pen.Circle(1.91f, 2.37f, 0.025f, kInk);
  pen.Circle(2.0f, 2.38f, 0.025f, kInk);
  pen.Circle(0.35f, 0.35f, 0.25f, Color::FromBytes(255, 240, 140));
}

void PaintTown(Pen& pen) {
  pen.Sky(Color::FromBytes(20, 24, 70), Color::FromBytes(70, 60, 140), 2.2f);
  pen.Circle(2.35f, 0.55f, 0.3f, Color::FromBytes(250, 245, 210));
  // A second disc in a flat colour close to the sky's at that height, about (31, 32, 85), cuts the
  // moon to a crescent. New sky colours need a new colour here.
  pen.Circle(2.47f, 0.48f, 0.26f, Color::FromBytes(30, 34, 84));
  for (Vector2 s : {Vector2{0.3f, 0.3f}, Vector2{0.8f, 0.6f}, Vector2{1.4f, 0.25f}, Vector2{1.75f, 0.75f}, Vector2{0.5f, 1.0f},
                    Vector2{2.8f, 1.05f}, Vector2{1.1f, 1.1f}})
    pen.Circle(s.x, s.y, 0.03f, Color::FromBytes(255, 250, 200));
  const Color walls[] = {Color::FromBytes(120, 80, 90), Color::FromBytes(80, 90, 130), Color::FromBytes(140, 100, 70),
                         Color::FromBytes(90, 110, 90), Color::FromBytes(130, 90, 130)};
  const float tops[] = {1.5f, 1.25f, 1.65f, 1.35f, 1.55f};
  for (int i = 0; i < 5; ++i) {
    // Five houses of 0.6 fill the width of 3. Walls and tops are read by the same index, so both
    // arrays need an entry for each house.
    const float x = 0.6f * static_cast<float>(i), top = tops[i];
    pen.Rect(x, top, 0.6f, 3.f - top, walls[i]);
    pen.Poly({{x - 0.04f, top}, {x + 0.3f, top - 0.35f}, {x + 0.64f, top}}, Color::FromBytes(70, 40, 50));
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 2; ++c) {
        // The lit windows follow a fixed pattern, not chance: the scene is painted anew for each
        // piece, and a window cut by a piece's edge must match on both sides. In the first house
        // the top left, sum 0, is dark and its neighbour, sum 1, is lit.
        const bool lit = (i + r + c) % 3 != 0;
        const float wx = x + 0.1f + 0.25f * static_cast<float>(c), wy = top + 0.15f + 0.38f * static_cast<float>(r);
        // Drops windows that would reach into the street at 2.7. The house with top 1.65 has rows
        // at 1.8, 2.18 and 2.56, so it loses the third.
        if (wy > 2.55f) continue;
        pen.Rect(wx, wy, 0.15f, 0.2f, lit ? Color::FromBytes(255, 215, 110) : Color::FromBytes(40, 40, 70));
      }
  }
  pen.Rect(0.f, 2.7f, 3.f, 0.3f, Color::FromBytes(60, 60, 70));
  for (int i = 0; i < 6; ++i) pen.Rect(0.1f + 0.5f * static_cast<float>(i), 2.84f, 0.25f, 0.03f, Color::FromBytes(230, 220, 120));
}

using PictureRecipe = void (*)(Pen&);
// Entry 0 is picture 1. The array has kPictures entries, so raising that number without adding a
// recipe leaves a null one at the end.
constexpr PictureRecipe kPictureRecipes[kPictures] = {PaintSailing, PaintBalloons, PaintSunflower, PaintTown};

/// Piece `index` of a picture: its square of the scene, then a bevelled rim so a tile reads as one.
void PaintPiece(Painter& p, int picture, int index) {
  const float s = static_cast<float>(p.width());
  // Pieces run left to right, then down: index 5 is column 2, row 1, and shifts the scene by {2s,
  // s}.
  Pen pen(p, {s * static_cast<float>(index % 3), s * static_cast<float>(index / 3)});
  kPictureRecipes[picture](pen);
  // The rim goes over the scene, light at the top and left and dark at the right and bottom, so
  // the tile looks raised with light from the upper left.
  p.StrokeLine({1.f, 1.f}, {s - 1.f, 1.f}, 2.f, Color(1.f, 1.f, 1.f, 0.55f));
  p.StrokeLine({1.f, 1.f}, {1.f, s - 1.f}, 2.f, Color(1.f, 1.f, 1.f, 0.55f));
  p.StrokeLine({s - 1.f, 1.f}, {s - 1.f, s - 1.f}, 2.f, Color(0.f, 0.f, 0.f, 0.35f));
  p.StrokeLine({1.f, s - 1.f}, {s - 1.f, s - 1.f}, 2.f, Color(0.f, 0.f, 0.f, 0.35f));
  p.StrokeRect(0.5f, 0.5f, s - 1.f, s - 1.f, 1.f, kInk);
}

void PaintBlank(Painter& p) {
  const float s = static_cast<float>(p.width());
  p.FillRoundRect(1, 1, s - 2, s - 2, 5, Color::FromBytes(70, 48, 36));
  p.StrokeRoundRect(3, 3, s - 6, s - 6, 4, 2.f, Color::FromBytes(50, 34, 26));
}

void PaintDesk(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRect(0, 0, w, h, Color::FromBytes(190, 130, 80));
  // The wood's grain, in soft wavy lines.
  for (int i = 0; i < 26; ++i) {
    const float y = static_cast<float>(i) * h / 26.f + 4.f;
    std::vector<Vector2> line;
    for (int k = 0; k <= 20; ++k) {
      const float x = w * static_cast<float>(k) / 20.f;
      line.push_back({x, y + 3.f * std::sin(x * 0.03f + static_cast<float>(i))});
    }
    p.StrokePolyline(line, 1.5f, Color::FromBytes(170, 112, 66));
  }
  // The tray: a dark frame around the sunken floor the tiles slide on.
  const float tray = 3.f * SliderScr::kGridVal + 0.3f;
  const float cx = w * 0.5f, cy = h * 0.5f, half = tray * kPpu * 0.5f;
  p.FillRoundRect(cx - half - 6.f, cy - half - 6.f, 2.f * half + 12.f, 2.f * half + 12.f, 10.f, Color::FromBytes(110, 66, 38));
  p.StrokeRoundRect(cx - half - 6.f, cy - half - 6.f, 2.f * half + 12.f, 2.f * half + 12.f, 10.f, 2.f, kInk);
  p.FillRoundRect(cx - half, cy - half, 2.f * half, 2.f * half, 6.f, Color::FromBytes(80, 54, 40));
}

void PaintPlate(Painter& p) {
  const float s = static_cast<float>(p.width());
  // The shadow is the plate's own ellipse 0.05 lower, painted first so only its lower rim shows.
  p.FillEllipse(s * 0.5f, s * 0.55f, s * 0.46f, s * 0.4f, Color(0.f, 0.f, 0.f, 0.25f));
  p.FillEllipse(s * 0.5f, s * 0.5f, s * 0.46f, s * 0.4f, Color::FromBytes(240, 236, 226));
  p.StrokeEllipse(s * 0.5f, s * 0.5f, s * 0.46f, s * 0.4f, 2.f, kInk);
  p.StrokeEllipse(s * 0.5f, s * 0.5f, s * 0.32f, s * 0.27f, 1.5f, Color::FromBytes(200, 190, 176));
}

}  // namespace

void RegisterSliderArt() {
  RunOnce([] {
    RegisterGameSharedContent();
    const int tile = Px(kTileSide);
    for (int n = 1; n <= kPictures; ++n) {
      const std::string folder = PictureFolder(n);
      // Picture 1's sheet is Sprites/Slider/Puzzle1/Puzzle1. The lambda copies n, so painting
      // after the loop still picks the right recipe.
      RegisterPaintedSheet(folder + "/Puzzle" + std::to_string(n), tile, tile, kPiecesPerPicture, {0.5f, 0.5f}, kPpu,
                           [n](Painter& p, int index) { PaintPiece(p, n - 1, index); });
    }
    RegisterPaintedSprite(kBlank, tile, tile, {0.5f, 0.5f}, kPpu, PaintBlank);
    RegisterPaintedSprite(kDesk, Px(kScreenWidth), Px(kScreenHeight), {0.5f, 0.5f}, kPpu, PaintDesk);
    RegisterPaintedSprite(kPrizePlate, Px(1.5f), Px(1.5f), {0.5f, 0.5f}, kPpu, PaintPlate);
    // White, because the template's Image gives the clock its colour; the radius is one pixel less
    // than the back's.
    RegisterPaintedSprite(kTimerFace, 64, 64, {0.5f, 0.5f}, kPpu, [](Painter& p) { p.FillCircle(32.f, 32.f, 29.f, Color::white()); });
    RegisterPaintedSprite(kTimerBack, 64, 64, {0.5f, 0.5f}, kPpu, [](Painter& p) {
      p.FillCircle(32.f, 32.f, 30.f, Color::FromBytes(60, 44, 40));
      p.StrokeCircle(32.f, 32.f, 30.f, 2.5f, Color::FromBytes(240, 220, 190));
    });
  });
}

}  // namespace qv::slider
