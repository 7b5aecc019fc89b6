// Where the mix goes. A device either plays the voices from its own thread (the SDL device) or, in
// headless mode, moves them on by each frame's real time and discards the sound (the silent
// device), so that play positions, isPlaying and play order behave the same in tests.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/mixer.h"
#include "nrbf/result.h"

namespace qv {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  /// Called once per frame after the voices were synced; `unscaledSeconds` is the frame's real time.
  virtual void EndFrame(Mixer& mixer, float unscaledSeconds) = 0;
  /// Whether the device produces sound.
  virtual bool audible() const = 0;
};

class SilentAudioDevice final : public AudioDevice {
 public:
  void EndFrame(Mixer& mixer, float unscaledSeconds) override { mixer.Advance(unscaledSeconds); }
  bool audible() const override { return false; }
};

/// An SDL audio device (stereo floats at Mixer::kOutputRate) whose callback renders the mixer; an
/// error when SDL has no audio or the device does not open.
Result<std::unique_ptr<AudioDevice>> OpenSdlAudioDevice(Mixer& mixer);

}  // namespace qv
