/*
 * Sets the main camera's orthographic size in each late update from the window's current shape.
 */
#include "core/run/camera_width_scr.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace qv {

float CameraWidthScr::SizeForAspect(float aspect) {
  // Negated so that NaN also falls back to the reference size.
  if (!(aspect > 0.f)) return kReferenceSize;
  // A 4:3 window gives 1.779 / 1.333 * 5, about 6.67.
  return aspect >= kReferenceAspect ? kReferenceSize : kReferenceAspect / aspect * kReferenceSize;
}

void CameraWidthScr::LateUpdate() {
  const int h = Screen::height();
  if (h <= 0) return;
  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(h);
  if (Camera* cam = Camera::main()) cam->orthographicSize = SizeForAspect(aspect);
}

}  // namespace qv
