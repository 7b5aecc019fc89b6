// Turnip Farmer's pictures, painted from recipes at 48 pixels per screen unit, and its two sounds:
// a farm under a blue sky with a tilled bed, a path, a compost patch and a road; soil mounds and
// their blue glow; the turnip's pictures from seed to pulled root, wilted ones too; a farmhand in
// a straw hat, a green shirt and brown dungarees, standing and in four walking steps; a red pickup truck; the water
// clock's face and rim.
#include <cmath>
#include <string>

#include "core/game/game_content.h"
#include "core/game/screen_geometry.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/math/color.h"
#include "engine/paint/painted_sprite.h"
#include "games/starter/turnip_farmer/turnip_farmer_content.h"

namespace qv::turnip {

namespace {

constexpr float kPpu = kGamePixelsPerUnit;
constexpr int kTurnipCellW = 60, kTurnipCellH = 80;
constexpr float kGrow = 1.4f;  // the turnip's pictures are drawn this much larger than their sketch
constexpr Vector2 kTurnipPivot{0.5f, 0.25f};  // the root sits in the tile's middle
constexpr int kFarmerCellW = 52, kFarmerCellH = 80;
// The clock painters below use 36 as the centre, half of this size, so they must change along with
// it.
constexpr int kClockPx = 72;

const Color kSoilBrown = Color::FromBytes(122, 78, 44);
const Color kSoilDark = Color::FromBytes(84, 52, 28);
const Color kLeaf = Color::FromBytes(72, 178, 64);
const Color kLeafDark = Color::FromBytes(40, 120, 40);
const Color kDry = Color::FromBytes(150, 120, 60);
const Color kDryDark = Color::FromBytes(104, 80, 40);
const Color kRootWhite = Color::FromBytes(246, 240, 236);
const Color kRootPurple = Color::FromBytes(170, 60, 160);
const Color kInk = Color::FromBytes(50, 40, 30);

using qv::Px;
// Fixes the scale for this file. The using line above keeps the two-argument Px visible, which
// this overload would otherwise hide.
int Px(float units) { return Px(units, kPpu); }

// Painted from back to front, each layer covering what lies beneath it, so the order of the blocks
// matters. Heights given in screen units pass through ScreenRow, and rows grow downward.
void PaintBackground(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float horizon = ScreenRow(1.95f);
  // Runs 2 pixels past the horizon so that no gap shows where the grass begins.
  p.FillRect(0, 0, w, horizon + 2.f,
             Paint::Linear({0, 0}, {0, horizon}, Color::FromBytes(110, 180, 240), Color::FromBytes(206, 236, 252)));
  p.FillCircle(w * 0.86f, 26.f, 15.f, Color::FromBytes(255, 222, 90));
  // Each cloud is two ellipses, the second set 14 pixels right and 6 up to break the outline.
  for (const Vector2 cloud : {Vector2{60.f, 30.f}, Vector2{230.f, 22.f}}) {
    p.FillEllipse(cloud.x, cloud.y, 28.f, 9.f, Color(1.f, 1.f, 1.f, 0.9f));
    p.FillEllipse(cloud.x + 14.f, cloud.y - 6.f, 16.f, 9.f, Color(1.f, 1.f, 1.f, 0.9f));
  }
  // The hills reach below the horizon, and the grass painted next hides that part. Both rise 20
  // pixels above it: 30 - 10 for this one, 34 - 14 for the other.
  p.FillEllipse(w * 0.2f, horizon + 10.f, w * 0.36f, 30.f, Color::FromBytes(104, 168, 90));
  p.FillEllipse(w * 0.75f, horizon + 14.f, w * 0.42f, 34.f, Color::FromBytes(92, 156, 82));
  // Grass down to the road.
  p.FillRect(0, horizon, w, h - horizon,
             Paint::Linear({0, horizon}, {0, h}, Color::FromBytes(132, 200, 98), Color::FromBytes(96, 170, 70)));
  // A wooden fence along the back of the farm.
  const float fenceTop = horizon + 4.f, fenceBottom = horizon + 22.f;
  // Rails go first so that the posts stand in front of them.
  p.FillRect(0, fenceTop + 4.f, w, 3.f, Color::FromBytes(180, 130, 80));
  p.FillRect(0, fenceTop + 12.f, w, 3.f, Color::FromBytes(180, 130, 80));
  for (float x = 6.f; x < w; x += 26.f) p.FillRect(x, fenceTop, 4.f, fenceBottom - fenceTop, Color::FromBytes(160, 112, 66));
  // The tilled bed the tiles lie on.
  const float bedTop = ScreenRow(kTileY + 0.62f), bedBottom = ScreenRow(kTileY - 0.55f);
  // The bed reaches 0.75 units past the middles of the first and last tiles, and its right edge is
  // worked out from kTileCount, so it follows a change in the number or spacing of tiles.
  const float bedLeft = ScreenColumn(kTileFirstX - 0.75f);
  const float bedRight = ScreenColumn(kTileFirstX + kTileApart * (kTileCount - 1) + 0.75f);
  p.FillRoundRect(bedLeft, bedTop, bedRight - bedLeft, bedBottom - bedTop, 10.f, Color::FromBytes(150, 104, 62));
  p.StrokeRoundRect(bedLeft, bedTop, bedRight - bedLeft, bedBottom - bedTop, 10.f, 2.f, Color::FromBytes(104, 70, 40));
  // The path the farmhand walks.
  const float pathTop = ScreenRow(-1.05f), pathBottom = ScreenRow(-1.45f);
  p.FillRect(0, pathTop, w, pathBottom - pathTop, Color::FromBytes(210, 180, 120));
  // The shelf where dead turnips are laid: a pale frame for each, on a plank on two legs.
  const float shelfLeft = ScreenColumn(kDeadX[0] - 0.32f), shelfRight = ScreenColumn(kDeadX[2] + 0.32f);
  // The plank's top is the lower edge of the frames, so the frames stand on it. The shelf's ends
  // are taken from kDeadX[0] and kDeadX[2], which relies on those being the outermost spots.
  const float plankTop = ScreenRow(kDeadY + kDeadFrameMiddleAbove - kDeadFrameSize.y * 0.5f);
  for (const float x : kDeadX) {
    const float left = ScreenColumn(x - kDeadFrameSize.x * 0.5f);
    const float top = ScreenRow(kDeadY + kDeadFrameMiddleAbove + kDeadFrameSize.y * 0.5f);
    p.FillRoundRect(left, top, kDeadFrameSize.x * kPpu, kDeadFrameSize.y * kPpu, 5.f, Color::FromBytes(250, 244, 226));
    p.StrokeRoundRect(left, top, kDeadFrameSize.x * kPpu, kDeadFrameSize.y * kPpu, 5.f, 2.5f, Color::FromBytes(104, 70, 40));
  }
  // The legs start at the plank's top and are painted before it, so the plank covers their upper
  // ends.
  p.FillRect(shelfLeft + 6.f, plankTop, 5.f, 0.7f * kPpu, Color::FromBytes(120, 80, 46));
  p.FillRect(shelfRight - 11.f, plankTop, 5.f, 0.7f * kPpu, Color::FromBytes(120, 80, 46));
  p.FillRoundRect(shelfLeft, plankTop, shelfRight - shelfLeft, 9.f, 3.f, Color::FromBytes(176, 124, 74));
  p.StrokeRoundRect(shelfLeft, plankTop, shelfRight - shelfLeft, 9.f, 3.f, 2.f, Color::FromBytes(104, 70, 40));
  // The road the truck drives on.
  const float roadTop = ScreenRow(-1.8f), roadBottom = ScreenRow(-3.05f);
  p.FillRect(0, roadTop, w, roadBottom - roadTop, Color::FromBytes(96, 96, 104));
  p.FillRect(0, roadTop, w, 3.f, Color::FromBytes(200, 200, 200));
  p.FillRect(0, roadBottom - 3.f, w, 3.f, Color::FromBytes(200, 200, 200));
  // The lane line is made of dashes 20 pixels long with gaps of 20, centred between the road's
  // edges.
  for (float x = 10.f; x < w; x += 40.f) p.FillRect(x, (roadTop + roadBottom) * 0.5f - 1.5f, 20.f, 3.f, Color::FromBytes(250, 220, 80));
  // Scatters 36 grass blades by wrapping fixed steps, so the picture is the same each time without
  // random numbers. The wrap keeps every blade's foot from 26 pixels below the horizon to 4 above
  // the road. They are painted last and may land on the bed or the path.
  for (int i = 0; i < 36; ++i) {
    const float x = std::fmod(static_cast<float>(i) * 53.7f, w);
    const float y = horizon + 26.f + std::fmod(static_cast<float>(i) * 31.3f, roadTop - horizon - 30.f);
    p.StrokeLine({x, y}, {x + 2.f, y - 5.f}, 1.4f, Color::FromBytes(76, 150, 60));
  }
}

void PaintSoil(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillEllipse(w * 0.5f, h * 0.55f, w * 0.48f, h * 0.42f, kSoilBrown);
  p.StrokeEllipse(w * 0.5f, h * 0.55f, w * 0.48f, h * 0.42f, 1.5f, kSoilDark);
  // Three furrows, at 0.36, 0.52 and 0.68 of the height.
  for (int i = -1; i <= 1; ++i)
    p.StrokeLine({w * 0.22f, h * (0.52f + 0.16f * static_cast<float>(i))}, {w * 0.78f, h * (0.52f + 0.16f * static_cast<float>(i))},
                 1.5f, kSoilDark);
}

// Painted white so that the renderer's colour alone decides the tint, as the pulse of the tile's
// flash needs.
void PaintGlow(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillEllipse(w * 0.5f, h * 0.55f, w * 0.5f, h * 0.45f, Color::white());
}

/// Leaves from the root's top at `base`: `count` of them, `length` long, standing or `droop`ing.
void PaintLeaves(Painter& p, Vector2 base, int count, float length, float droop, Color leaf, Color dark) {
  for (int i = 0; i < count; ++i) {
    // Fans the leaves evenly from -0.8 to 0.8 radians: four leaves stand at -0.8, -0.27, 0.27 and
    // 0.8. A single leaf is handled apart, because count - 1 would divide by zero.
    const float spread = count == 1 ? 0.f : (static_cast<float>(i) / static_cast<float>(count - 1) - 0.5f) * 1.6f;
    // Droop widens the fan, flattens the upward part of each leaf and lowers its tip. At droop 1
    // the outermost leaf has an angle of 1.6, so its tip lies about one length to the side and 0.6
    // of a length below the base.
    const float a = spread * (1.f + droop);
    const Vector2 dir{std::sin(a), -std::cos(a) * (1.f - droop)};
    const Vector2 tip = base + dir * length + Vector2{0.f, droop * length * 0.6f};
    // The leaf's direction turned by a right angle, used to push the two middle corners outward
    // into a pointed, four-cornered blade.
    const Vector2 n{-dir.y, dir.x};
    const Vector2 mid = (base + tip) * 0.5f;
    const float wide = length * 0.22f;
    p.FillPolygon({base, mid + n * wide, tip, mid - n * wide}, leaf);
    p.StrokeLine(base, tip, 1.2f, dark);
  }
}

// A whole root gets a tapering tip from 0.8 to 1.7 radii below the centre, painted first so that
// the round body covers its upper edge. The purple cap spans from the top of the circle to 0.1 of
// a radius below its middle.
void PaintRoot(Painter& p, Vector2 centre, float r, bool whole) {
  if (whole) {
    p.FillPolygon({centre + Vector2{-r * 0.25f, r * 0.8f}, centre + Vector2{0.f, r * 1.7f}, centre + Vector2{r * 0.25f, r * 0.8f}},
                  kRootWhite);
  }
  p.FillCircle(centre.x, centre.y, r, kRootWhite);
  p.FillEllipse(centre.x, centre.y - r * 0.45f, r * 0.95f, r * 0.55f, kRootPurple);
  p.StrokeCircle(centre.x, centre.y, r, 1.2f, Color::FromBytes(120, 100, 110));
}

void PaintTurnipFrame(Painter& p, int index) {
  const float w = static_cast<float>(kTurnipCellW), h = static_cast<float>(kTurnipCellH);
  // The pivot's height counts from the bottom and rows count from the top, hence 1 - 0.25: ground
  // is (30, 60) in the 60 by 80 cell. Every frame is placed from this point, which keeps the
  // turnip from jumping as frames change.
  const Vector2 ground{w * 0.5f, h * (1.f - kTurnipPivot.y)};  // the tile's middle
  const float k = kGrow;
  switch (index) {
    case kSeedFrame:
      p.FillEllipse(ground.x, ground.y - 2.f, 11.f, 5.f, kSoilDark);
      p.FillEllipse(ground.x, ground.y - 4.f, 4.5f, 3.f, Color::FromBytes(240, 220, 150));
      break;
    // Sprout and young turnip each have a drooping frame and an upright one; only the droop, the
    // size and the number of leaves set them apart.
    case kSproutFrame: PaintLeaves(p, ground, 2, 13.f * k, 0.7f, kLeaf, kLeafDark); break;
    case kSproutUpFrame: PaintLeaves(p, ground, 3, 15.f * k, 0.f, kLeaf, kLeafDark); break;
    case kYoungFrame:
      PaintLeaves(p, ground + Vector2{0.f, -3.f}, 4, 20.f * k, 0.6f, kLeaf, kLeafDark);
      PaintRoot(p, ground + Vector2{0.f, 1.f}, 6.f * k, false);
      break;
    case kYoungUpFrame:
      PaintLeaves(p, ground + Vector2{0.f, -4.f}, 4, 23.f * k, 0.f, kLeaf, kLeafDark);
      PaintRoot(p, ground, 7.f * k, false);
      break;
    case kGrownFrame:
      // Leaves are painted before the root in every frame that has both, so the root hides where
      // they join. At this scale the leaves are 36.4 pixels long and the root's radius is 14.
      PaintLeaves(p, ground + Vector2{0.f, -10.f}, 5, 26.f * k, 0.f, kLeaf, kLeafDark);
      PaintRoot(p, ground + Vector2{0.f, -4.f}, 10.f * k, false);
      break;
    // Dead frames use full droop and the dry colours.
    case kDeadSproutFrame: PaintLeaves(p, ground, 3, 13.f * k, 1.f, kDry, kDryDark); break;
    case kDeadYoungFrame:
      PaintLeaves(p, ground + Vector2{0.f, -2.f}, 4, 20.f * k, 1.f, kDry, kDryDark);
      p.FillCircle(ground.x, ground.y + 1.f, 6.f * k, Color::FromBytes(170, 150, 120));
      break;
    case kPulledFrame:
      PaintLeaves(p, ground + Vector2{0.f, -22.f}, 5, 20.f * k, 0.1f, kLeaf, kLeafDark);
      // The centre is at row 50 and the radius is 14, so the tip ends at 50 + 1.7 * 14 = 73.8,
      // just inside the cell's 80 rows. A larger kGrow or a lower centre would soon cut it off.
      PaintRoot(p, ground + Vector2{0.f, -10.f}, 10.f * k, true);
      break;
    // An index outside the known frames leaves its cell empty.
    default: break;
  }
}

void PaintTurnipGlow(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  // White again so that it takes the flash's tint, fading from solid in the middle to a fifth at
  // the rim.
  p.FillEllipse(w * 0.5f, h * 0.5f, w * 0.45f, h * 0.4f,
                Paint::Radial({w * 0.5f, h * 0.5f}, w * 0.45f, Color::white(), Color(1.f, 1.f, 1.f, 0.2f)));
}

void PaintFarmerFrame(Painter& p, int index) {
  const float w = static_cast<float>(kFarmerCellW), h = static_cast<float>(kFarmerCellH);
  const float cx = w * 0.5f;
  const Color skin = Color::FromBytes(246, 200, 160), overalls = Color::FromBytes(138, 100, 62);
  const Color shirt = Color::FromBytes(64, 150, 84), boot = Color::FromBytes(80, 50, 30);
  const Color straw = Color::FromBytes(236, 200, 90), strawDark = Color::FromBytes(180, 140, 50);
  // Legs: apart and together through the four steps of a walk.
  const float swing = index == 0 ? 0.f : (index % 2 == 1 ? 7.f : -7.f) * (index > 2 ? -1.f : 1.f);
  const float hip = h * 0.64f, foot = h - 5.f;
  // Swing is 7, -7, -7 and 7 for frames 1 to 4, and 0 when standing. At 7 the feet are 11 pixels
  // either side of the middle; at -7 they cross to 3 pixels either side, so the stride opens and
  // closes.
  p.StrokeLine({cx - 4.f, hip}, {cx - 4.f - swing, foot}, 7.f, overalls);
  p.StrokeLine({cx + 4.f, hip}, {cx + 4.f + swing, foot}, 7.f, overalls);
  // Boots sit 2 pixels ahead of the feet, toward the right, which is the way the farmhand faces.
  p.FillEllipse(cx - 4.f - swing + 2.f, foot + 1.f, 6.f, 3.5f, boot);
  p.FillEllipse(cx + 4.f + swing + 2.f, foot + 1.f, 6.f, 3.5f, boot);
  // Body: a green shirt under brown dungarees, arms reaching forward (the farmhand faces right).
  p.FillRoundRect(cx - 11.f, h * 0.34f, 22.f, h * 0.34f, 6.f, shirt);
  // Covers the lower shirt. The straps and the arm come afterwards so that they lie on top.
  p.FillRoundRect(cx - 10.f, h * 0.44f, 20.f, h * 0.24f, 4.f, overalls);
  p.StrokeLine({cx - 7.f, h * 0.36f}, {cx - 7.f, h * 0.46f}, 3.f, overalls);
  p.StrokeLine({cx + 7.f, h * 0.36f}, {cx + 7.f, h * 0.46f}, 3.f, overalls);
  p.StrokeLine({cx + 6.f, h * 0.4f}, {cx + 16.f, h * 0.52f}, 5.f, shirt);
  p.FillCircle(cx + 17.f, h * 0.53f, 3.f, skin);
  // Head under a wide straw hat, looking right.
  p.FillCircle(cx + 1.f, h * 0.25f, 9.f, skin);
  p.FillCircle(cx + 5.f, h * 0.24f, 1.4f, kInk);
  p.FillCircle(cx + 10.f, h * 0.27f, 2.f, Color::FromBytes(236, 170, 130));
  // The hat is painted after the head and hides its top; the brim's outline comes last, so it also
  // crosses the crown and the band.
  p.FillEllipse(cx + 1.f, h * 0.17f, 17.f, 4.f, straw);
  p.FillRoundRect(cx - 8.f, h * 0.06f, 18.f, 9.f, 4.f, straw);
  p.FillRect(cx - 8.f, h * 0.13f, 18.f, 2.f, Color::FromBytes(200, 60, 40));
  p.StrokeEllipse(cx + 1.f, h * 0.17f, 17.f, 4.f, 1.f, strawDark);
}

// Drawn facing right, the outward direction; DriveTruck mirrors it for the way back. Most parts
// are fractions of the picture's size, but the small details are in pixels and do not scale with
// it.
void PaintTruck(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const Color red = Color::FromBytes(214, 40, 40), redDark = Color::FromBytes(150, 20, 24);
  // The open bed at the back (left) and the cab at the front (right).
  p.FillRoundRect(4.f, h * 0.38f, w * 0.62f, h * 0.34f, 3.f, red);
  p.FillRect(4.f, h * 0.38f, w * 0.62f, 4.f, redDark);
  // The cab starts at 0.6 of the width while the bed ends a little past 0.62, and this overlap
  // leaves no gap between them.
  p.FillRoundRect(w * 0.6f, h * 0.12f, w * 0.26f, h * 0.6f, 6.f, red);
  p.FillRoundRect(w * 0.6f + 4.f, h * 0.18f, w * 0.17f, h * 0.2f, 3.f, Color::FromBytes(180, 226, 250));
  p.FillRoundRect(w * 0.84f, h * 0.4f, w * 0.14f, h * 0.32f, 4.f, red);
  p.FillRect(w * 0.95f, h * 0.46f, 4.f, 6.f, Color::FromBytes(255, 236, 120));
  p.StrokeLine({4.f, h * 0.72f}, {w - 2.f, h * 0.72f}, 3.f, redDark);
  // Wheels are painted over the body's lower edge. In a picture 64 pixels high they reach down to
  // about row 59, which is the truck's lowest point.
  for (const float x : {w * 0.22f, w * 0.8f}) {
    p.FillCircle(x, h * 0.76f, h * 0.16f, Color::FromBytes(40, 40, 44));
    p.FillCircle(x, h * 0.76f, h * 0.07f, Color::FromBytes(190, 190, 200));
  }
}

// The two layers of the truck's sound both last 0.6 seconds so that they come round together when
// PlayLoop repeats them. In the splash, the noise grows duller as its low-pass falls from 5000 to
// 700, over a short tone that drops in pitch.
void RegisterSounds() {
  using namespace synth;
  // An old engine idling along: a low buzz with a rattle, made to loop.
  RegisterSound("truck",
                SoundRecipe()
                    .Add(Tone{.wave = Wave::Square, .startHz = 58.f, .duration = 0.6f, .volume = 0.35f, .duty = 0.3f,
                              .vibratoHz = 9.f, .vibratoSemitones = 0.6f, .envelope = {.attack = 0.01f, .release = 0.01f}})
                    .Add(Noise{.duration = 0.6f, .volume = 0.15f, .lowPassHz = 500.f, .seed = 5,
                               .envelope = {.attack = 0.01f, .release = 0.01f}}));
  // A splash from the watering can.
  RegisterSound("waterplant",
                SoundRecipe()
                    .Add(Noise{.duration = 0.35f, .volume = 0.5f, .lowPassHz = 5000.f, .lowPassEndHz = 700.f, .highPassHz = 400.f,
                               .seed = 3, .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.5f, .release = 0.12f}})
                    .Add(Tone{.wave = Wave::Sine, .startHz = 900.f, .endHz = 400.f, .duration = 0.12f, .volume = 0.2f}));
}

}  // namespace

