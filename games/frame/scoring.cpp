/*
 * Starts the routines that show a score or a danger warning. A host, when given, runs AddScore or
 * the warning, while the floating number stays on the game; without a GL only the number appears.
 */
#include "games/frame/scoring.h"

namespace qv::frame {

void Score(Game& game, int points, Vector2 where, const ScoreShow& show, Component* host) {
  Component& on = host ? *host : game;
  if (show.numberFirst) game.StartRoutine(game.ShowPointText(points, where, show.colour, show.showTime));
  if (game.GL) on.StartRoutine(game.GL->AddScore(points));
  if (!show.numberFirst) game.StartRoutine(game.ShowPointText(points, where, show.colour, show.showTime));
}

bool DangerWarning(Game& game, const Warning& warning) {
  if (warning.storeHandle && game.timerWarningCR) return false;
  if (warning.words) game.ChangeText(*warning.words);
  Component& on = warning.host ? *warning.host : game;
  const RoutineHandle h = on.StartRoutine(game.TimerWarning(warning.icon, true));
  // Without storeHandle a running warning is neither looked for nor replaced here, so several can
  // overlap.
  if (warning.storeHandle) game.timerWarningCR = h;
  return true;
}

}  // namespace qv::frame
