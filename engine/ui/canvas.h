// The root of a UI tree, drawn as one renderer in the sorted pass: by its sorting layer and order
// it sits among the sprites, and its Emit draws its graphics in hierarchy order. A screen-overlay
// canvas covers the screen; its world units are screen pixels, scaled from a 1334 x 750 reference
// so the layout keeps its proportions on any window. A world-space canvas lives in a game's tree
// and is drawn through the camera like a sprite. A canvas under another draws with its parent
// unless it overrides the sorting (a canvas added at run time to come in front, for instance).
#pragma once

#include <functional>
#include <optional>

#include "engine/math/vector.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_space.h"

namespace qv {

class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

/// How an overlay canvas's scale follows a screen of another shape than the reference.
enum class ScreenMatchMode {
  /// The whole reference area stays on screen: the smaller of the width and height ratios.
  Expand,
  /// The reference area fills the screen, cropping one way: the larger ratio.
  Shrink,
  /// A blend of the width and height ratios by matchWidthOrHeight (0 width, 1 height).
  MatchWidthOrHeight,
};

class Canvas final : public Renderer {
 public:
  static constexpr Vector2 kReferenceResolution{1334.f, 750.f};
  static constexpr float kReferencePixelsPerUnit = 100.f;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// On a canvas under another: draw with its own sortingLayerName and sortingOrder.
  bool overrideSorting = false;
  Vector2 referenceResolution = kReferenceResolution;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0.f;
  /// Sprite pixels per canvas unit at which sliced borders show at their own size.
  float referencePixelsPerUnit = kReferencePixelsPerUnit;

  /// The nearest enabled canvas above this one, or null for a root canvas.
  Canvas* parentCanvas() const;
  Canvas* rootCanvas();
  bool isRootCanvas() const { return parentCanvas() == nullptr; }
  /// The mode this canvas draws in: a nested canvas takes its root's.
  RenderMode effectiveRenderMode() const;
  /// Whether this canvas draws its tree itself (a root, or one that overrides the sorting).
  bool drawsItself() const { return isRootCanvas() || overrideSorting; }
  /// Overlay: screen pixels per canvas unit for a screen of that size.
  float ScaleFactorFor(int screenWidth, int screenHeight) const;
  float scaleFactor() const;

  /// A root canvas sets its own rectangle (and, as an overlay, its transform) from the screen.
  bool DrivesOwnRect() const { return isRootCanvas(); }
  void UpdateRootRect();
  /// Lays out the whole tree of this canvas's root.
  void LayoutTree();

  /// The space this canvas's graphics are seen in, on the current screen.
  CanvasSpace CurrentSpace() const;
  /// Each graphic this canvas draws (not those of canvases under it that draw themselves), in
  /// drawing order, with the clip of the rect masks above it.
  using GraphicVisitor = std::function<void(Graphic&, const std::optional<ScreenRect>& clip)>;
  void ForEachGraphic(const CanvasSpace& space, const GraphicVisitor& visit);

  void Emit(DrawContext& ctx) override;
  /// Makes sure the world routes pointers to controls.
  void Awake() override;

 private:
  void ApplyOverlayTransform(int screenWidth, int screenHeight);
};

}  // namespace qv
