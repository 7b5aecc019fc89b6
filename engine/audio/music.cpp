/*
 * Turns a step-grid recipe into a clip's samples. StepTokens decides what counts as a step, and
 * the step count, clip length and tiling all derive from it, so the tracks and the drum line share
 * one grid. RenderMusic sizes the buffer first, adds the melodic tracks and then the drum hits
 * through MixPart with wrapping on, and applies gain and the peak limit last, over the finished
 * sum. Registration hands the same rendering to callbacks that hold their own recipe, so the
 * caller's need not outlive the call.
 */
#include "engine/audio/music.h"

#include <algorithm>
#include <sstream>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace qv::synth {

namespace {

constexpr float kSecondsPerMinute = 60.f;

// Tokens of a line that take a step ("|" does not).
std::vector<std::string> StepTokens(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string token;
  while (in >> token)
    if (token != "|") out.push_back(token);
  return out;
}

// Repeats `pattern` until it covers `steps` steps.
std::string Tiled(const std::string& pattern, int steps) {
  const std::vector<std::string> tokens = StepTokens(pattern);
  std::string out;
  if (tokens.empty()) return out;
  // Three tokens tiled to eight steps give a b c a b c a b. The repeats become one string, so a
  // "-" that opens the pattern can extend a note that ended the previous repeat; on the first pass
  // it has nothing to hold and rests.
  for (int i = 0; i < steps; ++i) {
    out += tokens[static_cast<size_t>(i) % tokens.size()];
    out += ' ';
  }
  return out;
}

}  // namespace

float MusicRecipe::StepSeconds() const {
  // A result of zero makes Duration zero too, so an unusable tempo ends as an empty clip instead
  // of a division by zero. At 132 bpm and 4 steps a beat a step is 60 / 132 / 4, about 0.114 s.
  if (bpm <= 0.f || stepsPerBeat <= 0) return 0.f;
  return kSecondsPerMinute / bpm / static_cast<float>(stepsPerBeat);
}

int MusicRecipe::Steps() const {
  size_t steps = StepTokens(drums).size();
  for (const Track& t : tracks) steps = std::max(steps, StepTokens(t.pattern).size());
  return static_cast<int>(steps);
}

float MusicRecipe::Duration() const {
  return StepSeconds() * static_cast<float>(Steps()) * static_cast<float>(std::max(repeats, 0));
}

// Volumes here are relative; RenderMusic scales them by drumVolume. Each part lasts a little
// longer than its attack, decay and release together (the kick 0.18 s against 0.171 s), so
// PartEnvelope does not shrink them. The fixed seeds make a letter sound the same on each hit.
std::vector<Part> DrumHit(char letter) {
  switch (letter) {
    case 'k':  // a sine dropping fast: the thump of a kick
      return {Tone{.wave = Wave::Sine, .startHz = 150.f, .endHz = 42.f, .duration = 0.18f, .volume = 1.f,
                   .envelope = {.attack = 0.001f, .decay = 0.12f, .sustain = 0.3f, .release = 0.05f}}};
    case 's':  // noise above a short body tone
      return {Noise{.duration = 0.14f, .volume = 0.6f, .highPassHz = 1200.f, .seed = 7,
                    .envelope = {.attack = 0.001f, .decay = 0.05f, .sustain = 0.35f, .release = 0.07f}},
              Tone{.wave = Wave::Triangle, .startHz = 220.f, .endHz = 160.f, .duration = 0.07f, .volume = 0.5f,
                   .envelope = {.attack = 0.001f, .decay = 0.03f, .sustain = 0.4f, .release = 0.03f}}};
    case 'h':
      return {Noise{.duration = 0.035f, .volume = 0.35f, .highPassHz = 7000.f, .seed = 11,
                    .envelope = {.attack = 0.001f, .decay = 0.01f, .sustain = 0.5f, .release = 0.02f}}};
    case 'o':
      return {Noise{.duration = 0.16f, .volume = 0.3f, .highPassHz = 6000.f, .seed = 13,
                    .envelope = {.attack = 0.001f, .decay = 0.04f, .sustain = 0.5f, .release = 0.1f}}};
    default:
      return {};
  }
}

