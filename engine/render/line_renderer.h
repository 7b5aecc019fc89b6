// A polyline of world (or local) points drawn as a band of a width in world units, coloured from the
// start colour to the end colour (each segment in the colour at its middle); joints are mitred so the
// band has no gaps.
#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace qv {

class LineRenderer final : public Renderer {
 public:
  /// Points in world space, or in the object's local space when useWorldSpace is false.
  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  /// Like a sprite's: a line inside a screen can be clipped to that screen's mask.
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  int positionCount() const { return static_cast<int>(positions.size()); }
  /// Grows or shrinks the point list (new points at the origin).
  void SetPositionCount(int count);
  /// Out-of-range indices are ignored.
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
  /// Sets both widths.
  void SetWidth(float width) { startWidth = endWidth = width; }
  /// Sets both colours.
  void SetColor(Color c) { startColor = endColor = c; }

  void Emit(DrawContext& ctx) override;
};

}  // namespace qv
