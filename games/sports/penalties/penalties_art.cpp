// Penalties' pictures, painted from recipes, and its sounds: a stadium with its crowd and boards
// over a striped pitch with the goal's mouth and the box's lines; the goal's white frame and net;
// a keeper in orange with lime gloves (ready, stretched out for a dive, leaping); the ball, the aim
// marker, the power bar, the balls still to kick and the red crosses of the lost ones, and the
// clock's dial.
#include <cmath>
#include <vector>

#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/sports/penalties/penalties.h"
#include "games/sports/penalties/penalties_content.h"

namespace qv::penalties {

namespace {

constexpr float kPpu = kGamePixelsPerUnit;
constexpr float kFinePpu = 2.f * kGamePixelsPerUnit;  // small parts, painted sharper

const Color kInk = Color::FromBytes(28, 30, 34);
const Color kWhite = Color::FromBytes(250, 250, 246);
const Color kGrassLight = Color::FromBytes(92, 178, 74);
const Color kGrassDark = Color::FromBytes(72, 154, 60);
const Color kJersey = Color::FromBytes(245, 140, 30);
const Color kJerseyShade = Color::FromBytes(200, 96, 20);
const Color kShorts = Color::FromBytes(30, 36, 70);
const Color kGlove = Color::FromBytes(170, 232, 60);
const Color kSkin = Color::FromBytes(226, 176, 132);
const Color kHair = Color::FromBytes(84, 52, 30);

/// Maps the game's local units onto a painter that shows the rectangle centred at `centre`.
struct Frame {
  float w, h, ppu;
  Vector2 centre;
  float X(float x) const { return w * 0.5f + (x - centre.x) * ppu; }
  float Y(float y) const { return h * 0.5f - (y - centre.y) * ppu; }
  Vector2 P(float x, float y) const { return {X(x), Y(y)}; }
};

// ---------------------------------------------------------------- the ground

void PaintPitch(Painter& p) {
  const Frame f{static_cast<float>(p.width()), static_cast<float>(p.height()), kPpu, {0.f, 0.f}};
  const float standFoot = f.Y(2.05f);
  const float boardFoot = f.Y(1.78f);
  // The stand: a dark tier with rows of heads in the crowd's many colours.
  p.FillRect(0.f, 0.f, f.w, standFoot, Paint::Linear({0.f, 0.f}, {0.f, standFoot}, Color::FromBytes(34, 38, 70), Color::FromBytes(60, 64, 104)));
  const Color crowd[] = {Color::FromBytes(230, 70, 70), Color::FromBytes(250, 210, 80), Color::FromBytes(90, 150, 240),
                         Color::FromBytes(240, 240, 240), Color::FromBytes(120, 200, 120), Color::FromBytes(200, 120, 220)};
  int n = 0;
  for (int row = 0; row < 6; ++row) {
    const float y = 8.f + static_cast<float>(row) * 12.f;
    for (float x = 5.f + static_cast<float>(row % 2) * 6.f; x < f.w; x += 12.f, ++n) {
      const Color c = crowd[(n * 7 + row * 3) % 6];
      p.FillCircle(x, y + 5.f, 5.f, Color::Lerp(c, Color::FromBytes(40, 44, 80), 0.35f));
      p.FillCircle(x, y, 3.5f, Color::Lerp(kSkin, Color::FromBytes(40, 44, 80), 0.3f));
    }
  }
  // The boards along the touchline: plain panels in turn.
  const Color boards[] = {Color::FromBytes(30, 110, 200), Color::FromBytes(240, 200, 40), Color::FromBytes(220, 60, 60)};
  for (int i = 0; i * 48 < static_cast<int>(f.w); ++i)
    p.FillRect(static_cast<float>(i) * 48.f, standFoot, 48.f, boardFoot - standFoot, boards[i % 3]);
  p.FillRect(0.f, boardFoot - 2.f, f.w, 2.f, kInk);
  // The grass, mown in bands that widen toward the kicker.
  float y = boardFoot;
  for (int band = 0; y < f.h; ++band) {
    const float depth = 12.f + static_cast<float>(band) * 6.f;
    p.FillRect(0.f, y, f.w, depth, band % 2 ? kGrassDark : kGrassLight);
    y += depth;
  }
  // The goal's mouth, in the shade of the net.
  p.FillRect(f.X(-Football::kPostX), f.Y(Football::kCrossbarY), f.X(Football::kPostX) - f.X(-Football::kPostX),
             f.Y(kGoalLineY) - f.Y(Football::kCrossbarY),
             Paint::Linear({0.f, f.Y(Football::kCrossbarY)}, {0.f, f.Y(kGoalLineY)}, Color::FromBytes(40, 90, 44), Color::FromBytes(62, 126, 56)));
  // The lines: goal line, the six-yard box, the box, the spot and the arc.
  const float line = 2.5f;
  p.StrokeLine(f.P(-4.8f, kGoalLineY), f.P(4.8f, kGoalLineY), line, kWhite, LineCap::Butt);
  p.StrokePolyline({f.P(-3.4f, kGoalLineY), f.P(-3.7f, -1.05f), f.P(3.7f, -1.05f), f.P(3.4f, kGoalLineY)}, line, kWhite);
  p.StrokePolyline({f.P(-4.8f, -2.95f), f.P(4.8f, -2.95f)}, line, kWhite);
  p.FillEllipse(f.X(0.f), f.Y(Football::kBallSpot.y), 5.f, 3.f, kWhite);
  std::vector<Vector2> arc;
  for (int i = 0; i <= 24; ++i) {
    const float a = 3.14159265f * (1.31f + 0.38f * static_cast<float>(i) / 24.f);  // outside the box only
    arc.push_back(f.P(1.9f * std::cos(a), Football::kBallSpot.y + 1.15f * std::sin(a)));
  }
  p.StrokePolyline(arc, line, kWhite);
}


void PaintNet(Painter& p) {
  const Frame f{static_cast<float>(p.width()), static_cast<float>(p.height()), kPpu, {0.f, kNetCentreY}};
  const float left = f.X(-Football::kPostX), right = f.X(Football::kPostX);
  const float top = f.Y(Football::kCrossbarY), foot = f.Y(kGoalLineY);
  // The net: a fine mesh, and the side nets folding back from the posts.
  const Color mesh(1.f, 1.f, 1.f, 0.42f);
  for (float x = left + 9.f; x < right - 2.f; x += 9.f) p.StrokeLine({x, top}, {x, foot}, 1.f, mesh, LineCap::Butt);
  for (float y = top + 9.f; y < foot - 2.f; y += 9.f) p.StrokeLine({left, y}, {right, y}, 1.f, mesh, LineCap::Butt);
  for (float s : {-1.f, 1.f}) {
    const float post = s < 0.f ? left : right;
    p.StrokeLine({post, top}, {post - s * 14.f, top + 16.f}, 1.5f, mesh);
    p.StrokeLine({post - s * 14.f, top + 16.f}, {post - s * 14.f, foot}, 1.5f, mesh);
  }
  // Posts and crossbar, white with a grey shade and an ink edge.
  const float t = 0.13f * kPpu;
  const auto bar = [&](float x, float y, float w, float h) {
    p.FillRoundRect(x - 1.f, y - 1.f, w + 2.f, h + 2.f, 3.f, kInk);
    p.FillRoundRect(x, y, w, h, 2.5f, Paint::Linear({x, y}, {x + w, y + h}, kWhite, Color::FromBytes(200, 204, 210)));
  };
  bar(left - t * 0.5f, top - t * 0.5f, t, foot - top + t * 0.5f);
  bar(right - t * 0.5f, top - t * 0.5f, t, foot - top + t * 0.5f);
  bar(left - t * 0.5f, top - t * 0.5f, right - left + t, t);
}

// ---------------------------------------------------------------- the keeper

void PaintKeeper(Painter& p, int frame) {
  const float cx = static_cast<float>(p.width()) * 0.5f;
  const float u = kPpu;  // pixels per unit; the body's centre is the sprite's pivot
  const float cy = static_cast<float>(p.height()) * (1.f - 0.46f);
  const float top = cy - kKeeperBodyHeight * 0.5f * u;
  const float foot = cy + kKeeperBodyHeight * 0.5f * u;
  const bool up = frame == kKeeperUp;
  const bool dive = frame == kKeeperDive;
  // Arms first, so the body's outline runs over the shoulders.
  const Vector2 shoulderL{cx - 11.f, top + 20.f}, shoulderR{cx + 11.f, top + 20.f};
  Vector2 handL{cx - 30.f, top + 30.f}, handR{cx + 30.f, top + 30.f};
  if (dive) handL = {cx - 7.f, top - 8.f}, handR = {cx + 7.f, top - 8.f};
  if (up) handL = {cx - 22.f, top - 6.f}, handR = {cx + 22.f, top - 6.f};
  p.StrokeLine(shoulderL, handL, 8.f, kJerseyShade);
  p.StrokeLine(shoulderR, handR, 8.f, kJerseyShade);
  // Legs: apart and bent when ready, together when stretched, tucked in the leap.
  const float hip = foot - 26.f;
  for (float s : {-1.f, 1.f}) {
    const Vector2 from{cx + s * 6.f, hip};
    const Vector2 to = dive ? Vector2{cx + s * 4.f, foot - 4.f} : (up ? Vector2{cx + s * 12.f, foot - 10.f} : Vector2{cx + s * 13.f, foot - 4.f});
    p.StrokeLine(from, to, 8.f, kSkin);
    p.StrokeLine(from, {from.x + (to.x - from.x) * 0.35f, from.y + (to.y - from.y) * 0.35f}, 9.f, kShorts);
    p.FillRoundRect(to.x - 5.f, to.y - 3.f, 10.f, 7.f, 3.f, kInk);  // boots
  }
  // Shorts, jersey with a chest band, neck and head.
  p.FillRoundRect(cx - 13.f, hip - 10.f, 26.f, 14.f, 4.f, kShorts);
  p.FillRoundRect(cx - 14.f, top + 14.f, 28.f, hip - top - 20.f, 8.f, Paint::Linear({cx - 14.f, 0.f}, {cx + 14.f, 0.f}, kJersey, kJerseyShade));
  p.FillRect(cx - 14.f, top + 26.f, 28.f, 5.f, kInk);
  p.FillCircle(cx, top + 7.f, 9.f, kSkin);
  p.FillEllipse(cx, top + 1.f, 9.f, 5.f, kHair);
  p.Outline(1.5f, kInk);
  // Eyes and the big gloves over everything.
  p.FillCircle(cx - 3.f, top + 8.f, 1.4f, kInk);
  p.FillCircle(cx + 3.f, top + 8.f, 1.4f, kInk);
  for (Vector2 h : {handL, handR}) {
    p.FillCircle(h.x, h.y, 6.5f, kGlove);
    p.StrokeCircle(h.x, h.y, 6.5f, 1.5f, kInk);
  }
}

// ---------------------------------------------------------------- the small parts

void PaintBall(Painter& p) {
  const float c = static_cast<float>(p.width()) * 0.5f;
  const float r = c - 2.f;
  p.FillCircle(c, c, r, Paint::Radial({c - r * 0.3f, c - r * 0.3f}, r * 1.4f, kWhite, Color::FromBytes(190, 194, 200)));
  const auto pentagon = [&](Vector2 at, float size) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 5; ++i) {
      const float a = -1.5707963f + 6.2831853f * static_cast<float>(i) / 5.f;
      pts.push_back({at.x + size * std::cos(a), at.y + size * std::sin(a)});
    }
    p.FillPolygon(pts, kInk);
  };
  pentagon({c, c}, r * 0.34f);
  for (int i = 0; i < 5; ++i) {
    const float a = -1.5707963f + 6.2831853f * (static_cast<float>(i) + 0.5f) / 5.f;
    pentagon({c + r * 0.86f * std::cos(a), c + r * 0.86f * std::sin(a)}, r * 0.26f);
  }
  p.mode = Painter::Mode::Erase;
  p.StrokeCircle(c, c, r + 4.f, 6.f, kInk);  // the outer pentagons stop at the ball's edge
  p.mode = Painter::Mode::Over;
  p.StrokeCircle(c, c, r, 2.f, kInk);
}

