// Sound recipes: small definition structs (tones with sweeps, filtered noise, note sequences) laid
// out in time and rendered once into a clip's samples. Game code writes a recipe per sound and
// registers it under "Sounds/<name>"; nothing is read from files.
//
//   RegisterSound("blip", SoundRecipe().Add(Tone{.wave = Wave::Square, .startHz = 880.f, .duration = 0.06f}));
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace qv::synth {

enum class Wave { Sine, Square, Triangle, Saw };
enum class Sweep { Linear, Exponential };

/// Attack, decay to a sustain level, and a release that fades the last `release` seconds of a part
/// to silence, so every part starts and ends without a click. When the three times add up to more
/// than the part lasts, they are shrunk in proportion.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.f;
  float sustain = 1.f;
  float release = 0.02f;
  /// The gain at `t` seconds into a part that lasts `duration` seconds; 0 outside it.
  float At(float t, float duration) const;
};

/// One oscillator. With `endHz` above zero the pitch sweeps from `startHz` to `endHz` over the
/// duration (exponential sweeps sound even to the ear; linear ones for deliberate glides).
struct Tone {
  Wave wave = Wave::Square;
  float startHz = 440.f;
  float endHz = 0.f;
  Sweep sweep = Sweep::Exponential;
  float duration = 0.1f;
  float volume = 0.5f;
  /// The share of a square wave's period spent high.
  float duty = 0.5f;
  float vibratoHz = 0.f;
  float vibratoSemitones = 0.f;
  Envelope envelope{};
};

/// White noise, optionally shaped by a one-pole low-pass (whose cutoff may sweep to `lowPassEndHz`)
/// and a one-pole high-pass. The same seed always gives the same noise.
struct Noise {
  float duration = 0.1f;
  float volume = 0.5f;
  float lowPassHz = 0.f;
  float lowPassEndHz = 0.f;
  float highPassHz = 0.f;
  uint32_t seed = 1;
  Envelope envelope{};
};

/// A short melody on one oscillator: whitespace-separated tokens, one per step of `stepSeconds`.
/// A note is a letter A-G, an optional '#' or 'b' and an octave ("C5", "F#4", "Bb3"); "." rests;
/// "-" holds the previous note one step longer; "|" marks bars and takes no step. Each note gets
/// the envelope over the steps it covers. Unreadable tokens rest, with a log line.
struct Notes {
  std::string pattern{};
  Wave wave = Wave::Square;
  float stepSeconds = 0.1f;
  float volume = 0.5f;
  float duty = 0.5f;
  Envelope envelope{};
};

using Part = std::variant<Tone, Noise, Notes>;

/// Parts laid out in time: each starts `at` seconds into the sound. The clip lasts until the last
/// part ends. The mix is scaled by `gain`, then scaled down as a whole if its peak would pass
/// kPeakLimit, so a recipe can never clip.
struct SoundRecipe {
  struct Layer {
    Part part;
    float at = 0.f;
  };
  std::vector<Layer> layers;
  float gain = 1.f;

  /// Adds a part starting `at` seconds in.
  SoundRecipe& Add(Part part, float at = 0.f);
  /// Adds a part starting `gap` seconds after the current end of the sound.
  SoundRecipe& Then(Part part, float gap = 0.f);
  /// When the last part ends, in seconds.
  float Duration() const;
};

inline constexpr float kPeakLimit = 0.95f;

/// How long a part lasts, in seconds.
float Duration(const Part& part);
/// Mixes `part` into `buffer` (mono, AudioClip::kSampleRate) from sample `start` on. With `wrap`,
/// what runs past the end continues at the start (seamless loops); otherwise it is cut.
void MixPart(const Part& part, std::vector<float>& buffer, size_t start, bool wrap);
/// Scales `samples` by `gain` and then down as a whole if the peak passes kPeakLimit.
void ApplyGainAndLimit(std::vector<float>& samples, float gain);

/// The samples of a recipe.
AudioClip::Samples Render(const SoundRecipe& recipe);
std::unique_ptr<AudioClip> MakeClip(std::string name, const SoundRecipe& recipe);
/// Registers the recipe as the clip "Sounds/<name>", rendered on first load.
void RegisterSound(std::string_view name, SoundRecipe recipe);
/// The same unless a clip of that name is registered already (several games share a sound's
/// name; the first recipe stays).
void RegisterSoundIfMissing(std::string_view name, SoundRecipe recipe);

/// A note token ("A4", "C#5", "Eb3") as a MIDI note number (A4 = 69); none if unreadable.
std::optional<int> ParseNote(std::string_view token);
float NoteFrequency(int midiNote);
/// Number of samples covering `seconds`, rounded to the nearest sample.
size_t SampleCount(float seconds);

}  // namespace qv::synth
