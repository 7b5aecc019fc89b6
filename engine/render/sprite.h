// A sprite: a rectangle of a texture with a pivot, a scale (pixels per world unit) and a 9-slice
// border. Sprites are resources ("Sprites/..."), loaded by path; the sprites of one sheet share a texture.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace qv {

/// A rectangle in texture pixels, origin at the texture's top-left corner, y down.
struct SpriteRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const SpriteRect&) const = default;
};

/// 9-slice border widths in texture pixels, measured inwards from each edge of the rectangle.
struct SpriteBorder {
  float left = 0.f;
  float bottom = 0.f;
  float right = 0.f;
  float top = 0.f;
  bool empty() const { return left <= 0.f && bottom <= 0.f && right <= 0.f && top <= 0.f; }
  bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100.f;

  Sprite() = default;
  /// A sprite of the whole texture when `rect` is empty. The pivot is normalised, (0, 0) the
  /// bottom-left corner and (1, 1) the top-right; pixelsPerUnit below or at zero becomes the default.
  Sprite(std::string name, std::shared_ptr<Texture> texture, SpriteRect rect = {},
         Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = kDefaultPixelsPerUnit, SpriteBorder border = {});

  std::string name;
  std::shared_ptr<Texture> texture;
  SpriteRect rect;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = kDefaultPixelsPerUnit;
  SpriteBorder border;

  /// Size in world units at scale 1.
  Vector2 size() const;
  /// The local-space rectangle the sprite covers around its pivot (world units, y up).
  Vector2 boundsMin() const;
  Vector2 boundsMax() const;
  /// The rectangle as texture coordinates 0..1 (u right, v down): top-left and bottom-right.
  Vector2 uvMin() const;
  Vector2 uvMax() const;
};

/// Picture `index` of the sheet registered in `folder` (its sprites in path order); null when the
/// sheet has fewer pictures.
const Sprite* SheetFrame(std::string_view folder, int index);

}  // namespace qv
