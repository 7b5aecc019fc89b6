// Swapper's pictures and sound: four gems that differ in cut as well as colour (an emerald-cut
// green, a round orange, a purple lozenge, a yellow star), the gold selection ring, a velvet
// backdrop and tray, the clock dial with its sweep, and the chime of a cleared line.
#include <cmath>
#include <vector>

#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/paint/painted_sprite.h"
#include "engine/paint/painter.h"
#include "games/puzzle/swapper/swapper.h"
#include "games/puzzle/swapper/swapper_content.h"

namespace qv::swapper {

namespace {

constexpr int kGemPixels = 72;
// Pixels over world size gives pixels per unit, so the painted size can change without altering
// how large the gem appears.
constexpr float kGemPpu = kGemPixels / kGemDrawn;
constexpr int kBoardPixels = 200;
constexpr float kBoardPpu = kBoardPixels / kBoardSide;
constexpr float kBackdropPpu = 20.f;
constexpr int kDialPixels = 128;
constexpr float kDialPpu = kDialPixels / (kClockDiameter / 100.f + 0.3f);
constexpr float kPi = 3.14159265f;
const Color kInk = Color::FromBytes(28, 18, 40);

// Lists the corners of a regular polygon about (c, c), the first at angle turn, measured from the
// direction of smaller y. With inner above 0 the count doubles and odd corners use that radius,
// which makes a star: n = 5 gives ten corners, 36 degrees apart, at r and inner by turns.
std::vector<Vector2> Regular(float c, float r, int n, float turn, float inner = 0.f) {
  std::vector<Vector2> pts;
  const int m = inner > 0.f ? n * 2 : n;
  for (int i = 0; i < m; ++i) {
    const float a = turn + static_cast<float>(i) * 2.f * kPi / static_cast<float>(m);
    const float rr = inner > 0.f && i % 2 ? inner : r;
    pts.push_back({c + rr * std::sin(a), c - rr * std::cos(a)});
  }
  return pts;
}

// A cut gem: the outline filled with the base colour, a lighter table in its middle, a shine, and
// a dark outline so it reads on the tray.
void PaintGem(Painter& p, int index) {
  const float c = kGemPixels * 0.5f;
  struct Look {
    Color light, base, dark;
  };
  // The order must agree with StrToSprite, which turns a letter into this index; index has to lie
  // below kGemCount.
  const Look looks[kGemCount] = {
      {Color::FromBytes(150, 245, 160), Color::FromBytes(40, 190, 80), Color::FromBytes(12, 110, 46)},    // G
      {Color::FromBytes(255, 205, 130), Color::FromBytes(250, 140, 30), Color::FromBytes(170, 70, 10)},   // O
      {Color::FromBytes(230, 160, 255), Color::FromBytes(160, 70, 220), Color::FromBytes(90, 30, 140)},   // P
      {Color::FromBytes(255, 250, 170), Color::FromBytes(250, 215, 40), Color::FromBytes(170, 130, 10)},  // Y
  };
  const Look& k = looks[index];
  const Paint body = Paint::Linear({0, 0}, {0, static_cast<float>(kGemPixels)}, k.light, k.dark);
  switch (index) {
    case 0: {  // an octagon, the table a smaller octagon
      // A turn of half a step, 22.5 degrees, sets flat edges rather than corners to the four
      // sides. c is 36, so the outline has radius 32 and the table 18.
      const auto outer = Regular(c, c - 4, 8, kPi / 8.f);
      p.FillPolygon(outer, body);
      p.FillPolygon(Regular(c, c * 0.5f, 8, kPi / 8.f), k.base);
      p.StrokePolyline(outer, 3.f, kInk, true);
      break;
    }
    case 1:  // a round brilliant
      p.FillCircle(c, c, c - 4, body);
      p.FillPolygon(Regular(c, c * 0.5f, 8, 0.f), k.base);
      p.StrokeCircle(c, c, c - 4, 3.f, kInk);
      break;
    case 2: {  // a tall lozenge
      const std::vector<Vector2> outer = {{c, 3}, {kGemPixels - 8.f, c}, {c, kGemPixels - 3.f}, {8.f, c}};
      p.FillPolygon(outer, body);
      p.FillPolygon({{c, c * 0.45f}, {c * 1.45f, c}, {c, c * 1.55f}, {c * 0.55f, c}}, k.base);
      p.StrokePolyline(outer, 3.f, kInk, true);
      break;
    }
    default: {  // a five-pointed star
      // The inner radius is 36 * 0.48 = 17.28 against an outer 33, and a turn of 0 puts one tip at
      // y = 3.
      const auto outer = Regular(c, c - 3, 5, 0.f, c * 0.48f);
      p.FillPolygon(outer, body);
      p.FillCircle(c, c * 1.05f, c * 0.3f, k.base);
      p.StrokePolyline(outer, 3.f, kInk, true);
      break;
    }
  }
  // Painted after the switch so that the shine lies on top of whichever cut was drawn.
  p.FillEllipse(c * 0.72f, c * 0.62f, c * 0.16f, c * 0.09f, Color(1.f, 1.f, 1.f, 0.8f));
}

void PaintSelected(Painter& p) {
  const float s = static_cast<float>(kGemPixels);
  // Both strokes follow the same path, so the narrow one runs along the middle of the wide one as
  // a darker line; in the other order it would be hidden.
  p.StrokeRoundRect(3, 3, s - 6, s - 6, 12, 6.f, Color::FromBytes(255, 236, 120));
  p.StrokeRoundRect(3, 3, s - 6, s - 6, 12, 2.f, Color::FromBytes(200, 120, 20));
}

void PaintBoard(Painter& p) {
  const float s = static_cast<float>(kBoardPixels);
  p.FillRoundRect(0, 0, s, s, 16, Color::FromBytes(40, 22, 52));
  p.FillRoundRect(5, 5, s - 10, s - 10, 12, Color::FromBytes(74, 44, 92));
  // (200 - 10) / 4 = 47.5 pixels to a cell. The 4 here and in the loops matches Swapper::kSize,
  // and they must change together.
  const float cell = (s - 10) / 4.f;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y)
      if ((x + y) % 2)
        p.FillRect(5 + cell * static_cast<float>(x), 5 + cell * static_cast<float>(y), cell, cell,
                   Color(1.f, 1.f, 1.f, 0.06f));
  p.StrokeRoundRect(2, 2, s - 4, s - 4, 15, 3.f, Color::FromBytes(212, 170, 80));
}

void PaintBackdrop(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRect(0, 0, w, h, Paint::Linear({0, 0}, {0, h}, Color::FromBytes(30, 70, 110), Color::FromBytes(14, 30, 60)));
  // Faint sparkles.
  for (int i = 0; i < 30; ++i) {
    // Remainders scatter the dots without a random source, so the backdrop comes out the same each
    // time. For i = 3, 123 % 101 = 22 and 201 % 97 = 7 put a dot of radius 1 at about 0.22 of the
    // width and 0.07 of the height.
    const float x = static_cast<float>((i * 41) % 101) / 101.f * w;
    const float y = static_cast<float>((i * 67) % 97) / 97.f * h;
    const float r = 1.f + static_cast<float>(i % 3);
    p.FillCircle(x, y, r, Color(1.f, 1.f, 0.9f, 0.25f));
  }
}

void PaintDial(Painter& p) {
  const float c = static_cast<float>(kDialPixels) * 0.5f;
  // With c = 64 the ring covers radii 58 to 62 and the face ends at 52, so a band of ink shows
  // between them.
  p.FillCircle(c, c, c - 2, kInk);
  p.StrokeCircle(c, c, c - 4, 4, Color::FromBytes(212, 170, 80));
  p.FillCircle(c, c, c - 12, Color::FromBytes(60, 40, 80));
}

void PaintSweep(Painter& p) {
  const float c = static_cast<float>(p.width()) * 0.5f;
  p.FillCircle(c, c, c - 1, Paint::Radial({c * 0.8f, c * 0.7f}, c * 1.2f, Color::FromBytes(120, 230, 255),
                                          Color::FromBytes(40, 130, 220)));
}

}  // namespace

