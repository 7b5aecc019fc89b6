#include "engine/render/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/backends.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace qv {
namespace {

// A texture not drawn for this many frames is released.
constexpr uint64_t kUnusedFramesBeforeDrop = 300;
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// Screen pixels per texel up to which a partly masked upright sprite is cut by SDL's clip rectangle
// (the play scene draws its screens' backgrounds at about 4.5).
constexpr float kMaxClippedMagnification = 8.f;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// The pixels whose centres lie inside the rectangle, as SDL takes them.
SDL_Rect ToSdlRect(const ScreenRect& r) {
  auto edge = [](float v) { return static_cast<int>(std::ceil(std::clamp(v, -1e7f, 1e7f) - 0.5f)); };
  const int x0 = edge(r.xMin), y0 = edge(r.yMin), x1 = edge(r.xMax), y1 = edge(r.yMax);
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

struct ClipVertex {
  float x, y, u, v;
};

// Cuts a convex polygon by one side of the clip (kept where sign * (coord - edge) >= 0).
int ClipAgainst(const ClipVertex* in, int n, ClipVertex* out, bool alongX, float edge, float sign) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const ClipVertex& a = in[i];
    const ClipVertex& b = in[(i + 1) % n];
    const float da = sign * ((alongX ? a.x : a.y) - edge), db = sign * ((alongX ? b.x : b.y) - edge);
    if (da >= 0.f) out[m++] = a;
    if ((da >= 0.f) != (db >= 0.f)) {
      const float t = da / (da - db);
      out[m++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
    }
  }
  return m;
}

// Geometry is clipped on the CPU: SDL's software renderer draws nothing for textured geometry under a
// clip rect (SDL 2.26), and cutting the triangles works the same on every renderer.
template <class Out>
void ClipTriangle(const ClipVertex (&tri)[3], const SDL_Rect& clip, Out&& emit) {
  ClipVertex a[9], b[9];
  int n = 3;
  for (int i = 0; i < 3; ++i) a[i] = tri[i];
  n = ClipAgainst(a, n, b, true, static_cast<float>(clip.x), 1.f);
  n = ClipAgainst(b, n, a, true, static_cast<float>(clip.x + clip.w), -1.f);
  n = ClipAgainst(a, n, b, false, static_cast<float>(clip.y), 1.f);
  n = ClipAgainst(b, n, a, false, static_cast<float>(clip.y + clip.h), -1.f);
  for (int i = 1; i + 1 < n; ++i) emit(a[0], a[i], a[i + 1]);
}

struct UprightQuad {
  SDL_Rect src;
  SDL_FRect dst;
  SDL_RendererFlip flip;
  bool empty;
};

// A quad that is an upright rectangle on screen showing whole texels of its texture upright
// (mirrored or not): what SDL's copy call draws. Solid quads need only the rectangle.
std::optional<UprightQuad> Upright(const DrawQuad& q) {
  const auto& c = q.corners;
  if (!(c[0].y == c[1].y && c[3].y == c[2].y && c[0].x == c[3].x && c[1].x == c[2].x)) return std::nullopt;
  UprightQuad out{};
  const float x0 = std::min(c[0].x, c[1].x), x1 = std::max(c[0].x, c[1].x);
  const float y0 = std::min(c[0].y, c[3].y), y1 = std::max(c[0].y, c[3].y);
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return std::nullopt;
  if (!(x1 > x0 && y1 > y0)) {
    out.empty = true;  // a closed door or an empty bar: nothing to draw
    return out;
  }
  out.dst = {x0, y0, x1 - x0, y1 - y0};
  if (!q.texture) return out;
  const auto& uv = q.uvs;
  if (!(uv[0].y == uv[1].y && uv[3].y == uv[2].y && uv[0].x == uv[3].x && uv[1].x == uv[2].x)) return std::nullopt;
  // Texel edges: texture coordinates that fall on whole texels (within rounding of the division).
  const float w = static_cast<float>(q.texture->width()), h = static_cast<float>(q.texture->height());
  int edge[4];
  const float raw[4] = {uv[0].x * w, uv[1].x * w, uv[0].y * h, uv[3].y * h};
  for (int i = 0; i < 4; ++i) {
    const float r = std::round(raw[i]);
    if (!(std::fabs(raw[i] - r) < 1e-3f)) return std::nullopt;
    edge[i] = static_cast<int>(r);
  }
  // Which way the image runs on screen, and which way it runs in the texture.
  const bool screenFlipX = c[0].x > c[1].x, screenFlipY = c[0].y > c[3].y;
  const bool texFlipX = edge[0] > edge[1], texFlipY = edge[2] > edge[3];
  out.src = {std::min(edge[0], edge[1]), std::min(edge[2], edge[3]), std::abs(edge[1] - edge[0]), std::abs(edge[3] - edge[2])};
  if (out.src.w <= 0 || out.src.h <= 0 || out.src.x < 0 || out.src.y < 0 || out.src.x + out.src.w > q.texture->width() ||
      out.src.y + out.src.h > q.texture->height())
    return std::nullopt;
  int flip = SDL_FLIP_NONE;
  if (screenFlipX != texFlipX) flip |= SDL_FLIP_HORIZONTAL;
  if (screenFlipY != texFlipY) flip |= SDL_FLIP_VERTICAL;
  out.flip = static_cast<SDL_RendererFlip>(flip);
  return out;
}

}  // namespace

