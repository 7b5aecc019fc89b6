// What one frame draws, independent of the backend: a clear colour and quads in drawing order.
// Backends draw the quads in list order (affine-mapped texture, alpha blended); they never sort.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace qv {

class Texture;

/// An axis-aligned rectangle in screen pixels (origin top-left, y down); max edges exclusive.
struct ScreenRect {
  float xMin = 0.f;
  float yMin = 0.f;
  float xMax = 0.f;
  float yMax = 0.f;
  float width() const { return xMax - xMin; }
  float height() const { return yMax - yMin; }
  bool empty() const { return !(xMax > xMin && yMax > yMin); }
  bool Contains(Vector2 p) const { return p.x >= xMin && p.x < xMax && p.y >= yMin && p.y < yMax; }
  /// The overlap (empty when there is none).
  static ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b);
  bool operator==(const ScreenRect&) const = default;
};

struct DrawQuad {
  /// Null draws a solid colour.
  const Texture* texture = nullptr;
  /// Screen pixels, origin top-left, y down: top-left, top-right, bottom-right, bottom-left of the
  /// image (after mirroring and tilting these need not be in that place on screen).
  std::array<Vector2, 4> corners{};
  /// Texture coordinates 0..1 (u right, v down) for the four corners.
  std::array<Vector2, 4> uvs{Vector2{0.f, 0.f}, Vector2{1.f, 0.f}, Vector2{1.f, 1.f}, Vector2{0.f, 1.f}};
  /// Multiplies the texture (tint and alpha), straight alpha.
  Color color = Color::white();
  /// Nothing outside it is drawn.
  std::optional<ScreenRect> clip;
  /// The component that emitted the quad (filled in by DrawContext::Add), so tests can see who drew what.
  ObjectId source;
};

struct DrawList {
  int screenWidth = 0;
  int screenHeight = 0;
  Color clearColor = Color::black();
  std::vector<DrawQuad> quads;
  void Clear() { quads.clear(); }
};

}  // namespace qv
