// Train Conductor's pictures and sound: a green board with the rails of every route laid on gravel
// and sleepers, switch levers where routes part, four stations with platforms and roofs on the lines
// above and below, a pond and trees; seen from above, a steam engine (cab, boiler, funnel, lamp) and a
// coach in each of the four colours; the hearts; the edge alert; and the chuffing loop "trainchug".
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/paint/painted_sprite.h"
#include "engine/paint/painter.h"
#include "engine/resources/resources.h"
#include "games/frame/frame_art.h"
#include "games/puzzle/train_conductor/train_conductor_content.h"
#include "games/puzzle/train_conductor/train_paths.h"

namespace qv::train {

namespace {

constexpr float kBoardPpu = 60.f;
constexpr float kTrainPpu = 96.f;
constexpr float kHeartPpu = 96.f;
constexpr float kGauge = 0.13f;  // half the distance between the two rails
const Color kInk = Color::FromBytes(30, 24, 20);

struct Look {
  Color light, base, dark;
};
// "R", "W", "G", "P".
const Look kLooks[4] = {
    {Color::FromBytes(250, 120, 110), Color::FromBytes(205, 40, 40), Color::FromBytes(120, 18, 20)},
    {Color::FromBytes(255, 255, 250), Color::FromBytes(232, 230, 218), Color::FromBytes(150, 146, 130)},
    {Color::FromBytes(130, 220, 140), Color::FromBytes(36, 150, 70), Color::FromBytes(14, 84, 36)},
    {Color::FromBytes(255, 190, 225), Color::FromBytes(238, 110, 178), Color::FromBytes(150, 46, 104)},
};

// Board units to the painter's pixels (origin top left, y down).
Vector2 ToPx(Vector2 p) { return {(p.x + kScreenHalfWidth) * kBoardPpu, (kScreenHalfHeight - p.y) * kBoardPpu}; }
float Pix(float units) { return units * kBoardPpu; }

std::vector<Vector2> ToPx(const std::vector<Vector2>& pts) {
  std::vector<Vector2> out;
  out.reserve(pts.size());
  for (const Vector2 p : pts) out.push_back(ToPx(p));
  return out;
}

std::vector<Vector2> Shifted(const Route& r, float step, float side) {
  std::vector<Vector2> out;
  for (float d = 0.f; d <= r.length(); d += step) {
    const RoutePose pose = r.At(d);
    const float a = pose.heading * 3.14159265f / 180.f;
    out.push_back(ToPx(pose.point + Vector2{-std::sin(a), std::cos(a)} * side));
  }
  return out;
}

// A long line in short pieces: the painter visits every pixel of a line's box for each of its
// points, so a line across the board in one piece would cost seconds.
void StrokeInPieces(Painter& p, const std::vector<Vector2>& pts, float width, const Paint& paint) {
  constexpr size_t kPiece = 8;
  for (size_t i = 0; i + 1 < pts.size(); i += kPiece) {
    const auto end = pts.begin() + static_cast<std::ptrdiff_t>(std::min(pts.size(), i + kPiece + 1));
    p.StrokePolyline(std::vector<Vector2>(pts.begin() + static_cast<std::ptrdiff_t>(i), end), width, paint);
  }
}

void PaintTree(Painter& p, Vector2 at, float r) {
  const Vector2 c = ToPx(at);
  p.FillCircle(c.x + 3, c.y + 4, Pix(r), Color(0.f, 0.f, 0.f, 0.18f));
  p.FillCircle(c.x, c.y, Pix(r), Color::FromBytes(40, 120, 50));
  p.FillCircle(c.x - Pix(r) * 0.3f, c.y - Pix(r) * 0.3f, Pix(r) * 0.55f, Color::FromBytes(80, 170, 80));
  p.StrokeCircle(c.x, c.y, Pix(r), 2.f, Color::FromBytes(20, 70, 30));
}

// A platform along a station line with a small station house behind it, on the side away from the
// tracks (`away` is +1 above the line, -1 below).
void PaintStation(Painter& p, float fromX, float toX, float lineY, float away) {
  const float edge = lineY + away * 0.26f;
  const float back = lineY + away * 0.46f;
  const Vector2 a = ToPx({fromX, std::max(edge, back)}), b = ToPx({toX, std::min(edge, back)});
  p.FillRect(a.x, a.y, b.x - a.x, b.y - a.y, Color::FromBytes(196, 186, 170));
  const Vector2 e0 = ToPx({fromX, edge}), e1 = ToPx({toX, edge});
  p.StrokeLine(e0, e1, 4.f, Color::FromBytes(250, 220, 70), LineCap::Butt);  // the safety line
  // The house: walls, then a pitched roof seen from above, its ridge along the line.
  const float mid = (fromX + toX) * 0.5f;
  const float hy0 = lineY + away * 0.46f, hy1 = lineY + away * 0.82f;
  const Vector2 h0 = ToPx({mid - 0.75f, std::max(hy0, hy1)}), h1 = ToPx({mid + 0.75f, std::min(hy0, hy1)});
  p.FillRect(h0.x, h0.y, h1.x - h0.x, h1.y - h0.y, Color::FromBytes(150, 60, 40));
  const float ridge = (h0.y + h1.y) * 0.5f;
  p.FillRect(h0.x, h0.y, h1.x - h0.x, ridge - h0.y, Color::FromBytes(182, 78, 52));
  p.StrokeLine({h0.x, ridge}, {h1.x, ridge}, 2.f, Color::FromBytes(100, 36, 24));
  p.StrokeRect(h0.x, h0.y, h1.x - h0.x, h1.y - h0.y, 2.f, kInk);
  // Benches and a clock post on the platform.
  for (const float bx : {mid - 1.2f, mid + 1.2f}) {
    const Vector2 c = ToPx({bx, (edge + back) * 0.5f});
    p.FillRoundRect(c.x - 9, c.y - 3, 18, 6, 2, Color::FromBytes(110, 70, 40));
  }
}

void PaintSwitch(Painter& p, Vector2 at) {
  // The lever box sits on the side towards the middle of the board, clear of the bends.
  const float side = at.y > 0.f ? -1.f : 1.f;
  const Vector2 c = ToPx({at.x, at.y + side * 0.36f});
  p.FillRoundRect(c.x - 7, c.y - 5, 14, 10, 2, Color::FromBytes(60, 60, 70));
  p.StrokeLine({c.x, c.y}, {c.x + 6, c.y - side * 8}, 3.f, Color::FromBytes(210, 40, 40));
  p.FillCircle(c.x + 6, c.y - side * 8, 2.5f, Color::FromBytes(240, 240, 240));
}

void PaintBoard(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRect(0, 0, w, h, Paint::Linear({0, 0}, {0, h}, Color::FromBytes(120, 186, 90), Color::FromBytes(84, 150, 70)));
  for (int i = 0; i < 260; ++i) {  // tufts of grass
    const float x = std::fmod(static_cast<float>(i) * 97.3f, w);
    const float y = std::fmod(static_cast<float>(i) * 61.7f + static_cast<float>(i * i) * 0.37f, h);
    p.StrokeLine({x, y}, {x + 2, y - 4}, 1.2f, Color(0.2f, 0.45f, 0.15f, 0.45f));
  }
  // A pond in the middle, where no route runs.
  const Vector2 pond = ToPx({0.f, 0.f});
  p.FillEllipse(pond.x, pond.y, Pix(1.25f), Pix(0.5f), Color::FromBytes(150, 120, 80));
  p.FillEllipse(pond.x, pond.y, Pix(1.17f), Pix(0.43f), Paint::Radial(pond, Pix(1.2f), Color::FromBytes(120, 190, 235), Color::FromBytes(50, 120, 190)));
  p.FillEllipse(pond.x - Pix(0.4f), pond.y - Pix(0.12f), Pix(0.3f), Pix(0.06f), Color(1.f, 1.f, 1.f, 0.45f));
  for (const float rx : {-1.05f, -0.95f, 0.98f})
    p.StrokeLine(ToPx({rx, 0.1f}), ToPx({rx + 0.04f, 0.42f}), 2.f, Color::FromBytes(40, 100, 40));
  PaintStation(p, 2.4f, 4.8f, kUpperLineY, 1.f);
  PaintStation(p, -4.8f, -2.4f, kUpperLineY, 1.f);
  PaintStation(p, 2.4f, 4.8f, kLowerLineY, -1.f);
  PaintStation(p, -4.8f, -2.4f, kLowerLineY, -1.f);
  for (const Vector2 t : {Vector2{-1.1f, 2.55f}, Vector2{1.1f, 2.55f}, Vector2{-1.1f, -2.55f}, Vector2{1.1f, -2.55f},
                          Vector2{0.f, -3.2f}, Vector2{-2.2f, 3.3f}, Vector2{2.2f, -3.3f}})
    PaintTree(p, t, 0.28f);
  const std::vector<const Route*> routes = AllRoutes();
  for (const Route* r : routes) StrokeInPieces(p, ToPx(r->Points(0.1f)), Pix(0.48f), Color::FromBytes(150, 140, 128));
  for (const Route* r : routes)
    for (float d = 0.f; d <= r->length(); d += 0.2f) {
      const RoutePose pose = r->At(d);
      const float a = pose.heading * 3.14159265f / 180.f;
      const Vector2 across{-std::sin(a), std::cos(a)};
      p.StrokeLine(ToPx(pose.point + across * 0.2f), ToPx(pose.point - across * 0.2f), Pix(0.07f),
                   Color::FromBytes(110, 72, 44), LineCap::Butt);
    }
  for (const Route* r : routes)
    for (const float side : {-kGauge, kGauge}) {
      const std::vector<Vector2> rail = Shifted(*r, 0.05f, side);
      StrokeInPieces(p, rail, Pix(0.05f), Color::FromBytes(70, 72, 80));
      StrokeInPieces(p, rail, Pix(0.02f), Color::FromBytes(200, 204, 214));
    }
  for (const Vector2 s : SwitchPoints()) PaintSwitch(p, s);
}

// A steam engine seen from above, heading right: the cab at the back, the boiler with its dome and
// funnel, a lamp and buffer beam at the front.
void PaintEngine(Painter& p, int colour) {
  const Look& k = kLooks[colour];
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRoundRect(1, 2, w - 6, h - 4, 6, Paint::Linear({0, 0}, {0, h}, k.light, k.dark));
  p.FillRoundRect(4, 5, w * 0.3f, h - 10, 3, k.dark);                      // the cab roof
  p.FillRoundRect(7, 8, w * 0.3f - 6, h - 16, 2, k.base);
  p.FillRoundRect(w * 0.36f, h * 0.22f, w * 0.54f, h * 0.56f, h * 0.28f,   // the boiler
                  Paint::Linear({0, h * 0.22f}, {0, h * 0.78f}, Color::FromBytes(90, 90, 96), Color::FromBytes(30, 30, 36)));
  for (const float bx : {0.48f, 0.66f}) p.StrokeLine({w * bx, h * 0.24f}, {w * bx, h * 0.76f}, 2.f, Color::FromBytes(210, 170, 60));
  p.FillCircle(w * 0.57f, h * 0.5f, h * 0.13f, Color::FromBytes(210, 170, 60));  // the dome
  p.FillCircle(w * 0.8f, h * 0.5f, h * 0.15f, Color::FromBytes(20, 20, 22));     // the funnel
  p.FillCircle(w * 0.8f, h * 0.5f, h * 0.08f, Color::FromBytes(70, 70, 74));
  p.FillRect(w - 7, 3, 5, h - 6, Color::FromBytes(60, 20, 20));                  // the buffer beam
  p.FillCircle(w - 9, h * 0.5f, 3.5f, Color::FromBytes(255, 236, 120));          // the lamp
  p.Outline(2.f, kInk);
}

// A coach seen from above: its curved roof with a ridge and vents, and a dark coupling at each end.
void PaintCoach(Painter& p, int colour) {
  const Look& k = kLooks[colour];
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRect(0, h * 0.42f, 5, h * 0.16f, Color::FromBytes(40, 40, 44));
  p.FillRect(w - 5, h * 0.42f, 5, h * 0.16f, Color::FromBytes(40, 40, 44));
  p.FillRoundRect(4, 2, w - 8, h - 4, 5, Paint::Linear({0, 0}, {0, h}, k.dark, k.base));
  p.FillRoundRect(8, h * 0.28f, w - 16, h * 0.44f, 4, k.light);
  p.StrokeLine({10, h * 0.5f}, {w - 10, h * 0.5f}, 1.5f, k.dark);
  for (int i = 0; i < 4; ++i) p.FillCircle(14 + (w - 28) * static_cast<float>(i) / 3.f, h * 0.5f, 2.5f, Color::FromBytes(70, 70, 76));
  p.Outline(2.f, kInk);
}

void PaintAlert(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float m = 5.f;
  const std::vector<Vector2> tri{{w * 0.5f, m}, {w - m, h - m}, {m, h - m}};
  p.FillPolygon(tri, Color::FromBytes(230, 50, 40));
  p.StrokePolyline(tri, 4.f, Color::FromBytes(255, 240, 220), true);
  p.FillRoundRect(w * 0.5f - 4.f, h * 0.34f, 8.f, h * 0.3f, 3.f, Color::white());
  p.FillCircle(w * 0.5f, h * 0.76f, 4.5f, Color::white());
  p.Outline(2.f, Color::FromBytes(90, 20, 20));
}

}  // namespace

void RegisterTrainArt() {
  RunOnce([] {
    RegisterPaintedSprite(kBoardSprite, qv::Px(kScreenWidth, kBoardPpu), qv::Px(kScreenHeight, kBoardPpu), {0.5f, 0.5f},
                          kBoardPpu, PaintBoard);
    RegisterPaintedSheet(std::string(kEngineSheet) + "/Engine", qv::Px(kEngineSize.x, kTrainPpu), qv::Px(kEngineSize.y, kTrainPpu), 4, {0.5f, 0.5f},
                         kTrainPpu, PaintEngine);
    RegisterPaintedSheet(std::string(kCoachSheet) + "/Coach", qv::Px(kCoachSize.x, kTrainPpu), qv::Px(kCoachSize.y, kTrainPpu), 4, {0.5f, 0.5f},
                         kTrainPpu, PaintCoach);
    RegisterPaintedSprite(kHeartSprite, qv::Px(kHeartSide, kHeartPpu), qv::Px(kHeartSide, kHeartPpu), {0.5f, 0.5f}, kHeartPpu,
                          [](Painter& p) { frame::PaintHeart(p, kInk); });
    if (!Resources::Has<Sprite>(kAlertSprite))
      RegisterPaintedSprite(kAlertSprite, qv::Px(0.6f, kTrainPpu), qv::Px(0.6f, kTrainPpu), {0.5f, 0.5f}, kTrainPpu, PaintAlert);

    using namespace synth;
    // A steam engine's chuff: four soft bursts of noise over a low rumble, a half second that loops.
    SoundRecipe chug;
    chug.Add(Tone{.wave = Wave::Triangle, .startHz = 55.f, .duration = 0.5f, .volume = 0.18f,
                  .envelope = {.attack = 0.01f, .release = 0.01f}});
    for (int i = 0; i < 4; ++i)
      chug.Add(Noise{.duration = 0.1f, .volume = i % 2 ? 0.32f : 0.45f, .lowPassHz = 900.f, .lowPassEndHz = 300.f, .highPassHz = 90.f,
                     .seed = static_cast<uint32_t>(7 + i), .envelope = {.attack = 0.008f, .decay = 0.05f, .sustain = 0.4f, .release = 0.04f}},
               0.125f * static_cast<float>(i));
    RegisterSound("trainchug", chug);
  });
}

}  // namespace qv::train
