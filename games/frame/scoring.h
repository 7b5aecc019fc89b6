// Scoring and danger warnings as the games do them: the run's points started on the game (or a
// part of it) beside a floating number at the place of the success; a warning with the game's words.
#pragma once

#include <optional>
#include <string>

#include "core/game/game.h"

namespace qv::frame {

struct ScoreShow {
  std::optional<Color> colour;  // the twin's colour; none is white
  float showTime = 1.f;
  /// The floating number before the run's points (some games order them so).
  bool numberFirst = false;
};

/// GL.AddScore(points) hosted on `host` (the game when null) and the floating "+N" at `where`.
void Score(Game& game, int points, Vector2 where, const ScoreShow& show = {}, Component* host = nullptr);

struct Warning {
  /// The main text becomes these words; none keeps it as it stands.
  std::optional<std::string> words{};
  /// The hurry icon shows beside the words.
  bool icon = false;
  /// The warning goes into timerWarningCR and does not start while one runs there.
  bool storeHandle = false;
  /// Hosts the warning's routine; the game when null.
  Component* host = nullptr;
};

/// The danger warning: the main text and the hurry warning with its sound. Returns whether it
/// started, e.g. frame::DangerWarning(*this, {.words = "Jump!", .storeHandle = true}).
bool DangerWarning(Game& game, const Warning& warning = {});

}  // namespace qv::frame
