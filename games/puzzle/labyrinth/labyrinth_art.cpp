// Labyrinth's pictures, painted from recipes: a plank table with the board's shadow; the board's
// maple tray; cream floor tiles; dark walnut wall bars; holes with a steel rim; the finish, a
// chequered disc in a gold ring; the steel ball with its shine; the arrow pad and its orange
// arrow keys; hearts; the clock dial.
#include <cmath>
#include <vector>

#include "core/game/game_content.h"
#include "core/game/screen_geometry.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/frame/frame_art.h"
#include "games/puzzle/labyrinth/labyrinth_content.h"

namespace qv::labyrinth {

namespace {

constexpr float kPpu = kGamePixelsPerUnit;
/// The board's parts are painted in the board's units, finer than the screen's, as it is drawn larger.
constexpr float kBoardPpu = 64.f;
constexpr float kBallPpu = 160.f;
const Color kInk = Color::FromBytes(40, 28, 24);
const Color kWalnut = Color::FromBytes(92, 54, 32);
const Color kWalnutLight = Color::FromBytes(150, 96, 58);

using qv::Px;
int Px(float units) { return Px(units, kPpu); }
int BoardPx(float units) { return Px(units, kBoardPpu); }

void PaintTable(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  // Planks across the table, each its own shade, with grain and dark seams.
  constexpr int kPlanks = 7;
  const float plank = h / kPlanks;
  for (int i = 0; i < kPlanks; ++i) {
    const float y = static_cast<float>(i) * plank;
    const float shade = 0.9f + 0.1f * std::sin(static_cast<float>(i) * 2.3f);
    const Color wood = Color::FromBytes(118, 72, 46);
    p.FillRect(0, y, w, plank, Paint::Linear({0, y}, {0, y + plank}, Darker(Lighter(wood, 0.08f), shade), Darker(wood, shade * 0.92f)));
    for (int g = 0; g < 4; ++g) {
      std::vector<Vector2> line;
      const float gy = y + plank * (0.2f + 0.2f * static_cast<float>(g));
      for (int k = 0; k <= 24; ++k) {
        const float x = w * static_cast<float>(k) / 24.f;
        line.push_back({x, gy + 2.f * std::sin(x * 0.025f + static_cast<float>(i * 3 + g))});
      }
      p.StrokePolyline(line, 1.2f, Color(0.f, 0.f, 0.f, 0.12f));
    }
    p.FillRect(0, y, w, 2.f, Color(0.f, 0.f, 0.f, 0.35f));
    // A nail at each end of the plank.
    for (const float x : {14.f, w - 14.f}) p.FillCircle(x, y + plank * 0.5f, 2.5f, Color::FromBytes(60, 50, 46));
  }
  // The board's soft shadow, a little down and to the right of where it lies.
  const float half = (4.5f * kGridDist + kRim) * kGridScale * kPpu;
  const float cx = (kGridPos.x + kScreenHalfWidth) * kPpu + 8.f, cy = (kScreenHalfHeight - kGridPos.y) * kPpu + 10.f;
  for (int i = 0; i < 6; ++i) {
    const float grow = static_cast<float>(i) * 3.f;
    p.FillRoundRect(cx - half - grow, cy - half - grow, 2.f * (half + grow), 2.f * (half + grow), 14.f + grow, Color(0.f, 0.f, 0.f, 0.07f));
  }
}

void PaintTray(Painter& p) {
  const float s = static_cast<float>(p.width());
  const float rim = kRim * kBoardPpu;
  p.FillRoundRect(1, 1, s - 2, s - 2, 12, Paint::Linear({0, 0}, {s, s}, Color::FromBytes(236, 196, 132), Color::FromBytes(196, 146, 86)));
  // The rim's bevel: light on the top and left, dark on the bottom and right.
  p.StrokeLine({8, 4}, {s - 8, 4}, 3.f, Color(1.f, 1.f, 1.f, 0.5f));
  p.StrokeLine({4, 8}, {4, s - 8}, 3.f, Color(1.f, 1.f, 1.f, 0.5f));
  p.StrokeLine({8, s - 4}, {s - 8, s - 4}, 3.f, Color(0.f, 0.f, 0.f, 0.25f));
  p.StrokeLine({s - 4, 8}, {s - 4, s - 8}, 3.f, Color(0.f, 0.f, 0.f, 0.25f));
  p.StrokeRoundRect(1, 1, s - 2, s - 2, 12, 2.f, kInk);
  // The sunken floor under the cells, with its inner edge.
  p.FillRect(rim - 2.f, rim - 2.f, s - 2.f * rim + 4.f, s - 2.f * rim + 4.f, Color::FromBytes(120, 84, 52));
  p.StrokeRect(rim - 3.f, rim - 3.f, s - 2.f * rim + 6.f, s - 2.f * rim + 6.f, 1.5f, kInk);
}

void PaintSquare(Painter& p) {
  const float s = static_cast<float>(p.width());
  p.FillRect(0, 0, s, s, Paint::Linear({0, 0}, {s, s}, Color::FromBytes(250, 240, 214), Color::FromBytes(232, 218, 186)));
  p.StrokeRect(0.5f, 0.5f, s - 1.f, s - 1.f, 1.f, Color::FromBytes(206, 188, 150));
}

void PaintWall(Painter& p) {
  const float s = static_cast<float>(p.width());
  const float t = kWallThickness * kBoardPpu;
  // The bar across the top; the cell's own square is the rest of the picture, left clear.
  p.FillRoundRect(0.f, 0.f, s, t, t * 0.45f, Paint::Linear({0, 0}, {0, t}, kWalnutLight, kWalnut));
  p.StrokeRoundRect(0.5f, 0.5f, s - 1.f, t - 1.f, t * 0.45f, 1.f, kInk);
}

void PaintHole(Painter& p) {
  const float s = static_cast<float>(p.width()), c = s * 0.5f, r = s * 0.5f - 1.f;
  p.FillCircle(c, c, r, Paint::Radial({c, c + r * 0.2f}, r, Color::FromBytes(5, 5, 10), Color::FromBytes(60, 60, 70)));
  p.StrokeCircle(c, c, r - 1.f, 2.f, Color::FromBytes(170, 176, 186));
  p.StrokeCircle(c, c, r, 1.f, kInk);
}

void PaintFinish(Painter& p) {
  const float s = static_cast<float>(p.width()), c = s * 0.5f, r = s * 0.5f - 1.f;
  p.FillCircle(c, c, r, Paint::Radial({c * 0.8f, c * 0.8f}, r, Color::FromBytes(255, 236, 120), Color::FromBytes(214, 160, 30)));
  // A chequered flag's squares in the middle.
  const float inner = r * 0.7f, cell = inner * 2.f / 4.f;
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b)
      p.FillRect(c - inner + cell * static_cast<float>(a), c - inner + cell * static_cast<float>(b), cell, cell,
                 (a + b) % 2 ? Color::FromBytes(30, 30, 36) : Color::white());
  p.StrokeRect(c - inner, c - inner, 2.f * inner, 2.f * inner, 1.f, kInk);
  p.StrokeCircle(c, c, r, 1.5f, kInk);
}

void PaintBall(Painter& p) {
  const float s = static_cast<float>(p.width()), c = s * 0.5f, r = s * 0.5f - 2.f;
  p.FillCircle(c + r * 0.12f, c + r * 0.16f, r, Color(0.f, 0.f, 0.f, 0.3f));
  p.FillCircle(c, c, r * 0.94f,
               Paint::Radial({c - r * 0.35f, c - r * 0.35f}, r * 1.4f,
                             {{0.f, Color::white()}, {0.25f, Color::FromBytes(210, 216, 226)}, {0.75f, Color::FromBytes(110, 118, 134)},
                              {1.f, Color::FromBytes(50, 54, 66)}}));
  p.FillEllipse(c - r * 0.32f, c - r * 0.38f, r * 0.22f, r * 0.14f, Color(1.f, 1.f, 1.f, 0.9f));
  p.StrokeCircle(c, c, r * 0.94f, 2.f, kInk);
}

void PaintArrowKey(Painter& p) {
  const float s = static_cast<float>(p.width());
  p.FillRoundRect(2, 4, s - 4, s - 5, 9, Color::FromBytes(150, 60, 20));
  p.FillRoundRect(2, 2, s - 4, s - 6, 9, Paint::Linear({0, 0}, {0, s}, Color::FromBytes(255, 176, 70), Color::FromBytes(236, 112, 30)));
  p.StrokeRoundRect(2, 2, s - 4, s - 4, 9, 2.f, kInk);
  // The arrow, pointing right; the key is turned for the other three.
  const float m = s * 0.5f;
  const std::vector<Vector2> arrow{{s * 0.24f, m - s * 0.1f}, {s * 0.5f, m - s * 0.1f}, {s * 0.5f, m - s * 0.24f}, {s * 0.78f, m},
                                   {s * 0.5f, m + s * 0.24f}, {s * 0.5f, m + s * 0.1f}, {s * 0.24f, m + s * 0.1f}};
  p.FillPolygon(arrow, Color::white());
  p.StrokePolyline(arrow, 1.5f, Color::FromBytes(120, 50, 16), true);
}

void PaintPad(Painter& p) {
  const float s = static_cast<float>(p.width()), c = s * 0.5f;
  // A cross-shaped plate the four keys sit on.
  const float arm = s * 0.36f, half = s * 0.5f - 2.f;
  p.FillRoundRect(c - arm * 0.5f - 6.f, c - half, arm + 12.f, 2.f * half, 16.f, Color::FromBytes(56, 40, 34));
  p.FillRoundRect(c - half, c - arm * 0.5f - 6.f, 2.f * half, arm + 12.f, 16.f, Color::FromBytes(56, 40, 34));
  p.FillCircle(c, c, arm * 0.55f, Color::FromBytes(86, 64, 52));
  p.StrokeCircle(c, c, arm * 0.55f, 2.f, kInk);
  p.Outline(2.f, Color::FromBytes(20, 14, 12));
}

}  // namespace

