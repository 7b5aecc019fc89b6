#include "app/window_loop.h"

#include "engine/platform/background_writer.h"

#include "app/asset_warmer.h"
#include "engine/audio/audio_system.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/render/backends.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_backend.h"

namespace qv {

namespace {
std::chrono::steady_clock::time_point startupBegin = std::chrono::steady_clock::now();
StartupTimes startupTimes;

double SinceStartup() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startupBegin).count();
}

// Logic frames run per drawn frame at most; a slower machine runs the game slower instead of
// spiralling into ever longer catch-ups.
constexpr int kMaxCatchUpFrames = 4;

struct Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~Sdl() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

// Window coordinates (top-left, y down, in points) to drawable pixels from the bottom-left, y up.
Vector2 ToPixels(SDL_Window* window, SDL_Renderer* renderer, float x, float y) {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(renderer, &dw, &dh);
  const float sx = static_cast<float>(dw) / static_cast<float>(ww > 0 ? ww : 1);
  const float sy = static_cast<float>(dh) / static_cast<float>(wh > 0 ? wh : 1);
  return {x * sx, static_cast<float>(dh) - y * sy};
}

// Touch fingers come as 0..1 of the window; finger ids become small numbers after the mouse's 0.
int FingerIndex(SDL_FingerID id) { return 1 + static_cast<int>(static_cast<uint64_t>(id) % 1000); }

void HandleEvent(World& world, const SDL_Event& e, const Sdl& sdl, bool& quit) {
  auto push = [&](PointerEvent::Type type, int finger, bool mouse, Vector2 p) {
    world.PushPointerEvent({type, finger, mouse, p});
  };
  switch (e.type) {
    case SDL_QUIT:
      quit = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as synthetic mouse events; the touch events carry them already.
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        push(e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up, 0, true,
             ToPixels(sdl.window, sdl.renderer, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        push(PointerEvent::Type::Move, 0, true,
             ToPixels(sdl.window, sdl.renderer, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // Some systems report "natural" scrolling flipped; the engine's notches are as the wheel turns.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      world.PushWheelEvent({ToPixels(sdl.window, sdl.renderer, static_cast<float>(x), static_cast<float>(y)),
                            {flip * e.wheel.preciseX, flip * e.wheel.preciseY}});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      int ww = 1, wh = 1;
      SDL_GetWindowSize(sdl.window, &ww, &wh);
      const Vector2 p = ToPixels(sdl.window, sdl.renderer, e.tfinger.x * static_cast<float>(ww),
                                 e.tfinger.y * static_cast<float>(wh));
      const auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                        : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                 : PointerEvent::Type::Move;
      push(type, FingerIndex(e.tfinger.fingerId), false, p);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: world.SendApplicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: world.SendApplicationFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: world.SendApplicationPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: world.SendApplicationPause(false); break;
        default: break;
      }
      break;
    default:
      break;
  }
}
}  // namespace

void BeginStartupClock() {
  startupBegin = std::chrono::steady_clock::now();
  startupTimes = {};
}

const StartupTimes& LastStartupTimes() { return startupTimes; }

int RunWindow(World& world, const Options& o) {
  startupTimes.windowOpening = SinceStartup();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "quadvision: cannot open a window: %s (try --headless)\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  Sdl sdl;
  sdl.window = SDL_CreateWindow("Quadvision", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl.window) {
    std::fprintf(stderr, "quadvision: cannot open a window: %s (try --headless)\n", SDL_GetError());
    return 1;
  }
  sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl.renderer) {
    std::fprintf(stderr, "quadvision: cannot draw in the window: %s\n", SDL_GetError());
    return 1;
  }
  startupTimes.windowOpened = SinceStartup();
  RenderSystem& render = RenderSystem::Get();
  std::unique_ptr<SdlBackend> owned = MakeSdlBackend(sdl.renderer);
  SdlBackend* backend = owned.get();
  render.SetBackend(std::move(owned));
  if (!o.screenshot.empty() && o.frames < 0 && o.seconds < 0) render.RequestScreenshot(o.screenshot);

  const long frameLimit = o.frames >= 0 ? o.frames
                          : o.seconds >= 0 ? static_cast<long>(o.seconds / World::kFrameStep + 0.5)
                                           : -1;
  long framesRun = 0;
  const uint64_t freq = SDL_GetPerformanceFrequency();
  uint64_t last = SDL_GetPerformanceCounter();
  double owed = World::kFrameStep;  // the first frame goes on screen at once
  bool quit = false;
  while (!quit && !world.quitRequested()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(world, e, sdl, quit);
    const uint64_t now = SDL_GetPerformanceCounter();
    owed += static_cast<double>(now - last) / static_cast<double>(freq);
    last = now;
    int steps = 0;
    while (owed >= World::kFrameStep && steps < kMaxCatchUpFrames) {
      owed -= World::kFrameStep;
      ++steps;
    }
    if (steps == kMaxCatchUpFrames) owed = 0.0;
    if (steps == 0) {
      SDL_Delay(1);
      continue;
    }
    for (int i = 0; i < steps; ++i) {
      const bool lastStep = i == steps - 1;
      world.drawingWanted = lastStep;
      if (frameLimit >= 0 && framesRun == frameLimit - 1 && !o.screenshot.empty()) render.RequestScreenshot(o.screenshot);
      world.StepFrame(World::kFrameStep);
      BackgroundWriter::Deliver();  // a save that failed on the writer thread is told here
      ++framesRun;
      if (frameLimit >= 0 && framesRun >= frameLimit) quit = true;
      if (quit || world.quitRequested()) break;
    }
    backend->Present();
    if (startupTimes.firstFrameShown == 0.0) {
      startupTimes.firstFrameShown = SinceStartup();
      // The start scene is on screen: now the sound device (slow to open on some machines) and,
      // while the player reads it, the art and sounds of the later scenes.
      AudioSystem::UseSdlDevice();
      world.GetSystem<AssetWarmer>();
    }
  }
  render.SetBackend(nullptr);  // the backend goes before the renderer it draws with
  return 0;
}

}  // namespace qv