// RunOnce lets several callers ask for the art without registering it twice.
void RegisterTurnipFarmerArt() {
  RunOnce([] {
    RegisterGameSharedContent();
    RegisterPaintedSprite(kBackground, Px(kScreenWidth), Px(kScreenHeight), {0.5f, 0.5f}, kPpu, PaintBackground);
    RegisterPaintedSprite(kSoil, Px(kTileSize.x), Px(kTileSize.y), {0.5f, 0.5f}, kPpu, PaintSoil);
    // Six pixels larger than the soil each way, so the glow shows as a rim of about 3 pixels
    // around the mound.
    RegisterPaintedSprite(kSoilFlash, Px(kTileSize.x) + 6, Px(kTileSize.y) + 6, {0.5f, 0.5f}, kPpu, PaintGlow);
    // A pivot at 0.45 puts the glow's middle 4 pixels above the pivot point, as 0.05 of 80 is 4.
    RegisterPaintedSprite(kTurnipFlash, kTurnipCellW, kTurnipCellH, {0.5f, 0.45f}, kPpu, PaintTurnipGlow);
    // The painter is called with a frame index, so the frame constants, the cases in
    // PaintTurnipFrame and kTurnipFrameCount have to stay in step.
    RegisterPaintedSheet(std::string(kTurnipSheet) + "/Turnip", kTurnipCellW, kTurnipCellH, kTurnipFrameCount, kTurnipPivot, kPpu,
                         PaintTurnipFrame);
    RegisterPaintedSheet(std::string(kFarmerSheet) + "/Farmer", kFarmerCellW, kFarmerCellH, kFarmerFrameCount, {0.5f, 0.5f}, kPpu,
                         PaintFarmerFrame);
    RegisterPaintedSprite(kTruck, 120, 64, {0.5f, 0.5f}, kPpu, PaintTruck);
    // White so that ShowIndicator can colour it blue and later red, and kept apart from the back
    // so that its fill can shrink while the rim stays whole.
    RegisterPaintedSprite(kClockFace, kClockPx, kClockPx, {0.5f, 0.5f}, kPpu, [](Painter& p) {
      p.FillCircle(36.f, 36.f, 32.f, Color::white());
    });
    RegisterPaintedSprite(kClockBack, kClockPx, kClockPx, {0.5f, 0.5f}, kPpu, [](Painter& p) {
      p.FillCircle(36.f, 36.f, 35.f, Color::FromBytes(40, 44, 60));
      // A stroke 3 wide around radius 33.5 covers 32 to 35, so the rim begins where the face ends.
      p.StrokeCircle(36.f, 36.f, 33.5f, 3.f, Color::white());
    });
    RegisterSounds();
  });
}

}  // namespace qv::turnip
