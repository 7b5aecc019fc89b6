#include "games/frame/scoring.h"

namespace qv::frame {

void Score(Game& game, int points, Vector2 where, const ScoreShow& show, Component* host) {
  Component& on = host ? *host : game;
  if (show.numberFirst) game.StartRoutine(game.ShowPointText(points, where, show.colour, show.showTime));
  if (game.GL) on.StartRoutine(game.GL->AddScore(points));
  if (!show.numberFirst) game.StartRoutine(game.ShowPointText(points, where, show.colour, show.showTime));
}

bool DangerWarning(Game& game, const std::optional<std::string>& words, bool icon, bool storeHandle,
                   Component* host) {
  if (storeHandle && game.timerWarningCR) return false;
  if (words) game.ChangeText(*words);
  Component& on = host ? *host : game;
  const RoutineHandle h = on.StartRoutine(game.TimerWarning(icon, true));
  if (storeHandle) game.timerWarningCR = h;
  return true;
}

}  // namespace qv::frame
