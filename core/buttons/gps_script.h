// A games-service control of the main menu: one action that signs in or, when signed in, out, and one
// that shows the leaderboard screen to a signed-in player. Both go the way the settings buttons go,
// so the profile remembers a sign-in made here as it does one made there.
#pragma once

#include "engine/core/component.h"

namespace qv {

class GPSScript final : public Component {
 public:
  GPSScript();

  /// Signed in: signs out (MenuSignOut). Otherwise the menu's interactive sign-in (StartMenuSignIn).
  void SignIn();
  /// Signed in: the services' leaderboard screen; otherwise nothing.
  void ShowLeaderboard();
};

}  // namespace qv
