// The clock of the games that have one: a time that falls by the scaled frame time from its
// maximum, a fill that shows what is left, a whole count shown beside it, one hurry warning when
// the count reaches the game's warning value, and the moment it runs out.
#pragma once

#include <optional>
#include <string>

#include "core/game/game.h"

namespace qv {
class Image;
class Text;
}

namespace qv::frame {

class GameClock {
 public:
  enum class Expiry { AtZero, BelowZero };
  struct Settings {
    float maximum = 20.f;
    /// The count at which the hurry warning starts; none for no warning.
    std::optional<int> warningAt;
    /// The words of the warning; none leaves the main text as it is.
    std::optional<std::string> warningText = std::string("Hurry Up");
    Expiry expiry = Expiry::AtZero;
  };
  /// What one step did.
  struct Step {
    bool countChanged = false;
    bool warned = false;
    bool expired = false;
  };

  explicit GameClock(Settings settings) : settings_(std::move(settings)) { Reset(); }

  /// Back to the maximum, running.
  void Reset();
  void Stop() { running_ = false; }
  /// Stopped and showing an empty fill and the count 0, whatever the last step showed.
  void ShowRunOut();
  void Resume() { running_ = true; }
  bool running() const { return running_; }
  float timeLeft() const { return t_; }
  int shownCount() const { return shown_; }
  /// The share left, 0..1, for a fill image.
  float fill() const;

  /// Advances by `dt` scaled seconds: the count drops when the whole number above the time
  /// changes; the warning starts (once, while none runs) as the count reaches its value; at the
  /// end the clock stops and reports it, and the game does its timeout. Optional displays follow.
  Step Tick(Game& game, float dt);
  Ref<Image> fillImage;
  Ref<Text> countText;
  Ref<Text> countTextFill;

 private:
  void Show();
  Settings settings_;
  float t_ = 0.f;
  int shown_ = 0;
  bool running_ = true;
};

/// The move clock of the board games, as a routine: `clock` from its maximum, one scaled frame a
/// tick; in the frame it runs out `handle` (the routine's own) is emptied and the game loses a life.
Routine RunMoveClock(Game& game, GameClock& clock, RoutineHandle& handle);

}  // namespace qv::frame
