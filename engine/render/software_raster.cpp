/*
 * Draws one solid or textured quad into a band of rows of a packed ARGB frame. RasterQuad rejects
 * unusable input, intersects band and clip, and turns the quad into one polygon or two triangles,
 * each textured one with its own affine map from screen point to texel. The fill functions walk
 * that polygon row by row; a textured row is copied, blended from two prepared texel rows, or
 * sampled per pixel. Texels then pass through a tint and end in Put or Put4, whose blending relies
 * on premultiplied colours. Apart from a scratch buffer per thread, no state outlives a call.
 */
#include "engine/render/software_raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/draw_list.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define QV_RASTER_SSE2 1
#else
#define QV_RASTER_SSE2 0
#endif

#if defined(__GNUC__)
#define QV_HOT_INLINE inline __attribute__((always_inline))
#define QV_LAMBDA_INLINE __attribute__((always_inline))
#else
#define QV_HOT_INLINE inline
#define QV_LAMBDA_INLINE
#endif

namespace qv {
namespace {

// Texel coordinates are 16.16: the upper bits pick the texel and the lower 16 give the position
// inside it, so 2.5 is stored as 163840.
constexpr int kFracBits = 16;
constexpr int32_t kFracMask = (1 << kFracBits) - 1;
constexpr double kFixedOne = 1 << kFracBits;
// Corners this far off a parallelogram still share one texture mapping (pixels, and uv units).
constexpr float kParallelogramSlackPx = 0.01f;
constexpr float kParallelogramSlackUv = 1e-5f;
// Screen coordinates are held within this before any integer conversion, so wild input cannot overflow.
constexpr float kCoordLimit = 1e7f;
// Texel coordinates are held within this many texels (16.16 fixed point must not overflow).
constexpr double kTexelLimit = 30000.0;
// Texel bounds of a quad are taken from its uvs with this much give, so an exact edge stays inside.
constexpr float kTexelEdgeSlack = 1e-3f;

// ---------------------------------------------------------------- one pixel at a time
// Packed 0xAARRGGBB, premultiplied; two channels per 32-bit multiply.

QV_HOT_INLINE uint32_t LerpPixel(uint32_t a, uint32_t b, uint32_t w) {  // w in 0..255
  // The weights add up to 256, so a channel sums to at most 255 * 256 = 65280. That fits its
  // 16-bit lane, and nothing carries into the neighbouring channel.
  const uint32_t iw = 256 - w;
  const uint32_t rb = (((a & 0x00ff00ffu) * iw + (b & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
  // Alpha and green are shifted down before the multiply, which leaves their results in the high
  // byte of each lane; the mask then does the work of shifting down and back up.
  const uint32_t ag = (((a >> 8) & 0x00ff00ffu) * iw + ((b >> 8) & 0x00ff00ffu) * w) & 0xff00ff00u;
  return rb | ag;
}

// Source over destination; divisions by 255 rounded exactly.
QV_HOT_INLINE uint32_t Over(uint32_t d, uint32_t s) {
  const uint32_t ia = 255 - (s >> 24);
  // Adding 128 and then x >> 8 before the final shift gives the rounded quotient: 200 * 127 =
  // 25400 becomes 25528, plus 99 is 25627, and >> 8 yields 100 for 99.6.
  uint32_t rb = (d & 0x00ff00ffu) * ia + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  uint32_t ag = ((d >> 8) & 0x00ff00ffu) * ia + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  // Plain addition needs a premultiplied s: its channels are at most its alpha and the scaled
  // destination is at most 255 - alpha, so a sum stays within 255. A channel above alpha could
  // carry into the next one.
  return s + rb + ag;
}

QV_HOT_INLINE void Put(uint32_t& d, uint32_t s) {
  const uint32_t a = s >> 24;
  if (a == 255) {
    d = s;
  } else if (a != 0) {
    d = Over(d, s);
  }
}

#if QV_RASTER_SSE2
// ---------------------------------------------------------------- four pixels at a time

QV_HOT_INLINE __m128i AlphaWords(__m128i px16) {  // [b g r a | b g r a] -> [a a a a | a a a a]
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

QV_HOT_INLINE __m128i Div255(__m128i x) {  // x / 255 rounded, for x up to 255 * 255
  // The largest input gives 65025 + 128 = 65153, and adding its high byte 254 makes 65407, still
  // within an unsigned 16-bit word.
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Uses the same rounding as Over, so for premultiplied input a pixel comes out alike whether it
// falls in a group of four or in the remainder of a span.
QV_HOT_INLINE __m128i Over4(__m128i d, __m128i s) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  const __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
  const __m128i iaLo = _mm_sub_epi16(full, AlphaWords(sLo)), iaHi = _mm_sub_epi16(full, AlphaWords(sHi));
  const __m128i dLo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), iaLo));
  const __m128i dHi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), iaHi));
  return _mm_add_epi8(s, _mm_packus_epi16(dLo, dHi));
}

