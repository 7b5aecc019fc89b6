// The one button component of every scene: each press runs one public action, which finds the
// component doing the work at the moment of the press, by a scene object's name. Actions of the
// start scene for now; the menus' and the play scene's join as those scenes are built.
#pragma once

#include "engine/core/component.h"

namespace qv {

class GameButton final : public Component {
 public:
  /// The start scene's "yes" to the sign-in question: an interactive sign-in whose answer reaches
  /// the start-scene controller.
  void SignInGooglePlay();
  /// Loads the main menu without recording an answer, so the question comes again next start.
  void SkipToMainMenu();

 private:
  void SignInCallback(bool success);
};

}  // namespace qv
