// What a painted shape is filled with: a solid colour, or a linear or radial gradient through colour
// stops. Positions are in the painter's pixels (origin top-left, y down).
#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace qv {

struct ColorStop {
  float offset = 0.f;  // 0..1 along the gradient
  Color color;
};

class Paint {
 public:
  enum class Kind { Solid, Linear, Radial };

  Paint() = default;
  Paint(Color c) : color_(c) {}  // NOLINT: a colour reads as a solid paint

  static Paint Solid(Color c) { return Paint(c); }
  /// From `from` (colour a) to `to` (colour b); beyond the ends the end colours hold.
  static Paint Linear(Vector2 from, Vector2 to, Color a, Color b);
  static Paint Linear(Vector2 from, Vector2 to, std::vector<ColorStop> stops);
  /// From the centre (colour inner) out to `radius` (colour outer).
  static Paint Radial(Vector2 center, float radius, Color inner, Color outer);
  static Paint Radial(Vector2 center, float radius, std::vector<ColorStop> stops);

  Kind kind() const { return kind_; }
  /// The straight-alpha colour at a point.
  Color At(Vector2 p) const;
  /// For a gradient: how far along it a point lies (before holding to 0..1), and the colour there;
  /// At(p) is Blend(Along(p)). Points with the same value get the same colour.
  float Along(Vector2 p) const;
  Color Blend(float t) const;
  /// A linear gradient running straight across: its colour is the same down every column.
  bool SameDownColumns() const { return kind_ == Kind::Linear && b_.y - a_.y == 0.f; }

 private:
  Kind kind_ = Kind::Solid;
  Color color_ = Color::white();
  Vector2 a_, b_;
  float radius_ = 1.f;
  std::vector<ColorStop> stops_;
};

}  // namespace qv
