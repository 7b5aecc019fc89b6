// Drawing 2,000 painted sprites (32 to 64 pixels) on a 1334 x 750 screen: the whole render pass
// (gather, sort, emit, rasterise) on the software backend, and for comparison the same textures
// drawn with plain SDL_RenderCopy calls on SDL's software renderer, in the same run.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/paint/painter.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_backend.h"
#include "engine/render/software_backend.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace qv {
namespace {

constexpr int kWidth = 1334;
constexpr int kHeight = 750;
constexpr int kSpriteCount = 2000;
constexpr int kTextureCount = 16;
constexpr int kMinSize = 32;
constexpr int kMaxSize = 64;
constexpr float kOrthographicSize = 5.f;
// Sprites drawn at their own size: as many texture pixels per unit as the screen shows.
constexpr float kScreenPixelsPerUnit = kHeight / (2.f * kOrthographicSize);

// Game-like art: discs, rounded panels and gems with gradients, outlines and transparent corners.
std::shared_ptr<Texture> PaintArt(int index, int size, FilterMode filter) {
  Painter p(size, size);
  const float s = static_cast<float>(size);
  const Color base = Color::FromBytes(60 + index * 12, 200 - index * 9, 90 + index * 10);
  switch (index % 3) {
    case 0:
      p.FillCircle(s / 2, s / 2, s / 2 - 3, Paint::Radial({s * 0.4f, s * 0.35f}, s / 2, Color::white(), base));
      break;
    case 1:
      p.FillRoundRect(3, 3, s - 6, s - 6, s / 5, Paint::Linear({0, 0}, {0, s}, base, Color::black()));
      break;
    default:
      p.FillPolygon({{s / 2, 3}, {s - 3, s / 2}, {s / 2, s - 3}, {3, s / 2}}, base);
      break;
  }
  p.Outline(2, Color::black());
  auto t = p.ToTexture("Art");
  t->filterMode = filter;
  return t;
}

struct Scene {
  std::vector<Sprite> sprites;
  std::vector<SDL_Rect> rects;      // where each sprite lands on screen, for the SDL loop
  std::vector<int> textureOf;       // sprite -> texture index, in drawing order
  std::unique_ptr<World> world;
  SoftwareBackend* backend = nullptr;

  Scene(FilterMode filter, bool pixelAligned) {
    SortingLayers::SetLayers({"Default", "TV1", "TV2", "TV3", "TV4"});
    std::mt19937 rng(7);
    sprites.reserve(kTextureCount);
    for (int i = 0; i < kTextureCount; ++i) {
      const int size = kMinSize + (kMaxSize - kMinSize) * i / (kTextureCount - 1);
      sprites.emplace_back("Art", PaintArt(i, size, filter), SpriteRect{}, Vector2{0.5f, 0.5f}, kScreenPixelsPerUnit);
    }
    world = std::make_unique<World>();
    auto b = MakeSoftwareBackend(kWidth, kHeight);
    backend = b.get();
    world->GetSystem<RenderSystem>().SetBackend(std::move(b));
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = Camera::kMainCameraTag;
    cam->transform().localPosition = {0.f, 0.f, -10.f};
    cam->AddComponent<Camera>()->orthographicSize = kOrthographicSize;

    // All on one layer and order, so the draw order is tree order and the SDL loop can follow it.
    std::uniform_real_distribution<float> px(0.f, static_cast<float>(kWidth)), py(0.f, static_cast<float>(kHeight));
    for (int i = 0; i < kSpriteCount; ++i) {
      const int t = static_cast<int>(rng() % kTextureCount);
      float sx = px(rng), sy = py(rng);
      const int size = sprites[static_cast<size_t>(t)].rect.width;
      if (pixelAligned) {  // the sprite's corner on a pixel corner
        sx = std::floor(sx) + (size % 2 ? 0.5f : 0.f);
        sy = std::floor(sy) + (size % 2 ? 0.5f : 0.f);
      }
      GameObject* go = GameObject::Create("Sprite");
      go->transform().localPosition = {(sx - kWidth / 2.f) / kScreenPixelsPerUnit,
                                       (kHeight / 2.f - sy) / kScreenPixelsPerUnit, 0.f};
      go->AddComponent<SpriteRenderer>()->sprite = &sprites[static_cast<size_t>(t)];
      textureOf.push_back(t);
      rects.push_back({static_cast<int>(std::lround(sx - size / 2.f)), static_cast<int>(std::lround(sy - size / 2.f)),
                       size, size});
    }
    world->drawingWanted = true;
  }
  ~Scene() {
    world.reset();
    SortingLayers::Reset();
  }
};

void DrawOurs(Scene& scene) { scene.world->GetSystem<RenderSystem>().DrawNow(*scene.world); }

struct SdlSide {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::vector<SDL_Texture*> textures;

