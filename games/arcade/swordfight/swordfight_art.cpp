// Swordfight's pictures, painted from recipes, and its sounds: a ship's deck at dusk with the sea
// behind the rail, the mast and its ropes; a pirate in pieces (legs in four stances, a long coat,
// shirt, face, beard, tricorne with a gold trim, a sleeve with its glove, and a cutlass), painted
// light where the game tints them; the high and low arrows with their input disc; the skulls of
// the lives; and a red splash.
#include <cmath>
#include <vector>

#include "core/game/screen_geometry.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "engine/resources/resources.h"
#include "games/arcade/swordfight/swordfight_content.h"

namespace qv::swordfight {

namespace {

constexpr float kPpu = kGamePixelsPerUnit;
// The painters below mix fractions of the piece with plain pixel sizes, and those pixels count at
// this density: an 18 pixel leg is 18/96, about 0.19 units. A change here rescales them against
// the rest of the piece.
constexpr float kFinePpu = 96.f;  // the pirate's pieces and the small signs


const Color kInk = Color::FromBytes(34, 26, 30);
const Color kWood = Color::FromBytes(150, 98, 56);
const Color kWoodDark = Color::FromBytes(96, 60, 34);
const Color kWoodLight = Color::FromBytes(192, 138, 84);

// Paints back to front, so later layers cover earlier ones. Rows grow downward, so a higher place
// in the world has a smaller row.
void PaintDeck(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const float horizon = ScreenRow(0.5f), railTop = ScreenRow(-0.55f), deck = ScreenRow(-1.1f);
  // Dusk sky, a low moon, the sea.
  p.FillRect(0, 0, w, horizon + 1.f,
             Paint::Linear({0, 0}, {0, horizon},
                           {{0.f, Color::FromBytes(40, 44, 96)}, {0.6f, Color::FromBytes(150, 96, 140)},
                            {1.f, Color::FromBytes(246, 170, 120)}}));
  p.FillCircle(w * 0.78f, ScreenRow(2.2f), 22.f, Color::FromBytes(250, 240, 210));
  for (const Vector2 s : {Vector2{0.1f, 0.1f}, Vector2{0.3f, 0.18f}, Vector2{0.55f, 0.08f}, Vector2{0.9f, 0.15f}})
    p.FillCircle(s.x * w, s.y * h, 1.5f, Color(1.f, 1.f, 0.9f, 0.8f));
  // The sea runs on below the rail's top as far as the deck, so water shows between the posts.
  p.FillRect(0, horizon, w, deck - horizon,
             Paint::Linear({0, horizon}, {0, deck}, Color::FromBytes(40, 92, 130), Color::FromBytes(20, 50, 86)));
  // Each row of glints starts at its own offset, worked out from y in place of a random draw, so
  // the picture comes out the same each time: y = 100 gives 370 mod 40 = 10, y = 110 gives 407 mod
  // 40 = 7.
  for (float y = horizon + 8.f; y < railTop; y += 10.f)
    for (float x = std::fmod(y * 3.7f, 40.f); x < w; x += 46.f)
      p.StrokeLine({x, y}, {x + 14.f, y}, 1.5f, Color(1.f, 1.f, 1.f, 0.18f));
  // The mast on the left with its ropes.
  p.FillRect(w * 0.08f, 0, 14.f, deck, Paint::Linear({w * 0.08f, 0}, {w * 0.08f + 14.f, 0}, kWoodLight, kWoodDark));
  p.StrokeLine({w * 0.08f + 7.f, 10.f}, {w * 0.42f, railTop}, 1.5f, Color::FromBytes(70, 56, 46));
  p.StrokeLine({w * 0.08f + 7.f, 40.f}, {0.f, railTop}, 1.5f, Color::FromBytes(70, 56, 46));
  // The deck's planks.
  p.FillRect(0, deck, w, h - deck, Paint::Linear({0, deck}, {0, h}, kWoodLight, kWood));
  for (float y = deck + 14.f; y < h; y += 16.f) p.StrokeLine({0, y}, {w, y}, 1.5f, kWoodDark);
  // The joints are staggered in the same way, so they do not line up across neighbouring planks: a
  // row at y = 400 starts at 50 and one at y = 416 at 44.8, then a joint follows per 110 pixels.
  for (float y = deck; y < h; y += 16.f)
    for (float x = std::fmod(y * 5.3f, 90.f); x < w; x += 110.f) p.StrokeLine({x, y}, {x, y + 16.f}, 1.f, kWoodDark);
  // The rail: its top bar is the line between a high guard and a low one.
  for (float x = 10.f; x < w; x += 26.f)
    p.FillRoundRect(x, railTop + 6.f, 9.f, deck - railTop - 6.f, 3.f, kWoodDark);
  p.FillRect(0, deck - 5.f, w, 5.f, kWoodDark);
  p.FillRoundRect(0, railTop - 4.f, w, 10.f, 4.f, kWoodLight);
  p.StrokeLine({0, railTop - 4.f}, {w, railTop - 4.f}, 1.5f, Color::FromBytes(230, 186, 120));
  p.StrokeLine({0, railTop + 6.f}, {w, railTop + 6.f}, 1.5f, kWoodDark);
}

// ---- The pirate, facing right.
void PaintLegs(Painter& p, int stance) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const float cx = w * 0.5f, hip = 8.f, ground = h - 4.f;
  const Color trousers = Color::FromBytes(70, 60, 54);
  const Color boot = Color::FromBytes(30, 24, 22);
  // Feet of the standing pose, also kept for a stance that none of the tests below names.
  float back = cx - 12.f, front = cx + 12.f;
  if (stance == kLegsForward) front = cx + 30.f, back = cx - 14.f;
  if (stance == kLegsBack) front = cx + 6.f, back = cx - 30.f;
  // The widest stance sets the frame's least width: the front sole ends 40 + 20 = 60 pixels right
  // of the middle, and the back boot's band starts 36 + 11 = 47 left of it, both before the
  // outline.
  if (stance == kLegsLunge) front = cx + 40.f, back = cx - 36.f;
  // The far leg comes first and 30% nearer to ink, so the near one overlaps it and the two can be
  // told apart.
  for (const auto& [foot, far] : {std::pair{back, true}, std::pair{front, false}}) {
    const float hipX = far ? cx - 8.f : cx + 8.f;
    p.StrokeLine({hipX, hip}, {foot, ground - 26.f}, 18.f, far ? Color::Lerp(trousers, kInk, 0.3f) : trousers);
    p.FillRoundRect(foot - 10.f, ground - 30.f, 20.f, 26.f, 5.f, boot);
    // The sole starts level with the shaft's back but is 10 pixels longer, so the toe points
    // right, the way the pirate faces.
    p.FillRoundRect(foot - 10.f, ground - 10.f, 30.f, 10.f, 4.f, boot);
    p.FillRect(foot - 11.f, ground - 30.f, 22.f, 5.f, Color::FromBytes(60, 50, 46));
  }
  // Outline is given no shape, so it comes last, after everything it should enclose.
  p.Outline(2.f, kInk);
}

// Painted in light greys because RandomisePirate colours the whole sprite for an enemy; belt,
// buckle and buttons lie in the same sprite and take that colour too.
void PaintCoat(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const Color light = Color::FromBytes(236, 236, 236);
  const Color shade = Color::FromBytes(186, 186, 186);
  p.FillPolygon({{w * 0.22f, 4.f}, {w * 0.78f, 4.f}, {w * 0.86f, h * 0.55f}, {w * 0.95f, h - 4.f}, {w * 0.05f, h - 4.f},
                 {w * 0.14f, h * 0.55f}},
                Paint::Linear({0, 0}, {w, 0}, shade, light));
  p.StrokeLine({w * 0.5f, h * 0.5f}, {w * 0.45f, h - 6.f}, 2.f, shade);  // the coat's split
  p.FillRect(w * 0.12f, h * 0.52f, w * 0.76f, 9.f, Color::FromBytes(60, 40, 30));  // belt
  p.FillRoundRect(w * 0.56f, h * 0.52f - 2.f, 14.f, 13.f, 2.f, Color::FromBytes(230, 190, 70));
  for (float y : {h * 0.2f, h * 0.35f, h * 0.7f}) p.FillCircle(w * 0.32f, y, 3.f, Color::FromBytes(230, 190, 70));
  p.Outline(2.f, kInk);
}

void PaintShirt(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillPolygon({{2.f, 2.f}, {w - 2.f, 2.f}, {w - 6.f, h * 0.45f}, {w * 0.5f, h * 0.55f}, {6.f, h * 0.45f}}, Color::white());
  p.StrokeLine({w * 0.5f, 8.f}, {w * 0.5f, h * 0.5f}, 1.5f, Color::FromBytes(200, 200, 200));
  p.Outline(1.5f, kInk);
}

void PaintSkin(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  const float cx = w * 0.5f, cy = h * 0.5f;
  // Set 4 pixels left of the middle to leave room for the nose on the right.
  p.FillCircle(cx - 4.f, cy, w * 0.34f, Color::white());
  p.FillCircle(cx + w * 0.31f, cy + 4.f, 8.f, Color::white());  // the nose, toward the foe
  p.FillCircle(cx - w * 0.28f, cy + 2.f, 7.f, Color::FromBytes(225, 225, 225));  // ear
  p.FillCircle(cx + w * 0.14f, cy - 8.f, 4.f, kInk);                            // eye
  p.StrokeLine({cx + w * 0.04f, cy - 18.f}, {cx + w * 0.24f, cy - 15.f}, 3.f, kInk);  // a fierce brow
  // An eye patch's strap on the far side, for a pirate's look.
  p.StrokeLine({cx - w * 0.33f, cy - 14.f}, {cx + w * 0.2f, cy - 22.f}, 2.f, Color::FromBytes(40, 30, 30));
  p.Outline(2.f, kInk);
}

void PaintBeard(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillPolygon({{w * 0.12f, 4.f}, {w * 0.95f, 6.f}, {w * 0.85f, h * 0.55f}, {w * 0.6f, h - 4.f}, {w * 0.35f, h * 0.7f},
                 {w * 0.15f, h * 0.4f}},
                Color::white());
  p.FillEllipse(w * 0.72f, h * 0.2f, w * 0.12f, h * 0.08f, Color::FromBytes(120, 50, 50));  // the mouth
  for (float x : {0.35f, 0.5f, 0.65f}) p.StrokeLine({w * x, h * 0.35f}, {w * (x + 0.02f), h * 0.7f}, 1.2f, Color::FromBytes(200, 200, 200));
  p.Outline(1.5f, kInk);
}

// One outline serves the hat and its trim, which are registered at the same size, so the two
// sprites fit when placed at the same spot. The points go round in order, and the last, at 0.62,
// lifts the brim's middle above its corners at 0.78.
std::vector<Vector2> HatShape(float w, float h) {
  return {{w * 0.04f, h * 0.78f}, {w * 0.2f, h * 0.3f}, {w * 0.5f, h * 0.06f}, {w * 0.8f, h * 0.3f},
          {w * 0.96f, h * 0.78f}, {w * 0.5f, h * 0.62f}};
}

void PaintHat(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillPolygon(HatShape(w, h), Paint::Linear({0, 0}, {0, h}, Color::white(), Color::FromBytes(200, 200, 200)));
  p.Outline(2.f, kInk);
}

// Kept apart from the hat, which can take the coat's colour; RandomisePirate sets no tint on the
// trim, so its gold stays as painted.
void PaintHatTrim(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  std::vector<Vector2> edge = HatShape(w, h);
  p.StrokePolyline(edge, 3.f, Color::FromBytes(236, 196, 70), true);
  p.FillCircle(w * 0.5f, h * 0.36f, 5.f, Color::FromBytes(236, 196, 70));
}

void PaintArm(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.FillRoundRect(2.f, 3.f, w * 0.8f, h - 6.f, h * 0.4f, Paint::Linear({0, 0}, {0, h}, Color::white(), Color::FromBytes(190, 190, 190)));
  p.FillRoundRect(w * 0.62f, 1.f, 10.f, h - 2.f, 3.f, Color::FromBytes(240, 240, 240));  // the cuff
  // Centre and radius come from the height, so the glove ends 0.45 - 0.42 = 0.03 of it short of
  // the right edge, whatever the arm's length.
  p.FillCircle(w - h * 0.45f, h * 0.5f, h * 0.42f, Color::FromBytes(90, 60, 40));   // the glove
  p.Outline(1.5f, kInk);
}

void PaintSword(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // The tip lies 10 pixels above this middle line, which gives the blade its curve and needs a
  // sprite more than 20 pixels high.
  const float cy = h * 0.5f;
  // A cutlass: a curved blade from the guard to the point, a brass guard and a dark grip.
  p.FillPolygon({{w * 0.12f, cy - 4.f}, {w * 0.8f, cy - 6.f}, {w - 2.f, cy - 10.f}, {w * 0.86f, cy + 4.f},
                 {w * 0.12f, cy + 4.f}},
                Paint::Linear({0, cy - 8.f}, {0, cy + 5.f}, Color::FromBytes(240, 244, 250), Color::FromBytes(150, 160, 176)));
  p.FillRoundRect(w * 0.08f, cy - h * 0.42f, 7.f, h * 0.84f, 3.f, Color::FromBytes(220, 176, 60));
  p.FillRoundRect(2.f, cy - 4.f, w * 0.08f, 8.f, 3.f, Color::FromBytes(70, 40, 26));
  p.Outline(1.5f, kInk);
}

void PaintArrow(Painter& p, bool up) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  std::vector<Vector2> shape{{w * 0.5f, h * 0.1f}, {w * 0.88f, h * 0.5f}, {w * 0.64f, h * 0.5f}, {w * 0.64f, h * 0.9f},
                             {w * 0.36f, h * 0.9f}, {w * 0.36f, h * 0.5f}, {w * 0.12f, h * 0.5f}};
  // Down is the same shape mirrored in y: the tip at 0.1 of the height moves to 0.9. x needs no
  // change, as the arrow is symmetric.
  if (!up)
    for (Vector2& v : shape) v.y = h - v.y;
  p.FillPolygon(shape, up ? Color::FromBytes(120, 210, 255) : Color::FromBytes(255, 170, 70));
  p.StrokePolyline(shape, 3.f, Color::white(), true);
  p.Outline(2.5f, kInk);
}

