/*
 * Paints the shared pictures in code and registers them, along with prefabs and synthesised
 * sounds, under paths that are later loaded by name. A picture goes from a Painter recipe to raw
 * RGBA bytes, has its captions blended on, and ends as a texture inside a Sprite; prizes and
 * cartridges both take that route through RegisterCaptionedSprite. A prize's prefab loads its
 * sprite by the path the sprite was registered under, so the two must stay in step.
 * RegisterGameSharedContent runs the whole set once, while a cartridge's colour comes from its
 * title's place in the catalogue.
 */
#include "core/game/game_content.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/catalogue/utilities.h"
#include "core/game/game_template.h"
#include "engine/audio/synth.h"
#include "engine/core/run_once.h"
#include "engine/resources/made_ahead.h"
#include "engine/paint/painted_sprite.h"
#include "engine/paint/painter.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/text/text_raster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"

namespace qv {

namespace {

constexpr int kPrizePixels = 64;
// 64 pixels over 0.8 units gives 80 pixels per unit, so a prize's picture is exactly
// kPrizeDiameter wide on screen.
constexpr float kPrizePixelsPerUnit = kPrizePixels / kPrizeDiameter;
constexpr std::string_view kTextColStr = "#535353";

// Blends white-on-clear text coverage, tinted, onto straight-alpha RGBA pixels, centred at `centre`.
void DrawTextOnto(std::vector<uint8_t>& rgba, int width, int height, std::string_view text, const TextStyle& style,
                  Vector2 centre, Color colour) {
  const auto run = RasteriseText(text, style);
  // Text that yields no texture leaves the picture as it was.
  if (!run || !run->texture) return;
  const Texture& t = *run->texture;
  // Rounds to whole pixels so the glyphs are copied without resampling: a 21-pixel-wide text
  // centred at 32 starts at 21.5, which rounds to 22.
  const int x0 = static_cast<int>(std::lround(centre.x - 0.5f * static_cast<float>(t.width())));
  const int y0 = static_cast<int>(std::lround(centre.y - 0.5f * static_cast<float>(t.height())));
  const uint8_t* src = t.pixels();
  for (int y = 0; y < t.height(); ++y) {
    const int dy = y0 + y;
    // Rows and columns that fall outside the picture are skipped, so an oversized caption is
    // clipped instead of writing past the buffer.
    if (dy < 0 || dy >= height) continue;
    for (int x = 0; x < t.width(); ++x) {
      const int dx = x0 + x;
      if (dx < 0 || dx >= width) continue;
      // Only the alpha byte of the text's pixels is read; the hue comes wholly from `colour`,
      // whose own alpha scales the coverage.
      const float a = static_cast<float>(src[(y * t.width() + x) * 4 + 3]) / 255.f * colour.a;
      if (a <= 0.f) continue;
      uint8_t* d = &rgba[static_cast<size_t>(dy * width + dx) * 4];
      const float da = static_cast<float>(d[3]) / 255.f;
      const float outA = a + da * (1.f - a);
      const float c[3] = {colour.r, colour.g, colour.b};
      for (int i = 0; i < 3; ++i) {
        const float dc = static_cast<float>(d[i]) / 255.f;
        // The division by outA keeps the result in straight alpha. White at half coverage over
        // opaque black gives outA = 1 and out = 0.5, stored as 128; over a clear pixel the text
        // keeps its full colour and only alpha drops.
        const float out = outA > 0.f ? (c[i] * a + dc * da * (1.f - a)) / outA : 0.f;
        d[i] = static_cast<uint8_t>(std::lround(std::clamp(out, 0.f, 1.f) * 255.f));
      }
      d[3] = static_cast<uint8_t>(std::lround(std::clamp(outA, 0.f, 1.f) * 255.f));
    }
  }
}

struct Caption {
  std::string text;
  TextStyle style;
  Vector2 centre;
  Color colour;
  /// Shrinks the size until no word has to be broken across lines.
  bool fitWords = false;
};

constexpr int kSmallestCaption = 8;

// Tries sizes downwards one pixel at a time until the widest word fits wrapWidth. Whole lines may
// still wrap; only single words are measured.
TextStyle FitWords(const std::string& text, TextStyle style) {
  if (style.wrapWidth <= 0) return style;
  for (; style.pixelSize > kSmallestCaption; --style.pixelSize) {
    TextStyle one = style;
    // Wrapping is switched off for measuring, otherwise a long word would be broken and its
    // reported width would look as if it fitted.
    one.wrapWidth = 0;
    bool fits = true;
    size_t start = 0;
    while (fits && start <= text.size()) {
      size_t end = text.find(' ', start);
      if (end == std::string::npos) end = text.size();
      // An empty piece, from doubled or trailing spaces, is not measured.
      if (end > start && LayoutText(std::string_view(text).substr(start, end - start), one).width > style.wrapWidth)
        fits = false;
      start = end + 1;
    }
    if (fits) break;
  }
  // When no larger size fits, this is kSmallestCaption, which is returned without being measured.
  return style;
}

// A sprite painted by `recipe` with captions written over it.
void RegisterCaptionedSprite(const std::string& path, int width, int height, float pixelsPerUnit, PaintRecipe recipe,
                             std::vector<Caption> captions) {
  // The part after the last slash. Without a slash, npos + 1 wraps to 0 and the whole path is the
  // name.
  const std::string name = path.substr(path.rfind('/') + 1);
  // The picture can be painted ahead; the captions are written here (text is the frame thread's).
  MadeAhead::Making picture = [width, height, recipe] {
    Painter p(width, height);
    recipe(p);
    return p.ToRgba();
  };
  MadeAhead::Register(path, "", picture, static_cast<size_t>(width) * static_cast<size_t>(height));
  // Captures by copy, because the factory can run after this function's arguments are gone.
  Resources::Register<Sprite>(path, Resources::Factory<Sprite>([=] {
                                std::vector<uint8_t> rgba = MadeAhead::Take(path, picture);
                                // Captions are blended in list order, so a later one lies over an
                                // earlier one.
                                for (const Caption& c : captions)
                                  DrawTextOnto(rgba, width, height, c.text, c.fitWords ? FitWords(c.text, c.style) : c.style,
                                               c.centre, c.colour);
                                auto texture = std::make_shared<Texture>(width, height, std::move(rgba));
                                texture->name = name;
                                return std::make_unique<Sprite>(name, texture, SpriteRect{}, Vector2{0.5f, 0.5f},
                                                                pixelsPerUnit);
                              }));
}


// Takes h in turns, not degrees, and expects it not to be negative; h = 1 wraps to red. For h =
// 11/30, s = 0.65, v = 0.7: hp is 2.2, c is 0.455, x is 0.091 and m is 0.245, giving about (0.245,
// 0.7, 0.336), a green.
Color FromHsv(float h, float s, float v) {
  const float c = v * s;
  const float hp = std::fmod(h * 6.f, 6.f);
  const float x = c * (1.f - std::fabs(std::fmod(hp, 2.f) - 1.f));
  float r = 0, g = 0, b = 0;
  if (hp < 1) r = c, g = x;
  else if (hp < 2) r = x, g = c;
  else if (hp < 3) g = c, b = x;
  else if (hp < 4) g = x, b = c;
  else if (hp < 5) r = x, b = c;
  else r = c, b = x;
  const float m = v - c;
  return {r + m, g + m, b + m, 1.f};
}

// Returns points * 2 corners, alternating between the outer and inner radius. The first sits at
// -90 degrees, which is straight up because y grows downwards in the painter; with five points
// each step is 36 degrees.
std::vector<Vector2> Star(float cx, float cy, float outer, float inner, int points) {
  std::vector<Vector2> out;
  constexpr float kPi = 3.14159265f;
  for (int i = 0; i < points * 2; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    const float a = -kPi / 2.f + static_cast<float>(i) * kPi / static_cast<float>(points);
    out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return out;
}

// ---- Prize pictures (64 x 64 pixels).

void PaintCoin(Painter& p) {
  const Color gold = Color::FromBytes(255, 200, 40);
  // The gradient's centre lies up and left of the coin's own, so the light seems to come from
  // there.
  p.FillCircle(32, 32, 29, Paint::Radial({26, 24}, 34, Lighter(gold, 0.45f), Darker(gold, 0.8f)));
  p.StrokeCircle(32, 32, 29, 3.5f, Darker(gold, 0.6f));
  p.StrokeCircle(32, 32, 21, 2.f, Darker(gold, 0.75f));
  p.FillRoundRect(28, 17, 8, 30, 4, Lighter(gold, 0.7f));
}

void PaintPrizeHeart(Painter& p) {
  const Color red = Color::FromBytes(232, 40, 60);
  // The triangle's top corners lie just inside the lobes: at y = 29 the left lobe's edge is at
  // about x = 7.9 and baseLeft is 8.5. Moving them outwards would make corners stick out of the
  // heart.
  PaintHeart(p, {.leftLobe = {21, 24},
                 .rightLobe = {43, 24},
                 .lobeRadius = 14,
                 .baseY = 29,
                 .baseLeft = 8.5f,
                 .baseRight = 55.5f,
                 .tip = {32, 57},
                 .colour = red,
                 .outlineWidth = 2.5f,
                 .outlineColour = Darker(red, 0.5f),
                 .shine = Lighter(red, 0.6f),
                 .shineAt = {19, 20},
                 .shineRadii = {5, 4}});
}

void PaintClock(Painter& p) {
  const Color blue = Color::FromBytes(90, 170, 240);
  p.FillCircle(32, 34, 27, Color::white());
  p.StrokeCircle(32, 34, 27, 5, blue);
  p.FillRoundRect(26, 1, 12, 6, 2, blue);
  // Twelve hour dots, 30 degrees apart, on a circle of radius 19 inside the rim.
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 6.f;
    p.FillCircle(32 + 19 * std::cos(a), 34 + 19 * std::sin(a), 1.6f, Darker(blue, 0.6f));
  }
  p.StrokeLine({32, 34}, {32, 18}, 3.5f, Color::FromBytes(40, 40, 40));
  // The shorter hand points about 29 degrees below the horizontal, so the clock reads four.
  p.StrokeLine({32, 34}, {43, 40}, 3.f, Color::FromBytes(40, 40, 40));
  p.FillCircle(32, 34, 3, Color::FromBytes(230, 57, 70));
}

void PaintStar(Painter& p) {
  const Color yellow = Color::barYellow();
  p.FillPolygon(Star(32, 34, 30, 14, 5), Paint::Radial({32, 30}, 30, Lighter(yellow, 0.5f), yellow));
  // Outline is given no shape and works on what is already painted, so it has to follow the fill.
  p.Outline(2.5f, Color::FromBytes(200, 120, 0));
}

void PaintCoinBag(Painter& p) {
  const Color sack = Color::FromBytes(176, 120, 64);
  p.FillEllipse(32, 42, 24, 19, sack);
  p.FillPolygon({{22, 26}, {42, 26}, {37, 16}, {27, 16}}, sack);
  p.FillPolygon({{20, 10}, {44, 10}, {38, 17}, {26, 17}}, Lighter(sack, 0.2f));
  p.StrokeLine({25, 19}, {39, 19}, 3.5f, Color::FromBytes(120, 60, 20));
  p.FillCircle(32, 44, 10, Color::FromBytes(255, 200, 40));
  p.StrokeCircle(32, 44, 10, 2, Color::FromBytes(200, 140, 20));
  p.FillRoundRect(30, 38, 4, 12, 2, Color::FromBytes(255, 236, 150));
  p.Outline(2.f, Darker(sack, 0.45f));
}

// Registers the sprite and the prefab under the same last name. The prefab's builder keeps only
// the sprite's path and loads the picture when it is run.
void RegisterPrize(const std::string& name, PaintRecipe recipe, std::vector<Caption> captions = {}) {
  const std::string sprite = "Sprites/Powerups/" + name;
  RegisterCaptionedSprite(sprite, kPrizePixels, kPrizePixels, kPrizePixelsPerUnit, std::move(recipe),
                          std::move(captions));
  RegisterPrefab("Prefabs/Powerups/" + name, [sprite](GameObject& root) {
    root.tag = "Powerup";
    root.AddComponent<SpriteRenderer>()->sprite = Resources::Load<Sprite>(sprite);
    auto* trigger = root.AddComponent<CircleCollider2D>();
    // At 0.36 units the trigger is slightly smaller than the picture's half width of 0.4, and
    // close to the coin's painted radius of 29 / 80 = 0.3625.
    trigger->radius = kPrizeTriggerRadius;
    trigger->isTrigger = true;
  });
}

// ---- Cartridges.

constexpr float kCartW = kCartridgePixelWidth;
constexpr float kCartH = kCartridgePixelHeight;
// The label is 100 pixels wide with equal margins of 14, and covers y from 18 to 118. The band,
// lock, ridges and captions are all placed from these values, so they move with it.
constexpr float kLabelX = 14, kLabelY = 18, kLabelW = kCartW - 28, kLabelH = 100;

void PaintCartridge(Painter& p, Color body, bool locked) {
  const Color rim = Darker(body, 0.55f);
  // The shell, with the top corners cut like a cartridge's.
  p.FillPolygon({{10, 3}, {kCartW - 10, 3}, {kCartW - 3, 10}, {kCartW - 3, kCartH - 3}, {3, kCartH - 3}, {3, 10}},
                Paint::Linear({0, 0}, {kCartW, kCartH}, Lighter(body, 0.25f), Darker(body, 0.85f)));
  // Uses the same six corners as the fill above; a change to one list must be made in the other.
  p.StrokePolyline({{10, 3}, {kCartW - 10, 3}, {kCartW - 3, 10}, {kCartW - 3, kCartH - 3}, {3, kCartH - 3}, {3, 10}},
                   3.f, rim, true);
  // Grip ridges along the bottom.
  for (int i = 0; i < 4; ++i) {
    // The ridges land at y = 130, 136, 142 and 148, between the label's end at 118 and the shell's
    // bottom at 157.
    const float y = kLabelY + kLabelH + 12 + static_cast<float>(i) * 6.f;
    p.StrokeLine({24, y}, {kCartW - 24, y}, 2.5f, rim, LineCap::Round);
  }
  // The label: a cream card with a coloured band.
  p.FillRoundRect(kLabelX, kLabelY, kLabelW, kLabelH, 6, Color::FromBytes(255, 248, 228));
  p.FillRoundRect(kLabelX, kLabelY, kLabelW, 16, 6, Lighter(body, 0.35f));
  // Squares off the band's lower corners, so only its top corners follow the card's rounding.
  p.FillRect(kLabelX, kLabelY + 10, kLabelW, 6, Lighter(body, 0.35f));
  p.StrokeRoundRect(kLabelX, kLabelY, kLabelW, kLabelH, 6, 2.f, rim);
  if (locked) {
    const Color lock = Color::FromBytes(90, 90, 90);
    p.StrokeRoundRect(kCartW / 2 - 11, kLabelY + 34, 22, 26, 10, 5, lock);
    // Painted after the shackle to cover its lower part, which leaves an arch above the lock's
    // body.
    p.FillRoundRect(kCartW / 2 - 17, kLabelY + 50, 34, 28, 4, lock);
    p.FillCircle(kCartW / 2, kLabelY + 62, 4, Color::FromBytes(255, 248, 228));
  }
}

// For a locked cartridge the title only names the sprite's path; the card shows a fixed word and
// the body is grey.
void RegisterCartridge(const std::string& title, bool locked) {
  TextStyle style;
  style.font = FontStyle::Bold;
  style.align = HorizontalAlign::Center;
  style.pixelSize = 18;
  // 92 pixels, which leaves 4 on each side of the label.
  style.wrapWidth = static_cast<int>(kLabelW) - 8;
  std::vector<Caption> captions;
  const Color ink = Color::FromBytes(60, 50, 50);
  if (locked) {
    style.pixelSize = 14;
    // Centred at y = 106, below the lock, whose body ends at 96.
    captions.push_back({"LOCKED", style, {kCartW / 2, kLabelY + kLabelH - 12}, ink});
  } else {
    // Centred in the card below the 16-pixel band, at y = 76. The final `true` turns on fitWords,
    // so a title with a long word gets a smaller size than 18.
    captions.push_back({title, style, {kCartW / 2, kLabelY + 16 + (kLabelH - 16) / 2}, ink, true});
  }
  TextStyle brand;
  brand.font = FontStyle::Bold;
  brand.pixelSize = 10;
  captions.push_back({"QUADVISION", brand, {kCartW / 2, kLabelY + 8}, Color::white()});
  const Color body = locked ? Color::FromBytes(150, 150, 150) : CartridgeColour(title);
  RegisterCaptionedSprite("Sprites/Cartridges/" + title, kCartridgePixelWidth, kCartridgePixelHeight,
                          kCartridgePixelsPerUnit, [body, locked](Painter& p) { PaintCartridge(p, body, locked); },
                          std::move(captions));
}

}  // namespace

Color CartridgeColour(std::string_view title) {
  const auto games = Utilities::overallGameInfo();
  for (size_t i = 0; i < games.size(); ++i) {
    if (games[i].GetTitle() != title) continue;
    // Neighbours in the catalogue get hues far apart: step by 11/30 of the wheel.
    const float hue = std::fmod(static_cast<float>(i) * 11.f / 30.f, 1.f);
    const float value = i % 2 == 0 ? 0.85f : 0.7f;
    return FromHsv(hue, 0.65f, value);
  }
  // A title the catalogue doesn't hold gets the same grey as the locked cartridge.
  return Color::FromBytes(150, 150, 150);
}

void RegisterPrizeTemplates() {
  TextStyle x2;
  x2.font = FontStyle::Bold;
  x2.pixelSize = 17;
  RegisterPrize("Coin", PaintCoin);
  RegisterPrize("Life", PaintPrizeHeart);
  RegisterPrize("Slow", PaintClock);
  // The caption sits at y = 37, a little below the star's centre at 34, where the body is broad
  // enough to carry it.
  RegisterPrize("Points", PaintStar, {{"x2", x2, {32, 37}, Color::FromBytes(170, 60, 0)}});
  RegisterPrize("CoinBag", PaintCoinBag);
}

// The root label is the dark text and its child "Fill" the light copy on top. Game::ShowPointText
// finds the child by that name and writes the same words to both, so renaming it would leave the
// copy empty.
void RegisterScoreText() {
  constexpr Vector2 kSize{320.f, 90.f};
  constexpr int kFont = 46;
  constexpr float kShadow = 5.f;
  RegisterPrefab("Prefabs/ScoreText", [kSize](GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->sizeDelta = kSize;
    auto* text = root.AddComponent<Text>();
    text->fontSize = kFont;
    text->bold = true;
    text->alignment = TextAnchor::MiddleCenter;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->color = HtmlColor(kTextColStr);
    text->raycastTarget = false;
    // Shifted 5 units left and up, so the root's dark text shows as a shadow at the lower right.
    Text* fill = CreateText("Fill", &root, UiRect::Centered({-kShadow, kShadow}, kSize), "", kFont, Color::white(),
                            TextAnchor::MiddleCenter, FontStyle::Bold);
    fill->horizontalOverflow = HorizontalWrapMode::Overflow;
    fill->raycastTarget = false;
  });
}

void RegisterCartridgeSprites() {
  // Registering a path again frees the sprite loaded from it, which the pages' pictures still show.
  RunOnce([] {
    for (const auto& info : Utilities::overallGameInfo()) RegisterCartridge(info.GetTitle(), false);
    // Shares the path prefix with the titles, so a catalogue title spelt "Locked" would take the
    // same path.
    RegisterCartridge("Locked", true);
  });
}

void RegisterGameSounds() {
  using namespace synth;
  RegisterSound("blip", SoundRecipe().Add(Tone{.wave = Wave::Square, .startHz = 880.f, .duration = 0.07f,
                                               .volume = 0.4f, .duty = 0.25f}));
  // The bat-and-ball games' paddle.
  RegisterSound("ping", SoundRecipe().Add(Tone{.wave = Wave::Square, .startHz = 1180.f, .duration = 0.07f,
                                               .volume = 0.35f, .duty = 0.3f,
                                               .envelope = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.3f}}));
  // Rises one octave, from 660 to 1320 Hz.
  RegisterSound("go", SoundRecipe().Add(Tone{.wave = Wave::Square, .startHz = 660.f, .endHz = 1320.f,
                                             .duration = 0.28f, .volume = 0.4f}));
  RegisterSound("newgame", SoundRecipe().Add(Notes{.pattern = "C5 E5 G5 C6 -", .wave = Wave::Triangle,
                                                   .stepSeconds = 0.07f, .volume = 0.6f}));
  // Four steps of 0.1 s last 0.4 s, within the roughly 0.67 s that Game::TimerWarning pulses. The
  // capital W matters, as that routine asks for the sound by this spelling.
  RegisterSound("Warning", SoundRecipe().Add(Notes{.pattern = "A5 E5 A5 E5", .wave = Wave::Square,
                                                   .stepSeconds = 0.1f, .volume = 0.35f}));
  // Two layers: a saw falling two octaves, and a short low-passed noise burst that gives it
  // weight.
  RegisterSound("lostlife", SoundRecipe()
                                .Add(Tone{.wave = Wave::Saw, .startHz = 440.f, .endHz = 110.f, .duration = 0.45f,
                                          .volume = 0.4f})
                                .Add(Noise{.duration = 0.15f, .volume = 0.2f, .lowPassHz = 1200.f}));
  RegisterSound("coinspawn", SoundRecipe().Add(Notes{.pattern = "E6 B6 -", .wave = Wave::Triangle,
                                                     .stepSeconds = 0.06f, .volume = 0.5f}));
  RegisterSound("powerup", SoundRecipe().Add(Tone{.wave = Wave::Square, .startHz = 300.f, .endHz = 1200.f,
                                                  .duration = 0.35f, .volume = 0.35f, .duty = 0.3f,
                                                  .vibratoHz = 12.f, .vibratoSemitones = 0.6f}));
  RegisterSound("gameloaded", SoundRecipe().Add(Notes{.pattern = "G4 C5 E5 G5 - C6 - -", .wave = Wave::Square,
                                                      .stepSeconds = 0.07f, .volume = 0.4f, .duty = 0.25f}));
}

void RegisterGameSharedContent() {
  // The prize, score text and sound functions have no guard of their own, so this one is what
  // keeps repeated calls from registering them again.
  RunOnce([] {
    RegisterSkeletonSprites();
    RegisterPrizeTemplates();
    RegisterScoreText();
    RegisterCartridgeSprites();
    RegisterGameSounds();
  });
}

// The lobes and the triangle overlap and share one colour, so no seam shows between them. The
// outline comes last, once they form a single shape.
void PaintHeart(Painter& p, const HeartShape& heart) {
  p.FillCircle(heart.leftLobe.x, heart.leftLobe.y, heart.lobeRadius, heart.colour);
  p.FillCircle(heart.rightLobe.x, heart.rightLobe.y, heart.lobeRadius, heart.colour);
  p.FillPolygon({{heart.baseLeft, heart.baseY}, {heart.baseRight, heart.baseY}, heart.tip}, heart.colour);
  // Without a shine colour, shineAt and shineRadii are ignored.
  if (heart.shine) p.FillEllipse(heart.shineAt.x, heart.shineAt.y, heart.shineRadii.x, heart.shineRadii.y, *heart.shine);
  p.Outline(heart.outlineWidth, heart.outlineColour);
}

}  // namespace qv
