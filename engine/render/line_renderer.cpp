#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/draw_context.h"

namespace qv {
namespace {

// A joint sharper than this stretches its mitre no further than this many half-widths.
constexpr float kMaxMitre = 4.f;

Vector2 Perpendicular(Vector2 d) { return {-d.y, d.x}; }

}  // namespace

void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vector3{};
}

void LineRenderer::Emit(DrawContext& ctx) {
  if (positions.size() < 2) return;
  std::optional<ScreenRect> clip;
  if (maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
    if (!ctx.maskClip()) return;  // no mask holds this layer: nothing of it is visible
    clip = ctx.maskClip();
  }
  const Affine3 m = useWorldSpace ? Affine3{} : transform().localToWorldMatrix();

  // Points on screen, with coincident neighbours dropped (they have no direction).
  std::vector<Vector2> pts;
  pts.reserve(positions.size());
  for (const Vector3& p : positions) {
    const Vector2 s = ctx.WorldToScreen(m.Apply(p));
    if (!std::isfinite(s.x) || !std::isfinite(s.y)) return;
    if (pts.empty() || (s - pts.back()).sqrMagnitude() > 1e-8f) pts.push_back(s);
  }
  if (pts.size() < 2) return;

  // Width and colour follow the distance along the line.
  std::vector<float> along(pts.size(), 0.f);
  for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vector2::Distance(pts[i - 1], pts[i]);
  const float total = along.back() > 0.f ? along.back() : 1.f;
  const float ppu = ctx.pixelsPerUnit();

  // The offset from the centre line to one edge at each point: mitred at joints.
  std::vector<Vector2> offset(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    const float halfWidth = 0.5f * ppu * Mathf::Lerp(startWidth, endWidth, along[i] / total);
    const Vector2 nIn = i > 0 ? Perpendicular((pts[i] - pts[i - 1]).normalized()) : Vector2{};
    const Vector2 nOut = i + 1 < pts.size() ? Perpendicular((pts[i + 1] - pts[i]).normalized()) : Vector2{};
    if (i == 0 || i + 1 == pts.size()) {
      offset[i] = (i == 0 ? nOut : nIn) * halfWidth;
      continue;
    }
    Vector2 mitre = (nIn + nOut).normalized();
    const float cosHalf = Vector2::Dot(mitre, nIn);
    if (mitre.sqrMagnitude() == 0.f || cosHalf < 1.f / kMaxMitre) {
      // A full reversal or a very sharp joint: a square-ish joint along the incoming normal.
      mitre = mitre.sqrMagnitude() == 0.f ? nIn : mitre;
      offset[i] = mitre * (halfWidth * kMaxMitre * 0.5f);
    } else {
      offset[i] = mitre * (halfWidth / cosHalf);
    }
  }

  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    DrawQuad q;
    q.corners = {pts[i] + offset[i], pts[i + 1] + offset[i + 1], pts[i + 1] - offset[i + 1], pts[i] - offset[i]};
    const float mid = 0.5f * (along[i] + along[i + 1]) / total;
    q.color = Color::Lerp(startColor, endColor, mid);
    q.clip = clip;
    ctx.Add(q);
  }
}

}  // namespace qv
