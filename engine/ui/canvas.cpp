/*
 * Finds a canvas's place among nested canvases, sizes the root from the screen and walks the tree
 * to draw its graphics. Emit drives the work: it decides whether this canvas draws in this pass,
 * lays out the tree from the root, then visits each graphic with its clip and lets it add quads.
 * Layout has to come before the walk, since mask clips and graphics read the rectangles it sets.
 * Scale and render mode come from the root, however deep the canvas sits.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input_system.h"

namespace qv {

void Canvas::Awake() {
  if (World::current) World::current->GetSystem<UiInputSystem>();
}

// Starts at the parent, so a canvas does not find itself. Disabled canvases are passed over: a
// canvas whose ancestors are all disabled counts as a root.
Canvas* Canvas::parentCanvas() const {
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (Canvas* c = p->gameObject().GetComponentWhere<Canvas>([](const Canvas& k) { return k.enabled(); })) return c;
  return nullptr;
}

// Climbs to the top through every enabled canvas; one that overrides the sorting does not end the
// climb.
Canvas* Canvas::rootCanvas() {
  Canvas* c = this;
  while (Canvas* p = c->parentCanvas()) c = p;
  return c;
}

RenderMode Canvas::effectiveRenderMode() const {
  const Canvas* c = this;
  while (const Canvas* p = c->parentCanvas()) c = p;
  return c->renderMode;
}

// For the 1334 x 750 reference on a 1334 x 1500 screen the ratios are 1 and 2: Expand gives 1,
// Shrink gives 2, and an even blend gives 2^0.5, about 1.41. Screen sizes are raised to at least
// 1, which keeps the ratios above zero, so the logarithms are finite and callers can divide by the
// scale. A reference without area gives 1.
float Canvas::ScaleFactorFor(int screenWidth, int screenHeight) const {
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
  const float wr = static_cast<float>(std::max(screenWidth, 1)) / referenceResolution.x;
  const float hr = static_cast<float>(std::max(screenHeight, 1)) / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(wr, hr);
    case ScreenMatchMode::Shrink: return std::max(wr, hr);
    case ScreenMatchMode::MatchWidthOrHeight: {
      // Blending in log space treats doubling and halving alike.
      const float t = std::clamp(matchWidthOrHeight, 0.f, 1.f);
      return std::exp2(std::log2(wr) * (1.f - t) + std::log2(hr) * t);
    }
  }
  return 1.f;
}

float Canvas::scaleFactor() const {
  if (effectiveRenderMode() != RenderMode::ScreenSpaceOverlay) return 1.f;
  const Canvas* root = this;
  while (const Canvas* p = root->parentCanvas()) root = p;
  return root->ScaleFactorFor(Screen::width(), Screen::height());
}

// Puts the canvas at the screen's centre with a size of screen pixels divided by the scale. On a
// 667 x 375 screen the scale is 0.5 and the size 1334 x 750, so the rectangle spans exactly 0 to
// 667 by 0 to 375 in world units. Depth is left as it was.
void Canvas::ApplyOverlayTransform(int screenWidth, int screenHeight) {
  const float s = ScaleFactorFor(screenWidth, screenHeight);
  Transform& t = transform();
  t.SetPosition({0.5f * static_cast<float>(screenWidth), 0.5f * static_cast<float>(screenHeight), t.position().z});
  t.SetRotation(Quaternion::identity());
  const Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3::one();
  // The parent's scale is divided out so that the world scale ends up as `s`. An axis the parent
  // scales to zero cannot be undone, and the value is used undivided.
  auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
  t.localScale = {div(s, parentScale.x), div(s, parentScale.y), div(1.f, parentScale.z)};
  if (auto* rt = gameObject().GetComponent<RectTransform>()) {
    const Vector2 size{static_cast<float>(screenWidth) / s, static_cast<float>(screenHeight) / s};
    rt->anchorMin = rt->anchorMax = Vector2::zero();
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    rt->SetRectDirect({-0.5f * size.x, -0.5f * size.y, size.x, size.y});
  }
}

void Canvas::UpdateRootRect() {
  if (!isRootCanvas()) return;
  if (renderMode == RenderMode::ScreenSpaceOverlay) {
    ApplyOverlayTransform(Screen::width(), Screen::height());
  } else if (auto* rt = gameObject().GetComponent<RectTransform>()) {
    // Places the rectangle so that the pivot is the local origin: a size of 200 x 100 with a
    // centred pivot starts at (-100, -50).
    rt->SetRectDirect({-rt->pivot.x * rt->sizeDelta.x, -rt->pivot.y * rt->sizeDelta.y, rt->sizeDelta.x, rt->sizeDelta.y});
  }
}

// Works from the root even when called on a nested canvas, and sets the root's rectangle first
// because the layout below builds on it.
void Canvas::LayoutTree() {
  Canvas* root = rootCanvas();
  root->UpdateRootRect();
  LayoutRectTree(root->gameObject());
}

CanvasSpace Canvas::CurrentSpace() const {
  return CanvasSpace::Current(effectiveRenderMode() == RenderMode::ScreenSpaceOverlay);
}

namespace {

// The clip is the axis-aligned box around the mask's corners, so a rotated mask clips to its
// bounds and not to its slanted edges. Intersecting with the inherited clip means a nested mask
// can only narrow it.
std::optional<ScreenRect> MaskClip(const GameObject& go, const CanvasSpace& space, std::optional<ScreenRect> clip) {
  const auto* mask = go.GetComponent<RectMask2D>();
  const auto* rt = go.GetComponent<RectTransform>();
  if (!mask || !mask->enabled() || !rt) return clip;
  const auto w = rt->GetWorldCorners();
  const ScreenRect r = BoundsOf({space.ToDraw(w[0]), space.ToDraw(w[1]), space.ToDraw(w[2]), space.ToDraw(w[3])});
  return clip ? ScreenRect::Intersect(*clip, r) : r;
}

void Visit(GameObject& go, const Canvas& self, const CanvasSpace& space, std::optional<ScreenRect> clip,
           const Canvas::GraphicVisitor& visit) {
  if (!go.activeInHierarchy()) return;
  // The starting object is exempt: a canvas that overrides the sorting would otherwise stop at
  // itself and draw nothing.
  if (&go != &self.gameObject()) {
    if (go.GetComponentWhere<Canvas>([](const Canvas& c) { return c.enabled() && c.overrideSorting; }))
      return;  // it draws its own tree
  }
  // Taken before the graphics are visited, so a mask also clips graphics on its own object. `clip`
  // is this call's copy, which leaves siblings with the parent's clip.
  clip = MaskClip(go, space, clip);
  go.ForEachComponent<Graphic>([&](Graphic& g) {
    if (g.enabled() && !g.IsDestroyed()) visit(g, clip);
  });
  // Children follow their parent's graphics and later siblings follow earlier ones, so what comes
  // later is drawn on top.
  for (size_t i = 0; i < go.children().size(); ++i) Visit(*go.children()[i], self, space, clip, visit);
}

// Lists a parent before its children and siblings in order; LastCamera depends on this order to
// settle equal depths.
void GatherCameras(const GameObject& go, std::vector<const Camera*>& out) {
  if (!go.activeInHierarchy()) return;
  for (const auto& c : go.components())
    if (const auto* cam = dynamic_cast<const Camera*>(c.get()); cam && cam->enabled() && !cam->IsDestroyed())
      out.push_back(cam);
  for (const auto& child : go.children()) GatherCameras(*child, out);
}

// The camera the render system draws last: the highest depth, the last in tree order among equals.
const Camera* LastCamera() {
  std::vector<const Camera*> cams;
  if (World::current)
    for (const auto& root : World::current->scene().roots()) GatherCameras(*root, cams);
  // The >= lets a later camera replace an earlier one of equal depth: depths 1, 0, 1 pick the
  // third. The result stays null when no camera is active.
  const Camera* last = nullptr;
  for (const Camera* c : cams)
    if (!last || c->depth >= last->depth) last = c;
  return last;
}

}  // namespace

void Canvas::ForEachGraphic(const CanvasSpace& space, const GraphicVisitor& visit) {
  Visit(gameObject(), *this, space, std::nullopt, visit);
}

void Canvas::Emit(DrawContext& ctx) {
  // A nested canvas without its own sorting is drawn by the walk of a canvas above it; going on
  // here would draw its graphics twice.
  if (!drawsItself()) return;
  const bool overlay = effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
  if (overlay) {
    // An overlay covers the screen once, over everything: in the pass of the last camera.
    if (ctx.camera() && ctx.camera() != LastCamera()) return;
  }
  LayoutTree();
  // Built from the draw context rather than from CurrentSpace(), so points are mapped with the
  // view and size of the pass being drawn.
  CanvasSpace space;
  space.overlay = overlay;
  space.screenWidth = ctx.screenWidth();
  space.screenHeight = ctx.screenHeight();
  space.view = ctx.view();
  UiDrawContext ui(&ctx, space);
  const std::optional<ScreenRect> maskClip = ctx.maskClip();
  ForEachGraphic(space, [&](Graphic& g, const std::optional<ScreenRect>& clip) {
    // Set before Populate, because each quad copies the clip at the moment it is added.
    ui.SetClip(clip);
    // Quads name the graphic that made them, so a list can be read back per control.
    ctx.BeginRenderer(g.id(), maskClip);
    g.Populate(ui);
  });
  // Makes the canvas the named renderer again, so that quads added later are not put down to the
  // last graphic.
  ctx.BeginRenderer(id(), maskClip);
}

}  // namespace qv