QV_HOT_INLINE void Put4(uint32_t* dst, __m128i s) {
  // The shortcuts need all four pixels to agree. A mixed group takes the full blend, which for
  // premultiplied input still keeps the destination at alpha 0 and replaces it at alpha 255.
  const __m128i alpha = _mm_srli_epi32(s, 24);
  const int transparent = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128()));
  if (transparent == 0xffff) return;
  const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255)));
  if (opaque == 0xffff) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
    return;
  }
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), Over4(d, s));
}
#endif

// ---------------------------------------------------------------- tints
// The quad's colour as factors 0..256 on premultiplied texels.

struct IdentityTint {
  QV_HOT_INLINE uint32_t operator()(uint32_t s) const { return s; }
#if QV_RASTER_SSE2
  QV_HOT_INLINE __m128i Apply4(__m128i s) const { return s; }
#endif
};

// Factors are out of 256 so that the division is a shift: a channel of 200 with factor 128 gives
// 25600 >> 8 = 100. f16 repeats the four factors in b, g, r, a order to match two pixels widened
// to words.
struct FactorTint {
  uint32_t fr, fg, fb, fa;
#if QV_RASTER_SSE2
  __m128i f16;
  FactorTint(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
      : fr(r), fg(g), fb(b), fa(a),
        f16(_mm_set_epi16(static_cast<short>(a), static_cast<short>(r), static_cast<short>(g), static_cast<short>(b),
                          static_cast<short>(a), static_cast<short>(r), static_cast<short>(g), static_cast<short>(b))) {}
  QV_HOT_INLINE __m128i Apply4(__m128i s) const {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), f16), 8);
    const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), f16), 8);
    return _mm_packus_epi16(lo, hi);
  }
#else
  FactorTint(uint32_t r, uint32_t g, uint32_t b, uint32_t a) : fr(r), fg(g), fb(b), fa(a) {}
#endif
  QV_HOT_INLINE uint32_t operator()(uint32_t s) const {
    return ((((s >> 24) * fa) >> 8) << 24) | (((((s >> 16) & 255u) * fr) >> 8) << 16) |
           (((((s >> 8) & 255u) * fg) >> 8) << 8) | (((s & 255u) * fb) >> 8);
  }
};

// 1.0 maps to 256 rather than 255, so full strength passes a texel through exactly; 0.5 maps to
// 128.
uint32_t Factor(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 256.f)); }

// ---------------------------------------------------------------- samplers
// Texel coordinates in 16.16 fixed point, clamped to the quad's own texel rectangle so that a sprite
// never bleeds into its neighbours on a sheet.

struct TexelBounds {
  int x0, y0, x1, y1;  // inclusive
};

struct NearestSampler {
  const uint32_t* texels;
  int stride;
  TexelBounds b;
  QV_HOT_INLINE uint32_t At(int32_t u, int32_t v) const {
    // The shift rounds down for negative coordinates too, and the clamp then holds anything
    // outside the rectangle at its border texel.
    const int x = std::clamp(u >> kFracBits, b.x0, b.x1);
    const int y = std::clamp(v >> kFracBits, b.y0, b.y1);
    return texels[y * stride + x];
  }
};

