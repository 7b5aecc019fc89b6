// Looping music made from a step pattern: melodic tracks (bass, lead, ...) and a drum line, all on
// one grid of steps. The clip is exactly a whole number of loops long, and what rings past its end
// is folded back onto its start, so it loops without a seam.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace qv::synth {

/// One voice of the tune. `pattern` uses the tokens of Notes; a track shorter than the tune repeats.
struct Track {
  std::string pattern{};
  Wave wave = Wave::Square;
  float volume = 0.3f;
  float duty = 0.5f;
  Envelope envelope{.attack = 0.003f, .decay = 0.05f, .sustain = 0.7f, .release = 0.03f};
};

/// The drum line: one token per step made of drum letters ('k' kick, 's' snare, 'h' closed hat,
/// 'o' open hat; "kh" plays two at once), "." for none, "|" marks bars.
struct MusicRecipe {
  float bpm = 120.f;
  int stepsPerBeat = 4;
  std::vector<Track> tracks{};
  std::string drums{};
  float drumVolume = 0.5f;
  /// How many times the longest line plays in one clip.
  int repeats = 1;
  float gain = 1.f;

  /// Seconds per step.
  float StepSeconds() const;
  /// Steps of the longest line (tracks and drums).
  int Steps() const;
  /// The clip's length: the longest line, times `repeats`.
  float Duration() const;
};

/// The parts a drum letter stands for; empty for an unknown letter.
std::vector<Part> DrumHit(char letter);

AudioClip::Samples RenderMusic(const MusicRecipe& recipe);
std::unique_ptr<AudioClip> MakeMusicClip(std::string name, const MusicRecipe& recipe);
/// Registers the tune as the clip "Sounds/<name>", rendered on first load.
void RegisterMusic(std::string_view name, MusicRecipe recipe);

/// A four-bar tune in A minor (bass, lead, drums) that any scene can use as its music.
MusicRecipe StockChiptune();

}  // namespace qv::synth
