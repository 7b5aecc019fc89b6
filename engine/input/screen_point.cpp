#include "engine/input/screen_point.h"

namespace qv {

Vector2 ScreenPointFromWindow(Vector2 windowPoint, Vector2 windowSize, Vector2 drawableSize) {
  // A window with no size yet (minimised) maps one to one rather than dividing by zero.
  const float sx = windowSize.x > 0.f ? drawableSize.x / windowSize.x : 1.f;
  const float sy = windowSize.y > 0.f ? drawableSize.y / windowSize.y : 1.f;
  return {windowPoint.x * sx, drawableSize.y - windowPoint.y * sy};
}

Vector2 ScreenPointFromNormalized(Vector2 fraction, Vector2 drawableSize) {
  return {fraction.x * drawableSize.x, (1.f - fraction.y) * drawableSize.y};
}

}  // namespace qv
