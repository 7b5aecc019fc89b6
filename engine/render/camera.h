// An orthographic camera: its transform's position is the view's centre, orthographicSize is half
// the view height in world units, and the aspect is the screen's. Screen points are pixels from the
// bottom-left, y up. The camera's rotation is not used: the game's cameras never turn.
#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/draw_context.h"

namespace qv {

enum class CameraClearFlags : uint8_t { SolidColor, Nothing };

class Camera final : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float orthographicSize = 5.f;
  Color backgroundColor = Color::FromBytes(49, 77, 121);
  /// SolidColor fills the screen with the background before this camera's pass.
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  /// Cameras draw from the lowest depth up; equal depths in tree order.
  float depth = 0.f;

  /// The first active, enabled camera tagged "MainCamera" in tree order; null if none.
  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  /// Screen width over height.
  float aspect() const;
  /// The view this camera draws with on the current screen.
  ViewTransform view() const;

  /// Screen pixels (bottom-left, y up; z = distance in front of the camera) to world; z of the
  /// result is the camera's z plus the given z.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// World to screen pixels (bottom-left, y up); z of the result is the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
};

}  // namespace qv