  explicit SdlSide(const Scene& scene) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    for (const Sprite& s : scene.sprites) {
      SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         s.texture->width(), s.texture->height());
      SDL_UpdateTexture(t, nullptr, s.texture->pixels(), s.texture->width() * 4);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      textures.push_back(t);
    }
  }
  ~SdlSide() {
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  SdlSide(const SdlSide&) = delete;
  SdlSide& operator=(const SdlSide&) = delete;

  void Draw(const Scene& scene) {
    SDL_SetRenderDrawColor(renderer, 49, 77, 121, 255);
    SDL_RenderClear(renderer);
    for (size_t i = 0; i < scene.rects.size(); ++i)
      SDL_RenderCopy(renderer, textures[static_cast<size_t>(scene.textureOf[i])], nullptr, &scene.rects[i]);
    SDL_RenderFlush(renderer);  // the software renderer draws the queued copies here
  }
};

template <class F>
double Millis(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_SoftwareBackend(benchmark::State& state) {
  Scene scene(state.range(0) ? FilterMode::Bilinear : FilterMode::Point, state.range(1) != 0);
  scene.backend->SetThreadCount(static_cast<int>(state.range(2)));
  for (auto _ : state) {
    DrawOurs(scene);
    benchmark::DoNotOptimize(scene.backend->buffer().data());
  }
  state.SetLabel(std::string(state.range(0) ? "bilinear" : "point") + (state.range(1) ? ", pixel-aligned" : ", anywhere") +
                 ", " + std::to_string(scene.backend->threadCount()) + " threads");
}
// Arguments: bilinear or point sampling; sprites on pixel corners or anywhere; threads (0: default).
BENCHMARK(BM_SoftwareBackend)->ArgsProduct({{0, 1}, {0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);

void BM_SdlRenderCopy(benchmark::State& state) {
  Scene scene(FilterMode::Point, false);
  SdlSide sdl(scene);
  for (auto _ : state) sdl.Draw(scene);
}
BENCHMARK(BM_SdlRenderCopy)->Unit(benchmark::kMillisecond);

// Our SDL backend on the same software renderer: the geometry path SDL offers for quads.
void BM_SdlBackendOnSoftwareRenderer(benchmark::State& state) {
  Scene scene(FilterMode::Point, false);
  SdlSide sdl(scene);
  scene.world->GetSystem<RenderSystem>().SetBackend(MakeSdlBackend(sdl.renderer));
  for (auto _ : state) {
    DrawOurs(scene);
    SDL_RenderFlush(sdl.renderer);
  }
}
BENCHMARK(BM_SdlBackendOnSoftwareRenderer)->Unit(benchmark::kMillisecond);

// Both in one loop, alternating, so that the ratio compares like with like on this machine.
// Arguments: bilinear or point sampling; threads for the software backend (0: default).
void BM_CompareWithSdlRenderCopy(benchmark::State& state) {
  Scene scene(state.range(0) ? FilterMode::Bilinear : FilterMode::Point, false);
  scene.backend->SetThreadCount(static_cast<int>(state.range(1)));
  SdlSide sdl(scene);
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    ours += Millis([&] { DrawOurs(scene); });
    theirs += Millis([&] { sdl.Draw(scene); });
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / n;
  state.counters["sdl_ms"] = theirs / n;
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
  state.SetLabel(std::string(state.range(0) ? "bilinear" : "point") + ", " +
                 std::to_string(scene.backend->threadCount()) + " threads");
}
BENCHMARK(BM_CompareWithSdlRenderCopy)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The backend-independent half: gathering, sorting and emitting 2,000 sprites, drawing nothing.
void BM_BuildDrawList(benchmark::State& state) {
  Scene scene(FilterMode::Point, false);
  scene.world->GetSystem<RenderSystem>().SetBackend(MakeNullBackend(kWidth, kHeight));
  for (auto _ : state) {
    DrawOurs(scene);
    benchmark::DoNotOptimize(scene.world->GetSystem<RenderSystem>().lastDrawList().quads.data());
  }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