// Blends the four texels (xa, ya), (xb, ya), (xa, yb), (xb, yb) by the fractions of u and v.
QV_HOT_INLINE uint32_t Bilinear(const uint32_t* ra, const uint32_t* rb, int xa, int xb, uint32_t fx, uint32_t fy) {
#if QV_RASTER_SSE2
  __m128i top, bottom;
  if (xb == xa + 1) {  // neighbours in memory: one load per row
    top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(ra + xa));
    bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rb + xa));
  } else {
    top = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(ra[xa])), _mm_cvtsi32_si128(static_cast<int>(ra[xb])));
    bottom = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(rb[xa])), _mm_cvtsi32_si128(static_cast<int>(rb[xb])));
  }
  // Painted art is mostly flat areas: four equal texels need no blending.
  const __m128i same = _mm_and_si128(_mm_cmpeq_epi32(top, bottom), _mm_cmpeq_epi32(top, _mm_shuffle_epi32(top, _MM_SHUFFLE(1, 0, 0, 1))));
  if ((_mm_movemask_epi8(same) & 0xff) == 0xff) return static_cast<uint32_t>(_mm_cvtsi128_si32(top));
  const __m128i zero = _mm_setzero_si128();
  top = _mm_unpacklo_epi8(top, zero);
  bottom = _mm_unpacklo_epi8(bottom, zero);
  // Rows are blended before columns, the same order as BlendRows followed by LerpPixel, so the
  // truncation matches that of the upright path.
  const __m128i column = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - fy))),
                    _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(fy)))),
      8);
  const short wa = static_cast<short>(256 - fx), wb = static_cast<short>(fx);
  // The left texel sits in the low four words and the right one in the high four, so adding m to
  // itself shifted by eight bytes sums the two weighted columns.
  const __m128i m = _mm_mullo_epi16(column, _mm_set_epi16(wb, wb, wb, wb, wa, wa, wa, wa));
  const __m128i sum = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), 8);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
#else
  const uint32_t t00 = ra[xa], t10 = ra[xb], t01 = rb[xa], t11 = rb[xb];
  if (t00 == t10 && t00 == t01 && t00 == t11) return t00;
  return LerpPixel(LerpPixel(t00, t10, fx), LerpPixel(t01, t11, fx), fy);
#endif
}

struct BilinearSampler {
  const uint32_t* texels;
  int stride;
  TexelBounds b;
  QV_HOT_INLINE uint32_t At(int32_t u, int32_t v) const {
    // Both neighbours are clamped separately, so past a border they become the same texel and its
    // colour is held: with b.x0 = 16, a position in column 15 blends texel 16 with itself.
    const int xi = u >> kFracBits, yi = v >> kFracBits;
    const int xa = std::clamp(xi, b.x0, b.x1), xb = std::clamp(xi + 1, b.x0, b.x1);
    const int ya = std::clamp(yi, b.y0, b.y1), yb = std::clamp(yi + 1, b.y0, b.y1);
    return Bilinear(texels + ya * stride, texels + yb * stride, xa, xb,
                    (static_cast<uint32_t>(u) >> (kFracBits - 8)) & 255u,
                    (static_cast<uint32_t>(v) >> (kFracBits - 8)) & 255u);
  }
};

// ---------------------------------------------------------------- spans

// Writes n pixels whose texels `next()` yields one by one.
template <class Tint, class Next>
QV_HOT_INLINE void WriteSpan(uint32_t* dst, int n, const Tint& tint, Next&& next) {
  // The samplers passed as next() advance their own coordinates, so it must be called exactly once
  // per pixel, from left to right.
  int i = 0;
#if QV_RASTER_SSE2
  for (; i + 4 <= n; i += 4) {
    // Separate initialisers fix the order of the four calls; as arguments of a single call their
    // order would be unspecified. _mm_set_epi32 takes the highest lane first, hence d down to a
    // below.
    const uint32_t a = next(), b = next(), c = next(), d = next();
    Put4(dst + i, tint.Apply4(_mm_set_epi32(static_cast<int>(d), static_cast<int>(c), static_cast<int>(b),
                                            static_cast<int>(a))));
  }
#endif
  for (; i < n; ++i) Put(dst[i], tint(next()));
}

// Writes n pixels from a run of n texels.
template <class Tint>
QV_HOT_INLINE void CopySpan(uint32_t* dst, const uint32_t* src, int n, const Tint& tint) {
  // The source is read without clamping, so the caller must already know that all n texels lie
  // inside the quad's rectangle.
  int i = 0;
#if QV_RASTER_SSE2
  for (; i + 4 <= n; i += 4)
    Put4(dst + i, tint.Apply4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i))));
#endif
  for (; i < n; ++i) Put(dst[i], tint(src[i]));
}

// ---------------------------------------------------------------- geometry
// A convex polygon walked row by row; x spans are half-open on pixel centres, and each edge is
// evaluated from its upper end, so two polygons sharing an edge never both draw a pixel.

struct Edge {
  // x is the position at yTop, and slope is the change in x for one row downwards.
  float x, yTop, yBottom, slope;
};

