// The voices being played and the code that mixes them. The game thread writes the voices' settings
// and reads back their positions; a device's thread renders from them. Both sides take the mixer's
// lock, which is held only for a sync or for one buffer, and nothing inside it allocates on the
// device's side.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace qv {

class Mixer {
 public:
  /// The rate of the output, and of the silent device's clock.
  static constexpr int kOutputRate = AudioClip::kSampleRate;
  /// The fastest a source may play; slower than zero is held at zero (a held voice stays playing).
  static constexpr float kMaxPitch = 3.f;

  using VoiceId = uint32_t;

  /// What the game thread sets and the device reads, and the play position the device moves on.
  struct Voice {
    std::shared_ptr<const AudioClip::Samples> samples;
    int clipRate = AudioClip::kSampleRate;
    /// Volume with mute and the listener's volume folded in.
    float gain = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool playing = false;
    /// Position in the clip's sample frames.
    double position = 0.0;
    /// Set by the device when a voice that does not loop ran off its end (it then stops at 0).
    bool finished = false;
  };

  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  /// Guards every voice; hold it while reading or writing them from the game thread.
  std::unique_lock<std::mutex> Lock() const { return std::unique_lock<std::mutex>(mutex_); }

  // ---- With the lock held.
  VoiceId AddVoice();
  void RemoveVoice(VoiceId id);
  Voice& voice(VoiceId id) { return voices_[id].voice; }
  size_t voiceCount() const { return voices_.size() - free_.size(); }
  /// Scales the whole mix (the listener's volume).
  float masterGain = 1.f;

  // ---- Device side; these take the lock themselves.
  /// Writes `frames` stereo frames (interleaved floats, left then right) of every playing voice,
  /// clamped to [-1, 1], and moves the voices on.
  void Render(float* stereo, int frames);
  /// Moves every playing voice on by `seconds` of real time without producing sound.
  void Advance(double seconds);

 private:
  struct Slot {
    Voice voice;
    bool used = false;
  };
  // Moves a voice on by `clipFrames`, looping or finishing at the end.
  static void Move(Voice& v, double clipFrames);

  mutable std::mutex mutex_;
  std::vector<Slot> voices_;
  std::vector<VoiceId> free_;
};

}  // namespace qv