void RegisterLabyrinthArt() {
  RunOnce([] {
    RegisterGameSharedContent();
    RegisterPaintedSprite(kTable, Px(kScreenWidth), Px(kScreenHeight), {0.5f, 0.5f}, kPpu, PaintTable);
    const int tray = BoardPx(2.f * (4.5f * kGridDist + kRim));
    RegisterPaintedSprite(kTray, tray, tray, {0.5f, 0.5f}, kBoardPpu, PaintTray);
    const int cell = BoardPx(kGridDist);
    RegisterPaintedSprite(kSquare, cell, cell, {0.5f, 0.5f}, kBoardPpu, PaintSquare);
    const int wall = BoardPx(kGridDist + kWallThickness);
    RegisterPaintedSprite(kWall, wall, wall, {0.5f, 0.5f}, kBoardPpu, PaintWall);
    const int hole = BoardPx(2.f * kHoleRadius);
    RegisterPaintedSprite(kHole, hole, hole, {0.5f, 0.5f}, kBoardPpu, PaintHole);
    const int finish = BoardPx(kFinishSize);
    RegisterPaintedSprite(kFinish, finish, finish, {0.5f, 0.5f}, kBoardPpu, PaintFinish);
    const int ball = Px(2.f * kBallRadius + 0.02f, kBallPpu);
    RegisterPaintedSprite(kBall, ball, ball, {0.5f, 0.5f}, kBallPpu, PaintBall);
    RegisterPaintedSprite(kArrow, Px(kArrowSize), Px(kArrowSize), {0.5f, 0.5f}, kPpu, PaintArrowKey);
    const int pad = Px(2.f * kArrowApart + kArrowSize + 0.2f);
    RegisterPaintedSprite(kPad, pad, pad, {0.5f, 0.5f}, kPpu, PaintPad);
    RegisterPaintedSprite(kHeart, Px(0.55f), Px(0.55f), {0.5f, 0.5f}, kPpu, [](Painter& p) { frame::PaintHeart(p, kInk); });
    RegisterPaintedSprite(kDialBack, 96, 96, {0.5f, 0.5f}, kPpu, [](Painter& p) {
      p.FillCircle(48.f, 48.f, 46.f, Color::FromBytes(60, 44, 38));
      p.StrokeCircle(48.f, 48.f, 45.f, 3.f, Color::FromBytes(240, 220, 180));
    });
    RegisterPaintedSprite(kDial, 96, 96, {0.5f, 0.5f}, kPpu, [](Painter& p) {
      p.FillCircle(48.f, 48.f, 41.f, Paint::Radial({40.f, 40.f}, 48.f, Color::FromBytes(130, 220, 120), Color::FromBytes(50, 160, 80)));
    });
  });
}

}  // namespace qv::labyrinth