struct Polygon {
  Edge edges[4];
  int count = 0;
  float yMin = 0.f, yMax = 0.f;
  // An upright rectangle has the same span on every row.
  bool upright = false;
  float xMin = 0.f, xMax = 0.f;
};

// Expects 3 or 4 vertices in order around the outline. Bounds cover all vertices, while edges
// holds just those that can cross a row centre.
Polygon MakePolygon(const Vector2* v, int n) {
  Polygon p;
  p.yMin = p.yMax = v[0].y;
  p.xMin = p.xMax = v[0].x;
  int vertical = 0;
  for (int i = 0; i < n; ++i) {
    Vector2 a = v[i], b = v[(i + 1) % n];
    p.yMin = std::min(p.yMin, a.y);
    p.yMax = std::max(p.yMax, a.y);
    p.xMin = std::min(p.xMin, a.x);
    p.xMax = std::max(p.xMax, a.x);
    // A horizontal edge crosses no row centre and would divide by zero in the slope; its ends
    // still count towards the bounds above.
    if (a.y == b.y) continue;
    vertical += a.x == b.x;
    // Two polygons list a shared edge in opposite directions. Ordering it from the top makes both
    // compute identical x values, so no gap or overlap arises from rounding.
    if (b.y < a.y) std::swap(a, b);
    p.edges[p.count++] = {a.x, a.y, b.y, (b.x - a.x) / (b.y - a.y)};
  }
  // Two vertical edges plus two skipped horizontal ones make a rectangle, whose span is simply its
  // x bounds.
  p.upright = n == 4 && p.count == 2 && vertical == 2;
  return p;
}

bool RowSpan(const Polygon& p, float yc, float& xl, float& xr) {
  if (p.upright) {
    xl = p.xMin;
    xr = p.xMax;
    return xr > xl;
  }
  // Starting from an inverted range makes a row that no edge crosses come out empty. For a convex
  // shape the smallest and largest crossings are the whole span.
  xl = kCoordLimit;
  xr = -kCoordLimit;
  for (int i = 0; i < p.count; ++i) {
    const Edge& e = p.edges[i];
    // The top end counts and the bottom end does not, so where one edge ends and the next begins
    // at the same y, a row uses just one of them.
    if (yc < e.yTop || yc >= e.yBottom) continue;
    const float x = e.x + (yc - e.yTop) * e.slope;
    xl = std::min(xl, x);
    xr = std::max(xr, x);
  }
  return xr > xl;
}

/// u (or v) as an affine function of the screen point: a*x + b*y + c.
struct Affine {
  double a = 0, b = 0, c = 0;
  double At(double x, double y) const { return a * x + b * y + c; }
};

// The mapping through three points (p0 with p1 and p2 as its two neighbours) of values f0, f1, f2.
bool SolveAffine(Vector2 p0, Vector2 p1, Vector2 p2, double f0, double f1, double f2, Affine& out) {
  // Solves the two linear equations by Cramer's rule. For points (0,0), (10,0), (0,10) with values
  // 0, 20, 0, det is 100 and a is 20 * 10 / 100 = 2 texels per pixel. A nearly zero det means the
  // points are collinear and there is no mapping.
  const double e1x = p1.x - p0.x, e1y = p1.y - p0.y, e2x = p2.x - p0.x, e2y = p2.y - p0.y;
  const double det = e1x * e2y - e1y * e2x;
  if (std::fabs(det) < 1e-9) return false;
  const double d1 = f1 - f0, d2 = f2 - f0;
  out.a = (d1 * e2y - d2 * e1y) / det;
  out.b = (d2 * e1x - d1 * e2x) / det;
  out.c = f0 - out.a * p0.x - out.b * p0.y;
  return true;
}

struct Clip {
  int x0, y0, x1, y1;  // pixel columns [x0, x1), rows [y0, y1)
};

int CeilCentre(float edge) {  // first pixel whose centre lies at or after `edge`
  // Pixel 2 has its centre at 2.5, so an edge at 2.5 gives 2 and an edge at 2.6 gives 3. Used for
  // both ends of a span, this makes the right end exclusive.
  return static_cast<int>(std::ceil(std::clamp(edge, -kCoordLimit, kCoordLimit) - 0.5f));
}

int32_t ToFixed(double v) {
  // At the limit the product is 30000 * 65536 = 1966080000, which still fits in int32_t.
  return static_cast<int32_t>(std::floor(std::clamp(v, -kTexelLimit, kTexelLimit) * kFixedOne + 0.5));
}

