#include "games/frame/frame_art.h"
#include "games/frame/parts.h"


namespace qv::frame {

void PaintHeart(Painter& p, Color ink) {
  const float s = static_cast<float>(p.width());
  p.FillCircle(s * 0.32f, s * 0.36f, s * 0.22f, Color::white());
  p.FillCircle(s * 0.68f, s * 0.36f, s * 0.22f, Color::white());
  p.FillPolygon({{s * 0.12f, s * 0.46f}, {s * 0.88f, s * 0.46f}, {s * 0.5f, s * 0.9f}}, Color::white());
  p.Outline(2.f, ink);
}

GameObject* CreateHearts(GameObject& root, const std::string& spritePath, Vector3 first, float apart, int order, Color colour) {
  return CreateSpriteRow(root, {.name = "Hearts",
                               .childPrefix = "Heart",
                               .path = spritePath,
                               .first = first,
                               .apart = apart,
                               .order = order,
                               .color = colour});
}

}  // namespace qv::frame
