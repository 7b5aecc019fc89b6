#include "engine/audio/audio_clip.h"

#include "engine/resources/made_ahead.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <span>

#include "engine/resources/asset_cache.h"

#include <utility>

namespace qv {

AudioClip::AudioClip(std::string clipName, Samples samples, int frequency)
    : name(std::move(clipName)),
      data_(std::make_shared<const Samples>(std::move(samples))),
      frequency_(frequency > 0 ? frequency : kSampleRate) {}

float AudioClip::length() const {
  return static_cast<float>(static_cast<double>(data_->size()) / frequency_);
}

}  // namespace qv

namespace qv {

namespace {
// Samples read back from the cache, when they are whole floats that a clip may hold.
std::optional<AudioClip::Samples> SaneSamples(const std::vector<uint8_t>& bytes) {
  if (bytes.size() % sizeof(float) != 0) return std::nullopt;
  AudioClip::Samples samples(bytes.size() / sizeof(float));
  if (!bytes.empty()) std::memcpy(samples.data(), bytes.data(), bytes.size());
  bool sane = true;
  for (float v : samples) sane &= std::isfinite(v) && v >= -1.f && v <= 1.f;
  if (!sane) return std::nullopt;
  return samples;
}
}  // namespace

AudioClip::Samples CachedSamples(const std::string& key, const std::function<AudioClip::Samples()>& render) {
  if (!AssetCache::enabled()) return render();
  if (std::optional<std::vector<uint8_t>> bytes = AssetCache::Load(key)) {
    if (std::optional<AudioClip::Samples> samples = SaneSamples(*bytes)) return std::move(*samples);
  }
  AudioClip::Samples samples = render();
  AssetCache::Store(key, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(samples.data()), samples.size() * sizeof(float)));
  return samples;
}

namespace {
// Samples travel through MadeAhead as bytes.
MadeAhead::Making SampleBytes(std::function<AudioClip::Samples()> render) {
  return [render = std::move(render)] {
    const AudioClip::Samples samples = render();
    std::vector<uint8_t> bytes(samples.size() * sizeof(float));
    if (!bytes.empty()) std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
  };
}
}  // namespace

void RegisterSamplesAhead(const std::string& path, std::function<AudioClip::Samples()> render) {
  MadeAhead::Register(path, path, SampleBytes(std::move(render)));
}

AudioClip::Samples MadeSamples(const std::string& path, const std::function<AudioClip::Samples()>& render) {
  if (std::optional<std::vector<uint8_t>> loaded = MadeAhead::TakeLoaded(path)) {
    if (std::optional<AudioClip::Samples> samples = SaneSamples(*loaded)) return std::move(*samples);
  }
  AudioClip::Samples samples = CachedSamples(path, [&] {
    const std::vector<uint8_t> bytes = MadeAhead::Take(path, SampleBytes(render));
    AudioClip::Samples out(bytes.size() / sizeof(float));
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
  });
  MadeAhead::Forget(path);  // the cache had them
  return samples;
}

}  // namespace qv