// One 256th of a texel, the finest step the 8-bit blend weights can express.
constexpr int32_t kSnap = 1 << (kFracBits - 8);
int32_t SnapToTexel(int32_t f) {
  // The mask yields a fraction from 0 up for negative f as well, so f - frac is the texel below. A
  // fraction of 100 drops to 0, one of 65400 moves up to the next texel, and 256 itself is left
  // alone.
  const int32_t frac = f & kFracMask;
  if (frac < kSnap) return f - frac;
  if (frac > (1 << kFracBits) - kSnap) return f - frac + (1 << kFracBits);
  return f;
}

struct TextureJob {
  const uint32_t* texels;
  int stride;
  TexelBounds bounds;
  bool bilinear;
};

// ---------------------------------------------------------------- bilinear along a texel row
// When v is constant over a span (the sprite is upright), the two texel rows are blended once per
// texel column, and each pixel only blends two neighbouring columns.

// Columns lo..hi of the two rows blended by fy, each column clamped into the quad's texels.
void BlendRows(const uint32_t* ra, const uint32_t* rb, uint32_t fy, int lo, int hi, const TexelBounds& tb,
               uint32_t* out) {
  // Writes hi - lo + 1 entries in three stages: clamped columns left of the rectangle, groups of
  // four inside it, then the remainder, including columns clamped on the right.
  int x = lo;
  auto scalar = [&](int column) {
    const int c = std::clamp(column, tb.x0, tb.x1);
    return fy == 0 ? ra[c] : LerpPixel(ra[c], rb[c], fy);
  };
  for (; x <= hi && x < tb.x0; ++x) *out++ = scalar(x);
#if QV_RASTER_SSE2
  const __m128i zero = _mm_setzero_si128();
  const __m128i w0 = _mm_set1_epi16(static_cast<short>(256 - fy)), w1 = _mm_set1_epi16(static_cast<short>(fy));
  // The group must end at or before tb.x1, so the four-texel loads stay inside the rectangle and
  // need no clamping.
  for (; x + 3 <= std::min(hi, tb.x1); x += 4, out += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ra + x));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rb + x));
    const __m128i lo16 = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), w0),
                                                      _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), w1)), 8);
    const __m128i hi16 = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), w0),
                                                      _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), w1)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(lo16, hi16));
  }
#endif
  for (; x <= hi; ++x) *out++ = scalar(x);
}

template <class Tint>
void BilinearAlongRow(uint32_t* row, int n, int32_t uf, int32_t du, int32_t vf, const TexelBounds& tb,
                      const TextureJob& job, const Tint& tint) {
  const int yi = vf >> kFracBits;
  const uint32_t* ra = job.texels + std::clamp(yi, tb.y0, tb.y1) * job.stride;
  const uint32_t* rb = job.texels + std::clamp(yi + 1, tb.y0, tb.y1) * job.stride;
  const uint32_t fy = (static_cast<uint32_t>(vf) >> (kFracBits - 8)) & 255u;
  const int xFirst = uf >> kFracBits;
  // Computed in 64 bits because a large step over a long span can exceed 32: 2 texels per pixel
  // over 20000 pixels is already about 2.6 billion in 16.16.
  const int xLast = static_cast<int>((static_cast<int64_t>(uf) + static_cast<int64_t>(du) * (n - 1)) >> kFracBits);
  // Columns outside the rectangle all repeat its border texel, so one extra on each side is
  // enough. With texels 16..31 and positions running from 10 to 40, lo is 15 and hi is 32.
  const int lo = std::clamp(std::min(xFirst, xLast), tb.x0 - 1, tb.x1 + 1);
  const int hi = std::clamp(std::max(xFirst, xLast) + 1, lo, tb.x1 + 1);
  // One buffer per thread lets bands be drawn in parallel without sharing it, and its capacity is
  // reused from row to row.
  thread_local std::vector<uint32_t> columns;
  columns.resize(static_cast<size_t>(hi - lo + 1));
  BlendRows(ra, rb, fy, lo, hi, tb, columns.data());
  const uint32_t* col = columns.data();
  const uint32_t fx = (static_cast<uint32_t>(uf) >> (kFracBits - 8)) & 255u;
  // Pixel i reads columns i and i + 1, so n pixels need n + 1 prepared columns; that is why xFirst
  // + n may equal hi but not pass it.
  if (du == (1 << kFracBits) && xFirst >= lo && xFirst + n <= hi) {
    // One texel per pixel: the horizontal weight is the same all along.
    col += xFirst - lo;
    int i = 0;
#if QV_RASTER_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i w0 = _mm_set1_epi16(static_cast<short>(256 - fx)), w1 = _mm_set1_epi16(static_cast<short>(fx));
    for (; i + 4 <= n; i += 4) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + i + 1));
      const __m128i lo16 = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), w0),
                                                        _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), w1)), 8);
      const __m128i hi16 = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), w0),
                                                        _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), w1)), 8);
      Put4(row + i, tint.Apply4(_mm_packus_epi16(lo16, hi16)));
    }
