/*
 * Finds the main camera by a depth-first walk of the scene and converts points between the world
 * and screen pixels. Both conversions build a fresh ViewTransform from the transform and the
 * current Screen size, then flip y, since ViewTransform measures from the top-left.
 */
#include "engine/render/camera.h"

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"

namespace qv {
namespace {

Camera* FirstTaggedCamera(const GameObject& go) {
  // An inactive object hides its whole subtree from the search.
  if (!go.activeInHierarchy()) return nullptr;
  if (go.CompareTag(Camera::kMainCameraTag))
    for (const auto& c : go.components())
      if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled()) return cam;
  for (const auto& child : go.children())
    if (Camera* cam = FirstTaggedCamera(*child)) return cam;
  return nullptr;
}

}  // namespace

Camera* Camera::main() {
  if (!World::current) return nullptr;
  for (const auto& root : World::current->scene().roots())
    if (Camera* cam = FirstTaggedCamera(*root)) return cam;
  return nullptr;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
  const int h = pixelHeight();
  // A height of zero gives 1 instead of a division by zero.
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

ViewTransform Camera::view() const {
  const Vector3 p = transform().position();
  return ViewTransform{{p.x, p.y}, orthographicSize, pixelWidth(), pixelHeight()};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const ViewTransform v = view();
  // With a height of 750, screen y 700 becomes draw y 50.
  const Vector2 w = v.DrawToWorld({screen.x, static_cast<float>(v.screenHeight) - screen.y});
  return {w.x, w.y, transform().position().z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const ViewTransform v = view();
  const Vector2 d = v.WorldToDraw(world);
  return {d.x, static_cast<float>(v.screenHeight) - d.y, world.z - transform().position().z};
}

}  // namespace qv