void PaintAim(Painter& p) {
  const float c = static_cast<float>(p.width()) * 0.5f;
  const Color red = Color::FromBytes(240, 40, 40);
  p.StrokeCircle(c, c, c - 6.f, 8.f, kInk);
  p.StrokeCircle(c, c, c - 6.f, 4.5f, red);
  for (int i = 0; i < 4; ++i) {
    const float a = 1.5707963f * static_cast<float>(i);
    const Vector2 d{std::cos(a), std::sin(a)};
    p.StrokeLine({c + d.x * (c - 16.f), c + d.y * (c - 16.f)}, {c + d.x * 6.f, c + d.y * 6.f}, 6.f, kInk);
    p.StrokeLine({c + d.x * (c - 17.f), c + d.y * (c - 17.f)}, {c + d.x * 7.f, c + d.y * 7.f}, 3.f, kWhite);
  }
}

void PaintBarFrame(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRoundRect(0.f, 0.f, w, h, 5.f, kInk);
  p.FillRoundRect(3.f, 3.f, w - 6.f, h - 6.f, 3.f, Color::FromBytes(60, 64, 74));
  // Ticks where the fill turns yellow and green.
  const float unit = kBarFillHeight * kPpu;
  for (float level : {Football::kRedBelow, Football::kGreenFrom}) {
    const float y = h - 3.f - level * unit;
    p.StrokeLine({0.f, y}, {w, y}, 2.f, kWhite, LineCap::Butt);
  }
}