#endif
    for (; i < n; ++i) Put(row[i], tint(LerpPixel(col[i], col[i + 1], fx)));
    return;
  }
  // With any other step, or when the run leaves the prepared columns, each pixel looks up its own
  // pair of columns and its own weight.
  WriteSpan(row, n, tint, [&]() QV_LAMBDA_INLINE {
    const int k = std::clamp(uf >> kFracBits, lo, hi - 1) - lo;
    const uint32_t w = (static_cast<uint32_t>(uf) >> (kFracBits - 8)) & 255u;
    uf += du;
    return LerpPixel(col[k], col[k + 1], w);
  });
}

template <class Tint>
void FillTextured(const RasterTarget& t, const Clip& clip, const Polygon& poly, const Affine& u, const Affine& v,
                  const TextureJob& job, const Tint& tint) {
  // These are the texel steps for one pixel to the right. The vertical terms u.b and v.b enter
  // through At at the start of each row.
  const int32_t du = ToFixed(u.a), dv = ToFixed(v.a);
  const TexelBounds& tb = job.bounds;
  const int yBegin = std::max(clip.y0, CeilCentre(poly.yMin));
  const int yEnd = std::min(clip.y1, CeilCentre(poly.yMax));
  const NearestSampler nearest{job.texels, job.stride, tb};
  const BilinearSampler bilinear{job.texels, job.stride, tb};
  for (int y = yBegin; y < yEnd; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    float xl, xr;
    if (!RowSpan(poly, yc, xl, xr)) continue;
    const int x0 = std::max(CeilCentre(xl), clip.x0);
    const int x1 = std::min(CeilCentre(xr), clip.x1);
    if (x0 >= x1) continue;
    const int n = x1 - x0;
    const double xc = x0 + 0.5;
    // Each row starts afresh from the exact mapping instead of stepping down from the row above.
    // Rounding error therefore builds up only along a row, and a row does not depend on where its
    // band begins.
    int32_t uf = ToFixed(u.At(xc, yc)), vf = ToFixed(v.At(xc, yc));
    // The multiplication is widened so that the offset of a late row in a very large frame is not
    // limited to int.
    uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.width + x0;
    // One texel per pixel along a texel row (a sprite drawn at its own size): copy the run. Filtering
    // then only matters off texel centres; within 1/256 of one the weights vanish, so snap to it.
    if (dv == 0 && du == (1 << kFracBits) && job.bilinear) {
      uf = SnapToTexel(uf);
      vf = SnapToTexel(vf);
    }
    // Nearest can copy at any fraction, since a step of exactly one texel advances the texel index
    // by one per pixel. Bilinear also needs both fractions to be zero.
    if (dv == 0 && du == (1 << kFracBits) && (!job.bilinear || ((uf | vf) & kFracMask) == 0)) {
      const int tx = uf >> kFracBits, ty = vf >> kFracBits;
      // A run that reaches outside the rectangle needs its border texels repeated, so it falls
      // through to the clamping paths below.
      if (tx >= tb.x0 && tx + n - 1 <= tb.x1 && ty >= tb.y0 && ty <= tb.y1) {
        CopySpan(row, job.texels + ty * job.stride + tx, n, tint);
        continue;
      }
    }
    if (job.bilinear) {
      // Here v is constant along the row, so both texel rows and their weight can be fixed once
      // for the whole span.
      if (dv == 0) {
        BilinearAlongRow(row, n, uf, du, vf, tb, job, tint);
      } else {
        WriteSpan(row, n, tint, [&]() QV_LAMBDA_INLINE {
          const uint32_t s = bilinear.At(uf, vf);
          uf += du;
          vf += dv;
          return s;
        });
      }
    } else {
      WriteSpan(row, n, tint, [&]() QV_LAMBDA_INLINE {
        const uint32_t s = nearest.At(uf, vf);
        uf += du;
        vf += dv;
        return s;
      });
    }
  }
}

