#include "engine/audio/audio_clip.h"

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
