/*
 * Keeps the play state of a source on the game's side. Play, Stop, Pause and SetTime change only
 * the state, the position and a pending-seek flag. AudioSystem carries these to the mixer's voice
 * at the end of the frame and reads the position back. A pending seek makes the game's position
 * win over the voice's at that sync, so code that sets the position must raise the flag too.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace qv {

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning(Str("Can not play a disabled audio source on \"", gameObject().name, "\""));
    return;
  }
  if (!clip) return;
  if (state_ == State::Paused) {
    state_ = State::Playing;
      return;
  }
  state_ = State::Playing;
  position_ = 0.0;
  seekPending_ = true;
}

void AudioSource::Stop() {
  // SetTime can leave a stopped source away from 0, so the state alone does not tell whether a
  // rewind is needed.
  if (state_ == State::Stopped && position_ == 0.0) return;
  state_ = State::Stopped;
  position_ = 0.0;
  seekPending_ = true;
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
}

float AudioSource::time() const {
  if (!clip) return 0.f;
  return static_cast<float>(position_ / clip->frequency());
}

void AudioSource::SetTime(float seconds) {
  if (!clip || !std::isfinite(seconds)) return;
  const double last = static_cast<double>(clip->samples());
  double frames = static_cast<double>(seconds) * clip->frequency();
  if (frames < 0.0) frames = 0.0;
  // The largest double below the length keeps the position inside the clip, and the next step then
  // ends or wraps it.
  if (frames >= last) frames = last > 0.0 ? std::nextafter(last, 0.0) : 0.0;
  position_ = frames;
  seekPending_ = true;
}

void AudioSource::Awake() { World::current->GetSystem<AudioSystem>().Register(*this); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (World* world = World::current)
    if (AudioSystem* system = world->FindSystem<AudioSystem>()) system->Unregister(*this);
}

AudioSource* PlayOnNewSource(GameObject& object, AudioClip* clip, float volume, bool loop) {
  // Runs before AddComponent, as the new source is not playing yet and would be destroyed with the
  // idle ones.
  for (AudioSource* s : object.GetComponents<AudioSource>())
    if (!s->isPlaying() && !s->IsDestroyed()) Destroy(s);
  auto* source = object.AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->volume = volume;
  source->loop = loop;
  source->clip = clip;
  if (clip) source->Play();
  return source;
}

}  // namespace qv