void PaintCross(Painter& p) {
  const float w = static_cast<float>(p.width());
  for (float width : {9.f, 5.f}) {
    const Color c = width > 6.f ? kInk : Color::FromBytes(235, 40, 40);
    p.StrokeLine({7.f, 7.f}, {w - 7.f, w - 7.f}, width, c);
    p.StrokeLine({w - 7.f, 7.f}, {7.f, w - 7.f}, width, c);
  }
}

void RegisterSounds() {
  using namespace synth;
  // The crowd roars and a rising fanfare.
  RegisterSound("goal", SoundRecipe()
                            .Add(Noise{.duration = 1.2f, .volume = 0.45f, .lowPassHz = 1800.f, .lowPassEndHz = 900.f, .seed = 17,
                                       .envelope = {.attack = 0.15f, .decay = 0.3f, .sustain = 0.7f, .release = 0.4f}})
                            .Add(Notes{.pattern = "C5 E5 G5 C6 - -", .wave = Wave::Square, .stepSeconds = 0.09f, .volume = 0.3f, .duty = 0.3f}));
  // The crowd's groan, falling.
  RegisterSound("miss", SoundRecipe()
                            .Add(Noise{.duration = 0.8f, .volume = 0.35f, .lowPassHz = 900.f, .lowPassEndHz = 250.f, .seed = 23,
                                       .envelope = {.attack = 0.08f, .release = 0.3f}})
                            .Add(Tone{.wave = Wave::Saw, .startHz = 240.f, .endHz = 110.f, .duration = 0.7f, .volume = 0.2f,
                                      .envelope = {.attack = 0.05f, .release = 0.25f}}));
  // The ball off the woodwork: a knock and a ringing post.
  RegisterSound("rebound", SoundRecipe()
                               .Add(Tone{.wave = Wave::Sine, .startHz = 160.f, .endHz = 80.f, .duration = 0.1f, .volume = 0.6f})
                               .Add(Tone{.wave = Wave::Triangle, .startHz = 1320.f, .duration = 0.45f, .volume = 0.25f,
                                         .envelope = {.attack = 0.002f, .decay = 0.15f, .sustain = 0.3f, .release = 0.25f}}));
}

}  // namespace

