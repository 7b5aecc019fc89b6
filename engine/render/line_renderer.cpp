#include "engine/render/line_renderer.h"

#include "engine/render/draw_context.h"

namespace qv {

void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(count < 0 ? 0 : count)); }

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vector3{};
}

void LineRenderer::Emit(DrawContext&) {}

}  // namespace qv
