/*
 * Turns a sprite's pixel rectangle, pivot and scale into the local bounds (y up) and texture
 * coordinates (v down) that drawing needs, and picks single sprites out of a sheet.
 */
#include "engine/render/sprite.h"

#include <vector>

#include "engine/resources/resources.h"

namespace qv {

Sprite::Sprite(std::string name_, std::shared_ptr<Texture> texture_, SpriteRect rect_, Vector2 pivot_,
               float pixelsPerUnit_, SpriteBorder border_)
    : name(std::move(name_)),
      texture(std::move(texture_)),
      rect(rect_),
      pivot(pivot_),
      pixelsPerUnit(pixelsPerUnit_ > 0.f ? pixelsPerUnit_ : kDefaultPixelsPerUnit),
      border(border_) {
  // Tests the member, since the parameter `texture_` has already been moved from; without a
  // texture an empty rectangle stays as given.
  if ((rect.width <= 0 || rect.height <= 0) && texture) rect = {0, 0, texture->width(), texture->height()};
}

Vector2 Sprite::size() const {
  return {static_cast<float>(rect.width) / pixelsPerUnit, static_cast<float>(rect.height) / pixelsPerUnit};
}

// A 200 x 100 pixel sprite at 100 pixels per unit with pivot (0.5, 0) spans (-1, 0) to (1, 1).
Vector2 Sprite::boundsMin() const {
  const Vector2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y};
}

Vector2 Sprite::boundsMax() const {
  const Vector2 s = size();
  return {(1.f - pivot.x) * s.x, (1.f - pivot.y) * s.y};
}

// A texture is at least 1 x 1, so the divisions here and in uvMax are defined.
Vector2 Sprite::uvMin() const {
  if (!texture) return {0.f, 0.f};
  return {static_cast<float>(rect.x) / static_cast<float>(texture->width()),
          static_cast<float>(rect.y) / static_cast<float>(texture->height())};
}

Vector2 Sprite::uvMax() const {
  if (!texture) return {1.f, 1.f};
  return {static_cast<float>(rect.x + rect.width) / static_cast<float>(texture->width()),
          static_cast<float>(rect.y + rect.height) / static_cast<float>(texture->height())};
}

// A negative index gives null too.
const Sprite* SheetFrame(std::string_view folder, int index) {
  const std::vector<Sprite*> frames = Resources::LoadAll<Sprite>(folder);
  return index >= 0 && static_cast<size_t>(index) < frames.size() ? frames[static_cast<size_t>(index)] : nullptr;
}

}  // namespace qv
