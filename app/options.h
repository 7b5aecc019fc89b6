// The command line of the one executable: window mode by default, headless as a tool for tests,
// soak runs, benchmarks and pictures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct Options {
  bool headless = false;
  std::string scene;           // empty: the first scene of the game
  double seconds = -1.0;       // headless: simulated seconds to run (default when neither is given)
  long frames = -1;            // headless: frames to run
  uint32_t seed = 0;
  bool seedGiven = false;
  std::string dataDir;
  std::string screenshot;      // PNG written after the last frame
  bool randomTaps = false;
  int width = 1334;
  int height = 750;
  bool help = false;
  std::string debugGame;       // not empty: the run controller's debug switch, this title on the first screen
  std::string debugPowerup;    // with debugGame: every power-up drawn is this one
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // set when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace qv