void FillSolid(const RasterTarget& t, const Clip& clip, const Polygon& poly, uint32_t color) {
  const int yBegin = std::max(clip.y0, CeilCentre(poly.yMin));
  const int yEnd = std::min(clip.y1, CeilCentre(poly.yMax));
  // Only an opaque colour may overwrite the frame outright; any other goes through Put and Put4 to
  // be blended.
  const bool opaque = (color >> 24) == 255;
  for (int y = yBegin; y < yEnd; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    float xl, xr;
    if (!RowSpan(poly, yc, xl, xr)) continue;
    const int x0 = std::max(CeilCentre(xl), clip.x0);
    const int x1 = std::min(CeilCentre(xr), clip.x1);
    if (x0 >= x1) continue;
    uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.width;
    if (opaque) {
      std::fill(row + x0, row + x1, color);
    } else {
      WriteSpan(row + x0, x1 - x0, IdentityTint{}, [color] { return color; });
    }
  }
}

void FillWithTint(const RasterTarget& t, const Clip& clip, const Polygon& poly, const Affine& u, const Affine& v,
                  const TextureJob& job, const Color& c) {
  // The texels are premultiplied, so the tint's alpha must scale the colour channels as well. A
  // colour of (1, 0.5, 0, 0.5) gives fa = 128, fr = 128, fg = 64 and fb = 0.
  const uint32_t fa = Factor(c.a);
  const uint32_t fr = Factor(c.r * c.a), fg = Factor(c.g * c.a), fb = Factor(c.b * c.a);
  // An opaque white tint changes nothing, so it takes the version of the fill that has no
  // multiplications.
  if (fa == 256 && fr == 256 && fg == 256 && fb == 256) {
    FillTextured(t, clip, poly, u, v, job, IdentityTint{});
  } else {
    FillTextured(t, clip, poly, u, v, job, FactorTint(fr, fg, fb, fa));
  }
}

bool Finite(const DrawQuad& q) {
  // std::clamp lets NaN through, and converting NaN to an integer is undefined, so such quads must
  // be dropped before any geometry is computed.
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(q.corners[i].x) || !std::isfinite(q.corners[i].y) || !std::isfinite(q.uvs[i].x) ||
        !std::isfinite(q.uvs[i].y))
      return false;
  return true;
}

}  // namespace

uint32_t PremultiplyRgba(const uint8_t* p) {
  const uint32_t a = p[3];
  // Adding 127 rounds to nearest: 200 at alpha 128 is 25727 / 255 = 100. No channel can exceed
  // alpha, which is what Over depends on.
  auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (mul(p[0]) << 16) | (mul(p[1]) << 8) | mul(p[2]);
}

