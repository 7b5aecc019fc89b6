// Drawing a real play frame: the draw list of the play scene with four starter games on the screens
// (about 150 quads, mostly scaled, most clipped by the screens' masks, some fifty textures), drawn
// by each of our backends and, in the same loop, by a plain SDL loop that draws the same quads as
// simply as SDL allows (a clip rectangle, colour and alpha mods and one copy call per quad). One
// thread against one thread. With a display (DISPLAY set; SDL_RENDER_DRIVER picks the renderer, e.g.
// software or opengl), the same comparison runs in a window, each frame presented.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/play_frame.h"
#include "engine/render/backends.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_backend.h"
#include "engine/render/software_backend.h"
#include "engine/render/texture.h"

namespace qv {
namespace {

constexpr int kWidth = 1334;
constexpr int kHeight = 750;
constexpr float kPi = 3.14159265f;

// The scene stays alive while the list is drawn: the list points at its textures.
struct Frame {
  PlayFrame play{MakeNullBackend(kWidth, kHeight), true};
  DrawList list;
  Frame() {
    play.tw().AdvanceSeconds(2.f);
    RenderSystem::Get().DrawNow(play.tw().world());
    list = RenderSystem::Get().lastDrawList();
  }
};

Frame& TheFrame() {
  static Frame frame;
  return frame;
}

void Describe(benchmark::State& state, const DrawList& list) {
  std::set<const Texture*> textures;
  int clipped = 0, scaled = 0;
  for (const DrawQuad& q : list.quads) {
    if (q.texture) textures.insert(q.texture);
    clipped += q.clip.has_value();
    const float w = std::hypot(q.corners[1].x - q.corners[0].x, q.corners[1].y - q.corners[0].y);
    const float tw = q.texture ? std::fabs(q.uvs[1].x - q.uvs[0].x) * static_cast<float>(q.texture->width()) : w;
    scaled += std::fabs(w - tw) > 0.5f;
  }
  state.counters["quads"] = static_cast<double>(list.quads.size());
  state.counters["clipped"] = clipped;
  state.counters["scaled"] = scaled;
  state.counters["textures"] = static_cast<double>(textures.size());
}

// The plain loop: every quad with SDL's own calls, textures uploaded once.
class PlainSdl {
 public:
  explicit PlainSdl(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~PlainSdl() {
    for (auto& [t, tex] : textures_) SDL_DestroyTexture(tex);
  }
  PlainSdl(const PlainSdl&) = delete;
  PlainSdl& operator=(const PlainSdl&) = delete;

  void Draw(const DrawList& list) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 49, 77, 121, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const DrawQuad& q : list.quads) {
      if (q.clip) {
        const SDL_Rect clip{static_cast<int>(q.clip->xMin), static_cast<int>(q.clip->yMin),
                            static_cast<int>(q.clip->width()), static_cast<int>(q.clip->height())};
        SDL_RenderSetClipRect(renderer_, &clip);
      } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
      }
      const auto& c = q.corners;
      const float w = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y), h = std::hypot(c[3].x - c[0].x, c[3].y - c[0].y);
      const float cx = (c[0].x + c[2].x) / 2.f, cy = (c[0].y + c[2].y) / 2.f;
      const SDL_FRect dst{cx - w / 2.f, cy - h / 2.f, w, h};
      const auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
      if (!q.texture) {
        SDL_SetRenderDrawColor(renderer_, byte(q.color.r), byte(q.color.g), byte(q.color.b), byte(q.color.a));
        SDL_RenderFillRectF(renderer_, &dst);
        continue;
      }
      SDL_Texture* tex = Upload(*q.texture);
      SDL_SetTextureColorMod(tex, byte(q.color.r), byte(q.color.g), byte(q.color.b));
      SDL_SetTextureAlphaMod(tex, byte(q.color.a));
      const float tw = static_cast<float>(q.texture->width()), th = static_cast<float>(q.texture->height());
      const float u0 = std::min(q.uvs[0].x, q.uvs[1].x), v0 = std::min(q.uvs[0].y, q.uvs[3].y);
      const SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                         std::max(1, static_cast<int>(std::lround(std::fabs(q.uvs[1].x - q.uvs[0].x) * tw))),
                         std::max(1, static_cast<int>(std::lround(std::fabs(q.uvs[3].y - q.uvs[0].y) * th)))};
      const double angle = std::atan2(c[1].y - c[0].y, c[1].x - c[0].x) * 180.0 / kPi;
      if (std::fabs(angle) < 0.01) {
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
      } else {
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, nullptr, SDL_FLIP_NONE);
      }
    }
    SDL_RenderFlush(renderer_);
  }

 private:
  SDL_Texture* Upload(const Texture& t) {
    SDL_Texture*& tex = textures_[&t];
    if (!tex) {
      tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
      SDL_UpdateTexture(tex, nullptr, t.pixels(), t.width() * 4);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(tex, t.filterMode == FilterMode::Bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    return tex;
  }
  SDL_Renderer* renderer_;
  std::unordered_map<const Texture*, SDL_Texture*> textures_;
};

// An SDL software renderer drawing into a surface in memory.
struct SurfaceRenderer {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~SurfaceRenderer() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

template <class F>
double Millis(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Alternates ours and the plain loop every iteration; reports the min, median and max of both and
// the ratio of the medians.
template <class Ours, class Theirs>
void Compare(benchmark::State& state, Ours&& ours, Theirs&& theirs) {
  ours();
  theirs();  // uploads and first-use costs out of the way
  std::vector<double> a, b;
  for (auto _ : state) {
    a.push_back(Millis(ours));
    b.push_back(Millis(theirs));
  }
  if (a.empty()) return;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  const auto report = [&](const char* who, const std::vector<double>& v) {
    state.counters[std::string(who) + "_min_ms"] = v.front();
    state.counters[std::string(who) + "_median_ms"] = v[v.size() / 2];
    state.counters[std::string(who) + "_max_ms"] = v.back();
  };
  report("ours", a);
  report("sdl", b);
  state.counters["ratio"] = a[a.size() / 2] / b[b.size() / 2];
}

// The backend-independent half: gathering, sorting and emitting the frame's quads.
void BM_BuildDrawList(benchmark::State& state) {
  Frame& f = TheFrame();
  for (auto _ : state) RenderSystem::Get().DrawNow(f.play.tw().world());
  Describe(state, f.list);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);

// The headless rasteriser on one thread against the plain loop on SDL's software renderer.
void BM_SoftwareBackendVsPlainSdl(benchmark::State& state) {
  Frame& f = TheFrame();
  SoftwareBackend soft(kWidth, kHeight);
  soft.SetThreadCount(1);
  SurfaceRenderer sdl;
  PlainSdl plain(sdl.renderer);
  Compare(state, [&] { soft.Draw(f.list); }, [&] { plain.Draw(f.list); });
  Describe(state, f.list);
}
BENCHMARK(BM_SoftwareBackendVsPlainSdl)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// The window's backend on SDL's software renderer (what a machine without OpenGL draws with)
// against the plain loop on another one of the same kind.
void BM_SdlBackendVsPlainSdl(benchmark::State& state) {
  Frame& f = TheFrame();
  SurfaceRenderer a, b;
  SdlBackend ours(a.renderer);
  PlainSdl plain(b.renderer);
  Compare(
      state,
      [&] {
        ours.Draw(f.list);
        SDL_RenderFlush(a.renderer);
      },
      [&] { plain.Draw(f.list); });
  Describe(state, f.list);
}
BENCHMARK(BM_SdlBackendVsPlainSdl)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// In a window, presented: two windows of the same renderer, ours and the plain loop.
void BM_WindowVsPlainSdl(benchmark::State& state) {
  if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  Frame& f = TheFrame();
  {
    SDL_Window* wa = SDL_CreateWindow("ours", 0, 0, kWidth, kHeight, 0);
    SDL_Window* wb = SDL_CreateWindow("plain", 0, 0, kWidth, kHeight, 0);
    SDL_Renderer* ra = SDL_CreateRenderer(wa, -1, 0);
    SDL_Renderer* rb = SDL_CreateRenderer(wb, -1, 0);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(ra, &info);
    {
      SdlBackend ours(ra);
      PlainSdl plain(rb);
      Compare(
          state,
          [&] {
            ours.Draw(f.list);
            ours.Present();
          },
          [&] {
            plain.Draw(f.list);
            SDL_RenderPresent(rb);
          });
    }
    state.SetLabel(info.name ? info.name : "?");
    SDL_DestroyRenderer(ra);
    SDL_DestroyRenderer(rb);
    SDL_DestroyWindow(wa);
    SDL_DestroyWindow(wb);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  Describe(state, f.list);
}
BENCHMARK(BM_WindowVsPlainSdl)->MinTime(2.0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
