/*
 * Paints pictures shared by several games and sets up the sprites and rows that use them. The
 * three painters scale their shapes from the width alone, so they need a square painter, and they
 * draw the outline last, over the finished shape. The reload bar's pictures are registered as
 * callbacks that paint when given a painter.
 */
#include "games/frame/frame_art.h"
#include "engine/paint/painted_sprite.h"
#include "games/frame/parts.h"


namespace qv::frame {

// Two overlapping lobes and a triangle make the shape. At 100 pixels wide the lobes sit at x 32
// and 68 with radius 22, so they overlap from 46 to 54, and the triangle narrows from y 46 to its
// tip at (50, 90).
void PaintHeart(Painter& p, Color ink) {
  const float s = static_cast<float>(p.width());
  p.FillCircle(s * 0.32f, s * 0.36f, s * 0.22f, Color::white());
  p.FillCircle(s * 0.68f, s * 0.36f, s * 0.22f, Color::white());
  p.FillPolygon({{s * 0.12f, s * 0.46f}, {s * 0.88f, s * 0.46f}, {s * 0.5f, s * 0.9f}}, Color::white());
  p.Outline(2.f, ink);
}

void PaintShinyBall(Painter& p, Color light, Color dark, Color ink) {
  const float w = static_cast<float>(p.width());
  const float c = w * 0.5f;
  // The radius stops 2 pixels short of the border to leave room for the outline. At 64 pixels c is
  // 32, so the disc has radius 30 and the gradient starts off centre at (24, 22.4), close to the
  // glint.
  p.FillCircle(c, c, c - 2.f, Paint::Radial({c * 0.75f, c * 0.7f}, c, light, dark));
  p.FillCircle(c * 0.72f, c * 0.66f, c * 0.22f, Color(1.f, 1.f, 1.f, 0.9f));
  p.Outline(1.5f, ink);
}

void PaintBallMarker(Painter& p) {
  const float w = static_cast<float>(p.width());
  const float c = w * 0.5f;
  p.FillCircle(c, c, c - 3.f, Paint::Radial({c * 0.75f, c * 0.7f}, c, Color::white(), Color::FromBytes(200, 200, 210)));
  p.FillCircle(c * 0.72f, c * 0.66f, c * 0.2f, Color::white());
  p.Outline(2.f, Color::FromBytes(30, 30, 50));
}

GameObject* CreateHearts(GameObject& root, const std::string& spritePath, Vector3 first, float apart, int order, Color colour) {
  // No count is passed, so the row's length of three comes from CreateSpriteRow's own default.
  return CreateSpriteRow(root, {.name = "Hearts",
                               .childPrefix = "Heart",
                               .path = spritePath,
                               .first = first,
                               .apart = apart,
                               .order = order,
                               .color = colour});
}

void RegisterReloadBarSprites(const std::string& barPath, const std::string& backPath, Vector2 backSize, Color fill,
                              Color edge) {
  constexpr float kFinePpu = 96.f;
  RegisterPaintedSprite(barPath, 16, 16, {0.5f, 0.f}, 16.f, [](Painter& p) {
    p.FillRect(0, 0, static_cast<float>(p.width()), static_cast<float>(p.height()), Color::white());
  });
  // The colours are captured by value because the painting callback may run after this call has
  // returned. The one-pixel inset leaves room for the edge line.
  RegisterPaintedSprite(backPath, Px(backSize.x, kFinePpu), Px(backSize.y, kFinePpu),
                        {0.5f, 0.5f}, kFinePpu, [fill, edge](Painter& p) {
                          const float w = static_cast<float>(p.width());
                          const float h = static_cast<float>(p.height());
                          p.FillRoundRect(1.f, 1.f, w - 2.f, h - 2.f, 4.f, fill);
                          p.StrokeRoundRect(1.f, 1.f, w - 2.f, h - 2.f, 4.f, 2.f, edge);
                        });
}

}  // namespace qv::frame
