#include "games/frame/lives.h"

namespace qv::frame {

int LoseLife(Game& game, const std::function<void()>& refreshDisplay, RunEnd runEnd) {
  game.SetLives(game.GetLives() - 1);
  if (refreshDisplay) refreshDisplay();
  game.PlaySound("lostlife");
  if (game.GetLives() == 1) {
    game.flashLifeWarningCR = game.StartRoutine(game.FlashLifeWarning());
  } else {
    game.StartRoutine(game.FlashLifeSingle());
  }
  if (game.GetLives() == 0 && runEnd == RunEnd::AtLastLife && game.GL) game.GL->GameOver();
  return game.GetLives();
}

int GainLife(Game& game, const std::function<void()>& refreshDisplay) {
  game.SetLives(game.GetLives() + 1);
  if (refreshDisplay) refreshDisplay();
  if (game.GetLives() == 2) game.StopFlashing();
  return game.GetLives();
}

}  // namespace qv::frame
