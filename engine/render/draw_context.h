// What a Renderer gets while it emits its quads: the camera's world-to-screen mapping, the screen
// size, the clip that sprite masks give the renderer's sorting layer, and the list to add quads to.
#pragma once

#include <optional>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/draw_list.h"

namespace qv {

class Camera;

/// An orthographic view: the world point at the screen's centre and half the view height in world
/// units, over a screen of so many pixels.
struct ViewTransform {
  Vector2 center;
  float orthographicSize = 5.f;
  int screenWidth = 1;
  int screenHeight = 1;

  /// Screen pixels per world unit.
  float pixelsPerUnit() const;
  /// To draw-list pixels: origin top-left, y down.
  Vector2 WorldToDraw(Vector3 world) const;
  /// From draw-list pixels back to the world (z = 0).
  Vector2 DrawToWorld(Vector2 draw) const;
};

class DrawContext {
 public:
  DrawContext(DrawList& list, const ViewTransform& view, const Camera* camera)
      : list_(list), view_(view), camera_(camera) {}

  const ViewTransform& view() const { return view_; }
  /// The camera being drawn for; null when the scene has none (a default view is used then).
  const Camera* camera() const { return camera_; }
  int screenWidth() const { return view_.screenWidth; }
  int screenHeight() const { return view_.screenHeight; }
  float pixelsPerUnit() const { return view_.pixelsPerUnit(); }
  Vector2 WorldToScreen(Vector3 world) const { return view_.WorldToDraw(world); }
  /// The whole screen as a rectangle.
  ScreenRect screenRect() const;

  /// For visible-inside-mask drawing: the intersection of the masks whose range holds the emitting
  /// renderer's sorting layer; none when no mask holds it (then such a sprite is not shown). The
  /// intersection may be empty.
  const std::optional<ScreenRect>& maskClip() const { return maskClip_; }

  /// Appends a quad in drawing order, stamped with the emitting renderer. A quad whose clip is empty
  /// is dropped.
  void Add(DrawQuad quad);
  /// Quads added so far this frame (all renderers, all cameras).
  const DrawList& list() const { return list_; }

  // ---- Set by the render system around each Emit.
  void BeginRenderer(ObjectId source, std::optional<ScreenRect> maskClip) {
    source_ = source;
    maskClip_ = maskClip;
  }

 private:
  DrawList& list_;
  ViewTransform view_;
  const Camera* camera_;
  ObjectId source_;
  std::optional<ScreenRect> maskClip_;
};

}  // namespace qv
