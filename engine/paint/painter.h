// Paints shapes with anti-aliased edges into an RGBA image: the recipes that sprites are made of.
// Coordinates are pixels of the image, origin top-left, y down; pixel (i, j) covers [i, i+1) x [j, j+1).
// Each edge is a one-pixel blend taken from the shape's distance to the pixel centre.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/paint/paint.h"

namespace qv {

/// A length in a picture's own units as whole pixels at `pixelsPerUnit`, rounded to the nearest, so
/// that every painter sizes its pictures the same way.
inline int Px(float units, float pixelsPerUnit) { return static_cast<int>(std::lround(units * pixelsPerUnit)); }

class Texture;

enum class LineCap : uint8_t { Butt, Round, Square };

class Painter {
 public:
  /// How a shape meets what is already painted.
  enum class Mode : uint8_t {
    Over,   // paints on top
    Under,  // paints behind what is there
    Erase,  // removes paint where the shape covers
  };

  /// A transparent image; sizes below 1 become 1.
  Painter(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  /// Applies to the shapes painted after it.
  Mode mode = Mode::Over;

  void Clear(Color c = Color::clear());

  // ---- Filled shapes.
  void FillRect(float x, float y, float w, float h, const Paint& paint);
  /// Corners rounded by `radius` (held within half the shorter side).
  void FillRoundRect(float x, float y, float w, float h, float radius, const Paint& paint);
  void FillCircle(float cx, float cy, float radius, const Paint& paint);
  void FillEllipse(float cx, float cy, float rx, float ry, const Paint& paint);
  /// A closed polygon, even-odd filled; fewer than three points paint nothing.
  void FillPolygon(const std::vector<Vector2>& points, const Paint& paint);

  // ---- Lines and outlines of shapes, `width` pixels wide, centred on the shape's edge.
  void StrokeLine(Vector2 a, Vector2 b, float width, const Paint& paint, LineCap cap = LineCap::Round);
  /// Joints are round; `closed` joins the last point to the first.
  void StrokePolyline(const std::vector<Vector2>& points, float width, const Paint& paint, bool closed = false);
  void StrokeRect(float x, float y, float w, float h, float width, const Paint& paint);
  void StrokeRoundRect(float x, float y, float w, float h, float radius, float width, const Paint& paint);
  void StrokeCircle(float cx, float cy, float radius, float width, const Paint& paint);
  void StrokeEllipse(float cx, float cy, float rx, float ry, float width, const Paint& paint);

  /// A band `width` pixels wide around everything painted so far, drawn behind it.
  void Outline(float width, Color color);

  /// The pixel at (x, y), straight alpha; clear outside the image.
  Color PixelAt(int x, int y) const;
  /// RGBA8, straight alpha, rows top first.
  std::vector<uint8_t> ToRgba() const;
  std::shared_ptr<Texture> ToTexture(std::string name = {}) const;

 private:
  // A colour with its channels held to 0..1, ready to blend.
  struct Ink {
    float r, g, b, a;
  };
  static Ink InkOf(Color c);
  /// Paints the pixels within the shape's bounds by `distance`, the shape's signed distance to a pixel
  /// centre. `kTrueDistance` says it is a true distance (it changes by at most one a pixel), so that
  /// runs far from the edge can go without it.
  template <bool kTrueDistance = true, class Distance>
  void Cover(float x0, float y0, float x1, float y1, const Paint& paint, const Distance& distance);
  void Blend(size_t index, const Ink& c, float coverage);

  int width_;
  int height_;
  std::vector<float> px_;  // premultiplied RGBA floats
};

}  // namespace qv
