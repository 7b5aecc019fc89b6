// Window start-up to the first frame on screen, as a player starts the game: each sample is a fresh
// process (forked before anything is loaded) that runs the game for one frame in a window, and, in
// the same loop, one that opens a plain SDL window the same way and presents one cleared frame.
// Reported in milliseconds (min, median, max): the game's whole start-up, the window and renderer
// creation inside it, the plain SDL program's, and the game's own part (the game's start-up less the
// plain program's). Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"
#include "app/window_loop.h"

namespace qv {
namespace {

struct Sample {
  double total = 0, sdl = 0;
};

using Clock = std::chrono::steady_clock;

// The plain program: what any SDL game pays before its first frame.
Sample PlainSdl() {
  const auto t0 = Clock::now();
  Sample s;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return s;
  SDL_Window* w = SDL_CreateWindow("Plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1334, 750,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (w && !r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return s;
  s.sdl = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(r, 46, 58, 89, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  s.total = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  return s;
}

bool RunOnce(const std::string& dir, bool plain, Sample& out) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::close(fds[0]);
    Sample s;
    int code = 0;
    if (plain) {
      s = PlainSdl();
      code = s.total > 0 ? 0 : 1;
    } else {
      Options o;
      o.frames = 1;
      o.dataDir = dir;
      code = RunGame(o);
      const StartupTimes t = LastStartupTimes();
      s = {t.firstFrameShown, t.windowOpened - t.windowOpening};
    }
    const bool ok = code == 0 && ::write(fds[1], &s, sizeof s) == static_cast<ssize_t>(sizeof s);
    ::_exit(ok ? 0 : 1);
  }
  ::close(fds[1]);
  const bool got = ::read(fds[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Report(benchmark::State& state, const char* name, std::vector<double> v) {
  std::sort(v.begin(), v.end());
  state.counters[std::string(name) + "_min_ms"] = v.front();
  state.counters[std::string(name) + "_median_ms"] = v[v.size() / 2];
  state.counters[std::string(name) + "_max_ms"] = v.back();
}

void BM_WindowStartup(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  // A profile that has been played before: the start scene as a returning player sees it.
  const std::string dir = (std::filesystem::temp_directory_path() / "qv-startup-bench").string();
  std::filesystem::remove_all(dir);
  std::vector<double> total, window, plainTotal, ours;
  Sample warm;
  RunOnce(dir, false, warm);
  for (auto _ : state) {
    Sample game, plain;
    if (!RunOnce(dir, false, game) || !RunOnce(dir, true, plain)) {
      state.SkipWithError("a window did not open");
      return;
    }
    total.push_back(game.total);
    window.push_back(game.sdl);
    plainTotal.push_back(plain.total);
    ours.push_back(game.total - plain.total);  // side by side, so a busy moment of the machine hits both
  }
  Report(state, "game", total);
  Report(state, "game_window", window);
  Report(state, "plain_sdl", plainTotal);
  Report(state, "ours", ours);
}
BENCHMARK(BM_WindowStartup)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
