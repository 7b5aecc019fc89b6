// The audio module's share of the frame: it owns the device and the mixer, and at the end of every
// frame hands the sources' settings to the mixer and takes the play positions back. The app picks
// the device at start; headless runs and tests use the silent one, which still moves sounds on in
// real time so that isPlaying and play order can be tested.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/core/world.h"

namespace qv {

class AudioSource;

class AudioSystem final : public EngineSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;

  /// Plays through SDL from now on, in this world (made now if need be) and in later ones. When the
  /// device does not open, stays silent with a log line and returns false.
  static bool UseSdlDevice();
  /// The default: no sound, positions moved on by each frame's real time.
  static void UseSilentDevice();

  /// Whether sound reaches a device.
  bool audible() const { return device_->audible(); }
  /// Sources between their Awake and their OnDestroy.
  size_t sourceCount() const { return sources_.size(); }
  Mixer& mixer() { return mixer_; }

  void EndFrame(World& world) override;

 private:
  friend class AudioSource;
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  // Opens the device the process prefers; false when SDL was wanted and failed.
  bool OpenPreferredDevice();
  // With the mixer's lock held: takes back what the device did with a source's voice since the
  // last sync (position, end of a one-shot), then hands it the source's current settings.
  void Pull(AudioSource& source, Mixer::Voice& voice);
  void Push(AudioSource& source, Mixer::Voice& voice);
  void Sync();

  static inline bool preferSdl_ = false;

  Mixer mixer_;
  std::unique_ptr<AudioDevice> device_;  // after the mixer: closed before it goes
  std::vector<AudioSource*> sources_;
};

}  // namespace qv
