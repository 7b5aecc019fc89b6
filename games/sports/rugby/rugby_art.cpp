// Rugby's pictures, painted from recipes at 48 pixels per screen unit, all seen from above: the
// mown pitch with its touchlines, the lane lines the taps follow, the try line and the in-goal with
// its posts; the runner in a blue and white hooped shirt (two strides of his legs; his head and
// arms, carrying or reaching out for a pass, and his hair painted white to be tinted); the defender
// in red with his arms spread; the brown ball with its laces; the yellow marker over the carrier;
// and a heart to tint. The sounds: a referee's whistle, the crowd's roar, the whoosh of a pass.
#include <string>

#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/frame/frame_art.h"
#include "games/sports/rugby/rugby.h"
#include "games/sports/rugby/rugby_content.h"

namespace qv::rugby {

namespace {

constexpr float kPpu = kGamePixelsPerUnit;
constexpr int kRunnerW = static_cast<int>(kRunnerWidth * kPpu);
constexpr int kRunnerH = static_cast<int>(kRunnerHeight * kPpu);
constexpr int kDefenderPx = static_cast<int>(kDefenderSize * kPpu);

const Color kInk = Color::FromBytes(24, 28, 30);
const Color kLine = Color(1.f, 1.f, 1.f, 0.92f);

void PaintPitch(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // Mown bands across the pitch, a lighter green beyond the try line.
  const float tryY = ScreenRow(Rugby::kTryLineY);
  for (int band = 0; band * 28.f < h; ++band) {
    const float y = static_cast<float>(band) * 28.f;
    const bool inGoal = y + 28.f <= tryY;
    const Color a = inGoal ? Color::FromBytes(96, 176, 84) : Color::FromBytes(62, 150, 66);
    const Color b = inGoal ? Color::FromBytes(106, 186, 92) : Color::FromBytes(72, 162, 74);
    p.FillRect(0.f, y, w, 28.f, band % 2 ? a : b);
  }
  p.FillRect(0.f, 0.f, w, tryY, Color(0.75f, 1.f, 0.6f, 0.18f));
  // Touchlines and the dead-ball line.
  const float touch = ScreenColumn(-4.62f);
  p.StrokeLine({touch, 0.f}, {touch, h}, 3.f, kLine);
  p.StrokeLine({w - touch, 0.f}, {w - touch, h}, 3.f, kLine);
  p.StrokeLine({touch, ScreenRow(3.45f)}, {w - touch, ScreenRow(3.45f)}, 3.f, kLine);
  // The lanes the taps pick, dashed.
  for (float x : {-Rugby::kLaneEdge, Rugby::kLaneEdge})
    for (float y = tryY + 8.f; y < h; y += 22.f) p.StrokeLine({ScreenColumn(x), y}, {ScreenColumn(x), y + 11.f}, 2.f, Color(1.f, 1.f, 1.f, 0.45f));
  // The try line, and the ten-metre dashes short of it.
  p.StrokeLine({touch, tryY}, {w - touch, tryY}, 5.f, kLine);
  const float tenY = ScreenRow(-0.6f);
  for (float x = touch + 8.f; x < w - touch; x += 26.f) p.StrokeLine({x, tenY}, {x + 12.f, tenY}, 2.f, Color(1.f, 1.f, 1.f, 0.6f));
  // The posts in the in-goal: their feet, padded, and the crossbar's shadow between them.
  const float postY = ScreenRow(2.55f);
  const float postA = ScreenColumn(-0.55f), postB = ScreenColumn(0.55f);
  p.StrokeLine({postA, postY}, {postB, postY}, 3.f, Color(0.f, 0.f, 0.f, 0.25f));
  p.StrokeLine({postA + 3.f, postY + 3.f}, {postA + 3.f, postY - 40.f}, 3.f, Color(0.f, 0.f, 0.f, 0.18f));
  p.StrokeLine({postB + 3.f, postY + 3.f}, {postB + 3.f, postY - 40.f}, 3.f, Color(0.f, 0.f, 0.f, 0.18f));
  for (float x : {postA, postB}) {
    p.FillCircle(x, postY, 7.f, Color::FromBytes(230, 60, 60));
    p.StrokeCircle(x, postY, 7.f, 1.5f, kInk);
    p.FillCircle(x, postY, 3.f, Color::white());
  }
  // Corner flags.
  for (float x : {touch, w - touch}) {
    p.FillPolygon({{x, tryY}, {x + (x < w * 0.5f ? 12.f : -12.f), tryY - 5.f}, {x, tryY - 10.f}}, Color::FromBytes(250, 210, 40));
    p.StrokeLine({x, tryY}, {x, tryY - 12.f}, 1.5f, kInk);
  }
}

// ---------------------------------------------------------------- the runner

void PaintBody(Painter& p, int frame) {
  const float cx = kRunnerW * 0.5f;
  const Color sock = Color::FromBytes(30, 60, 170);
  // Legs behind him (down the picture), one stretched back, the other under his hips.
  const bool a = frame == kStrideA;
  const Vector2 hipL{cx - 5.f, 28.f}, hipR{cx + 5.f, 28.f};
  const Vector2 footL = a ? Vector2{cx - 7.f, 42.f} : Vector2{cx - 5.f, 33.f};
  const Vector2 footR = a ? Vector2{cx + 5.f, 33.f} : Vector2{cx + 7.f, 42.f};
  for (auto [hip, foot] : {std::pair{hipL, footL}, std::pair{hipR, footR}}) {
    p.StrokeLine(hip, foot, 6.f, sock);
    p.FillEllipse(foot.x, foot.y + 1.f, 3.5f, 3.f, kInk);
  }
  p.FillEllipse(cx, 27.f, 10.f, 5.5f, Color::FromBytes(20, 30, 70));  // shorts
  // The shirt across his shoulders, blue with white hoops.
  p.FillEllipse(cx, 19.f, 16.f, 9.f, Color::FromBytes(40, 90, 210));
  for (float y : {15.f, 21.f}) p.FillRect(cx - 16.f, y, 32.f, 2.5f, Color(1.f, 1.f, 1.f, 0.9f));
  p.Outline(1.5f, kInk);
}

void PaintSkin(Painter& p, int frame) {
  const float cx = kRunnerW * 0.5f;
  const Color white = Color::white();
  const Vector2 shoulderL{cx - 13.f, 18.f}, shoulderR{cx + 13.f, 18.f};
  if (frame == kCarry) {
    // Both arms round the ball, held up and to his right.
    const Vector2 ball{cx + Rugby::kHeldBall.x * kPpu, kRunnerH * 0.5f - Rugby::kHeldBall.y * kPpu};
    p.StrokePolyline({shoulderL, {cx - 6.f, 8.f}, ball + Vector2{-5.f, 1.f}}, 5.f, white);
    p.StrokePolyline({shoulderR, {cx + 16.f, 12.f}, ball + Vector2{3.f, 4.f}}, 5.f, white);
  } else {
    // Both hands out to his left and ahead, waiting for the pass.
    p.StrokePolyline({shoulderL, {cx - 18.f, 10.f}, {cx - 20.f, 3.f}}, 5.f, white);
    p.StrokePolyline({shoulderR, {cx + 4.f, 8.f}, {cx - 10.f, 2.f}}, 5.f, white);
    p.FillCircle(cx - 20.f, 3.f, 3.f, white);
    p.FillCircle(cx - 10.f, 2.f, 3.f, white);
  }
  p.FillCircle(cx, 17.f, 7.f, white);  // his head, seen from above
  p.Outline(1.5f, kInk);
}

void PaintHair(Painter& p) {
  const float cx = kRunnerW * 0.5f;
  // The crown and the back of his head; his brow shows ahead of it.
  p.FillEllipse(cx, 18.5f, 6.2f, 5.2f, Color::white());
  p.mode = Painter::Mode::Erase;
  p.FillEllipse(cx, 12.f, 6.f, 3.f, Color::white());
  p.mode = Painter::Mode::Over;
}

// ---------------------------------------------------------------- the defender, the ball, the marker

void PaintDefender(Painter& p) {
  const float c = kDefenderPx * 0.5f;
  const Color skin = Color::FromBytes(214, 160, 120);
  // He faces down the pitch, legs braced behind him (up the picture), arms spread to stop the runner.
  for (float dx : {-6.f, 6.f}) {
    p.StrokeLine({c + dx, c - 4.f}, {c + dx * 1.6f, c - 18.f}, 6.f, Color::FromBytes(20, 20, 24));
    p.FillEllipse(c + dx * 1.6f, c - 19.f, 3.5f, 3.f, kInk);
  }
  p.FillEllipse(c, c - 5.f, 10.f, 5.5f, Color::FromBytes(250, 250, 250));  // shorts
  for (float dir : {-1.f, 1.f}) {
    p.StrokePolyline({{c + dir * 13.f, c}, {c + dir * 20.f, c + 6.f}, {c + dir * 21.f, c + 14.f}}, 5.f, skin);
    p.FillCircle(c + dir * 21.f, c + 14.f, 3.2f, skin);
  }
  p.FillEllipse(c, c + 1.f, 17.f, 9.f, Color::FromBytes(210, 40, 40));
  p.FillRect(c - 17.f, c - 1.f, 34.f, 3.f, Color::FromBytes(30, 30, 30));
  p.FillCircle(c, c + 3.f, 7.f, skin);
  p.FillEllipse(c, c + 0.5f, 6.5f, 5.f, Color::FromBytes(40, 26, 20));  // his hair; his face looks down
  p.Outline(1.5f, kInk);
}

void PaintBall(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillEllipse(w * 0.5f, h * 0.5f, w * 0.5f - 1.5f, h * 0.5f - 1.5f,
                Paint::Linear({0.f, 0.f}, {0.f, h}, Color::FromBytes(190, 120, 60), Color::FromBytes(120, 62, 26)));
  p.StrokeLine({w * 0.3f, h * 0.5f}, {w * 0.7f, h * 0.5f}, 1.5f, Color::white());
  for (float x = w * 0.34f; x < w * 0.68f; x += w * 0.08f) p.StrokeLine({x, h * 0.36f}, {x, h * 0.64f}, 1.2f, Color::white());
  p.Outline(1.5f, kInk);
}

void PaintMarker(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillPolygon({{2.f, 2.f}, {w - 2.f, 2.f}, {w * 0.5f, h - 2.f}}, Color::FromBytes(255, 220, 40));
  p.Outline(2.f, kInk);
}

}  // namespace

void RegisterRugbyArt() {
  RunOnce([] {
    const Vector2 centre{0.5f, 0.5f};
    RegisterPaintedSprite(kPitch, static_cast<int>(kScreenWidth * kPpu), static_cast<int>(kScreenHeight * kPpu), centre, kPpu,
                          PaintPitch);
    RegisterPaintedSheet(kBodySheet, kRunnerW, kRunnerH, kBodyFrames, centre, kPpu, PaintBody);
    RegisterPaintedSheet(kSkinSheet, kRunnerW, kRunnerH, kSkinFrames, centre, kPpu, PaintSkin);
    RegisterPaintedSprite(kHair, kRunnerW, kRunnerH, centre, kPpu, PaintHair);
    RegisterPaintedSprite(kDefender, kDefenderPx, kDefenderPx, centre, kPpu, PaintDefender);
    RegisterPaintedSprite(kBall, static_cast<int>(kBallLength * kPpu), static_cast<int>(kBallLength * 0.62f * kPpu), centre, kPpu,
                          PaintBall);
    RegisterPaintedSprite(kMarker, 18, 14, centre, kPpu, PaintMarker);
    RegisterPaintedSprite(kHeart, 22, 22, centre, kPpu, [](Painter& p) { frame::PaintHeart(p, Color::FromBytes(60, 40, 40)); });

    using namespace synth;
    RegisterSoundIfMissing("whistle", SoundRecipe()
                                          .Add(Tone{.wave = Wave::Sine, .startHz = 2900.f, .endHz = 2800.f, .duration = 0.18f,
                                                    .volume = 0.45f, .vibratoHz = 30.f, .vibratoSemitones = 0.8f})
                                          .Add(Tone{.wave = Wave::Sine, .startHz = 2900.f, .endHz = 2700.f, .duration = 0.5f,
                                                    .volume = 0.45f, .vibratoHz = 30.f, .vibratoSemitones = 0.8f},
                                               0.24f));
    RegisterSoundIfMissing("goal", SoundRecipe()
                                       .Add(Noise{.duration = 1.2f, .volume = 0.45f, .lowPassHz = 900.f, .lowPassEndHz = 2400.f, .seed = 11})
                                       .Add(Notes{.pattern = "C5 E5 G5 C6 - -", .wave = Wave::Triangle, .stepSeconds = 0.09f, .volume = 0.5f},
                                            0.05f));
    RegisterSoundIfMissing("throwball", SoundRecipe().Add(Noise{.duration = 0.22f, .volume = 0.5f, .lowPassHz = 500.f,
                                                                .lowPassEndHz = 2600.f, .seed = 5}));
  });
}

}  // namespace qv::rugby
