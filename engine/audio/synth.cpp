/*
 * Renders tones, filtered noise and note patterns by adding them sample by sample into a mono
 * float buffer. MixPart picks the mixer for a part; a note pattern is first parsed into events,
 * and each event is then mixed as a tone. The mixers share PartEnvelope for loudness and Put for
 * what happens at the buffer's end. Render sizes the buffer from the recipe's duration, mixes the
 * layers, and leaves gain and limiting to a final pass, since the peak is known only once
 * everything has been summed. SampleCount does the conversion from seconds to samples throughout,
 * so lengths and start positions round alike.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <sstream>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace qv::synth {

namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kMidiA4 = 69;
constexpr float kHzA4 = 440.f;
constexpr int kSemitonesPerOctave = 12;
constexpr float kMinAudibleHz = 1.f;

// The comparison is false for NaN, so that becomes zero as well.
float NonNegative(float v) { return v > 0.f ? v : 0.f; }

void Put(std::vector<float>& buffer, size_t index, float value, bool wrap) {
  if (index < buffer.size()) {
    buffer[index] += value;
  } else if (wrap && !buffer.empty()) {
    // The modulo lets a tail longer than the whole buffer go round more than once; the empty check
    // keeps it from dividing by zero.
    buffer[index % buffer.size()] += value;
  }
}

// One period of each wave at phase p in [0, 1), in [-1, 1].
float Oscillator(Wave wave, double p, float duty) {
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Square:
      // A duty of 0.25 is high for the first quarter of the period. At 0 or 1 the wave is a
      // constant -1 or 1.
      return p < duty ? 1.f : -1.f;
    case Wave::Triangle:
      // Starts at its peak: 1 at p = 0, -1 at p = 0.5, then back up.
      return static_cast<float>(4.0 * std::abs(p - 0.5) - 1.0);
    case Wave::Saw:
      return static_cast<float>(2.0 * p - 1.0);
  }
  return 0.f;
}

// An envelope's times worked out once for a part's duration; At gives what Envelope::At gives.
class PartEnvelope {
 public:
  PartEnvelope(const Envelope& e, float duration) : duration_(duration) {
    a_ = NonNegative(e.attack);
    d_ = NonNegative(e.decay);
    r_ = NonNegative(e.release);
    const float total = a_ + d_ + r_;
    // With attack 0.4, decay 0 and release 0.4 in a part of 0.4 s, k is 0.5, so attack and release
    // take 0.2 s each and the release begins right where the attack ends.
    if (total > duration) {
      const float k = duration / total;
      a_ *= k;
      d_ *= k;
      r_ *= k;
    }
    s_ = std::clamp(e.sustain, 0.f, 1.f);
    releaseStart_ = duration - r_;
  }

  float At(float t) const {
    if (t < 0.f || t >= duration_ || duration_ <= 0.f) return 0.f;
    if (t < releaseStart_) return Held(t);
    // Fading from the level held at releaseStart_ keeps the gain continuous there. r_ cannot be
    // zero here, because releaseStart_ would then equal duration_ and the first check would have
    // returned.
    return Held(releaseStart_) * (duration_ - t) / r_;
  }

 private:
  // The strict comparisons also guard the divisions: with a zero attack or decay its branch is
  // never entered.
  float Held(float x) const {
    if (x < a_) return x / a_;
    if (x < a_ + d_) return 1.f - (1.f - s_) * (x - a_) / d_;
    return s_;
  }

  float duration_, a_, d_, r_, s_, releaseStart_;
};

// A tone's pitch along its sweep, with the sweep's ratio worked out once.
class Sweeper {
 public:
  // Without a positive endHz the pitch stays at startHz. An exponential sweep needs a positive
  // start for its ratio, so otherwise it falls back to the linear formula. From 200 to 800 Hz the
  // ratio is 4, and halfway the pitch is 200 * 4^0.5 = 400 Hz, where a linear sweep gives 500.
  explicit Sweeper(const Tone& t)
      : start_(t.startHz),
        end_(t.endHz),
        steady_(t.endHz <= 0.f || t.endHz == t.startHz),
        exponential_(t.sweep == Sweep::Exponential && t.startHz > 0.f),
        ratio_(exponential_ ? t.endHz / t.startHz : 0.f) {}

  bool steady() const { return steady_; }
  float At(float u) const {
    if (steady_) return start_;
    if (exponential_) return start_ * std::pow(ratio_, u);
    return start_ + (end_ - start_) * u;
  }

 private:
  float start_, end_;
  bool steady_, exponential_;
  // Has to stay declared after exponential_, which its initializer reads: members are initialized
  // in declaration order.
  float ratio_;
};

void MixTone(const Tone& t, std::vector<float>& buffer, size_t start, bool wrap) {
  const float duration = NonNegative(t.duration);
  const size_t n = SampleCount(duration);
  const float duty = std::clamp(t.duty, 0.f, 1.f);
  const PartEnvelope envelope(t.envelope, duration);
  const Sweeper sweep(t);
  const bool vibrato = t.vibratoHz > 0.f && t.vibratoSemitones != 0.f;
  // A steady pitch advances the phase by the same step every sample.
  const bool steady = sweep.steady() && !vibrato;
  const float steadyStep = std::max(sweep.At(0.f), 0.f) / kRate;
  // The phase is accumulated, not computed from time times pitch, so the wave stays continuous
  // while the pitch moves. Double precision keeps the summed rounding error small over long tones.
  double phase = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const float time = static_cast<float>(i) / kRate;
    float step = steadyStep;
    if (!steady) {
      float hz = sweep.At(duration > 0.f ? time / duration : 0.f);
      // One semitone of vibrato on 500 Hz swings between about 472 and 530 Hz.
      if (vibrato)
        hz *= std::exp2(t.vibratoSemitones / kSemitonesPerOctave *
                        static_cast<float>(std::sin(kTwoPi * t.vibratoHz * time)));
      // A negative pitch counts as zero, so the phase never runs backwards out of the [0, 1) range
      // Oscillator expects.
      step = std::max(hz, 0.f) / kRate;
    }
    const float v = Oscillator(t.wave, phase, duty) * envelope.At(time) * t.volume;
    Put(buffer, start + i, v, wrap);
    phase += step;
    if (phase >= 1.0) phase -= std::floor(phase);  // below one its whole part is nought
  }
}

// A small fixed generator, so noise is the same on every run and leaves the game's random source alone.
struct XorShift {
  uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The state never becomes zero, so the result spans -1 to 1.
    return static_cast<float>(state) / 2147483648.f - 1.f;
  }
};

// The coefficient of a one-pole filter with this cutoff.
float OnePole(float cutoffHz) {
  // Lies between 0 and 1 and grows with the cutoff. The floor on the cutoff keeps it above zero,
  // also when a filter that is off passes 0 Hz.
  return 1.f - std::exp(-static_cast<float>(kTwoPi) * std::max(cutoffHz, kMinAudibleHz) / kRate);
}

void MixNoise(const Noise& nz, std::vector<float>& buffer, size_t start, bool wrap) {
  const float duration = NonNegative(nz.duration);
  const size_t n = SampleCount(duration);
  // Xorshift never leaves a zero state and would give a constant -1, so seed 0 is replaced and
  // sounds like seed 1.
  XorShift rng{nz.seed != 0 ? nz.seed : 1u};
  const bool lowPass = nz.lowPassHz > 0.f;
  const bool lowPassSweeps = lowPass && nz.lowPassEndHz > 0.f && nz.lowPassEndHz != nz.lowPassHz;
  const bool highPass = nz.highPassHz > 0.f;
  const float highCoef = OnePole(nz.highPassHz);
  float lowCoef = OnePole(nz.lowPassHz);
  float low = 0.f, highTrack = 0.f;
  const PartEnvelope envelope(nz.envelope, duration);
  for (size_t i = 0; i < n; ++i) {
    const float time = static_cast<float>(i) / kRate;
    float v = rng.Next();
    if (lowPass) {
      if (lowPassSweeps)
        lowCoef = OnePole(nz.lowPassHz * std::pow(nz.lowPassEndHz / nz.lowPassHz, time / duration));
      low += lowCoef * (v - low);
      v = low;
    }
    // The high-pass subtracts a running low-passed copy of the signal. It comes after the
    // low-pass, so with both on a band between the cutoffs remains.
    if (highPass) {
      highTrack += highCoef * (v - highTrack);
      v -= highTrack;
    }
    // The envelope is applied after the filters, so their memory cannot carry sound past the fade.
    Put(buffer, start + i, v * envelope.At(time) * nz.volume, wrap);
  }
}

struct NoteEvent {
  int midi;
  int firstStep;
  int steps;
};

// The notes of a pattern and the number of steps it spans.
std::pair<std::vector<NoteEvent>, int> ParsePattern(const std::string& pattern) {
  std::vector<NoteEvent> events;
  std::istringstream in(pattern);
  std::string token;
  int step = 0;
  bool holding = false;  // whether "-" extends the last event
  while (in >> token) {
    if (token == "|") continue;
    if (token == "-") {
      // `holding` is set just after an event is pushed, so events is not empty here. A "-" after a
      // rest or at the start extends nothing and is silent.
      if (holding) ++events.back().steps;
      ++step;
      continue;
    }
    holding = false;
    if (token != ".") {
      if (auto midi = ParseNote(token)) {
        events.push_back({*midi, step, 1});
        holding = true;
      } else {
        Debug::LogWarning(Str("Unreadable note \"", token, "\" in a sound recipe; it rests"));
      }
    }
    ++step;
  }
  return {std::move(events), step};
}

void MixNotes(const Notes& notes, std::vector<float>& buffer, size_t start, bool wrap) {
  const float stepSeconds = NonNegative(notes.stepSeconds);
  // The loop's reference to `first` keeps the whole returned pair alive until the loop ends.
  for (const NoteEvent& e : ParsePattern(notes.pattern).first) {
    Tone tone{.wave = notes.wave,
              .startHz = NoteFrequency(e.midi),
              .duration = stepSeconds * static_cast<float>(e.steps),
              .volume = notes.volume,
              .duty = notes.duty,
              .envelope = notes.envelope};
    MixTone(tone, buffer, start + SampleCount(stepSeconds * static_cast<float>(e.firstStep)), wrap);
  }
}

}  // namespace

float Envelope::At(float t, float duration) const { return PartEnvelope(*this, duration).At(t); }

SoundRecipe& SoundRecipe::Add(Part part, float at) {
  layers.push_back({std::move(part), NonNegative(at)});
  return *this;
}

// A negative gap overlaps the current end; Add clamps the start at zero if it reaches back too
// far.
SoundRecipe& SoundRecipe::Then(Part part, float gap) { return Add(std::move(part), Duration() + gap); }

float SoundRecipe::Duration() const {
  float end = 0.f;
  // The qualifier is needed because the member Duration hides the free function.
  for (const Layer& l : layers) end = std::max(end, l.at + synth::Duration(l.part));
  return end;
}

float Duration(const Part& part) {
  if (auto* t = std::get_if<Tone>(&part)) return NonNegative(t->duration);
  if (auto* n = std::get_if<Noise>(&part)) return NonNegative(n->duration);
  const Notes& notes = std::get<Notes>(part);
  // Counting steps only; the notes themselves are read when mixing, where a bad one is reported.
  std::istringstream in(notes.pattern);
  std::string token;
  int steps = 0;
  while (in >> token)
    if (token != "|") ++steps;
  // Must count steps as ParsePattern does, or the buffer would not match the notes mixed into it.
  return NonNegative(notes.stepSeconds) * static_cast<float>(steps);
}

void MixPart(const Part& part, std::vector<float>& buffer, size_t start, bool wrap) {
  std::visit(
      [&](const auto& p) {
        using P = std::decay_t<decltype(p)>;
        if constexpr (std::is_same_v<P, Tone>) {
          MixTone(p, buffer, start, wrap);
        } else if constexpr (std::is_same_v<P, Noise>) {
          MixNoise(p, buffer, start, wrap);
        } else {
          // A type added to Part lands in this branch and in the std::get<Notes> of Duration, so
          // both need a case for it.
          MixNotes(p, buffer, start, wrap);
        }
      },
      part);
}

void ApplyGainAndLimit(std::vector<float>& samples, float gain) {
  float peak = 0.f;
  for (float& s : samples) {
    s *= gain;
    // Zeroed before the peak is taken, so that one infinite sample cannot scale the whole clip to
    // nothing.
    if (!std::isfinite(s)) s = 0.f;
    peak = std::max(peak, std::abs(s));
  }
  if (peak > kPeakLimit) {
    // One factor for all samples keeps the balance between parts: a peak of 1.9 halves everything.
    // Quieter mixes are not raised.
    const float k = kPeakLimit / peak;
    for (float& s : samples) s *= k;
  }
}

AudioClip::Samples Render(const SoundRecipe& recipe) {
  AudioClip::Samples out(SampleCount(recipe.Duration()), 0.f);
  for (const auto& layer : recipe.layers) MixPart(layer.part, out, SampleCount(layer.at), false);
  ApplyGainAndLimit(out, recipe.gain);
  return out;
}

std::unique_ptr<AudioClip> MakeClip(std::string name, const SoundRecipe& recipe) {
  return std::make_unique<AudioClip>(std::move(name), Render(recipe));
}

void RegisterSound(std::string_view name, SoundRecipe recipe) {
  std::string path = "Sounds/" + std::string(name);
  RegisterSamplesAhead(path, [recipe] { return Render(recipe); });
  Resources::Register<AudioClip>(path, Resources::Factory<AudioClip>([path, name = std::string(name), recipe = std::move(recipe)] {
                                   return std::make_unique<AudioClip>(name, MadeSamples(path, [&] { return Render(recipe); }));
                                 }));
}

void RegisterSoundIfMissing(std::string_view name, SoundRecipe recipe) {
  if (!Resources::Has<AudioClip>("Sounds/" + std::string(name))) RegisterSound(name, std::move(recipe));
}

std::optional<int> ParseNote(std::string_view token) {
  // Semitones of C D E F G A B above C.
  static constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (token.size() < 2) return std::nullopt;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kLetterSemitone[letter - 'A'];
  size_t i = 1;
  if (token[i] == '#') {
    ++semitone;
    ++i;
  } else if (token[i] == 'b') {
    --semitone;
    ++i;
  }
  // The length is tested first, so "C#" is rejected before reading past its end. Exactly one digit
  // may follow, so "C10" fails too.
  if (i + 1 != token.size() || !std::isdigit(static_cast<unsigned char>(token[i]))) return std::nullopt;
  const int octave = token[i] - '0';
  // C4 is (4 + 1) * 12 + 0 = 60. Accidentals may cross the octave: B#3 is 48 + 12, also 60.
  return (octave + 1) * kSemitonesPerOctave + semitone;
}

float NoteFrequency(int midiNote) {
  return kHzA4 * std::exp2(static_cast<float>(midiNote - kMidiA4) / kSemitonesPerOctave);
}

size_t SampleCount(float seconds) {
  // Written as a negation so that NaN gives zero samples too.
  if (!(seconds > 0.f)) return 0;
  return static_cast<size_t>(std::lround(static_cast<double>(seconds) * AudioClip::kSampleRate));
}

}  // namespace qv::synth
