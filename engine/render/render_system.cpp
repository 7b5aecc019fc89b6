/*
 * Turns the scene into a sorted list of quads each frame, passes it to the backend and serves
 * screenshot requests. Draw calls DrawNow, which builds the list by gathering renderers, masks and
 * cameras and then letting the renderers emit once per camera. EndFrame must follow Draw within
 * the same world frame, because it reads back pixels only when drawnFrame_ matches.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_mask.h"

namespace qv {
namespace {

// Seen when no camera is in the scene: the default camera's view at the origin.
constexpr float kDefaultOrthographicSize = 5.f;

// The sort keys are copied out once while gathering, so comparisons never go back to the renderer
// or its transform.
struct SortedRenderer {
  Renderer* renderer;
  int layer;
  int order;
  float z;
  uint32_t treeIndex;
};

// Holds plain pointers into the scene, so it must not outlive the BuildList call that fills it.
struct Gathered {
  std::vector<SortedRenderer> renderers;
  std::vector<const SpriteMask*> masks;
  std::vector<const Camera*> cameras;
};

// What a component is to the drawing pass, found by its type once and kept on it.
enum class DrawKind : uint8_t { Unknown = 0, Other, Renderer, Mask, Camera };

// A passKind of 0 means not yet classified; the dynamic casts run once and the answer is stored on
// the component. Gather's static casts rely on this result.
DrawKind KindOf(Component& c) {
  if (c.passKind == 0) {
    DrawKind k = DrawKind::Other;
    if (dynamic_cast<Renderer*>(&c)) {
      k = DrawKind::Renderer;
    } else if (dynamic_cast<SpriteMask*>(&c)) {
      k = DrawKind::Mask;
    } else if (dynamic_cast<Camera*>(&c)) {
      k = DrawKind::Camera;
    }
    c.passKind = static_cast<uint8_t>(k);
  }
  return static_cast<DrawKind>(c.passKind);
}

// Depth-first over active objects, so the index of each find is its tree order. Objects destroyed
// this frame are already gone from the picture (they are removed before the frame is shown).
void Gather(const GameObject& go, Gathered& out, uint32_t& treeIndex) {
  if (!go.activeInHierarchy() || go.IsDestroyed()) return;
  const Component* transform = &go.transform();
  for (const auto& c : go.components()) {
    if (c.get() == transform || !c->enabled() || c->IsDestroyed()) continue;
    switch (KindOf(*c)) {
      case DrawKind::Renderer: {
        auto* r = static_cast<Renderer*>(c.get());
        // Only renderers advance treeIndex; cameras keep tree order through their place in the
        // vector.
        out.renderers.push_back({r, r->sortingLayerIndex(), r->sortingOrder, go.transform().position().z, treeIndex++});
        break;
      }
      case DrawKind::Mask: out.masks.push_back(static_cast<const SpriteMask*>(c.get())); break;
      case DrawKind::Camera: out.cameras.push_back(static_cast<const Camera*>(c.get())); break;
      default: break;
    }
  }
  for (const auto& child : go.children()) Gather(*child, out, treeIndex);
}

// Compares layer, then order, then z, then tree index. With equal layer and order, z 5 draws
// before z 2, so the nearer one lands on top. Tree indices are unique, so ties have a fixed order
// even though std::sort is not stable.
bool DrawsBefore(const SortedRenderer& a, const SortedRenderer& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;  // farther from the camera (larger z) first
  return a.treeIndex < b.treeIndex;
}

}  // namespace

RenderSystem& RenderSystem::Get() { return World::current->GetSystem<RenderSystem>(); }

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }

// Without a backend the default size stands in, so a list can still be built.
int RenderSystem::screenWidth() const { return backend_ ? backend_->width() : Screen::kDefaultWidth; }
int RenderSystem::screenHeight() const { return backend_ ? backend_->height() : Screen::kDefaultHeight; }

void RenderSystem::RequestScreenshot(std::string path, ScreenshotDone done) {
  screenshots_.push_back({std::move(path), std::move(done)});
}

bool RenderSystem::frameDrawn() const {
  // drawnOnce_ keeps the starting value of drawnFrame_ from passing as a drawn frame.
  return drawnOnce_ && World::current && drawnFrame_ == World::current->frame();
}

RgbImage RenderSystem::ReadFrame() {
  if (!frameDrawn() || !backend_) return {};
  return backend_->ReadRgb();
}

void RenderSystem::BuildList(World& world) {
  list_.quads.clear();
  list_.screenWidth = screenWidth();
  list_.screenHeight = screenHeight();

  Gathered g;
  uint32_t treeIndex = 0;
  for (const auto& root : world.scene().roots()) Gather(*root, g, treeIndex);
  std::sort(g.renderers.begin(), g.renderers.end(), DrawsBefore);
  // Stable, so cameras of equal depth stay in tree order.
  std::stable_sort(g.cameras.begin(), g.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

  std::vector<std::optional<ViewTransform>> views;
  std::vector<const Camera*> cams;
  if (g.cameras.empty()) {
    list_.clearColor = Color::black();
    // A single null entry makes the loop below run once with the default view.
    cams.push_back(nullptr);
  } else {
    const Camera* first = g.cameras.front();
    // The first camera's background becomes the list's clear colour, so only later cameras need a
    // quad for theirs.
    list_.clearColor = first->clearFlags == CameraClearFlags::SolidColor ? first->backgroundColor : Color::black();
    cams = g.cameras;
  }

  const int layerCount = static_cast<int>(SortingLayers::names().size());
  for (size_t ci = 0; ci < cams.size(); ++ci) {
    const Camera* cam = cams[ci];
    const ViewTransform view = cam ? cam->view()
                                   : ViewTransform{{0.f, 0.f}, kDefaultOrthographicSize, list_.screenWidth,
                                                   list_.screenHeight};
    DrawContext ctx(list_, view, cam);
    // The null entry can only sit at index 0, so cam is never null when ci is above 0.
    if (ci > 0 && cam->clearFlags == CameraClearFlags::SolidColor) {
      // A later camera that clears paints over what the earlier ones drew.
      const ScreenRect s = ctx.screenRect();
      DrawQuad q;
      q.corners = {Vector2{s.xMin, s.yMin}, Vector2{s.xMax, s.yMin}, Vector2{s.xMax, s.yMax}, Vector2{s.xMin, s.yMax}};
      q.color = cam->backgroundColor;
      // Quads are alpha blended, so a translucent background would let the earlier cameras'
      // picture show through.
      q.color.a = 1.f;
      ctx.BeginRenderer(cam->id(), std::nullopt);
      ctx.Add(q);
    }

    // The clip of each sorting layer: the intersection of the masks whose range holds it.
    std::vector<std::optional<ScreenRect>> layerClip(static_cast<size_t>(std::max(layerCount, 1)));
    // Worked out again for each camera, because a mask's screen bounds depend on the view.
    for (const SpriteMask* m : g.masks) {
      const ScreenRect bounds = m->ScreenBounds(view);
      for (int layer = 0; layer < layerCount; ++layer) {
        if (!m->HoldsLayer(layer)) continue;
        auto& clip = layerClip[static_cast<size_t>(layer)];
        // Masks spanning x 0 to 100 and 50 to 200 leave 50 to 100. Disjoint masks leave an empty
        // rectangle, which still counts as a clip and differs from having no mask at all.
        clip = clip ? ScreenRect::Intersect(*clip, bounds) : bounds;
      }
    }

    for (const SortedRenderer& sr : g.renderers) {
      // A negative layer turns into a huge size_t, fails the bounds check below and gets no clip.
      const size_t layer = static_cast<size_t>(sr.layer);
      ctx.BeginRenderer(sr.renderer->id(), layer < layerClip.size() ? layerClip[layer] : std::nullopt);
      sr.renderer->Emit(ctx);
    }
  }
}

void RenderSystem::DrawNow(World& world) {
  BuildList(world);
  if (backend_) backend_->Draw(list_);
  // Recorded even without a backend, so EndFrame still reaches its error path and answers the
  // waiting requests.
  drawnFrame_ = world.frame();
  drawnOnce_ = true;
}

void RenderSystem::Draw(World& world) {
  // A pending screenshot forces a draw even when the world does not want one.
  if (!world.drawingWanted && screenshots_.empty()) return;
  DrawNow(world);
}

void RenderSystem::EndFrame(World& world) {
  // If this frame was not drawn, the requests stay queued for a later one.
  if (screenshots_.empty() || !drawnOnce_ || drawnFrame_ != world.frame()) return;
  // Taken out of the member first, so a callback that requests another screenshot adds to a fresh
  // queue instead of changing the vector being looped over.
  std::vector<PendingShot> shots = std::move(screenshots_);
  screenshots_.clear();
  // One read-back serves all the waiting shots.
  const RgbImage image = backend_ ? backend_->ReadRgb() : RgbImage{};
  for (auto& shot : shots) {
    std::string error;
    if (image.empty()) {
      error = backend_ ? "the drawing backend could not read the frame back"
                       : "no drawing backend is set, so there is no frame to read";
    } else {
      if (const Status saved = SavePng(shot.path, image.pixels, image.width, image.height); !saved)
        error = saved.Message();
    }
    if (!error.empty()) Debug::LogError(Str("Screenshot \"", shot.path, "\" not written: ", error));
    // Called on success as well, with an empty error.
    if (shot.done) shot.done(shot.path, error);
  }
}

}  // namespace qv
