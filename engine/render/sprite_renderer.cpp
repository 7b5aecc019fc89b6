#include "engine/render/sprite_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/draw_context.h"
#include "engine/render/sprite.h"

namespace qv {

Vector2 SpriteRenderer::drawnSize() const {
  if (!sprite) return {};
  if (drawMode == SpriteDrawMode::Simple || (size.x == 0.f && size.y == 0.f)) return sprite->size();
  return size;
}

void SpriteRenderer::GetWorldBounds(Vector2& min, Vector2& max) const {
  min = max = Vector2(transform().position());
}

void SpriteRenderer::Emit(DrawContext&) {}

bool SpriteRenderer::SetAnimatedSprite(const Sprite* s) {
  sprite = s;
  return true;
}

bool SpriteRenderer::SetAnimatedColor(Color c) {
  color = c;
  return true;
}

bool SpriteRenderer::SetAnimatedFloat(std::string_view property, float value) {
  if (property == "color.r") color.r = value;
  else if (property == "color.g") color.g = value;
  else if (property == "color.b") color.b = value;
  else if (property == "color.a") color.a = value;
  else return false;
  return true;
}

}  // namespace qv
