#include "engine/render/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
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

// Clips on the CPU: SDL's software renderer draws nothing for textured geometry under a clip rect
// (SDL 2.26), and cutting the triangles works the same on every renderer.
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

  // Consecutive quads with the same texture go to SDL as one geometry batch.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  SDL_Texture* batchTexture = nullptr;
  auto flush = [&] {
    if (!indices.empty())
      SDL_RenderGeometry(renderer_, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                         indices.data(), static_cast<int>(indices.size()));
    vertices.clear();
    indices.clear();
  };

  for (const DrawQuad& q : list.quads) {
    SDL_Texture* tex = q.texture ? Upload(*q.texture) : nullptr;
    if (q.texture && !tex) continue;
    if (tex != batchTexture) flush();
    batchTexture = tex;
    const SDL_Color color{ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), ToByte(q.color.a)};
    if (!q.clip) {
      const int base = static_cast<int>(vertices.size());
      for (size_t i = 0; i < 4; ++i)
        vertices.push_back({SDL_FPoint{q.corners[i].x, q.corners[i].y}, color, SDL_FPoint{q.uvs[i].x, q.uvs[i].y}});
      for (int i : kQuadIndices) indices.push_back(base + i);
      continue;
    }
    const SDL_Rect clip = ToSdlRect(*q.clip);
    if (clip.w <= 0 || clip.h <= 0) continue;
    auto corner = [&](size_t i) { return ClipVertex{q.corners[i].x, q.corners[i].y, q.uvs[i].x, q.uvs[i].y}; };
    auto emit = [&](const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) {
      for (const ClipVertex* v : {&a, &b, &c}) {
        indices.push_back(static_cast<int>(vertices.size()));
        vertices.push_back({SDL_FPoint{v->x, v->y}, color, SDL_FPoint{v->u, v->v}});
      }
    };
    const ClipVertex first[3] = {corner(0), corner(1), corner(2)};
    const ClipVertex second[3] = {corner(0), corner(2), corner(3)};
    ClipTriangle(first, clip, emit);
    ClipTriangle(second, clip, emit);
  }
  flush();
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
