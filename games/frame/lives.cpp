#include "games/frame/lives.h"

#include "engine/render/sprite_renderer.h"

namespace qv::frame {

int LoseLife(Game& game, const std::function<void()>& refreshDisplay, RunEnd runEnd) {
  // The run is already ending: a hit before the screens close costs nothing more, and the lives
  // display has no marker below the first.
  if (game.GetLives() <= 0) return 0;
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

void TintLives(const Game& game, std::span<const Ref<GameObject>> icons, Color held, Color lost) {
  for (size_t k = 0; k < icons.size(); ++k) {
    const GameObject* icon = icons[k].Get();
    if (!icon) continue;
    if (auto* sr = icon->GetComponent<SpriteRenderer>()) sr->color = static_cast<int>(k) < game.GetLives() ? held : lost;
  }
}

}  // namespace qv::frame
