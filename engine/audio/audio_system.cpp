#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace qv {

AudioSystem::AudioSystem() { OpenPreferredDevice(); }

AudioSystem::~AudioSystem() {
  device_.reset();  // stops the device's thread before the mixer and the sources' voices go
}

bool AudioSystem::UseSdlDevice() {
  preferSdl_ = true;
  if (!World::current) return false;
  if (AudioSystem* existing = World::current->FindSystem<AudioSystem>()) return existing->OpenPreferredDevice();
  return World::current->GetSystem<AudioSystem>().audible();
}

void AudioSystem::UseSilentDevice() {
  preferSdl_ = false;
  if (World::current)
    if (AudioSystem* existing = World::current->FindSystem<AudioSystem>()) existing->OpenPreferredDevice();
}

bool AudioSystem::OpenPreferredDevice() {
  device_.reset();
  if (preferSdl_) {
    Result<std::unique_ptr<AudioDevice>> opened = OpenSdlAudioDevice(mixer_);
    if (opened) {
      device_ = std::move(opened).Value();
      return true;
    }
    Debug::LogWarning(Str("No audio device (", opened.Message(), "); playing silently"));
  }
  device_ = std::make_unique<SilentAudioDevice>();
  return !preferSdl_;
}

void AudioSystem::Register(AudioSource& source) {
  if (source.registered_) return;
  auto lock = mixer_.Lock();
  source.voice_ = mixer_.AddVoice();
  source.registered_ = true;
  source.syncedSamples_ = nullptr;
  sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
  if (!source.registered_) return;
  auto lock = mixer_.Lock();
  mixer_.RemoveVoice(source.voice_);
  source.registered_ = false;
  std::erase(sources_, &source);
}

void AudioSystem::EndFrame(World&) {
  // This frame's commands take effect now. The silent device then moves the voices on by the frame
  // that has just passed, and the results are read back at once, so that a sound started in a
  // frame has played that frame's time by the next one and an ended one reads as stopped there.
  // A device with its own thread moves them on all along; its results come in at the next sync.
  Sync();
  if (!device_->audible()) {
    device_->EndFrame(mixer_, Time::unscaledDeltaTime);
    auto lock = mixer_.Lock();
    for (AudioSource* s : sources_) Pull(*s, mixer_.voice(s->voice_));
  }
}

void AudioSystem::Pull(AudioSource& s, Mixer::Voice& v) {
  if (s.seekPending_) return;  // the game's position wins; it is pushed next
  s.position_ = v.position;
  // A voice that ran out before a pause or resume was asked for has ended all the same.
  if (v.finished) s.state_ = AudioSource::State::Stopped;
  v.finished = false;
}

void AudioSystem::Push(AudioSource& s, Mixer::Voice& v) {
  if (s.seekPending_) {
    v.position = s.position_;
    v.finished = false;
    s.seekPending_ = false;
  }
  const AudioClip* clip = s.clip;
  if (!clip) s.state_ = AudioSource::State::Stopped;
  const void* samples = clip ? clip->sharedData().get() : nullptr;
  if (samples != s.syncedSamples_) {
    v.samples = clip ? clip->sharedData() : nullptr;
    v.clipRate = clip ? clip->frequency() : AudioClip::kSampleRate;
    s.syncedSamples_ = samples;
  }
  const bool audible = !s.mute && s.isActiveAndEnabled();
  v.gain = audible ? Mathf::Clamp01(s.volume) : 0.f;
  v.pitch = std::isfinite(s.pitch) ? std::clamp(s.pitch, 0.f, Mixer::kMaxPitch) : 1.f;
  v.loop = s.loop;
  v.playing = s.state_ == AudioSource::State::Playing;
}

void AudioSystem::Sync() {
  auto lock = mixer_.Lock();
  mixer_.masterGain = Mathf::Clamp01(AudioListener::volume);
  for (AudioSource* s : sources_) {
    Mixer::Voice& v = mixer_.voice(s->voice_);
    Pull(*s, v);
    Push(*s, v);
  }
}

}  // namespace qv
