// Costs of the audio path: one device buffer of a busy mix, and the per-frame hand-over of the
// sources' settings to the mixer.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/audio/music.h"
#include "engine/core/game_object.h"
#include "testing/test_world.h"

namespace qv {
namespace {

constexpr int kVoices = 32;
constexpr int kBufferFrames = 1024;

std::shared_ptr<const AudioClip::Samples> LongClip() {
  static const auto clip = std::make_shared<const AudioClip::Samples>(synth::RenderMusic(synth::StockChiptune()));
  return clip;
}

// One 1024-frame buffer with 32 voices playing, at the clip's speed or resampled (range(0) = pitch x 100).
void BM_Mix32Voices(benchmark::State& state) {
  Mixer mixer;
  {
    auto lock = mixer.Lock();
    for (int i = 0; i < kVoices; ++i) {
      Mixer::Voice& v = mixer.voice(mixer.AddVoice());
      v.samples = LongClip();
      v.gain = 0.25f;
      v.pitch = static_cast<float>(state.range(0)) / 100.f;
      v.loop = true;
      v.playing = true;
      v.position = i * 1000.0;
    }
  }
  std::vector<float> out(2 * kBufferFrames);
  for (auto _ : state) {
    mixer.Render(out.data(), kBufferFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kBufferFrames);
}
BENCHMARK(BM_Mix32Voices)->Arg(100)->Arg(107)->Unit(benchmark::kMicrosecond);

// One frame's sync of 32 playing sources with the silent device moving them on.
void BM_Sync32Sources(benchmark::State& state) {
  AudioClip clip("music", synth::RenderMusic(synth::StockChiptune()));
  TestWorld tw;
  for (int i = 0; i < kVoices; ++i) {
    auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
    s->clip = &clip;
    s->loop = true;
    s->Play();
  }
  AudioSystem& system = tw.world().GetSystem<AudioSystem>();
  for (auto _ : state) system.EndFrame(tw.world());
}
BENCHMARK(BM_Sync32Sources)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
