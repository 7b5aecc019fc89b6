// Time To Skate's pictures, painted from recipes at 48 pixels per screen unit: a skate park at
// dusk with a plywood half-pipe, metal coping, decks and the green line that marks the walls; and
// the skater's fourteen poses (riding, the spin of a plain jump, the grabs of a trick, the falls),
// a kid in an orange helmet on a teal board.
#include <cmath>
#include <vector>

#include "core/game/screen_geometry.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/sports/time_to_skate/time_to_skate.h"
#include "games/sports/time_to_skate/time_to_skate_content.h"

namespace qv::skate {

namespace {

constexpr float kPpu = kGamePixelsPerUnit;
constexpr int kCell = static_cast<int>(kSkaterSize * kPpu);  // 55
constexpr float kHalfW = kScreenHalfWidth;
constexpr float kHalfH = kScreenHalfHeight;

const Color kInk = Color::FromBytes(34, 30, 40);
const Color kSkin = Color::FromBytes(238, 190, 150);
const Color kHelmet = Color::FromBytes(250, 130, 30);
const Color kShirt = Color::FromBytes(70, 90, 200);
const Color kJeans = Color::FromBytes(50, 60, 90);
const Color kBoard = Color::FromBytes(30, 170, 160);
const Color kWheel = Color::FromBytes(245, 230, 120);

// ---------------------------------------------------------------- the skater

/// A pose facing right, in cell pixels (y down): joints of one leg and arm each side.
struct Pose {
  Vector2 head, shoulder, hip;
  Vector2 kneeBack, footBack, kneeFront, footFront;
  Vector2 handBack, handFront;
  Vector2 boardTail, boardNose;  // the deck's ends; wheels hang below it
  bool frontView = false;        // seen from the front, mid-spin
};

const Pose kRiding{{31, 11}, {29, 20}, {27, 32}, {20, 39}, {19, 47}, {35, 39}, {37, 47}, {17, 27}, {42, 24}, {11, 49}, {45, 49}};
const Pose kGrab{{34, 14}, {31, 21}, {27, 30}, {19, 33}, {21, 42}, {36, 33}, {35, 42}, {40, 10}, {28, 44}, {13, 44}, {43, 44}};
const Pose kStumble{{15, 14}, {19, 21}, {27, 32}, {31, 40}, {33, 47}, {37, 38}, {41, 44}, {8, 9}, {27, 8}, {34, 50}, {53, 42}};
const Pose kFallen{{8, 44}, {15, 45}, {28, 46}, {36, 44}, {45, 48}, {36, 48}, {47, 51}, {12, 37}, {21, 38}, {34, 38}, {52, 36}};

Vector2 Turn(Vector2 p, Vector2 about, float degrees) {
  const float a = degrees * 3.14159265f / 180.f;
  const Vector2 d = p - about;
  return about + Vector2{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

/// The pose mirrored (`mirror`), squeezed about the middle by `squeeze` (a spin seen side-on to
/// front-on) and turned by `degrees`.
Pose Shape(Pose p, bool mirror, float squeeze, float degrees) {
  const Vector2 mid{kCell * 0.5f, kCell * 0.5f};
  for (Vector2* v : {&p.head, &p.shoulder, &p.hip, &p.kneeBack, &p.footBack, &p.kneeFront, &p.footFront, &p.handBack,
                     &p.handFront, &p.boardTail, &p.boardNose}) {
    v->x = mid.x + (v->x - mid.x) * squeeze * (mirror ? -1.f : 1.f);
    *v = Turn(*v, mid, degrees);
  }
  return p;
}

void PaintLimb(Painter& p, Vector2 a, Vector2 b, Vector2 c, float width, Color colour) {
  p.StrokePolyline({a, b, c}, width, colour);
}

void PaintSkater(Painter& p, const Pose& s) {
  // The board: deck, grip tape and two wheels, then the body over it.
  const Vector2 along = (s.boardNose - s.boardTail).normalized();
  const Vector2 down{-along.y, along.x};
  const float w = (s.boardNose - s.boardTail).magnitude();
  if (s.frontView) {
    p.FillRoundRect(s.boardTail.x + w * 0.3f, s.boardTail.y - 2.f, w * 0.4f, 4.f, 2.f, kBoard);
    p.FillCircle(s.boardTail.x + w * 0.33f, s.boardTail.y + 3.f, 2.f, kWheel);
    p.FillCircle(s.boardTail.x + w * 0.67f, s.boardTail.y + 3.f, 2.f, kWheel);
  } else {
    p.StrokeLine(s.boardTail, s.boardNose, 4.f, kBoard);
    for (float t : {0.2f, 0.8f}) {
      const Vector2 wheel = s.boardTail + along * (w * t) + down * 3.5f;
      p.FillCircle(wheel.x, wheel.y, 2.3f, kWheel);
    }
  }
  PaintLimb(p, s.hip, s.kneeBack, s.footBack, 5.f, Color::Lerp(kJeans, kInk, 0.3f));
  PaintLimb(p, s.shoulder, Vector2::Lerp(s.shoulder, s.handBack, 0.5f) + Vector2{0.f, 2.f}, s.handBack, 3.5f,
            Color::Lerp(kShirt, kInk, 0.3f));
  p.StrokeLine(s.shoulder, s.hip, 9.f, kShirt);
  PaintLimb(p, s.hip, s.kneeFront, s.footFront, 5.f, kJeans);
  PaintLimb(p, s.shoulder, Vector2::Lerp(s.shoulder, s.handFront, 0.5f) + Vector2{0.f, 2.f}, s.handFront, 3.5f, kShirt);
  for (Vector2 hand : {s.handBack, s.handFront}) p.FillCircle(hand.x, hand.y, 2.f, kSkin);
  for (Vector2 foot : {s.footBack, s.footFront}) p.FillCircle(foot.x, foot.y, 2.5f, Color::FromBytes(240, 240, 240));
  p.FillCircle(s.head.x, s.head.y, 5.5f, kSkin);
  // The helmet over the top of the head, its peak toward the way the skater looks.
  p.FillEllipse(s.head.x, s.head.y - 2.f, 6.2f, 4.5f, kHelmet);
  p.Outline(1.5f, kInk);
}

void PaintSkaterFrame(Painter& p, int index) {
  // 0..4 the spin of a plain jump from facing right to facing left; 5, 9, 10 and 11 the trick's
  // grabs; 6 a spare pose; 7, 8 and 12, 13 the falls facing right and left.
  switch (index) {
    case 0: PaintSkater(p, kRiding); break;
    case 1: PaintSkater(p, Shape(kRiding, false, 0.55f, 0.f)); break;
    case 2: {
      Pose front = Shape(kRiding, false, 0.2f, 0.f);
      front.frontView = true;
      front.handBack = {12.f, 25.f};
      front.handFront = {43.f, 25.f};
      front.footBack = {22.f, 47.f};
      front.footFront = {33.f, 47.f};
      front.kneeBack = {21.f, 39.f};
      front.kneeFront = {34.f, 39.f};
      front.boardTail = {12.f, 50.f};
      front.boardNose = {43.f, 50.f};
      PaintSkater(p, front);
      break;
    }
    case 3: PaintSkater(p, Shape(kRiding, true, 0.55f, 0.f)); break;
    case 4: PaintSkater(p, Shape(kRiding, true, 1.f, 0.f)); break;
    case 5: PaintSkater(p, kGrab); break;
    case 6: PaintSkater(p, Shape(kGrab, false, 0.6f, 0.f)); break;
    case 7: PaintSkater(p, kStumble); break;
    case 8: PaintSkater(p, kFallen); break;
    case 9: PaintSkater(p, Shape(kGrab, false, 1.f, -40.f)); break;
    case 10: PaintSkater(p, Shape(kGrab, true, 1.f, 40.f)); break;
    case 11: PaintSkater(p, Shape(kGrab, true, 1.f, 0.f)); break;
    case 12: PaintSkater(p, Shape(kStumble, true, 1.f, 0.f)); break;
    default: PaintSkater(p, Shape(kFallen, true, 1.f, 0.f)); break;
  }
}

// ---------------------------------------------------------------- the park

Vector2 Px(Vector2 local) { return {(local.x + kHalfW) * kPpu, (kHalfH - local.y) * kPpu}; }

/// The ramp's surface under the skater's middle at x: the path less the ride height along the
/// wall's normal.
Vector2 Surface(float x) {
  const float s = PipeSlope(x);
  const float len = std::sqrt(1.f + s * s);
  return {x + s / len * kRideHeight, PipeY(x) - kRideHeight / len};
}

void PaintPark(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // Dusk sky, a low sun and the city beyond the park's fence.
  p.FillRect(0.f, 0.f, w, h, Paint::Linear({0.f, 0.f}, {0.f, h * 0.7f}, Color::FromBytes(90, 120, 210), Color::FromBytes(255, 190, 140)));
  p.FillCircle(w * 0.5f, h * 0.42f, 30.f, Color::FromBytes(255, 236, 170));
  const Color city = Color::FromBytes(110, 100, 150);
  for (int i = 0; i < 12; ++i) {
    const float bw = 26.f + static_cast<float>((i * 7) % 13);
    const float bh = 40.f + static_cast<float>((i * 23) % 50);
    const float x = static_cast<float>(i) * 40.f - 8.f;
    p.FillRect(x, h * 0.55f - bh, bw, bh, city);
    for (float wy = h * 0.55f - bh + 6.f; wy < h * 0.55f - 6.f; wy += 10.f)
      p.FillRect(x + 5.f, wy, 4.f, 4.f, Color::FromBytes(255, 220, 140));
  }
  p.FillRect(0.f, h * 0.55f, w, h * 0.45f, Color::FromBytes(120, 150, 110));

  // The ramp: its face under the surface curve, the decks out to the edges.
  const float deckY = Surface(2.9f).y;
  const float lipX = Surface(2.9f).x;
  std::vector<Vector2> face;
  face.push_back(Px({-kHalfW, -kHalfH}));
  face.push_back(Px({-kHalfW, deckY}));
  face.push_back(Px({-lipX, deckY}));
  for (float x = -2.9f; x <= 2.9f; x += 0.05f) face.push_back(Px(Surface(x)));
  face.push_back(Px({lipX, deckY}));
  face.push_back(Px({kHalfW, deckY}));
  face.push_back(Px({kHalfW, -kHalfH}));
  const Color ply = Color::FromBytes(214, 170, 110);
  p.FillPolygon(face, Paint::Linear({0.f, Px({0.f, deckY}).y}, {0.f, h}, Color::FromBytes(226, 186, 128), Color::FromBytes(170, 124, 76)));
  // Below the bowl the ramp's side frame: posts and cross braces, standing on the asphalt.
  const float frameTop = Px({0.f, Surface(0.f).y - 0.45f}).y;
  const Color beam = Color::FromBytes(140, 96, 56);
  for (float x = 10.f; x < w; x += 58.f) {
    p.StrokeLine({x, frameTop}, {x, h}, 6.f, beam);
    if (x + 58.f < w) {
      p.StrokeLine({x, frameTop}, {x + 58.f, h - 14.f}, 4.f, beam);
      p.StrokeLine({x + 58.f, frameTop}, {x, h - 14.f}, 4.f, beam);
    }
  }
  p.StrokeLine({0.f, frameTop}, {w, frameTop}, 6.f, beam);
  p.FillRect(0.f, h - 14.f, w, 14.f, Color::FromBytes(70, 70, 80));
  // Plywood seams across the face and the decks' edge boards.
  for (float y = deckY - 0.6f; y > -kHalfH; y -= 0.7f) {
    const Vector2 a = Px({-kHalfW, y});
    p.StrokeLine(a, {w, a.y}, 1.f, Color(0.f, 0.f, 0.f, 0.08f));
  }
  std::vector<Vector2> lip;
  for (float x = -2.9f; x <= 2.9f; x += 0.05f) lip.push_back(Px(Surface(x)));
  p.StrokePolyline(lip, 4.f, Color::Lerp(ply, kInk, 0.35f));
  const Vector2 deckL = Px({-lipX, deckY});
  const Vector2 deckR = Px({lipX, deckY});
  p.StrokeLine({0.f, deckL.y}, deckL, 4.f, Color::Lerp(ply, kInk, 0.35f));
  p.StrokeLine(deckR, {w, deckR.y}, 4.f, Color::Lerp(ply, kInk, 0.35f));
  // The coping: a steel pipe along each lip; the decks' rails behind.
  for (const Vector2 c : {deckL, deckR}) {
    p.FillCircle(c.x, c.y, 5.f, Color::FromBytes(200, 205, 215));
    p.StrokeCircle(c.x, c.y, 5.f, 1.5f, kInk);
  }
  for (float side : {-1.f, 1.f}) {
    const float x0 = side < 0.f ? 0.f : deckR.x + 10.f;
    const float x1 = side < 0.f ? deckL.x - 10.f : w;
    p.StrokeLine({x0, deckL.y - 30.f}, {x1, deckL.y - 30.f}, 3.f, Color::FromBytes(80, 80, 90));
    for (float x = x0 + 8.f; x < x1; x += 24.f) p.StrokeLine({x, deckL.y - 30.f}, {x, deckL.y}, 2.f, Color::FromBytes(80, 80, 90));
  }
  // The green line: the skater's middle above it is up on a wall.
  // It spans the pipe between its walls at that height.
  float wallX = 0.f;
  while (wallX < 2.9f && Surface(wallX).y < Halfpipe::kBottomY) wallX += 0.01f;
  const float lineY = Px({0.f, Halfpipe::kBottomY}).y;
  p.StrokeLine({Px({-Surface(wallX).x, 0.f}).x, lineY}, {Px({Surface(wallX).x, 0.f}).x, lineY}, 3.f,
               Color(0.2f, 0.95f, 0.35f, 0.9f), LineCap::Butt);
}

}  // namespace

void RegisterSkateArt() {
  RunOnce([] {
    RegisterPaintedSprite(kPark, static_cast<int>(kScreenWidth * kPpu), static_cast<int>(kScreenHeight * kPpu), {0.5f, 0.5f},
                          kPpu, PaintPark);
    RegisterPaintedSheet(kSkaterSheet, kCell, kCell, kSkaterFrames, {0.5f, 0.5f}, kPpu, PaintSkaterFrame);
  });
}

}  // namespace qv::skate
