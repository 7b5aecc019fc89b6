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

/// The danger warning: the main text becomes `words` (when given) and the hurry warning runs,
/// with or without its icon, on `host` (the game when null). With `storeHandle` it goes into
/// timerWarningCR and is not started while one runs there. Returns whether it started.
bool DangerWarning(Game& game, const std::optional<std::string>& words, bool icon, bool storeHandle,
                   Component* host = nullptr);

}  // namespace qv::frame
