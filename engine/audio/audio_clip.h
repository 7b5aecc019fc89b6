// A sound as the game sees it: mono PCM samples at a sample rate, made once from a recipe and kept.
// The samples are shared immutable data, so the mixer thread can keep playing a clip it holds even if
// the resource is replaced under it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class AudioClip {
 public:
  /// The rate every synthesised clip is made at, and the rate the devices run at.
  static constexpr int kSampleRate = 44100;

  using Samples = std::vector<float>;

  /// A clip of `samples` (mono floats in [-1, 1]) at `frequency` samples per second.
  AudioClip(std::string name, Samples samples, int frequency = kSampleRate);

  std::string name;

  /// Length in seconds.
  float length() const;
  /// Number of sample frames.
  int samples() const { return static_cast<int>(data_->size()); }
  int frequency() const { return frequency_; }
  int channels() const { return 1; }

  /// The sample frames, read-only.
  const Samples& data() const { return *data_; }
  /// The shared samples, for the mixer to hold while it plays them.
  const std::shared_ptr<const Samples>& sharedData() const { return data_; }

 private:
  std::shared_ptr<const Samples> data_;
  int frequency_;
};

/// Registers `render` to be made ahead by MadeAhead's workers under the clip's resource path.
void RegisterSamplesAhead(const std::string& path, std::function<AudioClip::Samples()> render);
/// The samples of `path`: from the cache, made ahead, or rendered now.
AudioClip::Samples MadeSamples(const std::string& path, const std::function<AudioClip::Samples()>& render);

}  // namespace qv
