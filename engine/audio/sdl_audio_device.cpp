// The SDL side of the audio: one output device whose callback, on SDL's audio thread, renders the
// shared mixer. SDL converts to whatever the hardware wants, so the mixer always sees one format.
#include <SDL.h>

#include "engine/audio/audio_device.h"

namespace qv {

namespace {

// Frames per callback: about 23 ms at 44.1 kHz, short enough to follow the game and long enough
// not to starve when a frame runs late.
constexpr Uint16 kBufferFrames = 1024;
constexpr int kChannels = 2;

class SdlAudioDevice final : public AudioDevice {
 public:
  explicit SdlAudioDevice(SDL_AudioDeviceID id) : id_(id) {}
  ~SdlAudioDevice() override {
    SDL_CloseAudioDevice(id_);  // waits for a running callback, so the mixer outlives every use
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  void EndFrame(Mixer&, float) override {}
  bool audible() const override { return true; }

  static void SDLCALL Callback(void* user, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    static_cast<Mixer*>(user)->Render(reinterpret_cast<float*>(stream), frames);
  }

 private:
  SDL_AudioDeviceID id_;
};

}  // namespace

Result<std::unique_ptr<AudioDevice>> OpenSdlAudioDevice(Mixer& mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return MakeError(SDL_GetError());
  SDL_AudioSpec want{};
  want.freq = Mixer::kOutputRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    Error error = MakeError(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return error;
  }
  SDL_PauseAudioDevice(id, 0);
  return std::unique_ptr<AudioDevice>(std::make_unique<SdlAudioDevice>(id));
}

}  // namespace qv