AudioClip::Samples RenderMusic(const MusicRecipe& recipe) {
  AudioClip::Samples out(SampleCount(recipe.Duration()), 0.f);
  // Past this check the tempo, the step count and `repeats` are all above zero, so loopSteps is
  // positive.
  if (out.empty()) return out;
  const int loopSteps = recipe.Steps() * recipe.repeats;
  const float stepSeconds = recipe.StepSeconds();
  for (const Track& track : recipe.tracks) {
    Notes notes{.pattern = Tiled(track.pattern, loopSteps),
                .wave = track.wave,
                .stepSeconds = stepSeconds,
                .volume = track.volume,
                .duty = track.duty,
                .envelope = track.envelope};
    MixPart(notes, out, 0, true);
  }
  const std::vector<std::string> drumTokens = StepTokens(recipe.drums);
  if (!drumTokens.empty()) {
    for (int step = 0; step < loopSteps; ++step) {
      const std::string& token = drumTokens[static_cast<size_t>(step) % drumTokens.size()];
      // Drums have no hold: a "-" here reaches DrumHit as a letter and is logged as unknown.
      if (token == ".") continue;
      for (char letter : token) {
        std::vector<Part> parts = DrumHit(letter);
        if (parts.empty()) {
          Debug::LogWarning(Str("Unknown drum \"", letter, "\" in a music recipe; it is left out"));
          continue;
        }
        for (Part& part : parts) {
          // DrumHit builds new parts for each hit, so this scaling does not pile up from step to
          // step.
          std::visit([&](auto& p) { p.volume *= recipe.drumVolume; }, part);
          // The start is worked out from the step number, not by adding up rounded step lengths,
          // so the drums do not drift from the notes, which MixNotes places the same way.
          MixPart(part, out, SampleCount(stepSeconds * static_cast<float>(step)), true);
        }
      }
    }
  }
  ApplyGainAndLimit(out, recipe.gain);
  return out;
}

std::unique_ptr<AudioClip> MakeMusicClip(std::string name, const MusicRecipe& recipe) {
  return std::make_unique<AudioClip>(std::move(name), RenderMusic(recipe));
}

void RegisterMusic(std::string_view name, MusicRecipe recipe) {
  std::string path = "Sounds/" + std::string(name);
  // This lambda has to copy the recipe before the factory below moves it away.
  RegisterSamplesAhead(path, [recipe] { return RenderMusic(recipe); });
  Resources::Register<AudioClip>(path, Resources::Factory<AudioClip>([path, name = std::string(name), recipe = std::move(recipe)] {
                                   return std::make_unique<AudioClip>(name, MadeSamples(path, [&] { return RenderMusic(recipe); }));
                                 }));
}

MusicRecipe StockChiptune() {
  MusicRecipe tune;
  tune.bpm = 132.f;
  tune.stepsPerBeat = 4;  // sixteenth notes; 16 steps a bar
  tune.tracks = {
      // Bass: Am, F, C, G, eighth-note octave jumps.
      Track{.pattern = "A2 - A3 - A2 - A3 - A2 - A3 - A2 - A3 - | "
                       "F2 - F3 - F2 - F3 - F2 - F3 - F2 - F3 - | "
                       "C3 - C4 - C3 - C4 - C3 - C4 - C3 - C4 - | "
                       "G2 - G3 - G2 - G3 - G2 - G3 - B2 - G3 -",
            .wave = Wave::Triangle,
            .volume = 0.55f,
            .envelope = {.attack = 0.002f, .decay = 0.04f, .sustain = 0.8f, .release = 0.02f}},
      // Lead: a pulse-wave hook over the chords.
      Track{.pattern = "E5 - . A5 - . C6 - B5 - A5 - G5 - E5 - | "
                       "F5 - . A5 - . C6 - - - A5 - F5 - . . | "
                       "G5 - . C6 - . E6 - D6 - C6 - B5 - G5 - | "
                       "D6 - - - B5 - - - G5 - A5 - B5 - - -",
            .wave = Wave::Square,
            .volume = 0.22f,
            .duty = 0.25f,
            .envelope = {.attack = 0.004f, .decay = 0.06f, .sustain = 0.6f, .release = 0.04f}},
  };
  // Sixteen tokens make one bar, which repeats four times under the 64-step tracks.
  tune.drums = "kh . h . sh . h . kh . kh . sh . h o";
  tune.drumVolume = 0.45f;
  tune.repeats = 1;
  tune.gain = 0.8f;
  return tune;
}

}  // namespace qv::synth
