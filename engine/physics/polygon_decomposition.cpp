/*
 * Turns an outline into small convex loops through steps that rely on each other's order. Clean
 * removes points that add no shape, Hull supplies both the test for a shape without area and the
 * fallback, and the loop is made anticlockwise because later tests read a positive turn as a
 * convex corner. A loop that passes IsConvex goes to SplitConvex; others go through Triangulate
 * and MergeConvex, which use indices into the cleaned points so that shared edges match exactly.
 */
#include "engine/physics/polygon_decomposition.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qv {

namespace {

constexpr float kDuplicateDistance = 1e-6f;
// Turn tolerance, relative to the lengths of the two sides meeting at a corner.
constexpr float kCollinearTolerance = 1e-6f;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float Turn(Vector2 a, Vector2 b, Vector2 c) { return Cross(b - a, c - b); }

// The cross product grows with both side lengths, so the limit is scaled by them and the result
// depends on the angle. A side that doubles back counts as straight too, as does a zero-length
// side, since 0 <= 0 holds.
bool IsStraight(Vector2 a, Vector2 b, Vector2 c) {
  const float scale = (b - a).magnitude() * (c - b).magnitude();
  return std::abs(Turn(a, b, c)) <= kCollinearTolerance * scale;
}

float SignedArea(const std::vector<Vector2>& p) {
  float a = 0.f;
  for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

std::vector<Vector2> Clean(std::span<const Vector2> outline) {
  std::vector<Vector2> p;
  for (const Vector2& v : outline) {
    // One bad coordinate refuses the whole outline; the empty result then gives no pieces.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {};
    if (!p.empty() && (v - p.back()).sqrMagnitude() <= kDuplicateDistance * kDuplicateDistance) continue;
    p.push_back(v);
  }
  // An outline that repeats its first point at the end would otherwise close with a zero-length
  // side.
  while (p.size() > 1 && (p.front() - p.back()).sqrMagnitude() <= kDuplicateDistance * kDuplicateDistance)
    p.pop_back();
  // Drop straight corners until none is left (removing one can straighten its neighbour).
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      const size_t n = p.size();
      if (IsStraight(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) {
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  return p;
}

// Expects an anticlockwise loop. A right turn within the tolerance passes, so rounding at a nearly
// straight corner does not block a merge.
bool IsConvex(const std::vector<Vector2>& p, const std::vector<int>& loop) {
  const size_t n = loop.size();
  for (size_t i = 0; i < n; ++i) {
    const Vector2 a = p[loop[(i + n - 1) % n]], b = p[loop[i]], c = p[loop[(i + 1) % n]];
    if (Turn(a, b, c) < 0.f && !IsStraight(a, b, c)) return false;
  }
  return true;
}

// Points on the border count as inside. In the L (0,0) (2,0) (2,1) (1,1) (1,2) (0,2), the corner
// (1,1) lies on the line from (2,0) to (0,2), so (0,0) cannot be clipped first.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Turn(a, b, p) >= 0.f && Turn(b, c, p) >= 0.f && Turn(c, a, p) >= 0.f;
}

// Ear clipping of an anticlockwise simple polygon; nothing when no ear can be found (self-crossing).
std::optional<std::vector<std::vector<int>>> Triangulate(const std::vector<Vector2>& p) {
  std::vector<int> rest(p.size());
  for (size_t i = 0; i < p.size(); ++i) rest[i] = static_cast<int>(i);
  std::vector<std::vector<int>> triangles;
  while (rest.size() > 3) {
    const size_t n = rest.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      const int ia = rest[(i + n - 1) % n], ib = rest[i], ic = rest[(i + 1) % n];
      if (Turn(p[ia], p[ib], p[ic]) <= 0.f) continue;  // reflex or straight: not an ear
      bool blocked = false;
      for (int j : rest) {
        if (j == ia || j == ib || j == ic) continue;
        if (InTriangle(p[j], p[ia], p[ib], p[ic])) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      triangles.push_back({ia, ib, ic});
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) return std::nullopt;
  }
  if (Turn(p[rest[0]], p[rest[1]], p[rest[2]]) > 0.f) triangles.push_back(rest);
  return triangles;
}

// Joins b into a across their shared edge, if they share one.
std::optional<std::vector<int>> Join(const std::vector<int>& a, const std::vector<int>& b) {
  const size_t na = a.size(), nb = b.size();
  for (size_t i = 0; i < na; ++i) {
    const int u = a[i], v = a[(i + 1) % na];
    for (size_t j = 0; j < nb; ++j) {
      // Both loops run anticlockwise, so a shared edge goes u to v in one and v to u in the other.
      if (b[j] != v || b[(j + 1) % nb] != u) continue;
      std::vector<int> joined;
      for (size_t k = 0; k <= i; ++k) joined.push_back(a[k]);  // a up to u
      for (size_t k = 2; k < nb; ++k) joined.push_back(b[(j + k) % nb]);  // b after u, before v
      for (size_t k = i + 1; k < na; ++k) joined.push_back(a[k]);  // v and the rest of a
      return joined;
    }
  }
  return std::nullopt;
}

// Joins the first pair that fits, then searches again from the start, since a grown piece may fit
// others. The L's four triangles end as two quads; joining those would leave a reflex corner.
std::vector<std::vector<int>> MergeConvex(const std::vector<Vector2>& p, std::vector<std::vector<int>> pieces,
                                          int maxCorners) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < pieces.size() && !merged; ++i) {
      for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        // The two shared corners are counted twice: two triangles make 3 + 3 - 2 = 4 corners.
        if (static_cast<int>(pieces[i].size() + pieces[j].size()) - 2 > maxCorners) continue;
        std::optional<std::vector<int>> joined = Join(pieces[i], pieces[j]);
        if (!joined || !IsConvex(p, *joined)) continue;
        pieces[i] = std::move(*joined);
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
    }
  }
  return pieces;
}

