/*
 * Paints the play scene's pictures in code and registers them, together with the door animation,
 * the highlight prefab and the run's sounds, under names they are later loaded by. Each paint
 * function fills a canvas whose pixel size is set at registration, either world units times a
 * pixels-per-unit scale or a fixed 64 pixel square for icons. Painters read that size back from
 * the Painter, while insets and line widths given as plain numbers stay in pixels and look
 * different if a scale changes. RegisterPlayArt is the single entry point and does its work once.
 */
#include "core/scenes/play_art.h"

#include "core/overlay/overlay_art.h"

#include <cmath>
#include <vector>

#include "core/game/screen_geometry.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/clip_builder.h"
#include "engine/animation/controller_builder.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/music.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/paint/painted_sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"

namespace qv {

namespace {

using namespace play_art;

// Screen-local sizes: the picture, and the set around it (the bezel fits the gaps between screens).
constexpr float kSetWidth = 10.5f;
constexpr float kSetHeight = 8.1f;
constexpr float kSetPixelsPerUnit = kGamePixelsPerUnit;
// Gradients and flat fills have no fine edges, so 10 pixels per unit is enough for them; the doors
// and the border have thin lines and use 50.
constexpr float kPicturePixelsPerUnit = 10.f;
constexpr float kDoorPixelsPerUnit = 50.f;
// This is the total added to the width and to the height, so the border reaches 0.3 units past the
// screen on each side, which is 15 pixels at 50 per unit.
constexpr float kBorderMargin = 0.6f;
constexpr float kUiPixelsPerUnit = 100.f;
// The play camera's view at the reference shape, for the frame of the power-up glow and the backdrop.
constexpr float kViewWidth = kPlayCameraSize * 2.f * kReferenceAspect;
// The camera size is half the height of the view, hence the factor of two.
constexpr float kViewHeight = kPlayCameraSize * 2.f;
constexpr float kViewPixelsPerUnit = 20.f;

// The doors stay shut for the first 0.15 s and then swing for 0.35 s, up to 0.5 s, which is as
// long as closing takes.
constexpr float kDoorOpenHold = 0.15f;
constexpr float kDoorOpenEnd = 0.5f;
constexpr float kDoorCloseEnd = 0.35f;
constexpr float kIdleLength = 0.1f;

constexpr const char* kHighlightPath = "Prefabs/Highlight";
constexpr const char* kLayerOverlay = "Overlay";
constexpr int kHighlightOrder = 5;


const Color kSetBody = Color::FromBytes(58, 52, 66);
const Color kSetRim = Color::FromBytes(96, 88, 108);
const Color kSetShadow = Color::FromBytes(30, 26, 36);
const Color kScreenTop = Color::FromBytes(52, 66, 92);
const Color kScreenBottom = Color::FromBytes(26, 32, 48);
const Color kBorderYellow = Color::FromBytes(255, 230, 60);

void PaintTvSet(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const float r = 0.08f * h;
  p.FillRoundRect(0.f, 0.f, w, h, r, Paint::Linear({0.f, 0.f}, {0.f, h}, kSetRim, kSetBody));
  // The 4 pixel inset leaves a rim of the first fill visible, and the smaller radius keeps the two
  // corner curves roughly parallel.
  p.FillRoundRect(4.f, 4.f, w - 8.f, h - 8.f, r - 3.f, Paint::Linear({0.f, 0.f}, {0.f, h}, kSetBody, kSetShadow));
  // The picture tube's opening: the screen's own background is drawn over it.
  const float sw = kScreenWidth * kSetPixelsPerUnit;
  // The opening is measured with the scale the sprite is registered at. With another scale here it
  // would no longer match the size of the screen drawn over it.
  const float sh = kScreenHeight * kSetPixelsPerUnit;
  const float sx = (w - sw) * 0.5f;
  const float sy = (h - sh) * 0.5f;
  p.FillRoundRect(sx - 5.f, sy - 5.f, sw + 10.f, sh + 10.f, 14.f, Color::FromBytes(18, 16, 22));
  p.StrokeRoundRect(sx - 6.f, sy - 6.f, sw + 12.f, sh + 12.f, 15.f, 2.f, kSetRim);
  // A power light and two little knobs on the bezel's lower edge.
  const float by = h - (h - sh) * 0.25f;
  // A quarter of the total height difference is half of the bottom margin, so the light and knobs
  // sit in the middle of the lower bezel.
  p.FillCircle(w - 30.f, by, 4.f, Color::FromBytes(90, 230, 120));
  p.FillCircle(30.f, by, 5.f, kSetRim);
  p.FillCircle(48.f, by, 5.f, kSetRim);
}

void PaintScreenGradient(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillRect(0.f, 0.f, w, h, Paint::Linear({0.f, 0.f}, {0.f, h}, kScreenTop, kScreenBottom));
  // A second pass over the gradient gives a faint highlight slightly off the vertical centre and
  // darkens towards the sides, up to a quarter black.
  p.FillRect(0.f, 0.f, w, h,
             Paint::Radial({w * 0.5f, h * 0.45f}, w * 0.7f, Color(1.f, 1.f, 1.f, 0.08f), Color(0.f, 0.f, 0.f, 0.25f)));
}

void PaintGlowFrame(Painter& p, float band) {
  // White towards the edges, clear in the middle: tinted by the power-up colour.
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const int steps = 12;
  // Nested outlines build the fade. With a band of 24 each step moves in by 2 pixels and is 3
  // wide, so neighbours overlap and leave no gaps, while alpha falls from 0.4 to about 0.03 at the
  // last step.
  for (int i = 0; i < steps; ++i) {
    const float inset = band * static_cast<float>(i) / static_cast<float>(steps);
    const float a = 0.4f * (1.f - static_cast<float>(i) / static_cast<float>(steps));
    p.StrokeRect(inset, inset, w - 2.f * inset, h - 2.f * inset, band / static_cast<float>(steps) + 1.f,
                 Color(1.f, 1.f, 1.f, a));
  }
}

void PaintDoor(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillRect(0.f, 0.f, w, h, Paint::Linear({0.f, 0.f}, {w, 0.f}, Color::FromBytes(70, 74, 86), Color::FromBytes(44, 46, 56)));
  // Starting at half the 24 pixel spacing keeps the first groove away from the top edge.
  for (float y = 12.f; y < h; y += 24.f)
    p.StrokeLine({0.f, y}, {w, y}, 3.f, Color::FromBytes(30, 32, 40), LineCap::Butt);
  p.StrokeRect(1.f, 1.f, w - 2.f, h - 2.f, 2.f, Color::FromBytes(100, 104, 118));
}

void PaintBorder(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // Inset and stroke stay inside the 15 pixel margin, so the yellow line frames the screen instead
  // of covering its picture.
  p.StrokeRoundRect(8.f, 8.f, w - 16.f, h - 16.f, 20.f, 10.f, kBorderYellow);
  p.StrokeRoundRect(2.f, 2.f, w - 4.f, h - 4.f, 24.f, 3.f, Color(1.f, 1.f, 1.f, 0.6f));
}

void PaintBackdrop(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillRect(0.f, 0.f, w, h, Paint::Linear({0.f, 0.f}, {0.f, h}, Color::FromBytes(40, 34, 58), Color::FromBytes(22, 18, 34)));
  for (float x = 6.f; x < w; x += 12.f)
    for (float y = 6.f; y < h; y += 12.f) p.FillCircle(x, y, 0.8f, Color(1.f, 1.f, 1.f, 0.05f));
}

void PaintPanel(Painter& p) {
  const float w = static_cast<float>(p.width());
  // The corner radius equals the slice border, so the curves lie wholly in the corner slices and
  // are not distorted when the panel is stretched.
  p.FillRoundRect(0.f, 0.f, w, w, kPanelBorder, Color::white());
}

void PaintFrame(Painter& p) {
  const float w = static_cast<float>(p.width());
  // The inset of 3 is half the stroke width of 6 and the radius shrinks by the same 3, so the
  // frame's outer edge follows the outline of PaintPanel.
  p.StrokeRoundRect(3.f, 3.f, w - 6.f, w - 6.f, kPanelBorder - 3.f, 6.f, Color::white());
}

void PaintSwapArrows(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float t = w * 0.09f;
  p.StrokeLine({w * 0.18f, w * 0.34f}, {w * 0.72f, w * 0.34f}, t, Color::white());
  // The head begins at 0.68 of the width while the shaft runs on to 0.72, so no seam shows between
  // them.
  p.FillPolygon({{w * 0.68f, w * 0.18f}, {w * 0.9f, w * 0.34f}, {w * 0.68f, w * 0.5f}}, Color::white());
  // The lower arrow is the upper one turned half a turn about the centre: each point (x, y)
  // becomes (1 - x, 1 - y), as 0.18, 0.34 becomes 0.82, 0.66.
  p.StrokeLine({w * 0.82f, w * 0.66f}, {w * 0.28f, w * 0.66f}, t, Color::white());
  p.FillPolygon({{w * 0.32f, w * 0.5f}, {w * 0.1f, w * 0.66f}, {w * 0.32f, w * 0.82f}}, Color::white());
}

void PaintPauseIcon(Painter& p) {
  const float w = static_cast<float>(p.width());
  // Both bars and the gap between them are 0.16 of the width, which centres the pair.
  p.FillRoundRect(w * 0.26f, w * 0.2f, w * 0.16f, w * 0.6f, 3.f, Color::white());
  p.FillRoundRect(w * 0.58f, w * 0.2f, w * 0.16f, w * 0.6f, 3.f, Color::white());
}

void PaintCheck(Painter& p) {
  const float w = static_cast<float>(p.width());
  p.StrokePolyline({{w * 0.2f, w * 0.52f}, {w * 0.42f, w * 0.74f}, {w * 0.8f, w * 0.28f}}, w * 0.14f, Color::white());
}

void RegisterDoorController() {
  Resources::Register<AnimatorController>(kDoorController, Resources::Factory<AnimatorController>([] {
    // The doors are two halves that swing in from the screen's sides (x scale 0 open, 1 closed).
    auto halves = [](ClipBuilder& b, std::vector<FloatKey> keys) {
      // Both halves take the same keys; their opposite pivots make them move in mirrored
      // directions.
      b.ScaleX("DoorLeft", keys).ScaleX("DoorRight", keys);
    };
    ClipBuilder idle("Idle", kIdleLength);
    halves(idle, {{0.f, 0.f}, {kIdleLength, 0.f}});
    ClipBuilder open("OpenTV", kDoorOpenEnd);
    halves(open, {{0.f, 1.f}, {kDoorOpenHold, 1.f}, {kDoorOpenEnd, 0.f}});
    // Both events fire at the clip's end and their names must match those OpenTV exposes. The
    // first clears the opening flag that the run controller waits on, the second switches to
    // "Idle".
    open.Event(kDoorOpenEnd, "SetIsNotOpening").Event(kDoorOpenEnd, "SetIdle");
    ClipBuilder close("CloseTV", kDoorCloseEnd);
    halves(close, {{0.f, 0.f}, {kDoorCloseEnd, 1.f}});
    // There is no "SetIdle" here, because "Idle" has scale 0 and would throw the doors open as
    // soon as they had shut.
    close.Event(kDoorCloseEnd, "SetIsNotOpening");
    return ControllerBuilder("Door")
        .State("Idle", idle.Build())
        .State("OpenTV", open.Build())
        .State("CloseTV", close.Build())
        .Build();
  }));
}

// Relies on the border sprite, which RegisterPlayArt registers before calling this.
void RegisterHighlightTemplate() {
  RegisterPrefab(kHighlightPath, [](GameObject& root) {
    auto* sr = root.AddComponent<SpriteRenderer>();
    sr->sprite = Resources::Load<Sprite>(kBorder);
    sr->sortingLayerName = kLayerOverlay;
    sr->sortingOrder = kHighlightOrder;
  });
}

// A sound already registered under one of these names is kept, so replacements have to be
// registered before this runs.
void RegisterRunSounds() {
  using namespace synth;
  // Pausing falls from E5 to C5, and unpausing plays the same two notes in reverse.
  RegisterSoundIfMissing("pause", SoundRecipe().Add(Notes{.pattern = "E5 C5", .wave = Wave::Square, .stepSeconds = 0.07f,
                                                          .volume = 0.4f, .duty = 0.25f}));
  RegisterSoundIfMissing("unpause", SoundRecipe().Add(Notes{.pattern = "C5 E5", .wave = Wave::Square,
                                                            .stepSeconds = 0.07f, .volume = 0.4f, .duty = 0.25f}));
  // Eight steps of 0.12 s make this just under a second long.
  RegisterSoundIfMissing("gameover", SoundRecipe().Add(Notes{.pattern = "G4 E4 C4 - G3 - - -", .wave = Wave::Triangle,
                                                             .stepSeconds = 0.12f, .volume = 0.6f}));
  RegisterSoundIfMissing("levelup", SoundRecipe().Add(Notes{.pattern = "C5 E5 G5 C6 E6 G6 -", .wave = Wave::Square,
                                                            .stepSeconds = 0.06f, .volume = 0.4f, .duty = 0.25f}));
  RegisterSoundIfMissing("coincollect", SoundRecipe().Add(Notes{.pattern = "B5 E6 -", .wave = Wave::Square,
                                                                .stepSeconds = 0.05f, .volume = 0.4f, .duty = 0.25f}));
  RegisterSoundIfMissing("Life", SoundRecipe().Add(Notes{.pattern = "C5 G5 C6 -", .wave = Wave::Triangle,
                                                         .stepSeconds = 0.08f, .volume = 0.6f}));
  // A single tone gliding down two octaves, from 880 to 220 Hz, in half a second.
  RegisterSoundIfMissing("Slow", SoundRecipe().Add(Tone{.wave = Wave::Triangle, .startHz = 880.f, .endHz = 220.f,
                                                        .duration = 0.5f, .volume = 0.5f}));
  RegisterSoundIfMissing("Points", SoundRecipe().Add(Notes{.pattern = "E5 E6 E5 E6", .wave = Wave::Square,
                                                           .stepSeconds = 0.06f, .volume = 0.4f, .duty = 0.25f}));
  RegisterSoundIfMissing("CoinBag", SoundRecipe().Add(Notes{.pattern = "C6 E6 G6 C7", .wave = Wave::Square,
                                                            .stepSeconds = 0.04f, .volume = 0.35f, .duty = 0.25f}));
  // The music needs its own check to follow the same rule of keeping what is already there.
  if (!Resources::Has<AudioClip>(kMusic)) RegisterMusic("PlayMusic", StockChiptune());
}

}  // namespace

// RunOnce makes repeated calls harmless, so a scene can be built again without registering
// everything anew.
void RegisterPlayArt() {
  RunOnce([] {
    RegisterPaintedSprite(kTvSet, Px(kSetWidth, kSetPixelsPerUnit), Px(kSetHeight, kSetPixelsPerUnit), {0.5f, 0.5f},
                          kSetPixelsPerUnit, PaintTvSet);
    RegisterPaintedSprite(kScreenGradient, Px(kScreenWidth, kPicturePixelsPerUnit), Px(kScreenHeight, kPicturePixelsPerUnit),
                          {0.5f, 0.5f}, kPicturePixelsPerUnit, PaintScreenGradient);
    // Plain white, so that a tint decides the colour that is seen.
    RegisterPaintedSprite(kScreenFill, Px(kScreenWidth, kPicturePixelsPerUnit), Px(kScreenHeight, kPicturePixelsPerUnit),
                          {0.5f, 0.5f}, kPicturePixelsPerUnit, [](Painter& p) { p.Clear(Color::white()); });
    // Twice the picture scale gives the fade finer steps: the 24 pixel band is 1.2 units wide at
    // 20 pixels per unit.
    RegisterPaintedSprite(kScreenGlow, Px(kScreenWidth, 2.f * kPicturePixelsPerUnit),
                          Px(kScreenHeight, 2.f * kPicturePixelsPerUnit), {0.5f, 0.5f}, 2.f * kPicturePixelsPerUnit,
                          [](Painter& p) { PaintGlowFrame(p, 24.f); });
    // Each door half hangs from its outer edge, so scaling it in x swings it in from that side.
    RegisterPaintedSprite(kDoor, Px(kScreenHalfWidth, kDoorPixelsPerUnit), Px(kScreenHeight, kDoorPixelsPerUnit), {0.f, 0.5f},
                          kDoorPixelsPerUnit, PaintDoor);
    // The same painter serves both halves, so the shading runs from left to right on each and is
    // not mirrored; only the pivot differs.
    RegisterPaintedSprite(kDoorRight, Px(kScreenHalfWidth, kDoorPixelsPerUnit), Px(kScreenHeight, kDoorPixelsPerUnit),
                          {1.f, 0.5f}, kDoorPixelsPerUnit, PaintDoor);
    RegisterPaintedSprite(kBorder, Px(kScreenWidth + kBorderMargin, kDoorPixelsPerUnit),
                          Px(kScreenHeight + kBorderMargin, kDoorPixelsPerUnit), {0.5f, 0.5f}, kDoorPixelsPerUnit, PaintBorder);
    RegisterPaintedSprite(kPowerSides, Px(kViewWidth, kViewPixelsPerUnit), Px(kViewHeight, kViewPixelsPerUnit), {0.5f, 0.5f},
                          kViewPixelsPerUnit, [](Painter& p) { PaintGlowFrame(p, 18.f); });
    RegisterPaintedSprite(kBackdrop, Px(kViewWidth, kPicturePixelsPerUnit), Px(kViewHeight, kPicturePixelsPerUnit),
                          {0.5f, 0.5f}, kPicturePixelsPerUnit, PaintBackdrop);
    constexpr int kIcon = 64;
    RegisterOverlayArt();  // the heads-up display shows the overlay's coin
    // Panel and frame share one slicing definition, so a frame laid over a panel of equal size
    // keeps matching corners.
    const PaintedSpriteDef sliced = SlicedSquare(kIcon, kPanelBorder, kUiPixelsPerUnit);
    RegisterPaintedSprite(kPanel, sliced, PaintPanel);
    RegisterPaintedSprite(kFrame, sliced, PaintFrame);
    RegisterPaintedSprite(kSwapArrows, kIcon, kIcon, {0.5f, 0.5f}, kUiPixelsPerUnit, PaintSwapArrows);
    RegisterPaintedSprite(kPauseIcon, kIcon, kIcon, {0.5f, 0.5f}, kUiPixelsPerUnit, PaintPauseIcon);
    RegisterPaintedSprite(kCheck, kIcon, kIcon, {0.5f, 0.5f}, kUiPixelsPerUnit, PaintCheck);
    RegisterDoorController();
    RegisterHighlightTemplate();
    RegisterRunSounds();
  });
}

}  // namespace qv
