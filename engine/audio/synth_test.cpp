/*
 * Checks the sound and music renderers by measuring the samples they produce: loudness over a
 * range, peak, zero crossings and brightness, instead of comparing against stored audio. Most
 * tests follow the same path, building a small recipe, rendering it and measuring stretches whose
 * position follows from the step length. The registration tests load clips back through Resources,
 * and two tests capture the log to see that bad tokens are reported. The last test drives the
 * sample cache, which is shared state that it turns on and must turn off again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numeric>

#include "engine/audio/music.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/resources/asset_cache.h"
#include "engine/resources/resources.h"
#include "testing/temp_dir.h"

namespace qv::synth {
namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
// Quieter than this a recipe counts as silent.
constexpr float kRmsFloor = 0.02f;

float Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  // The default end is cut to the buffer's size, so leaving it out measures to the last sample. An
  // empty range counts as silence.
  to = std::min(to, s.size());
  if (to <= from) return 0.f;
  double sum = 0.0;
  // Summed in double so that many small squares are not lost to rounding in a long clip.
  for (size_t i = from; i < to; ++i) sum += double{s[i]} * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

float Peak(const std::vector<float>& s) {
  float p = 0.f;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

// Sign changes from below to above zero in [from, to): a sine's frequency times the seconds.
int RisingCrossings(const std::vector<float>& s, size_t from, size_t to) {
  // Needs a sample before `from` + 1 to compare with, so a wave that starts at zero does not count
  // its start as a crossing.
  int n = 0;
  for (size_t i = from + 1; i < std::min(to, s.size()); ++i)
    if (s[i - 1] < 0.f && s[i] >= 0.f) ++n;
  return n;
}

// Mean size of the step between neighbouring samples: large for bright sounds, small for dull ones.
float Roughness(const std::vector<float>& s) {
  // Needs at least two samples, since it divides by the number of neighbouring pairs.
  double sum = 0.0;
  for (size_t i = 1; i < s.size(); ++i) sum += std::abs(s[i] - s[i - 1]);
  return static_cast<float>(sum / static_cast<double>(s.size() - 1));
}

TEST(Synth, NoteTokens) {
  struct Case {
    const char* token;
    std::optional<int> midi;
  } cases[] = {{"A4", 69}, {"C4", 60}, {"C#5", 73}, {"Bb3", 58}, {"b3", 59}, {"E0", 16},
               {"H4", std::nullopt}, {"C", std::nullopt}, {"C#", std::nullopt}, {"C10", std::nullopt},
               {"4C", std::nullopt}, {"", std::nullopt}, {"Cx4", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseNote(c.token), c.midi) << c.token;
  EXPECT_FLOAT_EQ(NoteFrequency(69), 440.f);
  EXPECT_NEAR(NoteFrequency(81), 880.f, 1e-3f);
  EXPECT_NEAR(NoteFrequency(60), 261.626f, 1e-2f);
}

TEST(Synth, EnvelopeRisesHoldsAndFadesToSilence) {
  // On a part of 1 s the attack ends at 0.1 s, the decay at 0.2 s, and the release runs from 0.8 s
  // to 1 s.
  const Envelope e{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
  const float d = 1.f;
  EXPECT_FLOAT_EQ(e.At(0.f, d), 0.f);
  EXPECT_NEAR(e.At(0.05f, d), 0.5f, 1e-5f);
  EXPECT_NEAR(e.At(0.1f, d), 1.f, 1e-5f);
  // Halfway through the decay from 1 to 0.5.
  EXPECT_NEAR(e.At(0.15f, d), 0.75f, 1e-5f);
  EXPECT_NEAR(e.At(0.5f, d), 0.5f, 1e-5f);
  // Half of the release is left, so the gain is half of the sustain level, 0.25.
  EXPECT_NEAR(e.At(0.9f, d), 0.25f, 1e-5f);
  EXPECT_NEAR(e.At(0.99999f, d), 0.f, 1e-4f);
  EXPECT_EQ(e.At(-0.1f, d), 0.f);
  // The end itself is already outside the part, so two parts laid end to end do not both sound on
  // one sample.
  EXPECT_EQ(e.At(1.f, d), 0.f);
  EXPECT_EQ(e.At(0.f, 0.f), 0.f);
  // Too long for the part: all three shrink in proportion (here by half), so it still ends silent.
  const Envelope longOne{.attack = 0.4f, .decay = 0.f, .sustain = 1.f, .release = 0.4f};
  // The shrunken attack lasts 0.2 s, so the full level is reached just as the release starts; at
  // 0.3 s half of that fade is left.
  EXPECT_NEAR(longOne.At(0.2f, 0.4f), 1.f, 1e-5f);
  EXPECT_NEAR(longOne.At(0.3f, 0.4f), 0.5f, 1e-5f);
}

struct RecipeCase {
  const char* name;
  SoundRecipe recipe;
  // The expected length, written out by hand so that it does not depend on the Duration code under
  // test.
  float seconds;
};

std::vector<RecipeCase> RecipeCases() {
  std::vector<RecipeCase> cases;
  for (Wave w : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw})
    cases.push_back({"wave", SoundRecipe().Add(Tone{.wave = w, .startHz = 330.f, .duration = 0.2f}), 0.2f});
  cases.push_back({"sweep up", SoundRecipe().Add(Tone{.startHz = 200.f, .endHz = 1600.f, .duration = 0.3f}), 0.3f});
  cases.push_back({"linear sweep down",
                   SoundRecipe().Add(Tone{.startHz = 900.f, .endHz = 100.f, .sweep = Sweep::Linear, .duration = 0.25f}),
                   0.25f});
  cases.push_back({"vibrato",
                   SoundRecipe().Add(Tone{.wave = Wave::Triangle, .startHz = 500.f, .duration = 0.4f,
                                          .vibratoHz = 8.f, .vibratoSemitones = 1.f}),
                   0.4f});
  cases.push_back({"white noise", SoundRecipe().Add(Noise{.duration = 0.15f}), 0.15f});
  cases.push_back({"low-passed noise sweep",
                   SoundRecipe().Add(Noise{.duration = 0.5f, .volume = 0.8f, .lowPassHz = 4000.f, .lowPassEndHz = 300.f}),
                   0.5f});
  cases.push_back({"high-passed noise", SoundRecipe().Add(Noise{.duration = 0.1f, .highPassHz = 5000.f}), 0.1f});
  // Six tokens of 0.05 s each: the two holds lengthen the clip although they start no note.
  cases.push_back({"arpeggio", SoundRecipe().Add(Notes{.pattern = "C5 E5 G5 C6 - -", .stepSeconds = 0.05f}), 0.3f});
  // The first two layers end at 0.1 s and 0.07 s, so Then starts at 0.1 + 0.05 = 0.15 s and its
  // 0.2 s end at 0.35 s.
  cases.push_back({"layers and a sequel",
                   SoundRecipe()
                       .Add(Tone{.startHz = 600.f, .duration = 0.1f})
                       .Add(Noise{.duration = 0.05f}, 0.02f)
                       .Then(Tone{.wave = Wave::Sine, .startHz = 900.f, .duration = 0.2f}, 0.05f),
                   0.35f});
  // Loud parts stacked far past full scale: the limiter keeps the mix inside.
  SoundRecipe loud;
  // Four full-volume square waves times a gain of 6 could reach 24, far above the limit of 0.95.
  loud.gain = 6.f;
  for (int i = 0; i < 4; ++i) loud.Add(Tone{.startHz = 200.f + 50.f * i, .duration = 0.2f, .volume = 1.f});
  cases.push_back({"overdriven", loud, 0.2f});
  return cases;
}

TEST(Synth, RecipesHaveTheirLengthAreAudibleAndNeverClip) {
  for (const RecipeCase& c : RecipeCases()) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<AudioClip> clip = MakeClip(c.name, c.recipe);
    EXPECT_NEAR(clip->length(), c.seconds, 1.f / kRate);
    EXPECT_EQ(clip->samples(), static_cast<int>(std::lround(c.seconds * kRate)));
    EXPECT_EQ(clip->frequency(), AudioClip::kSampleRate);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_GT(Rms(clip->data()), kRmsFloor);
    // The small allowance covers float rounding when the limiter scales the peak down to the
    // limit.
    EXPECT_LE(Peak(clip->data()), kPeakLimit + 1e-6f);
    // The envelope brings every part down to silence, so the clip ends without a click.
    EXPECT_LT(std::abs(clip->data().back()), 0.02f);
  }
}

TEST(Synth, ToneFrequencyAndSweepDirection) {
  const auto steady = Render(SoundRecipe().Add(Tone{.wave = Wave::Sine, .startHz = 441.f, .duration = 1.f}));
  // One second of 441 Hz holds 441 periods. The tolerance covers the crossings lost at the very
  // start and end.
  EXPECT_NEAR(RisingCrossings(steady, 0, steady.size()), 441, 2);

  const auto up = Render(SoundRecipe().Add(Tone{.wave = Wave::Sine, .startHz = 200.f, .endHz = 800.f, .duration = 1.f}));
  const size_t half = up.size() / 2;
  // Exponential: 400 Hz (the geometric middle) halfway, so the halves hold 200/ln 4 and 400/ln 4
  // periods (~144 and ~289); a linear sweep would give 175 and 325.
  EXPECT_NEAR(RisingCrossings(up, 0, half), 144, 3);
  EXPECT_NEAR(RisingCrossings(up, half, up.size()), 289, 3);
}

TEST(Synth, NoiseIsRepeatableAndFiltersShapeIt) {
  const auto a = Render(SoundRecipe().Add(Noise{.duration = 0.2f, .seed = 5}));
  const auto b = Render(SoundRecipe().Add(Noise{.duration = 0.2f, .seed = 5}));
  const auto c = Render(SoundRecipe().Add(Noise{.duration = 0.2f, .seed = 6}));
  // Exact equality is meant: a seed has to reproduce each sample, not just a similar sound.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  const auto dull = Render(SoundRecipe().Add(Noise{.duration = 0.2f, .lowPassHz = 500.f, .seed = 5}));
  const auto bright = Render(SoundRecipe().Add(Noise{.duration = 0.2f, .highPassHz = 8000.f, .seed = 5}));
  // Dividing by the loudness compares brightness alone, since a filter also makes the noise
  // quieter and that by itself would shrink the steps.
  EXPECT_LT(Roughness(dull) / Rms(dull), 0.5f * Roughness(a) / Rms(a));
  EXPECT_GT(Roughness(bright) / Rms(bright), Roughness(a) / Rms(a));
}

TEST(Synth, NotesRestHoldAndSkipWhatTheyCannotRead) {
  LogCapture log;
  const float step = 0.1f;
  // By step: A4 on 0, held on 1, a rest on 2, the unreadable Q9 on 3 and E5 on 4.
  const auto s = Render(SoundRecipe().Add(Notes{.pattern = "A4 - | . Q9 E5", .stepSeconds = step}));
  const size_t n = SampleCount(step);
  ASSERT_EQ(s.size(), 5 * n);  // "|" takes no step; the unreadable token still does
  // Stops a fifth of a step early, 0.02 s, which leaves out the default release of the held note.
  EXPECT_GT(Rms(s, n, 2 * n - n / 5), kRmsFloor);  // the held step sounds
  // The silence is exact because nothing is mixed into these two steps at all.
  EXPECT_EQ(Rms(s, 2 * n, 4 * n), 0.f);             // rest, then the unreadable note rests
  EXPECT_GT(Rms(s, 4 * n, 5 * n), kRmsFloor);
  EXPECT_TRUE(log.Contains("Q9"));
}

TEST(Synth, RegisteredSoundIsMadeOnceUnderSounds) {
  RegisterSound("testblip", SoundRecipe().Add(Tone{.duration = 0.05f}));
  AudioClip* first = Resources::Load<AudioClip>("Sounds/testblip");
  ASSERT_NE(first, nullptr);
  // The same pointer means the second load returned the existing clip instead of making another.
  EXPECT_EQ(first, Resources::Load<AudioClip>("Sounds/testblip"));
  // The clip carries the bare name; "Sounds/" belongs to the resource path alone.
  EXPECT_EQ(first->name, "testblip");
  EXPECT_NEAR(first->length(), 0.05f, 1e-4f);
}

TEST(Synth, ASoundRegisteredIfMissingKeepsTheFirstRecipe) {
  RegisterSoundIfMissing("testshared", SoundRecipe().Add(Tone{.duration = 0.05f}));
  RegisterSoundIfMissing("testshared", SoundRecipe().Add(Tone{.duration = 0.2f}));
  AudioClip* clip = Resources::Load<AudioClip>("Sounds/testshared");
  ASSERT_NE(clip, nullptr);
  // The two recipes differ in length, so 0.05 s and not 0.2 s shows which one was kept.
  EXPECT_NEAR(clip->length(), 0.05f, 1e-4f);
}

TEST(Music, StockTuneIsFourBarsLoudAndInside) {
  const MusicRecipe tune = StockChiptune();
  EXPECT_EQ(tune.Steps(), 64);
  // 64 steps at 132 bpm and 4 steps a beat come to about 7.27 s.
  const float seconds = 64 * 60.f / tune.bpm / tune.stepsPerBeat;
  RegisterMusic("testtune", tune);
  AudioClip* clip = Resources::Load<AudioClip>("Sounds/testtune");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), seconds, 1.f / kRate);
  EXPECT_GT(Rms(clip->data()), 0.05f);
  EXPECT_LE(Peak(clip->data()), kPeakLimit + 1e-6f);
  // Every bar has something in it.
  const size_t bar = clip->data().size() / 4;
  for (size_t i = 0; i < 4; ++i) EXPECT_GT(Rms(clip->data(), i * bar, (i + 1) * bar), kRmsFloor) << "bar " << i;
}

TEST(Music, RingingPastTheEndFoldsOntoTheStart) {
  // A kick on the last step outlasts it; the first step holds nothing else, so what sounds there is its tail.
  MusicRecipe tune{.bpm = 240.f, .stepsPerBeat = 4, .drums = ". . . k"};  // steps of 62.5 ms, kick 180 ms
  const auto s = RenderMusic(tune);
  ASSERT_EQ(s.size(), SampleCount(4 * tune.StepSeconds()));
  const size_t step = s.size() / 4;
  EXPECT_GT(Rms(s, 0, step), kRmsFloor);
  EXPECT_GT(Rms(s, 3 * step, 4 * step), kRmsFloor);
}

TEST(Music, ShortLinesRepeatAcrossTheLongestAndRepeatsLengthen) {
  // The four-step track has to repeat four times to fill the drum line's 16 steps, putting C4 on
  // steps 0, 4, 8 and 12.
  MusicRecipe tune{.bpm = 120.f, .stepsPerBeat = 4, .tracks = {Track{.pattern = "C4 . . ."}},
                   .drums = "k . . . . . . . . . . . . . . ."};
  EXPECT_EQ(tune.Steps(), 16);
  const auto once = RenderMusic(tune);
  const size_t step = SampleCount(tune.StepSeconds());
  // The one kick, on step 0, has died away after about a step and a half, so the sound measured
  // here comes from the track.
  EXPECT_GT(Rms(once, 12 * step, 13 * step), kRmsFloor);  // the bass note's fourth repetition
  // The note lasts exactly its one step, and no further hit falls before the end, so these three
  // steps hold pure zeros.
  EXPECT_EQ(Rms(once, 13 * step, 16 * step), 0.f);
  tune.repeats = 2;
  // 32 steps of 0.125 s, so 4 s.
  EXPECT_NEAR(tune.Duration(), 2 * 16 * tune.StepSeconds(), 1e-6f);
  EXPECT_EQ(RenderMusic(tune).size(), SampleCount(tune.Duration()));
}

TEST(Music, UnknownDrumIsLeftOutWithALogLine) {
  LogCapture log;
  const auto s = RenderMusic(MusicRecipe{.drums = "x . . ."});
  // Rms also gives zero for an empty buffer, so this checks silence and not the clip's length.
  EXPECT_EQ(Rms(s), 0.f);
  EXPECT_TRUE(log.Contains("\"x\""));
}

// A clip in the cache is used as it is stored; one whose samples no clip may hold (a non-finite or
// out-of-range value, a cut float) is made again and stored over.
TEST(Synth, CachedSamplesAreUsedOnlyWhenAClipMayHoldThem) {
  // Declared before the cache is enabled, so the folder outlives its use by the cache.
  TempDir dir{"qv-sound-cache"};
  AssetCache::Enable(dir.path().string(), 3);
  int rendered = 0;
  // Counts its calls and returns values unlike the stored ones, so a result shows whether it came
  // from the cache or was rendered.
  const auto render = [&] {
    ++rendered;
    return AudioClip::Samples{0.25f, -0.5f, 0.75f};
  };
  const auto store = [](const std::string& key, std::vector<float> samples, size_t cut = 0) {
    std::vector<uint8_t> bytes(samples.size() * sizeof(float));
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    // Dropping one byte of two floats leaves 7, which is no whole number of floats.
    bytes.resize(bytes.size() - cut);
    AssetCache::Store(key, bytes);
  };
  store("Sounds/good", {0.1f, 0.2f});
  EXPECT_EQ(MadeSamples("Sounds/good", render), (AudioClip::Samples{0.1f, 0.2f}));
  // The stored samples were usable, so the render callback was not called.
  EXPECT_EQ(rendered, 0);
  const struct {
    const char* key;
    std::vector<float> stored;
    size_t cut;
  } bad[] = {{"Sounds/nan", {0.1f, std::nanf("")}, 0}, {"Sounds/loud", {1.5f}, 0}, {"Sounds/cut", {0.1f, 0.2f}, 1}};
  for (const auto& c : bad) {
    store(c.key, c.stored, c.cut);
    EXPECT_EQ(MadeSamples(c.key, render), (AudioClip::Samples{0.25f, -0.5f, 0.75f})) << c.key;
    // The second request finds the repaired entry. The count of 3 below proves that, as rendering
    // on both requests would give 6.
    EXPECT_EQ(MadeSamples(c.key, render).size(), 3u) << c.key << ": the fresh samples were stored";
  }
  EXPECT_EQ(rendered, 3);
  // The cache is global, so leaving it on would let it affect tests that run later.
  AssetCache::Disable();
}

}  // namespace
}  // namespace qv::synth
