// Draws a sprite at its object's transform: tinted, optionally mirrored, whole (simple), 9-sliced or
// tiled to a drawn size, and optionally only inside the sprite masks of its sorting layer.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/animatable.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"

namespace qv {

class Sprite;
class GameObject;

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

/// What a sprite made by CreateSprite or AddSprite shows and where: the sprite itself, or else the
/// resource at `path`; its sorting layer (empty: the default), order and tint; whether only the part
/// inside the screen's mask is drawn. `name` and `position` only serve CreateSprite.
struct SpriteDef {
  std::string name = "Sprite";
  const Sprite* sprite = nullptr;
  std::string path{};
  Vector3 position{};
  int order = 0;
  std::string layer{};
  bool masked = false;
  Color color = Color::white();
};

/// A new child of `parent` (null: a root) named and placed as `def` says, drawing its sprite.
SpriteRenderer* CreateSprite(GameObject* parent, const SpriteDef& def);
/// The same renderer on `object` itself, for a template's root or an object made for more parts.
SpriteRenderer* AddSprite(GameObject& object, const SpriteDef& def);

}  // namespace qv
