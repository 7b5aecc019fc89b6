// Fits the play camera to the window: on screens narrower than 1334 x 750 the view grows taller so
// that it keeps the same width, and the four screens stay whole.
#pragma once

#include "engine/core/component.h"

namespace qv {

class CameraWidthScr final : public Component {
 public:
  static constexpr float kReferenceAspect = 1334.f / 750.f;
  static constexpr float kReferenceSize = 5.f;

  void LateUpdate() override;
  /// The orthographic size for a screen of that shape (width over height).
  static float SizeForAspect(float aspect);
};

}  // namespace qv