void PaintMarker(Painter& p) {
  const float w = static_cast<float>(p.width());
  // White because TintClick sets the colour that shows: grey, right, wrong or clear. The width
  // also serves as the height, so the sprite must be square for the disc to sit in its middle.
  p.FillCircle(w * 0.5f, w * 0.5f, w * 0.47f, Color::white());
}

void PaintSkull(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  // White paint lets the game's two skull tints work by alpha alone: a regained life fades the
  // skull, a lost one shows it in full.
  p.FillCircle(w * 0.5f, h * 0.42f, w * 0.36f, Color::white());
  p.FillRoundRect(w * 0.3f, h * 0.6f, w * 0.4f, h * 0.3f, 4.f, Color::white());
  p.FillCircle(w * 0.36f, h * 0.45f, w * 0.1f, kInk);
  p.FillCircle(w * 0.64f, h * 0.45f, w * 0.1f, kInk);
  p.FillPolygon({{w * 0.5f, h * 0.56f}, {w * 0.45f, h * 0.66f}, {w * 0.55f, h * 0.66f}}, kInk);
  for (float x : {0.4f, 0.5f, 0.6f}) p.StrokeLine({w * x, h * 0.74f}, {w * x, h * 0.88f}, 1.5f, kInk);
  p.Outline(2.f, kInk);
}