void RegisterSwapperArt() {
  RunOnce([] {
    // The sheet's name lies under kGemSheet, the name Awake passes to LoadAll.
    RegisterPaintedSheet(std::string(kGemSheet) + "/Gems", kGemPixels, kGemPixels, kGemCount, {0.5f, 0.5f}, kGemPpu,
                         PaintGem);
    // This scale makes the ring's picture 1.016 - 0.04 = 0.976 units wide, a little under the step
    // between cells, so it stays within its own cell.
    RegisterPaintedSprite(kSelected, kGemPixels, kGemPixels, {0.5f, 0.5f}, kGemPixels / (Swapper::kGridVal - 0.04f), PaintSelected);
    RegisterPaintedSprite(kBoard, kBoardPixels, kBoardPixels, {0.5f, 0.5f}, kBoardPpu, PaintBoard);
    RegisterPaintedSprite(kBackdrop, static_cast<int>(kScreenWidth * kBackdropPpu),
                          static_cast<int>(kScreenHeight * kBackdropPpu), {0.5f, 0.5f}, kBackdropPpu, PaintBackdrop);
    RegisterPaintedSprite(kDial, kDialPixels, kDialPixels, {0.5f, 0.5f}, kDialPpu, PaintDial);
    RegisterPaintedSprite(kSweep, kDialPixels, kDialPixels, {0.5f, 0.5f}, kDialPpu, PaintSweep);

    using namespace synth;
    // A sparkling upward arpeggio: a line of gems cleared.
    RegisterSound("gem", SoundRecipe().Add(Notes{.pattern = "C6 E6 G6 C7", .wave = Wave::Triangle, .stepSeconds = 0.045f,
                                                 .volume = 0.4f}));
  });
}

}  // namespace qv::swapper
