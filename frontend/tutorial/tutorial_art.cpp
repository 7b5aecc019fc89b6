/*
 * Paints the tutorial's pictures from plain shapes and registered sprites. Each page function
 * composes one picture on a Board from shared helpers: television sets with a small scene on the
 * screen, hearts, tapping hands, arrows and the play screen's display. The kPages table ties page
 * numbers to these functions, and both registration and direct painting go through it. Layers land
 * in the order of the calls, so grounds come first and hands and step numbers late. The shared,
 * play-screen and overlay art is registered before the pages, since they stamp its sprites.
 */
#include "frontend/tutorial/tutorial_art.h"

#include <array>
#include <memory>
#include <optional>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/catalogue/utilities.h"
#include "core/game/game_content.h"
#include "core/overlay/overlay_art.h"
#include "core/scenes/play_art.h"
#include "engine/core/run_once.h"
#include "engine/paint/painted_sprite.h"
#include "engine/paint/painter.h"
#include "engine/render/sprite.h"
#include "frontend/tutorial/tutorial_board.h"

namespace qv {

namespace {

constexpr int kPictureW = static_cast<int>(kTutorialPictureSize.x);
constexpr int kPictureH = static_cast<int>(kTutorialPictureSize.y);
constexpr float kPi = 3.14159265f;
// The play screen's own proportions: a television set around a screen of 9.6 x 7.2 units.
constexpr float kSetAspect = 8.1f / 10.5f;
// For a set 210 wide these ratios give a height of 162 and a screen of 192 by 144, which keeps the
// game's 4 to 3 shape.
constexpr float kScreenOfSetW = 9.6f / 10.5f;
constexpr float kScreenOfSetH = 7.2f / 8.1f;
// The picture of the whole play screen is the play screen at this scale.
constexpr float kPlayScale = kTutorialPictureSize.x / 1334.f;

// The colours of the play screen.
const Color kBackdrop = Color::FromBytes(24, 20, 36);
const Color kHudButton = Color::FromBytes(70, 62, 96);
const Color kSwitchFill = Color::FromBytes(90, 200, 255);
const Color kBarBack = Color::FromBytes(20, 18, 30);
const Color kHighlight = Color::FromBytes(255, 230, 60);
const Color kLightBlue = Color::FromBytes(168, 246, 239);
const Color kInk = Color::FromBytes(60, 52, 58);
const Color kHeartRed = Color::FromBytes(232, 40, 60);
const Color kWarningRed = Color::FromBytes(230, 57, 70);
const Color kSkin = Color::FromBytes(255, 214, 170);

// A rectangle in the picture's pixels, held by its top left corner, with y growing downwards. at()
// takes fractions of the box, so a mark stays on the same spot of a screen whatever the set's
// size: at(0.5, 0.5) is the centre.
struct Box {
  float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
  Vector2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
  Vector2 at(float fx, float fy) const { return {x + w * fx, y + h * fy}; }
};

Box Centred(Vector2 c, float w, float h) { return {c.x - w * 0.5f, c.y - h * 0.5f, w, h}; }
Box Grown(const Box& b, float by) { return {b.x - by, b.y - by, b.w + 2 * by, b.h + 2 * by}; }

/// Paints within `area` only, in the picture's pixels.
void DrawIn(Board& b, const Box& area, const std::function<void(Pen&)>& recipe) {
  b.Draw({area.x, area.y}, {area.w, area.h}, recipe);
}

Board::Writing Words(int size, Color face = Color::white(), int wrap = 0) {
  return {.size = size, .face = face, .shadow = Color(0.f, 0.f, 0.f, 0.75f), .shadowOffset = 2.f, .wrapWidth = wrap};
}

// ---- The mini-games on the screens, each painted in its screen's own pixels.

enum class Scene { Archery, Fishing, ColourMatch, Crossing, Loading, Instructions, GameOver };

// Sizes are fractions of the painter's width and height, so the same scene fits a small screen and
// a large one. Later shapes cover earlier ones: the grass hides the lower part of the hill, and
// the target hides the tops of its legs.
void PaintArchery(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRect(0, 0, w, h * 0.6f, Paint::Linear({0, 0}, {0, h * 0.6f}, Color::FromBytes(120, 190, 250), Color::FromBytes(200, 232, 255)));
  p.FillEllipse(w * 0.22f, h * 0.14f, w * 0.08f, h * 0.04f, Color::white());
  p.FillEllipse(w * 0.72f, h * 0.1f, w * 0.07f, h * 0.035f, Color::white());
  p.FillEllipse(w * 0.3f, h * 0.62f, w * 0.6f, h * 0.14f, Color::FromBytes(96, 170, 80));
  p.FillRect(0, h * 0.58f, w, h * 0.3f, Color::FromBytes(130, 206, 100));
  p.FillRect(0, h * 0.86f, w, h * 0.14f, Color::FromBytes(214, 180, 120));
  const Vector2 c{w * 0.56f, h * 0.44f};
  const float r = h * 0.22f;
  p.StrokeLine({c.x - r * 0.6f, c.y + r * 1.4f}, {c.x - r * 0.2f, c.y}, r * 0.14f, Color::FromBytes(140, 90, 50));
  p.StrokeLine({c.x + r * 0.6f, c.y + r * 1.4f}, {c.x + r * 0.2f, c.y}, r * 0.14f, Color::FromBytes(140, 90, 50));
  const Color rings[] = {Color::FromBytes(222, 222, 222), Color::FromBytes(132, 226, 243), Color::FromBytes(255, 133, 122),
                         Color::FromBytes(255, 255, 127)};
  p.FillCircle(c.x, c.y, r + 2.f, Color::FromBytes(90, 90, 90));
  // The largest ring goes first and each smaller one over it: the radii are 1, 0.76, 0.52 and 0.28
  // of r, which leaves bands of 0.24.
  for (int i = 0; i < 4; ++i) p.FillCircle(c.x, c.y, r * (1.f - 0.24f * static_cast<float>(i)), rings[i]);
}

void PaintFishing(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRect(0, 0, w, h * 0.4f, Paint::Linear({0, 0}, {0, h * 0.4f}, Color::FromBytes(130, 200, 250), Color::FromBytes(210, 238, 255)));
  p.FillCircle(w * 0.72f, h * 0.16f, h * 0.08f, Color::FromBytes(255, 220, 80));
  // The water starts at 0.38 while the sky ends at 0.4, and the sand starts at 0.86 while the
  // water ends at 0.88. The overlaps leave no seam where an edge falls between pixels.
  p.FillRect(0, h * 0.38f, w, h * 0.5f, Paint::Linear({0, h * 0.38f}, {0, h * 0.88f}, Color::FromBytes(70, 150, 220), Color::FromBytes(30, 90, 170)));
  p.FillRect(0, h * 0.86f, w, h * 0.14f, Color::FromBytes(222, 196, 130));
  p.FillRect(0, h * 0.34f, w * 0.26f, h * 0.06f, Color::FromBytes(150, 100, 60));
  p.FillRect(w * 0.05f, h * 0.38f, w * 0.03f, h * 0.2f, Color::FromBytes(120, 80, 50));
  p.FillRect(w * 0.2f, h * 0.38f, w * 0.03f, h * 0.2f, Color::FromBytes(120, 80, 50));
  // The line down to a fish.
  p.StrokeLine({w * 0.2f, h * 0.2f}, {w * 0.5f, h * 0.1f}, 2.f, Color::FromBytes(60, 50, 40));
  p.StrokeLine({w * 0.5f, h * 0.1f}, {w * 0.5f, h * 0.55f}, 1.5f, Color::FromBytes(240, 240, 240));
  const Vector2 f{w * 0.62f, h * 0.62f};
  const float s = h * 0.07f;
  // The tail goes first so that the body covers the joint. With the eye on the left, the fish
  // faces the line.
  p.FillPolygon({{f.x + s * 1.2f, f.y}, {f.x + s * 2.1f, f.y - s * 0.8f}, {f.x + s * 2.1f, f.y + s * 0.8f}}, Color::FromBytes(240, 130, 40));
  p.FillEllipse(f.x, f.y, s * 1.5f, s * 0.8f, Color::FromBytes(255, 160, 60));
  p.FillCircle(f.x - s * 0.8f, f.y - s * 0.15f, s * 0.18f, Color::FromBytes(30, 30, 30));
  for (int i = 0; i < 4; ++i) {
    const float x = w * (0.12f + 0.25f * static_cast<float>(i));
    p.StrokeLine({x, h * 0.86f}, {x + w * 0.02f, h * 0.72f}, 3.f, Color::FromBytes(60, 160, 80));
  }
}

void PaintColourMatch(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRect(0, 0, w, h, Paint::Linear({0, 0}, {0, h}, Color::FromBytes(130, 100, 210), Color::FromBytes(80, 60, 160)));
  const Color tiles[] = {Color::FromBytes(70, 90, 230), Color::FromBytes(230, 60, 60), Color::FromBytes(240, 240, 90),
                         Color::FromBytes(100, 220, 100)};
  const float gx = w * 0.08f, gy = h * 0.16f, gw = w * 0.84f, gh = h * 0.72f;
  p.FillRoundRect(gx - 4, gy - 4, gw + 8, gh + 8, 6, Color::FromBytes(40, 36, 80));
  constexpr int kCols = 7, kRows = 5;
  const float cw = gw / kCols, ch = gh / kRows;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) {
      // A fixed formula scatters the colours, so the picture comes out the same at each painting:
      // the first row starts with remainders 0, 3, 2, 1, that is blue, green, yellow, red.
      const Color c = tiles[static_cast<size_t>((row * 7 + col * 3 + (row * col) % 5 + row / 2) % 4)];
      p.FillRoundRect(gx + cw * static_cast<float>(col) + 1.5f, gy + ch * static_cast<float>(row) + 1.5f, cw - 3.f, ch - 3.f,
                      3.f, c);
    }
}

void PaintCrossing(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRect(0, 0, w, h, Color::FromBytes(120, 200, 100));
  p.FillRect(0, h * 0.26f, w, h * 0.48f, Color::FromBytes(82, 82, 94));
  // Dashes of 0.08 of the width repeat every 0.16, so paint and gaps are equally long.
  for (float x = w * 0.04f; x < w; x += w * 0.16f) p.FillRect(x, h * 0.49f, w * 0.08f, h * 0.02f, Color::FromBytes(240, 240, 240));
  // A car in the near lane, a truck in the far one.
  p.FillRoundRect(w * 0.5f, h * 0.54f, w * 0.22f, h * 0.14f, 5, Color::FromBytes(220, 60, 60));
  p.FillRoundRect(w * 0.55f, h * 0.5f, w * 0.12f, h * 0.08f, 4, Color::FromBytes(180, 220, 250));
  p.FillCircle(w * 0.55f, h * 0.69f, h * 0.03f, Color::FromBytes(30, 30, 30));
  p.FillCircle(w * 0.67f, h * 0.69f, h * 0.03f, Color::FromBytes(30, 30, 30));
  p.FillRoundRect(w * 0.1f, h * 0.3f, w * 0.3f, h * 0.14f, 4, Color::FromBytes(250, 200, 60));
  // Someone waiting to cross.
  p.FillCircle(w * 0.3f, h * 0.8f, h * 0.04f, kSkin);
  p.FillRoundRect(w * 0.28f, h * 0.84f, w * 0.04f, h * 0.1f, 3, Color::FromBytes(60, 110, 220));
}

void PaintLoading(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRect(0, 0, w, h, Paint::Linear({0, 0}, {0, h}, Color::FromBytes(52, 66, 92), Color::FromBytes(26, 32, 48)));
  p.FillRoundRect(w * 0.3f, h * 0.8f, w * 0.4f, h * 0.08f, 4, Color::white());
  p.FillRoundRect(w * 0.3f + 3, h * 0.8f + 3, w * 0.4f - 6, h * 0.08f - 6, 3, Color::FromBytes(26, 32, 48));
  // The bar is three rectangles, one on another: a white rim, a dark inside 3 pixels in, and this
  // fill over 0.6 of the inner width.
  p.FillRoundRect(w * 0.3f + 3, h * 0.8f + 3, (w * 0.4f - 6) * 0.6f, h * 0.08f - 6, 3, Color::FromBytes(190, 240, 20));
}

void PaintGameOver(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.FillRect(0, 0, w, h, Paint::Linear({0, 0}, {0, h}, Color::FromBytes(70, 30, 40), Color::FromBytes(30, 14, 20)));
}

/// The game's own tutorial card: a cartridge, the title and its instructions, the count.
void DrawInstructions(Board& b, const Box& s) {
  const Color card = Lighter(CartridgeColour("Archery"), 0.55f);
  // Inside the layer, coordinates start at the screen's corner, while the stamp and the text below
  // take picture coordinates through s.at(). The layer has to come first, as it would cover them.
  b.Layer({s.x, s.y}, {s.w, s.h}, [&](Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillRect(0, 0, w, h, Darker(card, 0.85f));
    p.FillRoundRect(3, 3, w - 6, h - 6, 8, card);
    p.FillRoundRect(w * 0.38f, h * 0.07f, w * 0.58f, h * 0.6f, 8, Color(0.f, 0.f, 0.f, 0.18f));
    p.FillRoundRect(w * 0.38f + 2, h * 0.07f + 2, w * 0.58f - 4, h * 0.6f - 4, 7, Color::FromBytes(250, 250, 247));
  });
  b.Stamp("Sprites/Cartridges/Archery", s.at(0.2f, 0.45f), s.h * 0.6f);
  const Utilities::GameInfo* info = Utilities::FindGame("Archery");
  const Color grey = HtmlColor("#535353");
  // Slightly narrower than the 0.58 panel, so wrapped lines keep a margin of about 0.02 of the
  // width on each side.
  const int wrap = static_cast<int>(s.w * 0.54f);
  b.Write("Archery", s.at(0.67f, 0.16f), {.size = 16, .face = grey, .shadow = Color::clear()});
  // If the catalogue does not know the title, the card is drawn without its instructions.
  if (info)
    b.Write(info->GetTutorial(), s.at(0.67f, 0.4f), {.size = 13, .face = grey, .shadow = Color::clear(), .wrapWidth = wrap});
  b.Write("3", s.at(0.67f, 0.83f), {.size = 40, .face = grey, .shadow = Color::white(), .shadowOffset = 2.f});
}

/// A television set of `width` centred at `centre`, showing `scene`; returns its screen.
Box Tv(Board& b, Vector2 centre, float width, Scene scene) {
  const float height = width * kSetAspect;
  b.Stamp(play_art::kTvSet, centre, Vector2{width, height});
  const Box s = Centred(centre, width * kScreenOfSetW, height * kScreenOfSetH);
  // Gives a scene's painter a layer of exactly the screen's size, so its width() and height() are
  // the screen's own and nothing spills onto the set.
  const auto layer = [&](const PaintRecipe& recipe) { b.Layer({s.x, s.y}, {s.w, s.h}, recipe); };
  switch (scene) {
    case Scene::Archery: layer(PaintArchery); break;
    case Scene::Fishing: layer(PaintFishing); break;
    case Scene::ColourMatch: layer(PaintColourMatch); break;
    case Scene::Crossing: layer(PaintCrossing); break;
    case Scene::Loading:
      layer(PaintLoading);
      b.Write("Loading...", s.at(0.5f, 0.3f), Words(static_cast<int>(s.h * 0.12f)));
      break;
    case Scene::Instructions: DrawInstructions(b, s); break;
    case Scene::GameOver:
      layer(PaintGameOver);
      b.Write("GAME OVER", s.centre(), Words(static_cast<int>(s.h * 0.17f), Color::FromBytes(255, 90, 90)));
      break;
  }
  return s;
}

// ---- Marks over the screens.

void Hearts(Board& b, Vector2 centre, float size, int held) {
  const float k = size / 64.f;
  for (int i = 0; i < 3; ++i) {
    const Vector2 c{centre.x + (static_cast<float>(i) - 1.f) * size * 1.05f, centre.y};
    // One layer a heart: its outline goes round it alone.
    DrawIn(b, Centred(c, size * 1.2f, size * 1.2f), [&](Pen& pen) {
      // PaintHeart works on the raw painter, which counts from the layer's corner, so the heart's
      // corner is converted once and its points are built from that.
      const Vector2 o = pen.Local({c.x - 32.f * k, c.y - 32.f * k});
      const auto at = [&](float x, float y) { return Vector2{o.x + x * k, o.y + y * k}; };
      const bool full = i < held;
      const Color colour = full ? kHeartRed : Color::FromBytes(90, 84, 100);
      PaintHeart(pen.painter(), {.leftLobe = at(21, 24),
                                 .rightLobe = at(43, 24),
                                 .lobeRadius = 14 * k,
                                 .baseY = o.y + 29 * k,
                                 .baseLeft = o.x + 8.5f * k,
                                 .baseRight = o.x + 55.5f * k,
                                 .tip = at(32, 57),
                                 .colour = colour,
                                 .outlineWidth = 2.5f * k + 1.f,
                                 .outlineColour = full ? Darker(colour, 0.45f) : Color::FromBytes(200, 200, 210),
                                 .shine = full ? std::optional<Color>(Lighter(colour, 0.6f)) : std::nullopt,
                                 .shineAt = at(19, 20),
                                 .shineRadii = {5 * k, 4 * k}});
    });
  }
}

void Outline(Board& b, const Box& s, Color c, float width) {
  // The line runs 2 pixels outside the screen, and the layer is grown by the width plus 4 so that
  // it is not cut off: a width of 5 reaches 4.5 out, within a margin of 9.
  DrawIn(b, Grown(s, width + 4.f), [&](Pen& p) { p.StrokeRoundRect(s.x - 2, s.y - 2, s.w + 4, s.h + 4, 8, width, c); });
}

/// The red of a lost life over a screen.
void RedFlash(Board& b, const Box& s) {
  DrawIn(b, s, [&](Pen& p) { p.FillRect(s.x, s.y, s.w, s.h, Color(0.9f, 0.1f, 0.1f, 0.35f)); });
  Outline(b, s, kWarningRed, 5.f);
}

/// A finger whose tip touches `tip`, with the rings of the tap around it.
void Tap(Board& b, Vector2 tip, float size) {
  const float k = size / 60.f;
  // Measured from the fingertip and scaled by size / 60: 32 to the left and above hold the outer
  // ring of radius 26, and 64 below hold a hand that reaches down 58.
  const Box area{tip.x - 32 * k, tip.y - 32 * k, 66 * k, 96 * k};
  // The rings have a layer of their own, because the outline taken of the hand's layer would go
  // round them too.
  DrawIn(b, area, [&](Pen& p) {
    p.StrokeCircle(tip.x, tip.y, 16 * k, 3.f, Color(1.f, 1.f, 1.f, 0.9f));
    p.StrokeCircle(tip.x, tip.y, 26 * k, 2.5f, Color(1.f, 1.f, 1.f, 0.55f));
    p.FillCircle(tip.x, tip.y, 5 * k, Color(1.f, 1.f, 1.f, 0.9f));
  });
  // The hand comes from below, the forefinger up; its outline goes round the whole hand.
  DrawIn(b, area, [&](Pen& p) {
    p.FillRoundRect(tip.x - 6 * k, tip.y - 2 * k, 13 * k, 36 * k, 6 * k, kSkin);
    p.FillRoundRect(tip.x - 8 * k, tip.y + 24 * k, 36 * k, 34 * k, 10 * k, kSkin);
    p.FillRoundRect(tip.x + 7 * k, tip.y + 20 * k, 11 * k, 18 * k, 5 * k, kSkin);
    p.FillRoundRect(tip.x + 17 * k, tip.y + 23 * k, 11 * k, 17 * k, 5 * k, kSkin);
    p.FillEllipse(tip.x - 12 * k, tip.y + 36 * k, 6 * k, 12 * k, kSkin);
    p.Outline(2.f, Color::FromBytes(120, 70, 50));
  });
}

/// The number of a step in a yellow disc.
void Step(Board& b, Vector2 c, const char* number) {
  DrawIn(b, Centred(c, 32.f, 32.f), [&](Pen& p) {
    p.FillCircle(c.x, c.y, 13.f, Color::barYellow());
    p.StrokeCircle(c.x, c.y, 13.f, 2.f, Darker(Color::barYellow(), 0.5f));
  });
  b.Write(number, {c.x, c.y + 1.f}, {.size = 18, .face = kInk, .shadow = Color::clear()});
}

// P is the raw Painter for the separate arrow sprite and the Pen for arrows on a page. Both offer
// the two calls used here, each in its own coordinates.
template <class P>
void Arrow(P& p, Vector2 from, Vector2 to, float width, Color c) {
  const Vector2 d = to - from;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Equal ends have no direction and would divide by zero, so nothing is drawn.
  if (len <= 0.f) return;
  const Vector2 u{d.x / len, d.y / len}, n{-u.y, u.x};
  const float head = width * 2.2f;
  // The shaft stops where the head begins, or its round cap would show at the point. For width 10
  // the head is 22 long and reaches 17.6 to either side.
  const Vector2 base{to.x - u.x * head, to.y - u.y * head};
  p.StrokeLine(from, base, width, c, LineCap::Round);
  p.FillPolygon({to, {base.x + n.x * head * 0.8f, base.y + n.y * head * 0.8f}, {base.x - n.x * head * 0.8f, base.y - n.y * head * 0.8f}}, c);
}

void BoardArrow(Board& b, Vector2 from, Vector2 to, float width) {
  // The margin covers the head's half width, 1.76 times the line's, plus the outline. It also
  // gives a level arrow a layer with some height: from x 250 to 300 at width 10, the layer is 100
  // by 50.
  const float m = width * 2.5f;
  const Box area{std::min(from.x, to.x) - m, std::min(from.y, to.y) - m, std::fabs(to.x - from.x) + 2 * m,
                 std::fabs(to.y - from.y) + 2 * m};
  DrawIn(b, area, [&](Pen& p) {
    Arrow(p, from, to, width, Color::barYellow());
    p.Outline(2.f, Darker(Color::barYellow(), 0.5f));
  });
}

/// A loudspeaker with the rings of its sound: what the page's sound is for.
void Speaker(Board& b, Vector2 c, float size) {
  const float k = size / 60.f;
  DrawIn(b, Centred(c, 80 * k, 80 * k), [&](Pen& p) {
    const Color body = Color::white();
    p.FillRoundRect(c.x - 24 * k, c.y - 9 * k, 14 * k, 18 * k, 3 * k, body);
    p.FillPolygon({{c.x - 12 * k, c.y - 9 * k}, {c.x + 4 * k, c.y - 22 * k}, {c.x + 4 * k, c.y + 22 * k}, {c.x - 12 * k, c.y + 9 * k}}, body);
    for (int i = 1; i <= 3; ++i) {
      std::vector<Vector2> arc;
      // The rings have radii 16, 24 and 32 times k. Thirteen points at steps of 9 degrees run from
      // -54 to 54, an arc that bulges to the right.
      const float r = (8.f + 8.f * static_cast<float>(i)) * k;
      for (int s = -6; s <= 6; ++s) {
        const float a = static_cast<float>(s) * kPi / 20.f;
        arc.push_back({c.x + 6 * k + r * std::cos(a), c.y + r * std::sin(a)});
      }
      p.StrokePolyline(arc, 3.5f * k, body);
    }
    p.Outline(2.f, kInk);
  });
}

// ---- The heads-up display between the screens.

void SwitchButton(Board& b, const Box& r, float fill, bool highlighted) {
  DrawIn(b, Grown(r, 8.f), [&](Pen& p) {
    p.FillRoundRect(r.x, r.y, r.w, r.h, r.h * 0.18f, kHudButton);
    const float inset = r.h * 0.07f;
    // The fill rises from the bottom and is clamped to 0..1. A button 46 high has an inset of 3.22
    // and 39.56 inside, so 0.3 gives about 11.9.
    const float fh = (r.h - 2 * inset) * std::clamp(fill, 0.f, 1.f);
    if (fh > 0.f) p.FillRect(r.x + inset, r.y + r.h - inset - fh, r.w - 2 * inset, fh, kSwitchFill);
    if (highlighted) p.StrokeRoundRect(r.x - 4, r.y - 4, r.w + 8, r.h + 8, r.h * 0.22f, 4.f, kHighlight);
  });
  b.Stamp(play_art::kSwapArrows, r.centre(), r.h * 0.8f);
}

void LevelBar(Board& b, const Box& r, float fill) {
  DrawIn(b, Grown(r, 2.f), [&](Pen& p) {
    p.FillRoundRect(r.x, r.y, r.w, r.h, r.h * 0.5f, kBarBack);
    const float inset = r.h * 0.2f;
    // The fill grows from the left within the inset: a bar of 158 by 16 has 151.6 inside, so 0.45
    // gives about 68.
    const float fw = (r.w - 2 * inset) * std::clamp(fill, 0.f, 1.f);
    if (fw > 0.f) p.FillRoundRect(r.x + inset, r.y + inset, fw, r.h - 2 * inset, (r.h - 2 * inset) * 0.3f, Color::barYellow());
  });
}

void CoinCount(Board& b, Vector2 c, float height, const std::string& coins) {
  // `c` lies between coin and number, 0.6 of the height from the coin's centre and 0.4 from the
  // number's. For height 44 that is 26.4 and 17.6.
  b.Stamp(overlay_art::kCoin, {c.x - height * 0.6f, c.y}, height);
  b.Write(coins, {c.x + height * 0.4f, c.y}, Words(static_cast<int>(height * 0.85f), Color::barYellow()));
}

// What one small play screen shows. The defaults are a run with nothing earned yet, and a page
// names only the fields that differ.
struct PlayShot {
  std::array<Scene, 4> scenes{Scene::Archery, Scene::Fishing, Scene::ColourMatch, Scene::Crossing};
  std::string score = "0";
  std::string multiplier = "Score (X1)";
  std::string coins = "0";
  float level = 0.f;
  float switchPower = 0.f;
  bool switchReady = false;
};

/// The play screen in small, as a run shows it; returns the four screens.
std::array<Box, 4> PlayScreen(Board& b, const PlayShot& shot) {
  b.Paint([](Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillRoundRect(0, 0, w, h, 14, kBackdrop);
  });
  // Where the run puts its sets: 5.6 and 2.45 units from the middle, 75 pixels a unit.
  const float dx = 420.f * kPlayScale, dy = 184.f * kPlayScale;
  const Vector2 mid{kTutorialPictureSize.x * 0.5f, kTutorialPictureSize.y * 0.5f};
  const float setWidth = 472.f * kPlayScale;
  std::array<Box, 4> screens;
  // Top left, top right, bottom left, bottom right: shot.scenes and the returned boxes share this
  // order, and PageSwitch depends on it when it takes index 1.
  const Vector2 at[4] = {{mid.x - dx, mid.y - dy}, {mid.x + dx, mid.y - dy}, {mid.x - dx, mid.y + dy}, {mid.x + dx, mid.y + dy}};
  for (size_t i = 0; i < 4; ++i) screens[i] = Tv(b, at[i], setWidth, shot.scenes[i]);
  // The display stands in the column between the sets. Its heights are fixed pixels while the sets
  // follow kPlayScale, so a change of the picture's size has to be matched here by hand.
  CoinCount(b, {mid.x, 26.f}, 24.f, shot.coins);
  b.Write(shot.score, {mid.x, 82.f}, Words(34));
  b.Write(shot.multiplier, {mid.x, 110.f}, Words(15, kLightBlue));
  LevelBar(b, Centred({mid.x, 132.f}, 158.f, 16.f), shot.level);
  SwitchButton(b, Centred({mid.x, 262.f}, 72.f, 46.f), shot.switchPower, shot.switchReady);
  DrawIn(b, {mid.x - 30.f, 320.f, 60.f, 31.f}, [&](Pen& p) { p.FillRoundRect(mid.x - 29.f, 321.f, 58.f, 29.f, 6.f, kHudButton); });
  b.Stamp(play_art::kPauseIcon, {mid.x, 335.5f}, 24.f);
  return screens;
}

// The ground for pages without the play screen. It covers the whole picture, so it has to be a
// page's first call.
void DarkGround(Board& b) {
  b.Paint([](Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillRoundRect(0, 0, w, h, 14, kBackdrop);
  });
}

// ---- The pages.

void PageFourScreens(Board& b) {
  PlayScreen(b, {.score = "1250", .coins = "3", .level = 0.45f, .switchPower = 0.3f});
}

void PageInstructions(Board& b) {
  DarkGround(b);
  Tv(b, {130.f, 150.f}, 210.f, Scene::Loading);
  BoardArrow(b, {250.f, 150.f}, {300.f, 150.f}, 10.f);
  Tv(b, {470.f, 170.f}, 300.f, Scene::Instructions);
  b.Write("A new game loads...", {130.f, 300.f}, Words(18, kLightBlue));
  b.Write("...and tells you when to tap", {470.f, 330.f}, Words(18, kLightBlue));
}

void PageLives(Board& b) {
  DarkGround(b);
  const float xs[3] = {112.f, 320.f, 528.f};
  const Scene scenes[3] = {Scene::Fishing, Scene::Fishing, Scene::GameOver};
  // One run at three moments: all three lives, one life left under the red flash of a loss, and
  // none on the game-over screen.
  for (int i = 0; i < 3; ++i) {
    const Box s = Tv(b, {xs[i], 140.f}, 190.f, scenes[i]);
    if (i == 1) RedFlash(b, s);
    Hearts(b, {xs[i], 262.f}, 34.f, i == 0 ? 3 : i == 1 ? 1 : 0);
  }
  // Sets 190 wide centred at 112, 320 and 528 leave gaps from 207 to 225 and from 415 to 433. Each
  // arrow spans its gap and laps 3 or 4 pixels over the set on either side.
  BoardArrow(b, {203.f, 140.f}, {228.f, 140.f}, 8.f);
  BoardArrow(b, {411.f, 140.f}, {436.f, 140.f}, 8.f);
  b.Write("3 lives", {xs[0], 312.f}, Words(20, kLightBlue));
  b.Write("1 left!", {xs[1], 312.f}, Words(20, Color::FromBytes(255, 120, 120)));
  b.Write("0: the run ends", {xs[2], 312.f}, Words(20, kLightBlue));
}

void PagePoints(Board& b) {
  DarkGround(b);
  const Box s = Tv(b, {190.f, 180.f}, 340.f, Scene::Archery);
  // The red warning: tap this game soon.
  DrawIn(b, s, [&](Pen& p) {
    const Vector2 c = s.at(0.3f, 0.16f);
    p.FillRoundRect(c.x - 78.f, c.y - 20.f, 164.f, 40.f, 12.f, Color(0.1f, 0.08f, 0.14f, 0.8f));
  });
  b.Stamp("Sprites/Game/HurryIcon", s.at(0.3f, 0.16f) - Vector2{50.f, 0.f}, 32.f);
  b.Write("Tap soon!", s.at(0.3f, 0.16f) + Vector2{22.f, 0.f}, Words(20, Color::FromBytes(255, 110, 110)));
  Outline(b, s, kWarningRed, 4.f);
  b.Write("+50", s.at(0.75f, 0.3f), Words(28));
  // The fractions 0.56 and 0.44 are the target's centre in PaintArchery. Moving the target there
  // means moving the finger here.
  Tap(b, s.at(0.56f, 0.44f), 58.f);
  BoardArrow(b, {372.f, 110.f}, {410.f, 110.f}, 8.f);
  const float x = 520.f;
  b.Write("1250", {x, 60.f}, Words(40));
  b.Write("Score (X1)", {x, 96.f}, Words(18, kLightBlue));
  LevelBar(b, Centred({x, 130.f}, 200.f, 20.f), 0.6f);
  b.Write("XP", {x, 156.f}, Words(16, kLightBlue));
  SwitchButton(b, Centred({x, 225.f}, 110.f, 70.f), 0.6f, false);
  b.Write("Switch power", {x, 280.f}, Words(16, kLightBlue));
}

void PageSwitch(Board& b) {
  const std::array<Box, 4> screens = PlayScreen(b, {.scenes = {Scene::Archery, Scene::Crossing, Scene::ColourMatch, Scene::Fishing},
                                                   .score = "2480",
                                                   .coins = "3",
                                                   .level = 0.7f,
                                                   .switchPower = 1.f,
                                                   .switchReady = true});
  // The second box is the top right set, the crossing game that is to be swapped out. The flash,
  // outline, hearts, arrows and second tap are all placed from it.
  const Box& low = screens[1];
  RedFlash(b, low);
  Outline(b, low, kHighlight, 5.f);
  Hearts(b, low.at(0.2f, 0.13f), 18.f, 1);
  b.Stamp(play_art::kSwapArrows, low.centre(), 70.f);
  // First the full switch button, then the game to swap out.
  const Vector2 first{kTutorialPictureSize.x * 0.5f + 18.f, 272.f};
  const Vector2 second = low.at(0.62f, 0.62f);
  Tap(b, second, 44.f);
  Tap(b, first, 34.f);
  // The numbers go on after both hands and to the left of each, so that neither hand covers them.
  Step(b, first + Vector2{-52.f, 14.f}, "1");
  Step(b, second + Vector2{-58.f, 10.f}, "2");
}

void PageLevel(Board& b) {
  DarkGround(b);
  b.Write("LEVEL UP!", {320.f, 36.f}, Words(28, Color::barYellow()));
  LevelBar(b, Centred({320.f, 78.f}, 440.f, 32.f), 1.f);
  b.Write("XP", {320.f, 112.f}, Words(16, kLightBlue));
  // Left: every game goes faster.
  const Box s = Tv(b, {165.f, 235.f}, 210.f, Scene::Crossing);
  DrawIn(b, s, [&](Pen& p) {
    for (int i = 0; i < 4; ++i) {
      const float y = s.y + s.h * (0.3f + 0.14f * static_cast<float>(i));
      p.StrokeLine({s.x + s.w * 0.05f, y}, {s.x + s.w * 0.45f, y}, 3.f, Color(1.f, 1.f, 1.f, 0.7f));
    }
  });
  b.Write("SPEED UP!", {165.f, 340.f}, Words(20));
  // Right: each point counts for more.
  b.Write("Score (X1)", {420.f, 200.f}, Words(20, kLightBlue));
  BoardArrow(b, {420.f, 216.f}, {420.f, 248.f}, 7.f);
  b.Write("Score (X2)", {420.f, 268.f}, Words(26, Color::barYellow()));
  b.Write("MULTIPLIER UP!", {420.f, 330.f}, Words(20, kLightBlue));
}

void PagePowerups(Board& b) {
  DarkGround(b);
  Speaker(b, {44.f, 60.f}, 56.f);
  const Box s = Tv(b, {220.f, 190.f}, 320.f, Scene::Fishing);
  DrawIn(b, s, [&](Pen& p) {
    const Vector2 c = s.at(0.34f, 0.5f);
    // The pen shifts the circle itself into the layer, but the gradient's centre is held inside
    // the paint, so it is converted by hand. Without that the glow would not sit on the circle.
    p.FillCircle(c.x, c.y, 36.f, Paint::Radial(p.Local(c), 36.f, Color(1.f, 1.f, 0.7f, 0.8f), Color(1.f, 1.f, 0.7f, 0.f)));
  });
  b.Stamp("Sprites/Powerups/Life", s.at(0.34f, 0.5f), 46.f);
  Tap(b, s.at(0.36f, 0.66f), 40.f);
  // `name` picks the sprite by path and has to match a registered picture, while `label` is the
  // wording under it and may differ, as with Points and x2 Points.
  const struct {
    const char* name;
    const char* label;
  } kinds[] = {{"Life", "Life"}, {"Slow", "Slow"}, {"Points", "x2 Points"}, {"CoinBag", "Coin bag"}};
  for (int i = 0; i < 4; ++i) {
    // Two columns by i % 2 and two rows by i / 2: the fourth lands at 580, 230.
    const Vector2 c{470.f + 110.f * static_cast<float>(i % 2), 110.f + 120.f * static_cast<float>(i / 2)};
    b.Stamp((std::string("Sprites/Powerups/") + kinds[i].name).c_str(), c, 58.f);
    b.Write(kinds[i].label, {c.x, c.y + 46.f}, Words(17, kLightBlue));
  }
}

void PageCoins(Board& b) {
  DarkGround(b);
  Speaker(b, {44.f, 60.f}, 56.f);
  const Box s = Tv(b, {240.f, 190.f}, 320.f, Scene::Crossing);
  b.Stamp("Sprites/Powerups/Coin", s.at(0.4f, 0.84f), 34.f);
  Tap(b, s.at(0.41f, 0.87f), 40.f);
  CoinCount(b, {520.f, 190.f}, 44.f, "+1");
}

// A page's number is its place here. The table has to hold as many functions as
// kTutorialPictureCount says; with fewer, the last entries would be null.
const std::array<void (*)(Board&), kTutorialPictureCount> kPages = {
    PageFourScreens, PageInstructions, PageLives, PagePoints, PageSwitch, PageLevel, PagePowerups, PageCoins};

// ---- The last page's parts.

void PaintArrowPart(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  // On the registered 170 by 96 the arrow runs from 17 to 156, with a line about 25 wide and a
  // head about 55 long, which leaves room for the outline.
  Arrow(p, {w * 0.1f, h * 0.5f}, {w * 0.92f, h * 0.5f}, h * 0.26f, Color::barYellow());
  p.Outline(3.f, Darker(Color::barYellow(), 0.5f));
}

/// The shop's claw machine: a cabinet with cartridges behind the glass and the claw over them.
constexpr int kMachineW = 230, kMachineH = 250;
// Works in three passes, the cabinet, the cartridges, then claw and glass, so that the last two
// lie over the heap.
void DrawMachine(Board& b) {
  const Color cabinet = Color::FromBytes(196, 64, 92);
  b.Paint([&](Painter& p) {
    p.FillRoundRect(20, 6, 190, 240, 16, Darker(cabinet, 0.65f));
    p.FillRoundRect(24, 10, 182, 232, 14, cabinet);
    p.FillRoundRect(36, 24, 158, 150, 8, Color::FromBytes(36, 44, 78));
    p.FillRect(40, 36, 150, 4, Color::FromBytes(200, 206, 214));
    p.FillRoundRect(36, 186, 70, 44, 6, Color::FromBytes(30, 26, 40));
    p.FillRoundRect(130, 192, 50, 12, 4, Color::FromBytes(255, 204, 51));
    p.FillRoundRect(146, 210, 18, 22, 4, Color::FromBytes(90, 30, 45));
  });
  const char* titles[] = {"Snake", "Pong", "Boxing", "Rugby", "Tanks", "Slider", "Invaders"};
  // Four cartridges form the lower row from x 62 to 164, and three stand above from 79 to 147,
  // moved by half a step of 34.
  for (int i = 0; i < 7; ++i) {
    const float x = 62.f + 34.f * static_cast<float>(i % 4) + (i >= 4 ? 17.f : 0.f);
    const float y = i >= 4 ? 126.f : 152.f;
    b.Stamp((std::string("Sprites/Cartridges/") + titles[i]).c_str(), {x, y}, 40.f);
  }
  b.Paint([](Painter& p) {
    const Color steel = Color::FromBytes(205, 210, 220), dark = Color::FromBytes(70, 74, 86);
    p.StrokeLine({115, 40}, {115, 78}, 3.f, steel);
    p.FillRoundRect(104, 76, 22, 10, 3, steel);
    p.StrokePolyline({{108, 84}, {98, 98}, {106, 110}}, 4.f, dark);
    p.StrokePolyline({{122, 84}, {132, 98}, {124, 110}}, 4.f, dark);
    p.FillRoundRect(36, 24, 158, 150, 8, Color(0.67f, 0.88f, 1.f, 0.12f));
  });
  b.Write("SHOP", {71.f, 208.f}, {.size = 20, .face = Color::barYellow(), .shadow = Color::clear()});
}

std::string PictureName(int page) { return "Page" + std::to_string(page); }

// Indexes the table directly, so the page must lie between 0 and kTutorialPictureCount - 1, as it
// does in the registration loop.
void RegisterPicture(int page) {
  RegisterBoardSprite(std::string(kTutorialPictureFolder) + "/" + PictureName(page), kPictureW, kPictureH,
                      kPages[static_cast<size_t>(page)]);
}

}  // namespace

void DrawTutorialPicture(Board& board, int page) {
  // A number outside the table draws nothing and leaves the board as it was.
  if (page >= 0 && page < kTutorialPictureCount) kPages[static_cast<size_t>(page)](board);
}

std::unique_ptr<Sprite> PaintTutorialPicture(int page) {
  // The caller owns this sprite, apart from the ones registered by path. The pages stamp
  // registered sprites, so the art has to be registered first.
  return PaintBoardSprite(PictureName(page), kPictureW, kPictureH, [page](Board& b) { DrawTutorialPicture(b, page); });
}

void RegisterTutorialArt() {
  RunOnce([] {
    // The pieces the pictures are made of.
    RegisterGameSharedContent();
    RegisterPlayArt();
    RegisterOverlayArt();
    for (int page = 0; page < kTutorialPictureCount; ++page) RegisterPicture(page);
    RegisterPaintedSprite(kTutorialArrowSprite, 170, 96, {0.5f, 0.5f}, Sprite::kDefaultPixelsPerUnit, PaintArrowPart);
    RegisterBoardSprite(kTutorialMachineSprite, kMachineW, kMachineH, DrawMachine);
  });
}

}  // namespace qv