void PaintSplash(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float c = w * 0.5f;
  const Color red = Color::FromBytes(200, 20, 30);
  p.FillCircle(c, c, w * 0.22f, red);
  // Seven drops 0.9 radians apart span 5.4 of the 6.28 in a turn, so the last stops about 0.88
  // short of the first and the ring looks even. They begin at 0.33 - 0.07 = 0.26 of the width,
  // just clear of the core's 0.22.
  for (int i = 0; i < 7; ++i) {
    const float a = static_cast<float>(i) * 0.9f;
    p.FillCircle(c + std::cos(a) * w * 0.33f, c + std::sin(a) * w * 0.33f, w * 0.07f, red);
  }
}

// The names are those the game passes to PlaySound, so both places must change together. The
// noises have fixed seeds, so they sound the same in each run. "dead" serves both the hit after a
// cut and the winning lunge.
void RegisterSounds() {
  using namespace synth;
  // "Arr!": a gruff, rolling growl.
  RegisterSound("arr", SoundRecipe().Add(Tone{.wave = Wave::Saw, .startHz = 190.f, .endHz = 120.f, .duration = 0.45f,
                                              .volume = 0.45f, .vibratoHz = 22.f, .vibratoSemitones = 2.f,
                                              .envelope = {.attack = 0.02f, .release = 0.12f}}));
  // Steel on steel.
  RegisterSound("swordclash",
                SoundRecipe()
                    .Add(Tone{.wave = Wave::Square, .startHz = 2400.f, .endHz = 1900.f, .duration = 0.22f, .volume = 0.3f,
                              .duty = 0.2f, .envelope = {.attack = 0.001f, .decay = 0.1f, .sustain = 0.3f}})
                    .Add(Tone{.wave = Wave::Sine, .startHz = 3300.f, .duration = 0.3f, .volume = 0.2f,
                              .envelope = {.attack = 0.001f, .decay = 0.2f, .sustain = 0.1f}})
                    .Add(Noise{.duration = 0.05f, .volume = 0.4f, .highPassHz = 3000.f, .seed = 12}));
  // A cut.
  RegisterSound("bleed", SoundRecipe().Add(Noise{.duration = 0.18f, .volume = 0.5f, .lowPassHz = 2500.f,
                                                 .lowPassEndHz = 300.f, .seed = 44,
                                                 .envelope = {.attack = 0.002f, .decay = 0.1f, .sustain = 0.4f}}));
  // Another game may already give "dead"; it stays as it is then.
  if (!Resources::Has<AudioClip>("Sounds/dead"))
    RegisterSound("dead", SoundRecipe().Add(Tone{.wave = Wave::Saw, .startHz = 300.f, .endHz = 80.f, .duration = 0.5f,
                                                 .volume = 0.4f, .envelope = {.attack = 0.01f, .release = 0.15f}}));
}

}  // namespace

