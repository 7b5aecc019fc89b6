/*
 * Builds gradients and works out their colour at a point. The factories pass their stops through
 * Sorted, which leaves at least one stop in ascending order, and Blend relies on both. For a
 * gradient, At uses Along to turn a point into a distance along it, then Blend to turn that into a
 * colour.
 */
#include "engine/paint/paint.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace qv {
namespace {

std::vector<ColorStop> Sorted(std::vector<ColorStop> stops) {
  for (auto& s : stops) s.offset = Mathf::Clamp01(s.offset);
  // A stable sort keeps stops with equal offsets in the order given, so two stops at 0.5 make a
  // hard edge from the first colour to the second.
  std::stable_sort(stops.begin(), stops.end(), [](const ColorStop& x, const ColorStop& y) { return x.offset < y.offset; });
  if (stops.empty()) stops.push_back({0.f, Color::clear()});
  return stops;
}

// Blends in premultiplied form, so a fade to transparent does not darken on the way.
Color LerpPremultiplied(Color a, Color b, float t) {
  const float pa = a.a, pb = b.a;
  const float alpha = pa + (pb - pa) * t;
  if (alpha <= 0.f) return Color::clear();
  // Halfway from opaque red to clear, alpha is 0.5 and red is 0.5 / 0.5 = 1, so the hue holds
  // while it fades.
  auto ch = [&](float ca, float cb) { return (ca * pa + (cb * pb - ca * pa) * t) / alpha; };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), alpha};
}

}  // namespace

Paint Paint::Linear(Vector2 from, Vector2 to, Color a, Color b) {
  return Linear(from, to, {{0.f, a}, {1.f, b}});
}

Paint Paint::Linear(Vector2 from, Vector2 to, std::vector<ColorStop> stops) {
  Paint p;
  p.kind_ = Kind::Linear;
  p.a_ = from;
  p.b_ = to;
  p.stops_ = Sorted(std::move(stops));
  return p;
}

Paint Paint::Radial(Vector2 center, float radius, Color inner, Color outer) {
  return Radial(center, radius, {{0.f, inner}, {1.f, outer}});
}

Paint Paint::Radial(Vector2 center, float radius, std::vector<ColorStop> stops) {
  Paint p;
  p.kind_ = Kind::Radial;
  p.a_ = center;
  // Along divides by the radius, so it must stay above zero.
  p.radius_ = radius > 0.f ? radius : 1e-3f;
  p.stops_ = Sorted(std::move(stops));
  return p;
}

Color Paint::Blend(float t) const {
  t = Mathf::Clamp01(t);
  if (t <= stops_.front().offset) return stops_.front().color;
  for (size_t i = 1; i < stops_.size(); ++i) {
    if (t <= stops_[i].offset) {
      const float span = stops_[i].offset - stops_[i - 1].offset;
      // Between stops at 0.2 and 0.6, t = 0.3 gives f = 0.25.
      const float f = span > 0.f ? (t - stops_[i - 1].offset) / span : 1.f;
      return LerpPremultiplied(stops_[i - 1].color, stops_[i].color, f);
    }
  }
  return stops_.back().color;
}

float Paint::Along(Vector2 p) const {
  switch (kind_) {
    case Kind::Solid:
      return 0.f;
    case Kind::Linear: {
      const Vector2 d = b_ - a_;
      const float len2 = d.sqrMagnitude();
      // Projects the point onto the gradient line: from (0, 0) to (10, 0), the point (5, 7) gives
      // 50 / 100 = 0.5. Coinciding ends give 0.
      return len2 > 0.f ? Vector2::Dot(p - a_, d) / len2 : 0.f;
    }
    case Kind::Radial:
      return Vector2::Distance(p, a_) / radius_;
  }
  return 0.f;
}

Color Paint::At(Vector2 p) const { return kind_ == Kind::Solid ? color_ : Blend(Along(p)); }

}  // namespace qv
