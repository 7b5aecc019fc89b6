// How a canvas's world points reach the screen, shared by drawing and by pointer hit tests so
// both agree to the pixel: a screen-overlay canvas's world units are screen pixels (y up), a
// world-space canvas goes through the camera's view.
#pragma once

#include <array>
#include <optional>

#include "engine/math/vector.h"
#include "engine/render/draw_context.h"
#include "engine/render/draw_list.h"

namespace qv {

class Texture;

struct CanvasSpace {
  bool overlay = true;
  int screenWidth = 1;
  int screenHeight = 1;
  /// World-space canvases only.
  ViewTransform view;

  /// A world point in draw-list pixels (origin top-left, y down).
  Vector2 ToDraw(Vector3 world) const;
  /// A pointer position (pixels from the bottom-left, y up) in draw-list pixels.
  Vector2 PointerToDraw(Vector2 pointer) const {
    return {pointer.x, static_cast<float>(screenHeight) - pointer.y};
  }

  /// The space a canvas of that mode has on the current screen: the main camera's view (or the
  /// default view when there is none) for world space.
  static CanvasSpace Current(bool overlay);
};

/// Whether a draw-space point lies inside a convex quad (either winding); degenerate quads hold
/// no points.
bool QuadContains(const std::array<Vector2, 4>& quad, Vector2 p);

/// The axis-aligned bounds of four draw-space points.
ScreenRect BoundsOf(const std::array<Vector2, 4>& points);

/// What a graphic gets while its canvas draws it.
class UiDrawContext {
 public:
  UiDrawContext(DrawContext* draw, const CanvasSpace& space) : draw_(draw), space_(space) {}

  const CanvasSpace& space() const { return space_; }
  /// The clip of the rect masks above the graphic being drawn (none: unclipped).
  const std::optional<ScreenRect>& clip() const { return clip_; }
  void SetClip(std::optional<ScreenRect> clip) { clip_ = clip; }

  /// Adds a quad given by world corners (top-left, top-right, bottom-right, bottom-left) and uvs.
  void AddQuad(const Texture* texture, const std::array<Vector3, 4>& world, const std::array<Vector2, 4>& uvs,
               Color color);
  /// The same with corners already in draw pixels.
  void AddDrawQuad(const Texture* texture, const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs,
                   Color color);

 private:
  DrawContext* draw_;
  CanvasSpace space_;
  std::optional<ScreenRect> clip_;
};

}  // namespace qv
