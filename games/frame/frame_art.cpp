#include "games/frame/frame_art.h"

#include "engine/render/sprite_renderer.h"

namespace qv::frame {

void PaintHeart(Painter& p, Color ink) {
  const float s = static_cast<float>(p.width());
  p.FillCircle(s * 0.32f, s * 0.36f, s * 0.22f, Color::white());
  p.FillCircle(s * 0.68f, s * 0.36f, s * 0.22f, Color::white());
  p.FillPolygon({{s * 0.12f, s * 0.46f}, {s * 0.88f, s * 0.46f}, {s * 0.5f, s * 0.9f}}, Color::white());
  p.Outline(2.f, ink);
}

GameObject* CreateHearts(GameObject& root, const std::string& spritePath, Vector3 first, float apart, int order, Color colour) {
  GameObject* hearts = GameObject::Create("Hearts", &root);
  for (int i = 0; i < 3; ++i)
    CreateSprite(hearts, {.name = "Heart" + std::to_string(i + 1),
                          .path = spritePath,
                          .position = first + Vector3{apart * static_cast<float>(i), 0.f, 0.f},
                          .order = order,
                          .color = colour});
  return hearts;
}

}  // namespace qv::frame
