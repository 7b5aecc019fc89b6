#include "engine/audio/audio_clip.h"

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

AudioClip::Samples CachedSamples(const std::string& key, const std::function<AudioClip::Samples()>& render) {
  if (!AssetCache::enabled()) return render();
  if (std::optional<std::vector<uint8_t>> bytes = AssetCache::Load(key); bytes && bytes->size() % sizeof(float) == 0) {
    AudioClip::Samples samples(bytes->size() / sizeof(float));
    std::memcpy(samples.data(), bytes->data(), bytes->size());
    bool sane = true;
    for (float v : samples) sane &= std::isfinite(v) && v >= -1.f && v <= 1.f;
    if (sane) return samples;
  }
  AudioClip::Samples samples = render();
  AssetCache::Store(key, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(samples.data()), samples.size() * sizeof(float)));
  return samples;
}

}  // namespace qv