void RegisterSwordfightArt() {
  // Registers everything once; later calls leave it as it is, so more than one caller may ask for
  // the art.
  RunOnce([] {
    const Vector2 centre{0.5f, 0.5f};
    RegisterPaintedSprite(kBackground, Px(kScreenWidth, kPpu), Px(kScreenHeight, kPpu), centre, kPpu, PaintDeck);
    // PaintLegs is called per frame, with the frame's number as its stance, so the stance
    // constants and the frame order must agree.
    RegisterPaintedSheet(kLegsSheet, Px(kLegsSize.x, kFinePpu), Px(kLegsSize.y, kFinePpu), kLegFrames, centre, kFinePpu,
                         PaintLegs);
    // Sizes are in world units and become pixels at kFinePpu, so a piece shows at its stated size.
    // The capture by reference is enough because the helper is used only inside this lambda.
    const auto piece = [&](const char* path, Vector2 size, PaintRecipe recipe) {
      RegisterPaintedSprite(path, Px(size.x, kFinePpu), Px(size.y, kFinePpu), centre, kFinePpu, std::move(recipe));
    };
    piece(kCoatSprite, kCoatSize, PaintCoat);
    piece(kShirtSprite, kShirtSize, PaintShirt);
    piece(kSkinSprite, kSkinSize, PaintSkin);
    piece(kBeardSprite, kBeardSize, PaintBeard);
    piece(kHatSprite, kHatSize, PaintHat);
    piece(kHatTrimSprite, kHatSize, PaintHatTrim);
    piece(kArmSprite, kArmSize, PaintArm);
    piece(kSwordSprite, kSwordSize, PaintSword);
    piece(kUpSprite, kArrowSize, [](Painter& p) { PaintArrow(p, true); });
    piece(kDownSprite, kArrowSize, [](Painter& p) { PaintArrow(p, false); });
    piece(kMarkerSprite, kArrowSize, PaintMarker);
    piece(kSkullSprite, kSkullSize, PaintSkull);
    piece(kBleedSprite, kBleedSize, PaintSplash);
    RegisterSounds();
  });
}

}  // namespace qv::swordfight
