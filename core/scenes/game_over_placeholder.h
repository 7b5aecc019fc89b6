// Stands in for the game-over overlay on the object "GL" until the overlay is built: it answers the
// run controller's two calls by name, shows the run's score and coins under "OverCanvas/GameOver",
// and offers play again and the way back to the menu.
#pragma once

#include "engine/core/component.h"

namespace qv {

class GameOverPlaceholder final : public Component {
 public:
  static constexpr const char* kMenuScene = "MainMenu";

  GameOverPlaceholder();

  /// The run has ended: the overlay shows this run's score.
  void ResetGameOver();
  /// The coins of the run.
  void CoinAmount(int coins);
  /// Hides the overlay and starts a new run in the same scene.
  void PlayAgain();
  /// Back to the main menu, when the build has one.
  void BackToMenu();
};

}  // namespace qv
