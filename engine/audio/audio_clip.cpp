/*
 * Holds a clip's samples as shared read-only data and converts between float samples and the raw
 * bytes that MadeAhead stores. Registering and fetching must use the same path, as it identifies
 * the samples in both calls.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/resources/made_ahead.h"

namespace qv {

// A zero or negative frequency falls back to kSampleRate, which keeps the division in length()
// away from zero.
AudioClip::AudioClip(std::string clipName, Samples samples, int frequency)
    : name(std::move(clipName)),
      data_(std::make_shared<const Samples>(std::move(samples))),
      frequency_(frequency > 0 ? frequency : kSampleRate) {}

float AudioClip::length() const {
  // Dividing as double keeps long clips exact until the final rounding; 22050 samples at 44100
  // give 0.5 seconds.
  return static_cast<float>(static_cast<double>(data_->size()) / frequency_);
}

}  // namespace qv

namespace qv {

namespace {
// Samples travel through MadeAhead and the cache as bytes.
MadeAhead::Making SampleBytes(std::function<AudioClip::Samples()> render) {
  // Rendering happens when the returned function runs, not here.
  return [render = std::move(render)] {
    const AudioClip::Samples samples = render();
    std::vector<uint8_t> bytes(samples.size() * sizeof(float));
    if (!bytes.empty()) std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
  };
}

// Samples read back from the cache are used only when they are whole floats that a clip may hold.
bool SaneSampleBytes(const std::vector<uint8_t>& bytes) {
  if (bytes.size() % sizeof(float) != 0) return false;
  bool sane = true;
  for (size_t i = 0; i < bytes.size(); i += sizeof(float)) {
    float v;
    // Copying avoids reading a float through a byte pointer.
    std::memcpy(&v, bytes.data() + i, sizeof v);
    // NaN, infinities and values such as 1.5 fail; an empty buffer passes.
    sane &= std::isfinite(v) && v >= -1.f && v <= 1.f;
  }
  return sane;
}
}  // namespace

void RegisterSamplesAhead(const std::string& path, std::function<AudioClip::Samples()> render) {
  MadeAhead::Register(path, path, SampleBytes(std::move(render)));
}

AudioClip::Samples MadeSamples(const std::string& path, const std::function<AudioClip::Samples()>& render) {
  const std::vector<uint8_t> bytes = MadeAhead::TakeCached(path, path, 0, SampleBytes(render), SaneSampleBytes);
  AudioClip::Samples samples(bytes.size() / sizeof(float));
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return samples;
}

}  // namespace qv