// Sweeps the sorted points forwards for the lower chain and backwards for the upper one, keeping
// strict left turns, so the hull is anticlockwise without straight corners. Needs at least one
// point, or pts.size() - 1 would wrap.
std::vector<Vector2> Hull(std::vector<Vector2> pts) {
  std::sort(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vector2> h(2 * pts.size());
  size_t k = 0;
  for (const Vector2& v : pts) {
    while (k >= 2 && Turn(h[k - 2], h[k - 1], v) <= 0.f) --k;
    h[k++] = v;
  }
  for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Turn(h[k - 2], h[k - 1], pts[i]) <= 0.f) --k;
    h[k++] = pts[i];
  }
  // The second sweep ends on the starting point again; that copy is dropped.
  h.resize(k > 0 ? k - 1 : 0);
  return h;
}

// A convex loop cut into fans that share its first corner.
std::vector<std::vector<Vector2>> SplitConvex(const std::vector<Vector2>& loop, int maxCorners) {
  std::vector<std::vector<Vector2>> out;
  const size_t n = loop.size();
  if (n < 3) return out;
  if (static_cast<int>(n) <= maxCorners) return {loop};
  // Each fan starts at the last corner of the one before, so no gap is left. Twelve corners with a
  // limit of 8 give 0, 1 to 7 and 0, 7 to 11.
  for (size_t start = 1; start + 1 < n;) {
    const size_t end = std::min(start + static_cast<size_t>(maxCorners) - 2, n - 1);
    std::vector<Vector2> piece{loop[0]};
    for (size_t k = start; k <= end; ++k) piece.push_back(loop[k]);
    out.push_back(std::move(piece));
    start = end;
  }
  return out;
}

}  // namespace

std::vector<std::vector<Vector2>> DecomposePolygon(std::span<const Vector2> outline, int maxCorners) {
  // With a limit of 2, SplitConvex would never advance its start.
  maxCorners = std::max(maxCorners, 3);
  std::vector<Vector2> p = Clean(outline);
  if (p.size() < 3) return {};
  const std::vector<Vector2> hull = Hull(p);
  // The negated comparison also refuses a NaN area, which huge finite corners can cause by
  // overflow.
  if (hull.size() < 3 || !(SignedArea(hull) > 0.f)) return {};  // all on one line
  const float area = SignedArea(p);
  if (area == 0.f) return SplitConvex(hull, maxCorners);  // crossing itself so that its areas cancel
  if (area < 0.f) std::reverse(p.begin(), p.end());

  std::vector<int> all(p.size());
  for (size_t i = 0; i < p.size(); ++i) all[i] = static_cast<int>(i);
  if (IsConvex(p, all)) return SplitConvex(p, maxCorners);

  std::optional<std::vector<std::vector<int>>> triangles = Triangulate(p);
  if (!triangles) return SplitConvex(hull, maxCorners);
  std::vector<std::vector<Vector2>> out;
  for (const std::vector<int>& piece : MergeConvex(p, std::move(*triangles), maxCorners)) {
    std::vector<Vector2> pts;
    for (int i : piece) pts.push_back(p[i]);
    out.push_back(std::move(pts));
  }
  return out;
}

}  // namespace qv