void RasterQuad(const RasterTarget& t, const DrawQuad& q, const RasterTexture* tex) {
  // Written as a negated comparison so that a NaN alpha is rejected along with zero and negative
  // ones.
  if (!Finite(q) || !(q.color.a > 0.f)) return;
  Clip clip{0, std::max(0, t.rowBegin), t.width, std::min(t.height, t.rowEnd)};
  if (q.clip) {
    // Clip edges use the same centre rule as polygon edges, so two clips that meet at one
    // coordinate do not both admit a pixel.
    clip.x0 = std::max(clip.x0, CeilCentre(q.clip->xMin));
    clip.y0 = std::max(clip.y0, CeilCentre(q.clip->yMin));
    clip.x1 = std::min(clip.x1, CeilCentre(q.clip->xMax));
    clip.y1 = std::min(clip.y1, CeilCentre(q.clip->yMax));
  }
  if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;

  const auto& c = q.corners;
  // In a parallelogram both diagonals have the same midpoint, so opposite corners have equal sums.
  // The corners must therefore be listed around the outline.
  const bool parallelogram = std::fabs(c[0].x + c[2].x - c[1].x - c[3].x) <= kParallelogramSlackPx &&
                             std::fabs(c[0].y + c[2].y - c[1].y - c[3].y) <= kParallelogramSlackPx;
  const Vector2 secondHalf[3] = {c[0], c[2], c[3]};
  if (!tex) {
    const float a = std::clamp(q.color.a, 0.f, 1.f);
    // Colour and alpha are scaled by the same a, so no channel exceeds alpha. With a = 0.5, alpha
    // is 128 and a channel of 0.5 becomes 64.
    auto channel = [a](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * a * 255.f)); };
    const uint32_t alpha = channel(1.f);
    if (alpha == 0) return;
    const uint32_t premul = (alpha << 24) | (channel(q.color.r) << 16) | (channel(q.color.g) << 8) | channel(q.color.b);
    if (parallelogram) {
      FillSolid(t, clip, MakePolygon(c.data(), 4), premul);
    } else {
      // The halves meet along the diagonal from c[0] to c[2]. The half-open spans give each pixel
      // there to one half, so a translucent colour is not blended twice.
      FillSolid(t, clip, MakePolygon(c.data(), 3), premul);
      FillSolid(t, clip, MakePolygon(secondHalf, 3), premul);
    }
    return;
  }

  const auto& uv = q.uvs;
  const double w = tex->width, h = tex->height;
  float uMin = uv[0].x, uMax = uv[0].x, vMin = uv[0].y, vMax = uv[0].y;
  for (int i = 1; i < 4; ++i) {
    uMin = std::min(uMin, uv[i].x);
    uMax = std::max(uMax, uv[i].x);
    vMin = std::min(vMin, uv[i].y);
    vMax = std::max(vMax, uv[i].y);
  }
  const float fw = static_cast<float>(tex->width), fh = static_cast<float>(tex->height);
  // On a 64-texel-wide texture, u from 0.25 to 0.5 gives floor(16.001) = 16 and ceil(31.999) - 1 =
  // 31. Without the slack, a uv rounded slightly outwards would let in a neighbouring sprite's
  // texel.
  TexelBounds tb{static_cast<int>(std::floor(std::clamp(uMin, 0.f, 1.f) * fw + kTexelEdgeSlack)),
                 static_cast<int>(std::floor(std::clamp(vMin, 0.f, 1.f) * fh + kTexelEdgeSlack)),
                 static_cast<int>(std::ceil(std::clamp(uMax, 0.f, 1.f) * fw - kTexelEdgeSlack)) - 1,
                 static_cast<int>(std::ceil(std::clamp(vMax, 0.f, 1.f) * fh - kTexelEdgeSlack)) - 1};
  // Keeps the bounds inside the texture and in order even when the uvs have no extent: at u = 0.25
  // throughout, x1 comes out as 15 and is raised to 16. The texture must be at least 1 x 1.
  tb.x0 = std::clamp(tb.x0, 0, tex->width - 1);
  tb.y0 = std::clamp(tb.y0, 0, tex->height - 1);
  tb.x1 = std::clamp(tb.x1, tb.x0, tex->width - 1);
  tb.y1 = std::clamp(tb.y1, tb.y0, tex->height - 1);
  const TextureJob job{tex->texels, tex->width, tb, tex->bilinear};

  // Texel coordinates: bilinear samples between texel centres, nearest picks the texel under the point.
  const double offset = tex->bilinear ? -0.5 : 0.0;
  auto fill = [&](const Polygon& poly, Vector2 p0, Vector2 p1, Vector2 p2, Vector2 t0, Vector2 t1, Vector2 t2) {
    Affine fu, fv;
    // A shape without area has no mapping and is skipped, so it draws nothing.
    if (!SolveAffine(p0, p1, p2, t0.x * w + offset, t1.x * w + offset, t2.x * w + offset, fu)) return;
    if (!SolveAffine(p0, p1, p2, t0.y * h + offset, t1.y * h + offset, t2.y * h + offset, fv)) return;
    FillWithTint(t, clip, poly, fu, fv, job, q.color);
  };

  // A single affine map fixes the fourth corner from the other three, so the uvs must form a
  // parallelogram too; otherwise each triangle gets its own map.
  const bool uvParallelogram = std::fabs(uv[0].x + uv[2].x - uv[1].x - uv[3].x) <= kParallelogramSlackUv &&
                               std::fabs(uv[0].y + uv[2].y - uv[1].y - uv[3].y) <= kParallelogramSlackUv;
  if (parallelogram && uvParallelogram) {
    fill(MakePolygon(c.data(), 4), c[0], c[1], c[3], uv[0], uv[1], uv[3]);
  } else {
    fill(MakePolygon(c.data(), 3), c[0], c[1], c[2], uv[0], uv[1], uv[2]);
    fill(MakePolygon(secondHalf, 3), c[0], c[2], c[3], uv[0], uv[2], uv[3]);
  }
}

}  // namespace qv
