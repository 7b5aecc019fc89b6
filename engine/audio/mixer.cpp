#include "engine/audio/mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace qv {

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

Mixer::VoiceId Mixer::AddVoice() {
  if (!free_.empty()) {
    const VoiceId id = free_.back();
    free_.pop_back();
    voices_[id] = Slot{Voice{}, true};
    return id;
  }
  voices_.push_back(Slot{Voice{}, true});
  return static_cast<VoiceId>(voices_.size() - 1);
}

void Mixer::RemoveVoice(VoiceId id) {
  assert(id < voices_.size() && voices_[id].used);
  voices_[id] = Slot{};
  free_.push_back(id);
}

void Mixer::Move(Voice& v, double clipFrames) {
  const double length = v.samples ? static_cast<double>(v.samples->size()) : 0.0;
  v.position += clipFrames;
  if (v.position < length) return;
  if (v.loop && length > 0.0) {
    v.position = std::fmod(v.position, length);
  } else {
    v.playing = false;
    v.finished = true;
    v.position = 0.0;
  }
}

void Mixer::Advance(double seconds) {
  if (!(seconds > 0.0)) return;
  std::lock_guard lock(mutex_);
  for (Slot& slot : voices_) {
    Voice& v = slot.voice;
    if (!slot.used || !v.playing) continue;
    Move(v, seconds * std::clamp(v.pitch, 0.f, kMaxPitch) * v.clipRate);
  }
}

void Mixer::Render(float* stereo, int frames) {
  std::fill(stereo, stereo + 2 * static_cast<size_t>(std::max(frames, 0)), 0.f);
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  for (Slot& slot : voices_) {
    Voice& v = slot.voice;
    if (!slot.used || !v.playing) continue;
    const double step = std::clamp(v.pitch, 0.f, kMaxPitch) * v.clipRate / static_cast<double>(kOutputRate);
    if (step <= 0.0) continue;  // held where it is, and silent rather than a flat offset
    const float gain = v.gain * masterGain;
    const size_t length = v.samples ? v.samples->size() : 0;
    if (gain == 0.f || length == 0) {
      Move(v, step * frames);
      continue;
    }
    if (!(v.position >= 0.0)) v.position = 0.0;
    if (v.position >= static_cast<double>(length)) {
      Move(v, 0.0);  // a position set past the end: wrap or finish before reading
      if (!v.playing) continue;
    }
    const float* pcm = v.samples->data();
    // Positions below this read two real neighbours; only the last sample needs the loop's or the
    // one-shot's rule, so the bulk runs without checks.
    const double lastPair = static_cast<double>(length) - 1.0;
    int i = 0;
    while (i < frames && v.playing) {
      const int run = static_cast<int>(std::min(static_cast<double>(frames - i), std::floor((lastPair - v.position) / step)));
      if (run > 0) {
        double pos = v.position;
        for (const int stop = i + run; i < stop; ++i, pos += step) {
          const size_t i0 = static_cast<size_t>(pos);
          const float frac = static_cast<float>(pos - static_cast<double>(i0));
          const float out = (pcm[i0] + (pcm[i0 + 1] - pcm[i0]) * frac) * gain;
          stereo[2 * i] += out;
          stereo[2 * i + 1] += out;
        }
        v.position = pos;
        Move(v, 0.0);  // a long step may have carried it past the end
        continue;
      }
      const size_t i0 = static_cast<size_t>(v.position);
      const float frac = static_cast<float>(v.position - static_cast<double>(i0));
      // Past the last sample a loop reads its start and a one-shot fades into silence.
      const float s1 = i0 + 1 < length ? pcm[i0 + 1] : (v.loop ? pcm[0] : 0.f);
      const float out = (pcm[i0] + (s1 - pcm[i0]) * frac) * gain;
      stereo[2 * i] += out;
      stereo[2 * i + 1] += out;
      ++i;
      Move(v, step);
    }
  }
  for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i], -1.f, 1.f);
}

}  // namespace qv
