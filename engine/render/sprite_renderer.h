// Draws a sprite at its object's transform: tinted, optionally mirrored, whole (simple), 9-sliced or
// tiled to a drawn size, and optionally only inside the sprite masks of its sorting layer.
#pragma once

#include <string_view>

#include "engine/core/animatable.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"

namespace qv {

class Sprite;

enum class SpriteDrawMode : uint8_t { Simple, Sliced, Tiled };
enum class SpriteMaskInteraction : uint8_t { None, VisibleInsideMask };

class SpriteRenderer final : public Renderer, public Animatable {
 public:
  /// Null draws nothing.
  const Sprite* sprite = nullptr;
  /// Tint and alpha, multiplied with the sprite's pixels.
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// The drawn size in world units for sliced and tiled modes; zero uses the sprite's own size.
  Vector2 size;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  /// The world-space axis-aligned bounds of the drawn quad (xy), as min and max; zero-sized at the
  /// object's position without a sprite.
  void GetWorldBounds(Vector2& min, Vector2& max) const;
  /// The size actually drawn in local units (the sprite's size in simple mode).
  Vector2 drawnSize() const;

  void Emit(DrawContext& ctx) override;

  bool SetAnimatedSprite(const Sprite* s) override;
  bool SetAnimatedColor(Color c) override;
  /// "color.r", "color.g", "color.b", "color.a".
  bool SetAnimatedFloat(std::string_view property, float value) override;
};

}  // namespace qv
