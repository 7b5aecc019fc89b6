// The base of everything a canvas draws (texts, images): a colour, whether pointers hit it, and its
// rectangle. A selectable control above it tints it by its state (pressed, not interactable)
// without touching the colour game code sets.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/animatable.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/ui/canvas_space.h"
#include "engine/ui/rect.h"

namespace qv {

class Canvas;
class RectTransform;

class Graphic : public Component, public Animatable {
 public:
  Color color = Color::white();
  /// Pointers hit this graphic (and reach the control above it). Transparent graphics still do.
  bool raycastTarget = true;

  /// Null when the object has none; such a graphic is a 100 x 100 square around its position.
  RectTransform* rectTransform() const;
  Rect rect() const;
  /// The nearest enabled canvas at or above this object.
  Canvas* canvas() const;

  /// The rectangle's corners in draw pixels: top-left, top-right, bottom-right, bottom-left.
  std::array<Vector2, 4> DrawCorners(const CanvasSpace& space) const;
  /// Whether a draw-space point hits this graphic.
  virtual bool HitTest(Vector2 drawPoint, const CanvasSpace& space) const;
  /// Adds this graphic's quads.
  virtual void Populate(UiDrawContext& ctx) = 0;

  /// The colour quads are drawn with: the colour times the state tint.
  Color drawColor() const { return color * stateTint_; }
  Color stateTint() const { return stateTint_; }
  void SetStateTint(Color tint) { stateTint_ = tint; }

  bool SetAnimatedColor(Color c) override;
  /// "color.r", "color.g", "color.b", "color.a".
  bool SetAnimatedFloat(std::string_view property, float value) override;

 protected:
  /// Local points of this object in draw pixels.
  struct LocalToDraw {
    Affine3 matrix;
    const CanvasSpace* space;
    Vector2 operator()(Vector2 local) const { return space->ToDraw(matrix.Apply({local.x, local.y, 0.f})); }
  };
  LocalToDraw Mapper(const CanvasSpace& space) const { return {transform().localToWorldMatrix(), &space}; }

 private:
  Color stateTint_ = Color::white();
};

}  // namespace qv
