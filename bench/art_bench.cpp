// Making every painted sprite and synthesised sound of the game once, on one thread: what a headless
// run or a first start has to make before it has all its art. The label is a digest of every byte
// made (pixels and samples, by resource path), so a faster painter or synthesiser that changes a single
// byte shows as a different label between builds. The content registers once per process, so the
// one iteration is the measurement; run the program a few times for a spread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/content.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"

namespace qv {
namespace {

struct Digest {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  void Add(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void Add(const std::string& s) { Add(s.data(), s.size() + 1); }
};

// The paths of type T that no one has made yet, in path order.
template <class T>
std::vector<std::string> Unmade() {
  std::vector<std::string> paths;
  Resources::MakePending<T>([] { return false; }, [&](const std::string& path) {
    paths.push_back(path);
    return false;
  });
  return paths;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_MakeAllGameArt(benchmark::State& state) {
  double spriteMs = 0, soundMs = 0;
  size_t sprites = 0, sounds = 0;
  Digest digest;
  for (auto _ : state) {
    state.PauseTiming();
    RegisterGameContent();
    const std::vector<std::string> spritePaths = Unmade<Sprite>(), soundPaths = Unmade<AudioClip>();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    for (const std::string& path : spritePaths) Resources::Load<Sprite>(path);
    const auto t1 = std::chrono::steady_clock::now();
    for (const std::string& path : soundPaths) Resources::Load<AudioClip>(path);
    const auto t2 = std::chrono::steady_clock::now();
    state.PauseTiming();
    for (const std::string& path : spritePaths) {
      const Sprite* s = Resources::Load<Sprite>(path);
      digest.Add(path);
      if (s && s->texture) digest.Add(s->texture->pixels(), s->texture->bytes().size());
    }
    for (const std::string& path : soundPaths) {
      const AudioClip* c = Resources::Load<AudioClip>(path);
      digest.Add(path);
      if (c) digest.Add(c->data().data(), c->data().size() * sizeof(float));
    }
    state.ResumeTiming();
    spriteMs = Ms(t1 - t0);
    soundMs = Ms(t2 - t1);
    sprites = spritePaths.size();
    sounds = soundPaths.size();
  }
  state.counters["sprites_ms"] = spriteMs;
  state.counters["sounds_ms"] = soundMs;
  state.counters["sprite_paths"] = static_cast<double>(sprites);
  state.counters["sound_paths"] = static_cast<double>(sounds);
  char label[32];
  std::snprintf(label, sizeof label, "digest %016llx", static_cast<unsigned long long>(digest.h));
  state.SetLabel(label);
}
BENCHMARK(BM_MakeAllGameArt)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace qv
