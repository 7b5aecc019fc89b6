/*
 * Counts a time down from its maximum and keeps a fill and two optional texts in step with it. The
 * time and the shown count are separate state: Tick lowers the time by the whole frame, but the
 * count by at most one per call. RunMoveClock drives a clock from a routine, resetting it and then
 * ticking once a frame until it expires.
 */
#include "games/frame/game_clock.h"

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qv::frame {

void GameClock::Reset() {
  t_ = settings_.maximum;
  shown_ = static_cast<int>(std::ceil(settings_.maximum));
  running_ = true;
  Show();
}

void GameClock::ShowRunOut() {
  running_ = false;
  t_ = 0.f;
  shown_ = 0;
  Show();
}

float GameClock::fill() const {
  if (!(settings_.maximum > 0.f)) return 0.f;
  const float f = t_ / settings_.maximum;
  return f < 0.f ? 0.f : (f > 1.f ? 1.f : f);
}

void GameClock::Show() {
  if (Image* img = fillImage.Get()) img->fillAmount = fill();
  const std::string count = std::to_string(shown_);
  if (Text* t = countText.Get()) t->text = count;
  if (Text* t = countTextFill.Get()) t->text = count;
}

GameClock::Step GameClock::Tick(Game& game, float dt) {
  Step step;
  if (!running_) return step;
  t_ -= dt;
  const int above = static_cast<int>(std::ceil(t_));
  // From 20, a tick of 0.1 leaves 19.9, whose ceiling is still 20; the count first drops when the
  // time is 19 or less.
  if (above != shown_ && shown_ > 0) {
    // One step at a time, as the count is shown; a long frame catches up on the next ones.
    --shown_;
    step.countChanged = true;
    if (settings_.warningAt && shown_ == *settings_.warningAt && !game.timerWarningCR) {
      if (settings_.warningText) game.ChangeText(*settings_.warningText);
      game.timerWarningCR = game.StartRoutine(game.TimerWarning(true, true));
      step.warned = true;
    }
  }
  // A time of exactly 0 expires under AtZero; under BelowZero it takes a further tick.
  const bool out = settings_.expiry == Expiry::AtZero ? t_ <= 0.f : t_ < 0.f;
  if (out) {
    running_ = false;
    step.expired = true;
  }
  Show();
  return step;
}

Routine RunMoveClock(Game& game, GameClock& clock, RoutineHandle& handle) {
  clock.Reset();
  for (;;) {
    co_await NextFrame();
    if (clock.Tick(game, Time::deltaTime).expired) {
      // Emptied before LostLife, so a new handle stored during that call is not wiped here.
      handle = {};
      game.LostLife();
      co_return;
    }
  }
}

}  // namespace qv::frame
