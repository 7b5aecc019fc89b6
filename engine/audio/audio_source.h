// A player of one clip on an object: volume, pitch (by resampling), loop and mute, with play, stop,
// pause and resume. An object may carry several, added and removed at run time. A source on an
// inactive object, or a disabled one, is silent: deactivating or disabling it stops it, and with
// playOnAwake it starts again when it is enabled. Sound runs in real time, whatever the time scale.
#pragma once

#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace qv {

class AudioClip;

class AudioSource : public Component {
 public:
  AudioClip* clip = nullptr;
  /// 0..1.
  float volume = 1.f;
  /// 1 plays at the clip's speed and pitch, 2 an octave up in half the time; 0 holds the sound
  /// (it still counts as playing). Held to [0, Mixer::kMaxPitch].
  float pitch = 1.f;
  bool loop = false;
  /// Silent, but the sound goes on (and ends) as if heard.
  bool mute = false;
  /// Plays the clip whenever the source is enabled on an active object.
  bool playOnAwake = true;

  /// Plays the clip from its start; a paused source resumes where it was instead. Refused, with a
  /// log line, on a disabled source or an inactive object; nothing without a clip.
  void Play();
  /// Stops and rewinds.
  void Stop();
  /// Holds a playing source where it is; isPlaying is then false.
  void Pause();
  /// Resumes a paused source; nothing otherwise.
  void UnPause();
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  /// The play position in seconds of the clip (as of the last frame while it plays).
  float time() const;
  /// Moves the play position; held inside the clip.
  void SetTime(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };

  State state_ = State::Stopped;
  /// Position in the clip's sample frames.
  double position_ = 0.0;
  /// The game set the position since the last sync; it wins over the mixer's.
  bool seekPending_ = false;
  bool registered_ = false;
  Mixer::VoiceId voice_ = 0;
  const void* syncedSamples_ = nullptr;
};

/// Plays `clip` from a new source on `object`, first removing the object's sources that have
/// finished, so that an object playing one sound after another does not collect them. Without a
/// clip the source is made and stays silent.
AudioSource* PlayOnNewSource(GameObject& object, AudioClip* clip, float volume, bool loop = false);

}  // namespace qv
