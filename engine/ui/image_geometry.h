// The quads an image is made of, in its local space with their texture coordinates: whole,
// 9-sliced, or filled part-way (a bar across or up, or a dial swept round its centre as a fan of
// triangles). Pure functions, so the shapes can be checked without drawing.
#pragma once

#include <array>
#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/rect.h"

namespace qv {

struct UiVertex {
  Vector2 position;  // local units, y up
  Vector2 uv;        // texture coordinates, v down
};

/// A convex quad, corners in order round it; a triangle repeats its last corner.
using UiQuad = std::array<UiVertex, 4>;

/// A sprite's texture coordinates: top-left and bottom-right.
struct UvRect {
  Vector2 topLeft{0.f, 0.f};
  Vector2 bottomRight{1.f, 1.f};
  /// The coordinate at normalised rect point n ((0, 0) bottom-left, (1, 1) top-right).
  Vector2 At(Vector2 n) const {
    return {topLeft.x + (bottomRight.x - topLeft.x) * n.x, bottomRight.y + (topLeft.y - bottomRight.y) * n.y};
  }
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// fillOrigin values, per fill method.
struct FillOrigin {
  static constexpr int kLeft = 0, kRight = 1;                          // Horizontal
  static constexpr int kBottom = 0, kTop = 1;                          // Vertical
  static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;  // Radial360
};

/// Border widths in local units (left, bottom, right, top) and the same borders as fractions of
/// the sprite's rectangle.
struct SliceBorder {
  float left = 0.f, bottom = 0.f, right = 0.f, top = 0.f;
};

UiQuad RectQuad(const Rect& r, const UvRect& uv);
std::vector<UiQuad> SlicedQuads(const Rect& r, const UvRect& uv, SliceBorder local, SliceBorder fraction,
                                bool fillCenter);
/// `amount` is held within 0..1; nothing at 0, the whole rectangle at 1.
std::vector<UiQuad> FilledQuads(const Rect& r, const UvRect& uv, FillMethod method, int origin, bool clockwise,
                                float amount);

}  // namespace qv
