// A picture put together from painted layers, registered sprites and written lines, for pictures
// that show pieces the game already paints (a television set, a prize, a cartridge) beside shapes
// of their own. Coordinates are the picture's pixels, origin top-left, y down.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/paint/painted_sprite.h"
#include "engine/paint/painter.h"

namespace qv {

class Sprite;

/// A painter seen through a window: shapes are given in the picture's pixels and land in a
/// painter that covers only part of it, whose top-left is `origin`.
class Pen {
 public:
  Pen(Painter& painter, Vector2 origin) : p_(painter), o_(origin) {}
  void FillRect(float x, float y, float w, float h, const Paint& paint) { p_.FillRect(x - o_.x, y - o_.y, w, h, paint); }
  void FillRoundRect(float x, float y, float w, float h, float r, const Paint& paint) {
    p_.FillRoundRect(x - o_.x, y - o_.y, w, h, r, paint);
  }
  void FillCircle(float cx, float cy, float r, const Paint& paint) { p_.FillCircle(cx - o_.x, cy - o_.y, r, paint); }
  void FillEllipse(float cx, float cy, float rx, float ry, const Paint& paint) {
    p_.FillEllipse(cx - o_.x, cy - o_.y, rx, ry, paint);
  }
  void FillPolygon(std::vector<Vector2> points, const Paint& paint) { p_.FillPolygon(Shift(std::move(points)), paint); }
  void StrokeLine(Vector2 a, Vector2 b, float width, const Paint& paint, LineCap cap = LineCap::Round) {
    p_.StrokeLine(a - o_, b - o_, width, paint, cap);
  }
  void StrokePolyline(std::vector<Vector2> points, float width, const Paint& paint, bool closed = false) {
    p_.StrokePolyline(Shift(std::move(points)), width, paint, closed);
  }
  void StrokeRoundRect(float x, float y, float w, float h, float r, float width, const Paint& paint) {
    p_.StrokeRoundRect(x - o_.x, y - o_.y, w, h, r, width, paint);
  }
  void StrokeCircle(float cx, float cy, float r, float width, const Paint& paint) {
    p_.StrokeCircle(cx - o_.x, cy - o_.y, r, width, paint);
  }
  void Outline(float width, Color color) { p_.Outline(width, color); }
  /// A point of the picture in the painter's own pixels, for helpers that take a painter.
  Vector2 Local(Vector2 v) const { return v - o_; }
  Painter& painter() { return p_; }

 private:
  std::vector<Vector2> Shift(std::vector<Vector2> points) const {
    for (Vector2& v : points) v = v - o_;
    return points;
  }
  Painter& p_;
  Vector2 o_;
};

class Board {
 public:
  /// A transparent picture; sizes below 1 become 1.
  Board(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  /// Paints a layer the size of the picture over what is there.
  void Paint(const PaintRecipe& recipe);
  /// Paints, in the picture's pixels, a layer that covers only `size` from `topLeft`: cheaper than a
  /// whole layer, and an outline goes round only what this layer holds.
  void Draw(Vector2 topLeft, Vector2 size, const std::function<void(Pen&)>& recipe);
  /// Paints a layer of `size` whose own (0, 0) sits at `topLeft`: the recipe paints in the layer's
  /// pixels and nothing of it falls outside the layer.
  void Layer(Vector2 topLeft, Vector2 size, const PaintRecipe& recipe);
  /// The sprite stretched over the box of `size` centred at `centre`, tinted; nothing without a sprite.
  void Stamp(const Sprite* sprite, Vector2 centre, Vector2 size, Color tint = Color::white());
  /// The sprite at `path`, `height` pixels high, its shape kept.
  void Stamp(const char* path, Vector2 centre, float height, Color tint = Color::white());

  /// A bold line of text centred at `centre` with a dark twin behind it; `wrapWidth` > 0 breaks it
  /// into centred lines of at most that many pixels.
  struct Writing {
    int size = 20;
    Color face = Color::white();
    Color shadow = Color(0.f, 0.f, 0.f, 0.75f);
    float shadowOffset = 2.f;
    int wrapWidth = 0;
  };
  void Write(const std::string& text, Vector2 centre, const Writing& writing);

  std::unique_ptr<Sprite> ToSprite(const std::string& name) const;

 private:
  /// Straight-alpha RGBA8 pixels of `w` x `h` laid over the picture with their top-left at (x0, y0).
  void Over(const std::vector<uint8_t>& rgba, int w, int h, int x0, int y0, Color tint);
  void Blend(int x, int y, const float premultiplied[4]);

  int width_;
  int height_;
  std::vector<float> px_;  // premultiplied RGBA
};

}  // namespace qv