SdlBackend::SdlBackend(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlBackend::~SdlBackend() {
  for (auto& [id, u] : textures_)
    if (u.texture) SDL_DestroyTexture(u.texture);
}

int SdlBackend::width() const {
  int w = 0, h = 0;
  if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return 1;
  return std::max(w, 1);
}

int SdlBackend::height() const {
  int w = 0, h = 0;
  if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return 1;
  return std::max(h, 1);
}

SDL_Texture* SdlBackend::Upload(const Texture& texture) {
  Uploaded& u = textures_[texture.id()];
  u.lastUsed = frame_;
  if (u.texture && u.version == texture.version()) return u.texture;
  int w = 0, h = 0;
  if (u.texture) SDL_QueryTexture(u.texture, nullptr, nullptr, &w, &h);
  if (!u.texture || w != texture.width() || h != texture.height()) {
    if (u.texture) SDL_DestroyTexture(u.texture);
    // RGBA byte order whatever the machine's endianness.
    u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                  texture.height());
    if (!u.texture) {
      Debug::LogError(Str("SDL cannot create a ", texture.width(), " x ", texture.height(),
                          " texture: ", SDL_GetError()));
      textures_.erase(texture.id());
      return nullptr;
    }
    SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
  }
  SDL_SetTextureScaleMode(u.texture,
                          texture.filterMode == FilterMode::Bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_UpdateTexture(u.texture, nullptr, texture.pixels(), texture.width() * 4);
  u.version = texture.version();
  return u.texture;
}

void SdlBackend::DropUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kUnusedFramesBeforeDrop) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlBackend::Draw(const DrawList& list) {
  if (!renderer_) return;
  ++frame_;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, ToByte(list.clearColor.r), ToByte(list.clearColor.g), ToByte(list.clearColor.b),
                         255);
  SDL_RenderClear(renderer_);
  // Untextured geometry blends by the renderer's draw mode, so a translucent panel must not wipe
  // what lies under it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  // Upright quads go through SDL's copy and fill calls, which every renderer draws fastest (the
  // software one blits them); the rest go as geometry, consecutive quads of one texture as one batch.
  std::vector<SDL_Vertex>& vertices = vertices_;
  std::vector<int>& indices = indices_;
  vertices.clear();
  indices.clear();
  SDL_Texture* batchTexture = nullptr;
  std::optional<SDL_Rect> clipSet;  // the renderer's clip rectangle now
  auto setClip = [&](const std::optional<SDL_Rect>& clip) {
    const bool same = clip.has_value() == clipSet.has_value() &&
                      (!clip || (clip->x == clipSet->x && clip->y == clipSet->y && clip->w == clipSet->w && clip->h == clipSet->h));
    if (same) return;
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
    clipSet = clip;
  };
  auto flush = [&] {
    if (!indices.empty()) {
      setClip(std::nullopt);  // geometry is cut on the CPU
      if (batchTexture) {  // its vertices carry the colour; a copy's mod must not tint them too
        SDL_SetTextureColorMod(batchTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(batchTexture, 255);
      }
      SDL_RenderGeometry(renderer_, batchTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                         static_cast<int>(indices.size()));
    }
    vertices.clear();
    indices.clear();
  };

  for (const DrawQuad& q : list.quads) {
    SDL_Texture* tex = q.texture ? Upload(*q.texture) : nullptr;
    if (q.texture && !tex) continue;
    const SDL_Color color{ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), ToByte(q.color.a)};
    std::optional<SDL_Rect> clip;
    if (q.clip) {
      clip = ToSdlRect(*q.clip);
      if (clip->w <= 0 || clip->h <= 0) continue;
    }
    std::optional<UprightQuad> up = Upright(q);
    if (up && up->empty) continue;
    if (up && clip) {
      const float x0 = static_cast<float>(clip->x), y0 = static_cast<float>(clip->y);
      const float x1 = x0 + static_cast<float>(clip->w), y1 = y0 + static_cast<float>(clip->h);
      const SDL_FRect& d = up->dst;
      if (d.x >= x0 && d.y >= y0 && d.x + d.w <= x1 && d.y + d.h <= y1) {
        clip.reset();  // wholly inside its mask
      } else if (tex && (d.w > kMaxClippedMagnification * static_cast<float>(up->src.w) ||
                         d.h > kMaxClippedMagnification * static_cast<float>(up->src.h))) {
        // SDL cuts a copy under a clip rectangle by rounding its source to whole texels, which
        // stretches the visible part by up to one texel: unseen on the soft art drawn a few times
        // larger, but a strongly magnified sprite would shift (and a tiny one can vanish), so
        // those are cut here as geometry.
        up.reset();
      }
    }
    if (up) {
      flush();
      setClip(clip);
      if (!tex) {
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &up->dst);
        continue;
      }
      SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
      SDL_SetTextureAlphaMod(tex, color.a);
      if (up->flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, tex, &up->src, &up->dst);
      } else {
        SDL_RenderCopyExF(renderer_, tex, &up->src, &up->dst, 0.0, nullptr, up->flip);
      }
      continue;
    }
    if (tex != batchTexture) flush();
    batchTexture = tex;
    if (!clip) {
      const int base = static_cast<int>(vertices.size());
      for (size_t i = 0; i < 4; ++i)
        vertices.push_back({SDL_FPoint{q.corners[i].x, q.corners[i].y}, color, SDL_FPoint{q.uvs[i].x, q.uvs[i].y}});
      for (int i : kQuadIndices) indices.push_back(base + i);
      continue;
    }
    auto corner = [&](size_t i) { return ClipVertex{q.corners[i].x, q.corners[i].y, q.uvs[i].x, q.uvs[i].y}; };
    auto emit = [&](const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) {
      for (const ClipVertex* v : {&a, &b, &c}) {
        indices.push_back(static_cast<int>(vertices.size()));
        vertices.push_back({SDL_FPoint{v->x, v->y}, color, SDL_FPoint{v->u, v->v}});
      }
    };
    const ClipVertex first[3] = {corner(0), corner(1), corner(2)};
    const ClipVertex second[3] = {corner(0), corner(2), corner(3)};
    ClipTriangle(first, *clip, emit);
    ClipTriangle(second, *clip, emit);
  }
  flush();
  setClip(std::nullopt);
  if (frame_ % kUnusedFramesBeforeDrop == 0) DropUnused();
  drawn_ = true;
}

RgbImage SdlBackend::ReadRgb() {
  if (!renderer_ || !drawn_) return {};
  RgbImage out{width(), height(), {}};
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, out.pixels.data(), out.width * 3) != 0) {
    Debug::LogError(Str("SDL cannot read the frame back: ", SDL_GetError()));
    return {};
  }
  return out;
}

void SdlBackend::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

std::unique_ptr<SdlBackend> MakeSdlBackend(SDL_Renderer* renderer) { return std::make_unique<SdlBackend>(renderer); }

}  // namespace qv