void RegisterPenaltiesArt() {
  RunOnce([] {
    const Vector2 centre{0.5f, 0.5f};
    RegisterPaintedSprite(kPitch, static_cast<int>(kScreenWidth * kPpu), static_cast<int>(kScreenHeight * kPpu), centre, kPpu,
                          PaintPitch);
    RegisterPaintedSprite(kNet, static_cast<int>(kNetWidth * kPpu), static_cast<int>(kNetHeight * kPpu), centre, kPpu, PaintNet);
    const int keeperW = static_cast<int>(kKeeperWidth * kPpu), keeperH = static_cast<int>(kKeeperHeight * kPpu);
    RegisterPaintedSheet(kKeeperSheet, keeperW, keeperH, kKeeperFrames, {0.5f, 0.46f}, kPpu, PaintKeeper);
    const int ball = static_cast<int>(2.f * kBallRadius * kFinePpu);
    RegisterPaintedSprite(kBall, ball, ball, centre, kFinePpu, PaintBall);
    RegisterPaintedSprite(kAim, 64, 64, centre, kFinePpu, PaintAim);
    const float frameH = Football::kPowerMax * kBarFillHeight + 0.12f;
    RegisterPaintedSprite(kBarFrame, static_cast<int>(kBarWidth * kPpu), static_cast<int>(frameH * kPpu), {0.5f, 0.f}, kPpu,
                          PaintBarFrame);
    RegisterPaintedSprite(kBarFill, static_cast<int>((kBarWidth - 0.14f) * kPpu), static_cast<int>(kBarFillHeight * kPpu),
                          {0.5f, 0.f}, kPpu, [](Painter& p) { p.Clear(Color::white()); });
    RegisterPaintedSprite(kLifeSlot, 40, 40, centre, kFinePpu, [](Painter& p) {
      PaintBall(p);
    });
    RegisterPaintedSprite(kLifeLost, 44, 44, centre, kFinePpu, PaintCross);
    RegisterPaintedSprite(kDialBack, 96, 96, centre, kPpu, [](Painter& p) {
      p.FillCircle(48.f, 48.f, 46.f, Color::FromBytes(24, 40, 30));
      p.StrokeCircle(48.f, 48.f, 45.f, 3.f, kWhite);
    });
    RegisterPaintedSprite(kDial, 96, 96, centre, kPpu, [](Painter& p) {
      p.FillCircle(48.f, 48.f, 41.f, Paint::Radial({40.f, 40.f}, 48.f, Color::FromBytes(150, 240, 120), Color::FromBytes(40, 150, 60)));
    });
    RegisterSounds();
  });
}

}  // namespace qv::penalties
